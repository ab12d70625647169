#include "engine/KelvraFrameStatistics.h"

#include <gtest/gtest.h>

TEST(FrameStatistics, LongestTickIsTakenWhenABatchOfRatePlusOneCompletes)
{
	CKelvraFrameStatistics statistics;
	for (int i = 0; i < 15; ++i)
		statistics.AddTickDuration(i == 4 ? 0.0425 : 0.010, 15);
	EXPECT_EQ(statistics.GetMaxTickTime(), 0u) << "15 samples are not a batch yet";
	statistics.AddTickDuration(0.001, 15);
	EXPECT_EQ(statistics.GetMaxTickTime(), 42u);
	// The next batch starts empty and the old result stays until it is full.
	for (int i = 0; i < 15; ++i)
		statistics.AddTickDuration(0.005, 15);
	EXPECT_EQ(statistics.GetMaxTickTime(), 42u);
	statistics.AddTickDuration(0.005, 15);
	EXPECT_EQ(statistics.GetMaxTickTime(), 5u);
}

TEST(FrameStatistics, AllZeroTicksGiveZero)
{
	CKelvraFrameStatistics statistics;
	for (int i = 0; i < 16; ++i)
		statistics.AddTickDuration(0.0, 15);
	EXPECT_EQ(statistics.GetMaxTickTime(), 0u);
}

TEST(FrameStatistics, AverageOfTruncatedRatesOverABatch)
{
	CKelvraFrameStatistics statistics;
	// The first frame has no previous duration and counts as 0.
	statistics.AddFrameDuration(0.0, 30);
	for (int i = 0; i < 29; ++i)
		statistics.AddFrameDuration(1.0 / 40.5, 30);
	EXPECT_EQ(statistics.GetAverageFrameRate(), 0u);
	statistics.AddFrameDuration(1.0 / 40.5, 30);
	// (0 + 30 x 40) / 31 with integer division.
	EXPECT_EQ(statistics.GetAverageFrameRate(), 38u);
}
