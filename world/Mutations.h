#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/ResourceAmounts.h"

// The alien kind of a unit; human units are eMutationNone. A unit mutates
// into a scout, a warrior or an engineer (the support unit).
enum EMutation : uint32_t
{
	eMutationNone = 0,
	eMutationWorker = 1,
	eMutationScout = 2,
	eMutationWarrior = 3,
	eMutationEngineer = 4,
};

constexpr uint32_t kUnitDescriptionLineCount = 5;
using UnitDescriptionLines = std::array<std::string, kUnitDescriptionLineCount>;

// "Warrior" and "Engineer"; every other kind reads "Scout".
std::string GetUnitClassName(EMutation mutation);

// The mutation dialog's five lines for a scout, warrior or engineer; the lines
// are left untouched for any other kind.
void GetUnitDescriptionLines(EMutation mutation, UnitDescriptionLines& lines);

// What mutating into the kind costs; all zeros for a kind one cannot mutate into.
ResourceAmounts GetMutationCost(EMutation mutation);
