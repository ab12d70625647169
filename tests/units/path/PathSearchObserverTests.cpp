/*
 * Runs one pathfinder three times between the same two cells and checks what an attached observer
 * was told. The recording observer counts starts and keeps a record of each finish, which the test
 * compares with the statistics read back from the pathfinder after the search. Limits of 1000 and
 * 5 give one success and one failure; the last search runs with the observer detached.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "tests/units/support/UnitTestWorld.h"
#include "units/path/Pathfinder.h"

namespace
{
struct SearchRecord
{
	PathSearchStatistics statistics;
	bool bFound = false;
};

class CRecordingObserver : public IPathSearchObserver
{
public:
	void OnSearchStarted() override { ++m_uStarted; }
	void OnSearchFinished(const PathSearchStatistics& statistics, bool bFound) override
	{
		// The record holds its own copy of the statistics, so a later search can't change what an
		// earlier finish reported.
		m_vecFinished.push_back({statistics, bFound});
	}

	uint32_t m_uStarted = 0;
	std::vector<SearchRecord> m_vecFinished;
};
}

// A measurement sees every search with what it did: a found route and one
// that ran into its limit, each with the pathfinder's own statistics.
TEST(PathSearchObserverTest, SeesEverySearchWithItsStatistics)
{
	CUnitTestWorld world(24, 24);
	CPathfinder& pathfinder = world.m_EntityManager.GetPathfinder();
	CRecordingObserver observer;
	pathfinder.SetSearchObserver(&observer);

	std::list<EntityTask> route;
	ASSERT_TRUE(FindPath(route, pathfinder, world.Ground(4, 4), world.m_EntityManager, true, false, false, false, 1000,
	                     world.Ground(10, 12), world.m_WorldMap));
	// Copied before the next search leaves its own numbers in the same pathfinder.
	const PathSearchStatistics found = pathfinder.GetLastSearchStatistics();
	ASSERT_FALSE(FindPath(route, pathfinder, world.Ground(4, 4), world.m_EntityManager, true, false, false, false, 5,
	                      world.Ground(10, 12), world.m_WorldMap));
	const PathSearchStatistics limited = pathfinder.GetLastSearchStatistics();

	EXPECT_EQ(observer.m_uStarted, 2u);
	// Fatal on a mismatch, because the lines below index both records.
	ASSERT_EQ(observer.m_vecFinished.size(), 2u);
	EXPECT_TRUE(observer.m_vecFinished[0].bFound);
	EXPECT_EQ(observer.m_vecFinished[0].statistics.uExpanded, found.uExpanded);
	EXPECT_EQ(observer.m_vecFinished[0].statistics.uOpened, found.uOpened);
	// Keeps the comparisons above from passing on two empty counts.
	EXPECT_GT(found.uExpanded, 1u);
	EXPECT_FALSE(observer.m_vecFinished[1].bFound);
	EXPECT_EQ(observer.m_vecFinished[1].statistics.uExpanded, limited.uExpanded);

	// Without an observer the searches go on unseen.
	pathfinder.SetSearchObserver(nullptr);
	FindPath(route, pathfinder, world.Ground(4, 4), world.m_EntityManager, true, false, false, false, 1000,
	         world.Ground(10, 12), world.m_WorldMap);
	EXPECT_EQ(observer.m_uStarted, 2u);
}
