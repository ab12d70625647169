// The HUD drawn with the game's own catalogue on a real display, looked at
// in the back buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/KelvraEngine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/view/panels/PanelTestSupport.h"
#include "units/classes/AlienEntities.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"
#include "world/rules/SupplyShip.h"
#include "tests/engine/IdleReceiver.h"

namespace
{
constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
// Magenta stands for "nothing drawn here": a pixel still equal to it after Draw was left untouched
// by the HUD.
constexpr ColourRGB kBackground{255, 0, 255};

class CNoGameState : public IGameStateCallback
{
public:
	void StartGame(bool, uint32_t, bool, uint32_t) override {}
	void ChangeGameState(EGameState, bool) override {}
	void QuitGame() override {}
};

// The HUD with the panels it hands over to noted instead of drawn.
class CHudView : public CIsometricView
{
public:
	using CIsometricView::CIsometricView;
	using CIsometricView::DrawHud;

	// Calls are noted in order and pile up over several draws, so a test clears the list before it
	// compares a later draw.
	std::vector<std::string> m_vecHooks;

protected:
	void DrawHudBuildCards() override { m_vecHooks.push_back("DrawHudBuildCards"); }
	void DrawHudSingleUnitPanel() override { m_vecHooks.push_back("DrawHudSingleUnitPanel"); }
	void DrawHudGroupPanel() override { m_vecHooks.push_back("DrawHudGroupPanel"); }
	void PlaySample(uint32_t, float, int) override {}
};

// The diamond the tiles are drawn with.
uint32_t DiamondRegion(uint32_t x, uint32_t y)
{
	// Each pixel is judged at its centre, relative to the middle (32, 16) of a 64 by 32 tile, so
	// dx and dy are never zero. Region 0 is the diamond; the corners are 1 upper left, 2 upper
	// right, 3 lower left and 4 lower right. Pixel (0, 0) gives 31.5 / 32 + 15.5 / 16, about 1.95,
	// and is region 1; pixel (31, 0) gives about 0.98 and is region 0.
	const double dx = x + 0.5 - 32.0;
	const double dy = y + 0.5 - 16.0;
	if (std::fabs(dx) / 32.0 + std::fabs(dy) / 16.0 <= 1.0)
		return 0;
	if (dy < 0.0)
		return dx < 0.0 ? 1 : 2;
	return dx < 0.0 ? 3 : 4;
}

class HudDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		UseTemporaryDocumentsFolder();
		const char* pszStage = std::getenv("TAVROK_STAGE_DIR");
		// A missing stage directory fails the test here instead of skipping it. The change of
		// working directory holds for the whole process and is not undone in TearDown.
		ASSERT_TRUE(pszStage != nullptr && ::chdir(pszStage) == 0);
		m_Config.m_uiWidth = kWidth;
		m_Config.m_uiHeight = kHeight;
		m_Config.m_strGameName = "Tavrok HUD Test";
		m_Config.m_pCallbacks = &m_Receiver;
		ASSERT_TRUE(m_Engine.Initialise(m_Config));
		// The engine must be initialised before the resources are made from it, and the view keeps
		// to the same order by taking both.
		m_spResources = std::make_unique<GameResources>(m_Engine);
		m_spView = std::make_unique<CHudView>(&m_GameState, m_spResources.get());
		m_spView->Initialise(&m_Engine, kWidth, kHeight);
	}

	void TearDown() override
	{
		// Released in the reverse order of SetUp, while the engine member still exists. After a
		// skip both pointers are empty and reset does nothing.
		m_spView.reset();
		m_spResources.reset();
	}

	void Draw()
	{
		// Clearing first keeps pixels of an earlier draw from passing as part of this one.
		m_Engine.ClearScreen(kBackground);
		m_spView->DrawHud();
	}

	ColourRGB PixelAt(int x, int y)
	{
		unsigned char r = 0;
		unsigned char g = 0;
		unsigned char b = 0;
		al_unmap_rgb(al_get_pixel(al_get_backbuffer(m_Engine.GetDisplay()), x, y), &r, &g, &b);
		return ColourRGB{r, g, b};
	}

	std::shared_ptr<ICharacterEntity> MakeWorker(uint32_t x)
	{
		return std::make_shared<CAlienWorkerEntity>(std::make_shared<EntityPos>(x, 10, 2));
	}

	// Members are destroyed from the last to the first, so the receiver and the game state outlive
	// the engine and the view that were given their addresses.
	CIdleReceiver m_Receiver;
	CNoGameState m_GameState;
	CKelvraEngineConfig m_Config;
	CKelvraEngine m_Engine;
	std::unique_ptr<GameResources> m_spResources;
	std::unique_ptr<CHudView> m_spView;
};
}

TEST_F(HudDrawing, TheTileGuidesRegionsAreTheTilesDiamond)
{
	// The loop below covers exactly 64 by 32 pixels, so the guide's width is checked before its
	// regions are.
	ASSERT_EQ(m_spResources->m_tileGuidePixels.m_uiWidth, 64u);
	for (uint32_t y = 0; y < 32; ++y)
		for (uint32_t x = 0; x < 64; ++x)
			ASSERT_EQ(m_spView->GetMouseMapRegion(x, y), DiamondRegion(x, y)) << x << ", " << y;
}

TEST_F(HudDrawing, TheBarsFramesAndButtonsAreDrawn)
{
	Draw();
	const ColourRGB grey{39, 39, 39};
	EXPECT_EQ(PixelAt(200, 30), grey) << "the top bar between the frames";
	EXPECT_EQ(PixelAt(300, kHeight - 5), grey) << "the bottom bar";
	EXPECT_EQ(PixelAt(300, 100), kBackground) << "the world shows between the bars";

	// The pause and play buttons change with the pause.
	const ColourRGB pauseRunning = PixelAt(9 + 24, 11 + 24);
	const ColourRGB playRunning = PixelAt(59 + 24, 11 + 24);
	m_spView->SetGamePaused(true);
	Draw();
	EXPECT_FALSE(PixelAt(9 + 24, 11 + 24) == pauseRunning);
	EXPECT_FALSE(PixelAt(59 + 24, 11 + 24) == playRunning);
	EXPECT_FALSE(m_Engine.HasFatalErrorBeenRaised());
}

TEST_F(HudDrawing, TheSelectionsPanelAndTheBuildCardsAreHandedOver)
{
	Draw();
	EXPECT_TRUE(m_spView->m_vecHooks.empty());
	CSelectedGroupCollection& selection = m_spView->GetSelection();
	selection.AddUnit(MakeWorker(10));
	Draw();
	// The whole list is compared, so an extra panel or a second call would fail as well as a
	// missing one.
	EXPECT_EQ(m_spView->m_vecHooks, (std::vector<std::string>{"DrawHudSingleUnitPanel"}));
	selection.AddUnit(MakeWorker(11));
	m_spView->ToggleBuildMode();
	ASSERT_TRUE(m_spView->IsBuildMode());
	m_spView->m_vecHooks.clear();
	Draw();
	EXPECT_EQ(m_spView->m_vecHooks, (std::vector<std::string>{"DrawHudBuildCards", "DrawHudGroupPanel"}));
}

TEST_F(HudDrawing, OfferRowsShowWhileTheShipIsDocked)
{
	CGameLogic& rules = m_spView->GetGameLogic();
	SupplyOffer offer;
	offer.m_eType = eSupplyOfferStone20;
	offer.m_Cost[eResourceBiomass] = 10;
	ArriveWithOffers(rules, {offer, offer});
	// A fatal assertion inside the helper ends only the helper, so the test has to stop itself.
	if (HasFatalFailure())
		return;

	const uint32_t card = m_spResources->m_uiHudSupplyshipOffercard;
	// The expected colour is read from the card image itself. It must differ from the background,
	// or a missing card could not be told from a drawn one.
	const ColourRGB cardPixel = m_Engine.GetPixelColour(card, 25, 33);
	ASSERT_FALSE(cardPixel == kBackground);
	// This is column 1024 - 234 + 25 = 815. The rows are 66 apart from 68 down, so the samples lie
	// at 101, 167 and 233; with two offers the third must stay background.
	const int x = static_cast<int>(kWidth) - 234 + 25;
	Draw();
	EXPECT_EQ(PixelAt(x, 68 + 33), kBackground) << "no offers while the ship approaches";

	while (rules.GetSupplyShipState() != CGameLogic::eSupplyShipDocked)
		rules.UpdateSupplyShip();
	Draw();
	EXPECT_EQ(PixelAt(x, 68 + 33), cardPixel);
	EXPECT_EQ(PixelAt(x, 68 + 66 + 33), cardPixel);
	EXPECT_EQ(PixelAt(x, 68 + 2 * 66 + 33), kBackground);
	EXPECT_FALSE(m_Engine.HasFatalErrorBeenRaised());
}

TEST_F(HudDrawing, AFullStoreShowsItsPercentageInRed)
{
	// The biomass counter's percentage, centred 30 pixels into its slot.
	const int centreX = static_cast<int>(m_spView->GetLayout().m_uiHudResourcesX) + 45 + 30;
	// Counts strongly red pixels in a box 41 wide and 16 high, rows 749 to 764. White text fails
	// the limits on green and blue.
	const auto redPixels = [this, centreX] {
		uint32_t count = 0;
		for (int y = static_cast<int>(kHeight) - 19; y < static_cast<int>(kHeight) - 3; ++y)
			for (int x = centreX - 20; x <= centreX + 20; ++x)
			{
				const ColourRGB colour = PixelAt(x, y);
				count += colour.r > 200 && colour.g < 90 && colour.b < 90 ? 1 : 0;
			}
		return count;
	};
	Draw();
	EXPECT_EQ(redPixels(), 0u) << "an empty store";
	// The team's starting 150 are counted in: three times what fits without a silo.
	CTeam& team = m_spView->GetPlayerTeam();
	// The displayed amount is settled over several updates, so the counters are run on and the
	// result is asserted before drawing.
	for (int tick = 0; tick < 40; ++tick)
		team.UpdateResourceCounters();
	ASSERT_EQ(team.GetSettledAmount(eResourceBiomass), 150u);
	Draw();
	// From 100 percent on, both blink phases are plain red in the HUD rule tests, so the tick of
	// the draw does not matter. Light red, with 119 in green and blue, would not be counted.
	EXPECT_GT(redPixels(), 10u);
}
