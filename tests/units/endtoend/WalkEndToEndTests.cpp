#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Random.h"
#include "tests/units/endtoend/PlayWorld.h"

// The player sends the starting worker to the far end of a long world. Its
// route runs to the nearer of two transport pads, jumps to the other one and
// climbs over a ridge that crosses the world from side to side; the worker
// arrives, and its move order is done.
TEST(WalkEndToEndTest, AWorkerCrossesAHillAndAPairOfTransportPads)
{
	for (uint32_t seed = 1; seed <= 3; ++seed)
	{
		SRand(seed);
		CPlayWorld world(24, 128);
		const EntityPos nearPad = world.Ground(6, 16);
		const EntityPos farPad = world.Ground(12, 96);
		world.SetSprite(nearPad, eSpriteTransportPad);
		world.SetSprite(farPad, eSpriteTransportPad);
		for (uint32_t x = 0; x < 24; ++x)
			for (uint32_t y = 106; y <= 107; ++y)
				world.SetBlock(EntityPos(x, y, 3), eBlockDirt);
		world.StartPlay(world.Ground(20, 4), world.Ground(4, 10));
		ASSERT_EQ(world.m_GameLogic.GetLongRangeTransportPads().size(), 2u);
		const std::shared_ptr<ICharacterEntity> spWorker = world.UnitAt(world.Ground(4, 10));
		ASSERT_TRUE(spWorker);

		const EntityPos target = world.Ground(14, 118);
		spWorker->SetMoveTarget(target);
		uint32_t highest = 0;
		bool bOnFarPad = false;
		for (int tick = 0; tick < 5000 && (spWorker->HasMoveTarget() || spWorker->HasTasks()); ++tick)
		{
			ASSERT_EQ(world.Tick(), "") << "seed " << seed << " tick " << tick;
			highest = std::max(highest, spWorker->GetPosition().z);
			bOnFarPad = bOnFarPad || spWorker->GetPosition() == farPad;
		}
		EXPECT_EQ(spWorker->GetPosition(), target) << seed;
		EXPECT_FALSE(spWorker->HasMoveTarget()) << seed;
		EXPECT_TRUE(bOnFarPad) << seed;
		EXPECT_EQ(highest, 3u) << "over the ridge, seed " << seed;
		EXPECT_EQ(world.m_SFX.Count("PlaySoundEffect 5 " + CCallRecorder::Pos(farPad)), 1u) << seed;
		EXPECT_EQ(world.m_SFX.Count("AddEventMessageAt 3 " + CCallRecorder::Pos(spWorker->GetPosition()) +
		                            " Worker unable to reach destination"),
		          0u);
	}
}
