#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

// Orders carried out with the real pathfinder and planners: the think step
// plans, the queue runs and re-plans, the steps walk.
namespace
{
class PathFlowTest : public ::testing::Test
{
protected:
	// A ridge one level high across the whole world, columns 9 to 11.
	void RaiseRidge()
	{
		for (uint32_t x = 9; x <= 11; ++x)
			for (uint32_t y = 0; y < 24; ++y)
				m_World.SetBlock(x, y, g + 1, eBlockDirt);
	}
	// Ticks until the unit is idle (no task, step or order left).
	void RunUntilIdle(CProbeUnit& unit, uint32_t& highestLevel, int maxTicks = 2000)
	{
		highestLevel = unit.GetPosition().z;
		for (int i = 0; i < maxTicks; ++i)
		{
			if (!unit.HasTasks() && !unit.IsStepAnimating() && !unit.HasMoveTarget() && !unit.HasMiningTargets())
				return;
			m_World.Tick();
			ASSERT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "") << "tick " << i;
			highestLevel = std::max(highestLevel, unit.GetPosition().z);
		}
		FAIL() << "the unit never came to rest";
	}
	CEntityManager& Manager() { return m_World.m_EntityManager; }

	CSteppingWorld m_World;
	const uint32_t g = m_World.m_uGroundLevel;
};
}

TEST_F(PathFlowTest, AWorkerOrderedAcrossAHillArrives)
{
	RaiseRidge();
	auto spWorker = m_World.AddUnit(4, 8, true, "Worker");
	const EntityPos target = m_World.Ground(16, 10);
	spWorker->SetMoveTarget(target);
	uint32_t highest = 0;
	RunUntilIdle(*spWorker, highest);
	EXPECT_EQ(spWorker->GetPosition(), target);
	EXPECT_EQ(highest, g + 1) << "the way leads over the ridge";
	EXPECT_EQ(m_World.CellsOf(*spWorker), std::vector<EntityPos>{target});
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + CellText(target) + " Worker unable to reach destination"),
	          0u);
}

// A friend steps into the route after it was planned and stays: the step
// towards it fails, the queue asks for a new route to the same place and the
// worker walks round.
TEST_F(PathFlowTest, AStepThatFailsIsPlannedAgainAndTheWorkerStillArrives)
{
	auto spWorker = m_World.AddUnit(4, 8, true, "Worker");
	const EntityPos target = m_World.Ground(12, 8);
	spWorker->SetMoveTarget(target);
	for (int i = 0; i < 3; ++i)
		m_World.Tick();
	ASSERT_TRUE(spWorker->HasTasks()) << "the route is planned on the first think";

	// Block the cell the third step enters.
	EntityPos blocked = spWorker->GetPosition();
	int steps = 0;
	for (const EntityTask& task : spWorker->m_lstTasks)
		if (task.action == eActionMove && ++steps <= 3)
		{
			StepInDirection(blocked, task.direction);
			blocked.z += task.moveUp ? 1 : 0;
			blocked.z -= task.moveDown ? 1 : 0;
		}
	ASSERT_EQ(steps >= 3, true);
	auto spFriend = m_World.AddUnitAt(blocked, true, "Friend");
	ASSERT_TRUE(spFriend);

	uint32_t highest = 0;
	RunUntilIdle(*spWorker, highest);
	EXPECT_EQ(spWorker->GetPosition(), target);
	EXPECT_EQ(spFriend->GetPosition(), blocked);
}

// A worker told to mine the block it stands on first steps off it to a free
// diagonal neighbour, then mines it out; with every neighbour taken the
// order is dropped.
TEST_F(PathFlowTest, AWorkerMiningItsOwnGroundStepsOffFirst)
{
	auto spWorker = m_World.AddUnit(6, 8, true, "Worker");
	const EntityPos ground = m_World.Ground(6, 8);
	spWorker->m_lstMiningTargets = {ground};
	uint32_t highest = 0;
	RunUntilIdle(*spWorker, highest);
	EXPECT_TRUE(m_World.m_WorldMap.GetBlock(ground)->IsEmpty());
	EXPECT_NE(spWorker->GetPosition(), ground);
	EXPECT_EQ(spWorker->GetPosition().z, g);

	CSteppingWorld crowded;
	auto spBoxedIn = crowded.AddUnit(6, 8, true, "Boxed in");
	for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{5, 7}, {6, 7}, {5, 9}, {6, 9}})
		crowded.AddUnit(x, y, true);
	spBoxedIn->m_lstMiningTargets = {crowded.Ground(6, 8)};
	spBoxedIn->Update();
	EXPECT_FALSE(spBoxedIn->HasMiningTargets());
	EXPECT_FALSE(spBoxedIn->HasTasks());
}

// The re-plan of a move replaces the queue and sets the move target; the
// healer's request appends to the queue it has.
TEST_F(PathFlowTest, PathRequestsReplaceOrAppend)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->AddTask(MakeQueueTask(eActionScan));
	const EntityPos target = m_World.Ground(8, 8);
	ASSERT_TRUE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), target, false, false));
	EXPECT_EQ(spUnit->GetMoveTarget(), target);
	ASSERT_FALSE(spUnit->m_lstTasks.empty());
	EXPECT_TRUE(std::all_of(spUnit->m_lstTasks.begin(), spUnit->m_lstTasks.end(),
	                        [](const EntityTask& t) { return t.action == eActionMove; }));

	auto spHealer = m_World.AddUnit(4, 14, false);
	spHealer->AddTask(MakeQueueTask(eActionScan));
	ASSERT_TRUE(Manager().PathfindToLocation(*spHealer, spHealer->GetPosition(), m_World.Ground(8, 14)));
	EXPECT_EQ(spHealer->m_lstTasks.front().action, eActionScan);
	EXPECT_EQ(spHealer->m_lstTasks.back().action, eActionHealAlly);

	// A mining re-plan ends in the mining work itself.
	auto spMiner = m_World.AddUnit(4, 18, true);
	spMiner->m_lstMiningTargets = {m_World.Ground(8, 18)};
	ASSERT_TRUE(Manager().ProcessPathfindingRequest(*spMiner, spMiner->GetPosition(), m_World.Ground(8, 18), true,
	                                                false));
	EXPECT_EQ(spMiner->m_lstTasks.back().action, eActionMine);
	EXPECT_FALSE(spMiner->HasMoveTarget());
}

// The free-cell search looks at the diagonal neighbours in order, same level
// first; at row 0 only the two below exist.
TEST_F(PathFlowTest, FreeNeighboursAndLiftLevels)
{
	EXPECT_EQ(Manager().FindFreeAdjacentPosition(m_World.Ground(4, 8)), m_World.Ground(3, 7));
	EXPECT_EQ(Manager().FindFreeAdjacentPosition(m_World.Ground(4, 0)), m_World.Ground(3, 1));
	m_World.AddUnit(3, 1, true);
	EXPECT_EQ(Manager().FindFreeAdjacentPosition(m_World.Ground(4, 0)), m_World.Ground(4, 1));
	m_World.SetBlock(4, 1, g + 1, eBlockDirt);
	EXPECT_EQ(Manager().FindFreeAdjacentPosition(m_World.Ground(4, 0)), EntityPos(4, 1, g + 1));

	// A shaft: open down to level 0, ledges at 4 and 6 above.
	m_World.SetBlock(12, 12, 1, eBlockEmpty);
	m_World.SetBlock(12, 12, 2, eBlockEmpty);
	std::vector<uint32_t> levels{99};
	Manager().FindVerticalMoveLevels(EntityPos(12, 12, 2), true, levels);
	EXPECT_EQ(levels, std::vector<uint32_t>{0});
	m_World.SetBlock(12, 12, 4, eBlockStone);
	m_World.SetBlock(12, 12, 6, eBlockStone);
	Manager().FindVerticalMoveLevels(EntityPos(12, 12, 2), false, levels);
	EXPECT_EQ(levels, (std::vector<uint32_t>{4, 6}));
}
