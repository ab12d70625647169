#include <gtest/gtest.h>

#include "fakes/RecordingNotifications.h"
#include "platform/Random.h"
#include "world/WorldMap.h"

namespace
{
	struct WaterWorld
	{
		CRecordingNotifications rules;
		CWorldMap world{&rules};

		// Solid up to groundTop, air above.
		explicit WaterWorld(uint32_t groundTop = 1)
		{
			world.AllocateWorld(6, 8, 16);
			for (uint32_t level = 0; level <= groundTop; ++level)
				for (uint32_t x = 0; x < 8; ++x)
					for (uint32_t y = 0; y < 16; ++y)
						world.GetBlockAt(level, x, y)->SetType(eBlockStone);
		}
		EBlockType At(uint32_t x, uint32_t y, uint32_t z) { return world.GetBlockAt(z, x, y)->GetType(); }
	};
}

TEST(WaterFlow, NothingPendingDoesNothing)
{
	WaterWorld w;
	w.world.UpdateWaterFlow();
	EXPECT_TRUE(w.rules.m_vecCalls.empty());
}

TEST(WaterFlow, AnEntryOnLevelZeroIsOnlyRemoved)
{
	WaterWorld w;
	w.world.QueueWater(EntityPos(1, 1, 0));
	w.world.QueueWater(EntityPos(100, 1, 3)); // outside: removed too
	w.world.UpdateWaterFlow();
	w.world.UpdateWaterFlow();
	EXPECT_FALSE(w.world.HasPendingWater());
	EXPECT_TRUE(w.rules.m_vecCalls.empty());
}

TEST(WaterFlow, MinedFloorLetsWaterFallALevelPerStepThenSpread)
{
	WaterWorld w(3);
	// Dig a shaft at (4, 8) from level 3 down to 2, water on top at level 4.
	w.world.GetBlockAt(4, 4, 8)->SetType(eBlockWater);
	w.world.DestroyBlockAt(3, 4, 8, false); // queues the water above
	w.world.DestroyBlockAt(2, 4, 8, false);
	ASSERT_EQ(w.world.GetPendingWaterCount(), 1u);
	w.world.UpdateWaterFlow(); // falls into level 3
	EXPECT_EQ(w.At(4, 8, 3), eBlockWater);
	EXPECT_EQ(w.At(4, 8, 2), eBlockEmpty);
	w.world.UpdateWaterFlow(); // falls into level 2
	EXPECT_EQ(w.At(4, 8, 2), eBlockWater);
	EXPECT_TRUE(w.rules.m_vecCalls.empty()); // no floods for falls
	w.world.UpdateWaterFlow(); // lands on stone, neighbours are solid: nothing
	EXPECT_FALSE(w.world.HasPendingWater());
}

TEST(WaterFlow, SpreadsIntoTheFourDiagonalsInOrder)
{
	WaterWorld w(1);
	w.world.GetBlockAt(2, 4, 8)->SetType(eBlockWater);
	w.world.QueueWater(EntityPos(4, 8, 2));
	w.world.UpdateWaterFlow();
	// Even row 8: up-left (3, 7), up-right (4, 7), down-left (3, 9), down-right (4, 9).
	const std::vector<std::string> floods = {"OnBlockFlooded 3,7,2", "OnBlockFlooded 4,7,2",
	                                         "OnBlockFlooded 3,9,2", "OnBlockFlooded 4,9,2"};
	EXPECT_EQ(w.rules.m_vecCalls, floods);
	const std::vector<EntityPos> queued = {{3, 7, 2}, {4, 7, 2}, {3, 9, 2}, {4, 9, 2}};
	EXPECT_EQ(std::vector<EntityPos>(w.world.GetPendingWater().begin(), w.world.GetPendingWater().end()), queued);
	EXPECT_EQ(w.At(3, 7, 2), eBlockWater);
	EXPECT_EQ(w.At(4, 8, 3), eBlockEmpty);
}

TEST(WaterFlow, SpreadingOverAnEmptyCellFillsBothAndQueuesTheLowerOne)
{
	WaterWorld w(1);
	w.world.GetBlockAt(3, 4, 8)->SetType(eBlockWater);
	w.world.GetBlockAt(2, 4, 8)->SetType(eBlockStone); // water rests on this
	w.world.FlowWaterToNeighbour(EntityPos(3, 7, 3)); // over an empty cell at level 2
	EXPECT_EQ(w.At(3, 7, 3), eBlockWater);
	EXPECT_EQ(w.At(3, 7, 2), eBlockWater);
	const std::vector<std::string> floods = {"OnBlockFlooded 3,7,3", "OnBlockFlooded 3,7,2"};
	EXPECT_EQ(w.rules.m_vecCalls, floods);
	ASSERT_EQ(w.world.GetPendingWaterCount(), 1u);
	EXPECT_EQ(w.world.GetPendingWater().front(), EntityPos(3, 7, 2));
}

TEST(WaterFlow, NeverFlowsIntoSolidCellsOrOutOfTheWorld)
{
	WaterWorld w(2);
	w.world.FlowWaterToNeighbour(EntityPos(3, 7, 2)); // stone
	w.world.FlowWaterToNeighbour(EntityPos(30, 7, 3)); // outside
	w.world.FlowWaterToNeighbour(EntityPos(3, 7, 0)); // nothing below
	EXPECT_TRUE(w.rules.m_vecCalls.empty());
	EXPECT_FALSE(w.world.HasPendingWater());
}

TEST(WaterFlow, SnowColumnsFreezeAboutHalfTheTimeAndIceIsNotQueued)
{
	int frozen = 0, liquid = 0;
	SRand(99);
	for (int i = 0; i < 200; ++i)
	{
		WaterWorld w(1);
		w.world.SetBiomeLookup([](uint32_t, uint32_t) { return eBiomeSnow; });
		w.world.FlowWaterToNeighbour(EntityPos(3, 7, 2));
		if (w.At(3, 7, 2) == eBlockFrozenWater)
		{
			++frozen;
			EXPECT_FALSE(w.world.HasPendingWater());
		}
		else
		{
			++liquid;
			EXPECT_EQ(w.At(3, 7, 2), eBlockWater);
			EXPECT_EQ(w.world.GetPendingWaterCount(), 1u);
		}
		EXPECT_EQ(w.rules.Count("OnBlockFlooded 3,7,2"), 1u);
	}
	EXPECT_GT(frozen, 60);
	EXPECT_GT(liquid, 60);
}

TEST(WaterFlow, ALakeSettlesUntilNothingIsPending)
{
	WaterWorld w(1);
	w.world.PlaceBlock(eBlockWater, 2, 4, 8);
	int steps = 0;
	while (w.world.HasPendingWater() && steps < 10000)
	{
		w.world.UpdateWaterFlow();
		++steps;
	}
	EXPECT_FALSE(w.world.HasPendingWater());
	for (uint32_t x = 0; x < 8; ++x)
		for (uint32_t y = 0; y < 16; ++y)
			ASSERT_EQ(w.At(x, y, 2), eBlockWater) << x << "," << y;
	EXPECT_EQ(w.At(4, 8, 3), eBlockEmpty);
}

// Ice shades lamp light where water does not: a cell that freezes beside a
// light leaves the light as if the ice had always been there.
TEST(WaterFlow, FreezingBesideALightShadesItLikeAPlacedBlock)
{
	const auto build = [](CWorldMap& world) {
		world.AllocateWorld(4, 20, 40);
		for (uint32_t level = 0; level <= 1; ++level)
			for (uint32_t x = 0; x < 20; ++x)
				for (uint32_t y = 0; y < 40; ++y)
					world.GetBlockAt(level, x, y)->SetType(eBlockStone);
		world.SetBiomeLookup([](uint32_t, uint32_t) { return eBiomeSnow; });
	};
	const EntityPos light(10, 20, 1), cell(11, 21, 2);
	for (uint32_t seed = 1; seed < 40; ++seed)
	{
		CWorldMap frozen;
		build(frozen);
		frozen.SetBlockSprite(light, eSpriteHumanLight, true);
		SRand(seed);
		frozen.FlowWaterToNeighbour(cell);
		if (frozen.GetBlock(cell)->GetType() != eBlockFrozenWater)
			continue;
		CWorldMap fresh;
		build(fresh);
		fresh.GetBlock(cell)->SetType(eBlockFrozenWater);
		fresh.SetBlockSprite(light, eSpriteHumanLight, true);
		for (uint64_t i = 0; i < fresh.GetCellCount(); ++i)
			ASSERT_EQ(frozen.GetCells()[i].GetLampLight(), fresh.GetCells()[i].GetLampLight()) << "cell " << i;
		return;
	}
	FAIL() << "no seed froze the cell";
}

// Ice shuts out the sky where water lets it through: after a cell freezes,
// the sky values around it are those a full relight gives, so a world's light
// is the same before a save and after its load.
TEST(WaterFlow, FreezingRelightsTheSkyBelowAndAround)
{
	for (uint32_t seed = 1; seed < 40; ++seed)
	{
		WaterWorld w(1);
		w.world.SetBiomeLookup([](uint32_t, uint32_t) { return eBiomeSnow; });
		w.world.RecalculateLighting();
		SRand(seed);
		w.world.FlowWaterToNeighbour(EntityPos(3, 7, 2));
		if (w.At(3, 7, 2) != eBlockFrozenWater)
			continue;
		std::vector<CWorldBlock> before(w.world.GetCells(), w.world.GetCells() + w.world.GetCellCount());
		w.world.RecalculateLighting();
		for (uint64_t i = 0; i < w.world.GetCellCount(); ++i)
			ASSERT_EQ(before[i], w.world.GetCells()[i]) << "cell " << i;
		EXPECT_FALSE(w.world.GetBlockAt(1, 3, 7)->IsOpenToSky());
		return;
	}
	FAIL() << "no seed froze the cell";
}
