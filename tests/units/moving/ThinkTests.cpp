#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/generation/GenerationTestSupport.h"

namespace
{
class ThinkTest : public ::testing::Test
{
protected:
	std::string LogSinceStart() const
	{
		const std::string log = ReadLogText();
		return log.size() > m_uLogStart ? log.substr(m_uLogStart) : std::string();
	}
	void SetUp() override
	{
		static const std::string s_folder = MakeScratchFolder("think-log");
		(void)s_folder;
		m_uLogStart = ReadLogText().size();
	}

	CSteppingWorld m_World;
	const uint32_t g = m_World.m_uGroundLevel;
	size_t m_uLogStart = 0;
};
}

// A unit that waits only counts its timers; the think after the wait acts.
TEST_F(ThinkTest, AWaitingUnitOnlyCountsItsTimers)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	spUnit->m_lstForceFireTargets.push_back(m_World.Ground(12, 8));
	spUnit->AddTask(MakeQueueTask(eActionForceFire));
	spUnit->m_uActionDelay = 3;
	spUnit->m_uSinceHitCount = 0;
	spUnit->m_uAlertTimer = 2;
	spUnit->m_uSnapshotCounter = 28;
	spUnit->m_uUnderFireTimer = 13;
	for (uint32_t think = 1; think <= 3; ++think)
	{
		spUnit->Update();
		EXPECT_TRUE(spUnit->HasTasks()) << think;
		EXPECT_EQ(spUnit->m_uActionDelay, 3 - think);
		EXPECT_EQ(spUnit->m_uSinceHitCount, think);
	}
	EXPECT_EQ(spUnit->m_uAlertTimer, 0u);
	EXPECT_EQ(spUnit->m_uSnapshotCounter, 30u) << "stops at 30";
	EXPECT_EQ(spUnit->m_uUnderFireTimer, 15u) << "stops at 15";
	spUnit->Update();
	EXPECT_FALSE(spUnit->HasTasks());
	EXPECT_TRUE(spUnit->m_lstForceFireTargets.empty());
	for (int i = 0; i < 20; ++i)
		spUnit->Update();
	EXPECT_EQ(spUnit->m_uSinceHitCount, 11u) << "stops at 11";
}

TEST_F(ThinkTest, ACorpseDoesNotThink)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_Stats.m_uiCurrentHealth = 0;
	spUnit->m_uSinceHitCount = 0;
	spUnit->m_MoveTarget = m_World.Ground(9, 9);
	spUnit->Update();
	EXPECT_EQ(spUnit->m_uSinceHitCount, 0u);
	EXPECT_TRUE(spUnit->HasMoveTarget());
}

namespace
{
enum class EDestination
{
	eNoRoute,   // standable, but on a pillar no walk climbs
	eHeldByUnit,
	eInTheAir,
	eUnderWater,
};

struct UnreachableCase
{
	EDestination destination;
	bool bPlayer;
};
}

// A move order that cannot be carried out is dropped; a player unit says so
// in the event log, a human unit drops it silently.
TEST_F(ThinkTest, AnUnreachableMoveTargetIsDropped)
{
	const EDestination destinations[] = {EDestination::eNoRoute, EDestination::eHeldByUnit, EDestination::eInTheAir,
	                                     EDestination::eUnderWater};
	for (EDestination destination : destinations)
	{
		for (bool bPlayer : {true, false})
		{
			CSteppingWorld world;
			auto spUnit = world.AddUnit(4, 8, bPlayer, "Walker");
			EntityPos target = world.Ground(12, 12);
			if (destination == EDestination::eNoRoute)
				target = world.RaisePillar(12, 12, 6);
			if (destination == EDestination::eHeldByUnit)
				world.AddUnit(12, 12, true);
			if (destination == EDestination::eInTheAir)
				target.z += 2;
			if (destination == EDestination::eUnderWater)
				world.SetBlock(12, 12, g + 1, eBlockWater);
			spUnit->m_MoveTarget = target;
			spUnit->Update();
			EXPECT_FALSE(spUnit->HasMoveTarget());
			const std::string line = "AddEventMessageAt 3 " + CellText(world.Ground(4, 8)) +
			                         " Walker unable to reach destination";
			EXPECT_EQ(world.m_SFX.Count(line), bPlayer ? 1u : 0u) << static_cast<int>(destination);
		}
	}
}

TEST_F(ThinkTest, ArrivingAndTheNextMoveTarget)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_MoveTarget = m_World.Ground(4, 8);
	spUnit->Update();
	EXPECT_FALSE(spUnit->HasMoveTarget());
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + CellText(m_World.Ground(4, 8)) +
	                              " Probe unable to reach destination"),
	          0u)
		<< "arriving is not news";

	spUnit->m_NextMoveTarget = m_World.Ground(4, 8);
	spUnit->Update();
	EXPECT_FALSE(IsValidEntityPos(spUnit->m_NextMoveTarget));
	EXPECT_FALSE(spUnit->HasMoveTarget());
}

// An idle player unit turns back to the facing it had before it turned to
// fight; the turns are queued in front.
TEST_F(ThinkTest, AnIdlePlayerUnitTurnsBack)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 0;
	spUnit->m_uSavedFacing = 3;
	spUnit->m_bRestoreFacing = true;
	spUnit->Update();
	EXPECT_FALSE(spUnit->m_bRestoreFacing);
	ASSERT_EQ(spUnit->m_lstTasks.size(), 2u);
	EXPECT_EQ(spUnit->m_lstTasks.front().action, eActionTurnLeft);
	spUnit->UpdateMovement();
	spUnit->UpdateMovement();
	EXPECT_EQ(spUnit->GetDirection(), 3u);
}

// With nothing else to do, a unit runs its own behaviour.
TEST_F(ThinkTest, AnIdleUnitRunsItsBehaviour)
{
	auto spUnit = m_World.AddUnit(4, 8, false);
	int runs = 0;
	spUnit->m_fnAI = [&runs](CProbeUnit&) { ++runs; };
	spUnit->Update();
	EXPECT_EQ(runs, 1);
	spUnit->AddTask(MakeQueueTask(eActionScan));
	spUnit->Update();
	EXPECT_EQ(runs, 1) << "a unit with tasks is not idle";
}

TEST_F(ThinkTest, AnUnarmedUnitCannotAttack)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spEnemy = m_World.AddUnit(8, 8, false);
	spUnit->m_Weapon = WeaponTypeDefinition{};
	spUnit->m_spAttackTarget = spEnemy;
	spUnit->Update();
	EXPECT_EQ(spUnit->m_spAttackTarget, nullptr);
	ASSERT_FALSE(spUnit->m_lstFloatingTexts.empty());
	EXPECT_EQ(spUnit->m_lstFloatingTexts.front().m_strText, "No weapon!");
	EXPECT_EQ(spUnit->m_lstFloatingTexts.front().m_uiStyle, 2u);
}

// Force-fire orders become a fire task in front of the queue, and the target
// goes once it is done; a player unit still walking fires when it arrives.
TEST_F(ThinkTest, ForceFireOrdersBecomeAFireTask)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	spUnit->m_lstForceFireTargets = {m_World.Ground(12, 8), m_World.Ground(14, 8)};
	spUnit->m_MoveTarget = m_World.Ground(9, 9);
	spUnit->AddTask(MakeQueueTask(eActionScan));
	spUnit->m_lstTasks.front().action = eActionTurnLeft;
	spUnit->Update();
	EXPECT_EQ(spUnit->m_lstTasks.front().action, eActionTurnLeft) << "still walking";

	spUnit->m_lstTasks.clear();
	spUnit->m_MoveTarget = EntityPos();
	spUnit->Update();
	EXPECT_EQ(spUnit->m_lstForceFireTargets.size(), 1u) << "the inserted fire task ran at once";
	EXPECT_FALSE(spUnit->HasTasks());
}

namespace
{
enum class ETarget
{
	eSeen,        // last seen where it stands
	eDead,
	eMovedHuman,  // a human whose snapshot is due and who stood elsewhere
	eOutOfSight,
};

struct AttackCase
{
	ETarget target;
	bool bPlayer;
	bool bKeepsTarget;
	bool bScanTask;
};

// The pathfinder and line of sight find nothing here, so a target out of
// sight cannot be walked to either.
constexpr AttackCase kAttackCases[] = {
	{ETarget::eSeen, true, true, true},         {ETarget::eSeen, false, true, true},
	{ETarget::eDead, true, false, false},       {ETarget::eMovedHuman, true, false, false},
	{ETarget::eOutOfSight, false, false, false}, {ETarget::eOutOfSight, true, false, false},
};
}

TEST_F(ThinkTest, AnAttackTargetIsEngagedOrLost)
{
	for (const AttackCase& c : kAttackCases)
	{
		CSteppingWorld world;
		auto spUnit = world.AddUnit(4, 8, c.bPlayer);
		auto spTarget = world.AddUnit(8, 8, !c.bPlayer);
		spUnit->m_spAttackTarget = spTarget;
		// A human never snapshotted counts as on the move.
		spTarget->SnapshotPosition();
		if (c.target == ETarget::eSeen)
			spUnit->m_LastSeenTargetPosition = spTarget->GetPosition();
		if (c.target == ETarget::eDead)
			spTarget->m_Stats.m_uiCurrentHealth = 0;
		if (c.target == ETarget::eMovedHuman)
		{
			spUnit->m_LastSeenTargetPosition = spTarget->GetPosition();
			spTarget->SnapshotPosition();
			spTarget->m_uSnapshotCounter = 30;
			world.m_EntityManager.GetEntityContainer().RemoveEntity(spTarget->GetPosition());
			*spTarget->GetSharedPosition() = world.Ground(9, 9);
			world.m_EntityManager.GetEntityContainer().AddEntity(world.Ground(9, 9), spTarget);
		}
		spUnit->Update();
		EXPECT_EQ(spUnit->m_spAttackTarget != nullptr, c.bKeepsTarget) << static_cast<int>(c.target);
		// The attack step itself may queue turns in front of it.
		const bool bScanTask = std::any_of(spUnit->m_lstTasks.begin(), spUnit->m_lstTasks.end(),
		                                   [](const EntityTask& task) { return task.action == eActionScan; });
		EXPECT_EQ(bScanTask, c.bScanTask) << static_cast<int>(c.target);
		EXPECT_EQ(spUnit->m_spPendingAttackTarget, nullptr);
	}
}

// A player unit back from a firing position takes its target up again once
// it is idle.
TEST_F(ThinkTest, APendingTargetIsTakenUpWhenIdle)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spEnemy = m_World.AddUnit(8, 8, false);
	spUnit->m_spPendingAttackTarget = spEnemy;
	spUnit->m_MoveTarget = m_World.Ground(6, 6);
	spUnit->AddTask(MakeQueueTask(eActionTurnLeft));
	spUnit->Update();
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 0u) << "still on its way";

	spUnit->m_lstTasks.clear();
	spUnit->m_MoveTarget = EntityPos();
	spUnit->m_LastSeenTargetPosition = spEnemy->GetPosition();
	spEnemy->SnapshotPosition();
	spUnit->Update();
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 1u);
	EXPECT_EQ(spUnit->m_spAttackTarget, spEnemy);
	EXPECT_EQ(spUnit->m_spPendingAttackTarget, nullptr);
}

// The walk to a firing position that cannot be reached gives the target up:
// otherwise it would come back, be out of sight again and send the unit to
// the same place for ever.
TEST_F(ThinkTest, AnUnreachableFiringPositionDropsThePendingTarget)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spEnemy = m_World.AddUnit(8, 8, false);
	spUnit->m_spPendingAttackTarget = spEnemy;
	spUnit->m_MoveTarget = m_World.RaisePillar(6, 6, 6);
	spUnit->Update();
	EXPECT_EQ(spUnit->m_spPendingAttackTarget, nullptr);
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 0u);
	EXPECT_FALSE(spUnit->HasMoveTarget());
}

// An order that keeps coming back (here an attack order that re-arms itself
// on an unarmed unit) cannot hold the think for ever: after a bounded number
// of rounds the think gives up with an Error entry.
TEST_F(ThinkTest, ADecisionThatNeverSettlesIsCutOff)
{
	auto spUnit = m_World.AddUnit(4, 8, true, "Stubborn");
	auto spEnemy = m_World.AddUnit(8, 8, false);
	spUnit->m_Weapon = WeaponTypeDefinition{};
	spUnit->m_fnSetAttackTarget = [](CProbeUnit& unit, std::shared_ptr<ICharacterEntity> spTarget)
	{
		unit.m_spAttackTarget = spTarget;
		unit.m_spPendingAttackTarget = spTarget;
	};
	spUnit->m_spPendingAttackTarget = spEnemy;
	spUnit->Update();
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 16u) << "one attack order per round";
	EXPECT_NE(LogSinceStart().find("Entity decision loop did not settle within 16 rounds for entity [Stubborn]"),
	          std::string::npos);
}

namespace
{
enum class EMineTarget
{
	eOutsideTheWorld,
	eAir,
	eWater,
	eOutOfReach,  // the top of a pillar no walk climbs
	ePowerCore,   // a human tries to dig its way there
};

struct MiningCase
{
	EMineTarget target;
	bool bPlayer;
	bool bKept;
};

constexpr MiningCase kMiningCases[] = {
	{EMineTarget::eOutsideTheWorld, true, false}, {EMineTarget::eAir, true, false},
	{EMineTarget::eWater, true, false},           {EMineTarget::eOutOfReach, true, false},
	{EMineTarget::ePowerCore, true, false},       {EMineTarget::ePowerCore, false, true},
	{EMineTarget::eOutOfReach, false, false},
};
}

TEST_F(ThinkTest, MiningTargetsThatCannotBePlannedAreDropped)
{
	for (const MiningCase& c : kMiningCases)
	{
		CSteppingWorld world;
		auto spUnit = world.AddUnit(4, 8, c.bPlayer);
		EntityPos target = world.Ground(7, 7);
		switch (c.target)
		{
		case EMineTarget::eOutsideTheWorld: target = EntityPos(500, 7, g); break;
		case EMineTarget::eAir: target.z += 1; break;
		case EMineTarget::eWater: world.SetBlock(7, 7, g, eBlockWater); break;
		case EMineTarget::ePowerCore:
			target = world.RaisePillar(7, 7, 6);
			world.SetBlock(7, 7, 6, eBlockPowerCore);
			break;
		case EMineTarget::eOutOfReach: target = world.RaisePillar(7, 7, 6); break;
		}
		spUnit->m_lstMiningTargets = {target, world.Ground(9, 9)};
		spUnit->m_lstMiningTargets.back().z += 3; // an air target behind it goes too
		spUnit->Update();
		const bool bFrontKept = !spUnit->m_lstMiningTargets.empty() && spUnit->m_lstMiningTargets.front() == target;
		EXPECT_EQ(bFrontKept, c.bKept) << static_cast<int>(c.target) << " player " << c.bPlayer;
		EXPECT_EQ(spUnit->m_uAddMiningCalls, c.bKept ? 1u : 0u);
		EXPECT_EQ(spUnit->m_lstMiningTargets.empty(), !c.bKept);
	}
}

TEST_F(ThinkTest, BuildingTargetsThatCannotBePlannedAreDropped)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	m_World.AddUnit(7, 7, true);
	spUnit->m_lstBuildingTargets = {BuildingTarget{m_World.Ground(7, 7), eStructureDirtBlock},
	                                BuildingTarget{EntityPos(300, 3, g), eStructureDirtBlock}};
	spUnit->Update();
	EXPECT_TRUE(spUnit->m_lstBuildingTargets.empty());
}
