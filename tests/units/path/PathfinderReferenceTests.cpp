#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/units/path/PathTestSupport.h"
#include "tests/units/path/ReferencePathfinder.h"
#include "units/path/PathPlanners.h"
#include "units/path/PathSteps.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"

// The heap-and-hash search against the reference search on random worlds:
// every flag combination, small limits that cut searches short and the
// limits the game uses. Both pathfinders are reused for all the searches of
// a world, as the game reuses its one pathfinder.
namespace
{
const uint32_t kLimits[] = {0, 1, 2, 5, 16, 40, 500, 1000};

struct SearchPair
{
	EntityPos start;
	EntityPos target;
};

// Starts on the surface and inside the ground; targets anywhere, including
// solid blocks (work targets), empty air and just beyond the right and
// bottom edges.
std::vector<SearchPair> PickPairs(const CUnitTestWorld& world, const std::vector<EntityPos>& surface,
                                  CTestRandom& random, uint32_t count)
{
	const CWorldMap& map = world.m_WorldMap;
	std::vector<SearchPair> pairs;
	for (uint32_t i = 0; i < count; ++i)
	{
		SearchPair pair;
		pair.start = surface[random.Below(static_cast<uint32_t>(surface.size()))];
		if (random.Chance(10))
			pair.start.z = random.Below(map.GetLevels());
		const uint32_t kind = random.Below(10);
		if (kind < 5)
			pair.target = surface[random.Below(static_cast<uint32_t>(surface.size()))];
		else if (kind < 8)
		{
			// A cell near the start, often one or two steps away.
			pair.target = pair.start;
			const uint32_t steps = 1 + random.Below(3);
			for (uint32_t s = 0; s < steps; ++s)
				StepInDirection(pair.target, random.Below(8));
			const int64_t level = int64_t(pair.target.z) + int64_t(random.Below(5)) - 2;
			pair.target.z = static_cast<uint32_t>(std::clamp<int64_t>(level, 0, map.GetLevels() - 1));
		}
		else if (kind < 9)
			pair.target = EntityPos(random.Below(map.GetColumns()), random.Below(map.GetRows()),
			                        random.Below(map.GetLevels()));
		else
			pair.target = EntityPos(map.GetColumns() - random.Below(2), random.Below(map.GetRows() + 2),
			                        random.Below(map.GetLevels()));
		if (random.Chance(3))
			pair.target = pair.start;
		pairs.push_back(pair);
	}
	return pairs;
}

void CompareSearches(CUnitTestWorld& world, const std::vector<SearchPair>& pairs, const std::vector<uint32_t>& limits,
                     uint32_t seed)
{
	// Both start small and grow as the searches need.
	CPathfinder pathfinder;
	CReferencePathfinder reference;
	uint32_t found = 0;
	uint32_t total = 0;
	for (const SearchPair& pair : pairs)
		for (uint32_t flags = 0; flags < 16; ++flags)
			for (uint32_t limit : limits)
			{
				const bool bPlayerSide = (flags & 1) != 0;
				const bool bAdjacentEnd = (flags & 2) != 0;
				const bool bBuildEnd = (flags & 4) != 0;
				const bool bDigging = (flags & 8) != 0;
				std::list<EntityTask> ours;
				std::list<EntityTask> theirs;
				const bool bOurs = FindPath(ours, pathfinder, pair.start, world.m_EntityManager, bPlayerSide,
				                            bAdjacentEnd, bBuildEnd, bDigging, limit, pair.target, world.m_WorldMap);
				const bool bTheirs = reference.FindPath(theirs, pair.start, world.m_EntityManager, bPlayerSide,
				                                        bAdjacentEnd, bBuildEnd, bDigging, limit, pair.target,
				                                        world.m_WorldMap);
				ASSERT_EQ(bOurs, bTheirs) << "seed " << seed << " from " << DescribePos(pair.start) << " to "
				                          << DescribePos(pair.target) << " flags " << flags << " limit " << limit;
				ASSERT_EQ(DescribeRoute(ours), DescribeRoute(theirs))
					<< "seed " << seed << " from " << DescribePos(pair.start) << " to " << DescribePos(pair.target)
					<< " flags " << flags << " limit " << limit;
				ASSERT_EQ(bOurs, !ours.empty());
				EntityPos end;
				ASSERT_TRUE(WalkRoute(pair.start, ours, end)) << DescribeRoute(ours);
				if (bOurs)
				{
					ASSERT_EQ(DescribePos(end), DescribePos(pair.target)) << DescribeRoute(ours);
				}
				found += bOurs ? 1 : 0;
				++total;
			}
	// The worlds must give both outcomes plenty of times to mean anything.
	EXPECT_GT(found, total / 10) << "seed " << seed;
	EXPECT_LT(found, total - total / 10) << "seed " << seed;
}
}

TEST(PathfinderReference, SmallRandomWorldsGiveTheReferenceRoutes)
{
	for (uint32_t seed = 1; seed <= 16; ++seed)
	{
		CTestRandom random(seed);
		CUnitTestWorld world(10 + random.Below(8), 16 + random.Below(16), 7, 1);
		const std::vector<EntityPos> surface = BuildRandomTerrain(world, random);
		const std::vector<SearchPair> pairs = PickPairs(world, surface, random, 10);
		CompareSearches(world, pairs, std::vector<uint32_t>(std::begin(kLimits), std::end(kLimits)), seed);
		if (HasFatalFailure())
			return;
	}
}

// Worlds large enough for the game's limits to cut searches short.
TEST(PathfinderReference, LargerRandomWorldsGiveTheReferenceRoutesAtTheGameLimits)
{
	for (uint32_t seed = 101; seed <= 103; ++seed)
	{
		CTestRandom random(seed);
		CUnitTestWorld world(40, 90, 8, 1);
		const std::vector<EntityPos> surface = BuildRandomTerrain(world, random);
		const std::vector<SearchPair> pairs = PickPairs(world, surface, random, 4);
		CompareSearches(world, pairs, {16, 500, 1000}, seed);
		if (HasFatalFailure())
			return;
	}
}

TEST(PathfinderReference, PadRoutesMatchTheReferencePlanner)
{
	uint32_t jumps = 0;
	for (uint32_t seed = 201; seed <= 206; ++seed)
	{
		CTestRandom random(seed);
		CUnitTestWorld world(30, 60, 7, 1);
		const std::vector<EntityPos> surface = BuildRandomTerrain(world, random);
		// Some starts and targets on or near the pads.
		std::vector<SearchPair> pairs = PickPairs(world, surface, random, 8);
		const std::vector<EntityPos>& pads = world.m_GameLogic.GetLongRangeTransportPads();
		for (size_t i = 0; i + 1 < pads.size() && i < 6; i += 2)
		{
			pairs.push_back({pads[i], pads[i + 1]});
			pairs.push_back({surface[random.Below(static_cast<uint32_t>(surface.size()))], pads[i]});
		}
		CPathfinder pathfinder;
		pathfinder.ResizeNodePool(4000);
		CReferencePathfinder reference;
		reference.ResizeNodePool(4000);
		for (const SearchPair& pair : pairs)
			for (uint32_t flags = 0; flags < 16; ++flags)
				for (uint32_t limit : {16u, 500u, 1000u})
				{
					if ((flags & 1) == 0 && limit != 500)
						continue; // the other side never uses pads: one plain search is enough
					const bool bPlayerSide = (flags & 1) != 0;
					const bool bAdjacentEnd = (flags & 2) != 0;
					const bool bBuildEnd = (flags & 4) != 0;
					const bool bDigging = (flags & 8) != 0;
					const std::list<EntityTask> ours = FindPathUsingTransporters(
						pathfinder, pair.start, pair.target, world.m_WorldMap, world.m_EntityManager,
						world.m_GameLogic, bPlayerSide, bAdjacentEnd, bBuildEnd, bDigging, limit);
					const std::list<EntityTask> theirs = ReferenceFindPathUsingTransporters(
						reference, pair.start, pair.target, world.m_WorldMap, world.m_EntityManager,
						world.m_GameLogic, bPlayerSide, bAdjacentEnd, bBuildEnd, bDigging, limit);
					ASSERT_EQ(DescribeRoute(ours), DescribeRoute(theirs))
						<< "seed " << seed << " from " << DescribePos(pair.start) << " to "
						<< DescribePos(pair.target) << " flags " << flags << " limit " << limit;
					EntityPos end;
					ASSERT_TRUE(WalkRoute(pair.start, ours, end)) << DescribeRoute(ours);
					if (!ours.empty())
					{
						ASSERT_EQ(DescribePos(end), DescribePos(pair.target)) << DescribeRoute(ours);
					}
					jumps += DescribeRoute(ours).find("jump") != std::string::npos ? 1 : 0;
				}
	}
	EXPECT_GT(jumps, 100u);
}

// The estimate is the grid distance on one level plus the level difference,
// ten per step, for every pair of cells in a patch of the grid.
TEST(PathfinderReference, EstimateIsTheGridDistancePlusTheLevels)
{
	for (uint32_t fromY = 0; fromY < 12; ++fromY)
		for (uint32_t fromX = 0; fromX < 6; ++fromX)
			for (uint32_t toY = 0; toY < 12; ++toY)
				for (uint32_t toX = 0; toX < 6; ++toX)
					for (uint32_t toZ : {0u, 3u, 5u})
					{
						const EntityPos from(fromX, fromY, 3);
						const EntityPos to(toX, toY, toZ);
						const int32_t expected = 10 * (static_cast<int32_t>(toZ) - 3 +
						                               static_cast<int32_t>(GetGridDistance(to, from, false).m_uiDistance));
						ASSERT_EQ(EstimatePathCost(from, to), expected) << DescribePos(from) << DescribePos(to);
						ASSERT_EQ(ReferenceEstimatePathCost(from, to), expected) << DescribePos(from) << DescribePos(to);
					}
}
