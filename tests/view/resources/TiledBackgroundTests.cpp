/*
 * Checks the arithmetic that covers a display with scrolled background tiles, and the counter that
 * drives the scroll. A table fixes exact layouts, a sweep over sizes and scrolls then checks that
 * no edge is left bare, and the last test steps the counter across its wrap.
 */
#include "view/resources/TiledBackground.h"
#include "view/resources/GameResources.h"

#include <gtest/gtest.h>

namespace
{
	struct LayoutCase
	{
		uint32_t displayWidth;
		uint32_t displayHeight;
		uint32_t tileWidth;
		uint32_t tileHeight;
		uint32_t scroll;
		TiledBackgroundLayout expected;
	};

	// The counts are ceil(display / tile) + 1. The shift is the scroll within
	// one tile: the same as the plain scroll for the 1024-pixel tile the game
	// ships, and for smaller tiles what keeps the display covered.
	const LayoutCase kLayoutCases[] = {
		{1024, 768, 256, 256, 0, {0, 0, 5, 4}},
		{1024, 768, 256, 256, 100, {-100, -100, 5, 4}},
		{1024, 768, 256, 256, 1023, {-255, -255, 5, 4}},
		{1024, 768, 1024, 1024, 0, {0, 0, 2, 2}},
		{1024, 768, 1024, 1024, 1023, {-1023, -1023, 2, 2}},
		{1920, 1080, 1024, 1024, 700, {-700, -700, 3, 3}},
		{1000, 700, 300, 200, 450, {-150, -50, 5, 5}},
		{1024, 768, 0, 256, 10, {0, 0, 0, 0}},
	};
}

TEST(TiledBackground, LayoutCoversTheDisplayForEveryScroll)
{
	for (const LayoutCase& c : kLayoutCases)
	{
		// For a 1000x700 display with 300x200 tiles and scroll 450, the shift is 450 mod 300 = 150
		// and 450 mod 200 = 50, with 4 + 1 columns and 4 + 1 rows. A tile of width 0 must give an
		// empty layout.
		const TiledBackgroundLayout layout =
			ComputeTiledBackgroundLayout(c.displayWidth, c.displayHeight, c.tileWidth, c.tileHeight, c.scroll);
		SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight << " tile " << c.tileWidth << "x"
		                                << c.tileHeight << " scroll " << c.scroll);
		EXPECT_EQ(layout.m_iX, c.expected.m_iX);
		EXPECT_EQ(layout.m_iY, c.expected.m_iY);
		EXPECT_EQ(layout.m_uiColumns, c.expected.m_uiColumns);
		EXPECT_EQ(layout.m_uiRows, c.expected.m_uiRows);
	}
}

TEST(TiledBackground, NoScrollLeavesAnUncoveredStrip)
{
	for (uint32_t tile : {64u, 256u, 300u, 1024u})
	{
		for (uint32_t scroll = 0; scroll < GameResources::kBackgroundScrollPeriod; scroll += 7)
		{
			const TiledBackgroundLayout layout = ComputeTiledBackgroundLayout(1920, 1080, tile, tile, scroll);
			EXPECT_LE(layout.m_iX, 0);
			// The cast keeps the sum signed, since the shift is negative. With tile 300 and scroll
			// 294, eight columns end at 2400 - 294 = 2106, past 1920.
			EXPECT_GE(layout.m_iX + static_cast<int>(layout.m_uiColumns * tile), 1920) << tile << " " << scroll;
			EXPECT_GE(layout.m_iY + static_cast<int>(layout.m_uiRows * tile), 1080) << tile << " " << scroll;
		}
	}
}

TEST(TiledBackground, ScrollRunsZeroTo1023AndWraps)
{
	GameResources resources;
	resources.m_uiBackgroundScroll = 1022;
	resources.AdvanceBackgroundScroll();
	EXPECT_EQ(resources.m_uiBackgroundScroll, 1023u);
	resources.AdvanceBackgroundScroll();
	EXPECT_EQ(resources.m_uiBackgroundScroll, 0u);
}
