#include <gtest/gtest.h>

#include "view/hud/HudRules.h"

namespace
{
constexpr ColourRGB kWhite{255, 255, 255};
constexpr ColourRGB kRed{255, 0, 0};
constexpr ColourRGB kLightRed{255, 119, 119};

// A counter's percentage and the colours of its two blink phases (ticks 0
// to 4 of the ten-tick cycle, then 5 to 9). With no silo the capacity is 50.
struct FillCase
{
	uint32_t amount;
	uint32_t capacity;
	uint32_t percent;
	ColourRGB first;
	ColourRGB second;
};
const FillCase kFillCases[] = {
    {0, 50, 0, kWhite, kWhite},
    {39, 50, 78, kWhite, kWhite},
    {40, 50, 80, kWhite, kLightRed},
    {44, 50, 88, kWhite, kLightRed},
    {45, 50, 90, kRed, kLightRed},
    {49, 50, 98, kRed, kLightRed},
    {50, 50, 100, kRed, kRed},
    {175, 50, 350, kRed, kRed},
    {199, 200, 99, kRed, kLightRed},
    {29, 100, 28, kWhite, kWhite}, // 0.29 x 100 falls just short of 29
};
}

TEST(HudRules, ACountersPercentageBlinksTowardsRedAsTheStoreFills)
{
	for (const FillCase& test : kFillCases)
	{
		const uint32_t percent = GetResourceFillPercent(test.amount, test.capacity);
		EXPECT_EQ(percent, test.percent) << test.amount << " of " << test.capacity;
		for (uint32_t tick = 0; tick < 10; ++tick)
			EXPECT_EQ(GetFillPercentColour(percent, tick), tick < 5 ? test.first : test.second)
			    << test.amount << " at tick " << tick;
	}
	EXPECT_EQ(GetResourceFillPercent(10, 0), 0u);
}

TEST(HudRules, LargeAmountsTakeTheSmallerFontTwoPixelsLower)
{
	const CounterTextLayout small = GetCounterTextLayout(9999, 768);
	EXPECT_TRUE(small.bLargeFont);
	EXPECT_EQ(small.uiAmountY, 768u - 34);
	EXPECT_EQ(small.uiPercentY, 768u - 19);
	const CounterTextLayout large = GetCounterTextLayout(10000, 768);
	EXPECT_FALSE(large.bLargeFont);
	EXPECT_EQ(large.uiAmountY, 768u - 32);
	EXPECT_EQ(large.uiPercentY, 768u - 17);
}

TEST(HudRules, TheLabelOfTheSlotUnderThePointerShowsInTheBottomRow)
{
	const uint32_t x0 = 1024 - 369;
	const uint32_t h = 768;
	uint32_t slot = 99;
	EXPECT_FALSE(GetHoveredCounterSlot(x0 + 10, h - 62, x0, h, slot));
	ASSERT_TRUE(GetHoveredCounterSlot(x0 + 10, h - 61, x0, h, slot));
	EXPECT_EQ(slot, 0u);
	EXPECT_FALSE(GetHoveredCounterSlot(x0 + 45, h - 30, x0, h, slot)) << "on a slot's edge";
	ASSERT_TRUE(GetHoveredCounterSlot(x0 + 46, h - 30, x0, h, slot));
	EXPECT_EQ(slot, 1u);
	ASSERT_TRUE(GetHoveredCounterSlot(x0 + 45 * 7 + 44, h, x0, h, slot));
	EXPECT_EQ(slot, 7u);
	EXPECT_FALSE(GetHoveredCounterSlot(x0 + 45 * 8 + 1, h - 30, x0, h, slot));
	EXPECT_FALSE(GetHoveredCounterSlot(x0, h - 30, x0, h, slot));
}

TEST(HudRules, AnOfferIsBoughtOnTheLeftStripOfItsRow)
{
	const uint32_t w = 1024;
	uint32_t offer = 99;
	ASSERT_TRUE(GetSupplyOfferAt(w - 234, 68, w, 3, offer));
	EXPECT_EQ(offer, 0u);
	ASSERT_TRUE(GetSupplyOfferAt(w - 185, 68 + 66 * 2 + 65, w, 3, offer));
	EXPECT_EQ(offer, 2u);
	EXPECT_FALSE(GetSupplyOfferAt(w - 184, 100, w, 3, offer));
	EXPECT_FALSE(GetSupplyOfferAt(w - 235, 100, w, 3, offer));
	EXPECT_FALSE(GetSupplyOfferAt(w - 200, 67, w, 3, offer));
	EXPECT_FALSE(GetSupplyOfferAt(w - 200, 68 + 3 * 66, w, 3, offer)) << "below the last row";
	EXPECT_FALSE(GetSupplyOfferAt(w - 200, 100, w, 0, offer));
}
