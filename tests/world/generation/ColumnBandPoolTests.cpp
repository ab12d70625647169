#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Random.h"
#include "world/generation/ColumnBandPool.h"

#include "GenerationTestSupport.h"

namespace
{

using Band = CColumnBandPool::Band;

// Band counts for pool sizes and world widths: about four bands a thread, no
// band narrower than asked for, and one band when no worker runs.
struct BandCase
{
	uint32_t uiThreads;
	uint32_t uiColumns;
	uint32_t uiMinColumns;
	size_t uExpectedBands;
};

constexpr BandCase kBandCases[] = {
	{1, 512, 1, 1},   {2, 512, 1, 8},  {15, 512, 1, 60}, {15, 37, 1, 37},
	{15, 3, 1, 3},    {4, 100, 30, 3}, {4, 20, 30, 1},   {8, 0, 1, 0},
};

TEST(ColumnBandPool, BandsCoverTheColumnsInOrderWithoutGaps)
{
	for (const BandCase& c : kBandCases)
	{
		CColumnBandPool pool(c.uiThreads);
		const std::vector<Band> bands = pool.MakeBands(c.uiColumns, c.uiMinColumns);
		ASSERT_EQ(c.uExpectedBands, bands.size()) << c.uiThreads << " threads, " << c.uiColumns << " columns";
		uint32_t next = 0;
		for (size_t i = 0; i < bands.size(); ++i)
		{
			EXPECT_EQ(i, bands[i].uiIndex);
			EXPECT_EQ(next, bands[i].uiFirst);
			EXPECT_LE(c.uiMinColumns <= c.uiColumns ? c.uiMinColumns : c.uiColumns, bands[i].uiEnd - bands[i].uiFirst);
			next = bands[i].uiEnd;
		}
		EXPECT_EQ(c.uiColumns, next);
	}
}

TEST(ColumnBandPool, ZeroThreadsMeansOnePerCore)
{
	EXPECT_EQ(CColumnBandPool::GetCoreCount(), CColumnBandPool(0).GetThreadCount());
	CColumnBandPool pool(3);
	pool.SetThreadCount(0);
	EXPECT_EQ(CColumnBandPool::GetCoreCount(), pool.GetThreadCount());
}

// Every band runs once, on workers when there are several threads; the
// calling thread alone hears of progress, which only grows and ends at the
// width of the world.
TEST(ColumnBandPool, RunsEveryBandOnceAndReportsProgressOnTheCallingThread)
{
	for (const uint32_t threads : {1u, 2u, 7u})
	{
		CColumnBandPool pool(threads);
		const std::vector<Band> bands = pool.MakeBands(300);
		std::vector<std::atomic<int>> runs(bands.size());
		std::atomic<bool> bOnCaller{false};
		const std::thread::id caller = std::this_thread::get_id();
		std::vector<uint64_t> progress;
		bool bProgressOnCaller = true;
		pool.Run(
			bands,
			[&](const Band& band) {
				++runs[band.uiIndex];
				if (std::this_thread::get_id() == caller)
					bOnCaller = true;
			},
			[&](uint64_t columnsDone) {
				bProgressOnCaller = bProgressOnCaller && std::this_thread::get_id() == caller;
				progress.push_back(columnsDone);
			});
		for (const std::atomic<int>& count : runs)
			EXPECT_EQ(1, count.load()) << threads << " threads";
		EXPECT_EQ(threads < 2, bOnCaller.load()) << threads << " threads";
		EXPECT_TRUE(bProgressOnCaller);
		ASSERT_FALSE(progress.empty());
		EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
		EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end()) << "a repeated report";
		EXPECT_EQ(300u, progress.back());
	}
}

// Neighbouring bands never run at the same time, and every even band has
// ended before the first odd one starts.
TEST(ColumnBandPool, AlternatingRunKeepsNeighboursApart)
{
	CColumnBandPool pool(6);
	const std::vector<Band> bands = pool.MakeBands(97);
	std::vector<std::atomic<bool>> running(bands.size());
	std::atomic<int> evenEnded{0};
	std::atomic<bool> bNeighboursOverlapped{false};
	std::atomic<bool> bOddTooEarly{false};
	const int evenBands = static_cast<int>((bands.size() + 1) / 2);
	std::vector<uint64_t> progress;
	pool.RunAlternating(
		bands,
		[&](const Band& band) {
			const size_t i = band.uiIndex;
			running[i] = true;
			if ((i > 0 && running[i - 1]) || (i + 1 < bands.size() && running[i + 1]))
				bNeighboursOverlapped = true;
			if (i % 2 == 1 && evenEnded.load() != evenBands)
				bOddTooEarly = true;
			std::this_thread::yield();
			running[i] = false;
			if (i % 2 == 0)
				++evenEnded;
		},
		[&](uint64_t columnsDone) { progress.push_back(columnsDone); });
	EXPECT_FALSE(bNeighboursOverlapped.load());
	EXPECT_FALSE(bOddTooEarly.load());
	ASSERT_FALSE(progress.empty());
	EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
	EXPECT_EQ(97u, progress.back());
}

// Workers have generators of their own: the calling thread's sequence goes
// on as if no band had run.
TEST(ColumnBandPool, WorkersLeaveTheCallingThreadsDrawsAlone)
{
	SRand(1234);
	const int expected[3] = {Rand(), Rand(), Rand()};
	SRand(1234);
	CColumnBandPool pool(4);
	pool.Run(pool.MakeBands(64), [](const Band&) {});
	for (const int value : expected)
		EXPECT_EQ(value, Rand());
	EXPECT_EQ(0u, pool.GetWorkersThatDrew());
}

TEST(ColumnBandPool, AWorkerThatDrawsIsCaught)
{
	MakeScratchFolder("band-pool");
	CColumnBandPool pool(2);
	const std::vector<Band> bands = pool.MakeBands(16);
	const auto runDrawing = [&] {
		pool.Run(bands, [](const Band& band) {
			if (band.uiIndex == 3)
				Rand();
		});
	};
#ifdef NDEBUG
	runDrawing();
	EXPECT_EQ(1u, pool.GetWorkersThatDrew());
	EXPECT_NE(std::string::npos, ReadLogText().find("a worker drew random numbers"));
#else
	::testing::FLAGS_gtest_death_test_style = "threadsafe";
	EXPECT_DEATH(runDrawing(), "drew random numbers");
#endif
}

} // namespace
