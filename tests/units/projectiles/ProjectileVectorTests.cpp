#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/Random.h"
#include "units/projectiles/ProjectileVector.h"

namespace
{
// Exact vectors: the screen points of the two cells (odd rows shifted half a
// column), the offsets at both ends and 40 pixels a level.
struct ExactCase
{
	const char* name;
	EntityPos from;
	EntityPos to;
	int32_t startX, startY, endX, endY;
	int32_t dx, dy, dz;
};
constexpr ExactCase kExactCases[] = {
	{"five columns right, muzzle right", {0, 4, 3}, {5, 4, 3}, 16, 0, 0, 0, 304, 0, 0},
	{"two levels lower", {2, 4, 5}, {2, 8, 3}, 0, 0, 0, 0, 0, 64, 80},
	{"one level higher", {2, 4, 3}, {2, 4, 4}, 0, 0, 0, 0, 0, 0, -40},
	{"even row to the odd row below", {3, 4, 3}, {3, 5, 3}, 0, 0, 0, 0, 32, 16, 0},
	{"odd row to the even row above", {3, 5, 3}, {3, 4, 3}, 0, 0, 0, 0, -32, -16, 0},
	{"up the screen, muzzle up", {3, 10, 3}, {3, 2, 3}, 0, -8, 0, 0, 0, -120, 0},
	{"offsets at both ends", {1, 1, 3}, {4, 2, 3}, -16, 8, 4, -2, 180, 6, 0},
};
}

TEST(ProjectileVectorTest, ExactVectorsGoFromPointToPoint)
{
	for (const ExactCase& c : kExactCases)
	{
		const ProjectileVector v =
			CalculateProjectileVector(c.from, c.to, c.startX, c.startY, c.endX, c.endY, true);
		EXPECT_EQ(v.iDeltaX, c.dx) << c.name;
		EXPECT_EQ(v.iDeltaY, c.dy) << c.name;
		EXPECT_EQ(v.iDeltaZ, c.dz) << c.name;
		const double length = std::sqrt(double(c.dx) * c.dx + double(c.dy) * c.dy + double(c.dz) * c.dz);
		EXPECT_DOUBLE_EQ(v.dLength, length) << c.name;
		EXPECT_DOUBLE_EQ(v.dUnitX * length, c.dx) << c.name;
		EXPECT_DOUBLE_EQ(v.dUnitY * length, c.dy) << c.name;
		EXPECT_DOUBLE_EQ(v.dUnitZ * length, c.dz) << c.name;
	}
}

TEST(ProjectileVectorTest, AShotAtItsOwnPointHasNoDirection)
{
	const ProjectileVector v = CalculateProjectileVector({4, 4, 3}, {4, 4, 3}, 0, 0, 0, 0, true);
	EXPECT_EQ(v.dLength, 0.0);
	EXPECT_EQ(v.dUnitX, 0.0);
	EXPECT_EQ(v.dUnitY, 0.0);
	EXPECT_EQ(v.dUnitZ, 0.0);
}

// A miss moves the end sideways by 2 to 5 tenths of a tile (one draw for both
// axes: 25/12, 38/19, 51/25 or 64/32 pixels), only across a straight shot,
// and six times in ten by 15 pixels in height.
TEST(ProjectileVectorTest, MissesStayWithinTheirSteps)
{
	struct Start
	{
		EntityPos from;
		EntityPos to;
	} const starts[] = {
		{{2, 10, 3}, {8, 10, 3}}, // level shot sideways: dy is 0
		{{4, 2, 3}, {4, 20, 3}},  // straight down the screen: dx is 0
		{{2, 2, 3}, {9, 13, 3}},  // any other
	};
	const int32_t stepsX[] = {25, 38, 51, 64};
	const int32_t stepsY[] = {12, 19, 25, 32};
	for (const Start& s : starts)
	{
		const ProjectileVector exact = CalculateProjectileVector(s.from, s.to, 0, 0, 0, 0, true);
		int heightMisses = 0;
		bool bBothAxesSeen = false;
		for (uint32_t seed = 1; seed <= 300; ++seed)
		{
			SRand(seed);
			const ProjectileVector v = CalculateProjectileVector(s.from, s.to, 0, 0, 0, 0, false);
			const int32_t mx = std::abs(v.iDeltaX - exact.iDeltaX);
			const int32_t my = std::abs(v.iDeltaY - exact.iDeltaY);
			const int32_t mz = std::abs(v.iDeltaZ - exact.iDeltaZ);
			if (exact.iDeltaX == 0)
			{
				EXPECT_EQ(my, 0);
			}
			else if (exact.iDeltaY == 0)
			{
				EXPECT_EQ(mx, 0);
			}
			ASSERT_TRUE(mx != 0 || my != 0) << seed;
			int stepX = -1;
			int stepY = -1;
			for (int i = 0; i < 4; ++i)
			{
				stepX = mx == stepsX[i] ? i : stepX;
				stepY = my == stepsY[i] ? i : stepY;
			}
			EXPECT_TRUE(mx == 0 || stepX >= 0) << mx;
			EXPECT_TRUE(my == 0 || stepY >= 0) << my;
			if (mx != 0 && my != 0)
			{
				bBothAxesSeen = true;
				EXPECT_EQ(stepX, stepY) << "one size for both axes";
			}
			EXPECT_TRUE(mz == 0 || mz == 15) << mz;
			heightMisses += mz != 0;
		}
		EXPECT_GT(heightMisses, 130);
		EXPECT_LT(heightMisses, 230);
		EXPECT_EQ(bBothAxesSeen, exact.iDeltaX != 0 && exact.iDeltaY != 0);
	}
}
