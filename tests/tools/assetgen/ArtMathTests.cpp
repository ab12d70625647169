/*
 * Pins exact results of the asset generator's small numeric helpers, edge cases included; the
 * tests share no state.
 */
#include "tools/assetgen/ArtMath.h"

#include <gtest/gtest.h>

TEST(ArtMath, WrapIndexBringsNegativeAndLargeValuesIntoThePeriod)
{
	struct Case
	{
		int m_iValue;
		int m_iPeriod;
		int m_iExpected;
	};
	// A C++ remainder keeps the dividend's sign: -5 % 4 is -1, which must come out as 3. A period
	// of zero or less returns the value unchanged.
	for (const Case& c : {Case {0, 4, 0}, Case {3, 4, 3}, Case {4, 4, 0}, Case {9, 4, 1}, Case {-1, 4, 3},
	                      Case {-4, 4, 0}, Case {-5, 4, 3}, Case {7, 0, 7}, Case {-7, -3, -7}})
		EXPECT_EQ(WrapIndex(c.m_iValue, c.m_iPeriod), c.m_iExpected) << c.m_iValue << " in " << c.m_iPeriod;
}

TEST(ArtMath, ClampsToTheUnitRangeAndToBytes)
{
	EXPECT_EQ(Clamp01(-0.5f), 0.0f);
	EXPECT_EQ(Clamp01(0.25f), 0.25f);
	EXPECT_EQ(Clamp01(1.5f), 1.0f);
	EXPECT_EQ(ClampByte(-3.0f), 0);
	// Fractions are rounded, not cut off: truncation would give 127 here too.
	EXPECT_EQ(ClampByte(127.5f), 128);
	EXPECT_EQ(ClampByte(127.4f), 127);
	EXPECT_EQ(ClampByte(300.0f), 255);
}

TEST(ArtMath, SmoothStepIsFlatAtBothEndsAndHalfInTheMiddle)
{
	EXPECT_EQ(SmoothStep(0.0f), 0.0f);
	EXPECT_EQ(SmoothStep(0.5f), 0.5f);
	EXPECT_EQ(SmoothStep(1.0f), 1.0f);
}

TEST(ArtMath, MixBitsSpreadsNeighbouringInputs)
{
	EXPECT_EQ(MixBits(0u), 0u);
	EXPECT_NE(MixBits(1u), MixBits(2u));
	EXPECT_EQ(MixBits(12345u), MixBits(12345u));
}
