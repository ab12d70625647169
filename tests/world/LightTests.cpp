/*
 * Checks how a voxel world spreads daylight and lamp light. Most tests build a small grid, change
 * it through the world's own calls, then read light values back from single cells or from a copy
 * of the whole grid. Lamp tests rely on symmetry: adding a light and later withdrawing it has to
 * bring the cells back to their starting lamp light, even with walls or block edits in between.
 * Positions are written two ways, so watch the order: GetBlockAt takes level, column, row, while
 * EntityPos takes column, row, level.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "world/LightStrength.h"
#include "world/WorldMap.h"

namespace
{
	// Copies the cells out, so later changes to the world leave the snapshot as it was.
	std::vector<CWorldBlock> Snapshot(const CWorldMap& world)
	{
		return std::vector<CWorldBlock>(world.GetCells(), world.GetCells() + world.GetCellCount());
	}

	// Floor of unbreakable stone, solid ground up to groundTop, air above.
	void BuildGround(CWorldMap& world, uint32_t levels, uint32_t columns, uint32_t rows, uint32_t groundTop)
	{
		world.AllocateWorld(levels, columns, rows);
		// The bound is inclusive: groundTop 1 gives two solid levels, 0 and 1. Lighting is not
		// computed here, so tests that read daylight call RecalculateLighting themselves.
		for (uint32_t level = 0; level <= groundTop; ++level)
			for (uint32_t x = 0; x < columns; ++x)
				for (uint32_t y = 0; y < rows; ++y)
					world.GetBlockAt(level, x, y)->SetType(level == 0 ? eBlockUnbreakableStone : eBlockStone);
	}
}

TEST(LightStrength, MatchesTheLightEmittingSet)
{
	// Runs past 236, the highest sprite the map reader accepts, so the two functions must also
	// agree on a few values beyond it.
	for (uint32_t sprite = 0; sprite <= 240; ++sprite)
		EXPECT_EQ(GetLightSourceStrength(static_cast<EWorldSprites>(sprite)) > 0,
		          IsLightEmittingSprite(static_cast<EWorldSprites>(sprite))) << sprite;
	EXPECT_EQ(GetLightSourceStrength(eSpriteHumanLight3), 5u);
	EXPECT_EQ(GetLightSourceStrength(eSpriteOrbOfTime1), 3u);
	EXPECT_EQ(GetLightSourceStrength(eSpriteSandSilo), 0u);
	EXPECT_EQ(GetLightSourceStrength(eSpriteHumanConsoleRemains4), 1u);
}

TEST(Light, OpenToSkyLooksThroughGlassButNotDirt)
{
	CWorldMap world;
	world.AllocateWorld(4, 2, 2);
	world.GetBlockAt(3, 0, 0)->SetType(eBlockGlass);
	world.GetBlockAt(3, 1, 0)->SetType(eBlockDirt);
	world.GetBlockAt(2, 0, 1)->SetType(eBlockWater);
	world.GetBlockAt(3, 1, 1)->SetType(eBlockHumanGlass);
	world.RecalculateLighting();
	EXPECT_TRUE(world.GetBlockAt(1, 0, 0)->IsOpenToSky());
	// The dirt lies at level 3, two levels higher, and still shades this cell.
	EXPECT_FALSE(world.GetBlockAt(1, 1, 0)->IsOpenToSky());
	EXPECT_TRUE(world.GetBlockAt(3, 1, 0)->IsOpenToSky()); // the top level always is
	EXPECT_TRUE(world.GetBlockAt(0, 0, 1)->IsOpenToSky());
	EXPECT_TRUE(world.GetBlockAt(0, 1, 1)->IsOpenToSky());
}

// The full pass and the per-cell rules must agree on every cell.
TEST(Light, FullRecalculationMatchesThePerCellRules)
{
	CWorldMap world;
	world.AllocateWorld(6, 9, 17);
	SRand(7);
	// A quarter of the cells become dirt, a third of the remaining three quarters (another
	// quarter) glass, and the other half stay empty. That mixes blocking and see-through cells in
	// the columns.
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		world.GetCells()[i].SetType(static_cast<EBlockType>(Rand() % 4 == 0 ? eBlockDirt : (Rand() % 3 == 0 ? eBlockGlass : eBlockEmpty)));
	uint32_t counter = 0;
	world.RecalculateLighting(&counter);
	// The counter advances twice per cell: 6 x 9 x 17 is 918 cells, so 1836 steps.
	EXPECT_EQ(counter, 2 * world.GetCellCount());
	EXPECT_EQ(world.GetGenerationPercent(), 100u);
	const std::vector<CWorldBlock> full = Snapshot(world);
	// Clears both results first, so values left by the full pass cannot make the comparison
	// succeed.
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
	{
		world.GetCells()[i].SetOpenToSky(false);
		world.GetCells()[i].SetDaylightLevel(0);
	}
	// Sky flags must be finished for the whole grid before daylight starts, because a cell's
	// daylight counts its neighbours' flags. In a single merged loop, some neighbours would still
	// hold the cleared value.
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		world.UpdateOpenToSky(world.CellPosition(i));
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		world.UpdateDaylightLevel(world.CellPosition(i));
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		ASSERT_EQ(world.GetCells()[i], full[i]) << "cell " << i;
}

TEST(Light, DaylightCountsOpenNeighboursAndRefusedStepsCountTheCellItself)
{
	CWorldMap world;
	world.AllocateWorld(2, 4, 6);
	// Sets the flags directly instead of running the lighting pass, so the results below depend on
	// neighbour counting alone.
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		world.GetCells()[i].SetOpenToSky(true);
	world.UpdateDaylightLevel(EntityPos(2, 2, 1)); // interior: all eight
	EXPECT_EQ(world.GetBlockAt(1, 2, 2)->GetDaylightLevel(), 8u);
	// Three neighbours lie inside and are open. The five refused steps each count the open corner
	// cell itself, which makes 3 + 5 = 8.
	world.UpdateDaylightLevel(EntityPos(0, 0, 1)); // corner: up, left, up-left, down-left, up-right refused
	EXPECT_EQ(world.GetBlockAt(1, 0, 0)->GetDaylightLevel(), 8u);
	// Bottom-right on an odd row: only up, left and up-left lie inside.
	world.UpdateDaylightLevel(EntityPos(3, 5, 1));
	// Unlike at the top-left corner, the five steps that leave the grid here add nothing, so the
	// count stays at 3.
	EXPECT_EQ(world.GetBlockAt(1, 3, 5)->GetDaylightLevel(), 3u);
	EXPECT_TRUE(world.GetBlockAt(1, 3, 5)->IsLeftFaceSunlit());
	EXPECT_FALSE(world.GetBlockAt(1, 3, 5)->IsRightFaceSunlit());
}

TEST(Light, StrongestLightFillsItsRingsAndWithdrawingRestoresEveryCell)
{
	CWorldMap world;
	BuildGround(world, 4, 16, 32, 1);
	world.RecalculateLighting();
	const std::vector<CWorldBlock> before = Snapshot(world);
	const EntityPos source(8, 16, 1);
	world.SetBlockSprite(source, eSpriteHumanLight, true);
	EXPECT_EQ(world.GetBlock(source)->GetLampLight(), 5u);
	// The light also reaches the level above its source, at the same strength.
	EXPECT_EQ(world.GetBlockAt(2, 8, 16)->GetLampLight(), 5u);
	// Ring 1 neighbours get 5, ring 5 cells get 1 (the left cell of ring 5 is
	// five columns left of the source).
	EXPECT_EQ(world.GetBlockAt(1, 7, 16)->GetLampLight(), 5u);
	// Light falls by one per ring, so ring n gets 6 - n from a strength 5 source. Column 3 is 8 -
	// 5, hence ring 5 and a value of 1.
	EXPECT_EQ(world.GetBlockAt(1, 3, 16)->GetLampLight(), 1u);
	// Straight down, a ring spans two rows: row 26 is 16 + 5 x 2 and still gets 1, while row 27 is
	// past the last ring.
	EXPECT_EQ(world.GetBlockAt(1, 8, 26)->GetLampLight(), 1u);
	EXPECT_EQ(world.GetBlockAt(1, 8, 27)->GetLampLight(), 0u);
	// Replacing the sprite with none has to withdraw exactly what the old sprite had added.
	world.SetBlockSprite(source, eSpriteNone, true);
	const std::vector<CWorldBlock> after = Snapshot(world);
	for (size_t i = 0; i < before.size(); ++i)
		ASSERT_EQ(after[i].GetLampLight(), before[i].GetLampLight()) << "cell " << i;
}

TEST(Light, EveryStrengthAddsAndWithdrawsToNothing)
{
	const EWorldSprites sprites[] = {eSpriteAlienLight, eSpriteLift, eSpriteSpawnPoint, eSpriteControlConsole2};
	for (const EWorldSprites sprite : sprites)
	{
		// A fresh world per sprite keeps leftovers of one strength from affecting the next.
		CWorldMap world;
		BuildGround(world, 4, 16, 32, 1);
		world.GetBlockAt(2, 7, 14)->SetType(eBlockStone); // a wall that shades part of the ring
		world.GetBlockAt(2, 7, 15)->SetType(eBlockStone);
		// The sprite is passed in rather than stored in the cell, so the same sprite must be given
		// when withdrawing. The walls stay unchanged between the two calls, so both spread under
		// the same conditions.
		world.UpdateBlockAndAbove(EntityPos(8, 16, 1), true, sprite);
		EXPECT_EQ(world.GetBlockAt(1, 8, 16)->GetLampLight(), GetLightSourceStrength(sprite));
		world.UpdateBlockAndAbove(EntityPos(8, 16, 1), false, sprite);
		for (uint64_t i = 0; i < world.GetCellCount(); ++i)
			ASSERT_EQ(world.GetCells()[i].GetLampLight(), 0u) << sprite;
	}
}

// The cell holds 2 and the light withdraws 5. The result has to stop at 0 instead of wrapping
// around to a large value.
TEST(Light, WithdrawingMoreThanACellHoldsLeavesZero)
{
	CWorldMap world;
	BuildGround(world, 3, 8, 16, 1);
	world.GetBlockAt(1, 4, 8)->SetLampLight(2);
	world.ApplyLightSourceAtLevel(EntityPos(4, 8, 1), false, eSpriteHumanLight, false);
	EXPECT_EQ(world.GetBlockAt(1, 4, 8)->GetLampLight(), 0u);
}

TEST(Light, ALightNearTheTopRowStopsAtTheEdge)
{
	CWorldMap world;
	BuildGround(world, 3, 16, 32, 1);
	// Going up takes two rows per ring: from row 3, ring 1 reaches row 1 and ring 2 would need row
	// -1.
	world.ApplyLightSourceAtLevel(EntityPos(8, 3, 1), true, eSpriteHumanLight, false);
	EXPECT_EQ(world.GetBlockAt(1, 8, 3)->GetLampLight(), 5u);
	// Ring 2 steps above row 0: nothing from there on, so ring 3's left cell stays dark.
	EXPECT_EQ(world.GetBlockAt(1, 5, 3)->GetLampLight(), 0u);
	// Withdrawing must stop at the same step as adding did, otherwise some cells would keep light
	// or lose too much.
	world.ApplyLightSourceAtLevel(EntityPos(8, 3, 1), false, eSpriteHumanLight, false);
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		ASSERT_EQ(world.GetCells()[i].GetLampLight(), 0u);
}

TEST(Light, SourceSearchCoversTheReachOfTheStrongestLight)
{
	CWorldMap world;
	BuildGround(world, 4, 20, 40, 1);
	world.SetBlockSprite(EntityPos(3, 10, 1), eSpriteHumanLight, true); // five columns left of the change
	world.SetBlockSprite(EntityPos(8, 20, 1), eSpriteSpawnPoint, true);  // ten rows below it
	world.SetBlockSprite(EntityPos(16, 10, 1), eSpriteHumanLight, true); // out of reach
	world.SetBlockSprite(EntityPos(0, 10, 1), eSpriteControlTower1, true); // strength 1, far away
	// The change is at level 2 and the lamps stand at level 1, so the search has to look one level
	// down. The spawn point ten rows away is not returned here, but it is below, from two rows
	// away.
	const std::vector<LightSource> sources = world.FindLightSourcesAround(EntityPos(8, 10, 2));
	ASSERT_EQ(sources.size(), 1u);
	EXPECT_EQ(sources[0].pos, EntityPos(3, 10, 1));
	const std::vector<LightSource> nearer = world.FindLightSourcesAround(EntityPos(8, 18, 2));
	ASSERT_EQ(nearer.size(), 1u);
	EXPECT_EQ(nearer[0].pos, EntityPos(8, 20, 1));
	EXPECT_TRUE(world.FindLightSourcesAround(EntityPos(8, 10, 0)).empty());
	// Near column 0 the search still finds the sources between it and the change.
	const std::vector<LightSource> left = world.FindLightSourcesAround(EntityPos(1, 10, 2));
	// From column 1 these are the tower at column 0, one step away and so within strength 1, and
	// the human light at column 3.
	ASSERT_EQ(left.size(), 2u);
}

// Many edits around strong lights, then every light removed: no lamp light
// may be left anywhere, whatever the edits did to the lights' reach.
TEST(Light, LampLightDoesNotDriftThroughBlockEdits)
{
	CWorldMap world;
	BuildGround(world, 5, 24, 48, 1);
	SRand(12345);
	std::vector<EntityPos> lights;
	for (int i = 0; i < 12; ++i)
	{
		const EntityPos pos(static_cast<uint32_t>(Rand() % 24), static_cast<uint32_t>(Rand() % 48), 1);
		// Skips a cell that already has a light, so the list holds each position once.
		if (world.GetBlock(pos)->HasSprite())
			continue;
		world.SetBlockSprite(pos, i % 2 ? eSpriteHumanLight : eSpriteLift, true);
		lights.push_back(pos);
	}
	for (int i = 0; i < 400; ++i)
	{
		const uint32_t x = static_cast<uint32_t>(Rand() % 24), y = static_cast<uint32_t>(Rand() % 48);
		// Gives level 2 or 3, directly above the ground that holds the lights.
		const uint32_t level = 2 + static_cast<uint32_t>(Rand() % 2);
		// An empty cell gets a block and a filled one loses it, so the run keeps both opening and
		// closing paths for the light.
		if (world.GetBlockAt(level, x, y)->IsEmpty())
			world.PlaceBlock(Rand() % 4 == 0 ? eBlockGlass : eBlockStone, level, x, y);
		else
			world.DestroyBlockAt(level, x, y, true);
	}
	// Each withdrawal works on the edited terrain, not the terrain the light was added to.
	// Reaching zero therefore requires each edit to have adjusted the lamp light around it.
	for (const EntityPos& pos : lights)
		world.SetBlockSprite(pos, eSpriteNone, true);
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		ASSERT_EQ(world.GetCells()[i].GetLampLight(), 0u) << "cell " << i;
}

TEST(Light, RelightColumnUpdatesTheNeighboursToo)
{
	CWorldMap world;
	BuildGround(world, 4, 8, 16, 1);
	world.RecalculateLighting();
	EXPECT_EQ(world.GetBlockAt(1, 4, 8)->GetDaylightLevel(), 8u);
	// SetType changes the block alone; the relight call that follows brings the flags and daylight
	// up to date.
	world.GetBlockAt(3, 4, 8)->SetType(eBlockStone);
	world.RelightColumn(EntityPos(4, 8, 3));
	EXPECT_FALSE(world.GetBlockAt(1, 4, 8)->IsOpenToSky());
	// Two rows down in the same column is a direct neighbour in this staggered grid. It loses one
	// open neighbour of eight, which leaves 7.
	EXPECT_EQ(world.GetBlockAt(1, 4, 10)->GetDaylightLevel(), 7u);
}
