/*
 * Looks up the name, dialog text and price of a mutation by switching on its kind and reading
 * constant tables private to this file. The functions share no mutable state and can be called in
 * any order. They differ in what they give for the none and worker kinds, so a new kind needs its
 * own case in each switch.
 */
#include "world/Mutations.h"

namespace
{
	// Some lines end in a blank: the dialog shows them as they stand.
	const char* const kScoutLines[kUnitDescriptionLineCount] = {
		"The scout is agile and has excellent",
		"perception making them ideal for quickly ",
		"investigating large areas of the world.",
		"They also make great long range shock ",
		"troops despite their weak armour.",
	};
	const char* const kWarriorLines[kUnitDescriptionLineCount] = {
		"Slow but well armored, the warrior can ",
		"field the most destructive weaponry",
		"making it the heavy hitter of any group",
		"of units. Warriors are unable to mine",
		"or build.",
	};
	const char* const kEngineerLines[kUnitDescriptionLineCount] = {
		"Engineers are the core support of any",
		"force, building fortifications and ",
		"mining rapidly for resources and loot.",
		"Their combat abilities are rather ",
		"limited and they need to be protected.",
	};

	//                                                     bio dirt sand ice stone min rare
	constexpr uint8_t kScoutCost[kResourceTypeCount] = {20, 0, 20, 15, 0, 15, 0};
	// Read in EResourceType order: 45 biomass, 25 dirt, 25 stone, 10 minerals and 5 rare minerals.
	constexpr uint8_t kWarriorCost[kResourceTypeCount] = {45, 25, 0, 0, 25, 10, 5};
	constexpr uint8_t kEngineerCost[kResourceTypeCount] = {10, 25, 25, 0, 5, 20, 0};
}

std::string GetUnitClassName(EMutation mutation)
{
	switch (mutation)
	{
	case eMutationWarrior:
		return "Warrior";
	case eMutationEngineer:
		return "Engineer";
	default:
		return "Scout";
	}
}

void GetUnitDescriptionLines(EMutation mutation, UnitDescriptionLines& lines)
{
	const char* const* pLines = nullptr;
	switch (mutation)
	{
	case eMutationScout:
		pLines = kScoutLines;
		break;
	case eMutationWarrior:
		pLines = kWarriorLines;
		break;
	case eMutationEngineer:
		pLines = kEngineerLines;
		break;
	default:
		// Leaving here keeps the loop below from reading through the null pLines.
		return;
	}
	for (uint32_t i = 0; i < kUnitDescriptionLineCount; ++i)
		lines[i] = pLines[i];
}

ResourceAmounts GetMutationCost(EMutation mutation)
{
	switch (mutation)
	{
	case eMutationScout: return MakeResourceAmounts(kScoutCost);
	case eMutationWarrior: return MakeResourceAmounts(kWarriorCost);
	case eMutationEngineer: return MakeResourceAmounts(kEngineerCost);
	// None and worker land here; IsEmpty() tells this result from the three real costs, which all
	// have nonzero entries.
	default: return ResourceAmounts();
	}
}
