// The world map's light passes over parts of the world, which generation uses
// on bands of columns and on stamped structures, against the cell-by-cell
// rules and the whole-world pass.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "world/LightStrength.h"
#include "world/WorldMap.h"

namespace
{

constexpr uint32_t kLevels = 6;
constexpr uint32_t kColumns = 9;
constexpr uint32_t kRows = 17;

std::vector<CWorldBlock> Snapshot(const CWorldMap& world)
{
	return std::vector<CWorldBlock>(world.GetCells(), world.GetCells() + world.GetCellCount());
}

// Dirt, glass, water and air at random; the sky flags and daylight scrambled
// so that a pass that skips a cell shows.
void BuildMixedWorld(CWorldMap& world, uint32_t seed)
{
	ASSERT_TRUE(world.AllocateWorld(kLevels, kColumns, kRows));
	SRand(seed);
	static constexpr EBlockType kTypes[5] = {eBlockEmpty, eBlockDirt, eBlockGlass, eBlockWater, eBlockEmpty};
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
	{
		CWorldBlock& block = world.GetCells()[i];
		block.SetType(kTypes[Rand() % 5]);
		block.SetOpenToSky(Rand() % 2 == 0);
		block.SetDaylightLevel(static_cast<uint32_t>(Rand() % 9));
	}
}

struct AreaCase
{
	EntityPos first;
	EntityPos last;
};

// Boxes inside the grid, on its edges, reaching past them, a single cell and
// boxes that start on level 0.
constexpr AreaCase kAreaCases[] = {
	{EntityPos(2, 3, 1), EntityPos(5, 11, 4)}, {EntityPos(0, 0, 0), EntityPos(8, 16, 5)},
	{EntityPos(0, 0, 1), EntityPos(20, 40, 9)}, {EntityPos(8, 16, 5), EntityPos(8, 16, 5)},
	{EntityPos(3, 7, 0), EntityPos(3, 7, 2)},   {EntityPos(6, 1, 2), EntityPos(100, 2, 2)},
};

TEST(LightInParts, AreaPassesMatchTheCellByCellRules)
{
	for (const AreaCase& c : kAreaCases)
	{
		CWorldMap area;
		CWorldMap cellByCell;
		BuildMixedWorld(area, 11);
		BuildMixedWorld(cellByCell, 11);
		area.UpdateOpenToSkyInArea(c.first, c.last);
		area.UpdateDaylightInArea(c.first, c.last);
		for (uint32_t z = c.first.z; z <= c.last.z && z < kLevels; ++z)
			for (uint32_t x = c.first.x; x <= c.last.x && x < kColumns; ++x)
				for (uint32_t y = c.first.y; y <= c.last.y && y < kRows; ++y)
					cellByCell.UpdateOpenToSky(EntityPos(x, y, z));
		for (uint32_t z = c.first.z; z <= c.last.z && z < kLevels; ++z)
			for (uint32_t x = c.first.x; x <= c.last.x && x < kColumns; ++x)
				for (uint32_t y = c.first.y; y <= c.last.y && y < kRows; ++y)
					cellByCell.UpdateDaylightLevel(EntityPos(x, y, z));
		const std::vector<CWorldBlock> expected = Snapshot(cellByCell);
		for (uint64_t i = 0; i < area.GetCellCount(); ++i)
			ASSERT_EQ(expected[i], area.GetCells()[i])
			    << "cell " << i << " for the box from " << c.first.x << "," << c.first.y << "," << c.first.z;
	}
}

// Sky flags band by band, then daylight band by band, give the whole-world
// pass, for bands one column wide and wider.
TEST(LightInParts, BandsOfColumnsGiveTheWholeWorldPass)
{
	for (const uint32_t width : {1u, 2u, 4u, kColumns})
	{
		CWorldMap whole;
		CWorldMap bands;
		BuildMixedWorld(whole, 23);
		BuildMixedWorld(bands, 23);
		whole.RecalculateLighting();
		for (uint32_t first = 0; first < kColumns; first += width)
			bands.RecalculateOpenToSkyInColumns(first, first + width);
		for (uint32_t first = 0; first < kColumns; first += width)
			bands.UpdateDaylightInArea(EntityPos(first, 0, 0), EntityPos(first + width - 1, kRows - 1, kLevels - 1));
		const std::vector<CWorldBlock> expected = Snapshot(whole);
		for (uint64_t i = 0; i < bands.GetCellCount(); ++i)
			ASSERT_EQ(expected[i], bands.GetCells()[i]) << "cell " << i << " with bands " << width << " wide";
	}
}

// Collected lamp light, applied, is what applying the source gives, on its
// own level and the one above, near the top edge (where the spread stops)
// and away from it; withdrawing the shares takes it all back.
TEST(LightInParts, CollectedLampLightIsTheAppliedLight)
{
	const EntityPos sources[] = {EntityPos(4, 8, 2), EntityPos(4, 2, 3), EntityPos(0, 9, 1), EntityPos(8, 16, 4)};
	for (const EntityPos& source : sources)
		for (const bool bLevelAbove : {false, true})
		{
			CWorldMap applied;
			CWorldMap collected;
			BuildMixedWorld(applied, 31);
			BuildMixedWorld(collected, 31);
			const std::vector<CWorldBlock> before = Snapshot(collected);
			const EntityPos pos(source.x, source.y, source.z + (bLevelAbove ? 1 : 0));
			applied.ApplyLightSourceAtLevel(pos, true, eSpriteHumanLight3, bLevelAbove);
			std::vector<LampLightShare> vecShares;
			collected.CollectLightSourceAtLevel(pos, eSpriteHumanLight3, bLevelAbove, vecShares);
			EXPECT_FALSE(vecShares.empty());
			EXPECT_LE(vecShares.size(), 1 + 4 * kMaxLightStrength * (kMaxLightStrength + 1));
			EXPECT_EQ(before, Snapshot(collected)) << "collecting changed the world";
			collected.ApplyLampLightShares(vecShares, true);
			EXPECT_EQ(Snapshot(applied), Snapshot(collected));
			collected.ApplyLampLightShares(vecShares, false);
			EXPECT_EQ(before, Snapshot(collected));
		}
}

} // namespace
