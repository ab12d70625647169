#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/units/path/PathTestSupport.h"
#include "tests/units/path/ReferencePathfinder.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "units/path/PathSteps.h"
#include "units/path/Pathfinder.h"
#include "units/path/PathfinderPassability.h"
#include "world/GridGeometry.h"

namespace
{
constexpr uint32_t kPlayer = 1;
constexpr uint32_t kAdjacentEnd = 2;
constexpr uint32_t kBuildEnd = 4;
constexpr uint32_t kDigging = 8;

// The flat test world: 16 columns, 32 rows, 8 levels, grass up to level 2.
// S is the cell the unit stands on in most cases, on an even row; its grid
// neighbours are up (5,8), down (5,12), left (4,10), right (6,10), up-left
// (4,9), up-right (5,9), down-left (4,11) and down-right (5,11).
const EntityPos S(5, 10, 2);

void SetSprite(CUnitTestWorld& world, uint32_t x, uint32_t y, uint32_t z, EWorldSprites sprite)
{
	world.m_WorldMap.GetBlockAt(z, x, y)->SetSprite(sprite);
}

// Two rows of wall two blocks high across the world, between rows 9 and 12.
void BuildWallAcross(CUnitTestWorld& world)
{
	for (uint32_t x = 0; x < 16; ++x)
		for (uint32_t y : {10u, 11u})
			for (uint32_t z : {3u, 4u})
				world.SetBlock(x, y, z, eBlockStone);
}

struct RouteCase
{
	const char* pszName;
	std::function<void(CUnitTestWorld&)> setUp;
	EntityPos start;
	EntityPos target;
	uint32_t flags;
	uint32_t limit;
	const char* pszRoute; // "" for no route
};

// Routes on the flat world, each worked out by hand from the step costs, the
// estimate and the order of trial. Every case is also searched by the
// reference search, which must agree.
const RouteCase kRouteCases[] = {
	{"a target one short step away", nullptr, S, {5, 11, 2}, kPlayer, 500, "move7"},
	{"a long step beats two short ones", nullptr, S, {6, 10, 2}, kPlayer, 500, "move2"},
	{"ten long steps in a line", nullptr, S, {5, 30, 2}, kPlayer, 500,
	 "move1 move1 move1 move1 move1 move1 move1 move1 move1 move1"},
	{"too far for 16 nodes", nullptr, S, {5, 30, 2}, kPlayer, 16, ""},
	{"the start is the target", nullptr, S, S, kPlayer, 500, ""},
	// The eight neighbours are opened; the target leaves seven in the list.
	{"limit 7 holds the seven open cells", nullptr, S, {5, 11, 2}, kPlayer, 7, "move7"},
	{"limit 6 fails although the target was reached", nullptr, S, {5, 11, 2}, kPlayer, 6, ""},
	{"limit 1 fails with two closed cells", nullptr, S, {5, 11, 2}, kPlayer, 1, ""},

	// A block at head height on the up-right flank refuses the long step;
	// the unit climbs onto the block (cost 12, estimate 0 from one level up)
	// and drops down beyond it before the short way is tried.
	{"a flank block is climbed over",
	 [](CUnitTestWorld& w) { w.SetBlock(5, 9, 3, eBlockStone); }, S, {6, 10, 2}, kPlayer, 500, "move5+ move7-"},
	// Two high, it cannot be climbed: two short steps round it, cost 18.
	{"a flank wall is walked round",
	 [](CUnitTestWorld& w) {
		 w.SetBlock(5, 9, 3, eBlockStone);
		 w.SetBlock(5, 9, 4, eBlockStone);
	 },
	 S, {6, 10, 2}, kPlayer, 500, "move7 move5"},

	// Crates on the four diagonal neighbours leave the long steps. Down and
	// left both give cost 10 plus estimate 30: the step down, tried first,
	// is expanded first and leads the way.
	{"equal long steps go in the order of trial",
	 [](CUnitTestWorld& w) {
		 for (const EntityPos& c : {EntityPos(4, 9, 2), EntityPos(5, 9, 2), EntityPos(4, 11, 2), EntityPos(5, 11, 2)})
			 SetSprite(w, c.x, c.y, c.z, eSpriteCrate1);
	 },
	 S, {3, 14, 2}, kPlayer, 500, "move1 move6 move6 move3"},

	{"a stair up", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockStone); }, S, {5, 11, 3}, kPlayer, 500,
	 "move7+"},
	{"a stair down", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 2, eBlockEmpty); }, S, {5, 11, 1}, kPlayer, 500,
	 "move7-"},
	// The climber's own head would hit the block above it: the climb is made
	// from the next cell instead.
	{"a climb needs room above the climber",
	 [](CUnitTestWorld& w) {
		 w.SetBlock(5, 11, 3, eBlockStone);
		 w.SetBlock(5, 10, 4, eBlockStone);
	 },
	 S, {5, 11, 3}, kPlayer, 500, "move5 move7 move6+"},
	{"a drop is never the adjacent end", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 2, eBlockEmpty); }, S,
	 {5, 11, 1}, kPlayer | kAdjacentEnd, 500, ""},
	{"a drop may be the build end", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 2, eBlockEmpty); }, S, {5, 11, 1},
	 kPlayer | kBuildEnd, 500, "move7-"},
	{"the adjacent end steps onto a wall block", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockStone); }, S,
	 {5, 11, 3}, kPlayer | kAdjacentEnd, 500, "move7+"},

	{"water is no ground", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 2, eBlockWater); }, S, {5, 11, 2}, kPlayer,
	 500, ""},
	{"a work target in water is reached", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 2, eBlockWater); }, S,
	 {5, 11, 2}, kPlayer | kAdjacentEnd, 500, "move7"},
	{"water at head height blocks a walker", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockWater); }, S,
	 {5, 11, 2}, kPlayer, 500, ""},
	// Digging through the water costs 9 + 50; every cheaper cell is tried
	// first, which 16 nodes do not allow.
	{"a digger wades through head-height water", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockWater); }, S,
	 {5, 11, 2}, kDigging, 500, "move7"},
	{"the dig surcharge needs room to search", [](CUnitTestWorld& w) { w.SetBlock(5, 11, 3, eBlockWater); }, S,
	 {5, 11, 2}, kDigging, 16, ""},
	{"a crate blocks its cell", [](CUnitTestWorld& w) { SetSprite(w, 5, 11, 2, eSpriteCrate1); }, S, {5, 11, 2},
	 kPlayer, 500, ""},
	{"a crate may be built beside", [](CUnitTestWorld& w) { SetSprite(w, 5, 11, 2, eSpriteCrate1); }, S,
	 {5, 11, 2}, kPlayer | kBuildEnd, 500, "move7"},

	{"a wall across the world stops walkers", BuildWallAcross, {3, 6, 2}, {3, 14, 2}, kPlayer, 1000, ""},
	// Through the wall digging one cell in row 10, entered by a long step
	// (its flanks lie in row 9), and one in row 11 by a short step (a long
	// step out of row 10 squeezes against the wall).
	{"a digger tunnels through the wall", BuildWallAcross, {3, 6, 2}, {3, 14, 2}, kDigging, 1000,
	 "move1 move1 move6 move7 move1"},
	// Climbing into a block at head height would need a dig two levels up.
	{"a digger does not climb into a block",
	 [](CUnitTestWorld& w) {
		 w.SetBlock(5, 11, 3, eBlockStone);
		 w.SetBlock(5, 11, 4, eBlockStone);
	 },
	 S, {5, 11, 3}, kDigging, 500, ""},

	{"a lift ride up",
	 [](CUnitTestWorld& w) {
		 SetSprite(w, 5, 10, 2, eSpriteLift);
		 w.SetBlock(5, 10, 4, eBlockStone);
		 SetSprite(w, 5, 10, 4, eSpriteLift);
	 },
	 S, {5, 10, 4}, kPlayer, 500, "lift+"},
	{"a lift ride down",
	 [](CUnitTestWorld& w) {
		 SetSprite(w, 5, 10, 2, eSpriteLift);
		 w.SetBlock(5, 10, 4, eBlockStone);
		 SetSprite(w, 5, 10, 4, eSpriteLift);
	 },
	 {5, 10, 4}, S, kPlayer, 500, "lift-"},
	{"no ride without a lift at the top",
	 [](CUnitTestWorld& w) {
		 SetSprite(w, 5, 10, 2, eSpriteLift);
		 w.SetBlock(5, 10, 4, eBlockStone);
	 },
	 S, {5, 10, 4}, kPlayer, 500, ""},

	// At column 0 on an even row the up-left step is refused; the cell it
	// would name is the block at the unit's head. The climb onto it goes
	// from the neighbour below instead.
	{"no climb through the left edge", [](CUnitTestWorld& w) { w.SetBlock(0, 4, 3, eBlockStone); }, {0, 4, 2},
	 {0, 4, 3}, kPlayer, 500, "move7 move4+"},
};

void PrintTo(const RouteCase& c, std::ostream* pStream)
{
	*pStream << c.pszName;
}

class PathfinderRoutes : public ::testing::TestWithParam<RouteCase>
{
};

}

TEST_P(PathfinderRoutes, GiveTheWorkedOutRoute)
{
	const RouteCase& c = GetParam();
	CUnitTestWorld world(16, 32);
	if (c.setUp)
		c.setUp(world);
	CPathfinder pathfinder;
	pathfinder.ResizeNodePool(4000);
	std::list<EntityTask> route;
	const bool bFound = FindPath(route, pathfinder, c.start, world.m_EntityManager, (c.flags & kPlayer) != 0,
	                             (c.flags & kAdjacentEnd) != 0, (c.flags & kBuildEnd) != 0, (c.flags & kDigging) != 0,
	                             c.limit, c.target, world.m_WorldMap);
	EXPECT_EQ(DescribeRoute(route), c.pszRoute);
	EXPECT_EQ(bFound, !route.empty());
	if (bFound)
	{
		EntityPos end;
		ASSERT_TRUE(WalkRoute(c.start, route, end));
		EXPECT_EQ(DescribePos(end), DescribePos(c.target));
	}

	CReferencePathfinder reference;
	std::list<EntityTask> referenceRoute;
	reference.FindPath(referenceRoute, c.start, world.m_EntityManager, (c.flags & kPlayer) != 0,
	                   (c.flags & kAdjacentEnd) != 0, (c.flags & kBuildEnd) != 0, (c.flags & kDigging) != 0, c.limit,
	                   c.target, world.m_WorldMap);
	EXPECT_EQ(DescribeRoute(referenceRoute), c.pszRoute);
}

INSTANTIATE_TEST_SUITE_P(HandMadeWorlds, PathfinderRoutes, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
	                         std::string name;
	                         for (const char* p = info.param.pszName; *p != '\0'; ++p)
		                         name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
	                         return name;
                         });

namespace
{
struct UnitCase
{
	const char* pszWhat;
	ScriptedUnitState unit;
	bool bPlayerSide; // of the moving unit
	bool bRouted;
};

// A unit standing on the target cell.
const UnitCase kUnitCases[] = {
	{"a friend standing still", {true, false, false, false}, true, false},
	{"a friend on its way elsewhere", {true, false, true, false}, true, true},
	{"a friend stuck on its way", {true, false, true, true}, true, false},
	{"a friend's corpse", {true, true, false, false}, true, true},
	{"an enemy standing still", {false, false, false, false}, true, true},
	{"a human friend of a human unit", {false, false, false, false}, false, false},
	{"an alien in a human unit's way", {true, false, false, false}, false, true},
};
}

TEST(PathfinderUnits, OnlyFriendsThatStayBlockACell)
{
	for (const UnitCase& c : kUnitCases)
	{
		CUnitTestWorld world(16, 32);
		PlaceScriptedUnit(world, EntityPos(5, 11, 2), c.unit);
		CPathfinder pathfinder;
		std::list<EntityTask> route;
		FindPath(route, pathfinder, S, world.m_EntityManager, c.bPlayerSide, false, false, false, 500,
		         EntityPos(5, 11, 2), world.m_WorldMap);
		EXPECT_EQ(DescribeRoute(route), c.bRouted ? "move7" : "") << c.pszWhat;
		EXPECT_EQ(IsLocationPassable(EntityPos(5, 11, 2), world.m_WorldMap, world.m_EntityManager, c.bPlayerSide,
		                             false),
		          c.bRouted)
			<< c.pszWhat;
	}
}

TEST(PathfinderPassability, CellsUnitsMayStandOn)
{
	CUnitTestWorld world(16, 32);
	world.SetBlock(5, 11, 2, eBlockWater);
	SetSprite(world, 5, 12, 2, eSpriteCrate1);
	SetSprite(world, 5, 13, 2, eSpriteLift);
	world.SetBlock(5, 14, 3, eBlockStone);
	world.SetBlock(5, 15, 7, eBlockStone);
	world.SetBlock(5, 16, 0, eBlockEmpty);
	struct Case
	{
		EntityPos pos;
		bool bDigging;
		bool bPassable;
	} const cases[] = {
		{{5, 10, 2}, false, true},
		{{5, 10, 3}, false, false},  // thin air
		{{5, 10, 1}, false, false},  // under the ground
		{{5, 10, 1}, true, true},    // a digger may stand in the ground
		{{5, 11, 2}, false, false},  // water
		{{5, 11, 2}, true, false},
		{{5, 12, 2}, false, false},  // a crate
		{{5, 13, 2}, false, true},   // a lift is ground
		{{5, 14, 2}, false, false},  // a block at head height
		{{5, 14, 2}, true, true},
		{{5, 15, 7}, true, false},   // nothing above the top level
		{{16, 10, 2}, false, false}, // beyond the right edge
		{{5, 32, 2}, false, false},  // beyond the bottom edge
		// Below level 0: the level above it is level 0, but the cell itself
		// is outside the world.
		{{5, 10, kInvalidCoordinate}, true, false},
		{{5, 16, kInvalidCoordinate}, true, false},
		{EntityPos(), true, false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(IsLocationPassable(c.pos, world.m_WorldMap, world.m_EntityManager, true, c.bDigging), c.bPassable)
			<< DescribePos(c.pos) << (c.bDigging ? " digging" : "");
}

TEST(PathfinderPassability, TerrainTestsStopAtTheTopOfTheWorld)
{
	CUnitTestWorld world(16, 32);
	world.SetBlock(5, 10, 0, eBlockEmpty);
	world.SetBlock(5, 10, 4, eBlockWater);
	const CWorldMap& map = world.m_WorldMap;

	EXPECT_TRUE(HasHeadroom(EntityPos(5, 10, 5), map));
	EXPECT_FALSE(HasHeadroom(EntityPos(5, 10, 6), map));
	EXPECT_FALSE(HasHeadroom(EntityPos(5, 10, 2), map)); // water two levels up
	// Two levels above these would be level 0 in wrapping arithmetic.
	EXPECT_FALSE(HasHeadroom(EntityPos(5, 10, kInvalidCoordinate - 1), map));
	EXPECT_EQ(GetBlockAbove(map, EntityPos(5, 10, kInvalidCoordinate), 1), nullptr);
	EXPECT_EQ(GetBlockAbove(map, EntityPos(5, 10, 6), 1), map.GetBlockAt(7, 5, 10));
	EXPECT_EQ(GetBlockAbove(map, EntityPos(5, 10, 7), 1), nullptr);

	int32_t cost = 9;
	AddUndermineCost(EntityPos(5, 10, 3), map, cost); // water above
	EXPECT_EQ(cost, 9 + 50);
	AddUndermineCost(EntityPos(5, 10, 4), map, cost);
	AddUndermineCost(EntityPos(5, 10, 7), map, cost); // nothing above the top
	EXPECT_EQ(cost, 9 + 50);

	EXPECT_TRUE(CanMoveDiagonally(eDirectionMovedRight, EntityPos(5, 10, 2), map));
	EXPECT_FALSE(CanMoveDiagonally(eDirectionMovedRight, EntityPos(5, 10, 7), map));
	// At column 0 the refused up-left flank is the unit's own cell.
	EXPECT_TRUE(CanMoveDiagonally(eDirectionMovedUp, EntityPos(0, 4, 2), map));
	world.SetBlock(0, 4, 3, eBlockStone);
	EXPECT_FALSE(CanMoveDiagonally(eDirectionMovedUp, EntityPos(0, 4, 2), map));
}

TEST(PathfinderEstimate, CountsStepsAndLevels)
{
	EXPECT_EQ(EstimatePathCost(EntityPos(10, 10, 5), EntityPos(12, 13, 5)), 40); // 3.5 up from an even row
	EXPECT_EQ(EstimatePathCost(EntityPos(10, 11, 5), EntityPos(12, 14, 5)), 30); // 3.5 down from an odd row
	EXPECT_EQ(EstimatePathCost(EntityPos(10, 10, 5), EntityPos(12, 13, 3)), 20); // two levels lower
	EXPECT_EQ(EstimatePathCost(EntityPos(10, 10, 5), EntityPos(9, 11, 5)), 10);  // 1.5 down, to the lower left
	EXPECT_EQ(EstimatePathCost(EntityPos(10, 10, 5), EntityPos(10, 10, 5)), 0);
}

TEST(PathfinderSteps, TranslateIntoTasks)
{
	struct Case
	{
		uint32_t kind;
		const char* pszTask;
	} const cases[] = {
		{0, "move0"},   {1, "move3"},   {2, "move2"},   {3, "move1"},   {4, "move4"},   {5, "move5"},
		{6, "move6"},   {7, "move7"},   {8, "move4+"},  {9, "move5+"},  {10, "move6+"}, {11, "move7+"},
		{12, "move4-"}, {13, "move5-"}, {14, "move6-"}, {15, "move7-"}, {16, "lift+"},  {17, "lift-"},
		{18, "move0"},  {19, "move0"},
	};
	MakeScratchFolder("pathfinder-steps");
	for (const Case& c : cases)
		EXPECT_EQ(DescribeRoute({TranslateDirectionMoved(c.kind)}), c.pszTask) << c.kind;
	const std::string log = ReadLogText();
	EXPECT_NE(log.find("Unexpected eDirectionMovedTransporter action encountered!"), std::string::npos);
	EXPECT_NE(log.find("Unable to translate pathfinding direction moved into entity action"), std::string::npos);
}

TEST(PathfinderSearch, RefusesAStartOutsideTheWorld)
{
	CUnitTestWorld world(16, 32);
	CPathfinder pathfinder;
	MakeScratchFolder("pathfinder-outside");
	std::list<EntityTask> route(1);
	for (const EntityPos& start : {EntityPos(16, 10, 2), EntityPos(5, 10, kInvalidCoordinate), EntityPos()})
	{
		EXPECT_FALSE(FindPath(route, pathfinder, start, world.m_EntityManager, true, false, false, true, 500,
		                      EntityPos(0, 10, 2), world.m_WorldMap));
		EXPECT_TRUE(route.empty());
	}
	EXPECT_NE(ReadLogText().find("FindPath was asked for a path from outside the world"), std::string::npos);
}

// One pathfinder serves searches of every size: a search far beyond its
// storage grows it, and the next small search is unaffected.
TEST(PathfinderSearch, StorageGrowsAndIsReused)
{
	CUnitTestWorld world(40, 80);
	CPathfinder pathfinder;
	std::list<EntityTask> route;
	EXPECT_FALSE(FindPath(route, pathfinder, EntityPos(2, 2, 2), world.m_EntityManager, true, false, false, false,
	                      1000, EntityPos(2, 2, 3), world.m_WorldMap));
	EXPECT_GT(pathfinder.GetLastSearchStatistics().uOpened, 1000u);
	EXPECT_GT(pathfinder.GetNodePoolSize(), 1000u);
	EXPECT_TRUE(FindPath(route, pathfinder, S, world.m_EntityManager, true, false, false, false, 500,
	                     EntityPos(5, 11, 2), world.m_WorldMap));
	EXPECT_EQ(DescribeRoute(route), "move7");
	EXPECT_EQ(pathfinder.GetLastSearchStatistics().uOpened, 9u);
	EXPECT_EQ(pathfinder.GetLastSearchStatistics().uExpanded, 1u);
}

// The search's own neighbour list is the grid's steps, refusals included.
TEST(PathfinderSteps, NeighboursAreTheGridSteps)
{
	for (uint32_t x = 0; x < 3; ++x)
		for (uint32_t y = 0; y < 6; ++y)
		{
			const EntityPos pos(x, y, 3);
			EntityPos around[kGridDirectionCount];
			bool taken[kGridDirectionCount];
			GetGridNeighbours(pos, around, taken);
			for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
			{
				EntityPos expected = pos;
				EXPECT_EQ(taken[direction], StepInDirection(expected, direction)) << DescribePos(pos) << direction;
				EXPECT_EQ(around[direction], expected) << DescribePos(pos) << direction;
			}
		}
}

TEST(PathVisitedSet, ForgetsEachSearchAndGrows)
{
	CPathVisitedSet set(16);
	EXPECT_TRUE(set.Insert(EntityPos(1, 2, 3)));
	EXPECT_FALSE(set.Insert(EntityPos(1, 2, 3)));
	EXPECT_TRUE(set.Contains(EntityPos(1, 2, 3)));
	EXPECT_FALSE(set.Contains(EntityPos(3, 2, 1)));
	// Cells whose packed keys collide stay apart.
	EXPECT_EQ(GetEntityPosKey(EntityPos(0, 256, 0)), GetEntityPosKey(EntityPos(1, 0, 0)));
	EXPECT_TRUE(set.Insert(EntityPos(0, 256, 0)));
	EXPECT_FALSE(set.Contains(EntityPos(1, 0, 0)));

	set.Clear();
	EXPECT_EQ(set.GetSize(), 0u);
	EXPECT_FALSE(set.Contains(EntityPos(1, 2, 3)));
	for (uint32_t i = 0; i < 1000; ++i)
		EXPECT_TRUE(set.Insert(EntityPos(i % 40, i / 40, 2)));
	EXPECT_EQ(set.GetSize(), 1000u);
	EXPECT_GE(set.GetCapacity(), 2000u);
	for (uint32_t i = 0; i < 1000; ++i)
		EXPECT_TRUE(set.Contains(EntityPos(i % 40, i / 40, 2)));
	EXPECT_FALSE(set.Contains(EntityPos(0, 25, 2)));
}

// The search numbers kept in the slots run out after 65535 searches; then the
// table is emptied for real, and no cell of an old search comes back.
TEST(PathVisitedSet, OutlivesItsSearchNumbers)
{
	CPathVisitedSet set(16);
	for (uint32_t search = 0; search < 70000; ++search)
	{
		set.Clear();
		const EntityPos pos(search % 7, search % 5, search % 3);
		ASSERT_FALSE(set.Contains(pos)) << search;
		ASSERT_TRUE(set.Insert(pos)) << search;
		ASSERT_TRUE(set.Contains(pos)) << search;
	}
}
