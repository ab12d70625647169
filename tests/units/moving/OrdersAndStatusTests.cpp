/*
 * Checks how a unit's orders, work targets and status queries answer when its state is set by
 * hand. Each test gets a fresh world with one player unit and one enemy, writes the unit's fields
 * or calls a setter, then reads the queries back. The world is not ticked here, so no order is
 * carried out.
 */
#include <gtest/gtest.h>

#include "tests/units/moving/MovingTestSupport.h"

namespace
{
class OrdersTest : public ::testing::Test
{
protected:
	CSteppingWorld m_World;
	// Members initialise in declaration order, so m_World must stay above the units it creates.
	std::shared_ptr<CProbeUnit> m_spUnit = m_World.AddUnit(4, 8, true);
	std::shared_ptr<CProbeUnit> m_spEnemy = m_World.AddUnit(9, 9, false);

	// Fills the target fields directly, so that tasks, mining, building and an attack are all
	// pending at once.
	void GiveOrders()
	{
		m_spUnit->AddTask(MakeQueueTask(eActionMove, 2));
		m_spUnit->m_lstMiningTargets = {m_World.Ground(1, 1)};
		m_spUnit->m_lstBuildingTargets = {BuildingTarget{m_World.Ground(2, 2), eStructureDirtBlock}};
		m_spUnit->m_spAttackTarget = m_spEnemy;
	}
};
}

// The order already under way changes nothing; any other drops the unit's
// tasks, work and attack.
TEST_F(OrdersTest, AMoveOrderReplacesEverythingButItself)
{
	GiveOrders();
	// Written to the field because SetMoveTarget would already drop the orders that the repeated
	// call has to leave alone.
	m_spUnit->m_MoveTarget = m_World.Ground(6, 6);
	m_spUnit->SetMoveTarget(m_World.Ground(6, 6));
	EXPECT_TRUE(m_spUnit->HasTasks());
	EXPECT_TRUE(m_spUnit->HasMiningTargets());

	m_spUnit->SetMoveTarget(m_World.Ground(7, 7));
	EXPECT_EQ(m_spUnit->GetMoveTarget(), m_World.Ground(7, 7));
	EXPECT_TRUE(m_spUnit->IsMovingToTarget());
	EXPECT_FALSE(m_spUnit->HasTasks());
	EXPECT_FALSE(m_spUnit->HasMiningTargets());
	EXPECT_FALSE(m_spUnit->HasBuildingTargets());
	EXPECT_EQ(m_spUnit->m_spAttackTarget, nullptr);
}

TEST_F(OrdersTest, AUnitThatCannotMoveGetsNoMoveTarget)
{
	GiveOrders();
	// Level speed 0 makes CanMove false; the refused order still clears the tasks and mining
	// targets.
	m_spUnit->m_Stats.m_uiLevelSpeed = 0;
	EXPECT_FALSE(m_spUnit->CanMove());
	m_spUnit->SetMoveTarget(m_World.Ground(7, 7));
	EXPECT_FALSE(m_spUnit->HasMoveTarget());
	EXPECT_FALSE(m_spUnit->HasTasks());
	EXPECT_FALSE(m_spUnit->HasMiningTargets());
}

TEST_F(OrdersTest, WorkLevelAndBusyQueries)
{
	EXPECT_EQ(m_spUnit->GetWorkTargetLevel(), 0u);
	EXPECT_FALSE(m_spUnit->IsBuilding());
	m_spUnit->m_lstBuildingTargets = {BuildingTarget{EntityPos(2, 2, 5), eStructureDirtBlock}};
	EXPECT_EQ(m_spUnit->GetWorkTargetLevel(), 5u);
	EXPECT_TRUE(m_spUnit->IsBuilding()) << "a unit with building orders is not idle";
	// With both lists filled, the mining target's level 3 wins over the building target's 5.
	m_spUnit->m_lstMiningTargets = {EntityPos(1, 1, 3)};
	EXPECT_EQ(m_spUnit->GetWorkTargetLevel(), 3u);
	EXPECT_TRUE(m_spUnit->IsMining());
}

// The warning shows for ten thinks after a hit, and for a player unit low on
// energy; the under-fire timer runs below 15.
TEST_F(OrdersTest, WarningsAndTimers)
{
	EXPECT_FALSE(m_spUnit->IsWarningShown());
	m_spUnit->m_bLowEnergy = true;
	EXPECT_TRUE(m_spUnit->IsWarningShown());
	m_spEnemy->m_bLowEnergy = true;
	EXPECT_FALSE(m_spEnemy->IsWarningShown());
	// Low energy alone left the enemy without a warning, so the hit count must cause this one; 9
	// is the last of ten counts from 0.
	m_spEnemy->m_uSinceHitCount = 9;
	EXPECT_TRUE(m_spEnemy->IsWarningShown());

	EXPECT_FALSE(m_spUnit->IsActionTimerRunning());
	m_spUnit->m_uUnderFireTimer = 14;
	EXPECT_TRUE(m_spUnit->IsActionTimerRunning());
}

TEST_F(OrdersTest, HotKeyGroup)
{
	m_spUnit->SetHotKeyGroup(7);
	EXPECT_EQ(m_spUnit->GetHotKeyGroup(), 7u);
	m_spUnit->ClearHotKeyGroup();
	EXPECT_EQ(m_spUnit->GetHotKeyGroup(), 0u);
}

TEST_F(OrdersTest, ASideComesFromTheTeam)
{
	EXPECT_TRUE(m_spUnit->IsPlayerControlled());
	EXPECT_FALSE(m_spEnemy->IsPlayerControlled());
	EXPECT_EQ(m_spUnit->GetName(), "Probe");
	EXPECT_EQ(m_spEnemy->GetEntityType(), eEntityHumanTrooper);
}

TEST(OrdersDeathTest, AskingForAMissingMoveTargetIsACriticalError)
{
	// The statement runs in a child process, so the world is built inside it; the text is matched
	// against the child's stderr.
	EXPECT_EXIT(
		{
			CSteppingWorld world;
			world.AddUnit(4, 8, true)->GetMoveTarget();
		},
		::testing::ExitedWithCode(3), "GetMoveTarget set without a valid move target");
}
