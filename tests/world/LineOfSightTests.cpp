/*
 * Checks whether one cell can see another across a small map with a stone floor. Each test puts an
 * obstacle between two standing positions, or moves the far end off the map, and asks
 * HasLineOfSightOnMap for the verdict. Positions are at level 0, the floor block stood on, so
 * walls go on level 1 while sprites and units belong to the floor cell itself. The flags decide
 * whether hidden targets, see-through blocks and objects count against the line.
 */
#include <gtest/gtest.h>

#include "world/LineOfSight.h"
#include "world/WorldMap.h"

namespace
{
	// Stone floor at level 0; everything above is air.
	void Floor(CWorldMap& world)
	{
		world.AllocateWorld(4, 12, 24);
		for (uint32_t x = 0; x < 12; ++x)
			for (uint32_t y = 0; y < 24; ++y)
				world.GetBlockAt(0, x, y)->SetType(eBlockStone);
	}
}

TEST(LineOfSight, SameCellAndOpenGroundAreVisible)
{
	CWorldMap world;
	Floor(world);
	const EntityPos a(2, 4, 0), b(9, 20, 0);
	// The first flag demands a revealed target, and freshly allocated cells are hidden, yet a cell
	// still sees itself.
	EXPECT_TRUE(HasLineOfSightOnMap(world, a, a, true, 0, 0, 0, 0, true, true));
	EXPECT_TRUE(HasLineOfSightOnMap(world, a, b, false, 0, 0, 0, 0, false, false));
}

TEST(LineOfSight, WallsBlockGlassOnlyWhenAsked)
{
	// When bSeeThroughBlocks is true, glass stops the line; when false, glass and water let it
	// pass. Frozen water stops it even then.
	struct Case { EBlockType wall; bool bSeeThroughBlocks; bool bVisible; };
	const Case cases[] = {{eBlockStone, false, false}, {eBlockGlass, false, true}, {eBlockGlass, true, false},
	                      {eBlockWater, false, true}, {eBlockHumanGlass, true, false}, {eBlockFrozenWater, false, false}};
	for (const Case& c : cases)
	{
		CWorldMap world;
		Floor(world);
		// A wall across column 5 on level 1, between (2, 10) and (8, 10).
		for (uint32_t y = 0; y < 24; ++y)
			world.GetBlockAt(1, 5, y)->SetType(c.wall);
		EXPECT_EQ(HasLineOfSightOnMap(world, EntityPos(2, 10, 0), EntityPos(8, 10, 0), false, 0, 0, 0, 0,
		                              c.bSeeThroughBlocks, false), c.bVisible) << c.wall;
	}
}

TEST(LineOfSight, TheEndCellsThemselvesNeverBlock)
{
	CWorldMap world;
	Floor(world);
	world.GetBlockAt(1, 2, 10)->SetType(eBlockStone);
	world.GetBlockAt(1, 8, 10)->SetType(eBlockStone);
	// Uses the setting under which even glass would block, so the result comes from leaving out
	// the two end cells.
	EXPECT_TRUE(HasLineOfSightOnMap(world, EntityPos(2, 10, 0), EntityPos(8, 10, 0), false, 0, 0, 0, 0, true, false));
}

TEST(LineOfSight, BlockingSpritesBlockOnlyWithObjectsBlock)
{
	CWorldMap world;
	Floor(world);
	// The sprite sits in the floor cell at level 0, not at level 1 where a wall would stand.
	world.GetBlockAt(0, 5, 10)->SetSprite(eSpriteTree1);        // blocking, not see-through
	EXPECT_FALSE(HasLineOfSightOnMap(world, EntityPos(2, 10, 0), EntityPos(8, 10, 0), false, 0, 0, 0, 0, false, true));
	EXPECT_TRUE(HasLineOfSightOnMap(world, EntityPos(2, 10, 0), EntityPos(8, 10, 0), false, 0, 0, 0, 0, false, false));
	world.GetBlockAt(0, 5, 10)->SetSprite(eSpriteCactusRemains1); // see-through: never blocks
	EXPECT_TRUE(HasLineOfSightOnMap(world, EntityPos(2, 10, 0), EntityPos(8, 10, 0), false, 0, 0, 0, 0, false, true));
}

TEST(LineOfSight, UnitsBlockAndHiddenTargetsFail)
{
	CWorldMap world;
	Floor(world);
	const EntityPos from(2, 10, 0), to(8, 10, 0);
	EXPECT_FALSE(HasLineOfSightOnMap(world, from, to, true, 0, 0, 0, 0, true, true)); // hidden target
	// Revealing the target is enough; the starting cell stays hidden and does not matter.
	world.GetBlock(to)->SetHidden(false);
	EXPECT_TRUE(HasLineOfSightOnMap(world, from, to, true, 0, 0, 0, 0, true, true));
	// The test ignores the level, so it reports a unit on column 5, row 10 at whatever level is
	// asked about.
	const UnitOnCellTest unitAtFive = [](const EntityPos& cell) { return cell.x == 5 && cell.y == 10; };
	EXPECT_FALSE(HasLineOfSightOnMap(world, from, to, true, 0, 0, 0, 0, true, true, unitAtFive));
	// Column 80 lies outside the 12 columns, and with a revealed target demanded such an end is
	// refused.
	EXPECT_FALSE(HasLineOfSightOnMap(world, from, EntityPos(80, 10, 0), true, 0, 0, 0, 0, true, true));
}

TEST(LineOfSight, AFarEndStillWalksTheFirstSteps)
{
	// Toward an end far outside the world (an unset position), the line walks
	// its 500 steps from the start and meets the wall beside it.
	CWorldMap world;
	Floor(world);
	world.GetBlockAt(1, 3, 10)->SetType(eBlockStone);
	const EntityPos from(2, 10, 0);
	// Both ends are huge unsigned columns. The revealed-target flag is off below, so the line is
	// walked instead of being refused at the end cell.
	const EntityPos cases[] = {EntityPos(0xFFFFFFF0u, 10, 0), EntityPos(kInvalidCoordinate, 10, 0)};
	for (const EntityPos& to : cases)
		EXPECT_FALSE(HasLineOfSightOnMap(world, from, to, false, 0, 0, 0, 0, false, false)) << to.x;
	// With nothing in the way the 500 steps end without a blocking cell.
	world.GetBlockAt(1, 3, 10)->SetType(eBlockEmpty);
	EXPECT_TRUE(HasLineOfSightOnMap(world, from, cases[0], false, 0, 0, 0, 0, false, false));
}
