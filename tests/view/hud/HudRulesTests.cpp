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

TEST(HudRules, ACountersTextsKeepAGapToEachOtherAndToTheBottomEdge)
{
	// Line heights of the large and the medium font: the game's own are 21
	// and 16, taller than the 15 pixels between the two texts. The gap is 2
	// pixels; the icon above the texts ends 38 above the bottom edge.
	struct Case
	{
		uint32_t amount;
		uint32_t large;
		uint32_t medium;
		bool bLargeFont;
		uint32_t amountY;
		uint32_t percentY;
	};
	const Case cases[] = {
	    // The game's fonts: a large amount would reach 3 pixels into the
	    // icon, so every amount takes the medium font, lifted 4 together
	    // with its percentage.
	    {9999, 21, 16, false, 768 - 36, 768 - 18},
	    {100, 21, 16, false, 768 - 36, 768 - 18},
	    {10000, 21, 16, false, 768 - 36, 768 - 18},
	    // A large line that the lift takes just up to the icon stays large.
	    {9999, 18, 16, true, 768 - 38, 768 - 18},
	    {9999, 19, 16, false, 768 - 36, 768 - 18}, // one pixel further would enter the icon
	    // Short lines keep their places; the percentage keeps the gap below.
	    {9999, 16, 12, true, 768 - 34, 768 - 16},
	    {9999, 15, 12, true, 768 - 34, 768 - 17},
	    {10000, 15, 12, false, 768 - 32, 768 - 17},
	    {10000, 12, 12, false, 768 - 32, 768 - 17},
	};
	for (const Case& c : cases)
	{
		const CounterTextLayout layout = GetCounterTextLayout(c.amount, 768, c.large, c.medium);
		EXPECT_EQ(layout.bLargeFont, c.bLargeFont) << c.amount << " with lines of " << c.large << " and " << c.medium;
		EXPECT_EQ(layout.uiAmountY, c.amountY) << c.amount << " with lines of " << c.large << " and " << c.medium;
		EXPECT_EQ(layout.uiPercentY, c.percentY) << c.amount << " with lines of " << c.large << " and " << c.medium;
		// Clear of each other and of the edge by at least the gap.
		const uint32_t amountHeight = c.bLargeFont ? c.large : c.medium;
		EXPECT_GE(layout.uiPercentY, layout.uiAmountY + amountHeight + 2) << c.amount;
		EXPECT_LE(layout.uiPercentY + c.medium, 768u - 2) << c.amount;
	}
}

TEST(HudRules, ACountersTextsFitItsSlotForAny32BitValue)
{
	const std::pair<uint32_t, const char*> amounts[] = {
	    {0, "0"},           {9999, "9999"},   {99999, "99999"},      {100000, "100k"},
	    {999999, "999k"},   {1000000, "1M"},  {999999999, "999M"},   {4294967295u, "4G"},
	};
	for (const auto& [amount, text] : amounts)
		EXPECT_EQ(FormatCounterAmount(amount), text);
	const std::pair<uint32_t, const char*> percents[] = {{0, "0%"}, {100, "100%"}, {999, "999%"}, {1000, "999%"},
	                                                      {4294967295u, "999%"}};
	for (const auto& [percent, text] : percents)
		EXPECT_EQ(FormatFillPercent(percent), text);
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
