#pragma once
#include <cstdint>

// The concrete class of a unit. The value is written for each unit to the
// saved entities file and rebuilds the unit's class on load, so it never
// changes.
enum EEntityType : uint32_t
{
	eEntityHumanTrooper = 1000,
	eEntityAlienWorker = 1300,
	eEntityAlienScout = 1400,
	eEntityAlienWarrior = 1900,
	eEntityAlienSupport = 2500, // shown to the player as "Engineer"
	eEntityHumanEngineer = 3200,
	eEntityHumanHeavy = 3300,
};

constexpr bool IsAlienEntityType(EEntityType type)
{
	return type == eEntityAlienWorker || type == eEntityAlienScout || type == eEntityAlienWarrior ||
	       type == eEntityAlienSupport;
}
