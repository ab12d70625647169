/*
 * Checks a game screen that has been built and initialised but given no world: its starting state,
 * the wiring between its parts, where it lays things out and how a pixel is turned into a map
 * cell. Most cases get their screen from the fixture's MakeView, which hands it the fixture's own
 * catalogue, so the mouse map case fills the tile guide in first. Two tables hold worked layouts
 * and picks, and the loops over them name the failing entry through SCOPED_TRACE. The dialog case
 * calls ComputeViewLayout directly and needs no screen.
 */
#include <gtest/gtest.h>

#include "tests/view/screen/ViewTestSupport.h"

namespace
{
using ViewObjectTest = CViewTest;

TEST_F(ViewObjectTest, AFreshScreenHoldsNoGameAndStandsAtTheTopLayer)
{
	auto spView = MakeView();
	// Layers count from 0, so 23 is the top of a world with 24 levels, although none has been
	// allocated yet.
	EXPECT_EQ(spView->GetViewLayer(), 23u);
	EXPECT_EQ(spView->GetViewColumn(), 0u);
	EXPECT_EQ(spView->GetViewRow(), 0u);
	EXPECT_FALSE(spView->IsPanning());
	EXPECT_TRUE(spView->IsDaytime());
	EXPECT_FALSE(spView->IsMusicPlaying());
	EXPECT_FALSE(spView->IsPaused());
	EXPECT_TRUE(spView->GetSelection().IsEmpty());
	EXPECT_EQ(spView->GetParticles().GetParticleCount(), 0u);
	EXPECT_TRUE(spView->GetEventLog().IsEmpty());
	EXPECT_FALSE(spView->IsWorldReady());
	EXPECT_FALSE(spView->IsWorldSetUp());
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_EQ(spView->GetGameOverDelay(), 50u);
	EXPECT_EQ(spView->GetTipFrames(), 150u);
	// The first day track is the one after the index drawn.
	EXPECT_GE(spView->GetDayTrack(), 1u);
	// A range and not one number, so the case does not depend on what the seeded generator draws.
	EXPECT_LE(spView->GetDayTrack(), 3u);
	EXPECT_EQ(spView->GetNightTrack(), 1u);
}

TEST_F(ViewObjectTest, TheScreenHandsItsServicesToTheWorldTheRulesAndTheManagers)
{
	auto spView = MakeView();
	// The screen itself implements both interfaces. Each pointer is converted first because the
	// address of a base part can differ from the address of the whole object.
	ISFXInterface* pEffects = spView.get();
	IBoundsChecking* pBounds = spView.get();
	EXPECT_EQ(spView->GetWorldMap().GetEffects(), pEffects);
	EXPECT_EQ(spView->GetWorldMap().GetListener(), static_cast<IGameLogicNotifications*>(&spView->GetGameLogic()));
	EXPECT_EQ(spView->GetGameLogic().GetSFXInterface(), pEffects);
	EXPECT_EQ(spView->GetEntityManager().GetSFXInterface(), pEffects);
	EXPECT_EQ(spView->GetEntityManager().GetBoundsChecking(), pBounds);
	EXPECT_EQ(spView->GetEntityManager().GetProjectileManager(), &spView->GetProjectileManager());
	EXPECT_EQ(spView->GetEntityManager().GetPlayerTeam(), &spView->GetPlayerTeam());
	EXPECT_EQ(spView->GetEntityManager().GetHumanTeam(), &spView->GetHumanTeam());
	EXPECT_TRUE(spView->GetPlayerTeam().IsPlayerTeam());
	EXPECT_FALSE(spView->GetHumanTeam().IsPlayerTeam());
}

// The layout of the two displays the game is mostly played on.
struct LayoutCase
{
	uint32_t uiWidth, uiHeight;
	uint32_t uiColumns, uiRows;
	uint32_t uiCentreX, uiCentreY, uiTipY, uiLogX, uiLogY, uiResourcesX, uiResourcesY, uiUnitButtonsY,
	    uiBuildCardsY, uiGameOverTop;
};
// The first row worked through: 1024 / 64 + 1 = 17 columns, 768 / 16 = 48 rows, event log at 512 -
// 275 = 237, game over top at 768 / 7 = 109, rounded down. The second row rounds its rows down
// too: 1080 / 16 gives 67.
const LayoutCase kLayoutCases[] = {
	{1024, 768, 17, 48, 512, 384, 658, 237, 678, 655, 699, 704, 342, 109},
	{1920, 1080, 31, 67, 960, 540, 925, 685, 990, 1551, 1011, 1016, 498, 154},
};

TEST_F(ViewObjectTest, InitialiseLaysTheScreenOutFromTheDisplaySize)
{
	for (const LayoutCase& c : kLayoutCases)
	{
		SCOPED_TRACE(std::to_string(c.uiWidth) + "x" + std::to_string(c.uiHeight));
		// Built here and not by MakeView, which fixes the size at 1024 x 768.
		CTestView view(&m_GameState, &m_Resources);
		view.Initialise(&m_Engine, c.uiWidth, c.uiHeight);
		const ViewLayout& layout = view.GetLayout();
		EXPECT_EQ(view.GetVisibleColumns(), c.uiColumns);
		EXPECT_EQ(view.GetVisibleRows(), c.uiRows);
		EXPECT_EQ(layout.m_uiCentreX, c.uiCentreX);
		EXPECT_EQ(layout.m_uiCentreY, c.uiCentreY);
		// Fixed pixel distances from a computed line are written as sums, so the table carries
		// only what varies: here 384 + 20 = 404 on the smaller display.
		EXPECT_EQ(layout.m_uiStageLineY, c.uiCentreY + 20);
		EXPECT_EQ(layout.m_uiProgressBarTop, c.uiCentreY + 60);
		EXPECT_EQ(layout.m_uiProgressBarBottom, c.uiCentreY + 80);
		EXPECT_EQ(layout.m_uiTipLineY, c.uiTipY);
		EXPECT_EQ(layout.m_uiEventLogX, c.uiLogX);
		EXPECT_EQ(layout.m_uiEventLogY, c.uiLogY);
		EXPECT_EQ(layout.m_uiHudResourcesX, c.uiResourcesX);
		EXPECT_EQ(layout.m_uiHudResourcesY, c.uiResourcesY);
		EXPECT_EQ(layout.m_uiHudUnitButtonsX, 190u);
		EXPECT_EQ(layout.m_uiHudUnitButtonsY, c.uiUnitButtonsY);
		EXPECT_EQ(layout.m_uiHudBuildCardsY, c.uiBuildCardsY);
		EXPECT_EQ(layout.m_uiGameOverTop, c.uiGameOverTop);
		EXPECT_EQ(layout.m_uiStatisticsRows[0], c.uiGameOverTop + 140);
		EXPECT_EQ(layout.m_uiStatisticsColumns[0], c.uiCentreX - 100);
	}
}

TEST_F(ViewObjectTest, DialogsAreCentredOnTheirImages)
{
	LayoutImageSizes images;
	images.uiTopButtonsWidth = 301;
	images.uiMutationWidth = 600;
	images.uiMutationHeight = 401;
	images.uiStatisticsWidth = 2000; // wider than the display: pinned to the edge
	images.uiStatisticsHeight = 300;
	const ViewLayout layout = ComputeViewLayout(1024, 768, images);
	// The odd sizes pin down the rounding, which differs. Here the width is halved first: 301 / 2
	// = 150, so 512 - 150 = 362. The mutation dialog's height is taken off before halving: (768 -
	// 401) / 2 = 183, where halving first would give 184.
	EXPECT_EQ(layout.m_uiHudTopButtonsX, 512u - 150u);
	EXPECT_EQ(layout.m_uiMutationDialogX, 212u);
	EXPECT_EQ(layout.m_uiMutationDialogY, 183u);
	EXPECT_EQ(layout.m_uiStatisticsDialogX, 0u);
	EXPECT_EQ(layout.m_uiStatisticsDialogY, 234u);
}

TEST_F(ViewObjectTest, TheEquipmentDialogListsSixteenWeaponsInItsOwnOrder)
{
	auto spView = MakeView();
	const std::vector<uint32_t> expected = {1, 12, 2, 13, 3, 10, 11, 4, 5, 14, 6, 15, 7, 8, 9, 16};
	// Stops the case on a size mismatch, since the loop indexes both lists by the expected size.
	ASSERT_EQ(spView->GetWeaponOrder().size(), expected.size());
	for (size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(static_cast<uint32_t>(spView->GetWeaponOrder()[i]), expected[i]);
}

// The cells that pixels of the screen fall in, with their offsets from the
// cell's centre.
struct PickCase
{
	uint32_t uiX, uiY;
	uint32_t uiColumn, uiRow;
	int32_t iOffsetX, iOffsetY;
};
// A cell's centre lies at x = column * 64, plus 32 on odd rows, and y = row * 16. So 62,30 belongs
// to column 1, row 2, centred on 64,32, which gives the offset -2,-2.
const PickCase kPickCases[] = {
	{32, 16, 0, 1, 0, 0},     // the centre of the first odd row's tile
	{0, 0, 0, 0, 0, 0},       // the centre of the first even row's tile
	{96, 48, 1, 3, 0, 0},
	{64, 32, 1, 2, 0, 0},     // a corner of four tiles: the even row's centre
	{2, 2, 0, 0, 2, 2},       // up-left corner of a tile rectangle
	{62, 2, 1, 0, -2, 2},     // up-right
	{2, 30, 0, 2, 2, -2},     // down-left
	{62, 30, 1, 2, -2, -2},   // down-right
	{40, 20, 0, 1, 8, 4},     // inside the diamond
};

TEST_F(ViewObjectTest, ScreenPixelsFindTheirCellsThroughTheMouseMap)
{
	auto spView = MakeView();
	for (const PickCase& c : kPickCases)
	{
		SCOPED_TRACE(std::to_string(c.uiX) + "," + std::to_string(c.uiY));
		const TilePick pick = spView->ScreenToTilePosition(c.uiX, c.uiY);
		EXPECT_EQ(pick.uiColumn, c.uiColumn);
		EXPECT_EQ(pick.uiRow, c.uiRow);
		EXPECT_EQ(pick.iOffsetX, c.iOffsetX);
		EXPECT_EQ(pick.iOffsetY, c.iOffsetY);
	}
	// The managers' corner test agrees with the diamond.
	EXPECT_EQ(spView->GetMouseMapRegion(32, 16), 0u);
	// Region 0 is inside the diamond; 1 to 4 are the up-left, up-right, down-left and down-right
	// corners.
	EXPECT_EQ(spView->GetMouseMapRegion(0, 0), 1u);
	EXPECT_EQ(spView->GetMouseMapRegion(63, 0), 2u);
	EXPECT_EQ(spView->GetMouseMapRegion(0, 31), 3u);
	EXPECT_EQ(spView->GetMouseMapRegion(63, 31), 4u);
}

TEST_F(ViewObjectTest, TheMouseMapComesFromTheCataloguesTileGuide)
{
	// A guide that calls every pixel inside but one, which it puts in the
	// up-right corner.
	m_Resources.m_tileGuidePixels.m_uiWidth = 64;
	m_Resources.m_tileGuidePixels.m_uiHeight = 32;
	m_Resources.m_tileGuidePixels.m_vecRed.assign(64 * 32, 0);
	// Pixels are stored row by row, so this is x 10, y 5. A red of 254 reads back as region 2 and
	// a red of 0 as region 0.
	m_Resources.m_tileGuidePixels.m_vecRed[5 * 64 + 10] = 254;
	auto spView = MakeView();
	EXPECT_EQ(spView->GetMouseMapRegion(10, 5), 2u);
	// Without a guide this pixel was in region 1, so the guide has replaced the plain diamond.
	EXPECT_EQ(spView->GetMouseMapRegion(0, 0), 0u);
	// The up-right neighbour of the first tile is one column further on, as for pixel 62,2 in the
	// pick table.
	EXPECT_EQ(spView->ScreenToTilePosition(10, 5).uiColumn, 1u);
	// Pixels outside the tile count as inside.
	EXPECT_EQ(spView->GetMouseMapRegion(64, 5), 0u);
}
}
