/*
 * Checks how a unit picks a target, answers an attack and looks for a cell to fire from. The tests
 * build units with MakeTestUnit, set their fields by hand and call one decision method directly,
 * such as ChooseTarget, ReactToThreat or FindFiringPosition. The outcome is read from the unit's
 * fields or from the calls recorded in the world's m_SFX. No test here ticks the world, so timers
 * and flags keep the values a test gave them until the called method changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "tests/units/combat/CombatTestSupport.h"

namespace
{
class TargetingTest : public ::testing::Test
{
protected:
	// GoogleTest builds a new fixture for each test, so the recorded calls start afresh and a test
	// may check their total number.
	CCombatTestWorld m_World{30, 30};

	// The default weapon matters: an unarmed unit neither picks a target nor retaliates, so tests
	// of those refusals must ask for eWeaponUnarmed.
	std::shared_ptr<CCombatTestUnit> Unit(bool bPlayer, uint32_t x, uint32_t y,
	                                      EWeaponType weapon = eWeaponBlasterRifle)
	{
		return m_World.Place(MakeTestUnit(bPlayer, m_World.Ground(x, y), weapon), bPlayer);
	}
};

// Target picking among the units in sight, in list order: an armed unit
// answers one that shoots at it at once, keeps a target it has, and else
// takes the nearest (the first of equals). A player unit told to keep its
// orders only looks.
struct PickCase
{
	const char* name;
	bool bPlayer;
	bool bArmed;
	bool bKeepOrders;
	bool bHasTarget;
	// Handed to ChooseTarget as they stand, not measured from where the units are placed, which is
	// how 9999 can occur in a world of 30 by 30.
	std::vector<uint32_t> distances;
	int shootingAtMe; // index in the list, -1 none
	bool bResult;
	int chosen; // index, -1 none (the old target stays)
};
const PickCase kPickCases[] = {
	{"nearest", true, true, false, false, {6, 3, 5}, -1, true, 1},
	{"first of equals", true, true, false, false, {4, 4, 4}, -1, true, 0},
	{"human picks the nearest too", false, true, false, false, {9, 2}, -1, true, 1},
	{"shooter before a nearer one", true, true, false, false, {2, 7}, 1, true, 1},
	{"shooter even with a target", true, true, false, true, {2, 7}, 1, true, 1},
	{"a target is kept", true, true, false, true, {2, 7}, -1, false, -1},
	{"unarmed never picks", true, false, false, false, {2, 7}, 0, false, -1},
	{"keeping orders only looks", true, true, true, false, {2, 7}, 0, false, -1},
	{"humans ignore keep orders", false, true, true, false, {3}, -1, true, 0},
	{"nothing in sight", true, true, false, false, {}, -1, false, -1},
	{"beyond the search distance", true, true, false, false, {9999}, -1, false, -1},
};
}

TEST_F(TargetingTest, PicksTargetsAmongTheUnitsInSight)
{
	for (const PickCase& c : kPickCases)
	{
		// A world for each case, because every case puts its units on the same cells.
		CCombatTestWorld world(30, 30);
		auto spUnit = world.Place(MakeTestUnit(c.bPlayer, world.Ground(5, 10),
		                                       c.bArmed ? eWeaponBlasterRifle : eWeaponUnarmed),
		                          c.bPlayer);
		// The old target is placed in every case but never listed as seen, so it can be the result
		// only where bHasTarget made it the target beforehand.
		auto spOld = world.Place(MakeTestUnit(!c.bPlayer, world.Ground(25, 25)), !c.bPlayer);
		if (c.bHasTarget)
			spUnit->SetAttackTarget(spOld);
		std::vector<VisibleEntity> seen;
		std::vector<std::shared_ptr<CCombatTestUnit>> others;
		for (size_t i = 0; i < c.distances.size(); ++i)
		{
			// Each unit gets a cell of its own, x = 8, 10, 12 for indices 0, 1, 2, because the
			// check below tells the units apart by position alone.
			auto spOther = world.Place(MakeTestUnit(!c.bPlayer, world.Ground(8 + 2 * static_cast<uint32_t>(i), 3)),
			                           !c.bPlayer);
			// An index of -1 matches no unit. In "shooter before a nearer one" unit 1 at distance
			// 7 aims at the looker and wins over unit 0 at distance 2.
			if (static_cast<int>(i) == c.shootingAtMe)
				spOther->SetAttackTarget(spUnit);
			others.push_back(spOther);
			seen.push_back({spOther, c.distances[i]});
		}
		// The result tells whether a new target was picked, so keeping the old one gives false
		// although the unit still has a target.
		EXPECT_EQ(spUnit->ChooseTarget(seen, c.bKeepOrders), c.bResult) << c.name;
		std::shared_ptr<ICharacterEntity> expected;
		if (c.chosen >= 0)
			expected = others[c.chosen];
		else if (c.bHasTarget)
			expected = spOld;
		EXPECT_EQ(spUnit->HasAttackTarget(), expected != nullptr) << c.name;
		if (expected)
		{
			EXPECT_EQ(spUnit->GetAttackTargetPosition(), expected->GetPosition()) << c.name;
		}
	}
}

// A player unit announces a moving enemy it sees once the enemy's snapshot
// is due, also while it only looks.
TEST_F(TargetingTest, SightingsOfMovingEnemiesAreAnnounced)
{
	// Only spMoving is both moving and due. spStanding lacks the movement and spNotDue lacks the
	// due snapshot, so each condition is tested on its own.
	auto spPlayer = Unit(true, 5, 10);
	auto spMoving = Unit(false, 9, 10);
	auto spStanding = Unit(false, 9, 14);
	auto spNotDue = Unit(false, 9, 18);
	spMoving->m_bStationary = false;
	spMoving->m_bSnapshotDue = true;
	spStanding->m_bSnapshotDue = true;
	spNotDue->m_bStationary = false;
	const std::vector<VisibleEntity> seen = {{spMoving, 4}, {spStanding, 5}, {spNotDue, 6}};
	spPlayer->ChooseTarget(seen, true);
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 1 9,10,2 Enemy Trooper spotted"), 1u);
	// The total shows that neither of the other two enemies was announced in any wording.
	EXPECT_EQ(m_World.m_SFX.m_vecCalls.size(), 1u);

	auto spHuman = Unit(false, 20, 20);
	auto spAlien = Unit(true, 22, 20);
	spAlien->m_bStationary = false;
	spAlien->m_bSnapshotDue = true;
	spHuman->ChooseTarget({{spAlien, 2}}, false);
	EXPECT_EQ(m_World.m_SFX.m_vecCalls.size(), 1u) << "humans announce nothing";
}

TEST_F(TargetingTest, APlayerUnitReactsToEveryThreat)
{
	auto spPlayer = Unit(true, 5, 10);
	spPlayer->ReactToThreat();
	EXPECT_TRUE(spPlayer->m_bRetaliate);
	// A player unit retaliates without dropping its tasks, unlike a human unit, which cancels them
	// when it reacts.
	EXPECT_EQ(spPlayer->m_uCancelCount, 0u);

	auto spUnarmed = Unit(true, 7, 10, eWeaponUnarmed);
	spUnarmed->ReactToThreat();
	EXPECT_FALSE(spUnarmed->m_bRetaliate);

	auto spBusy = Unit(true, 9, 10);
	spBusy->SetAttackTarget(Unit(false, 12, 10));
	spBusy->ReactToThreat();
	EXPECT_FALSE(spBusy->m_bRetaliate);
}

// Two human units in three drop their tasks and react.
TEST_F(TargetingTest, AHumanReactsTwoTimesInThree)
{
	int reactions = 0;
	for (uint32_t seed = 1; seed <= 90; ++seed)
	{
		// Made before the seeding, so that random numbers drawn while building the unit cannot
		// shift the roll.
		auto spHuman = MakeTestUnit(false, m_World.Ground(5, 10));
		SRand(seed);
		// Predicts the roll: remainders 0, 1, 2 become 1, 2, 3, and 2 or 3 means a reaction.
		// Seeding again with the same value then gives ReactToThreat the same number, provided the
		// roll is its first draw.
		const bool bReacts = Rand() % 3 + 1 >= 2;
		SRand(seed);
		spHuman->ReactToThreat();
		ASSERT_EQ(spHuman->m_bRetaliate, bReacts) << seed;
		EXPECT_EQ(spHuman->m_uCancelCount, bReacts ? 1u : 0u);
		reactions += bReacts;
	}
	// Two thirds of 90 seeds is 60; the bounds leave 15 either way.
	EXPECT_GT(reactions, 45);
	EXPECT_LT(reactions, 75);
}

// "under fire!" comes at most once in 15 thinks, only for a player unit
// without a target, and alerts the player's units around it.
TEST_F(TargetingTest, UnderFireNoticesAreSpacedAndAlertNeighbours)
{
	auto spPlayer = Unit(true, 5, 10);
	auto spNeighbour = Unit(true, 6, 12);
	auto spFarAway = Unit(true, 28, 28);
	spPlayer->OnAttacked();
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 5,10,2 Warrior under fire!"), 1u);
	EXPECT_EQ(spPlayer->m_uUnderFireTimer, 0u);
	EXPECT_TRUE(spPlayer->m_bRetaliate);
	EXPECT_TRUE(spNeighbour->m_bRetaliate);
	EXPECT_FALSE(spFarAway->m_bRetaliate);

	// Cleared so that a second alert would show. At 14 the notice is still held back, at 15 it is
	// sent again.
	spNeighbour->m_bRetaliate = false;
	spPlayer->m_uUnderFireTimer = 14;
	spPlayer->OnAttacked();
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 5,10,2 Warrior under fire!"), 1u);
	EXPECT_FALSE(spNeighbour->m_bRetaliate);
	spPlayer->m_uUnderFireTimer = 15;
	spPlayer->OnUnderFire();
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 5,10,2 Warrior under fire!"), 2u);

	auto spHuman = Unit(false, 20, 20);
	spHuman->OnUnderFire();
	EXPECT_EQ(spHuman->m_uUnderFireTimer, 15u);
	// Set to 15 so that only the attack target can hold the notice back; a notice sent would have
	// put the timer back to 0.
	spPlayer->m_uUnderFireTimer = 15;
	spPlayer->SetAttackTarget(spHuman);
	spPlayer->OnUnderFire();
	EXPECT_EQ(spPlayer->m_uUnderFireTimer, 15u) << "a unit in a fight is not 'under fire'";
}

TEST_F(TargetingTest, APlayerUnitWalkingOnDoesNotRespond)
{
	for (EEntityAction action : {eActionMove, eActionMoveVertically, eActionMoveTransporter, eActionTurnLeft,
	                             eActionTurnRight, eActionMine})
	{
		// A new unit for each action, so its list holds just the one task, which must survive
		// while the retaliation flag is cleared.
		auto spPlayer = MakeTestUnit(true, m_World.Ground(5, 10));
		EntityTask task;
		task.action = action;
		spPlayer->m_lstTasks.push_back(task);
		spPlayer->m_bRetaliate = true;
		spPlayer->RespondToAttack();
		EXPECT_FALSE(spPlayer->m_bRetaliate);
		EXPECT_EQ(spPlayer->m_lstTasks.size(), 1u);
		EXPECT_EQ(spPlayer->m_uCancelCount, 0u);
	}
}

// Firing positions: the eight neighbours, in the order up, down, left, right
// and the diagonals, each step refused at row or column 0.
TEST_F(TargetingTest, FiringPositionsAreTriedInOrder)
{
	// Rows are staggered: up and down move two rows, and a diagonal moves one row, to columns x-1
	// and x from an even row but x and x+1 from an odd one. From (5, 6) the upper diagonals are
	// (4, 5) and (5, 5), from (5, 7) they are (5, 6) and (6, 6). A refused step yields the
	// starting cell and still takes its place in the list, so (0, 0) appears five times in the
	// third case.
	struct Case
	{
		EntityPos from;
		std::vector<EntityPos> candidates;
	} const cases[] = {
		{{5, 6, 2}, {{5, 4, 2}, {5, 8, 2}, {4, 6, 2}, {6, 6, 2}, {4, 5, 2}, {5, 5, 2}, {4, 7, 2}, {5, 7, 2}}},
		{{5, 7, 2}, {{5, 5, 2}, {5, 9, 2}, {4, 7, 2}, {6, 7, 2}, {5, 6, 2}, {6, 6, 2}, {5, 8, 2}, {6, 8, 2}}},
		{{0, 0, 2}, {{0, 0, 2}, {0, 2, 2}, {0, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 1, 2}}},
		{{0, 1, 2}, {{0, 1, 2}, {0, 3, 2}, {0, 1, 2}, {1, 1, 2}, {0, 0, 2}, {1, 0, 2}, {0, 2, 2}, {1, 2, 2}}},
	};
	for (const Case& c : cases)
	{
		auto spUnit = MakeTestUnit(true, c.from);
		EXPECT_FALSE(spUnit->FindFiringPosition());
		EXPECT_EQ(spUnit->m_vecFireCandidates, c.candidates) << c.from.x << "," << c.from.y;
		EXPECT_TRUE(spUnit->m_vecMoveTargets.empty());
	}
	auto spUnit = MakeTestUnit(true, EntityPos(5, 6, 2));
	// The sixth answer is the first yes, so the search stops after six candidates and moves to the
	// sixth, (5, 5). The seventh answer is never asked for.
	spUnit->m_vecCanFireAnswers = {false, false, false, false, false, true, true};
	EXPECT_TRUE(spUnit->FindFiringPosition());
	EXPECT_EQ(spUnit->m_vecFireCandidates.size(), 6u);
	EXPECT_EQ(spUnit->m_vecMoveTargets, std::vector<EntityPos>{EntityPos(5, 5, 2)});
}

// A firing position must be a cell the unit's move would accept: standable,
// and not held by a live unit that stays there.
TEST_F(TargetingTest, FiringPositionsMustBeFreeToStandOn)
{
	const uint32_t g = m_World.m_uGroundLevel;
	auto spUnit = Unit(true, 5, 10);
	auto spTarget = Unit(false, 12, 10);
	// With a target set, a refusal by RealCanFireFrom below cannot come from having none.
	spUnit->SetAttackTarget(spTarget);
	Unit(false, 6, 10);                                            // an enemy in the way
	Unit(true, 5, 8);                                              // a friend standing still
	Unit(false, 4, 10)->m_Stats.m_uiCurrentHealth = 0;             // a corpse
	m_World.Block(m_World.Ground(5, 12))->SetSprite(eSpriteCrate2); // a blocking object
	m_World.SetBlock(4, 9, g + 1, eBlockDirt);                     // no headroom
	m_World.SetBlock(4, 11, g + 1, eBlockWater);                   // water above
	// The last three cells are the unit's own, one in the open air above it, and one in column 40
	// of a world 30 wide.
	struct Case
	{
		EntityPos pos;
		bool bFree;
	} const cases[] = {
		{m_World.Ground(5, 6), true},  {m_World.Ground(6, 10), false}, {m_World.Ground(5, 8), false},
		{m_World.Ground(4, 10), true}, {m_World.Ground(5, 12), false}, {m_World.Ground(4, 9), false},
		{m_World.Ground(4, 11), false}, {m_World.Ground(5, 10), false}, {EntityPos(5, 10, g + 2), false},
		{EntityPos(40, 10, g), false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(spUnit->IsFreeToStandOn(c.pos), c.bFree) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
		// Only refusals carry over: a free cell may still be no place to fire from, so nothing is
		// asserted for it.
		if (!c.bFree)
		{
			EXPECT_FALSE(spUnit->RealCanFireFrom(c.pos)) << c.pos.x << "," << c.pos.y;
		}
	}
	auto spIdle = Unit(true, 20, 20);
	EXPECT_FALSE(spIdle->RealCanFireFrom(m_World.Ground(20, 22))) << "no target";
}
