#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/path/PathTestSupport.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "units/path/PathPlanners.h"
#include "units/path/Pathfinder.h"

namespace
{
// A long flat world: 80 columns, so that a walk along a row is up to 79 long
// steps to the right.
class PathPlannerTest : public ::testing::Test
{
protected:
	void SetUp() override { MakeScratchFolder("path-planners"); }

	std::list<EntityTask> PadRoute(const EntityPos& start, const EntityPos& target, bool bPlayerSide,
	                               uint32_t limit = 1000, bool bAdjacentEnd = false)
	{
		return FindPathUsingTransporters(m_Pathfinder, start, target, m_World.m_WorldMap, m_World.m_EntityManager,
		                                 m_World.m_GameLogic, bPlayerSide, bAdjacentEnd, false, false, limit);
	}
	void AddPad(const EntityPos& pos) { m_World.m_GameLogic.RegisterLongRangeTransportPad(pos); }

	static std::string Moves(const char* pszMove, uint32_t count)
	{
		std::string text;
		for (uint32_t i = 0; i < count; ++i)
			text += (i == 0 ? "" : " ") + std::string(pszMove);
		return text;
	}

	CUnitTestWorld m_World{80, 24};
	CPathfinder m_Pathfinder;
};

const EntityPos kStart(5, 10, 2);
const EntityPos kFar(65, 10, 2); // 60 long steps to the right
}

TEST_F(PathPlannerTest, PadsNearBothEndsShortenAPlayerRoute)
{
	AddPad(EntityPos(8, 10, 2));  // 3 steps from the start
	AddPad(EntityPos(61, 10, 2)); // 4 steps from the target
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, kFar, true)), "move2 move2 move2 jump2@(61,10,2) " + Moves("move2", 4));
	// The other side never uses the pads.
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, kFar, false)), Moves("move2", 60));
	// Standing on the pad, the unit jumps at once.
	EXPECT_EQ(DescribeRoute(PadRoute(EntityPos(8, 10, 2), kFar, true)), "jump2@(61,10,2) " + Moves("move2", 4));
}

TEST_F(PathPlannerTest, TheFirstRegisteredOfTwoEquallyNearPadsIsTaken)
{
	AddPad(EntityPos(15, 10, 2)); // 10 steps right of the start
	AddPad(EntityPos(5, 30, 2));  // 10 steps down
	AddPad(EntityPos(64, 10, 2));
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, kFar, true)), Moves("move2", 10) + " jump2@(64,10,2) move2");
}

// Registered first, the pad ten short steps down-right is the one walked to.
TEST_F(PathPlannerTest, TheSecondOfTwoEquallyNearPadsIsTakenWhenRegisteredFirst)
{
	AddPad(EntityPos(10, 20, 2));
	AddPad(EntityPos(15, 10, 2));
	AddPad(EntityPos(64, 10, 2));
	std::list<EntityTask> route = PadRoute(kStart, kFar, true);
	ASSERT_GE(route.size(), 2u);
	EXPECT_EQ(DescribeRoute({route.back()}), "move2");
	route.pop_back();
	EXPECT_EQ(DescribeRoute({route.back()}), "jump5@(64,10,2)");
	route.pop_back();
	EntityPos end;
	ASSERT_TRUE(WalkRoute(kStart, route, end));
	EXPECT_EQ(DescribePos(end), "(10,20,2)");
}

TEST_F(PathPlannerTest, APadServesTwentyFiveStepsAndNoMore)
{
	AddPad(EntityPos(31, 10, 2)); // 26 steps from the start
	AddPad(EntityPos(64, 10, 2));
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, kFar, true)), Moves("move2", 60));
	AddPad(EntityPos(30, 10, 2)); // 25 steps
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, kFar, true)), Moves("move2", 25) + " jump2@(64,10,2) move2");
}

TEST_F(PathPlannerTest, OnePadNearBothEndsGivesThePlainRoute)
{
	AddPad(EntityPos(20, 10, 2));
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, EntityPos(35, 10, 2), true)), Moves("move2", 30));
}

// Equal numbers of tasks choose the pad route: 1 step, the jump and 8 steps
// against 10 steps.
TEST_F(PathPlannerTest, APadRouteAsLongAsThePlainOneIsTaken)
{
	AddPad(EntityPos(6, 10, 2));
	AddPad(EntityPos(7, 10, 2));
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, EntityPos(15, 10, 2), true)), "move2 jump2@(7,10,2) " + Moves("move2", 8));
}

// A limit of 16 does not reach the far target on foot; the walk to the pad
// is searched with 500.
TEST_F(PathPlannerTest, TheJumpAloneReachesATargetOnThePad)
{
	AddPad(EntityPos(8, 10, 2));
	AddPad(EntityPos(61, 10, 2));
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, EntityPos(61, 10, 2), true, 16)), "move2 move2 move2 jump2@(61,10,2)");
}

// Without a way on from the far pad, the jump is no route: not to a target
// that cannot be reached from the pad, and not to work on the pad itself
// (a unit that must end beside the target would end on it).
TEST_F(PathPlannerTest, AJumpWithoutAWayOnIsNoRoute)
{
	AddPad(EntityPos(8, 10, 2));
	AddPad(EntityPos(61, 10, 2));
	m_World.m_WorldMap.GetBlockAt(2, 63, 10)->SetSprite(eSpriteCrate1);
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, EntityPos(63, 10, 2), true, 16)), "");
	EXPECT_EQ(DescribeRoute(PadRoute(kStart, EntityPos(61, 10, 2), true, 16, true)), "");
}

namespace
{
enum EPlanner
{
	eMining,
	eBuilding,
	eHealing,
};

struct WorkCase
{
	const char* pszWhat;
	void (*setUp)(CUnitTestWorld&);
	EPlanner planner;
	EntityPos target;
	const char* pszRoute;
};

// Each from (5,10,2) on the flat world: the route's last step becomes the
// work, in the step's direction and with its level flags.
const WorkCase kWorkCases[] = {
	{"a wall block one level up in front", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockStone); }, eMining,
	 {5, 11, 3}, "mine7+"},
	{"the ground block three rows down", nullptr, eMining, {5, 13, 2}, "move7 mine1"},
	{"a block out of reach", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 7, eBlockStone); }, eMining, {5, 11, 7}, ""},
	{"a building spot one level down", [](CUnitTestWorld& w) { w.SetBlock(5, 9, 2, eBlockEmpty); }, eBuilding,
	 {5, 9, 1}, "build5-"},
	{"a building spot a long step right", nullptr, eBuilding, {6, 10, 2}, "build2"},
	{"an ally standing two rows down",
	 [](CUnitTestWorld& w) { PlaceScriptedUnit(w, EntityPos(5, 12, 2), ScriptedUnitState()); }, eHealing,
	 {5, 12, 2}, "heal1"},
};
}

TEST_F(PathPlannerTest, WorkPlannersEndWithTheWork)
{
	for (const WorkCase& c : kWorkCases)
	{
		CUnitTestWorld world(80, 24);
		if (c.setUp)
			c.setUp(world);
		const CWorldMap& map = world.m_WorldMap;
		const CEntityManager& manager = world.m_EntityManager;
		const CGameLogic& logic = world.m_GameLogic;
		std::list<EntityTask> route;
		if (c.planner == eMining)
			route = PlanMiningPath(m_Pathfinder, kStart, c.target, map, manager, logic, true);
		else if (c.planner == eBuilding)
			route = PlanBuildingPath(m_Pathfinder, kStart, c.target, map, manager, logic, true);
		else
			route = PlanAdjacentPath(m_Pathfinder, kStart, c.target, map, manager, logic, true);
		EXPECT_EQ(DescribeRoute(route), c.pszRoute) << c.pszWhat;
	}
}

namespace
{
// An AI unit digging towards the player's power core across a wall two
// blocks high (rows 10 and 11, levels 3 and 4).
class UnderminingTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		MakeScratchFolder("path-undermining");
		for (uint32_t x = 0; x < 16; ++x)
			for (uint32_t y : {10u, 11u})
				for (uint32_t z : {3u, 4u})
					m_World.SetBlock(x, y, z, eBlockStone);
	}
	std::list<EntityTask> Plan(const EntityPos& start, const EntityPos& target)
	{
		return PlanUnderminingPath(m_Pathfinder, start, target, m_World.m_WorldMap, m_World.m_EntityManager,
		                           m_World.m_GameLogic, m_vecDigCells);
	}
	std::string DigCells() const
	{
		std::string text;
		for (const EntityPos& pos : m_vecDigCells)
			text += DescribePos(pos);
		return text;
	}
	static bool LoggedSince(size_t size, const std::string& message)
	{
		return ReadLogText().find(message, size) != std::string::npos;
	}

	CUnitTestWorld m_World{16, 32};
	CPathfinder m_Pathfinder;
	std::vector<EntityPos> m_vecDigCells;
};

const char* const kWrongTargets = "Wrong number of mining targets in undermining AI";
}

// The digging route steps into row 10 by a long step and through row 11 by a
// short one; each of the two stone cells at head height gets a mining task
// in the step's direction just before the step, and the last step, onto the
// power core, becomes its mining.
TEST_F(UnderminingTest, DigsThroughHeadHeightBlocksAndMinesTheCore)
{
	m_World.SetBlock(3, 14, 2, eBlockPowerCore);
	const size_t logged = ReadLogText().size();
	EXPECT_EQ(DescribeRoute(Plan(EntityPos(3, 6, 2), EntityPos(3, 14, 2))),
	          "move1 mine1+ move1 mine6+ move6 move7 mine1");
	EXPECT_EQ(DigCells(), "(3,10,3)(2,11,3)(3,14,2)");
	EXPECT_FALSE(LoggedSince(logged, kWrongTargets));
}

TEST_F(UnderminingTest, ARouteEndingOnAnotherBlockIsWarnedAbout)
{
	const size_t logged = ReadLogText().size();
	EXPECT_EQ(DescribeRoute(Plan(EntityPos(3, 6, 2), EntityPos(3, 14, 2))),
	          "move1 mine1+ move1 mine6+ move6 move7 mine1+ move1");
	EXPECT_EQ(DigCells(), "(3,10,3)(2,11,3)(3,14,2)");
	EXPECT_TRUE(LoggedSince(logged, kWrongTargets));
}

TEST_F(UnderminingTest, NoRouteLeavesTheDigCellsAlone)
{
	m_vecDigCells.push_back(EntityPos(1, 2, 3));
	m_World.SetBlock(3, 14, 2, eBlockPowerCore);
	m_World.m_WorldMap.GetBlockAt(2, 3, 14)->SetSprite(eSpriteCrate1);
	for (uint32_t z = 3; z < 8; ++z)
		m_World.SetBlock(3, 14, z, eBlockStone); // a column no step reaches the top of
	EXPECT_EQ(DescribeRoute(Plan(EntityPos(3, 6, 2), EntityPos(3, 14, 7))), "");
	EXPECT_EQ(DigCells(), "(1,2,3)");
}

// After a lift ride the walk goes on two levels up: the stone at head height
// on the upper floor is dug, not the empty cell below it.
TEST_F(UnderminingTest, ALiftRideRaisesTheWalk)
{
	m_World.m_WorldMap.GetBlockAt(2, 5, 2)->SetSprite(eSpriteLift);
	m_World.SetBlock(5, 2, 4, eBlockStone);
	m_World.m_WorldMap.GetBlockAt(4, 5, 2)->SetSprite(eSpriteLift);
	m_World.SetBlock(5, 4, 4, eBlockStone); // the upper floor
	m_World.SetBlock(5, 4, 5, eBlockStone); // at head height on it
	m_World.SetBlock(5, 6, 3, eBlockStone);
	m_World.SetBlock(5, 6, 4, eBlockPowerCore);
	const size_t logged = ReadLogText().size();
	EXPECT_EQ(DescribeRoute(Plan(EntityPos(5, 2, 2), EntityPos(5, 6, 4))), "lift+ mine1+ move1 mine1");
	EXPECT_EQ(DigCells(), "(5,4,5)(5,6,4)");
	EXPECT_FALSE(LoggedSince(logged, kWrongTargets));
}
