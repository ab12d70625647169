/*
 * Checks the position helpers of CGameLogic: the text form of a position, removal from a list, and
 * the order and number of cells walked around a centre. Exact tables cover small radii, a counting
 * test compares larger diamonds with GetGridDistance, and the test of the neighbouring levels
 * builds its expectation from GetAreaPositions, so it relies on the area tests holding.
 * GetAreaPositions appends to the list it is given, while GetSurroundingPositions replaces the
 * contents.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "world/GridGeometry.h"
#include "world/rules/GameLogic.h"

namespace
{
	// A world larger than every area below, so that no case is cut.
	constexpr GridExtent kExtent{128, 256};

	std::vector<EntityPos> OnLevel(std::initializer_list<std::pair<uint32_t, uint32_t>> cells, uint32_t level)
	{
		std::vector<EntityPos> result;
		for (const auto& cell : cells)
			result.emplace_back(cell.first, cell.second, level);
		return result;
	}

	struct TextCase
	{
		EntityPos pos;
		const char* pszText;
	};

	// A kInvalidCoordinate in y or in the level alone is enough for the [INVALID] text, and so is
	// a default-made position; 4294967294 still prints as a plain unsigned number.
	const TextCase kTextCases[] = {
		{{12, 40, 3}, "[12.40.3]"},
		{{3, 700, 23}, "[3.700.23]"},
		{{0, 0, 0}, "[0.0.0]"},
		{{4294967294u, 1, 2}, "[4294967294.1.2]"},
		{{}, "[INVALID]"},
		{{5, kInvalidCoordinate, 1}, "[INVALID]"},
		{{5, 6, kInvalidCoordinate}, "[INVALID]"},
	};

	TEST(GameLogicPositionsTests, PositionToText)
	{
		for (const TextCase& c : kTextCases)
			EXPECT_EQ(CGameLogic::PositionToText(c.pos), c.pszText);
	}

	TEST(GameLogicPositionsTests, RemovePositionErasesOnlyTheFirstMatch)
	{
		std::vector<EntityPos> positions = {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}};
		// Differs from the stored entries in the level alone, so all three coordinates must take
		// part in the match.
		EXPECT_FALSE(CGameLogic::RemovePosition(positions, {1, 2, 4}));
		EXPECT_EQ(positions.size(), 3u);
		EXPECT_TRUE(CGameLogic::RemovePosition(positions, {1, 2, 3}));
		EXPECT_EQ(positions, (std::vector<EntityPos>{{4, 5, 6}, {1, 2, 3}}));
	}

	// Radius 0 and 1 both give the centre alone, radius 2 adds a ring of 8. A ring cut at the
	// corner is not merely shortened: from (0,0) the walk lists the centre twice and reaches
	// (0,4), four rows down, where the open case reaches two.
	struct AreaCase
	{
		EntityPos centre;
		uint32_t uiRadius;
		std::vector<EntityPos> vecExpected;
	};

	// The walk order the rules picking from the list depend on, in the open and
	// cut off at the top-left corner, where a cell comes twice.
	const AreaCase kAreaCases[] = {
		{{10, 10, 4}, 0, OnLevel({{10, 10}}, 4)},
		{{10, 10, 4}, 1, OnLevel({{10, 10}}, 4)},
		{{10, 10, 4}, 2, OnLevel({{10, 10}, {9, 10}, {9, 9}, {10, 8}, {10, 9}, {11, 10}, {10, 11}, {10, 12}, {9, 11}}, 4)},
		{{0, 0, 2}, 2, OnLevel({{0, 0}, {0, 0}, {0, 1}, {1, 2}, {0, 3}, {0, 4}}, 2)},
		{{3, 1, 0}, 2, OnLevel({{3, 1}, {2, 1}, {3, 0}, {3, 1}, {4, 2}, {3, 3}, {3, 4}, {2, 3}}, 0)},
	};

	TEST(GameLogicPositionsTests, AreaPositionsWalkTheRingsInOrder)
	{
		for (const AreaCase& c : kAreaCases)
		{
			SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " radius " << c.uiRadius);
			std::vector<EntityPos> out = {{99, 99, 99}};
			CGameLogic::GetAreaPositions(c.centre, c.uiRadius, kExtent, out);
			std::vector<EntityPos> expected = {{99, 99, 99}};
			expected.insert(expected.end(), c.vecExpected.begin(), c.vecExpected.end());
			EXPECT_EQ(out, expected);
		}
	}

	TEST(GameLogicPositionsTests, AreaInTheOpenIsTheDiamondOfCellsWithinRadiusLessOneSteps)
	{
		const EntityPos centre(40, 41, 7);
		for (uint32_t radius = 1; radius <= 7; ++radius)
		{
			SCOPED_TRACE(radius);
			std::vector<EntityPos> out;
			CGameLogic::GetAreaPositions(centre, radius, kExtent, out);
			const uint32_t k = radius - 1;
			// Ring i holds 8 * i cells, so radius 3 gives k = 2 and 1 + 8 + 16 = 25 cells, and
			// radius 7 gives 169.
			EXPECT_EQ(out.size(), 1 + 4 * k * (k + 1));

			const std::set<EntityPos> cells(out.begin(), out.end());
			EXPECT_EQ(cells.size(), out.size()) << "no cell twice";
			std::set<EntityPos> diamond;
			for (uint32_t x = 20; x < 60; ++x)
				for (uint32_t y = 10; y < 80; ++y)
				{
					const EntityPos pos(x, y, 7);
					if (GetGridDistance(pos, centre, false).m_uiDistance <= k)
						diamond.insert(pos);
				}
			EXPECT_EQ(cells, diamond);
		}
	}

	TEST(GameLogicPositionsTests, AreaIsNotCutAtTheRightOrBottomEdge)
	{
		std::vector<EntityPos> out;
		// The centre lies far outside the 128 by 256 extent and still yields the full 25 cells, so
		// code that indexes the world with them must check their range itself.
		CGameLogic::GetAreaPositions({5000, 9000, 1}, 3, kExtent, out);
		EXPECT_EQ(out.size(), 25u);
	}

	TEST(GameLogicPositionsTests, SurroundingPositionsAddTheLevelsAboveAndBelow)
	{
		std::vector<EntityPos> out = {{1, 1, 1}};
		// Level 0 has no level below, yet an entry for it stays in the list with
		// kInvalidCoordinate as its level; users of the list have to expect that.
		CGameLogic::GetSurroundingPositions({10, 10, 0}, 1, kExtent, false, out);
		EXPECT_EQ(out, (std::vector<EntityPos>{{10, 10, 0}, {10, 10, 1}, {10, 10, kInvalidCoordinate}}));

		CGameLogic::GetSurroundingPositions({10, 10, 5}, 3, kExtent, false, out);
		std::vector<EntityPos> expected;
		CGameLogic::GetAreaPositions({10, 10, 5}, 3, kExtent, expected);
		// The neighbouring levels get a radius one smaller, the level above before the one below.
		CGameLogic::GetAreaPositions({10, 10, 6}, 2, kExtent, expected);
		CGameLogic::GetAreaPositions({10, 10, 4}, 2, kExtent, expected);
		EXPECT_EQ(out.size(), 25u + 9u + 9u);
		EXPECT_EQ(out, expected);

		CGameLogic::GetSurroundingPositions({10, 10, 5}, 3, kExtent, true, out);
		EXPECT_EQ(out.size(), 25u);
	}

	// A radius from outside must not walk rings without end: from the
	// corners, an edge and the middle of a small world, the area of a huge
	// radius is that of the radius that reaches the world's furthest cell.
	TEST(GameLogicPositionsTests, AHugeRadiusWalksNoRingBeyondTheWorld)
	{
		constexpr GridExtent kSmall{6, 12};
		for (const EntityPos& centre : {EntityPos(0, 0, 1), EntityPos(5, 11, 1), EntityPos(0, 7, 1), EntityPos(3, 5, 1)})
		{
			SCOPED_TRACE(testing::Message() << centre.x << "," << centre.y);
			std::vector<EntityPos> huge;
			CGameLogic::GetAreaPositions(centre, UINT32_MAX, kSmall, huge);
			const uint32_t bound = BoundReachToGrid(centre, UINT32_MAX, kSmall);
			std::vector<EntityPos> reaching;
			// Walking in the larger kExtent is a fair comparison because the right and bottom
			// edges cut nothing; the extent matters here through the bound on the radius.
			CGameLogic::GetAreaPositions(centre, bound, kExtent, reaching);
			EXPECT_EQ(huge, reaching);
			EXPECT_LE(huge.size(), 1u + 4u * bound * (bound + 1));
		}
	}

	TEST(GameLogicPositionsTests, SurroundingPositionsOfRadiusZeroStaySmall)
	{
		std::vector<EntityPos> out;
		// Radius 0 less one would wrap to 4294967295 in unsigned arithmetic; the neighbouring
		// levels must get one cell each instead.
		CGameLogic::GetSurroundingPositions({10, 10, 5}, 0, kExtent, false, out);
		EXPECT_EQ(out, (std::vector<EntityPos>{{10, 10, 5}, {10, 10, 6}, {10, 10, 4}}));
	}
}
