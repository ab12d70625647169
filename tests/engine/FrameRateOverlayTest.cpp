/*
 * Checks the layout and the limits of the frame rate overlay as plain numbers, with nothing drawn.
 * LayoutOverlayRow turns a value into digit cells placed from the right edge, and
 * GetOverlayDigitRectangles gives the shape within a cell. The remaining functions decide when a
 * value is flagged or capped.
 */
#include "engine/KelvraFrameRateOverlay.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> Xs(const std::vector<OverlayDigitCell>& cells)
{
	std::vector<int> xs;
	for (const OverlayDigitCell& cell : cells)
		xs.push_back(cell.m_iX);
	return xs;
}
}

TEST(FrameRateOverlay, RowsAreRightAligned)
{
	// Cells are 20 wide and 22 apart. The last starts at 800 - 3 - 20 = 777, the one before it at
	// 777 - 22 = 755.
	const std::vector<OverlayDigitCell> cells = LayoutOverlayRow(30, false, 800, 0);
	ASSERT_EQ(cells.size(), 2u);
	EXPECT_EQ(Xs(cells), (std::vector<int> {755, 777}));
	EXPECT_EQ(cells[0].m_uiDigit, 3u);
	EXPECT_EQ(cells[1].m_uiDigit, 0u);
	EXPECT_EQ(cells[0].m_iY, 0);
	// The last cell ends 3 pixels left of the right edge.
	EXPECT_EQ(cells[1].m_iX + 20, 800 - 3);
}

TEST(FrameRateOverlay, ZeroFrameRateShowsNothingButZeroTickShowsADigit)
{
	// The second argument decides whether a zero is shown as a digit or leaves the row empty.
	EXPECT_TRUE(LayoutOverlayRow(0, false, 800, 0).empty());
	const std::vector<OverlayDigitCell> tick = LayoutOverlayRow(0, true, 800, kOverlaySecondRowY);
	ASSERT_EQ(tick.size(), 1u);
	EXPECT_EQ(tick[0].m_uiDigit, 0u);
	EXPECT_EQ(tick[0].m_iX, 800 - 23);
	EXPECT_EQ(tick[0].m_iY, 33);
}

TEST(FrameRateOverlay, DigitsComeMostSignificantFirst)
{
	const std::vector<OverlayDigitCell> cells = LayoutOverlayRow(9071, false, 1024, 0);
	ASSERT_EQ(cells.size(), 4u);
	EXPECT_EQ(cells[0].m_uiDigit, 9u);
	EXPECT_EQ(cells[1].m_uiDigit, 0u);
	EXPECT_EQ(cells[2].m_uiDigit, 7u);
	EXPECT_EQ(cells[3].m_uiDigit, 1u);
}

TEST(FrameRateOverlay, FlagsAndCap)
{
	EXPECT_FALSE(IsFrameRateBelowTarget(30, 30));
	EXPECT_TRUE(IsFrameRateBelowTarget(12, 30));
	EXPECT_FALSE(IsFrameRateBelowTarget(12000, 30));
	EXPECT_EQ(CapOverlayFrameRate(12000), 9999u);
	EXPECT_EQ(CapOverlayFrameRate(31), 31u);
	// At 15 ticks a second a tick has 1000 / 15 = 66.7 milliseconds, so 66 still fits and 67 is
	// over.
	EXPECT_TRUE(IsTickOverrun(70, 15));
	EXPECT_TRUE(IsTickOverrun(67, 15));
	EXPECT_FALSE(IsTickOverrun(66, 15));
	EXPECT_FALSE(IsTickOverrun(0, 15));
}

TEST(FrameRateOverlay, DigitShapesStayInsideTheirCell)
{
	// Indexed by digit: a 1 is a single rectangle, an 8 takes five.
	const size_t expectedCounts[10] = {4, 1, 5, 4, 3, 5, 5, 2, 5, 5};
	for (uint32_t digit = 0; digit < 10; ++digit)
	{
		const std::vector<OverlayRectangle>& rectangles = GetOverlayDigitRectangles(digit);
		EXPECT_EQ(rectangles.size(), expectedCounts[digit]) << digit;
		for (const OverlayRectangle& rectangle : rectangles)
		{
			EXPECT_GE(rectangle.m_iLeft, 0);
			EXPECT_GE(rectangle.m_iTop, 0);
			EXPECT_LE(rectangle.m_iRight, 20);
			EXPECT_LE(rectangle.m_iBottom, 30);
		}
	}
}
