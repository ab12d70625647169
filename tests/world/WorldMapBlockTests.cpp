/*
 * Exercises single cells and the map that owns them: lookups, allocation limits, storage order,
 * revealing, exposure flags, animation handles and the state of world generation. The tests mostly
 * write types and sprites straight into cells and then call one map method, so what changes
 * afterwards is that method's work. Argument order differs between calls: GetBlockAt takes level,
 * column, row, while EntityPos and UpdateBlockExposure take column, row, level. Rows are
 * staggered, so which columns count as diagonal neighbours depends on whether the row is even or
 * odd.
 */
#include <gtest/gtest.h>

#include "engine/KelvraAnimation.h"
#include "fakes/RecordingSFX.h"
#include "world/WorldMap.h"

namespace
{
	// Writes the type straight into the cells, so exposure flags keep their starting values until
	// a test updates them. Returns the map it was given, not a copy.
	CWorldMap& Filled(CWorldMap& world, uint32_t levels, uint32_t columns, uint32_t rows, EBlockType type)
	{
		world.AllocateWorld(levels, columns, rows);
		for (uint64_t i = 0; i < world.GetCellCount(); ++i)
			world.GetCells()[i].SetType(type);
		return world;
	}
}

TEST(WorldBlock, FitsInEightBytesAndStartsHiddenWithFullIntegrity)
{
	// Checked while compiling: a new field that pushes a cell past eight bytes stops the build,
	// since a large map holds millions of cells.
	static_assert(sizeof(CWorldBlock) <= 8);
	const CWorldBlock block;
	EXPECT_EQ(block.GetType(), eBlockEmpty);
	EXPECT_EQ(block.GetSprite(), eSpriteNone);
	EXPECT_EQ(block.GetIntegrity(), 100u);
	EXPECT_TRUE(block.IsHidden());
	EXPECT_FALSE(block.IsOpenToSky());
	EXPECT_FALSE(block.GetExposureUpLeft());
	EXPECT_FALSE(block.IsMiningFlash());
	EXPECT_EQ(block.GetDaylightLevel(), 0u);
	EXPECT_EQ(block.GetLampLight(), 0u);
}

TEST(WorldBlock, FieldsKeepTheirFullRanges)
{
	CWorldBlock block;
	block.SetType(eBlockEnemyAlarmCore);
	block.SetSprite(eSpriteHumanAlarmSensorDisabled2);
	block.SetIntegrity(0);
	block.SetDaylightLevel(8);
	// 570 does not fit in eight bits, so a lamp field narrowed to a byte would fail here.
	block.SetLampLight(570);
	block.SetMiningFlash(true);
	block.SetHidden(false);
	EXPECT_EQ(block.GetType(), eBlockEnemyAlarmCore);
	EXPECT_EQ(block.GetSprite(), eSpriteHumanAlarmSensorDisabled2);
	EXPECT_EQ(block.GetIntegrity(), 0u);
	EXPECT_EQ(block.GetDaylightLevel(), 8u);
	EXPECT_EQ(block.GetLampLight(), 570u);
	EXPECT_TRUE(block.IsMiningFlash());
	EXPECT_FALSE(block.IsHidden());
	// Taking away more than is there stops at 0; a plain unsigned 570 - 1000 would wrap to a huge
	// value.
	block.RemoveLampLight(1000);
	EXPECT_EQ(block.GetLampLight(), 0u);
}

TEST(WorldMap, NewMapHasTheDocumentedDefaults)
{
	CWorldMap world;
	EXPECT_EQ(world.GetClimate(), 1u);
	EXPECT_EQ(world.GetSeed(), 0u);
	EXPECT_EQ(world.GetAmbientLight(), 255u);
	EXPECT_FALSE(world.IsFixedSeed());
	EXPECT_FALSE(world.IsGenerationRunning());
	EXPECT_FALSE(world.IsGenerationDone());
	EXPECT_EQ(world.GetGenerationStage(), 0u);
	EXPECT_EQ(world.GetGenerationPercent(), 0u);
	EXPECT_EQ(world.GetListener(), nullptr);
	EXPECT_EQ(world.GetEffects(), nullptr);
	EXPECT_EQ(world.GetBlock(EntityPos(0, 0, 0)), nullptr);
}

TEST(WorldMap, LookupsOutsideTheGridFindNothing)
{
	CWorldMap world;
	world.AllocateWorld(3, 4, 5);
	// With 3 levels, 4 columns and 5 rows, column 3, row 4, level 2 is the very last cell. The
	// three lookups after it each go one past a single edge.
	EXPECT_NE(world.GetBlock(EntityPos(3, 4, 2)), nullptr);
	EXPECT_EQ(world.GetBlock(EntityPos(4, 0, 0)), nullptr);
	EXPECT_EQ(world.GetBlock(EntityPos(0, 5, 0)), nullptr);
	EXPECT_EQ(world.GetBlock(EntityPos(0, 0, 3)), nullptr);
	EXPECT_EQ(world.GetBlock(EntityPos()), nullptr);
	// Clear drops the cells but keeps the sizes, so a lookup must check that a grid exists and not
	// only that the position lies within the sizes.
	world.Clear();
	EXPECT_EQ(world.GetBlock(EntityPos(0, 0, 0)), nullptr);
	EXPECT_EQ(world.GetLevels(), 3u);
}

TEST(WorldMap, AllocationRefusesSizesBeyondTheLimits)
{
	CWorldMap world;
	EXPECT_FALSE(world.AllocateWorld(65, 4, 4));
	EXPECT_FALSE(world.AllocateWorld(4, 4097, 4));
	EXPECT_FALSE(world.AllocateWorld(4, 4, 8193));
	EXPECT_FALSE(world.AllocateWorld(0, 4, 4));
	// Each size here is one below the value refused above, but together they make 64 * 4096 * 8192
	// = 2,147,483,648 cells, so the product needs its own limit.
	EXPECT_FALSE(world.AllocateWorld(64, 4096, 8192)); // too many cells altogether
	EXPECT_FALSE(world.IsAllocated());
	// Earlier refusals leave the map usable: a fitting size still succeeds on the same object.
	EXPECT_TRUE(world.AllocateWorld(24, 8, 16));
	EXPECT_EQ(world.GetCellCount(), 24u * 8u * 16u);
}

TEST(WorldMap, CellsAreStoredLevelByLevelThenColumnThenRow)
{
	CWorldMap world;
	world.AllocateWorld(2, 3, 4);
	// Neighbouring rows are adjacent in memory, a column is 4 rows apart and a level 3 * 4 = 12
	// cells apart. Cell (1, 2, 3) therefore has index (1 * 3 + 2) * 4 + 3 = 23, the last of 24.
	// Code that walks the raw cells depends on this order.
	EXPECT_EQ(world.GetBlockAt(0, 0, 1) - world.GetBlockAt(0, 0, 0), 1);
	EXPECT_EQ(world.GetBlockAt(0, 1, 0) - world.GetBlockAt(0, 0, 0), 4);
	EXPECT_EQ(world.GetBlockAt(1, 0, 0) - world.GetBlockAt(0, 0, 0), 12);
	EXPECT_EQ(world.CellPosition(world.CellIndex(1, 2, 3)), EntityPos(2, 3, 1));
}

TEST(WorldMap, SurfaceLevelCountsWaterAndNeverTestsLevelZero)
{
	CWorldMap world;
	world.AllocateWorld(6, 2, 2);
	world.GetBlockAt(0, 0, 0)->SetType(eBlockUnbreakableStone);
	// The result 0 does not tell a solid floor from an empty column; a column outside the map
	// gives 0 too.
	EXPECT_EQ(world.GetSurfaceLevel(0, 0), 0u);
	world.GetBlockAt(2, 0, 0)->SetType(eBlockDirt);
	world.GetBlockAt(3, 0, 0)->SetType(eBlockWater);
	EXPECT_EQ(world.GetSurfaceLevel(0, 0), 3u);
	EXPECT_EQ(world.GetSurfaceLevel(5, 0), 0u);
	// With true the search passes over the water on level 3 and stops at the dirt on level 2; with
	// false the water itself counts.
	EXPECT_EQ(world.GetTopSolidLevel(5, 0, 0, true), 2u);
	EXPECT_EQ(world.GetTopSolidLevel(5, 0, 0, false), 3u);
	EXPECT_EQ(world.GetTopSolidLevel(0, 0, 0, false), 0u);
}

TEST(WorldMap, PickUpObjectsAreTheCollectableSprites)
{
	CWorldMap world;
	world.AllocateWorld(2, 2, 2);
	struct Case { EWorldSprites sprite; bool bFound; };
	const Case cases[] = {{eSpriteStoneOre, true}, {eSpriteLootBox, true}, {eSpriteBiomassPlantStage4, true},
	                      {eSpriteSiloRemains, true}, {eSpriteOrbOfTimeRemains, true}, {eSpriteTree1, false},
	                      {eSpriteNone, false}, {eSpriteHumanLight, false}};
	for (const Case& c : cases)
	{
		world.GetBlockAt(1, 1, 1)->SetSprite(c.sprite);
		const PickUpObject found = world.GetPickUpObjectAt(EntityPos(1, 1, 1));
		EXPECT_EQ(found.bFound, c.bFound) << c.sprite;
		// A sprite that cannot be collected must also leave the block pointer null, even though
		// the cell exists.
		EXPECT_EQ(found.pBlock, c.bFound ? world.GetBlockAt(1, 1, 1) : nullptr);
	}
}

TEST(WorldMap, RevealBlockFlashesOnlyHiddenSolidBlocks)
{
	CWorldMap world;
	CRecordingSFX sfx;
	world.SetEffects(&sfx);
	world.AllocateWorld(2, 2, 2);
	world.GetBlockAt(1, 0, 0)->SetType(eBlockDirt);
	// True means that this call uncovered the cell. The second call finds it already visible and
	// returns false, so the flash is not repeated.
	EXPECT_TRUE(world.RevealBlock(EntityPos(0, 0, 1)));
	EXPECT_FALSE(world.RevealBlock(EntityPos(0, 0, 1)));
	EXPECT_TRUE(world.RevealBlock(EntityPos(1, 0, 1))); // empty: no flash
	EXPECT_FALSE(world.RevealBlock(EntityPos(9, 9, 9)));
	EXPECT_EQ(sfx.m_vecCalls, std::vector<std::string>{"FlashBlock 0,0,1"});
}

TEST(WorldMap, RevealAreaReachesTheLastColumnAndRow)
{
	CWorldMap world;
	world.AllocateWorld(2, 40, 80);
	// The area reaches 25 columns and 50 rows each way: 30 - 25 = 5 and 70 - 50 = 20 are the first
	// ones revealed. On the far side 55 and 120 are cut off at the last column 39 and row 79.
	// Level 1 is uncovered too, although the centre is on level 0.
	world.RevealArea(EntityPos(30, 70, 0));
	EXPECT_FALSE(world.GetBlockAt(0, 39, 79)->IsHidden());
	EXPECT_FALSE(world.GetBlockAt(1, 5, 20)->IsHidden());
	EXPECT_TRUE(world.GetBlockAt(1, 4, 20)->IsHidden());
	EXPECT_TRUE(world.GetBlockAt(1, 5, 19)->IsHidden());
	world.RevealAll();
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		ASSERT_FALSE(world.GetCells()[i].IsHidden());
}

TEST(WorldMapExposure, RowZeroIsAlwaysOpenUpward)
{
	CWorldMap world;
	Filled(world, 2, 4, 4, eBlockDirt);
	world.UpdateBlockExposure(1, 0, 1);
	EXPECT_TRUE(world.GetBlockAt(1, 1, 0)->GetExposureUpLeft());
	EXPECT_TRUE(world.GetBlockAt(1, 1, 0)->GetExposureUpRight());
	// On even row 2 the upper neighbours of column 1 are columns 0 and 1 of row 1. Both are dirt,
	// so neither side is open.
	world.UpdateBlockExposure(1, 2, 1);
	EXPECT_FALSE(world.GetBlockAt(1, 1, 2)->GetExposureUpLeft());
	EXPECT_FALSE(world.GetBlockAt(1, 1, 2)->GetExposureUpRight());
}

TEST(WorldMapExposure, AMissingUpRightNeighbourKeepsTheFlag)
{
	CWorldMap world;
	Filled(world, 2, 4, 4, eBlockDirt);
	// Odd row in the last column: the up-right neighbour lies beyond it.
	world.GetBlockAt(1, 3, 1)->SetExposureUpRight(true);
	// The neighbour would be column 4 of a map with columns 0 to 3. Running the update with the
	// flag set and then cleared shows that it is left as it was, not forced to one value.
	world.UpdateBlockExposure(3, 1, 1);
	EXPECT_TRUE(world.GetBlockAt(1, 3, 1)->GetExposureUpRight());
	world.GetBlockAt(1, 3, 1)->SetExposureUpRight(false);
	world.UpdateBlockExposure(3, 1, 1);
	EXPECT_FALSE(world.GetBlockAt(1, 3, 1)->GetExposureUpRight());
}

TEST(WorldMapExposure, FillingBelowAnOverhangClearsItsDownFlags)
{
	CWorldMap world;
	world.AllocateWorld(3, 6, 8);
	world.GetBlockAt(2, 2, 4)->SetType(eBlockStone); // the overhang, open all round
	world.UpdateBlockExposure(2, 4, 2);
	EXPECT_TRUE(world.GetBlockAt(2, 2, 4)->GetExposureDownLeft());
	EXPECT_TRUE(world.GetBlockAt(2, 2, 4)->GetExposureDownRight());
	// PlaceBlock refreshes the block above by itself; no UpdateBlockExposure call follows.
	// DestroyBlockAt does the same in the other direction.
	world.PlaceBlock(eBlockDirt, 1, 2, 4);
	EXPECT_FALSE(world.GetBlockAt(2, 2, 4)->GetExposureDownLeft());
	EXPECT_FALSE(world.GetBlockAt(2, 2, 4)->GetExposureDownRight());
	world.DestroyBlockAt(1, 2, 4, true);
	EXPECT_TRUE(world.GetBlockAt(2, 2, 4)->GetExposureDownLeft());
	EXPECT_TRUE(world.GetBlockAt(2, 2, 4)->GetExposureDownRight());
}

TEST(WorldMapExposure, ColumnZeroOnAnEvenRowNeverHangsDownLeft)
{
	CWorldMap world;
	world.AllocateWorld(2, 3, 4);
	world.GetBlockAt(1, 0, 2)->SetType(eBlockStone);
	// Both left neighbours would be in column -1. The missing upper one counts as open, the
	// missing lower one as closed.
	world.UpdateBlockExposure(0, 2, 1);
	EXPECT_TRUE(world.GetBlockAt(1, 0, 2)->GetExposureUpLeft());
	EXPECT_FALSE(world.GetBlockAt(1, 0, 2)->GetExposureDownLeft());
	EXPECT_TRUE(world.GetBlockAt(1, 0, 2)->GetExposureDownRight());
}

TEST(WorldMapAnimations, CompletionClearsOnlyTheHandleStillHeld)
{
	CWorldMap world;
	world.AllocateWorld(2, 2, 2);
	const EntityPos cell(1, 1, 0);
	world.SetBlockAnimation(cell, 10001);
	EXPECT_EQ(world.GetBlockAnimation(cell), 10001u);
	world.SetBlockAnimation(cell, 10002);
	IKelvraAnimationObserver* pObserver = world.GetBlockAnimationObserver();
	ASSERT_NE(pObserver, nullptr);
	// The first animation was replaced, so its late completion must not wipe the handle of the one
	// now running.
	pObserver->AnimationComplete(10001);
	EXPECT_EQ(world.GetBlockAnimation(cell), 10002u);
	pObserver->AnimationComplete(10002);
	EXPECT_EQ(world.GetBlockAnimation(cell), 0u);
	pObserver->AnimationComplete(12345); // unknown: nothing
	EXPECT_EQ(world.GetBlockAnimation(EntityPos(5, 5, 5)), 0u);
}

TEST(WorldMapJob, FlagsStageAndPercentGoThroughTheLock)
{
	CWorldMap world;
	world.SetGenerationRunning(true);
	world.SetGenerationStage(5);
	world.SetGenerationPercent(42);
	uint32_t stage = 0, percent = 0;
	world.GetGenerationProgress(stage, percent);
	EXPECT_EQ(stage, 5u);
	EXPECT_EQ(percent, 42u);
	EXPECT_TRUE(world.IsGenerationRunning());
	// One call both ends the running state and sets the done flag; ClearGenerationFlags then
	// resets the latter.
	world.SetGenerationComplete();
	EXPECT_FALSE(world.IsGenerationRunning());
	EXPECT_TRUE(world.IsGenerationDone());
	world.ClearGenerationFlags();
	EXPECT_FALSE(world.IsGenerationDone());
	// Only the sizes are recorded here; no cells exist until AllocateWorld.
	world.SetWorldSize(24, 512, 1024);
	EXPECT_EQ(world.GetColumns(), 512u);
	EXPECT_FALSE(world.IsAllocated());
}

TEST(WorldMap, SizesCannotChangeUnderABuiltGrid)
{
	CWorldMap world;
	world.AllocateWorld(2, 3, 4);
	// Ignored while cells exist. Were it accepted, column 100, row 100 would pass the bounds check
	// on a buffer of only 2 * 3 * 4 = 24 cells. After Clear the same call takes effect.
	world.SetWorldSize(24, 512, 1024);
	EXPECT_EQ(world.GetColumns(), 3u);
	EXPECT_EQ(world.GetBlockAt(1, 100, 100), nullptr);
	world.Clear();
	world.SetWorldSize(24, 512, 1024);
	EXPECT_EQ(world.GetColumns(), 512u);
}

TEST(WorldMap, TopSolidLevelStartsNoHigherThanTheTopLevel)
{
	CWorldMap world;
	world.AllocateWorld(4, 2, 2);
	world.GetBlockAt(3, 1, 1)->SetType(eBlockSnow);
	// The start level is cut down to 3, the top of this map, before the search goes down;
	// unclamped it would index far outside the grid.
	EXPECT_EQ(world.GetTopSolidLevel(0xFFFFFFFFu, 1, 1, true), 3u);
	EXPECT_EQ(world.GetTopSolidLevel(7, 5, 1, true), 0u);
}
