/*
 * Checks the block type functions against tables of expected values: names, yields, damage,
 * transparency, brightness and crack levels. One table of block cases serves the tests of yield
 * ranges, random rolls and random draws, so a changed yield is entered once. The roll tests also
 * fix how many random numbers a roll takes and in which order, by reseeding the shared generator
 * with SRand and replaying the same sequence. Codes beyond the last type are tested too, as the
 * functions must give them defaults.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "world/BlockTypes.h"

namespace
{
	// Both bounds are included: 1 to 4 stands for four possible amounts.
	struct YieldSpan
	{
		uint32_t resource;
		uint32_t min;
		uint32_t max;
	};

	struct BlockCase
	{
		uint32_t type;
		const char* name;
		// The order within a row carries no meaning. The control core lists sand first although a
		// roll draws it last; the tests use the resource index and the number of entries.
		std::vector<YieldSpan> yields;
		uint32_t damagePercentage;
	};

	const BlockCase kBlockCases[] = {
		{0, "Empty", {}, 5},
		{1, "Dirt", {{eResourceDirt, 1, 4}}, 60},
		{2, "Grass", {{eResourceBiomass, 0, 1}, {eResourceDirt, 1, 4}}, 60},
		{3, "Stone", {{eResourceStone, 1, 5}}, 35},
		{4, "Sand", {{eResourceSand, 1, 4}}, 60},
		{5, "Water", {}, 0},
		{6, "Frozen water", {{eResourceIce, 1, 2}}, 35},
		{7, "Enemy control core", {{eResourceSand, 6, 20}, {eResourceMinerals, 5, 15}, {eResourceRareMinerals, 5, 10}}, 20},
		{8, "Snow", {{eResourceIce, 1, 4}}, 60},
		{9, "Power core", {}, 15},
		{10, "Human base", {{eResourceStone, 1, 4}}, 25},
		{11, "Base", {{eResourceStone, 1, 3}, {eResourceMinerals, 0, 1}}, 25},
		{12, "Human brick", {{eResourceStone, 1, 4}}, 25},
		{13, "Minerals", {{eResourceMinerals, 1, 3}}, 25},
		{14, "Rare minerals", {{eResourceRareMinerals, 1, 3}}, 25},
		{15, "Minerals (plus)", {{eResourceMinerals, 2, 6}}, 25},
		{16, "Rare minerals (plus)", {{eResourceRareMinerals, 2, 6}}, 25},
		{17, "Sand stone", {{eResourceSand, 1, 4}, {eResourceStone, 1, 2}}, 35},
		{18, "Unbreakable stone", {}, 0},
		{19, "Human Glass", {{eResourceSand, 2, 6}}, 45},
		{20, "Glass", {{eResourceSand, 2, 6}}, 45},
		{21, "Mini powercore", {{eResourceSand, 4, 15}, {eResourceMinerals, 1, 10}, {eResourceRareMinerals, 1, 5}}, 25},
		{22, "Human base", {{eResourceStone, 1, 4}}, 25},
		{23, "Base", {{eResourceStone, 1, 3}, {eResourceMinerals, 0, 1}}, 25},
		{24, "Pure minerals", {{eResourceMinerals, 20, 25}}, 15},
		{25, "Pure rare minerals", {{eResourceRareMinerals, 20, 25}}, 15},
		{26, "Enemy alarm control", {{eResourceIce, 2, 6}, {eResourceMinerals, 2, 10}, {eResourceRareMinerals, 1, 5}}, 5},
		// Invalid codes: no yield, the default percentage.
		{27, "<ERROR>", {}, 5},
		{255, "<ERROR>", {}, 5},
		{0xFFFFFFFFu, "<ERROR>", {}, 5},
	};

	// Lies outside every range in the table, so a slot the function wrote cannot be mistaken for
	// one it left alone.
	constexpr uint32_t kUntouched = 777;

	TEST(BlockTypeTest, EveryTypeHasItsNameYieldRangeAndDamage)
	{
		for (const BlockCase& c : kBlockCases)
		{
			const EBlockType type = static_cast<EBlockType>(c.type);
			EXPECT_EQ(GetBlockTypeName(type), c.name) << c.type;
			EXPECT_EQ(GetBlockDamagePercentage(type), c.damagePercentage) << c.type;

			// Resources the type does not yield keep what the caller wrote there.
			ResourceAmounts min;
			ResourceAmounts max;
			for (uint32_t i = 0; i < kResourceTypeCount; ++i)
				min[i] = max[i] = kUntouched;
			GetBlockYieldRange(type, min, max);
			ResourceAmounts expectedMin;
			ResourceAmounts expectedMax;
			for (uint32_t i = 0; i < kResourceTypeCount; ++i)
				expectedMin[i] = expectedMax[i] = kUntouched;
			for (const YieldSpan& span : c.yields)
			{
				expectedMin[span.resource] = span.min;
				expectedMax[span.resource] = span.max;
			}
			EXPECT_EQ(min, expectedMin) << c.type;
			EXPECT_EQ(max, expectedMax) << c.type;
		}
	}

	TEST(BlockTypeTest, TypeCodesMatchTheirValues)
	{
		// A changed code stops the build here instead of failing a test at run time. The count is
		// one more than the last code, so 26 is the highest valid type and 27 the first invalid
		// one.
		static_assert(eBlockEmpty == 0 && eBlockWater == 5 && eBlockPowerCore == 9);
		static_assert(eBlockEnemyControlCore == 7 && eBlockUnbreakableStone == 18);
		static_assert(eBlockHumanGlass == 19 && eBlockGlass == 20 && eBlockMiniPowerCore == 21);
		static_assert(eBlockEnemyAlarmCore == 26 && eBlockLast == 26 && kBlockTypeCount == 27);
		EXPECT_TRUE(IsValidBlockType(26));
		EXPECT_FALSE(IsValidBlockType(27));
	}

	TEST(BlockTypeTest, RollStaysWithinRangeAndReachesBothEnds)
	{
		SRand(12345);
		for (const BlockCase& c : kBlockCases)
		{
			const EBlockType type = static_cast<EBlockType>(c.type);
			ResourceAmounts lowest;
			ResourceAmounts highest;
			// Starts at the largest value so that the first roll replaces it. The highest amounts
			// and both expected sets rely on ResourceAmounts starting at zero, which is also what
			// a resource outside the yield must roll.
			for (uint32_t i = 0; i < kResourceTypeCount; ++i)
				lowest[i] = 0xFFFFFFFFu;
			// The widest range, sand from 6 to 20, has 15 amounts, so 2000 rolls give each about
			// 133 chances. The fixed seed makes the outcome the same on every run.
			for (int roll = 0; roll < 2000; ++roll)
			{
				const ResourceAmounts yield = RollBlockYield(type);
				for (uint32_t i = 0; i < kResourceTypeCount; ++i)
				{
					lowest[i] = std::min(lowest[i], yield[i]);
					highest[i] = std::max(highest[i], yield[i]);
				}
			}
			ResourceAmounts expectedLowest;
			ResourceAmounts expectedHighest;
			for (const YieldSpan& span : c.yields)
			{
				expectedLowest[span.resource] = span.min;
				expectedHighest[span.resource] = span.max;
			}
			EXPECT_EQ(lowest, expectedLowest) << c.type;
			EXPECT_EQ(highest, expectedHighest) << c.type;
		}
	}

	// How many Rand() values a call consumed.
	template <typename Call>
	int CountDraws(Call call)
	{
		// Finds the count by replay: after the call it notes the next random value, then seeds
		// again and looks for that value from the start. A call that took two values leaves the
		// third as next, which the replay meets at draws == 2. This needs the first values of the
		// seed to differ from each other, as an earlier repeat would give too small a count.
		constexpr uint32_t kSeed = 99;
		SRand(kSeed);
		call();
		const int next = Rand();
		SRand(kSeed);
		for (int draws = 0; draws < 64; ++draws)
			if (Rand() == next)
				return draws;
		// Reached if 64 draws did not meet the value; no row has that many yields, so the
		// comparison fails.
		return -1;
	}

	TEST(BlockTypeTest, RollDrawsOncePerYieldedResource)
	{
		for (const BlockCase& c : kBlockCases)
		{
			const EBlockType type = static_cast<EBlockType>(c.type);
			// A resource that may come out as 0, such as the biomass of grass, still takes its
			// draw, while a type without yields must leave the generator where it was.
			EXPECT_EQ(CountDraws([type] { RollBlockYield(type); }), static_cast<int>(c.yields.size())) << c.type;
		}
	}

	TEST(BlockTypeTest, RollDrawsMineralsBeforeRareMineralsBeforeSand)
	{
		SRand(2024);
		// An amount is the draw modulo the size of the range, plus the minimum: 5 to 15 has 11
		// values, hence % 11 + 5. The three draws stay separate statements because their order is
		// what is being tested.
		const uint32_t minerals = static_cast<uint32_t>(Rand()) % 11 + 5;
		const uint32_t rareMinerals = static_cast<uint32_t>(Rand()) % 6 + 5;
		const uint32_t sand = static_cast<uint32_t>(Rand()) % 15 + 6;

		SRand(2024);
		const ResourceAmounts yield = RollBlockYield(eBlockEnemyControlCore);
		EXPECT_EQ(yield[eResourceMinerals], minerals);
		EXPECT_EQ(yield[eResourceRareMinerals], rareMinerals);
		EXPECT_EQ(yield[eResourceSand], sand);
		EXPECT_EQ(yield[eResourceIce], 0u);
	}

	TEST(BlockTypeTest, RollDrawsIceBeforeStoneBeforeNothingElse)
	{
		// Grass: biomass then dirt.
		SRand(7);
		// The range 0 to 1 needs no minimum added. Swapping this draw with the one for dirt would
		// pair the random values with the wrong resources.
		const uint32_t biomass = static_cast<uint32_t>(Rand()) % 2;
		const uint32_t dirt = static_cast<uint32_t>(Rand()) % 4 + 1;
		SRand(7);
		const ResourceAmounts grass = RollBlockYield(eBlockGrass);
		EXPECT_EQ(grass[eResourceBiomass], biomass);
		EXPECT_EQ(grass[eResourceDirt], dirt);

		// Sand stone: sand before stone.
		SRand(8);
		const uint32_t sand = static_cast<uint32_t>(Rand()) % 4 + 1;
		const uint32_t stone = static_cast<uint32_t>(Rand()) % 2 + 1;
		SRand(8);
		const ResourceAmounts sandStone = RollBlockYield(eBlockSandStone);
		EXPECT_EQ(sandStone[eResourceSand], sand);
		EXPECT_EQ(sandStone[eResourceStone], stone);
	}

	TEST(BlockTypeTest, DamageScaling)
	{
		struct Case
		{
			uint32_t type;
			uint32_t damage;
			uint32_t points;
		};
		// Points are the damage times the type's percentage, rounded down: 10 on stone is 3.5 and
		// gives 3, 5 on a power core is 0.75 and gives 0. Code 27 uses the default 5 percent. The
		// last row would wrap if 60 were multiplied by the damage in 32 bits before dividing.
		const Case cases[] = {
			{eBlockDirt, 10, 6},
			{eBlockStone, 10, 3},
			{eBlockPowerCore, 10, 1},
			{eBlockPowerCore, 5, 0},
			{eBlockWater, 100, 0},
			{eBlockUnbreakableStone, 1000, 0},
			{eBlockEnemyAlarmCore, 100, 5},
			{eBlockEnemyControlCore, 100, 20},
			{eBlockEmpty, 40, 2},
			{eBlockGlass, 20, 9},
			{eBlockSand, 0, 0},
			{27, 100, 5},
			{eBlockDirt, 0xFFFFFFFFu, static_cast<uint32_t>(60 * (0xFFFFFFFFu / 100.0))},
		};
		for (const Case& c : cases)
			EXPECT_EQ(ScaleBlockDamage(static_cast<EBlockType>(c.type), c.damage), c.points) << c.type << " hit by " << c.damage;
	}

	TEST(BlockTypeTest, TransparentTypes)
	{
		for (uint32_t type = 0; type < 40; ++type)
		{
			// Runs on past the last valid type, so invalid codes must count as opaque. The empty
			// type is the one difference between the two functions: it lets the sky through but is
			// not transparent itself.
			const bool bGlassOrWater = type == 5 || type == 19 || type == 20;
			EXPECT_EQ(IsTransparentBlockType(static_cast<EBlockType>(type)), bGlassOrWater) << type;
			EXPECT_EQ(IsSkyTransparentBlockType(static_cast<EBlockType>(type)), bGlassOrWater || type == 0) << type;
		}
	}

	TEST(BlockTypeTest, Brightness)
	{
		struct Case
		{
			bool bOpenToSky;
			uint32_t daylight;
			uint32_t lampLight;
			uint32_t ambient;
			uint32_t brightness;
		};
		// A lamp level adds 48. Under open sky the ambient light counts in full and the daylight
		// number is ignored, as the row with 8 and ambient 16 shows by staying at 16. Otherwise
		// each open neighbour gives 28, scaled by ambient / 255. The floor of 16 applies to the
		// sum and not to the parts: 10 + 48 is 58, not 64.
		const Case cases[] = {
			{false, 0, 0, 255, 16},   // unlit cave
			{false, 0, 1, 255, 48},
			{false, 0, 5, 16, 240},
			{false, 0, 6, 0, 255},
			{true, 0, 2, 200, 255},   // 200 + 96, clamped
			{true, 0, 0, 255, 255},
			{true, 0, 0, 300, 255},
			{true, 8, 0, 16, 16},
			{true, 0, 1, 100, 148},
			{false, 8, 0, 255, 224},  // 28 per open neighbour
			{false, 3, 0, 255, 84},
			{false, 3, 0, 128, 42},   // 128 / 255 * 84 = 42.16, truncated
			{false, 1, 0, 100, 16},   // 10.98 truncated, raised to the floor
			{false, 1, 1, 100, 58},   // 10 + 48
			{false, 8, 3, 255, 255},
			{true, 0, 0xFFFFFFFFu, 16, 255},
		};
		for (const Case& c : cases)
			EXPECT_EQ(GetBlockBrightness(c.bOpenToSky, c.daylight, c.lampLight, c.ambient), c.brightness)
				<< c.bOpenToSky << " " << c.daylight << " " << c.lampLight << " " << c.ambient;
	}

	TEST(BlockTypeTest, CrackLevelFromIntegrity)
	{
		// The pairs sit on both sides of each step: a level begins at 80, 65, 50, 45 and 25 and
		// includes that number. The steps are uneven, with level 3 covering just 46 to 50.
		const std::pair<uint32_t, uint32_t> cases[] = {
			{100, 0}, {81, 0}, {80, 1}, {66, 1}, {65, 2}, {51, 2}, {50, 3}, {46, 3},
			{45, 4}, {26, 4}, {25, 5}, {1, 5}, {0, 5},
		};
		for (const auto& c : cases)
			EXPECT_EQ(GetBlockDamageLevel(c.first), c.second) << c.first;
	}
}
