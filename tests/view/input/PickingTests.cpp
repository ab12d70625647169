#include <gtest/gtest.h>

#include "tests/view/input/InputTestSupport.h"
#include "view/input/KeyCodes.h"

namespace
{
// Pixels of the world's plane and the cell each lies in. Cell (c, r) has
// its diamond centred on (64c, 16r), plus 32 in x on odd rows; the four
// corners of a 64 x 32 tile rectangle belong to the even-row cells around
// its odd-row diamond.
struct WorldPixelCase
{
	int64_t x;
	int64_t y;
	bool bInside;
	uint32_t column;
	uint32_t row;
};
const WorldPixelCase kWorldPixelCases[] = {
    {32, 16, true, 0, 1},    // the centre of the first rectangle: its odd-row cell
    {1, 1, true, 0, 0},      // top-left corner
    {62, 1, true, 1, 0},     // top-right corner
    {1, 30, true, 0, 2},     // bottom-left corner
    {62, 30, true, 1, 2},    // bottom-right corner
    {224, 80, true, 3, 5},   // an odd row further in
    {192, 64, true, 3, 4},   // an even row's centre
    {-5, 0, true, 0, 0},     // the left half of cell (0, 0) reaches past the first column
    {10, -3, true, 0, 0},    // and its top half above the first row
    {-40, 16, false, 0, 0},  // a column left of the world
    {100, -20, false, 0, 0}, // a row above it
    {-14, -14, false, 0, 0}, // the odd-row cell up-left of the first cell
};
}

class PickingTest : public CInputTest
{
};

TEST_F(PickingTest, TheMouseMapHasTheFourCornersOutsideTheDiamond)
{
	EXPECT_EQ(m_spView->GetMouseMapRegion(0, 0), 1u);
	EXPECT_EQ(m_spView->GetMouseMapRegion(63, 0), 2u);
	EXPECT_EQ(m_spView->GetMouseMapRegion(0, 31), 3u);
	EXPECT_EQ(m_spView->GetMouseMapRegion(63, 31), 4u);
	EXPECT_EQ(m_spView->GetMouseMapRegion(32, 16), 0u);
	EXPECT_EQ(m_spView->GetMouseMapRegion(32, 0), 0u); // the diamond's top point
	EXPECT_EQ(m_spView->GetMouseMapRegion(64, 16), 0u) << "outside the tile counts as inside";

	const TilePick centre = m_spView->ScreenToTilePosition(32 + 64 * 2, 16 + 32 * 3);
	EXPECT_EQ(centre.uiColumn, 2u);
	EXPECT_EQ(centre.uiRow, 7u);
	EXPECT_EQ(centre.iOffsetX, 0);
	EXPECT_EQ(centre.iOffsetY, 0);
	const TilePick corner = m_spView->ScreenToTilePosition(64 * 2 + 1, 32 * 3 + 1);
	EXPECT_EQ(corner.uiColumn, 2u);
	EXPECT_EQ(corner.uiRow, 6u);
}

TEST_F(PickingTest, AWorldPixelFindsTheCellWhoseDiamondHoldsIt)
{
	for (const WorldPixelCase& test : kWorldPixelCases)
	{
		uint32_t column = 99;
		uint32_t row = 99;
		const bool bInside = m_spView->PickCellAtWorldPixel(test.x, test.y, column, row);
		EXPECT_EQ(bInside, test.bInside) << test.x << ", " << test.y;
		if (bInside && test.bInside)
		{
			EXPECT_EQ(column, test.column) << test.x << ", " << test.y;
			EXPECT_EQ(row, test.row) << test.x << ", " << test.y;
		}
	}
}

TEST_F(PickingTest, WithoutAPixelShiftThePointerIsCountedFromTheFirstVisibleCell)
{
	// Pixel (a, b) of the first tile rectangle lies 16 pixels right of and
	// below the display's corner.
	MoveTo(16 + 32, 16 + 16);
	EXPECT_EQ(m_spView->GetHoverColumn(), 10u);
	EXPECT_EQ(m_spView->GetHoverRow(), 13u);
	MoveTo(16 + 1, 16 + 1);
	EXPECT_EQ(m_spView->GetHoverColumn(), 10u);
	EXPECT_EQ(m_spView->GetHoverRow(), 12u);
	MoveTo(16 + 64 * 3 + 62, 16 + 32 * 2 + 30);
	EXPECT_EQ(m_spView->GetHoverColumn(), 14u);
	EXPECT_EQ(m_spView->GetHoverRow(), 18u);
}

TEST_F(PickingTest, ThePointerOnADrawnCellPicksThatCellThroughoutAPan)
{
	// A pan from row 12 to row 60 passes odd view rows and pixel shifts of
	// both signs; on every tick the centre of a drawn cell picks the cell.
	m_spView->CentreViewOnPosition(EntityPos(30, 70, kGround));
	bool bSawOddRow = false;
	bool bSawShift = false;
	for (uint32_t tick = 0; tick < 40 && m_spView->IsPanning(); ++tick)
	{
		m_spView->Update();
		bSawOddRow = bSawOddRow || (m_spView->GetViewRow() & 1) != 0;
		bSawShift = bSawShift || m_spView->GetShiftX() != 0 || m_spView->GetShiftY() != 0;
		const uint32_t c0 = m_spView->GetViewColumn();
		const uint32_t r0 = m_spView->GetViewRow();
		for (const auto& [dc, dr] : {std::pair{2u, 3u}, std::pair{5u, 10u}, std::pair{8u, 21u}, std::pair{11u, 40u}})
		{
			const uint32_t x = c0 + dc;
			const uint32_t y = r0 + dr;
			MoveToCell(x, y);
			EXPECT_EQ(m_spView->GetHoverColumn(), x) << "tick " << tick;
			EXPECT_EQ(m_spView->GetHoverRow(), y) << "tick " << tick;
		}
	}
	EXPECT_TRUE(bSawOddRow);
	EXPECT_TRUE(bSawShift);
}

TEST_F(PickingTest, TheHudAndTheDialogsReadThePointerWithoutTheCameraShift)
{
	m_spView->CentreViewOnPosition(EntityPos(30, 70, kGround));
	for (uint32_t tick = 0; tick < 40 && m_spView->GetShiftX() == 0; ++tick)
		m_spView->Update();
	ASSERT_NE(m_spView->GetShiftX(), 0);
	MoveTo(300, 20);
	EXPECT_EQ(m_spView->GetMouseX(), 300u);
	EXPECT_EQ(m_spView->GetMouseY(), 20u);
	MoveTo(-7, 900);
	EXPECT_EQ(m_spView->GetMouseX(), 0u);
	EXPECT_EQ(m_spView->GetMouseY(), kHeight);
}

TEST_F(PickingTest, TheCursorColumnReachesDownToTheGroundAtEveryViewLayer)
{
	struct LayerCase
	{
		uint32_t layer;
		std::vector<uint32_t> levels; // of the cursor cells, the first at the view layer
		bool bHoveredEmpty;
	};
	const LayerCase cases[] = {
	    {3, {3}, true},
	    {5, {5, 4, 3}, true},
	    {2, {2}, false},
	    {0, {0}, false},
	};
	for (const LayerCase& test : cases)
	{
		while (m_spView->GetViewLayer() < test.layer)
			Press(GameKeys::kEquals);
		while (m_spView->GetViewLayer() > test.layer)
			Press(GameKeys::kMinus);
		MoveToCell(15, 30);
		ASSERT_EQ(m_spView->GetHoverColumn(), 15u);
		ASSERT_EQ(m_spView->GetHoverRow(), 30u);
		std::vector<uint32_t> levels;
		bool bFirst = true;
		for (const CursorCell& cell : m_spView->GetCursorColumn())
		{
			EXPECT_EQ(cell.bFirst, bFirst) << "layer " << test.layer;
			EXPECT_EQ(cell.cell.x, 15u);
			EXPECT_EQ(cell.cell.y, 30u);
			levels.push_back(cell.cell.z);
			bFirst = false;
		}
		EXPECT_EQ(levels, test.levels) << "layer " << test.layer;
		ASSERT_NE(m_spView->GetHoveredBlock(), nullptr);
		EXPECT_EQ(m_spView->GetHoveredBlock()->IsEmpty(), test.bHoveredEmpty) << "layer " << test.layer;
	}
}

TEST_F(PickingTest, TheSolidCellsInFrontOfTheCursorAreItsOccluders)
{
	Press(GameKeys::kMinus); // the ground's own level
	const auto occluders = [this](uint32_t x, uint32_t y) {
		MoveToCell(x, y);
		return std::vector<EntityPos>(m_spView->GetCursorOccluders().begin(), m_spView->GetCursorOccluders().end());
	};
	const uint32_t z = kGround;
	EXPECT_EQ(occluders(15, 31), (std::vector<EntityPos>{{15, 33, z}, {15, 32, z}, {16, 32, z}}));
	EXPECT_EQ(occluders(15, 30), (std::vector<EntityPos>{{15, 32, z}, {14, 31, z}, {15, 31, z}}));
	// An empty cell in front is no occluder.
	m_spView->GetWorldMap().GetBlockAt(z, 14, 31)->SetType(eBlockEmpty);
	MoveToCell(20, 20);
	EXPECT_EQ(occluders(15, 30), (std::vector<EntityPos>{{15, 32, z}, {15, 31, z}}));
	// Above the ground nothing stands in front.
	Press(GameKeys::kEquals);
	EXPECT_TRUE(occluders(15, 30).empty());
}

TEST_F(PickingTest, APointerLeftOfOrAboveTheWorldHoversNothing)
{
	m_spView->CentreViewOnPosition(EntityPos(0, 0, kGround));
	for (uint32_t tick = 0; tick < 60 && m_spView->IsPanning(); ++tick)
		m_spView->Update();
	ASSERT_EQ(m_spView->GetViewColumn(), 0u);
	ASSERT_EQ(m_spView->GetViewRow(), 0u);
	ASSERT_EQ(m_spView->GetShiftX(), 0);
	MoveTo(2, 2);
	EXPECT_EQ(m_spView->GetHoveredBlock(), nullptr);
	EXPECT_TRUE(m_spView->GetCursorColumn().empty());
	EXPECT_TRUE(m_spView->GetCursorOccluders().empty());
	EXPECT_FALSE(IsValidEntityPos(m_spView->GetCursorCell()));
	// The left half of the first even-row cell is still that cell.
	MoveTo(8, 16);
	EXPECT_EQ(m_spView->GetHoverColumn(), 0u);
	EXPECT_EQ(m_spView->GetHoverRow(), 0u);
	EXPECT_NE(m_spView->GetHoveredBlock(), nullptr);
}

TEST_F(PickingTest, TheWheelMovesOneLayerAnEventAfterItsFirstPosition)
{
	CInputTestView& view = *m_spView;
	// The fixture's first motion recorded the wheel at 0.
	view.MouseMove(500, 400, 5, true);
	EXPECT_EQ(view.GetViewLayer(), kGround + 2) << "five notches in one event move one layer";
	view.MouseMove(500, 400, 5, true);
	EXPECT_EQ(view.GetViewLayer(), kGround + 2);
	view.MouseMove(500, 400, 3, true);
	EXPECT_EQ(view.GetViewLayer(), kGround + 1);
	for (int z = 2; z >= -5; --z)
		view.MouseMove(500, 400, z, true);
	EXPECT_EQ(view.GetViewLayer(), 0u);
	for (int z = -4; z <= 20; ++z)
		view.MouseMove(500, 400, z, true);
	EXPECT_EQ(view.GetViewLayer(), view.GetWorldMap().GetLevels() - 1);

	// A fresh screen only records its first wheel position.
	CInputTestView fresh(&m_GameState, &m_Resources);
	fresh.MouseWheelLayer(7);
	EXPECT_EQ(fresh.GetViewLayer(), 23u);
}

TEST_F(PickingTest, EdgeScrollingFollowsThePointerAndSparesTheGroupPanel)
{
	CInputTestView& view = *m_spView;
	MoveTo(10, 300);
	EXPECT_TRUE(view.IsScrollingLeft());
	view.MouseMove(10, 300, m_iWheel, false);
	EXPECT_FALSE(view.IsScrollingLeft()) << "leaving the display stops the scroll";
	MoveTo(kWidth - 5, 5);
	EXPECT_TRUE(view.IsScrollingUp());
	EXPECT_TRUE(view.IsScrollingRight());
	EXPECT_FALSE(view.IsScrollingLeft());
	EXPECT_FALSE(view.IsScrollingDown());

	// Pointing at the group panel in the bottom-left corner does not scroll.
	std::vector<std::shared_ptr<ICharacterEntity>> units;
	for (uint32_t x = 12; x < 17; ++x)
		units.push_back(SpawnWorker(x, 30));
	Select(units);
	MoveTo(10, kHeight - 10);
	EXPECT_FALSE(view.IsScrollingLeft());
	EXPECT_FALSE(view.IsScrollingDown());
	Select({units[0]});
	MoveTo(10, kHeight - 10);
	EXPECT_TRUE(view.IsScrollingLeft());
	EXPECT_TRUE(view.IsScrollingDown());

	// The tick applies the flags one step a tick.
	const uint32_t column = view.GetViewColumn();
	MoveTo(10, 300);
	view.Update();
	EXPECT_EQ(view.GetViewColumn(), column - 1);
	// No scrolling while a pan runs.
	view.CentreViewOnPosition(EntityPos(30, 70, kGround));
	MoveTo(10, 300);
	EXPECT_FALSE(view.IsScrollingLeft());
}
