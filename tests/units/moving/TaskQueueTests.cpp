/*
 * Checks how a unit's queue of tasks is filled, run and emptied, one small stepping world at a
 * time. The tests write a probe unit's fields directly, add tasks made by hand and then call a
 * single step, either ProcessTaskQueue or UpdateMovement, so each effect can be tied to that step.
 * Two tables drive the broad cases: one for turning, one for what a task's result does to the
 * queue and to the unit's remaining orders. Where a message matters, a mark on the shared log is
 * set before the world is built and only the text after it is searched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/generation/GenerationTestSupport.h"

namespace
{
// Copies the queue front to back, so that one comparison covers both order and length. Only the
// actions are compared; a task with a wrong direction would still match.
std::vector<EEntityAction> Actions(const CProbeUnit& unit)
{
	std::vector<EEntityAction> actions;
	for (const EntityTask& task : unit.m_lstTasks)
		actions.push_back(task.action);
	return actions;
}

// The log written from here on.
class CLogMark
{
public:
	CLogMark()
	{
		// Being static, the folder is made for the first mark only, and before that mark measures
		// the log.
		static const std::string s_folder = MakeScratchFolder("moving-log");
		(void)s_folder;
		m_uStart = ReadLogText().size();
	}
	std::string Text() const
	{
		const std::string log = ReadLogText();
		// A log shorter than the mark gives an empty text, because substr throws when its start
		// lies past the end.
		return log.size() > m_uStart ? log.substr(m_uStart) : std::string();
	}

private:
	size_t m_uStart = 0;
};

struct TurnCase
{
	// Facing numbers do not run round in order. Going left from 0 the table gives 0, 4, 3, 6, 1,
	// so 0 to 3 is two left turns and 0 to 1 is four, the half turn.
	uint32_t from;
	uint32_t to;
	std::vector<EEntityAction> turns;
};

// The shorter way round, the left one at half a turn.
const TurnCase kTurnCases[] = {
	{0, 3, {eActionTurnLeft, eActionTurnLeft}},
	{0, 2, {eActionTurnRight, eActionTurnRight}},
	{0, 1, {eActionTurnLeft, eActionTurnLeft, eActionTurnLeft, eActionTurnLeft}},
	{4, 0, {eActionTurnRight}},
	{7, 0, {eActionTurnLeft, eActionTurnLeft, eActionTurnLeft}},
	{6, 4, {eActionTurnRight, eActionTurnRight}},
	{0, 7, {eActionTurnRight, eActionTurnRight, eActionTurnRight}},
	{5, 5, {}},
};
}

TEST(TaskQueueTest, TurningTakesTheShorterWayAtTheFrontOrTheBack)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	for (const TurnCase& c : kTurnCases)
	{
		for (bool bAtFront : {true, false})
		{
			// The lone mining task is a marker: turns placed at the front must come before it,
			// turns placed at the back after it.
			spUnit->m_lstTasks.assign(1, MakeQueueTask(eActionMine));
			spUnit->m_uFacing = c.from;
			spUnit->TurnToFace(c.to, bAtFront);
			std::vector<EEntityAction> expected = c.turns;
			if (bAtFront)
				expected.push_back(eActionMine);
			else
				expected.insert(expected.begin(), eActionMine);
			EXPECT_EQ(Actions(*spUnit), expected) << c.from << " to " << c.to << (bAtFront ? " front" : " back");

			// The movement pass carries the turns out, one per tick.
			spUnit->m_lstTasks.remove_if([](const EntityTask& t) { return t.action == eActionMine; });
			// Exactly as many passes as turns, so a turn too many stays in the queue and a turn
			// too few or the wrong way leaves a wrong facing.
			for (size_t i = 0; i < c.turns.size(); ++i)
				spUnit->UpdateMovement();
			EXPECT_EQ(spUnit->GetDirection(), c.to);
			EXPECT_FALSE(spUnit->HasTasks());
		}
	}
}

// While alerted a unit takes no steps and does no work, but turns, heals and
// fights.
TEST(TaskQueueTest, AnAlertedUnitRefusesMovementAndWork)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	for (int32_t action = eActionNOTSET; action <= eActionForceFire; ++action)
	{
		for (uint32_t alert : {0u, 3u})
		{
			// A task left from the round before would make a refused one look accepted.
			spUnit->m_lstTasks.clear();
			spUnit->m_uAlertTimer = alert;
			spUnit->AddTask(MakeQueueTask(static_cast<EEntityAction>(action)));
			// Without an alert even eActionNOTSET is queued. Under alert the enum's order decides:
			// values below eActionTurnLeft are refused, so where a new action is inserted in the
			// enum matters here.
			const bool bTaken = alert == 0 || action >= eActionTurnLeft;
			EXPECT_EQ(spUnit->HasTasks(), bTaken) << "action " << action << " alert " << alert;
		}
	}
}

TEST(TaskQueueTest, ALowEnergyUnitWaitsAQuarterLonger)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	// The extra quarter is rounded down: 6 + 1 = 7 and 10 + 2 = 12, while 3 gains nothing and 0
	// stays 0.
	const std::pair<uint32_t, uint32_t> cases[] = {{6, 7}, {10, 12}, {3, 3}, {0, 0}};
	for (const auto& [delay, lowEnergyDelay] : cases)
	{
		spUnit->m_bLowEnergy = false;
		spUnit->SetActionDelay(delay);
		EXPECT_EQ(spUnit->m_uActionDelay, delay);
		spUnit->m_bLowEnergy = true;
		spUnit->SetActionDelay(delay);
		EXPECT_EQ(spUnit->m_uActionDelay, lowEnergyDelay);
	}
}

TEST(TaskQueueTest, CancellingDropsTasksAndOrdersButKeepsWork)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	auto spOther = world.AddUnit(9, 9, false);
	spUnit->AddTask(MakeQueueTask(eActionScan));
	spUnit->AddTask(MakeQueueTask(eActionMine));
	spUnit->m_MoveTarget = world.Ground(6, 6);
	spUnit->m_NextMoveTarget = world.Ground(7, 7);
	spUnit->m_spAttackTarget = spOther;
	spUnit->m_spHealTarget = spOther;
	spUnit->m_lstForceFireTargets.push_back(world.Ground(1, 1));
	spUnit->m_lstMiningTargets.push_back(world.Ground(2, 2));
	spUnit->m_lstBuildingTargets.push_back(BuildingTarget{world.Ground(3, 3), eStructureDirtBlock});
	// Any count but zero would do; it has to differ from the value expected after the cancel.
	spUnit->m_uStallCount = 4;
	spUnit->CancelTasks();
	EXPECT_FALSE(spUnit->HasTasks());
	EXPECT_FALSE(spUnit->HasMoveTarget());
	EXPECT_EQ(spUnit->m_spAttackTarget, nullptr);
	EXPECT_EQ(spUnit->m_spHealTarget, nullptr);
	EXPECT_TRUE(spUnit->m_lstForceFireTargets.empty());
	EXPECT_EQ(spUnit->m_uStallCount, 0u);
	// The queued next destination outlives the cancel, although the current one is cleared.
	EXPECT_EQ(spUnit->m_NextMoveTarget, world.Ground(7, 7));
	EXPECT_EQ(spUnit->m_lstMiningTargets.size(), 1u);
	EXPECT_EQ(spUnit->m_lstBuildingTargets.size(), 1u);
}

namespace
{
enum class EStepCell
{
	eFree,
	eHole,            // no ground there
	eFriendWalking,   // a friend on its way elsewhere stands there
	eEnemy,
};

// One row holds the unit's situation before a single run of the queue, and what must be left after
// it.
struct TaskResultCase
{
	const char* what;
	EEntityAction action;
	uint32_t direction;
	uint32_t x;             // the unit stands at (x, 8)
	EStepCell cell;         // the cell right of the unit
	uint32_t mining;        // targets the unit holds before
	uint32_t building;
	bool bMoveTarget;
	// After one run of the front task:
	std::vector<EEntityAction> tasks;
	// A failed plan costs one target of one list. With two mining and two building targets, the
	// step into a hole leaves 1 and 2: mining is tried first and the building list is not touched.
	uint32_t miningLeft;
	uint32_t buildingLeft;
	bool bMoveTargetLeft;
	uint32_t forceFireLeft; // of 2
};

// What the queue does with each result. The goals lie where no route leads,
// so every re-plan fails. Failed tasks ask for a route to their own goal
// only, and one without any goal stops the unit instead of retrying for ever.
const TaskResultCase kTaskResultCases[] = {
	{"force fire done", eActionForceFire, 2, 4, EStepCell::eFree, 0, 0, false, {}, 0, 0, false, 1},
	{"heal in progress", eActionHealAlly, 2, 4, EStepCell::eFree, 0, 0, false, {eActionHealAlly}, 0, 0, false, 2},
	{"heal off the world, no goal", eActionHealAlly, 3, 0, EStepCell::eFree, 0, 0, false, {}, 0, 0, false, 0},
	{"turn waits for the movement pass", eActionTurnLeft, 0, 4, EStepCell::eFree, 1, 0, false, {eActionTurnLeft}, 1,
	 0, false, 2},
	{"mine of air re-plans the mining", eActionMine, 2, 4, EStepCell::eHole, 2, 1, false, {}, 1, 1, false, 0},
	{"build without means is blocked", eActionBuild, 2, 4, EStepCell::eFree, 0, 2, false, {}, 0, 1, false, 0},
	{"step blocked by an enemy, no work", eActionMove, 2, 4, EStepCell::eEnemy, 0, 0, true, {}, 0, 0, false, 0},
	{"step into a hole re-plans the move", eActionMove, 2, 4, EStepCell::eHole, 0, 0, true, {}, 0, 0, false, 0},
	{"step into a hole re-plans the mining", eActionMove, 2, 4, EStepCell::eHole, 2, 2, true, {}, 1, 2, false, 0},
	{"step into a hole re-plans the build", eActionMove, 2, 4, EStepCell::eHole, 0, 2, false, {}, 0, 1, false, 0},
	{"step into a hole without a goal stops", eActionMove, 2, 4, EStepCell::eHole, 0, 0, false, {}, 0, 0, false, 0},
	{"step waits for a walking friend", eActionMove, 2, 4, EStepCell::eFriendWalking, 0, 0, true, {eActionMove}, 0,
	 0, true, 2},
	{"step facing away turns first", eActionMove, 3, 4, EStepCell::eFree, 0, 0, true,
	 {eActionTurnLeft, eActionTurnLeft, eActionTurnLeft, eActionTurnLeft, eActionMove}, 0, 0, true, 2},
};
}

// Each row gets its own world, since holes, pillars and units from one row would change the next.
TEST(TaskQueueTest, WhatEachTaskResultDoes)
{
	for (const TaskResultCase& c : kTaskResultCases)
	{
		// Set before the world exists, so that messages written while the row is being prepared
		// are searched too.
		CLogMark log;
		CSteppingWorld world;
		world.m_PlayerTeam.Reset(); // nothing to build with
		const uint32_t g = world.m_uGroundLevel;
		auto spUnit = world.AddUnit(c.x, 8, true);
		std::shared_ptr<CProbeUnit> spOther;
		if (c.cell == EStepCell::eHole)
			world.SetBlock(c.x + 1, 8, g, eBlockEmpty);
		if (c.cell == EStepCell::eFriendWalking || c.cell == EStepCell::eEnemy)
			spOther = world.AddUnit(c.x + 1, 8, c.cell == EStepCell::eFriendWalking);
		// The move target is what makes this friend a walking one, which the step waits for
		// instead of planning again.
		if (c.cell == EStepCell::eFriendWalking)
			spOther->m_MoveTarget = world.Ground(20, 20);
		// Mining pillars stand in row 2 and building pillars in row 4, each in its own column, so
		// no two targets share a cell.
		for (uint32_t i = 0; i < c.mining; ++i)
			spUnit->m_lstMiningTargets.push_back(world.RaisePillar(10 + i, 2, 6));
		for (uint32_t i = 0; i < c.building; ++i)
			spUnit->m_lstBuildingTargets.push_back(BuildingTarget{world.RaisePillar(10 + i, 4, 6), eStructureDirtBlock});
		if (c.bMoveTarget)
			spUnit->m_MoveTarget = world.RaisePillar(15, 15, 6);
		// Fire targets straight ahead to the right; a patient who needs more
		// than one heal.
		spUnit->m_lstForceFireTargets = {world.Ground(12, 8), world.Ground(14, 8)};
		auto spPatient = world.AddUnit(20, 20, true, "Patient");
		spPatient->m_Stats.m_uiCurrentHealth = 1;
		spUnit->m_spHealTarget = spPatient;
		// The unit faces its task's direction, except for the step towards 3, where it starts at
		// 2. That is half a turn, hence the four left turns queued before the step.
		spUnit->m_uFacing = c.action == eActionMove && c.direction == 3 ? 2 : c.direction;
		spUnit->AddTask(MakeQueueTask(c.action, c.direction));

		spUnit->ProcessTaskQueue();
		EXPECT_EQ(Actions(*spUnit), c.tasks) << c.what;
		EXPECT_EQ(spUnit->m_lstMiningTargets.size(), c.miningLeft) << c.what;
		EXPECT_EQ(spUnit->m_lstBuildingTargets.size(), c.buildingLeft) << c.what;
		EXPECT_EQ(spUnit->HasMoveTarget(), c.bMoveTargetLeft) << c.what;
		// This count tells the outcomes apart: 1 means the fire task used up a target, 2 that the
		// unit's orders were left alone, and 0 that the unit was stopped and its fire orders went
		// too.
		EXPECT_EQ(spUnit->m_lstForceFireTargets.size(), c.forceFireLeft) << c.what;
		EXPECT_EQ(log.Text().find("both mining and build"), std::string::npos) << c.what;
		EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "") << c.what;
	}
}

// A step that keeps waiting for a friend counts each think; at 20 it gives
// up and plans again, here without a route, so the unit stops.
TEST(TaskQueueTest, AStepStalledForTwentyThinksGivesUp)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	auto spFriend = world.AddUnit(5, 8, true);
	spFriend->m_MoveTarget = world.Ground(20, 20);
	// Already facing the step; otherwise turns would be queued first and the step would not begin
	// to wait.
	spUnit->m_uFacing = 2;
	spUnit->m_MoveTarget = world.RaisePillar(15, 8, 6);
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));
	// Runs 19 thinks, leaving the count at 19; the call after the loop is the twentieth.
	for (uint32_t think = 1; think < 20; ++think)
	{
		spUnit->ProcessTaskQueue();
		ASSERT_TRUE(spUnit->HasTasks());
		EXPECT_EQ(spUnit->m_uStallCount, think);
		// IsStalled reports true from a count of 6, well before the step is given up.
		EXPECT_EQ(spUnit->IsStalled(), think > 5);
	}
	spUnit->ProcessTaskQueue();
	EXPECT_FALSE(spUnit->HasTasks());
	EXPECT_FALSE(spUnit->HasMoveTarget());
	EXPECT_EQ(spUnit->m_uStallCount, 0u);
}

// Only movement tasks stall; any other task found at the limit is a surprise
// worth a Warning.
TEST(TaskQueueTest, AnUnexpectedTaskTimingOutIsWarnedAbout)
{
	for (EEntityAction action : {eActionScan, eActionMove})
	{
		CLogMark log;
		CSteppingWorld world;
		auto spUnit = world.AddUnit(4, 8, true);
		auto spFriend = world.AddUnit(5, 8, true);
		spFriend->m_MoveTarget = world.Ground(20, 20);
		spUnit->m_uFacing = 2;
		spUnit->AddTask(MakeQueueTask(action, 2));
		// The waiting step adds one itself and so reaches 20 from 19, whereas the scan adds
		// nothing and must start at the limit.
		spUnit->m_uStallCount = action == eActionMove ? 19 : 20;
		spUnit->ProcessTaskQueue();
		EXPECT_FALSE(spUnit->HasTasks());
		// Comparing the two truth values also proves that the timed-out step gives no warning.
		EXPECT_EQ(log.Text().find("Unexpected task timed out!") != std::string::npos, action == eActionScan);
	}
}

// A task that ends the wait resets the stall count.
TEST(TaskQueueTest, AFinishedTaskResetsTheStallCount)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	spUnit->m_lstForceFireTargets.push_back(world.Ground(12, 8));
	spUnit->AddTask(MakeQueueTask(eActionForceFire));
	// Below the limit of 20, so the fire task still runs instead of timing out.
	spUnit->m_uStallCount = 7;
	spUnit->ProcessTaskQueue();
	EXPECT_EQ(spUnit->m_uStallCount, 0u);
}

TEST(TaskQueueTest, NothingRunsWhileTheUnitWaits)
{
	CSteppingWorld world;
	auto spUnit = world.AddUnit(4, 8, true);
	spUnit->m_lstForceFireTargets.push_back(world.Ground(1, 1));
	spUnit->AddTask(MakeQueueTask(eActionForceFire));
	// A single tick of delay is enough to hold the queue back.
	spUnit->m_uActionDelay = 1;
	spUnit->ProcessTaskQueue();
	EXPECT_TRUE(spUnit->HasTasks());
}

TEST(TaskQueueDeathTest, AnUnsetTaskIsACriticalError)
{
	// The block runs in a child process, which must end with code 3 and print the message to its
	// error output; returning normally fails the test. The world is built inside the block, so it
	// exists only there.
	EXPECT_EXIT(
		{
			CSteppingWorld world;
			auto spUnit = world.AddUnit(4, 8, true);
			spUnit->m_lstTasks.push_back(MakeQueueTask(eActionNOTSET));
			spUnit->ProcessTaskQueue();
		},
		::testing::ExitedWithCode(3), "eActionNOTSET in entity task queue");
}
