/*
 * Runs single generation steps, cave carving, vein growth and resource spreading, on a small flat
 * stone world and checks which cells change. The fixture builds a fresh world for each test, and
 * the test sets the random seed before it calls the generator directly. Results are read back from
 * the world by counting blocks of a type on one level, so a step that leaks onto another level
 * shows up there.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "world/WorldMap.h"
#include "world/generation/WorldGenerator.h"

namespace
{

// A world of stone up to `surface`, unbreakable stone on level 0.
class StoneWorld : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_world.AllocateWorld(kLevels, kColumns, kRows));
		// Levels 1 to 12 become breakable stone; levels 13 to 23 keep what AllocateWorld put
		// there.
		for (uint32_t level = 0; level <= kSurface; ++level)
			for (uint32_t x = 0; x < kColumns; ++x)
				for (uint32_t y = 0; y < kRows; ++y)
					m_world.GetBlockAt(level, x, y)->SetType(level == 0 ? eBlockUnbreakableStone : eBlockStone);
	}

	uint32_t CountType(uint32_t level, EBlockType type) const
	{
		uint32_t count = 0;
		for (uint32_t x = 0; x < kColumns; ++x)
			for (uint32_t y = 0; y < kRows; ++y)
				count += m_world.GetBlockAt(level, x, y)->GetType() == type ? 1 : 0;
		return count;
	}

	static constexpr uint32_t kLevels = 24;
	static constexpr uint32_t kColumns = 64;
	static constexpr uint32_t kRows = 128;
	static constexpr uint32_t kSurface = 12;
	CWorldMap m_world;
	// Must stay declared after m_world: members are constructed in declaration order, and this one
	// takes the world.
	CWorldGenerator m_generator{m_world};
};

TEST_F(StoneWorld, CavesNeverStartNextToTheSurfaceOrOnTheBottom)
{
	SRand(3);
	m_generator.CarveCave(kSurface - 1, 30, 60); // one level under the surface
	m_generator.CarveCave(kSurface, 30, 60);     // the surface itself
	m_generator.CarveCave(0, 30, 60);
	for (uint32_t level = 0; level <= kSurface; ++level)
		EXPECT_EQ(0u, CountType(level, eBlockEmpty)) << level;
}

TEST_F(StoneWorld, CaveStaysOnItsLevelAndSparesWater)
{
	// A pool on the cave's level next to its seed.
	for (uint32_t y = 50; y < 70; ++y)
		m_world.GetBlockAt(5, 33, y)->SetType(eBlockWater);
	// The 19 runs carve the same world, so their caves add up and the pool is exposed to all of
	// them.
	for (uint32_t seed = 1; seed < 20; ++seed)
	{
		SRand(seed);
		m_generator.CarveCave(5, 30, 60);
	}
	EXPECT_GT(CountType(5, eBlockEmpty), 10u);
	EXPECT_EQ(20u, CountType(5, eBlockWater));
	for (uint32_t level = 0; level <= kSurface; ++level)
	{
		if (level == 5)
			continue;
		EXPECT_EQ(0u, CountType(level, eBlockEmpty)) << level;
	}
}

TEST_F(StoneWorld, VeinConvertsOnlySolidCellsOnItsLevel)
{
	m_world.GetBlockAt(4, 11, 20)->SetType(eBlockWater);
	SRand(11);
	// EntityPos takes column, row, level, while GetBlockAt takes the level first: the water at (4,
	// 11, 20) is one column beside this start cell.
	m_generator.GrowResourceVein(EntityPos(10, 20, 4), 1, eBlockRareMineralsPlus);
	EXPECT_EQ(eBlockStone, m_world.GetBlockAt(4, 10, 20)->GetType()) << "the start cell stays";
	EXPECT_LE(CountType(4, eBlockRareMineralsPlus), 1u);
	for (int i = 0; i < 50; ++i)
		m_generator.GrowResourceVein(EntityPos(10, 20, 4), 5, eBlockRareMineralsPlus);
	const uint32_t converted = CountType(4, eBlockRareMineralsPlus);
	EXPECT_GT(converted, 0u);
	EXPECT_LE(converted, 250u);
	EXPECT_EQ(eBlockWater, m_world.GetBlockAt(4, 11, 20)->GetType());
	for (uint32_t level = 0; level <= kSurface; ++level)
	{
		if (level == 4)
			continue;
		EXPECT_EQ(0u, CountType(level, eBlockRareMineralsPlus)) << level;
	}
}

TEST_F(StoneWorld, ResourcesLeaveBottomWaterAndAirAlone)
{
	m_world.GetBlockAt(3, 5, 5)->SetType(eBlockWater);
	for (uint32_t seed = 1; seed < 400; ++seed)
	{
		SRand(seed);
		// The three calls cover the bottom level, the water cell on level 3 and level 15, three
		// levels above the surface.
		m_generator.DistributeResources(5, 5, 0);
		m_generator.DistributeResources(5, 5, 3);
		m_generator.DistributeResources(5, 5, kSurface + 3);
	}
	EXPECT_EQ(eBlockUnbreakableStone, m_world.GetBlockAt(0, 5, 5)->GetType());
	EXPECT_EQ(eBlockWater, m_world.GetBlockAt(3, 5, 5)->GetType());
	EXPECT_EQ(0u, CountType(kSurface + 3, eBlockMinerals) + CountType(kSurface + 3, eBlockRareMinerals));

	// Deep solid cells do grow veins now and then.
	uint32_t grown = 0;
	for (uint32_t seed = 1; seed < 400; ++seed)
	{
		SRand(seed);
		m_generator.DistributeResources(40, 90, 2);
	}
	for (EBlockType type : {eBlockMinerals, eBlockMineralsPlus, eBlockRareMinerals, eBlockRareMineralsPlus})
		grown += CountType(2, type);
	EXPECT_GT(grown, 0u);
}

} // namespace
