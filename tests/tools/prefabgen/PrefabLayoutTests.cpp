/*
 * Feeds small layout texts through CPrefabLayout, first ParseText and then Build, and checks the
 * resulting cells, the prefab file text and the refusal of bad input. The plan test also walks the
 * world grid, to show that neighbours in the picture are neighbours in the game.
 */
#include "tools/prefabgen/PrefabLayout.h"

#include "world/GridGeometry.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{

// For layouts that must be valid. A failure is reported with the parser's message but does not
// stop the test, so the returned grid may then be incomplete.
PrefabGrid BuildLayout(const std::string& strText)
{
	CPrefabLayout layout;
	PrefabGrid grid;
	std::string strError;
	EXPECT_TRUE(layout.ParseText(strText, "", "test", strError)) << strError;
	EXPECT_TRUE(layout.Build(grid, strError)) << strError;
	return grid;
}

// Works only where no sprite is used twice, as a later cell would replace an earlier one.
std::map<uint32_t, std::pair<uint32_t, uint32_t>> CellsBySprite(const PrefabGrid& grid)
{
	std::map<uint32_t, std::pair<uint32_t, uint32_t>> mapCells;
	for (const PrefabCell& cell : grid.vecCells)
		mapCells[cell.key.uiSprite] = {cell.uiColumn, cell.uiRow};
	return mapCells;
}

TEST(PrefabLayout, GridLayoutKeepsColumnsAndRows)
{
	// Type 0 is air and yields no cell, so the three # and the one a make four. The picture of
	// level 1 may stop after one row although the grid has two.
	const PrefabGrid grid = BuildLayout("layout grid\nkey . 0 0\nkey # 10 0\nkey a 22 16\nlevels 2\nlevel 0\n#.#\n.a.\nlevel 1\n..#\n");
	EXPECT_EQ(3u, grid.uiColumns);
	EXPECT_EQ(2u, grid.uiRows);
	EXPECT_EQ(2u, grid.uiLevels);
	ASSERT_EQ(4u, grid.vecCells.size());
	// Column outermost, then row, then level.
	EXPECT_EQ(0u, grid.vecCells[0].uiColumn);
	EXPECT_EQ(1u, grid.vecCells[1].uiColumn);
	EXPECT_EQ(16u, grid.vecCells[1].key.uiSprite);
	EXPECT_EQ(2u, grid.vecCells[2].uiColumn);
	EXPECT_EQ(0u, grid.vecCells[2].uiLevel);
	EXPECT_EQ(1u, grid.vecCells[3].uiLevel);
}

// Neighbouring characters of a plan are diagonal neighbours on the grid once
// the prefab's row 0 sits on an odd world row, as the stamp puts it.
TEST(PrefabLayout, PlanNeighboursAreDiagonalNeighboursOnTheGrid)
{
	std::string strPicture;
	uint32_t uiSprite = 1;
	std::string strKeys;
	const char* kChars = "ABCDEFGHIJKLMNOP";
	for (int r = 0; r < 4; ++r)
	{
		for (int c = 0; c < 4; ++c)
		{
			const char ch = kChars[r * 4 + c];
			// Sprites 1 to 16 number the characters in reading order, so character (r, c) is found
			// again as sprite r * 4 + c + 1.
			strKeys += std::string("key ") + ch + " 22 " + std::to_string(uiSprite++) + "\n";
			strPicture += ch;
		}
		strPicture += "\n";
	}
	const PrefabGrid grid = BuildLayout(strKeys + "layout plan\nlevels 1\nlevel 0\n" + strPicture);
	// The plan is turned by 45 degrees: a character's row is r + c, from 0 to 6, hence seven rows
	// for a 4 x 4 picture.
	EXPECT_EQ(7u, grid.uiRows);
	const auto mapCells = CellsBySprite(grid);
	for (uint32_t r = 0; r < 4; ++r)
		for (uint32_t c = 0; c < 4; ++c)
		{
			const auto [uiColumn, uiRow] = mapCells.at(r * 4 + c + 1);
			EXPECT_EQ(c + r, uiRow);
			if (c + 1 < 4)
			{
				// Adding 1 moves the prefab's row 0 to world row 1, an odd one. Which column a
				// diagonal step leads to depends on whether the row is odd, so the comparison
				// below adds the same 1.
				EntityPos pos{uiColumn, uiRow + 1, 0};
				ASSERT_TRUE(StepDownRight(pos));
				const auto [uiRightColumn, uiRightRow] = mapCells.at(r * 4 + c + 2);
				EXPECT_EQ(uiRightColumn, pos.x) << r << "," << c;
				EXPECT_EQ(uiRightRow + 1, pos.y);
			}
			if (r + 1 < 4)
			{
				EntityPos pos{uiColumn, uiRow + 1, 0};
				ASSERT_TRUE(StepDownLeft(pos));
				const auto [uiBelowColumn, uiBelowRow] = mapCells.at((r + 1) * 4 + c + 1);
				EXPECT_EQ(uiBelowColumn, pos.x) << r << "," << c;
				EXPECT_EQ(uiBelowRow + 1, pos.y);
			}
		}
}

TEST(PrefabLayout, FileTextUsesCarriageReturnsAndEndsWithTerminator)
{
	const PrefabGrid grid = BuildLayout("key # 18 0\nlevels 1\nlevel 0\n#\n");
	EXPECT_EQ("-6\r\n1|1|1\r\n0,0,0,18,0,@,100\r\nTER", FormatPrefabFile(grid));
}

struct BadLayoutCase
{
	const char* pszName;
	const char* pszText;
};

TEST(PrefabLayout, RefusesBadLayouts)
{
	const BadLayoutCase cases[] = {
		{"unknown character", "levels 1\nlevel 0\n#\n"},
		{"object on air", "key . 0 5\nlevels 1\nlevel 0\n.\n"},
		{"type out of range", "key # 27 0\nlevels 1\nlevel 0\n#\n"},
		{"sprite out of range", "key # 1 237\nlevels 1\nlevel 0\n#\n"},
		{"level outside levels", "key # 1 0\nlevels 1\nlevel 1\n#\n"},
		{"no blocks", "key . 0 0\nlevels 1\nlevel 0\n...\n"},
		{"no levels line", "key # 1 0\n"},
	};
	for (const BadLayoutCase& c : cases)
	{
		CPrefabLayout layout;
		PrefabGrid grid;
		std::string strError;
		const bool bParsed = layout.ParseText(c.pszText, "", "test", strError);
		// Either stage may refuse the layout, and Build runs only if parsing succeeded. Whichever
		// stage it was must have left a message in strError.
		EXPECT_FALSE(bParsed && layout.Build(grid, strError)) << c.pszName;
		EXPECT_FALSE(strError.empty()) << c.pszName;
	}
}

} // namespace
