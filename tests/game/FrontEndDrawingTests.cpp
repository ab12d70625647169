// The game object with its real screens and catalogue on a real engine,
// driven through its callbacks and looked at in the back buffer.
#include "engine/KelvraEngine.h"
#include "engine/KelvraUtilities.h"
#include "game/ScreenFactory.h"
#include "tests/game/support/FakeGameScreen.h"
#include "tests/game/support/StagedGameWindow.h"
#include "game/TavrokGame.h"
#include "game/TitleScreen.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/LogCount.h"
#include "tests/game/fakes/FakeSaveSlots.h"

#include <gtest/gtest.h>

#include <filesystem>


namespace
{
	// The game's own screens, with the title screen kept in sight.
	class CWatchedScreenFactory : public CFrontEndScreenFactory
	{
	public:
		using CFrontEndScreenFactory::CFrontEndScreenFactory;

		std::shared_ptr<ITitleScreen> CreateTitleScreen(IGameStateCallback& callback, GameResources& resources) override
		{
			std::shared_ptr<ITitleScreen> spTitle = CFrontEndScreenFactory::CreateTitleScreen(callback, resources);
			m_pTitle = dynamic_cast<CTitleScreen*>(spTitle.get());
			return spTitle;
		}

		// These tests are about the front end's screens: a stand-in takes the
		// game screen's place, so a game "starts" without a world to build.
		std::shared_ptr<IGameScreen> CreateGameScreen(IGameStateCallback& callback, GameResources& resources) override
		{
			return std::make_shared<CFakeGameScreen>(callback, resources);
		}

		CTitleScreen* m_pTitle = nullptr;
	};

	class FrontEndDrawing : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!HasDisplay())
				GTEST_SKIP() << "no display";
			m_slots.m_mapSaveTimes[2] = 1700000000;
			ASSERT_TRUE(OpenStagedGameWindow(m_engine, m_config, m_game, "Tavrok Front End Test"));
			ASSERT_NE(m_factory.m_pTitle, nullptr);
		}

		ColourRGB RenderAndRead(int x, int y)
		{
			m_engine.ClearScreen(kColourBlack);
			m_game.Render(&m_engine);
			unsigned char r = 0;
			unsigned char g = 0;
			unsigned char b = 0;
			al_unmap_rgb(al_get_pixel(al_get_backbuffer(m_engine.GetDisplay()), x, y), &r, &g, &b);
			return ColourRGB{r, g, b};
		}

		void Tick(uint32_t count)
		{
			for (uint32_t i = 0; i < count; ++i)
				m_game.Update();
		}

		CFakeSaveSlots m_slots;
		CWatchedScreenFactory m_factory{m_slots};
		CKelvraEngineConfig m_config;
		CKelvraEngine m_engine;
		CTavrokGame m_game{m_factory};
	};
}

TEST_F(FrontEndDrawing, TheSplashFadesInOnWhiteAndGivesWayToTheTitle)
{
	EXPECT_EQ(RenderAndRead(5, 5), kColourWhite);
	EXPECT_EQ(RenderAndRead(512, 384), kColourWhite) << "the image shows before the first tick";
	Tick(25);
	EXPECT_FALSE(RenderAndRead(512, 384) == kColourWhite) << "no splash image in the middle";
	EXPECT_EQ(RenderAndRead(5, 5), kColourWhite);

	Tick(25);
	EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);
	EXPECT_FALSE(RenderAndRead(5, 5) == kColourWhite) << "no tiled background behind the title";
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(FrontEndDrawing, AHoveredButtonPulsesOnePixelAFrame)
{
	m_game.ChangeGameState(eGameStateTitle, false);
	const TitleScreenLayout& layout = m_factory.m_pTitle->GetLayout();
	RenderAndRead(0, 0);
	EXPECT_EQ(m_factory.m_pTitle->GetHoverPulse(), 0u);

	m_game.MouseMove(layout.m_iMenuX + 100, layout.m_iRowY[1] + 25, 0, true);
	std::vector<uint32_t> pulse;
	for (int frame = 0; frame < 12; ++frame)
	{
		RenderAndRead(0, 0);
		pulse.push_back(m_factory.m_pTitle->GetHoverPulse());
	}
	EXPECT_EQ(pulse, (std::vector<uint32_t>{1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2}));

	m_game.MouseMove(5, 5, 0, true);
	RenderAndRead(0, 0);
	EXPECT_EQ(m_factory.m_pTitle->GetHoverPulse(), 0u);
}

TEST_F(FrontEndDrawing, EveryPageAndScreenDrawsWithoutAnError)
{
	m_game.ChangeGameState(eGameStateTitle, false);
	const TitleScreenLayout& layout = m_factory.m_pTitle->GetLayout();
	RenderAndRead(0, 0);

	// The slot page, with a saved and an empty slot selected in turn.
	m_game.MouseMove(layout.m_iMenuX + 100, layout.m_iRowY[0] + 25, 0, true);
	m_game.MouseUp(true, false);
	ASSERT_EQ(m_factory.m_pTitle->GetPage(), eTitleMenuWorldSlots);
	const ColourRGB slotFrame = RenderAndRead(layout.m_iSlotLeftX + 144, layout.m_iSlotTopY + 2);
	for (uint32_t slot : {2u, 3u})
	{
		int x = 0;
		int y = 0;
		GetTitleSlotFrame(layout, slot, x, y);
		m_game.MouseMove(x + 10, y + 10, 0, true);
		m_game.MouseUp(true, false);
		EXPECT_EQ(m_factory.m_pTitle->GetSelectedSlot(), slot);
		m_game.MouseMove(layout.m_iLeftButtonX + 100, layout.m_iRowY[2] + 25, 0, true);
		RenderAndRead(0, 0);
	}
	EXPECT_FALSE(slotFrame == RenderAndRead(5, 5)) << "the slot frames were not drawn over the background";

	// Create Game: the stand-in game screen, then Esc to the in-game page.
	m_game.MouseUp(true, false);
	EXPECT_EQ(m_game.GetGameState(), eGameStateGame);
	RenderAndRead(0, 0);
	m_game.KeyDown(59, false);
	EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);
	EXPECT_EQ(m_factory.m_pTitle->GetPage(), eTitleMenuInGame);
	m_game.MouseMove(layout.m_iMenuX + 100, layout.m_iRowY[3] + 25, 0, true);
	RenderAndRead(0, 0);

	// The credits.
	m_game.ChangeGameState(eGameStateAbout, false);
	EXPECT_EQ(RenderAndRead(5, 5), RenderAndRead(5, 5));
	m_game.KeyUp(59);
	EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);

	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
	EXPECT_EQ(ReadLogText().find("Error"), std::string::npos) << ReadLogText();
}

TEST_F(FrontEndDrawing, SaveAndQuitFromTheInGamePageReturnsToAFreshTitle)
{
	m_game.ChangeGameState(eGameStateTitle, false);
	const TitleScreenLayout& layout = m_factory.m_pTitle->GetLayout();
	auto clickAt = [&](int x, int y) {
		m_game.MouseMove(x, y, 0, true);
		m_game.MouseUp(true, false);
	};
	clickAt(layout.m_iMenuX + 100, layout.m_iRowY[0] + 25);
	clickAt(layout.m_iSlotLeftX + 10, layout.m_iSlotTopY + 10);
	clickAt(layout.m_iLeftButtonX + 100, layout.m_iRowY[2] + 25);
	ASSERT_EQ(m_game.GetGameState(), eGameStateGame);
	m_game.KeyDown(59, false);
	ASSERT_EQ(m_game.GetGameState(), eGameStateTitle);
	ASSERT_EQ(m_factory.m_pTitle->GetPage(), eTitleMenuInGame);

	// As the window's close button does on the in-game page.
	m_game.Close();
	EXPECT_EQ(m_game.GetGameState(), eGameStateGame);
	EXPECT_FALSE(m_engine.m_bQuit);
	m_game.Update();
	EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);
	EXPECT_EQ(m_factory.m_pTitle->GetPage(), eTitleMenuMain);

	m_game.Close();
	EXPECT_TRUE(m_engine.m_bQuit);
}

namespace
{
	// The game's own slots, counting how often they are read.
	class CCountedGameSlots : public ISaveSlots
	{
	public:
		SaveSlotState ReadSaveSlot(uint32_t slot) const override
		{
			++m_uReads;
			return GetGameSaveSlots().ReadSaveSlot(slot);
		}
		bool DeleteSaveSlot(uint32_t slot) override { return GetGameSaveSlots().DeleteSaveSlot(slot); }
		SaveSlotState ClaimSlotForNewWorld(uint32_t slot) override
		{
			return GetGameSaveSlots().ClaimSlotForNewWorld(slot);
		}
		std::vector<uint32_t> DeleteWaitingLostGames() override { return GetGameSaveSlots().DeleteWaitingLostGames(); }

		mutable unsigned m_uReads = 0;
	};

	// The front end on the game's own slots in the fresh documents folder the
	// window opens with.
	class FrontEndOnGameSlots : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!HasDisplay())
				GTEST_SKIP() << "no display";
			ASSERT_TRUE(OpenStagedGameWindow(m_engine, m_config, m_game, "Tavrok Front End Test"));
			ASSERT_NE(m_factory.m_pTitle, nullptr);
			namespace fs = std::filesystem;
			const std::string documents = GetDocumentsFolder();
			m_strSaves = documents + "/My Games/Tavrok/Saves";
			fs::create_directories(m_strSaves + "/1");
			fs::create_directories(documents + "/players");
			// A link where slot 3 would keep its old copy, and a real old copy
			// beside slot 2, which is a link to a folder of the player's.
			fs::create_directory_symlink(documents + "/players", m_strSaves + "/3.old");
			fs::create_directory_symlink(documents + "/players", m_strSaves + "/2");
			fs::create_directories(m_strSaves + "/2.tavrok-retired");
			m_uWarningsBefore = CountInLog("Warning");
		}

		void OpenSlotPage()
		{
			const TitleScreenLayout& layout = m_factory.m_pTitle->GetLayout();
			m_game.MouseMove(layout.m_iMenuX + 100, layout.m_iRowY[0] + 25, 0, true);
			m_game.MouseUp(true, false);
			ASSERT_EQ(m_factory.m_pTitle->GetPage(), eTitleMenuWorldSlots);
		}

		void DrawFrames(unsigned count)
		{
			for (unsigned frame = 0; frame < count; ++frame)
			{
				m_game.Update();
				m_game.Render(&m_engine);
			}
		}

		std::string m_strSaves;
		size_t m_uWarningsBefore = 0;
		CCountedGameSlots m_slots;
		CWatchedScreenFactory m_factory{m_slots};
		CKelvraEngineConfig m_config;
		CKelvraEngine m_engine;
		CTavrokGame m_game{m_factory};
	};
}

// An open slot page is drawn every frame; its slots are read, and what their
// recovery leaves alone is logged, when the page opens, not at every frame.
TEST_F(FrontEndOnGameSlots, TheSlotPageReadsItsSlotsWhenItOpensAndWarnsOnceARun)
{
	m_game.ChangeGameState(eGameStateTitle, false);
	OpenSlotPage();
	EXPECT_EQ(m_slots.m_uReads, 4u);
	DrawFrames(300);
	EXPECT_EQ(m_slots.m_uReads, 4u);
	const std::string link = "Found a symbolic link at " + m_strSaves + "/3.old";
	const std::string beside = "Found the folder " + m_strSaves + "/2.tavrok-retired of an earlier save beside slot 2";
	EXPECT_EQ(CountInLog(link), 1u) << ReadLogText();
	EXPECT_EQ(CountInLog(beside), 1u) << ReadLogText();
	EXPECT_EQ(CountInLog("Warning"), m_uWarningsBefore + 2) << ReadLogText();

	// Opened again, the page reads the slots again and the log hears nothing new.
	m_game.KeyDown(59, false);
	OpenSlotPage();
	DrawFrames(30);
	EXPECT_EQ(m_slots.m_uReads, 8u);
	EXPECT_EQ(CountInLog("Warning"), m_uWarningsBefore + 2) << ReadLogText();
	EXPECT_TRUE(std::filesystem::is_symlink(m_strSaves + "/3.old"));
	EXPECT_TRUE(std::filesystem::is_directory(m_strSaves + "/2.tavrok-retired"));
}
