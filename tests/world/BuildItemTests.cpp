/*
 * Checks build item names and costs against a hand-written table, and pins the numeric values of
 * several item codes. One test walks the table and asks the world code for each item's name and
 * cost. The other does its work through static assertions, so a shifted code stops the build
 * instead of failing a run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/BuildItems.h"

namespace
{
	// The item is held as a plain number so that the table can also list codes outside the enum,
	// such as 1000.
	struct BuildCase
	{
		uint32_t item;
		const char* name;
		// Each resource should appear once per case: the amounts are assigned, not summed, so a
		// repeated resource would keep only its last amount.
		std::vector<std::pair<uint32_t, uint32_t>> cost; // resource, amount
	};

	// Codes run from 0 to 40 without a gap, followed by codes past the end. Names do not identify
	// an item: 5 and 10 share both name and cost, and the consoles at 32 to 40 differ only in
	// whether they take 4 sand, dirt or ice.
	const BuildCase kBuildCases[] = {
		{0, "Dirt block", {{eResourceDirt, 4}}},
		{1, "Sand block", {{eResourceSand, 4}}},
		{2, "Sandstone block", {{eResourceSand, 4}}},
		{3, "Icestone block", {{eResourceIce, 4}}},
		{4, "Stone block", {{eResourceStone, 4}}},
		{5, "Structure block", {{eResourceStone, 4}, {eResourceMinerals, 1}}},
		{6, "Human block", {{eResourceStone, 4}, {eResourceSand, 1}}},
		{7, "Human brick block", {{eResourceStone, 4}, {eResourceDirt, 1}}},
		{8, "Glass block", {{eResourceSand, 6}}},
		{9, "Mini power core", {{eResourceMinerals, 20}, {eResourceRareMinerals, 15}}},
		{10, "Structure block", {{eResourceStone, 4}, {eResourceMinerals, 1}}},
		{11, "Mineral Block", {{eResourceMinerals, 25}}},
		{12, "Rare Mineral Block", {{eResourceRareMinerals, 25}}},
		{13, "Timed explosive", {{eResourceBiomass, 4}, {eResourceMinerals, 5}, {eResourceRareMinerals, 3}}},
		{14, "Proximity explosive", {{eResourceBiomass, 6}, {eResourceMinerals, 6}, {eResourceRareMinerals, 4}}},
		{15, "Light pole", {{eResourceBiomass, 1}, {eResourceSand, 1}, {eResourceMinerals, 1}}},
		{16, "Time Orb", {{eResourceSand, 5}, {eResourceMinerals, 10}}},
		{17, "Lift pad", {{eResourceStone, 2}, {eResourceMinerals, 6}, {eResourceRareMinerals, 2}}},
		{18, "Transporter pad", {{eResourceMinerals, 10}}},
		{19, "Mutation pad", {{eResourceBiomass, 15}, {eResourceMinerals, 15}, {eResourceRareMinerals, 10}}},
		{20, "Healing totem", {{eResourceSand, 10}, {eResourceMinerals, 15}, {eResourceRareMinerals, 7}}},
		{21, "Sensor platform", {{eResourceSand, 10}, {eResourceMinerals, 25}, {eResourceRareMinerals, 25}}},
		{22, "Biomass Silo", {{eResourceBiomass, 10}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{23, "Dirt Silo", {{eResourceDirt, 10}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{24, "Sand Silo", {{eResourceSand, 10}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{25, "Stone Silo", {{eResourceStone, 10}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{26, "Ice Silo", {{eResourceIce, 10}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{27, "Minerals Silo", {{eResourceMinerals, 18}, {eResourceRareMinerals, 5}}},
		{28, "Rare Minerals Silo", {{eResourceMinerals, 10}, {eResourceRareMinerals, 10}}},
		{29, "Biomass seed plant", {{eResourceBiomass, 50}, {eResourceIce, 10}, {eResourceRareMinerals, 5}}},
		{30, "Fence", {{eResourceSand, 4}, {eResourceStone, 2}}},
		{31, "Fence", {{eResourceSand, 4}, {eResourceStone, 2}}},
		{32, "Console", {{eResourceSand, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{33, "Console", {{eResourceDirt, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{34, "Console", {{eResourceIce, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{35, "Console", {{eResourceSand, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{36, "Console", {{eResourceDirt, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{37, "Console", {{eResourceIce, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{38, "Console", {{eResourceIce, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{39, "Console", {{eResourceDirt, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		{40, "Console", {{eResourceSand, 4}, {eResourceMinerals, 10}, {eResourceRareMinerals, 5}}},
		// Unknown items: their own name, the dirt block's cost.
		{41, "UNKNOWN!", {{eResourceDirt, 4}}},
		{1000, "UNKNOWN!", {{eResourceDirt, 4}}},
		{0xFFFFFFFFu, "UNKNOWN!", {{eResourceDirt, 4}}},
	};

	TEST(BuildItemTest, NamesAndCosts)
	{
		for (const BuildCase& c : kBuildCases)
		{
			// The cast lets the unknown codes reach the lookups, which must answer them with the
			// fallback name and cost.
			const EStructureType item = static_cast<EStructureType>(c.item);
			EXPECT_EQ(GetBuildItemName(item), c.name) << c.item;
			// Built fresh for each case, so no amount carries over from the item before. For item
			// 13 it receives biomass 4, minerals 5 and rare minerals 3; resources the case leaves
			// out keep their initial value.
			ResourceAmounts expected;
			for (const auto& entry : c.cost)
				expected[entry.first] = entry.second;
			EXPECT_EQ(GetStructureBuildCost(item), expected) << c.item;
		}
	}

	TEST(BuildItemTest, ItemCodesMatchTheirValues)
	{
		static_assert(eStructureDirtBlock == 0 && eStructureMiniPowerCore == 9 && eStructureTimedExplosive == 13);
		static_assert(eStructureProximityExplosive == 14 && eStructureBiomassSeedPlant == 29);
		// The count is one more than the last code, 40 + 1 = 41, which is also the first unknown
		// code in the table above. Adding an item means changing these values and turning row 41
		// into a real entry.
		static_assert(eStructureConsole9 == 40 && eStructureLast == 40 && kStructureTypeCount == 41);
		// Nothing is left to check at run time; reaching this line means the assertions held when
		// the file was built.
		SUCCEED();
	}
}
