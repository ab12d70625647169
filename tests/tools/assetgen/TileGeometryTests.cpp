#include <gtest/gtest.h>

#include "tools/assetgen/TileGeometry.h"

TEST(TileGeometry, DiamondVerticesAndCorners)
{
	// Pixels just inside the four vertices.
	EXPECT_TRUE(IsInsideTopDiamond(31, 0));
	EXPECT_TRUE(IsInsideTopDiamond(32, 0));
	EXPECT_TRUE(IsInsideTopDiamond(1, 15));
	EXPECT_TRUE(IsInsideTopDiamond(62, 16));
	// The outermost columns belong to the side faces and the neighbours.
	EXPECT_FALSE(IsInsideTopDiamond(0, 16));
	EXPECT_FALSE(IsInsideTopDiamond(63, 15));
	EXPECT_TRUE(IsInsideTopDiamond(32, 31));
	// The four corners are outside.
	EXPECT_FALSE(IsInsideTopDiamond(0, 0));
	EXPECT_FALSE(IsInsideTopDiamond(63, 0));
	EXPECT_FALSE(IsInsideTopDiamond(0, 31));
	EXPECT_FALSE(IsInsideTopDiamond(63, 31));
}

// Top, left and right faces never overlap and leave no gap: in every column
// of the 64 x 72 block they cover one unbroken run of pixels, ending one
// level (40 px) below the top diamond's lower edge, so that neighbours and
// the block below meet exactly.
TEST(TileGeometry, FacesAndTopCoverTheBlockOnce)
{
	for (int x = 0; x < kSpriteWidth; ++x)
	{
		int first = -1, last = -1, lastTop = -1;
		for (int y = 0; y < kSpriteHeight; ++y)
		{
			int covered = IsInsideTopDiamond(x, y) ? 1 : 0;
			if (covered)
				lastTop = y;
			if (x < kFaceWidth && IsInsideLeftFace(x, y - 16))
				++covered;
			if (x >= kFaceWidth && IsInsideRightFace(x - kFaceWidth, y - 16))
				++covered;
			ASSERT_LE(covered, 1) << x << "," << y;
			if (covered)
			{
				if (first < 0)
					first = y;
				EXPECT_TRUE(last < 0 || last == y - 1) << "gap in column " << x << " at " << y;
				last = y;
			}
		}
		ASSERT_GE(first, 0) << x;
		if (lastTop >= 0)
		{
			EXPECT_EQ(last, lastTop + kLevelHeight) << x;
		}
	}
}

TEST(TileGeometry, FacesAreMirrorImages)
{
	for (int y = 0; y < kFaceHeight; ++y)
		for (int x = 0; x < kFaceWidth; ++x)
			EXPECT_EQ(IsInsideLeftFace(x, y), IsInsideRightFace(kFaceWidth - 1 - x, y));
	// Each face column holds one level of pixels.
	for (int x = 0; x < kFaceWidth; ++x)
	{
		int count = 0;
		for (int y = 0; y < kFaceHeight; ++y)
			count += IsInsideLeftFace(x, y) ? 1 : 0;
		EXPECT_EQ(count, kLevelHeight) << x;
	}
}
