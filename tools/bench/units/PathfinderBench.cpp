// The pathfinder section: searches that succeed and searches that run into
// their limit, at each limit the game uses, walking and digging, timed for
// the real search and for the reference search on the same cases.
#include <cstdio>
#include <list>
#include <vector>

#include "BenchSections.h"
#include "BenchTiming.h"
#include "BenchWorld.h"
#include "platform/Random.h"
#include "tests/units/path/ReferencePathfinder.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"

namespace
{
// One line of the result table.
struct Scenario
{
	// The outcome a case must have to be kept; PickCases drops the cases that end otherwise.
	bool bSuccess;
	uint32_t limit;
	bool bDigging; // digging searches are the other side's, as in the game
	uint32_t walk; // random steps between start and target
};

// The rows draw their cases from one shared random sequence, so adding, removing or moving a row
// changes the cases of the rows after it.
const Scenario kScenarios[] = {
	{true, 16, false, 3},    {false, 16, false, 3},    {true, 16, true, 3},    {false, 16, true, 3},
	{true, 500, false, 25},  {false, 500, false, 25},  {true, 500, true, 25},  {false, 500, true, 25},
	{true, 1000, false, 50}, {false, 1000, false, 50}, {true, 1000, true, 50}, {false, 1000, true, 50},
};

struct SearchCase
{
	EntityPos start;
	EntityPos target;
};

// Joins two draws, one shifted up by 15 bits, to reach bounds beyond 15 bits: halves 1 and 5 make
// 32773, which for a bound of 512 gives 5. A bound of 0 gives 0 but still uses up two draws.
uint32_t Draw(uint32_t bound)
{
	const uint32_t value = (static_cast<uint32_t>(Rand()) << 15) | static_cast<uint32_t>(Rand());
	return bound == 0 ? 0 : value % bound;
}

// Handles one table row at a time: PickCases gathers cases with the wanted outcome, then Run times
// both searches on each of them and compares the routes step by step.
class CPathfinderBench
{
public:
	CPathfinderBench(CBenchWorld& world, uint32_t searches) : m_World(world), m_uSearches(searches)
	{
		// Both searches get the same pool size, well above the table's highest limit of 1000.
		m_Pathfinder.ResizeNodePool(4000);
		m_Reference.ResizeNodePool(4000);
	}

	void Run(const Scenario& scenario);

private:
	bool IsStandable(const EntityPos& pos, bool bPlayerSide) const
	{
		return IsLocationPassable(pos, m_World.m_WorldMap, m_World.m_EntityManager, bPlayerSide, false);
	}
	EntityPos RandomStandable(bool bPlayerSide) const;
	EntityPos RandomWalk(EntityPos pos, uint32_t steps, bool bPlayerSide) const;
	// The negated digging flag matches the side PickCases chooses cells for; change both together,
	// or searches would start from cells picked for the other side.
	bool Search(const Scenario& scenario, const SearchCase& c, std::list<EntityTask>& route)
	{
		return FindPath(route, m_Pathfinder, c.start, m_World.m_EntityManager, !scenario.bDigging, false, false,
		                scenario.bDigging, scenario.limit, c.target, m_World.m_WorldMap);
	}
	std::vector<SearchCase> PickCases(const Scenario& scenario);

	// Held by reference, so the world has to outlive the bench.
	CBenchWorld& m_World;
	uint32_t m_uSearches;
	CPathfinder m_Pathfinder;
	CReferencePathfinder m_Reference;
};

EntityPos CPathfinderBench::RandomStandable(bool bPlayerSide) const
{
	const CWorldMap& map = m_World.m_WorldMap;
	// There is no limit on the tries: the map needs at least one surface cell this side can stand
	// on, or the loop does not end.
	for (;;)
	{
		const uint32_t x = Draw(map.GetColumns());
		const uint32_t y = Draw(map.GetRows());
		const EntityPos pos(x, y, map.GetSurfaceLevel(x, y));
		if (IsStandable(pos, bPlayerSide))
			return pos;
	}
}

// A walk over standable cells, a level up or down where the ground does.
EntityPos CPathfinderBench::RandomWalk(EntityPos pos, uint32_t steps, bool bPlayerSide) const
{
	// A step whose 16 attempts all fail is skipped and the next one tries again from the same
	// cell, so the walk may end close to its start or on it.
	for (uint32_t step = 0; step < steps; ++step)
		for (uint32_t attempt = 0; attempt < 16; ++attempt)
		{
			EntityPos next = pos;
			if (!StepInDirection(next, Draw(8)))
				continue;
			// 0 keeps the level, 1 goes up, 2 goes down; at level 0 a 2 keeps the level too, since
			// the unsigned z would wrap.
			const uint32_t change = Draw(3);
			if (change == 1)
				++next.z;
			else if (change == 2 && next.z > 0)
				--next.z;
			if (IsStandable(next, bPlayerSide))
			{
				pos = next;
				break;
			}
		}
	return pos;
}

std::vector<SearchCase> CPathfinderBench::PickCases(const Scenario& scenario)
{
	std::vector<SearchCase> cases;
	const bool bPlayerSide = !scenario.bDigging;
	std::list<EntityTask> route;
	// At most 50 attempts per wanted case, 10000 for 200 searches, so a row whose outcome is rare
	// may come back with fewer cases or none.
	for (uint32_t attempt = 0; attempt < m_uSearches * 50 && cases.size() < m_uSearches; ++attempt)
	{
		SearchCase c;
		c.start = RandomStandable(bPlayerSide);
		c.target = RandomWalk(c.start, scenario.walk, bPlayerSide);
		// A failing search looks for the cell in the air at the top of the
		// world, where nothing can stand.
		if (!scenario.bSuccess)
			c.target.z = m_World.m_WorldMap.GetLevels() - 1;
		// A walk can return to its start, and such a case would leave nothing to search for.
		if (c.target == c.start)
			continue;
		// The real search decides whether a case fits, so a reference search that ends differently
		// shows up later as a mismatch.
		if (Search(scenario, c, route) == scenario.bSuccess)
			cases.push_back(c);
	}
	return cases;
}

void CPathfinderBench::Run(const Scenario& scenario)
{
	const std::vector<SearchCase> cases = PickCases(scenario);
	std::list<EntityTask> route;
	std::list<EntityTask> referenceRoute;
	// These results are thrown away; the timed loop then repeats cases whose memory has been
	// touched before.
	for (const SearchCase& c : cases) // warm up
		Search(scenario, c, route);

	CTimingSeries ours;
	CTimingSeries reference;
	double opened = 0.0;
	double expanded = 0.0;
	double taken = 0.0;
	uint32_t mismatches = 0;
	for (const SearchCase& c : cases)
	{
		const CStopwatch watch;
		const bool bFound = Search(scenario, c, route);
		ours.Add(watch.GetMicroseconds());
		// The statistics are those of the last search, so they are read before the next one, and
		// after the time is taken.
		opened += m_Pathfinder.GetLastSearchStatistics().uOpened;
		expanded += m_Pathfinder.GetLastSearchStatistics().uExpanded;

		const CStopwatch referenceWatch;
		// The arguments mirror those in Search; if the two drift apart, the times and routes no
		// longer belong to the same problem.
		const bool bReferenceFound =
			m_Reference.FindPath(referenceRoute, c.start, m_World.m_EntityManager, !scenario.bDigging, false, false,
			                     scenario.bDigging, scenario.limit, c.target, m_World.m_WorldMap);
		reference.Add(referenceWatch.GetMicroseconds());
		taken += m_Reference.GetNodesTaken();

		// Comparing the sizes first lets the loop below advance b without an end check of its own:
		// unequal lengths clear bSame before anything is read.
		bool bSame = bFound == bReferenceFound && route.size() == referenceRoute.size();
		for (auto a = route.begin(), b = referenceRoute.begin(); bSame && a != route.end(); ++a, ++b)
			bSame = a->action == b->action && a->direction == b->direction && a->moveUp == b->moveUp &&
			        a->moveDown == b->moveDown;
		mismatches += bSame ? 0 : 1;
	}

	// Without cases the sums are 0, and dividing by 1 prints zeros instead of dividing by zero.
	const double count = cases.empty() ? 1.0 : static_cast<double>(cases.size());
	// The last two figures are reference time over our time: medians of 30 and 10 give 3.0. A 0
	// there means our time was 0, as with no cases.
	std::printf("%-7s %4u %-4s %5zu %7.0f %7.0f %8.1f %8.1f %8.1f %8.0f %9.1f %9.1f %9.1f %7.1f %7.1f %s\n",
	            scenario.bSuccess ? "success" : "failure", scenario.limit, scenario.bDigging ? "dig" : "walk",
	            cases.size(), opened / count, expanded / count, ours.GetMedian(), ours.GetP99(), ours.GetMax(),
	            taken / count, reference.GetMedian(), reference.GetP99(), reference.GetMax(),
	            ours.GetMedian() > 0.0 ? reference.GetMedian() / ours.GetMedian() : 0.0,
	            ours.GetTotal() > 0.0 ? reference.GetTotal() / ours.GetTotal() : 0.0,
	            mismatches == 0 ? "same" : "ROUTES DIFFER");
	if (mismatches != 0)
		std::printf("        %u of %zu routes differ from the reference search\n", mismatches, cases.size());
}
}

int RunPathfinderSection(const BenchOptions& options)
{
	const uint32_t columns = options.bSmoke ? 256 : 512;
	const uint32_t rows = options.bSmoke ? 512 : 1024;
	const uint32_t levels = 24;
	const uint32_t searches = options.bSmoke ? 5 : 200;

	CBenchWorld world(columns, rows, levels, options.uSeed);
	std::printf("world %u x %u x %u, seed %u, generated in %.2f s%s, %zu human units\n", columns, rows, levels,
	            options.uSeed, world.m_dGenerationSeconds, world.m_bStructures ? "" : " (no prefab data found)",
	            world.m_EntityManager.GetEntities().size());
	std::printf("%u searches per line; times in microseconds per search; nodes per search: cells opened and\n"
	            "expanded by our search, nodes taken by the reference (linear-scan) search; ratio = reference /\n"
	            "ours, of the medians and of the totals\n\n",
	            searches);
	std::printf("%-7s %4s %-4s %5s %7s %7s %8s %8s %8s %8s %9s %9s %9s %7s %7s\n", "outcome", "lim", "mode", "n",
	            "opened", "expand", "median", "p99", "max", "refnodes", "refmedian", "refp99", "refmax", "ratio",
	            "ratioT");
	// Building the world has already used random draws, so seeding again ties the cases to the
	// seed and not to the number of draws made before.
	SRand(options.uSeed);
	CPathfinderBench bench(world, searches);
	for (const Scenario& scenario : kScenarios)
		bench.Run(scenario);
	// Differing routes are only printed; they do not change the exit code.
	return 0;
}
