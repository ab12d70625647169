#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/MapViewLayout.h"

namespace
{
// The world view of a 1024 x 768 display at column 10, row 20: 17 columns
// and 48 rows, cells of 64 x 16.
AlertArea WorldViewArea()
{
	AlertArea area;
	area.iFirstColumn = 10;
	area.iFirstRow = 20;
	area.iLastColumn = 27;
	area.iLastRow = 68;
	area.uiScreenWidth = 1024;
	area.uiScreenHeight = 768;
	area.uiCellWidth = 64;
	area.uiCellHeight = 16;
	return area;
}

struct PlacementCase
{
	uint32_t uiColumn;
	uint32_t uiRow;
	bool bOffArea;
	EAlertImage eArrow;
	int64_t iX;
	int64_t iY;
};

// Each side and corner beyond the area, the edges themselves, and a point
// inside.
const PlacementCase kPlacementCases[] = {
    {2, 40, true, eAlertWest, 128, 320},
    {200, 40, true, eAlertEast, 1024 - 128, 320},
    {12, 3, true, eAlertNorth, 128, 128},       // held at the inset
    {20, 300, true, eAlertSouth, 640, 768 - 128},
    {0, 0, true, eAlertNorthWest, 128, 128},
    {90, 0, true, eAlertNorthEast, 1024 - 128, 128},
    {0, 500, true, eAlertSouthWest, 128, 768 - 128},
    {90, 500, true, eAlertSouthEast, 1024 - 128, 768 - 128},
    {27, 68, false, eAlertNorth, 17 * 64, 48 * 16}, // the last column and row are inside
    {10, 20, false, eAlertNorth, 0, 0},
    {15, 30, false, eAlertNorth, 5 * 64, 10 * 16},
};
}

TEST(AlertPlacement, ArrowsOnlyBeyondTheArea)
{
	for (const PlacementCase& c : kPlacementCases)
	{
		const AlertPlacement placement = PlaceAlert(c.uiColumn, c.uiRow, WorldViewArea());
		EXPECT_EQ(placement.bOffArea, c.bOffArea) << c.uiColumn << ", " << c.uiRow;
		if (c.bOffArea)
		{
			EXPECT_EQ(placement.eArrow, c.eArrow) << c.uiColumn << ", " << c.uiRow;
		}
		EXPECT_EQ(placement.iX, c.iX) << c.uiColumn << ", " << c.uiRow;
		EXPECT_EQ(placement.iY, c.iY) << c.uiColumn << ", " << c.uiRow;
	}
}

// The full map near the world's top-left corner starts before the first
// column and row; a cell it shows is inside, not an arrow.
TEST(AlertPlacement, AnAreaReachingPastTheWorldsCornerStillHoldsItsCells)
{
	AlertArea area;
	area.iFirstColumn = -24;
	area.iFirstRow = -24;
	area.iLastColumn = 40;
	area.iLastRow = 72;
	area.uiScreenWidth = 1024;
	area.uiScreenHeight = 768;
	area.uiCellWidth = 16;
	area.uiCellHeight = 8;
	const AlertPlacement placement = PlaceAlert(2, 3, area);
	EXPECT_FALSE(placement.bOffArea);
	EXPECT_EQ(placement.iX, (2 + 24) * 16);
	EXPECT_EQ(placement.iY, (3 + 24) * 8);
}

namespace
{
class OffscreenAlertTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 40, 80, 10, 2);
	}

	void Draw(uint32_t kind, const EntityPos& pos, const AlertArea& area)
	{
		m_Painter.Clear();
		m_spView->DrawOffscreenAlerts(kind, {pos}, area.iFirstColumn, area.iFirstRow, area.iLastColumn, area.iLastRow,
		                              area.uiCellWidth, area.uiCellHeight);
	}

	std::unique_ptr<CPanelTestView> m_spView;
};
}

TEST_F(OffscreenAlertTest, ArrowsPulseAndUseTheSetOfTheirKind)
{
	m_spView->SetTickCycle(9);
	Draw(1, EntityPos(0, 0, 2), WorldViewArea());
	ASSERT_EQ(m_Painter.m_vecCalls.size(), 1u);
	const PaintCall& arrow = m_Painter.m_vecCalls[0];
	EXPECT_EQ(arrow.uiHandle, m_Resources.m_uiSpriteMapviewAlertmpcNorthwest);
	EXPECT_EQ(arrow.iAnchor, IPanelPainter::eAnchorCentre);
	EXPECT_NEAR(arrow.fOpacity, 1.7f, 1e-5);
	m_spView->SetTickCycle(0);
	Draw(2, EntityPos(90, 40, 2), WorldViewArea());
	EXPECT_EQ(m_Painter.m_vecCalls[0].uiHandle, m_Resources.m_uiSpriteMapviewAlertppcEast);
	EXPECT_NEAR(m_Painter.m_vecCalls[0].fOpacity, 0.8f, 1e-5);
	Draw(7, EntityPos(90, 40, 2), WorldViewArea());
	EXPECT_EQ(m_Painter.m_vecCalls[0].uiHandle, m_Resources.m_uiSpriteMapviewAlertEast);
}

// Inside the area: nothing on the view layer, the level-above marker above
// it, nothing for an uncovered thing below it and the level-below marker,
// moved down 40 pixels a level, for a covered one.
TEST_F(OffscreenAlertTest, InsideTheAreaOnlyHiddenLevelsAreMarked)
{
	const AlertArea area = WorldViewArea();
	const int x = 5 * 64;
	const int y = 10 * 16;
	m_spView->SetViewLayer(3);
	Draw(0, EntityPos(15, 30, 2), area);
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());

	Draw(0, EntityPos(15, 30, 4), area);
	ASSERT_EQ(m_Painter.m_vecCalls.size(), 1u);
	EXPECT_EQ(m_Painter.m_vecCalls[0].uiHandle, m_Resources.m_uiSpriteMapviewAlertLevelabove);
	EXPECT_EQ(m_Painter.m_vecCalls[0].iAnchor, IPanelPainter::eAnchorLeftMiddle);
	EXPECT_EQ(m_Painter.m_vecCalls[0].iX, x);
	EXPECT_EQ(m_Painter.m_vecCalls[0].iY, y);

	// Seen from layer 6, a unit on the ground (level 2) is not covered.
	m_spView->SetViewLayer(6);
	Draw(0, EntityPos(15, 30, 2), area);
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	// A roof at level 5 covers it.
	m_spView->GetWorldMap().GetBlockAt(5, 15, 30)->SetType(eBlockStone);
	Draw(0, EntityPos(15, 30, 2), area);
	ASSERT_EQ(m_Painter.m_vecCalls.size(), 1u);
	EXPECT_EQ(m_Painter.m_vecCalls[0].uiHandle, m_Resources.m_uiSpriteMapviewAlertLevelbelow);
	EXPECT_EQ(m_Painter.m_vecCalls[0].iY, y + (6 - 2) * 40);
	// Water does not cover in this test.
	m_spView->GetWorldMap().GetBlockAt(5, 15, 30)->SetType(eBlockWater);
	Draw(0, EntityPos(15, 30, 2), area);
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
}

// The fault this guards against: with the area's first column and row
// before the world's first, a visible alert near the top-left corner came
// out as an arrow at the edge.
TEST_F(OffscreenAlertTest, AVisibleAlertNearTheWorldsTopLeftIsNotAnArrow)
{
	AlertArea area;
	area.iFirstColumn = -24;
	area.iFirstRow = -24;
	area.iLastColumn = 40;
	area.iLastRow = 72;
	area.uiScreenWidth = 1024;
	area.uiScreenHeight = 768;
	area.uiCellWidth = 16;
	area.uiCellHeight = 8;
	m_spView->SetViewLayer(3);
	Draw(0, EntityPos(1, 1, 2), area);
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	Draw(0, EntityPos(1, 1, 5), area);
	ASSERT_EQ(m_Painter.m_vecCalls.size(), 1u);
	EXPECT_EQ(m_Painter.m_vecCalls[0].uiHandle, m_Resources.m_uiSpriteMapviewAlertLevelabove);
	EXPECT_EQ(m_Painter.m_vecCalls[0].iX, 25 * 16);
}
