// The game object with its real screens over the real slots: a Save and
// Quit that cannot be written keeps the game on the game screen, from where
// Esc, Save and Quit and Quit Game go on working.
#include "engine/KelvraEngine.h"
#include "engine/KelvraLog.h"
#include "game/SaveSlots.h"
#include "game/ScreenFactory.h"
#include "game/TavrokGame.h"
#include "game/TitleScreen.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/game/support/StagedGameWindow.h"
#include "tests/world/saves/BlockedSavesFolder.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "view/IsometricView.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace
{
constexpr int kEscapeKey = 59;
constexpr uint32_t kSlot = 1;
// The Saves folder is blocked by a file: the slot cannot be a folder.
const char* const kWarning = "Unable to save the game! The slot is not a folder";

class FailedSaveFlow : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		ASSERT_TRUE(OpenStagedGameWindow(m_engine, m_config, m_game, "Tavrok Failed Save Test"));
		const CSavedGame game;
		ASSERT_TRUE(Save(game, kSlot));
		m_strSavedOptions = ReadSlotFile(SaveOptionsFileName);
		ASSERT_FALSE(m_strSavedOptions.empty());
		m_game.ChangeGameState(eGameStateTitle, false);
		m_pTitle = dynamic_cast<CTitleScreen*>(const_cast<IKelvraCallbacks*>(m_game.GetActiveScreen()));
		ASSERT_NE(m_pTitle, nullptr);
	}

	void ClickAt(int x, int y)
	{
		m_game.MouseMove(x, y, 0, true);
		m_game.MouseUp(true, false);
	}
	void ClickMenuRow(uint32_t row)
	{
		ClickAt(m_pTitle->GetLayout().m_iMenuX + 100, m_pTitle->GetLayout().m_iRowY[row] + 25);
	}

	// The game screen shown, null on any other screen.
	CIsometricView* GetShownGameScreen()
	{
		return dynamic_cast<CIsometricView*>(const_cast<IKelvraCallbacks*>(m_game.GetActiveScreen()));
	}

	// Ticks the game (a little sleep between ticks) until the condition holds.
	bool TickUntil(const std::function<bool()>& condition)
	{
		for (int tick = 0; tick < 20000 && !condition(); ++tick)
		{
			m_game.Update();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return condition();
	}

	// Play Game, the slot and Play; the loaded game, back on the in-game page.
	CIsometricView* LoadTheSlotAndOpenTheInGamePage()
	{
		const TitleScreenLayout& layout = m_pTitle->GetLayout();
		ClickMenuRow(0);
		ClickAt(layout.m_iSlotLeftX + 10, layout.m_iSlotTopY + 10);
		ClickAt(layout.m_iLeftButtonX + 100, layout.m_iRowY[2] + 25);
		CIsometricView* pView = GetShownGameScreen();
		if (pView == nullptr || !TickUntil([pView] { return pView->IsWorldSetUp(); }))
			return nullptr;
		m_game.KeyDown(kEscapeKey, false);
		return m_pTitle->GetPage() == eTitleMenuInGame ? pView : nullptr;
	}

	// Save and Quit that fails: the same game screen stays, paused, warned.
	void ExpectAFailedSaveAndQuitToKeep(CIsometricView* pView)
	{
		ClickMenuRow(2);
		ASSERT_EQ(GetShownGameScreen(), pView);
		ASSERT_TRUE(pView->IsSaving());
		// (A save that went through would have destroyed the screen.)
		ASSERT_TRUE(TickUntil([&] { return m_game.GetGameState() == eGameStateTitle || !pView->IsSaving(); }));
		ASSERT_EQ(m_game.GetGameState(), eGameStateGame);
		EXPECT_EQ(GetShownGameScreen(), pView);
		EXPECT_TRUE(pView->IsWorldReady());
		EXPECT_TRUE(pView->IsPaused());
		ASSERT_FALSE(pView->GetEventLog().IsEmpty());
		EXPECT_EQ(pView->GetEventLog().GetEvents().back()->m_strText, kWarning);
		// The game's own frame is drawn again.
		m_game.Render(&m_engine);
		EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
		// Esc brings up the in-game page over the same game.
		m_game.KeyDown(kEscapeKey, false);
		EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);
		EXPECT_EQ(m_pTitle->GetPage(), eTitleMenuInGame);
	}

	// The loaded game after a Save and Quit that failed, back on the in-game
	// page; null when any step went otherwise.
	CIsometricView* LoadAndFailASaveAndQuit()
	{
		CIsometricView* pView = LoadTheSlotAndOpenTheInGamePage();
		if (pView == nullptr || !m_Blocked.Block())
			return nullptr;
		ExpectAFailedSaveAndQuitToKeep(pView);
		return HasFatalFailure() ? nullptr : pView;
	}

	static std::string ReadSlotFile(const std::string& name)
	{
		std::string text;
		ReadWholeFile(GetSaveSlotFolder(kSlot) + name, text);
		return text;
	}

	CFrontEndScreenFactory m_factory{GetGameSaveSlots()};
	CKelvraEngineConfig m_config;
	CKelvraEngine m_engine;
	CTavrokGame m_game{m_factory};
	CTitleScreen* m_pTitle = nullptr;
	std::string m_strSavedOptions;
	CBlockedSavesFolder m_Blocked;
};
}

TEST_F(FailedSaveFlow, SaveAndQuitCanBeRetriedUntilTheSaveIsWritten)
{
	CIsometricView* pView = LoadAndFailASaveAndQuit();
	ASSERT_NE(pView, nullptr);
	// And again: a failed save does not use up the screen's save.
	ASSERT_NO_FATAL_FAILURE(ExpectAFailedSaveAndQuitToKeep(pView));

	m_Blocked.Unblock();
	ClickMenuRow(2);
	ASSERT_TRUE(TickUntil([&] { return m_game.GetGameState() == eGameStateTitle; }));
	EXPECT_EQ(m_pTitle->GetPage(), eTitleMenuMain);
	EXPECT_TRUE(SaveSlotExists(kSlot));
	// The game played on since its load: its time played is new.
	EXPECT_NE(ReadSlotFile(SaveOptionsFileName), m_strSavedOptions);
	EXPECT_FALSE(m_engine.m_bQuit);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(FailedSaveFlow, QuitGameStillLeavesAGameThatCouldNotBeSaved)
{
	ASSERT_NE(LoadAndFailASaveAndQuit(), nullptr);
	m_Blocked.Unblock();
	ClickMenuRow(3);
	EXPECT_EQ(m_game.GetGameState(), eGameStateTitle);
	EXPECT_EQ(m_pTitle->GetPage(), eTitleMenuMain);
	// The slot keeps the game it held before.
	EXPECT_EQ(ReadSlotFile(SaveOptionsFileName), m_strSavedOptions);
	EXPECT_FALSE(m_engine.m_bQuit);
}

namespace
{
// The same flow in a run whose log file cannot be made: the death test's own
// run of this program starts with no log file open, so its entries have
// nowhere to go but standard error.
class FailedSaveFlowWithoutALogFile : public FailedSaveFlow
{
protected:
	// The window is opened inside the death test's run, after the log folder
	// is set there.
	void SetUp() override {}
};
}

TEST_F(FailedSaveFlowWithoutALogFile, AFailedSaveAndQuitKeepsTheGameAndItsEntriesGoToStandardError)
{
	if (!HasDisplay())
		GTEST_SKIP() << "no display";
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Both runs pass here; the folder is made once and handed down.
	const char* szShared = std::getenv("TAVROK_FAILED_SAVE_LOG_ROOT");
	const std::string root = szShared ? std::string(szShared) : MakeTemporaryFolder("no-log-file");
	::setenv("TAVROK_FAILED_SAVE_LOG_ROOT", root.c_str(), 1);
	const std::string blocker = root + "/blocker";
	if (!FileExists(blocker))
	{
		ASSERT_TRUE(WriteFileDurably(blocker, "in the way\n"));
	}

	auto toldOnStandardError = [&](const std::string& text) {
		return text.find("Unable to create log file [" + blocker + "/logs/") != std::string::npos &&
		       text.find(": Not a directory. Log entries go to standard error instead.") != std::string::npos;
	};
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(blocker + "/logs");
		    FailedSaveFlow::SetUp();
		    CIsometricView* pView = HasFatalFailure() ? nullptr : LoadAndFailASaveAndQuit();
		    const bool bKept = pView != nullptr && !HasFailure() && !m_engine.m_bQuit &&
		                       !m_engine.HasFatalErrorBeenRaised() && m_game.GetGameState() == eGameStateTitle;
		    std::_Exit(bKept ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), ::testing::Truly(toldOnStandardError));
}
