#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/support/BehaviourProbe.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "world/GridGeometry.h"

namespace
{
using CTrooperProbe = CBehaviourProbe<CTestEntity>;
using CEngineerProbe = CBehaviourProbe<CHumanEngineerEntity>;
using Calls = std::vector<std::string>;

constexpr uint32_t g = 2; // the ground level of the test world

// The first seed whose first draw gives r for rand() % modulus + 1.
uint32_t SeedForFirstDraw(uint32_t r, uint32_t modulus)
{
	for (uint32_t seed = 1;; ++seed)
		if (static_cast<uint32_t>(DrawsOf(seed, 1)[0]) % modulus + 1 == r)
			return seed;
}

EEntityAction TurnOf(int draw)
{
	return (draw & 1) != 0 ? eActionTurnRight : eActionTurnLeft;
}

class UnitBehaviourTest : public ::testing::Test
{
protected:
	UnitBehaviourTest() { LightAndRevealGround(m_World); }

	std::shared_ptr<CTrooperProbe> Trooper(const EntityPos& pos) { return PlaceProbe<CTestEntity>(m_World, pos); }
	std::shared_ptr<CEngineerProbe> Engineer(const EntityPos& pos)
	{
		auto spEngineer = PlaceProbe<CHumanEngineerEntity>(m_World, pos);
		spEngineer->GetStats().m_uiLevelPerception = 10;
		return spEngineer;
	}
	// A unit's health depends on its random level, so the tests fix it.
	static void Injure(ICharacterEntity& unit, uint32_t missing)
	{
		unit.GetStats().m_uiLevelHealth = 100;
		unit.GetStats().m_uiCurrentHealth = 100 - missing;
	}

	CUnitTestWorld m_World{32, 48};
	const EntityPos m_Home{16, 24, g};
};
}

// ---- the power core ------------------------------------------------------------

TEST_F(UnitBehaviourTest, APowerCoreInReachBecomesTheMiningTarget)
{
	auto spTrooper = Trooper(m_Home);
	spTrooper->GetStats().m_uiLevelPerception = 9;
	spTrooper->m_Core = PowerCoreTarget{true, EntityPos(20, 30, g)};
	EXPECT_TRUE(spTrooper->SeekPowerCore());
	EXPECT_EQ(spTrooper->m_vecCalls, (Calls{"FindPowerCore 16,24,2 9", "AddMiningTargets 20,30,2"}));
}

// The search runs only once the unit has moved: a core that comes within
// reach of a unit standing still is not noticed.
TEST_F(UnitBehaviourTest, ThePowerCoreIsLookedForOnlyAfterAMove)
{
	auto spTrooper = Trooper(m_Home);
	EXPECT_FALSE(spTrooper->SeekPowerCore());
	EXPECT_EQ(spTrooper->CountStartingWith("FindPowerCore"), 1u);

	spTrooper->m_Core = PowerCoreTarget{true, EntityPos(20, 30, g)};
	spTrooper->ClearRecords();
	EXPECT_FALSE(spTrooper->SeekPowerCore());
	EXPECT_TRUE(spTrooper->m_vecCalls.empty());

	Relocate(m_World, *spTrooper, EntityPos(17, 24, g));
	EXPECT_TRUE(spTrooper->SeekPowerCore());
	EXPECT_TRUE(spTrooper->Called("AddMiningTargets 20,30,2"));
}

// ---- the engineer's care for injured allies -------------------------------------------

TEST_F(UnitBehaviourTest, TheEngineerHeadsForAnInjuredAllyItSees)
{
	auto spEngineer = Engineer(EntityPos(6, 20, g));
	auto spHealthy = Trooper(EntityPos(8, 20, g));
	auto spInjured = Trooper(EntityPos(10, 20, g));
	Injure(*spInjured, 25);
	spEngineer->m_bAllyPathFound = true;

	EXPECT_TRUE(spEngineer->AlertNearbyInjuredAllies());
	EXPECT_EQ(spEngineer->m_vecCalls, (Calls{"PlanPathToAlly 10,20,2", "AddTask 7"}));
	ASSERT_EQ(spEngineer->Tasks().size(), 1u);
	EXPECT_EQ(spEngineer->Tasks().front().action, eActionHealAlly);
	EXPECT_EQ(spEngineer->HealTarget(), spInjured);
	// The patient waits for its engineer.
	EXPECT_EQ(spInjured->m_vecCalls, Calls{"SetAlerted on"});
	EXPECT_TRUE(spHealthy->m_vecCalls.empty());
}

// Only the first injured ally is tried; the next search waits for a move.
TEST_F(UnitBehaviourTest, AnUnreachableAllyEndsTheSearchUntilTheEngineerMoves)
{
	auto spEngineer = Engineer(EntityPos(6, 20, g));
	auto spFirst = Trooper(EntityPos(8, 20, g));
	auto spSecond = Trooper(EntityPos(10, 20, g));
	Injure(*spFirst, 5);
	Injure(*spSecond, 5);

	EXPECT_FALSE(spEngineer->AlertNearbyInjuredAllies());
	EXPECT_EQ(spEngineer->CountStartingWith("PlanPathToAlly"), 1u);
	EXPECT_EQ(spEngineer->HealTarget(), nullptr);
	EXPECT_TRUE(spFirst->m_vecCalls.empty());
	EXPECT_TRUE(spSecond->m_vecCalls.empty());

	spEngineer->ClearRecords();
	EXPECT_FALSE(spEngineer->AlertNearbyInjuredAllies());
	EXPECT_TRUE(spEngineer->m_vecCalls.empty());

	Relocate(m_World, *spEngineer, EntityPos(6, 22, g));
	spEngineer->m_bAllyPathFound = true;
	EXPECT_TRUE(spEngineer->AlertNearbyInjuredAllies());
	EXPECT_EQ(spEngineer->CountStartingWith("PlanPathToAlly"), 1u);
}

// The engineer cares for the units it can see: its own side, alive, within
// its perception, in the light or near, and not behind a wall.
TEST(UnitBehaviourAllyTest, OnlyInjuredAlliesInSightAreLookedAfter)
{
	enum class EPatient
	{
		eTrooper,
		eAlien,
		eDead,
		eBehindWall,
		eInTheDark,
	};
	struct Case
	{
		const char* szName;
		EPatient patient;
		uint32_t x; // on row 20; the engineer stands at column 6 with perception 10
		bool bLookedAfter;
	} const cases[] = {
		{"an injured trooper", EPatient::eTrooper, 10, true},
		{"at the edge of perception", EPatient::eTrooper, 16, true},
		{"beyond perception", EPatient::eTrooper, 17, false},
		{"an injured alien", EPatient::eAlien, 10, false},
		{"a dead trooper", EPatient::eDead, 10, false},
		{"behind a wall", EPatient::eBehindWall, 10, false},
		{"in the dark at 7", EPatient::eInTheDark, 13, false},
		{"in the dark at 6", EPatient::eInTheDark, 12, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.szName);
		CUnitTestWorld world(32, 48);
		LightAndRevealGround(world);
		auto spEngineer = PlaceProbe<CHumanEngineerEntity>(world, EntityPos(6, 20, g));
		spEngineer->GetStats().m_uiLevelPerception = 10;
		spEngineer->m_bAllyPathFound = true;
		const EntityPos at(c.x, 20, g);
		std::shared_ptr<ICharacterEntity> spPatient;
		if (c.patient == EPatient::eAlien)
			spPatient = PlaceProbe<CAlienWarriorEntity>(world, at);
		else
			spPatient = PlaceProbe<CTestEntity>(world, at);
		spPatient->GetStats().m_uiCurrentHealth = c.patient == EPatient::eDead ? 0 : spPatient->GetStats().m_uiLevelHealth - 5;
		if (c.patient == EPatient::eBehindWall)
			world.SetBlock(8, 20, g + 1, eBlockStone);
		if (c.patient == EPatient::eInTheDark)
			world.m_WorldMap.GetBlock(at)->SetOpenToSky(false);

		EXPECT_EQ(spEngineer->AlertNearbyInjuredAllies(), c.bLookedAfter);
		EXPECT_EQ(spEngineer->CountStartingWith("PlanPathToAlly"), c.bLookedAfter ? 1u : 0u);
	}
}

// An ally missing 25 health is healed by 10, 10 and 5 and released from its
// wait in the third step.
TEST_F(UnitBehaviourTest, TheHealStepHealsUntilTheAllyIsWhole)
{
	auto spEngineer = Engineer(m_Home);
	auto spAlly = Trooper(EntityPos(18, 24, g));
	Injure(*spAlly, 25);
	const uint32_t full = spAlly->GetStats().m_uiLevelHealth;
	spEngineer->HealTarget() = spAlly;

	EXPECT_FALSE(spEngineer->HealStep());
	EXPECT_EQ(spAlly->GetStats().m_uiCurrentHealth, full - 15);
	EXPECT_FALSE(spEngineer->HealStep());
	EXPECT_EQ(spAlly->GetStats().m_uiCurrentHealth, full - 5);
	EXPECT_EQ(spAlly->m_vecCalls, (Calls{"Heal 10", "Heal 10"}));
	EXPECT_TRUE(spEngineer->HealStep());
	EXPECT_EQ(spAlly->GetStats().m_uiCurrentHealth, full);
	EXPECT_EQ(spAlly->m_vecCalls, (Calls{"Heal 10", "Heal 10", "Heal 10", "SetAlerted off"}));
}

namespace
{
// A trooper as the game has it, with its alert readable.
class CWatchedTrooper : public CTestEntity
{
public:
	explicit CWatchedTrooper(const EntityPos& pos) : CTestEntity(std::make_shared<EntityPos>(pos)) {}
	uint32_t AlertTimer() const { return m_uAlertTimer; }
};
}

// The same with the real patient: it shows each heal and stops waiting once whole.
TEST_F(UnitBehaviourTest, TheHealStepReleasesARealPatientOnceWhole)
{
	auto spEngineer = Engineer(m_Home);
	auto spAlly = PlaceUnit(m_World, std::make_shared<CWatchedTrooper>(EntityPos(18, 24, g)));
	Injure(*spAlly, 25);
	spAlly->SetAlerted(true);
	spEngineer->HealTarget() = spAlly;

	EXPECT_FALSE(spEngineer->HealStep());
	EXPECT_FALSE(spEngineer->HealStep());
	EXPECT_GT(spAlly->AlertTimer(), 0u);
	EXPECT_TRUE(spEngineer->HealStep());
	EXPECT_EQ(spAlly->GetStats().m_uiCurrentHealth, 100u);
	EXPECT_EQ(spAlly->AlertTimer(), 0u);
	ASSERT_EQ(spAlly->GetFloatingTextList().size(), 3u);
	EXPECT_EQ(spAlly->GetFloatingTextList().front().m_strText, "+10 HP");
}

TEST_F(UnitBehaviourTest, TheHealStepIsDoneWithoutAPatientToHeal)
{
	auto spEngineer = Engineer(m_Home);
	EXPECT_TRUE(spEngineer->HealStep());

	auto spDead = Trooper(EntityPos(18, 24, g));
	spDead->GetStats().m_uiCurrentHealth = 0;
	spEngineer->HealTarget() = spDead;
	EXPECT_TRUE(spEngineer->HealStep());
	EXPECT_TRUE(spDead->m_vecCalls.empty());

	auto spWhole = Trooper(EntityPos(20, 24, g));
	spEngineer->HealTarget() = spWhole;
	EXPECT_TRUE(spEngineer->HealStep());
	EXPECT_EQ(spWhole->m_vecCalls, Calls{"SetAlerted off"});
}

// ---- idling ----------------------------------------------------------------------

namespace
{
enum class EIdle
{
	eRandomTurn,    // one turn task, its side drawn next
	eStepForward,   // a walk to the cell ahead
	eHalfTurn,      // four right turns
	eWander,        // a walk of a few cells
	eNothing,       // nothing, but the usual wait
	eNothingNoWait, // nothing at all: an alerted unit holding its ground
};

struct IdleCase
{
	const char* szName;
	uint32_t r;          // the first draw, rand() % 10 + 1
	uint32_t alertTimer;
	bool bWayAhead;      // the ground around is passable
	EIdle outcome;
};

const IdleCase kIdleCases[] = {
	{"turn (1)", 1, 0, true, EIdle::eRandomTurn},
	{"turn (2)", 2, 0, true, EIdle::eRandomTurn},
	{"turn while alerted", 1, 4, true, EIdle::eRandomTurn},
	{"step forward (3)", 3, 0, true, EIdle::eStepForward},
	{"step forward (4)", 4, 0, true, EIdle::eStepForward},
	{"blocked ahead, so a turn", 3, 0, false, EIdle::eRandomTurn},
	{"alerted: no step", 4, 4, true, EIdle::eNothingNoWait},
	{"half turn", 5, 0, true, EIdle::eHalfTurn},
	{"half turn while alerted", 5, 4, true, EIdle::eHalfTurn},
	{"wander", 6, 0, true, EIdle::eWander},
	{"alerted: no wander", 6, 4, true, EIdle::eNothingNoWait},
	{"rest (7)", 7, 0, true, EIdle::eNothing},
	{"rest (10)", 10, 0, true, EIdle::eNothing},
};
}

TEST_F(UnitBehaviourTest, IdleBehaviourFollowsTheDraw)
{
	for (const IdleCase& c : kIdleCases)
	{
		SCOPED_TRACE(c.szName);
		CUnitTestWorld world(32, 48);
		auto spUnit = PlaceProbe<CTestEntity>(world, m_Home);
		spUnit->Facing() = eGridDirectionRight;
		spUnit->AlertTimer() = c.alertTimer;
		spUnit->GetStats().m_uiCurrentEnergy = spUnit->GetStats().m_uiLevelEnergy;
		if (c.bWayAhead)
			spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
		const uint32_t seed = SeedForFirstDraw(c.r, 10);
		const std::vector<int> draws = DrawsOf(seed, 2);

		spUnit->DoRandomIdleBehaviour();

		const std::list<EntityTask>& tasks = spUnit->Tasks();
		switch (c.outcome)
		{
		case EIdle::eRandomTurn:
			ASSERT_EQ(tasks.size(), 1u);
			EXPECT_EQ(tasks.front().action, TurnOf(draws[1]));
			EXPECT_EQ(spUnit->CountStartingWith("SetMoveTarget"), 0u);
			break;
		case EIdle::eStepForward:
			EXPECT_TRUE(spUnit->Called("SetMoveTarget 17,24,2"));
			break;
		case EIdle::eHalfTurn:
			ASSERT_EQ(tasks.size(), 4u);
			for (const EntityTask& task : tasks)
				EXPECT_EQ(task.action, eActionTurnRight);
			break;
		case EIdle::eWander:
			EXPECT_EQ(spUnit->CountStartingWith("SetMoveTarget"), 1u);
			EXPECT_FALSE(spUnit->Called("SetMoveTarget 17,24,2"));
			break;
		case EIdle::eNothing:
		case EIdle::eNothingNoWait:
			EXPECT_TRUE(tasks.empty());
			EXPECT_TRUE(spUnit->m_vecCalls.empty());
			break;
		}
		EXPECT_EQ(spUnit->ActionDelay(), c.outcome == EIdle::eNothingNoWait ? 0u : 5u);
	}
}

// Below 60 % energy an idle unit rests: nothing is drawn or queued, and it
// does not wait either.
TEST_F(UnitBehaviourTest, ATiredUnitRests)
{
	auto spUnit = Trooper(m_Home);
	EntityStats& stats = spUnit->GetStats();
	for (uint32_t share : {59u, 60u})
	{
		stats.m_uiLevelEnergy = 1000;
		stats.m_uiCurrentEnergy = share * 10;
		spUnit->ActionDelay() = 0;
		const uint32_t seed = SeedForFirstDraw(7, 10);
		const int firstDraw = DrawsOf(seed, 1)[0];
		spUnit->DoRandomIdleBehaviour();
		if (share < 60)
		{
			EXPECT_EQ(spUnit->ActionDelay(), 0u);
			EXPECT_EQ(Rand(), firstDraw);
		}
		else
			EXPECT_EQ(spUnit->ActionDelay(), 5u);
	}
}

// Turn tasks go straight to the back of the queue, past AddTask.
TEST_F(UnitBehaviourTest, TurnTasksJoinTheBackOfTheQueue)
{
	auto spUnit = Trooper(m_Home);
	spUnit->Tasks().push_back(EntityTask{eActionMine, 3, false, false, nullptr});
	SRand(SeedForFirstDraw(5, 10));
	spUnit->DoRandomIdleBehaviour();
	ASSERT_EQ(spUnit->Tasks().size(), 5u);
	EXPECT_EQ(spUnit->Tasks().front().action, eActionMine);
	EXPECT_EQ(spUnit->CountStartingWith("AddTask"), 0u);
	const EntityTask& turn = spUnit->Tasks().back();
	EXPECT_EQ(turn.direction, 0u);
	EXPECT_FALSE(turn.moveUp);
	EXPECT_FALSE(turn.moveDown);
	EXPECT_EQ(turn.target, nullptr);
}

// ---- stepping forward ---------------------------------------------------------------

namespace
{
enum class EAhead
{
	eFlat,
	eWallOneHigh,    // a block on the cell ahead: step up onto it
	eHole,           // the cell ahead dug out: step down
	eUnitStanding,
	eNoHeadroom,
	eBlockingObject,
};

struct WalkCase
{
	const char* szName;
	EntityPos from;
	uint32_t facing;
	EAhead ahead;           // what lies at the cell ahead, (17, 24) unless at an edge
	std::vector<EntityPos> passable;
	bool bPathFound;
	bool bResult;
	std::vector<EntityPos> asked; // the cells tried, in order
	Calls calls;
};

const WalkCase kWalkCases[] = {
	{"level ground", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eFlat, {EntityPos(17, 24, g)}, true, true,
	 {EntityPos(17, 24, g)},
	 {"FindWalkPath 16,24,2 17,24,2 500", "CancelTasks", "SetMoveTarget 17,24,2", "AddTask 0"}},
	{"up onto a wall one level high", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eWallOneHigh,
	 {EntityPos(17, 24, g + 1)}, true, true, {EntityPos(17, 24, g), EntityPos(17, 24, g + 1)},
	 {"FindWalkPath 16,24,2 17,24,3 500", "CancelTasks", "SetMoveTarget 17,24,3", "AddTask 0"}},
	{"down into a hole", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eHole, {EntityPos(17, 24, g - 1)}, true, true,
	 {EntityPos(17, 24, g), EntityPos(17, 24, g + 1), EntityPos(17, 24, g - 1)},
	 {"FindWalkPath 16,24,2 17,24,1 500", "CancelTasks", "SetMoveTarget 17,24,1", "AddTask 0"}},
	{"nothing passable", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eFlat, {}, true, false,
	 {EntityPos(17, 24, g), EntityPos(17, 24, g + 1), EntityPos(17, 24, g - 1)}, {}},
	{"a unit standing there", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eUnitStanding, {EntityPos(17, 24, g)},
	 true, true, {EntityPos(17, 24, g)}, {}},
	{"no headroom", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eNoHeadroom, {EntityPos(17, 24, g)}, true, true,
	 {EntityPos(17, 24, g)}, {}},
	{"a crate in the way", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eBlockingObject, {EntityPos(17, 24, g)},
	 true, true, {EntityPos(17, 24, g)}, {}},
	{"no way there", EntityPos(16, 24, g), eGridDirectionRight, EAhead::eFlat, {EntityPos(17, 24, g)}, false, true,
	 {EntityPos(17, 24, g)}, {"FindWalkPath 16,24,2 17,24,2 500"}},
	{"facing the left edge", EntityPos(0, 24, g), eGridDirectionLeft, EAhead::eFlat, {}, true, false,
	 {EntityPos(0, 24, g), EntityPos(0, 24, g + 1), EntityPos(0, 24, g - 1)}, {}},
	{"facing the top edge", EntityPos(16, 1, g), eGridDirectionUp, EAhead::eFlat, {}, true, false,
	 {EntityPos(16, 1, g), EntityPos(16, 1, g + 1), EntityPos(16, 1, g - 1)}, {}},
	{"facing the bottom edge", EntityPos(16, 47, g), eGridDirectionDown, EAhead::eFlat, {}, true, false,
	 {EntityPos(16, 47, g), EntityPos(16, 47, g + 1), EntityPos(16, 47, g - 1)}, {}},
	{"facing the right edge", EntityPos(31, 24, g), eGridDirectionRight, EAhead::eFlat, {}, true, false,
	 {EntityPos(31, 24, g), EntityPos(31, 24, g + 1), EntityPos(31, 24, g - 1)}, {}},
};
}

TEST(UnitWalkForwardTest, StepsOntoTheFirstPassableCellAhead)
{
	for (const WalkCase& c : kWalkCases)
	{
		SCOPED_TRACE(c.szName);
		CUnitTestWorld world(32, 48);
		auto spUnit = PlaceProbe<CTestEntity>(world, c.from);
		spUnit->Facing() = c.facing;
		spUnit->m_vecPassable = c.passable;
		if (!c.bPathFound)
			spUnit->m_lstPath.clear();
		switch (c.ahead)
		{
		case EAhead::eWallOneHigh:
			world.SetBlock(17, 24, g + 1, eBlockGrass);
			break;
		case EAhead::eHole:
			world.SetBlock(17, 24, g, eBlockEmpty);
			break;
		case EAhead::eUnitStanding:
			PlaceProbe<CTestEntity>(world, EntityPos(17, 24, g));
			break;
		case EAhead::eNoHeadroom:
			world.SetBlock(17, 24, g + 1, eBlockStone);
			break;
		case EAhead::eBlockingObject:
			world.m_WorldMap.GetBlockAt(g, 17, 24)->SetSprite(static_cast<EWorldSprites>(1));
			break;
		case EAhead::eFlat:
			break;
		}

		EXPECT_EQ(spUnit->WalkForward(), c.bResult);
		EXPECT_EQ(spUnit->m_vecPassableAsked, c.asked);
		EXPECT_EQ(spUnit->m_vecCalls, c.calls);
	}
}

// A unit passing through a cell does not keep another from walking there.
TEST_F(UnitBehaviourTest, AUnitInMidStepDoesNotBlockTheWay)
{
	auto spUnit = Trooper(m_Home);
	spUnit->Facing() = eGridDirectionRight;
	spUnit->m_vecPassable = {EntityPos(17, 24, g)};
	Trooper(EntityPos(17, 24, g))->m_bStepping = true;
	EXPECT_TRUE(spUnit->WalkForward());
	EXPECT_TRUE(spUnit->Called("SetMoveTarget 17,24,2"));
}

// At the edge of the world the unit tries its own cell; to get there it first
// steps aside to a free neighbour (a short search), then walks back.
TEST_F(UnitBehaviourTest, WalkingToItsOwnCellStartsWithAStepAside)
{
	auto spUnit = Trooper(EntityPos(0, 24, g));
	spUnit->Facing() = eGridDirectionLeft;
	spUnit->m_vecPassable = {EntityPos(0, 24, g)};
	spUnit->m_bStepping = true;
	spUnit->m_bHasFreeNeighbour = true;
	spUnit->m_FreeNeighbour = EntityPos(0, 25, g);
	EXPECT_TRUE(spUnit->WalkForward());
	EXPECT_EQ(spUnit->m_vecCalls,
	          (Calls{"FindFreeNeighbour 0,24,2", "FindWalkPath 0,24,2 0,25,2 16", "FindWalkPath 0,25,2 0,24,2 500",
	                 "CancelTasks", "SetMoveTarget 0,24,2", "AddTask 0", "AddTask 0"}));

	spUnit->ClearRecords();
	spUnit->m_bHasFreeNeighbour = false;
	EXPECT_TRUE(spUnit->WalkForward());
	EXPECT_EQ(spUnit->m_vecCalls, Calls{"FindFreeNeighbour 0,24,2"});
}

// ---- wandering --------------------------------------------------------------------

namespace
{
// Where a wander from the start goes for the draws of a seed, when it goes
// anywhere: a, then the length, then the direction unless a & 7 is 0, when
// it heads for the landing place.
std::optional<EntityPos> ExpectedWander(const EntityPos& start, const std::vector<int>& draws, uint32_t landingDirection,
                                        uint32_t columns, uint32_t rows)
{
	const uint32_t steps = (static_cast<uint32_t>(draws[1]) & 3) + 2;
	const uint32_t direction = (draws[0] & 7) == 0 ? landingDirection : static_cast<uint32_t>(draws[2]) & 7;
	EntityPos pos = start;
	for (uint32_t i = 0; i < steps; ++i)
		if (!StepInDirection(pos, direction) || pos.x >= columns || pos.y >= rows)
			return std::nullopt;
	return pos;
}
}

TEST_F(UnitBehaviourTest, AWanderGoesTwoToFiveCellsAndNowAndThenTowardsTheLandingPlace)
{
	m_World.m_GameLogic.SetLandingPosition(EntityPos(2, 24, g)); // straight to the left
	auto spUnit = Trooper(m_Home);
	spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
	uint32_t towardsLanding = 0;
	std::vector<bool> lengthSeen(6, false);
	for (uint32_t seed = 1; seed <= 240; ++seed)
	{
		const std::vector<int> draws = DrawsOf(seed, 3);
		const std::optional<EntityPos> expected = ExpectedWander(m_Home, draws, eGridDirectionLeft, 32, 48);
		ASSERT_TRUE(expected);
		spUnit->ClearRecords();
		spUnit->BuildWanderPath();
		EXPECT_TRUE(spUnit->Called("SetMoveTarget " + CTrooperProbe::Pos(*expected))) << seed;
		const uint32_t length = (static_cast<uint32_t>(draws[1]) & 3) + 2;
		lengthSeen[length] = true;
		if ((draws[0] & 7) == 0)
		{
			++towardsLanding;
			EXPECT_EQ(*expected, EntityPos(m_Home.x - length, m_Home.y, g));
		}
	}
	EXPECT_GT(towardsLanding, 240u / 16);
	EXPECT_LT(towardsLanding, 240u / 4);
	EXPECT_TRUE(lengthSeen[2] && lengthSeen[3] && lengthSeen[4] && lengthSeen[5]);
}

TEST(UnitWanderTest, AWanderOffTheWorldIsDropped)
{
	CUnitTestWorld world(8, 8);
	const EntityPos corner(1, 1, g);
	auto spUnit = PlaceProbe<CTestEntity>(world, corner);
	spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
	uint32_t dropped = 0;
	for (uint32_t seed = 1; seed <= 100; ++seed)
	{
		const std::vector<int> draws = DrawsOf(seed, 3);
		const std::optional<EntityPos> expected = ExpectedWander(corner, draws, world.m_EntityManager.GetIsoDirection(corner), 8, 8);
		spUnit->ClearRecords();
		spUnit->ActionDelay() = 0;
		spUnit->BuildWanderPath();
		if (expected)
		{
			EXPECT_TRUE(spUnit->Called("SetMoveTarget " + CTrooperProbe::Pos(*expected))) << seed;
		}
		else
		{
			++dropped;
			EXPECT_TRUE(spUnit->m_vecCalls.empty()) << seed;
			EXPECT_EQ(spUnit->ActionDelay(), 0u);
		}
	}
	EXPECT_GT(dropped, 0u);
}

// A wander whose end is not passable on the unit's level takes another level
// of that column: one time in ten the surface, otherwise one of the first
// three standable levels above or below. No such level: nothing; a level
// that is still no good: a wait of 10.
TEST(UnitWanderTest, AnImpassableEndMovesToAnotherLevel)
{
	struct Case
	{
		const char* szName;
		std::vector<uint32_t> levels;
		bool bGroundPassable;
	} const cases[] = {
		{"the ground", {g}, true},
		{"the ground or below it", {g + 5, g, g - 1, g}, true},
		{"no level", {}, true},
		{"level 0", {0}, true},
		{"nowhere passable", {g, g - 1}, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.szName);
		// The unit stands on a tower two blocks above the ground.
		CUnitTestWorld world(32, 48);
		const EntityPos top(16, 24, g + 2);
		world.SetBlock(16, 24, g + 1, eBlockGrass);
		world.SetBlock(16, 24, g + 2, eBlockGrass);
		auto spUnit = PlaceProbe<CTestEntity>(world, top);
		spUnit->m_vecLevels = c.levels;
		const bool bGroundPassable = c.bGroundPassable;
		spUnit->m_fnPassable = [bGroundPassable](const EntityPos& cell) { return bGroundPassable && cell.z == g; };

		for (uint32_t seed = 1; seed <= 60; ++seed)
		{
			const std::vector<int> draws = DrawsOf(seed, 6);
			const std::optional<EntityPos> end = ExpectedWander(top, draws, world.m_EntityManager.GetIsoDirection(top), 32, 48);
			ASSERT_TRUE(end);
			const size_t next = (draws[0] & 7) == 0 ? 2 : 3;
			const bool bSurface = draws[next] % 10 + 1 == 1;
			std::optional<uint32_t> level;
			if (bSurface)
				level = g;
			else if (!c.levels.empty())
				level = c.levels[static_cast<size_t>(draws[next + 2]) % std::min<size_t>(3, c.levels.size())];

			spUnit->ClearRecords();
			spUnit->ActionDelay() = 0;
			spUnit->BuildWanderPath();

			if (!bSurface)
			{
				EXPECT_TRUE(spUnit->Called("FindWanderLevels " + CTrooperProbe::Pos(*end) +
				                           ((draws[next + 1] & 1) == 0 ? " down" : " up")))
				    << seed;
			}
			const bool bGoes = level && *level == g && c.bGroundPassable;
			EXPECT_EQ(spUnit->CountStartingWith("SetMoveTarget"), bGoes ? 1u : 0u) << seed;
			if (bGoes)
			{
				EXPECT_TRUE(spUnit->Called("SetMoveTarget " + CTrooperProbe::Pos(EntityPos(end->x, end->y, g)))) << seed;
			}
			EXPECT_EQ(spUnit->ActionDelay(), level && !bGoes ? 10u : 0u) << seed;
		}
	}
}

// ---- looking around and the base behaviour -------------------------------------------

// After an attack that found no target: a look of one to four turns to one
// side, or one time in three a short wander.
TEST_F(UnitBehaviourTest, LookingAroundTurnsToOneSideOrWanders)
{
	auto spUnit = Trooper(m_Home);
	spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
	std::vector<bool> countSeen(5, false);
	for (uint32_t seed = 1; seed <= 60; ++seed)
	{
		const std::vector<int> draws = DrawsOf(seed, 3);
		spUnit->ClearRecords();
		spUnit->Tasks().clear();
		spUnit->LookAround();
		if (draws[0] % 3 + 1 == 3)
		{
			EXPECT_EQ(spUnit->CountStartingWith("SetMoveTarget"), 1u) << seed;
			continue;
		}
		const uint32_t count = (static_cast<uint32_t>(draws[2]) & 3) + 1;
		countSeen[count] = true;
		EXPECT_TRUE(spUnit->m_vecCalls.empty()) << seed;
		ASSERT_EQ(spUnit->Tasks().size(), count) << seed;
		for (const EntityTask& task : spUnit->Tasks())
			EXPECT_EQ(task.action, TurnOf(draws[1])) << seed;
	}
	EXPECT_TRUE(countSeen[1] && countSeen[2] && countSeen[3] && countSeen[4]);
}

// The base unit's own behaviour, which no unit class uses: three times in ten
// a step forward (else a turn to a random facing), once in ten that turn,
// and a wait of 10 in any case.
TEST_F(UnitBehaviourTest, TheBaseBehaviourStepsOrTurnsAndWaits)
{
	for (bool bWayAhead : {false, true})
	{
		SCOPED_TRACE(bWayAhead);
		auto spUnit = Trooper(bWayAhead ? m_Home : EntityPos(6, 6, g));
		spUnit->Facing() = eGridDirectionRight;
		if (bWayAhead)
			spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
		for (uint32_t seed = 1; seed <= 40; ++seed)
		{
			const std::vector<int> draws = DrawsOf(seed, 2);
			const uint32_t r = static_cast<uint32_t>(draws[0]) % 10 + 1;
			spUnit->ClearRecords();
			spUnit->ActionDelay() = 0;
			spUnit->RunBaseBehaviour();
			const bool bTurn = r == 4 || (r <= 3 && !bWayAhead);
			EXPECT_EQ(spUnit->Called(FormatString("TurnToFace %u front", static_cast<uint32_t>(draws[1]) & 7)), bTurn) << seed;
			EXPECT_EQ(spUnit->CountStartingWith("SetMoveTarget"), r <= 3 && bWayAhead ? 1u : 0u) << seed;
			EXPECT_EQ(spUnit->ActionDelay(), 10u);
		}
	}
}
