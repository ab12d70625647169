/*
 * Checks the random numbers that SRand and Rand give: their fixed sequence, their range and the
 * separation of threads. Draw takes values from the state of the thread that calls it, so the
 * thread cases compare its lists across threads. The main thread seeds first in each case, because
 * its state outlives a single case.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
std::vector<int> Draw(int count)
{
	std::vector<int> values;
	for (int i = 0; i < count; ++i)
		values.push_back(Rand());
	return values;
}
}

TEST(Random, FollowsTheClassicSequenceFromSeedOne)
{
	SRand(1);
	EXPECT_EQ(Draw(5), (std::vector<int> {41, 18467, 6334, 26500, 19169}));
}

TEST(Random, ResultsHoldFifteenBits)
{
	SRand(12345);
	int largest = 0;
	for (int i = 0; i < 100000; ++i)
	{
		const int value = Rand();
		ASSERT_GE(value, 0);
		ASSERT_LE(value, 32767);
		largest = std::max(largest, value);
	}
	// All fifteen bits are used, not fewer.
	EXPECT_GT(largest, 16383);
}

TEST(Random, SameSeedGivesSameSequence)
{
	SRand(777);
	const std::vector<int> first = Draw(20);
	SRand(777);
	EXPECT_EQ(Draw(20), first);
}

TEST(Random, EachThreadHasItsOwnState)
{
	SRand(99);
	const std::vector<int> expected = Draw(10);

	SRand(99);
	std::vector<int> mainValues = Draw(5);
	std::vector<int> otherValues;
	// Another thread that draws meanwhile neither shifts this thread's
	// sequence nor starts from this thread's seed.
	std::thread other([&otherValues] { otherValues = Draw(5); });
	other.join();
	// Five values before the other thread ran and five after must join into the ten of one
	// undisturbed run.
	const std::vector<int> rest = Draw(5);
	mainValues.insert(mainValues.end(), rest.begin(), rest.end());

	EXPECT_EQ(mainValues, expected);
	EXPECT_EQ(otherValues, (std::vector<int> {41, 18467, 6334, 26500, 19169}));
}

TEST(Random, SeedingInOneThreadLeavesAnotherAlone)
{
	SRand(1);
	std::thread other([] { SRand(424242); Rand(); });
	other.join();
	EXPECT_EQ(Rand(), 41);
}
