#include <gtest/gtest.h>

#include <set>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/PanelColours.h"

namespace
{
class MapViewTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 30, 60, 8, 2);
		m_spView->SetViewLayer(5);
	}

	// The minimap of the 1024 x 768 display.
	void DrawMinimapArea()
	{
		m_Painter.Clear();
		m_spView->DrawMapView(kLeft, kTop, 350, 250);
	}

	// The diamond drawn for a cell of the minimap, whose layout is centred on
	// the view at column 0, row 0: columns from -3, rows from 8.
	static int BoxX(int column, int row) { return kLeft + 16 * (column + 3) + ((row & 1) != 0 ? 8 : 0); }
	static int BoxY(int row) { return kTop + 8 * (row - 8); }

	const PaintCall* FindDiamond(int column, int row) const
	{
		for (const PaintCall& call : m_Painter.m_vecCalls)
			if (call.eKind == PaintCall::eDiamond && call.iX == BoxX(column, row) && call.iY == BoxY(row))
				return &call;
		return nullptr;
	}

	static constexpr int kLeft = 1024 - 350;
	static constexpr int kTop = 768 - 319;
	std::unique_ptr<CPanelTestView> m_spView;
};
}

TEST_F(MapViewTest, TheMapIsOfferedOnlyWithASensorPlatform)
{
	m_spView->ToggleMapView();
	m_spView->ToggleMapView();
	EXPECT_FALSE(m_spView->IsMapViewShown());
	ASSERT_EQ(m_spView->GetEventLog().GetEventCount(), 2u);
	for (const auto& spEvent : m_spView->GetEventLog().GetEvents())
	{
		EXPECT_EQ(spEvent->m_strText, "You must build a sensor platform to access the map");
		EXPECT_EQ(spEvent->m_uiKind, eEventKindRefusal);
	}

	m_spView->GetGameLogic().RegisterSensorPlatform(EntityPos(3, 3, 2));
	m_spView->ToggleMapView();
	EXPECT_TRUE(m_spView->IsMapViewShown());
	m_spView->ToggleMapView();
	EXPECT_FALSE(m_spView->IsMapViewShown());

	// Losing the last platform leaves an open map open until the next Tab.
	m_spView->ToggleMapView();
	m_spView->GetGameLogic().OnSensorPlatformDestroyed(EntityPos(3, 3, 2));
	ASSERT_TRUE(m_spView->GetGameLogic().GetSensorPlatforms().empty());
	EXPECT_TRUE(m_spView->IsMapViewShown());
	m_spView->ToggleMapView();
	EXPECT_FALSE(m_spView->IsMapViewShown());
	EXPECT_EQ(m_spView->GetEventLog().GetEventCount(), 3u);
}

// Near the world's top-left corner the map starts before the first column:
// those cells are not drawn, and the others stand where the layout puts them.
TEST_F(MapViewTest, CellsTileAsDiamondsAndCellsOutsideTheWorldAreSkipped)
{
	DrawMinimapArea();
	const std::vector<PaintCall> diamonds = m_Painter.Find(PaintCall::eDiamond);
	// Columns -3 to 18 and rows 8 to 39, of which columns 0 to 18 exist.
	EXPECT_EQ(diamonds.size(), 19u * 32u);
	std::set<std::pair<int, int>> corners;
	for (const PaintCall& call : diamonds)
	{
		EXPECT_EQ(call.iX2 - call.iX, 16);
		EXPECT_EQ(call.iY2 - call.iY, 16);
		EXPECT_GE(call.iX, BoxX(0, 8));
		corners.insert({call.iX, call.iY});
	}
	EXPECT_EQ(corners.size(), diamonds.size());
	ASSERT_NE(FindDiamond(0, 8), nullptr);
	ASSERT_NE(FindDiamond(0, 9), nullptr);
	ASSERT_NE(FindDiamond(18, 39), nullptr);
}

// The shown level is the top block at or below the view layer; it fades by
// ten per level below, and a hidden block is grey at full strength.
TEST_F(MapViewTest, CellsShowTheirTopBlockFadedByDepth)
{
	CWorldMap& world = m_spView->GetWorldMap();
	world.GetBlockAt(5, 2, 10)->SetType(eBlockSand);  // on the view layer
	world.GetBlockAt(2, 3, 10)->SetType(eBlockWater); // water counts as the shown level
	world.GetBlockAt(2, 4, 10)->SetHidden(true);
	for (uint32_t z = 1; z <= 2; ++z)
		world.GetBlockAt(z, 5, 10)->SetType(eBlockEmpty); // only the bottom stone
	DrawMinimapArea();

	struct Case
	{
		int iColumn;
		ColourRGB colour;
		float fOpacity;
	};
	const Case cases[] = {
	    {1, {39, 154, 39}, 0.7f},     // grass three levels down
	    {2, {198, 182, 140}, 1.0f},   // sand on the view layer
	    {3, {50, 151, 255}, 0.7f},    // water
	    {4, {58, 58, 58}, 1.0f},      // hidden
	    {5, {127, 127, 127}, 0.5f},   // unbreakable stone five levels down
	};
	for (const Case& c : cases)
	{
		const PaintCall* pDiamond = FindDiamond(c.iColumn, 10);
		ASSERT_NE(pDiamond, nullptr) << c.iColumn;
		EXPECT_EQ(pDiamond->colour, c.colour) << c.iColumn;
		EXPECT_FLOAT_EQ(pDiamond->fOpacity, c.fOpacity) << c.iColumn;
	}

	// With reveal-all the hidden block shows its own colour.
	m_spView->RevealWholeMap();
	DrawMinimapArea();
	EXPECT_EQ(FindDiamond(4, 10)->colour, (ColourRGB{39, 154, 39}));
}

TEST_F(MapViewTest, UnitsAndObjectsGetMarkers)
{
	CWorldMap& world = m_spView->GetWorldMap();
	world.GetBlockAt(2, 6, 12)->SetSprite(eSpriteMutationPad);
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(*m_spView, eMutationWorker, 7, 12, 2, true);
	ASSERT_TRUE(spWorker);
	m_spView->SetTickCycle(7);
	DrawMinimapArea();

	const int padX = BoxX(6, 12) + 8;
	const int workerX = BoxX(7, 12) + 8;
	const int centreY = BoxY(12) + 8;
	std::vector<PaintCall> rings;
	std::vector<PaintCall> unitFills;
	for (const PaintCall& call : m_Painter.m_vecCalls)
	{
		if (call.eKind == PaintCall::eOutlineCircle && call.iX == padX && call.iY == centreY)
			rings.push_back(call);
		if (call.eKind == PaintCall::eFillCircle && call.iX == workerX && call.iY == centreY)
			unitFills.push_back(call);
	}
	// The pad: two rings in its steady colour, three levels down.
	ASSERT_EQ(rings.size(), 2u);
	EXPECT_EQ(rings[0].colour, (ColourRGB{83, 183, 173}));
	EXPECT_FLOAT_EQ(rings[0].fThickness, 2.0f);
	EXPECT_FLOAT_EQ(rings[1].fThickness, 4.0f);
	EXPECT_FLOAT_EQ(rings[0].fOpacity, 0.7f);
	// The worker: a blue disc; selected, its ring is 2 pixels thick while
	// the counter is above 5.
	ASSERT_EQ(unitFills.size(), 1u);
	EXPECT_EQ(unitFills[0].colour, (ColourRGB{50, 151, 255}));
	for (const PaintCall& call : m_Painter.m_vecCalls)
		if (call.eKind == PaintCall::eOutlineCircle && call.iX == workerX && call.iY == centreY)
		{
			EXPECT_EQ(call.iX2, 2);
		}

	// In the blink tick the pad shows its second colour.
	m_spView->SetTickCycle(0);
	DrawMinimapArea();
	for (const PaintCall& call : m_Painter.m_vecCalls)
		if (call.eKind == PaintCall::eOutlineCircle && call.iX == padX && call.iY == centreY)
		{
			EXPECT_EQ(call.colour, (ColourRGB{142, 217, 209}));
		}
}
