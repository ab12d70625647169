/*
 * Steps attacks and forced fire by hand on flat worlds and checks turns, shots, waits and
 * messages. A test places its units, sets a target or cells, then calls ExecuteAttack or
 * ExecuteForceFire itself, with no think loop of the game behind it. The projectile manager is not
 * updated here, so fired shots stay in its table and the table's size counts them. A blast leaves
 * a wait in m_uActionDelay, which a test clears or counts down before the next step should fire.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/units/combat/CombatTestSupport.h"
#include "world/GridGeometry.h"

namespace
{
class AttackTest : public ::testing::Test
{
protected:
	CCombatTestWorld m_World{30, 30};

	std::shared_ptr<CCombatTestUnit> Unit(bool bPlayer, uint32_t x, uint32_t y)
	{
		auto sp = m_World.Place(MakeTestUnit(bPlayer, m_World.Ground(x, y)), bPlayer);
		// Accuracy 100 keeps the hit chance at 1 whatever the distance, given enough energy and
		// light, because 1 to any power is 1.
		sp->m_Stats.m_uiLevelAccuracy = 100;
		sp->m_Stats.m_uiCurrentHealth = 100000;
		return sp;
	}
	size_t ShotCount() const { return m_World.m_Projectiles.GetProjectileTable().size(); }
};
}

TEST_F(AttackTest, SettingTheTargetAgainChangesNothing)
{
	auto spHuman = Unit(false, 5, 10);
	auto spPlayer = Unit(true, 9, 10);
	spHuman->SetAttackTarget(spPlayer);
	EXPECT_EQ(spHuman->m_uCancelCount, 1u) << "a human drops its tasks for a new target";
	spHuman->SetAttackTarget(spPlayer);
	EXPECT_EQ(spHuman->m_uCancelCount, 1u);
	spPlayer->SetAttackTarget(spHuman);
	EXPECT_EQ(spPlayer->m_uCancelCount, 0u) << "the player's orders stay queued";
	EXPECT_TRUE(spPlayer->HasAttackTarget());

	// The target's position is the one the manager moves.
	*spHuman->GetSharedPosition() = m_World.Ground(5, 12);
	EXPECT_EQ(spPlayer->GetAttackTargetPosition(), m_World.Ground(5, 12));
	// A unit without a target answers with a position that IsValidEntityPos rejects.
	EXPECT_FALSE(MakeTestUnit(true, m_World.Ground(1, 1))->HasAttackTarget());
	EXPECT_FALSE(IsValidEntityPos(MakeTestUnit(true, m_World.Ground(1, 1))->GetAttackTargetPosition()));
}

TEST_F(AttackTest, SightNeedsAClearLineAndTheGameScreen)
{
	auto spPlayer = Unit(true, 5, 10);
	auto spHuman = Unit(false, 9, 10);
	spPlayer->SetAttackTarget(spHuman);
	EXPECT_TRUE(spPlayer->CanSeeAttackTarget());
	EXPECT_EQ(spPlayer->m_LastSeenTargetPosition, spHuman->GetPosition());

	// Column 7 lies between the units at 5 and 9, and level 3 is the cell above the ground at
	// level 2 that a standing unit fills.
	m_World.SetBlock(7, 10, 3, eBlockGlass); // glass blocks a unit's aim
	EXPECT_FALSE(spPlayer->CanSeeAttackTarget());
	EXPECT_FALSE(IsValidEntityPos(spPlayer->m_LastSeenTargetPosition));
	m_World.SetBlock(7, 10, 3, eBlockEmpty);

	// The line is clear again, so only the missing effects interface can make the answer no.
	m_World.m_EntityManager.SetSFXInterface(nullptr);
	EXPECT_FALSE(spPlayer->CanSeeAttackTarget());
}

TEST_F(AttackTest, APlayerUnitTurnsToItsTargetAndRemembersItsFacing)
{
	auto spPlayer = Unit(true, 5, 10);
	auto spHuman = Unit(false, 5, 4); // straight up the screen
	spPlayer->SetAttackTarget(spHuman);
	spPlayer->ExecuteAttack();
	EXPECT_EQ(spPlayer->m_vecTurns, std::vector<uint32_t>{eGridDirectionUp});
	EXPECT_TRUE(spPlayer->m_bRestoreFacing);
	EXPECT_EQ(spPlayer->m_uSavedFacing, static_cast<uint32_t>(eGridDirectionRight));
	EXPECT_EQ(ShotCount(), 0u) << "the turn takes the step";

	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 1u);
	// The second step must not overwrite the saved facing with the new one, or the original
	// direction, right, would be lost.
	EXPECT_EQ(spPlayer->m_uSavedFacing, static_cast<uint32_t>(eGridDirectionRight));

	// A human turns without remembering.
	auto spOther = Unit(false, 20, 20);
	auto spTarget = Unit(true, 20, 24);
	spOther->SetAttackTarget(spTarget);
	spOther->ExecuteAttack();
	EXPECT_EQ(spOther->m_vecTurns, std::vector<uint32_t>{eGridDirectionDown});
	EXPECT_FALSE(spOther->m_bRestoreFacing);
}

TEST_F(AttackTest, NoBlastWhileWaitingOrWhenTheTargetIsGone)
{
	auto spPlayer = Unit(true, 5, 10);
	auto spHuman = Unit(false, 9, 10);
	spPlayer->SetAttackTarget(spHuman);
	spPlayer->m_uActionDelay = 1;
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 0u);
	spPlayer->m_uActionDelay = 0;
	spHuman->m_Stats.m_uiCurrentHealth = 0;
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 0u);
	spHuman->m_Stats.m_uiCurrentHealth = 10;
	m_World.SetBlock(7, 10, 3, eBlockStone);
	// Clearing the last seen position forces a new sight test; a target still standing where it
	// was seen would be fired at despite the stone.
	spPlayer->m_LastSeenTargetPosition = EntityPos();
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 0u) << "out of sight";
}

// Sight is tested again only once the target has moved from where it was
// last seen.
TEST_F(AttackTest, AStandingTargetIsNotLookedForAgain)
{
	auto spPlayer = Unit(true, 5, 10);
	auto spHuman = Unit(false, 9, 10);
	spPlayer->SetAttackTarget(spHuman);
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 1u);
	// The wall now blocks the line, yet the target is still at (9, 10), where it was last seen, so
	// the second blast goes out. After the move to (10, 10) the positions differ, sight is tested
	// and fails, and the count stays at 2.
	m_World.SetBlock(7, 10, 3, eBlockStone);
	spPlayer->m_uActionDelay = 0;
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 2u);
	*spHuman->GetSharedPosition() = m_World.Ground(10, 10);
	spPlayer->m_uActionDelay = 0;
	spPlayer->ExecuteAttack();
	EXPECT_EQ(ShotCount(), 2u);
}

// A human gives up a target beyond twice its perception; a player unit fires
// at any target it sees.
TEST_F(AttackTest, OnlyHumansDropFarTargets)
{
	for (bool bPlayer : {true, false})
	{
		CCombatTestWorld world(40, 30);
		auto spShooter = world.Place(MakeTestUnit(bPlayer, world.Ground(2, 10)), bPlayer);
		auto spTarget = world.Place(MakeTestUnit(!bPlayer, world.Ground(2 + 17, 10)), !bPlayer);
		spShooter->m_Stats.m_uiLevelPerception = 8; // 17 steps is beyond 16
		spShooter->SetAttackTarget(spTarget);
		// The target lies to the right, the way a test unit faces at first, so no turn uses up
		// this single step.
		spShooter->ExecuteAttack();
		EXPECT_EQ(world.m_Projectiles.GetProjectileTable().size(), bPlayer ? 1u : 0u) << bPlayer;
	}
}

// A human attacker shows itself: its block is revealed, and it is announced
// when its snapshot is due.
TEST_F(AttackTest, AHumanAttackerIsRevealedAndAnnounced)
{
	auto spHuman = Unit(false, 5, 10);
	auto spPlayer = Unit(true, 9, 10);
	m_World.Block(spHuman->GetPosition())->SetHidden(true);
	spHuman->m_bSnapshotDue = true;
	spHuman->SetAttackTarget(spPlayer);
	spHuman->ExecuteAttack();
	EXPECT_FALSE(m_World.Block(spHuman->GetPosition())->IsHidden());
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 1 5,10,2 Enemy Trooper spotted"), 1u);
	EXPECT_EQ(ShotCount(), 1u);

	spHuman->m_bSnapshotDue = false;
	spHuman->m_uActionDelay = 0;
	spHuman->ExecuteAttack();
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 1 5,10,2 Enemy Trooper spotted"), 1u);

	spPlayer->m_bSnapshotDue = true;
	spPlayer->SetAttackTarget(spHuman);
	// Set by hand because the target is to the left; otherwise the step would go to a turn and the
	// missing message would prove little.
	spPlayer->m_uFacing = eGridDirectionLeft;
	spPlayer->ExecuteAttack();
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 1 9,10,2 Enemy Warrior spotted"), 0u);
}

// Three force-fire cells give three blasts in the order given, each after
// the unit has turned to it and its wait is over.
TEST_F(AttackTest, ForceFireBlastsEachCellInTurn)
{
	auto spPlayer = Unit(true, 10, 10);
	const std::vector<EntityPos> cells = {m_World.Ground(14, 10), m_World.Ground(10, 4), m_World.Ground(6, 10)};
	for (const EntityPos& cell : cells)
		spPlayer->AddForceFireTarget(cell);
	std::vector<uint32_t> blastFacings;
	// The limit of 40 ends the loop even if an order is never finished.
	for (int think = 0; think < 40 && !spPlayer->m_lstForceFireTargets.empty(); ++think)
	{
		if (spPlayer->m_uActionDelay > 0)
		{
			--spPlayer->m_uActionDelay;
			continue;
		}
		const uint32_t rounds = spPlayer->m_Weapon.m_uiRoundsLoaded;
		if (spPlayer->ExecuteForceFire())
			spPlayer->m_lstForceFireTargets.pop_front(); // the task step's part
		// A blast lowers the rounds, while a turn leaves them as they were, so this picks out the
		// steps that fired.
		if (spPlayer->m_Weapon.m_uiRoundsLoaded < rounds)
			blastFacings.push_back(spPlayer->m_uFacing);
	}
	EXPECT_EQ(blastFacings, (std::vector<uint32_t>{eGridDirectionRight, eGridDirectionUp, eGridDirectionLeft}));
	// Two turns serve three cells, since the unit starts out facing right, towards the first.
	EXPECT_EQ(spPlayer->m_vecTurns, (std::vector<uint32_t>{eGridDirectionUp, eGridDirectionLeft}));
	EXPECT_EQ(ShotCount(), 3u);
}

TEST_F(AttackTest, ForceFireReloadsAnEmptyWeapon)
{
	auto spPlayer = Unit(true, 10, 10);
	spPlayer->AddForceFireTarget(m_World.Ground(14, 10));
	spPlayer->m_Weapon.m_uiRoundsLoaded = 0;
	// False keeps the order in the list, so a later step can fire at the cell once the reload wait
	// is over.
	EXPECT_FALSE(spPlayer->ExecuteForceFire());
	EXPECT_EQ(spPlayer->m_Weapon.m_uiRoundsLoaded, spPlayer->m_Weapon.m_uiMagazineSize);
	EXPECT_EQ(spPlayer->m_uActionDelay, spPlayer->m_Weapon.m_uiReloadTime);
	EXPECT_EQ(spPlayer->GetFloatingTextList().front().m_strText, "Reloading!");
	EXPECT_EQ(ShotCount(), 0u);
}

// A true result tells the task step that the order is done with. An empty list, an invalid cell
// and a human unit each give it on the first call, without a shot.
TEST_F(AttackTest, ForceFireWithoutAValidOrderEndsTheTask)
{
	auto spPlayer = Unit(true, 10, 10);
	EXPECT_TRUE(spPlayer->ExecuteForceFire()) << "nothing to fire at";
	spPlayer->AddForceFireTarget(EntityPos());
	EXPECT_TRUE(spPlayer->ExecuteForceFire()) << "no cell";
	auto spHuman = Unit(false, 20, 20);
	spHuman->AddForceFireTarget(m_World.Ground(22, 20));
	EXPECT_TRUE(spHuman->ExecuteForceFire()) << "not the player's unit";
	EXPECT_EQ(ShotCount(), 0u);
}
