/*
 * Pins down the integer rounding of small drawing helpers: image alignment, tint alpha, progress
 * bar fill and the middle of a span. These need no display, only numbers in and out.
 */
#include "engine/KelvraDrawingMath.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct AlignmentCase
{
	int m_iAlignment;
	int m_iWidth;
	int m_iHeight;
	int m_iExpectedX;
	int m_iExpectedY;
};
}

class AlignmentTest : public ::testing::TestWithParam<AlignmentCase>
{
};

// Code 1 moves up by half the height, 2 moves left by half the width and 3 does both; other codes
// leave the position alone. Odd sizes round down: 41x7 under code 3 moves by 20 and 3, to 80, 97.
TEST_P(AlignmentTest, MovesByTruncatedHalves)
{
	int x = 100;
	int y = 100;
	AlignImagePosition(GetParam().m_iAlignment, GetParam().m_iWidth, GetParam().m_iHeight, x, y);
	EXPECT_EQ(x, GetParam().m_iExpectedX);
	EXPECT_EQ(y, GetParam().m_iExpectedY);
}

INSTANTIATE_TEST_SUITE_P(Codes, AlignmentTest,
                         ::testing::Values(AlignmentCase {0, 64, 32, 100, 100}, AlignmentCase {1, 64, 32, 100, 84},
                                           AlignmentCase {2, 64, 32, 68, 100}, AlignmentCase {3, 64, 32, 68, 84},
                                           AlignmentCase {5, 64, 32, 100, 100}, AlignmentCase {2, 41, 7, 80, 100},
                                           AlignmentCase {3, 41, 7, 80, 97}, AlignmentCase {-1, 64, 32, 100, 100}),
                         [](const ::testing::TestParamInfo<AlignmentCase>& info) {
	                         return "Case" + std::to_string(info.index);
                         });

// 255 / 0.5 is 510, or 0x1FE, whose low byte is 254; 255 / 0.25 is 1020, which leaves 252.
TEST(TintAlpha, IsTheLowByteOf255OverTheOpacity)
{
	EXPECT_EQ(TintAlphaByte(1.0f), 255);
	EXPECT_EQ(TintAlphaByte(0.5f), 254);
	EXPECT_EQ(TintAlphaByte(0.25f), 1020 & 0xFF);
}

// The expected values equal the left edge plus the percentage of the width less 4, truncated: 96 *
// 33 / 100 is 31, which gives 41.
TEST(ProgressBar, FillLeavesTwoPixelsLeftAndFourRightAtFull)
{
	EXPECT_EQ(ProgressBarFillRight(10, 110, 50), 58);
	EXPECT_EQ(ProgressBarFillRight(10, 110, 100), 106);
	EXPECT_EQ(ProgressBarFillRight(10, 110, 33), 41);
}

// The middle of -5 and 0 is -2.5; rounding down would give -3.
TEST(Diamond, CentreIsTruncatedTowardZero)
{
	EXPECT_EQ(TruncatedMiddle(0, 63), 31);
	EXPECT_EQ(TruncatedMiddle(-5, 0), -2);
	EXPECT_EQ(TruncatedMiddle(10, 20), 15);
}
