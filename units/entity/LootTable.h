#pragma once
#include <cstdint>

// The contents of a mystery box of loot, by a roll of 1..100.
enum ELootOutcome : uint32_t
{
	eLootTrap,             // 1-9
	eLootRevealLocal,      // 10-19
	eLootRevealWorld,      // 20
	eLootHealUnit,         // 21-40
	eLootHealAll,          // 41-52
	eLootResourceCache,    // 53-69
	eLootExperience,       // 70-89
	eLootPromotion,        // 90-100
};

constexpr uint32_t kLootRollMax = 100;

// Rolls above 100 count as the last band; callers keep to 1..100.
constexpr ELootOutcome GetLootOutcome(uint32_t roll)
{
	if (roll <= 9)
		return eLootTrap;
	if (roll <= 19)
		return eLootRevealLocal;
	if (roll == 20)
		return eLootRevealWorld;
	if (roll <= 40)
		return eLootHealUnit;
	if (roll <= 52)
		return eLootHealAll;
	if (roll <= 69)
		return eLootResourceCache;
	if (roll <= 89)
		return eLootExperience;
	return eLootPromotion;
}

// The event-log line each outcome posts.
constexpr const char* GetLootEventText(ELootOutcome outcome)
{
	switch (outcome)
	{
	case eLootTrap: return "Loot was trapped!";
	case eLootRevealLocal: return "Local world revealed!";
	case eLootRevealWorld: return "Entire world revealed!";
	case eLootHealUnit: return "Unit was healed";
	case eLootHealAll: return "All friendly units were healed";
	case eLootResourceCache: return "Resource cache recovered";
	case eLootExperience: return "XP looted";
	case eLootPromotion: return "Unit looted a promotion";
	}
	return "";
}
