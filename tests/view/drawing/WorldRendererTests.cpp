#include <gtest/gtest.h>

#include "tests/view/drawing/DrawingTestSupport.h"

namespace
{
class WorldRendererTest : public WorldDrawingTest
{
protected:
	void SetUp() override { BuildWorld(40, 120, 4); }
};

// A sand block two levels under the view layer, under a stone block, and the
// blocks one level up in the rows 2 and 4 below it, which are painted over
// its spot. Both opaque cover it; anything less leaves it seen.
struct CoverCase
{
	const char* pszName;
	EBlockType eRowPlus2;
	EBlockType eRowPlus4;
	bool bDrawn;
};

const CoverCase kCoverCases[] = {
	{"both rows opaque", eBlockStone, eBlockStone, false},
	{"only the nearer row", eBlockStone, eBlockEmpty, true},
	{"only the further row", eBlockEmpty, eBlockStone, true},
	{"glass in the further row", eBlockStone, eBlockGlass, true},
};

TEST_F(WorldRendererTest, ABlockCoveredByOpaqueBlocksOnTheLevelAboveIsNotDrawn)
{
	PlaceCamera(10, 40, 3);
	for (const CoverCase& test : kCoverCases)
	{
		Put(12, 50, 1, eBlockSand);
		Put(12, 50, 2, eBlockStone);
		Put(12, 52, 2, test.eRowPlus2);
		Put(12, 54, 2, test.eRowPlus4);
		Draw();
		// Its top is hidden under the stone in any case; its free sides show
		// when it is drawn at all.
		EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiTop), 0u) << test.pszName;
		EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiLeft), test.bDrawn ? 1u : 0u) << test.pszName;
		EXPECT_EQ(m_View.CheckBlockOcclusion(EntityPos(12, 50, 1)), test.bDrawn) << test.pszName;
	}
}

TEST_F(WorldRendererTest, TheOcclusionTestLooksFurtherDownTheColumnTheHigherTheLevel)
{
	PlaceCamera(10, 40, 3);
	const EntityPos low(12, 50, 0);
	// Two levels up the rows 4 and 6 below it cover its spot.
	Put(12, 54, 2, eBlockStone);
	EXPECT_TRUE(m_View.CheckBlockOcclusion(low));
	Put(12, 56, 2, eBlockStone);
	EXPECT_FALSE(m_View.CheckBlockOcclusion(low));
	// At or above the view layer nothing covers.
	EXPECT_TRUE(m_View.CheckBlockOcclusion(EntityPos(12, 50, 3)));
}

TEST_F(WorldRendererTest, NothingAboveTheViewLayerIsDrawn)
{
	PlaceCamera(10, 40, 2);
	Put(12, 50, 3, eBlockSand);
	Put(13, 50, 2, eBlockStone);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiTop), 0u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiLeft), 0u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile2.m_uiTop), 1u);
}

TEST_F(WorldRendererTest, SolidGroundAtTheViewLayerShowsItsCutSurfaceUnlessANeighbourIsOpen)
{
	PlaceCamera(10, 40, 2);
	const uint32_t x = 12;
	const uint32_t y = 50;
	// The cell and its eight neighbours on the view layer.
	const uint32_t cells[][2] = {{12, 50}, {12, 48}, {12, 52}, {11, 50}, {13, 50},
	                             {11, 49}, {12, 49}, {11, 51}, {12, 51}};
	for (const auto& cell : cells)
		Put(cell[0], cell[1], 2, eBlockStone).SetSprite(eSpriteLongGrass1);
	Draw();
	const int cx = ScreenX(x, y);
	const int cy = ScreenY(y, 2);
	EXPECT_EQ(m_Canvas.IndexOf(m_Resources.m_tile2.m_uiTop, cx, cy), -1);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile0.m_uiTop, cx, cy), -1);
	// Objects standing on the view layer are cut away with what is above.
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiSpriteGrass1), 0u);

	Put(12, 48, 2, eBlockEmpty);
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile2.m_uiTop, cx, cy), -1);
	EXPECT_EQ(m_Canvas.IndexOf(m_Resources.m_tile0.m_uiTop, cx, cy), -1);

	// A see-through block on the view layer always shows its top.
	Put(12, 48, 2, eBlockStone);
	Put(x, y, 2, eBlockGlass);
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile21.m_uiTop, cx, cy), -1);
}

TEST_F(WorldRendererTest, ABlockUnderAnotherHidesItsTopAndNeighboursHideTheSidesTheyTouch)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockSand);
	Put(12, 50, 2, eBlockStone);
	Put(12, 51, 1, eBlockStone); // down-right on an even row
	bool bInFront = false;
	bool bTop = true;
	bool bLeft = true;
	bool bRight = true;
	m_View.GetCutawayBlockFaces(EntityPos(12, 50, 1), bInFront, bTop, bLeft, bRight);
	EXPECT_FALSE(bInFront);
	EXPECT_FALSE(bTop);
	EXPECT_TRUE(bLeft);
	EXPECT_FALSE(bRight);

	// A see-through neighbour hides a see-through block's side only.
	Put(12, 50, 2, eBlockGlass);
	Put(12, 51, 1, eBlockWater);
	bTop = bLeft = bRight = true;
	m_View.GetCutawayBlockFaces(EntityPos(12, 50, 1), bInFront, bTop, bLeft, bRight);
	EXPECT_TRUE(bTop);
	EXPECT_TRUE(bRight);
}

TEST_F(WorldRendererTest, CellsLeftOfAndAboveTheViewAreDrawnAtNegativeOffsetsWithoutWrappingAround)
{
	PlaceCamera(10, 40, 3);
	// The column left of the view.
	Put(9, 50, 1, eBlockStone);
	// The row above the view's first one, on the view layer.
	Put(12, 38, 3, eBlockSand);
	// The first drawn row lies 2 x 3 rows above the view: high up it is off
	// the display, at the bottom level it is on it, masked above.
	Put(14, 34, 3, eBlockDirt);
	Put(14, 34, 0, eBlockGrass);
	Draw();

	EXPECT_EQ(ScreenX(9, 50), -80);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile2.m_uiTop, -80, 240), -1);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile2.m_uiLeft, -80, 256), -1);

	const int sandX = ScreenX(12, 38);
	EXPECT_EQ(ScreenY(38, 3), -32);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile7.m_uiTop, sandX, -32), -1);

	EXPECT_EQ(ScreenY(34, 3), -96);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile1.m_uiTop), 0u);
	const int grassX = ScreenX(14, 34);
	const int grassY = ScreenY(34, 0);
	EXPECT_EQ(grassY, 24);
	const int grass = m_Canvas.IndexOf(m_Resources.m_tile3.m_uiTop, grassX, grassY);
	ASSERT_NE(grass, -1);
	ASSERT_LT(static_cast<size_t>(grass + 3), m_Canvas.m_vecCalls.size());
	const DrawCall& mask = m_Canvas.m_vecCalls[grass + 3];
	EXPECT_EQ(mask.eKind, DrawCall::EKind::eRectangle);
	EXPECT_EQ(mask.iX, grassX);
	EXPECT_EQ(mask.iY, grassY - 32);
	EXPECT_EQ(mask.iX2, grassX + 64);
	EXPECT_EQ(mask.iY2, grassY + 15);
	EXPECT_EQ(mask.colour, kColourBlack);

	for (const DrawCall& call : m_Canvas.m_vecCalls)
	{
		EXPECT_GT(call.iX, -200);
		EXPECT_LT(call.iX, 1300);
		EXPECT_GT(call.iY, -200);
		EXPECT_LT(call.iY, 1000);
	}
}

TEST_F(WorldRendererTest, AtTheWorldsFirstCellNeitherAColumnNorARowBeforeItIsLookedFor)
{
	PlaceCamera(0, 0, 3);
	// Every neighbour the first cell has is solid; the ones before the first
	// column and row do not exist.
	for (const auto& cell : std::initializer_list<std::pair<uint32_t, uint32_t>>{{0, 0}, {1, 0}, {0, 2}, {0, 1}})
		Put(cell.first, cell.second, 3, eBlockStone);
	EXPECT_FALSE(m_View.HasTransparentNeighbour(EntityPos(0, 0, 3)));
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile0.m_uiTop, ScreenX(0, 0), ScreenY(0, 3)), -1);
	for (const DrawCall& call : m_Canvas.m_vecCalls)
		EXPECT_GT(call.iX, -100);
}

TEST_F(WorldRendererTest, TheBlockAUnitStepsIntoIsPaintedBeforeTheUnitAndOnlyOnce)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockStone);
	Put(13, 50, 1, eBlockSand);
	auto spUnit = AddUnit<CPosedWorker>(EntityPos(12, 50, 1), true);
	const uint32_t body = m_Resources.m_arrEntityGraphics[4].m_uiBodySouth;

	Draw();
	EXPECT_LT(m_Canvas.IndexOf(body), m_Canvas.IndexOf(m_Resources.m_tile7.m_uiTop));

	spUnit->m_iOffsetX = 20;
	Draw();
	EXPECT_GT(m_Canvas.IndexOf(body, ScreenX(12, 50) + 20, ScreenY(50, 1) - 40), m_Canvas.IndexOf(m_Resources.m_tile7.m_uiTop));
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiTop), 1u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile2.m_uiTop), 1u);
}

TEST_F(WorldRendererTest, AUnitSteppingDownPaintsTheCellsBelowItFirst)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockStone);
	Put(11, 51, 1, eBlockSand); // down-left
	Put(12, 51, 1, eBlockDirt); // down-right
	Put(12, 52, 1, eBlockGrass); // down
	auto spUnit = AddUnit<CPosedWorker>(EntityPos(12, 50, 1), true);
	spUnit->m_iOffsetY = 8;
	Draw();
	const int body = m_Canvas.IndexOf(m_Resources.m_arrEntityGraphics[4].m_uiBodySouth);
	for (const uint32_t top : {m_Resources.m_tile7.m_uiTop, m_Resources.m_tile1.m_uiTop, m_Resources.m_tile3.m_uiTop})
	{
		EXPECT_LT(m_Canvas.IndexOf(top), body);
		EXPECT_EQ(m_Canvas.CountOf(top), 1u);
	}
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_tile3.m_uiTop, ScreenX(12, 50), ScreenY(50, 1) + 32), -1);
}

TEST_F(WorldRendererTest, AUnitSteppingLeftInTheFirstColumnOfAnEvenRowPaintsNothingLeftOfIt)
{
	PlaceCamera(0, 40, 3);
	Put(0, 50, 1, eBlockStone);
	Put(0, 51, 1, eBlockSand);
	auto spUnit = AddUnit<CPosedWorker>(EntityPos(0, 50, 1), true);
	spUnit->m_iOffsetX = -20;
	Draw();
	// The sand lies down-right; it keeps its place after the unit.
	EXPECT_GT(m_Canvas.IndexOf(m_Resources.m_tile7.m_uiTop), m_Canvas.IndexOf(m_Resources.m_arrEntityGraphics[4].m_uiBodySouth));
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile7.m_uiTop), 1u);
}

TEST_F(WorldRendererTest, AMarkedPreviewIsPaintedOnceAfterEverythingOfItsCell)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockStone);
	Put(12, 50, 2, eBlockSand);
	// The hover box of a cell whose cell above is taken marks its error top.
	m_View.DrawPlacementPreview(EntityPos(12, 50, 1), 0, 0, true);
	Draw();
	const uint32_t marker = m_Resources.m_uiMouseSelectionboxErrorTop;
	ASSERT_EQ(m_Canvas.CountOf(marker), 1u);
	EXPECT_NE(m_Canvas.IndexOf(marker, ScreenX(12, 50), ScreenY(50, 2)), -1);
	EXPECT_GT(m_Canvas.IndexOf(marker), m_Canvas.IndexOf(m_Resources.m_tile7.m_uiTop));
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(marker), 0u);
}

TEST_F(WorldRendererTest, TheHoverBoxWarnsOfABreakableObject)
{
	PlaceCamera(10, 40, 3);
	CWorldBlock& block = Put(12, 50, 1, eBlockStone);
	m_View.DrawHoverHighlight(EntityPos(12, 50, 1), 7, 100);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiMouseSelectionboxBackground, 7, 60), -1);
	m_View.DrawPlacementPreview(EntityPos(12, 50, 1), 7, 100, true);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiMouseSelectionboxForeground, 7, 60), -1);

	m_Canvas.Clear();
	block.SetSprite(eSpriteCrate1);
	m_View.DrawHoverHighlight(EntityPos(12, 50, 1), 7, 100);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiMouseSelectionboxErrorBackground, 7, 60), -1);
}

TEST_F(WorldRendererTest, SelectedUnitsShowTheirMoveAndWorkTargetsBelowTheViewLayer)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockStone);
	Put(14, 50, 1, eBlockStone);
	Put(16, 50, 2, eBlockStone);
	Put(18, 50, 1, eBlockStone);
	auto spMover = AddUnit<CPosedWorker>(EntityPos(12, 50, 1), true);
	auto spMiner = AddUnit<CPosedWorker>(EntityPos(18, 50, 1), true);
	m_View.GetSelection().AddUnit(spMiner);
	m_View.GetSelection().AddUnit(spMover);
	spMover->SetMoveTarget(EntityPos(14, 50, 1));
	spMiner->AddMiningTargets({EntityPos(16, 50, 2)});
	ASSERT_TRUE(spMover->HasMoveTarget());
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiSelectedMoveMarkerAnim, ScreenX(14, 50), ScreenY(50, 1) - 40), -1);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiSelectedMineMarkerAnim, ScreenX(16, 50), ScreenY(50, 2) - 40), -1);
}

TEST_F(WorldRendererTest, ABlocksEffectAnimationPlaysOverItBelowTheViewLayer)
{
	PlaceCamera(10, 40, 3);
	Put(12, 50, 1, eBlockStone);
	m_View.GetWorldMap().SetBlockAnimation(EntityPos(12, 50, 1), 12345);
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(12345, ScreenX(12, 50), ScreenY(50, 1) - 40), -1);
}
}
