/*
 * Compares the class name, cost and description lookups with answers written out by hand. Raw
 * numbers are cast to the enum, so values that name no buildable kind can be passed in as well.
 * Class names fall back to Scout for such values, costs come back empty, and descriptions leave
 * the caller's lines alone.
 */
#include <gtest/gtest.h>

#include "world/Mutations.h"

namespace
{
	ResourceAmounts Cost(std::initializer_list<std::pair<uint32_t, uint32_t>> entries)
	{
		ResourceAmounts cost;
		// Amounts are assigned, not added up, so a resource listed twice would keep only its last
		// amount.
		for (const auto& entry : entries)
			cost[entry.first] = entry.second;
		return cost;
	}

	TEST(MutationTest, ClassNames)
	{
		const std::pair<uint32_t, const char*> cases[] = {
			{0, "Scout"}, {1, "Scout"}, {2, "Scout"}, {3, "Warrior"}, {4, "Engineer"}, {5, "Scout"}, {0xFFFFFFFFu, "Scout"},
		};
		for (const auto& c : cases)
			EXPECT_EQ(GetUnitClassName(static_cast<EMutation>(c.first)), c.second) << c.first;
	}

	TEST(MutationTest, Costs)
	{
		const std::pair<uint32_t, ResourceAmounts> cases[] = {
			{0, {}},
			{1, {}},
			{2, Cost({{eResourceBiomass, 20}, {eResourceSand, 20}, {eResourceIce, 15}, {eResourceMinerals, 15}})},
			{3, Cost({{eResourceBiomass, 45}, {eResourceDirt, 25}, {eResourceStone, 25}, {eResourceMinerals, 10},
			          {eResourceRareMinerals, 5}})},
			{4, Cost({{eResourceBiomass, 10}, {eResourceDirt, 25}, {eResourceSand, 25}, {eResourceStone, 5},
			          {eResourceMinerals, 20}})},
			{5, {}},
		};
		// Whole amounts are compared, so a resource too many fails the case just as a wrong number
		// does.
		for (const auto& c : cases)
			EXPECT_EQ(GetMutationCost(static_cast<EMutation>(c.first)), c.second) << c.first;
	}

	TEST(MutationTest, DescriptionsKeepTheirTrailingBlanks)
	{
		UnitDescriptionLines lines;
		GetUnitDescriptionLines(eMutationScout, lines);
		EXPECT_EQ(lines[0], "The scout is agile and has excellent");
		// The blank before the closing quote is part of the expected text; trimming it in the
		// lookup would break this comparison.
		EXPECT_EQ(lines[1], "perception making them ideal for quickly ");
		EXPECT_EQ(lines[4], "troops despite their weak armour.");

		GetUnitDescriptionLines(eMutationWarrior, lines);
		EXPECT_EQ(lines[0], "Slow but well armored, the warrior can ");
		EXPECT_EQ(lines[4], "or build.");

		GetUnitDescriptionLines(eMutationEngineer, lines);
		EXPECT_EQ(lines[1], "force, building fortifications and ");
		EXPECT_EQ(lines[3], "Their combat abilities are rather ");
		EXPECT_EQ(lines[4], "limited and they need to be protected.");
	}

	TEST(MutationTest, OtherKindsLeaveTheLinesUntouched)
	{
		for (const uint32_t kind : {0u, 1u, 5u})
		{
			// Filled with markers first, because empty lines could not show whether the call had
			// cleared them.
			UnitDescriptionLines lines = {"a", "b", "c", "d", "e"};
			GetUnitDescriptionLines(static_cast<EMutation>(kind), lines);
			EXPECT_EQ(lines, (UnitDescriptionLines{"a", "b", "c", "d", "e"})) << kind;
		}
	}
}
