/*
 * Fixes the content and order of the tip list, the length of the countdown between tips and the
 * way a tip is drawn. The random tests seed the shared generator first, so their outcome is the
 * same on each run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Random.h"
#include "world/rules/GameTips.h"

namespace
{
	TEST(GameTipsTests, SixtyTipsInTheirOrderEachStartingWithTheTipMark)
	{
		const CGameTips tips;
		ASSERT_EQ(tips.GetTipCount(), 60u);
		for (const std::string& tip : tips.GetTips())
			EXPECT_EQ(tip.rfind("TIP: ", 0), 0u) << tip;
		EXPECT_EQ(tips.GetTips()[0], "TIP: Check out our forums at https://forum.example.org/tavrok");
		EXPECT_EQ(tips.GetTips()[1], "TIP: Right clicking makes a unit look in that direction");
		EXPECT_EQ(tips.GetTips()[20], "TIP: Protect your workers! They're useful but weak on their own.");
		EXPECT_EQ(tips.GetTips()[27], "TIP: Shooting someone in the shadows confers a 50% aim penalty");
		EXPECT_EQ(tips.GetTips()[59], "TIP: Groups assigned hotkeys can be selected and centered with Alt+[number]");
		const std::set<std::string> distinct(tips.GetTips().begin(), tips.GetTips().end());
		EXPECT_EQ(distinct.size(), 60u);
	}

	TEST(GameTipsTests, TheCountdownRunsTwelveThousandTicksAndWaitsAtZeroForARestart)
	{
		CGameTips tips;
		EXPECT_EQ(tips.GetTicksToNextTip(), 12000u);
		// These are 11,999 calls that return false; the one after the loop is the 12,000th and the
		// first to return true.
		for (uint32_t tick = 1; tick < 12000; ++tick)
			ASSERT_FALSE(tips.CountDown()) << tick;
		EXPECT_TRUE(tips.CountDown());
		EXPECT_EQ(tips.GetTicksToNextTip(), 0u);
		EXPECT_TRUE(tips.CountDown());
		tips.RestartCountdown();
		EXPECT_EQ(tips.GetTicksToNextTip(), 12000u);
	}

	TEST(GameTipsTests, ChosenTipsComeFromTheWholeList)
	{
		const CGameTips tips;
		SRand(77);
		std::set<std::string> seen;
		// With 60 tips, 3000 draws give each about 50 turns, so a tip left out of the draw would
		// show up as a smaller set.
		for (int i = 0; i < 3000; ++i)
			seen.insert(tips.ChooseTip());
		EXPECT_EQ(seen.size(), 60u);
	}

	TEST(GameTipsTests, ChoosingDrawsOneNumberAsTheTipIndex)
	{
		const CGameTips tips;
		SRand(5);
		const int first = Rand();
		const int second = Rand();
		// Seeding again replays the same two numbers: ChooseTip must use up the first, so that the
		// Rand() after it gives the second.
		SRand(5);
		EXPECT_EQ(tips.ChooseTip(), tips.GetTips()[static_cast<size_t>(first) % 60]);
		EXPECT_EQ(Rand(), second);
	}
}
