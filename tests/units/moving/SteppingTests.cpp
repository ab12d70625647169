#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/manager/EntityEffects.h"
#include "world/PlayStatistics.h"
#include "world/WorldMap.h"

namespace
{
class SteppingTest : public ::testing::Test
{
protected:
	void Tick()
	{
		m_World.Tick();
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}
	// Ticks until the unit has no task and no step left, at most a limit.
	void RunUntilIdle(CProbeUnit& unit, int maxTicks = 300)
	{
		for (int i = 0; i < maxTicks && (unit.HasTasks() || unit.IsStepAnimating()); ++i)
			Tick();
		EXPECT_FALSE(unit.HasTasks());
		EXPECT_FALSE(unit.IsStepAnimating());
	}
	CEntityManager& Manager() { return m_World.m_EntityManager; }

	CSteppingWorld m_World;
	const uint32_t g = m_World.m_uGroundLevel;
};

struct StepDurationCase
{
	uint32_t speed;
	bool bLowEnergy;
	uint32_t expected[8]; // by direction 0..7
};

// Ten think steps at speed 0, one fewer per 10 points; sideways steps take
// half as long again, diagonal ones an eighth. Speeds of 80 and more take the
// shortest step, 2, so a step always has a think of delay to animate over:
// edited files give speeds up to 100 and beyond.
constexpr StepDurationCase kStepDurationCases[] = {
	{40, false, {6, 6, 9, 9, 6, 6, 6, 6}},
	{40, true, {7, 7, 10, 10, 7, 7, 7, 7}},
	{70, false, {3, 3, 4, 4, 3, 3, 3, 3}},
	{0, false, {10, 10, 15, 15, 11, 11, 11, 11}},
	{86, false, {2, 2, 3, 3, 2, 2, 2, 2}},
	{90, false, {2, 2, 3, 3, 2, 2, 2, 2}},
	{100, false, {2, 2, 3, 3, 2, 2, 2, 2}},
	{250, true, {2, 2, 3, 3, 2, 2, 2, 2}},
};
}

TEST_F(SteppingTest, StepDurationByDirectionSpeedAndEnergy)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	for (const StepDurationCase& c : kStepDurationCases)
	{
		spUnit->m_Stats.m_uiLevelSpeed = c.speed;
		spUnit->m_bLowEnergy = c.bLowEnergy;
		for (uint32_t direction = 0; direction < 8; ++direction)
			EXPECT_EQ(spUnit->GetStepDuration(direction), c.expected[direction])
				<< "speed " << c.speed << " low " << c.bLowEnergy << " direction " << direction;
	}
}

// The fastest step a save can ask for still has a delay and a finite speed.
TEST_F(SteppingTest, AnyFastStepHasADelayAndAFiniteVelocity)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	for (uint32_t speed : {89u, 90u, 95u, 99u, 100u, 4000000000u})
	{
		spUnit->m_Stats.m_uiLevelSpeed = speed;
		spUnit->m_uFacing = 2;
		ASSERT_EQ(spUnit->CalculateEntityMovementInfo(2, false, false), eTaskInProgress);
		EXPECT_GE(spUnit->m_uActionDelay, 1u) << speed;
		EXPECT_TRUE(spUnit->IsStepAnimating());
		EXPECT_TRUE(std::isfinite(spUnit->m_dDrawOffsetX + 1.0));
		spUnit->CancelTasks();
		EXPECT_EQ(m_World.CellsOf(*spUnit).size(), 1u);
	}
}

// A sideways step at speed 40: the unit is stored at both cells while it
// walks, enters the new cell once, half-way, and is stored there only; the
// draw offset then jumps back a full cell and runs to 0 as the delay ends.
TEST_F(SteppingTest, AStepHoldsBothCellsUntilTheUnitCrossesThenOnlyTheNewOne)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	const EntityPos from = m_World.Ground(4, 8);
	const EntityPos to = m_World.Ground(5, 8);
	spUnit->m_MoveTarget = to;
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));

	int crossings = 0;
	bool bSawBothCells = false;
	EntityPos last = from;
	for (int tick = 1; tick <= 40; ++tick)
	{
		Tick();
		const std::vector<EntityPos> cells = m_World.CellsOf(*spUnit);
		if (spUnit->GetPosition() != last)
		{
			++crossings;
			last = spUnit->GetPosition();
			EXPECT_EQ(last, to);
			EXPECT_LE(spUnit->GetDrawOffsetX(), -29);
			EXPECT_FALSE(spUnit->HasMoveTarget()) << "the move target goes on entering its cell";
			EXPECT_TRUE(spUnit->IsStepAnimating());
		}
		if (spUnit->IsStepAnimating() && spUnit->GetPosition() == from)
		{
			EXPECT_EQ(cells, (std::vector<EntityPos>{from, to}));
			bSawBothCells = true;
		}
		else
		{
			EXPECT_EQ(cells, std::vector<EntityPos>{spUnit->GetPosition()});
		}
	}
	EXPECT_TRUE(bSawBothCells);
	EXPECT_EQ(crossings, 1);
	EXPECT_EQ(spUnit->GetPosition(), to);
	EXPECT_FALSE(spUnit->IsStepAnimating());
	EXPECT_FALSE(spUnit->HasTasks());
	EXPECT_EQ(spUnit->GetDrawOffsetX(), 0);
	EXPECT_EQ(spUnit->GetReservedPosition(), nullptr);
}

namespace
{
enum class EOccupant
{
	eFriendWalkingAway,
	eFriendStanding,
	eEnemy,
	eCorpse,
};

struct OccupiedStepCase
{
	EOccupant occupant;
	ETaskResult expected;
	bool bStepped;
};

// A step towards a cell someone holds: a friend on its way elsewhere is
// waited for, one standing there makes the step fail (plan again), an enemy
// blocks it; a corpse is looted and removed, and the step goes on.
constexpr OccupiedStepCase kOccupiedStepCases[] = {
	{EOccupant::eFriendWalkingAway, eTaskInProgress, false},
	{EOccupant::eFriendStanding, eTaskFailed, false},
	{EOccupant::eEnemy, eTaskBlocked, false},
	{EOccupant::eCorpse, eTaskInProgress, true},
};
}

TEST(SteppingOccupiedTest, AStepIntoAnOccupiedCell)
{
	for (const OccupiedStepCase& c : kOccupiedStepCases)
	{
		CRecordingStatistics statistics;
		CSteppingWorld world;
		auto spUnit = world.AddUnit(4, 8, true, "Mover");
		const bool bEnemy = c.occupant == EOccupant::eEnemy;
		auto spOther = world.AddUnit(5, 8, !bEnemy, "Other");
		if (c.occupant == EOccupant::eFriendWalkingAway)
			spOther->m_MoveTarget = world.Ground(9, 9);
		if (c.occupant == EOccupant::eCorpse)
			spOther->m_Stats.m_uiCurrentHealth = 0;
		std::weak_ptr<CProbeUnit> wpOther = spOther;
		spOther.reset();

		EXPECT_EQ(spUnit->CalculateEntityMovementInfo(2, false, false), c.expected) << static_cast<int>(c.occupant);
		EXPECT_EQ(spUnit->IsStepAnimating(), c.bStepped);
		EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
		if (c.occupant == EOccupant::eCorpse)
		{
			EXPECT_TRUE(wpOther.expired()) << "the looted corpse is gone from the lists and the container";
			EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), 1);
			EXPECT_EQ(world.m_EntityManager.GetEntities().size(), 1u);
		}
		else
		{
			EXPECT_EQ(world.CellsOf(*spUnit), std::vector<EntityPos>{world.Ground(4, 8)});
		}
	}
}

// A running step survives a cancel: the unit finishes entering its reserved
// cell and everything queued behind the step goes.
TEST_F(SteppingTest, CancellingDuringAStepFinishesThatStepOnly)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));
	for (int i = 0; i < 4; ++i)
		Tick();
	ASSERT_TRUE(spUnit->IsStepAnimating());
	spUnit->CancelTasks();
	EXPECT_EQ(spUnit->m_lstTasks.size(), 1u);
	EXPECT_EQ(m_World.CellsOf(*spUnit).size(), 2u);
	RunUntilIdle(*spUnit);
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(5, 8));
}

// A unit that dies half-way through a step lies in one cell: the death code
// empties its queue and gives its reservation up, in either order, and a
// unit killed outright lets it go at its next movement. The corpse is then
// looted once by the next unit to step on it.
TEST(SteppingDeathTest, AUnitDyingMidStepLiesInOneCellAndIsLootedOnce)
{
	enum class EDeath
	{
		eCancelFirst,
		eReleaseFirst,
		eOutright,
	};
	for (EDeath death : {EDeath::eCancelFirst, EDeath::eReleaseFirst, EDeath::eOutright})
	{
		CRecordingStatistics statistics;
		CSteppingWorld world;
		auto spVictim = world.AddUnit(4, 8, true, "Victim");
		auto spLooter = world.AddUnit(2, 8, true, "Looter");
		spVictim->m_uFacing = 2;
		spVictim->AddTask(MakeQueueTask(eActionMove, 2));
		spVictim->AddTask(MakeQueueTask(eActionMove, 2));
		for (int i = 0; i < 4; ++i)
			world.Tick();
		ASSERT_TRUE(spVictim->IsStepAnimating());
		ASSERT_EQ(world.CellsOf(*spVictim).size(), 2u);

		if (death == EDeath::eOutright)
		{
			spVictim->m_Stats.m_uiCurrentHealth = 0;
			world.Tick();
		}
		else
		{
			spVictim->Die(death == EDeath::eReleaseFirst);
		}
		EXPECT_EQ(world.CellsOf(*spVictim), std::vector<EntityPos>{world.Ground(4, 8)});
		EXPECT_FALSE(spVictim->HasTasks());
		EXPECT_FALSE(spVictim->IsStepAnimating());
		EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "");

		// The cell it was stepping into is free again; its own cell holds the
		// corpse until the looter walks over both.
		spLooter->m_uFacing = 2;
		for (int i = 0; i < 3; ++i)
			spLooter->AddTask(MakeQueueTask(eActionMove, 2));
		std::weak_ptr<CProbeUnit> wpVictim = spVictim;
		spVictim.reset();
		for (int i = 0; i < 200 && (spLooter->HasTasks() || spLooter->IsStepAnimating()); ++i)
		{
			world.Tick();
			ASSERT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
		}
		EXPECT_EQ(spLooter->GetPosition(), world.Ground(5, 8));
		EXPECT_TRUE(wpVictim.expired());
		EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), 1);
	}
}

// Lift moves go two levels at once and need no animation; they cannot go
// below level 0 and are refused by units at the target like steps are.
TEST_F(SteppingTest, LiftMovesTwoLevels)
{
	// A shaft of blocks at (6, 6): ground at levels 2 and 4 for the lift.
	m_World.SetBlock(6, 6, 4, eBlockStone);
	m_World.SetBlock(6, 6, 3, eBlockEmpty);
	auto spUnit = m_World.AddUnit(6, 6, true);
	EXPECT_EQ(spUnit->MoveUp(), eTaskDone);
	EXPECT_EQ(spUnit->GetPosition(), EntityPos(6, 6, g + 2));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{EntityPos(6, 6, g + 2)});
	EXPECT_EQ(spUnit->MoveDown(), eTaskDone);
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(6, 6));
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");

	// Held by an enemy: blocked; by a friend standing still: failed.
	auto spEnemy = m_World.AddUnitAt(EntityPos(6, 6, g + 2), false);
	EXPECT_EQ(spUnit->MoveUp(), eTaskBlocked);
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(6, 6));
	EXPECT_EQ(m_World.CellsOf(*spUnit).size(), 1u);

	auto spLow = m_World.AddUnitAt(EntityPos(9, 9, 1), true);
	EXPECT_EQ(spLow->MoveDown(), eTaskBlocked);
	EXPECT_EQ(spLow->GetPosition(), EntityPos(9, 9, 1));
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

// A jump to a transport pad moves the unit at once and plays the teleport
// sound and effect; a jump to a cell without a pad gives the destination
// back and fails, so that the route is planned anew.
TEST_F(SteppingTest, TransportPadJumpAndRefusal)
{
	m_World.m_WorldMap.GetBlockAt(g, 15, 12)->SetSprite(eSpriteTransportPad);
	auto spUnit = m_World.AddUnit(3, 12, true);
	ASSERT_TRUE(spUnit->GetEntityEffects());
	spUnit->GetEntityEffects()->m_pSFXInterface = &m_World.m_SFX;

	EXPECT_EQ(spUnit->MoveThroughTransporter(std::make_shared<EntityPos>(m_World.Ground(9, 12))), eTaskFailed);
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(3, 12));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{m_World.Ground(3, 12)});
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");

	EXPECT_EQ(spUnit->MoveThroughTransporter(std::make_shared<EntityPos>(m_World.Ground(15, 12))), eTaskDone);
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(15, 12));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{m_World.Ground(15, 12)});
	EXPECT_EQ(m_World.m_SFX.Count("PlaySoundEffect 5 " + CellText(m_World.Ground(15, 12))), 1u);
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 3"), 1u);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");

	// A friend on the pad is waited for, an enemy there makes the jump fail.
	auto spFriend = m_World.AddUnit(3, 12, true);
	EXPECT_EQ(spFriend->MoveThroughTransporter(std::make_shared<EntityPos>(m_World.Ground(15, 12))),
	          eTaskInProgress);
	auto spEnemy = m_World.AddUnit(5, 12, false);
	EXPECT_EQ(spEnemy->MoveThroughTransporter(std::make_shared<EntityPos>(m_World.Ground(15, 12))), eTaskFailed);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

// A unit whose ground goes falls to the next solid block and stops.
TEST_F(SteppingTest, AUnitWithoutGroundFallsToTheNextSolidBlock)
{
	m_World.SetBlock(6, 6, 3, eBlockStone);
	m_World.SetBlock(6, 6, 4, eBlockStone);
	auto spUnit = m_World.AddUnitAt(EntityPos(6, 6, 4), true);
	spUnit->AddTask(MakeQueueTask(eActionMove, 1));
	spUnit->m_MoveTarget = EntityPos(6, 8, 2);
	spUnit->CheckFall();
	EXPECT_EQ(spUnit->GetPosition(), EntityPos(6, 6, 4)) << "standing on ground: nothing";

	m_World.SetBlock(6, 6, 4, eBlockEmpty);
	m_World.SetBlock(6, 6, 3, eBlockEmpty);
	spUnit->CheckFall();
	EXPECT_EQ(spUnit->GetPosition(), m_World.Ground(6, 6));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{m_World.Ground(6, 6)});
	EXPECT_FALSE(spUnit->HasTasks());
	EXPECT_FALSE(spUnit->HasMoveTarget());
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

// The ground going from under a unit half-way through a step: the step and
// its reservation go, and the unit falls from its own cell.
TEST_F(SteppingTest, FallingMidStepGivesTheReservationUp)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	spUnit->m_uFacing = 2;
	spUnit->AddTask(MakeQueueTask(eActionMove, 2));
	for (int i = 0; i < 4; ++i)
		Tick();
	ASSERT_EQ(m_World.CellsOf(*spUnit).size(), 2u);
	m_World.SetBlock(4, 8, g, eBlockEmpty);
	spUnit->CheckFall();
	EXPECT_EQ(spUnit->GetPosition(), EntityPos(4, 8, g - 1));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{EntityPos(4, 8, g - 1)});
	EXPECT_FALSE(spUnit->IsStepAnimating());
	EXPECT_FALSE(spUnit->HasTasks());
	for (int i = 0; i < 30; ++i)
		Tick();
	EXPECT_EQ(spUnit->GetPosition(), EntityPos(4, 8, g - 1));
}

// What a cell sets off runs once the move is complete: a trapped box that
// kills the unit, or one that blows the ground away under it, leaves the
// unit stored where it ends up and nowhere else.
TEST(SteppingArrivalTest, AnArrivalThatKillsOrDropsTheUnitKeepsTheListsConsistent)
{
	for (bool bKill : {true, false})
	{
		CSteppingWorld world;
		const uint32_t g = world.m_uGroundLevel;
		world.m_WorldMap.GetBlockAt(g, 5, 8)->SetSprite(static_cast<EWorldSprites>(13));
		auto spUnit = world.AddUnit(4, 8, true);
		spUnit->m_uFacing = 2;
		spUnit->AddTask(MakeQueueTask(eActionMove, 2));
		spUnit->AddTask(MakeQueueTask(eActionMove, 2));
		int pickUps = 0;
		spUnit->m_fnPickUp = [&world, bKill, g, &pickUps](CProbeUnit& unit, CWorldBlock* pBlock)
		{
			++pickUps;
			pBlock->SetSprite(eSpriteNone);
			if (bKill)
			{
				unit.TakeHit(100000, false);
				return;
			}
			world.SetBlock(5, 8, g, eBlockEmpty);
			unit.CheckFall();
		};
		for (int i = 0; i < 60; ++i)
		{
			world.Tick();
			ASSERT_EQ(CheckEntityInvariants(world.m_EntityManager), "") << (bKill ? "killed" : "dropped");
		}
		EXPECT_EQ(pickUps, 1);
		const EntityPos expected = bKill ? world.Ground(5, 8) : EntityPos(5, 8, g - 1);
		EXPECT_EQ(spUnit->GetPosition(), expected);
		EXPECT_EQ(world.CellsOf(*spUnit), std::vector<EntityPos>{expected});
		EXPECT_FALSE(spUnit->HasTasks());
		EXPECT_EQ(world.m_SFX.Count("PlaySoundEffect 7 " + CellText(world.Ground(5, 8))), 1u);
	}
}

namespace
{
// An explosion that kills whoever stands on the cell below it.
class CDeadlyExplosionSFX : public CRecordingSFX
{
public:
	void CreateExplosion(const EntityPos& pos, uint32_t power) override
	{
		CRecordingSFX::CreateExplosion(pos, power);
		if (m_pManager)
			if (auto* pUnit = dynamic_cast<CProbeUnit*>(
			        m_pManager->GetEntityPointer(EntityPos(pos.x, pos.y, pos.z - 1))))
				pUnit->TakeHit(100000, false);
	}
	CEntityManager* m_pManager = nullptr;
};
}

// A human stepping on a proximity mine sets it off one level above the block
// and is counted when it dies of it; a player unit walks over it.
TEST(SteppingArrivalTest, ProximityMinesGoOffUnderHumansOnly)
{
	for (bool bPlayer : {false, true})
	{
		CRecordingStatistics statistics;
		CSteppingWorld world;
		CDeadlyExplosionSFX sfx;
		sfx.m_pManager = &world.m_EntityManager;
		world.m_EntityManager.SetSFXInterface(&sfx);
		const uint32_t g = world.m_uGroundLevel;
		world.m_WorldMap.GetBlockAt(g, 5, 8)->SetSprite(eSpriteProximityExplosive);
		auto spUnit = world.AddUnit(4, 8, bPlayer);
		spUnit->m_uFacing = 2;
		spUnit->AddTask(MakeQueueTask(eActionMove, 2));
		for (int i = 0; i < 40; ++i)
		{
			world.Tick();
			ASSERT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
		}
		EXPECT_EQ(spUnit->GetPosition(), world.Ground(5, 8));
		const std::string explosion = "CreateExplosion 30 " + CellText(EntityPos(5, 8, g + 1));
		EXPECT_EQ(sfx.Count(explosion), bPlayer ? 0u : 1u);
		EXPECT_EQ(spUnit->IsDead(), !bPlayer);
		EXPECT_EQ(statistics.Get(PlayStatistic::kEnemyUnitsKilledByProximityMines), bPlayer ? 0 : 1);
		EXPECT_EQ(world.m_WorldMap.GetBlockAt(g, 5, 8)->GetSprite(),
		          bPlayer ? eSpriteProximityExplosive : eSpriteNone);
	}
}

// The movement pass goes on when one unit's movement removes another: a
// straight run of steps that continues in the movement pass onto a corpse
// listed right after the walker loots it; the unit after the corpse still
// moves in the same pass.
TEST_F(SteppingTest, AMovementThatLootsACorpseKeepsThePass)
{
	CRecordingStatistics statistics;
	auto spWalker = m_World.AddUnit(4, 8, true, "Walker");
	auto spCorpse = m_World.AddUnit(6, 8, false, "Corpse");
	auto spAfter = m_World.AddUnit(12, 12, true, "After");
	spCorpse->m_Stats.m_uiCurrentHealth = 0;
	std::weak_ptr<CProbeUnit> wpCorpse = spCorpse;
	spCorpse.reset();

	spWalker->m_uFacing = 2;
	spWalker->AddTask(MakeQueueTask(eActionMove, 2));
	spWalker->AddTask(MakeQueueTask(eActionMove, 2));
	bool bLootedInMovement = false;
	uint32_t lastMovements = 0;
	for (int tick = 1; tick <= 80; ++tick)
	{
		const bool bCorpseThere = !wpCorpse.expired();
		Tick();
		EXPECT_EQ(spAfter->m_uMovements, lastMovements + 1) << "tick " << tick;
		lastMovements = spAfter->m_uMovements;
		if (bCorpseThere && wpCorpse.expired())
			bLootedInMovement = tick % 3 != 0; // no think ran in this tick
	}
	EXPECT_TRUE(bLootedInMovement);
	EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), 1);
	EXPECT_EQ(spWalker->GetPosition(), m_World.Ground(6, 8));
	EXPECT_EQ(Manager().GetEntities().size(), 2u);
}
