/*
 * Checks how CTavrokGame builds its screens, picks the one shown and passes the engine's calls on
 * to it. The fake factory hands out fake screens that write each call into one shared journal, so
 * a test acts on the game object and then compares the entries, order included. Take empties the
 * journal as it returns it, so each comparison covers only what happened since the last one. The
 * fakes also let a test set the state of the world or run code while the title closes.
 */
#include "engine/KelvraEngine.h"
#include "game/TavrokGame.h"
#include "tests/game/fakes/FakeScreens.h"

#include <gtest/gtest.h>

namespace
{
	using Entries = std::vector<std::string>;

	class TavrokGameTest : public ::testing::Test
	{
	protected:
		// Drops the entries made while the screens were built, so that a test sees only its own.
		void Start()
		{
			m_game.Initialise(&m_engine, 1024, 768);
			m_factory.m_journal.Take();
		}

		// An engine that was never started: the game object only stores it
		// and sets its quit flag.
		CKelvraEngine m_engine;
		// Has to stay above m_game, which is constructed from it: members are built in the order
		// of their declaration.
		CFakeScreenFactory m_factory;
		CTavrokGame m_game{m_factory};
	};

	// The forwarding test lists its expected entries in this same order, so a call added or moved
	// here changes that list too.
	void CallEveryForwardingSlot(CTavrokGame& game, CKelvraEngine& engine)
	{
		game.Update();
		game.Render(&engine);
		game.KeyDown(59, false);
		game.KeyUp(59);
		game.MouseMove(10, 20, 3, true);
		game.MouseDown(true, false);
		game.MouseUp(false, true);
		game.OnMusicFinished();
		game.OnMusicFadedOut();
	}
}

TEST_F(TavrokGameTest, BeforeInitialiseNothingIsForwarded)
{
	// No screen exists yet, so each call has to return without touching one.
	CallEveryForwardingSlot(m_game, m_engine);
	m_game.Close();
	m_game.StartGame(true, 1, false, 1);
	m_game.QuitGame();
	EXPECT_TRUE(m_factory.m_journal.Take().empty());
	EXPECT_EQ(m_game.GetActiveScreen(), nullptr);
	EXPECT_FALSE(m_engine.m_bQuit);
}

TEST_F(TavrokGameTest, InitialiseBuildsTheCatalogueThenTheScreensAndShowsTheSplash)
{
	m_game.Initialise(&m_engine, 1024, 768);
	// Each screen is initialised before the next is created, and the resources come before them
	// all.
	EXPECT_EQ(m_factory.m_journal.Take(),
	          (Entries{"factory.CreateResources", "factory.CreateGameScreen", "game1.Initialise 1024x768",
	                   "factory.CreateTitleScreen", "title.Initialise 1024x768", "factory.CreateSplashScreen",
	                   "splash.Initialise 1024x768", "factory.CreateAboutScreen", "about.Initialise 1024x768"}));
	EXPECT_EQ(m_game.GetActiveScreen(), m_factory.m_spSplash.get());
	EXPECT_EQ(m_game.GetGameState(), eGameStateSplash);
}

TEST_F(TavrokGameTest, ForwardsEveryCallUnchangedToTheScreenShown)
{
	Start();
	CallEveryForwardingSlot(m_game, m_engine);
	// Flags are written as digits: MouseDown(true, false) reads 10 and MouseUp(false, true) reads
	// 01.
	EXPECT_EQ(m_factory.m_journal.Take(),
	          (Entries{"splash.Update", "splash.Render", "splash.KeyDown 59 0", "splash.KeyUp 59",
	                   "splash.MouseMove 10 20 3 1", "splash.MouseDown 10", "splash.MouseUp 01",
	                   "splash.OnMusicFinished", "splash.OnMusicFadedOut"}));

	m_game.ChangeGameState(eGameStateAbout, false);
	m_game.Update();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"about.Update"}));
}

TEST_F(TavrokGameTest, EachStateShowsItsScreenAndOtherValuesKeepTheScreen)
{
	Start();
	// The order of the rows matters: 7 and 4 have no screen of their own, so each expects the
	// screen of the row before it.
	const struct
	{
		uint32_t state;
		const IKelvraCallbacks* pExpected;
	} cases[] = {
		{eGameStateTitle, m_factory.m_spTitle.get()},
		{eGameStateGame, m_factory.CurrentGameScreen().get()},
		{7, m_factory.CurrentGameScreen().get()},
		{eGameStateAbout, m_factory.m_spAbout.get()},
		{4, m_factory.m_spAbout.get()},
		{eGameStateSplash, m_factory.m_spSplash.get()},
	};
	for (const auto& c : cases)
	{
		m_game.ChangeGameState(static_cast<EGameState>(c.state), false);
		// The state is stored even when no screen belongs to it.
		EXPECT_EQ(static_cast<uint32_t>(m_game.GetGameState()), c.state);
		EXPECT_EQ(m_game.GetActiveScreen(), c.pExpected) << "state " << c.state;
	}
	EXPECT_TRUE(m_factory.m_journal.Take().empty()) << "a screen was told of the change";
}

TEST_F(TavrokGameTest, ANewViewReplacesTheGameScreenAndResetsTheTitle)
{
	Start();
	// A weak pointer, because a shared one would keep the old screen alive and hide whether the
	// game object let go of it.
	std::weak_ptr<CFakeGameScreen> wpOld = m_factory.CurrentGameScreen();
	m_game.ChangeGameState(eGameStateTitle, true);

	EXPECT_TRUE(wpOld.expired());
	// The new screen is created before the old one is destroyed, and initialised after that.
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"factory.CreateGameScreen", "game1.destroyed",
	                                               "game2.Initialise 1024x768", "title.ReturnToMainPage"}));
	EXPECT_EQ(m_game.GetActiveScreen(), m_factory.m_spTitle.get());

	m_game.ChangeGameState(eGameStateGame, false);
	EXPECT_EQ(m_game.GetActiveScreen(), m_factory.CurrentGameScreen().get());
}

TEST_F(TavrokGameTest, ANewViewUnderAStateWithoutAScreenShowsTheFreshGameScreen)
{
	Start();
	m_game.ChangeGameState(eGameStateGame, false);
	// State 9 picks no screen, yet the one shown, game1, is replaced here. The active screen has
	// to move to game2 or it would point at a destroyed object.
	m_game.ChangeGameState(static_cast<EGameState>(9), true);
	ASSERT_NE(m_factory.CurrentGameScreen(), nullptr);
	EXPECT_EQ(m_game.GetActiveScreen(), m_factory.CurrentGameScreen().get()) << "the gone screen is still shown";
	m_factory.m_journal.Take();
	m_game.Update();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game2.Update"}));
}

TEST_F(TavrokGameTest, StartGamePassesTheJobToTheGameScreenWithoutSwitching)
{
	Start();
	m_game.ChangeGameState(eGameStateTitle, false);
	m_game.StartGame(false, 3, true, 2);
	// The arguments arrive in the order given: false, 3, true, 2 is written as 0 3 1 2.
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game1.BeginWorldJob 0 3 1 2"}));
	EXPECT_EQ(m_game.GetActiveScreen(), m_factory.m_spTitle.get());
}

TEST_F(TavrokGameTest, CloseReachesTheTitleScreenAfterTheScreenShown)
{
	Start();
	m_game.ChangeGameState(eGameStateGame, false);
	m_game.Close();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game1.Close", "title.Close"}));

	m_game.ChangeGameState(eGameStateSplash, false);
	m_game.Close();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"splash.Close", "title.Close"}));

	// With the title itself shown, the two closes fall on one screen, which must hear only one.
	m_game.ChangeGameState(eGameStateTitle, false);
	m_game.Close();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"title.Close"}));
}

TEST_F(TavrokGameTest, ATitleThatSwitchesToTheGameWhileClosingIsClosedOnce)
{
	Start();
	m_game.ChangeGameState(eGameStateTitle, false);
	// As the in-game page does: show the game, then leave it.
	m_factory.m_spTitle->m_fnOnClose = [&] {
		// The active screen changes in the middle of Close. A check for the title made only after
		// its handler returns would find the game screen and close the title a second time.
		// QuitGame adds no entry, as no world is ready.
		m_game.ChangeGameState(eGameStateGame, false);
		m_game.QuitGame();
	};
	m_game.Close();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"title.Close"}));
}

TEST_F(TavrokGameTest, QuitGameWaitsForTheWorldSavesALiveGameAndEndsALostOne)
{
	Start();
	std::shared_ptr<CFakeGameScreen> spScreen = m_factory.CurrentGameScreen();

	// With no world ready, quitting neither saves nor sets the quit flag.
	m_game.QuitGame();
	EXPECT_TRUE(m_factory.m_journal.Take().empty()) << "the rules were read while no world was ready";
	EXPECT_FALSE(m_engine.m_bQuit);

	// A live game begins its save, and the quit flag stays clear at this point.
	spScreen->m_bWorldReady = true;
	m_game.QuitGame();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game1.CheckPlayerPowerCoreDestroyed", "game1.BeginSaveWorld"}));
	EXPECT_FALSE(m_engine.m_bQuit);

	// With the power core lost nothing is saved, and the quit flag is set at once.
	spScreen->m_bPowerCoreLost = true;
	m_game.QuitGame();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game1.CheckPlayerPowerCoreDestroyed"}));
	EXPECT_TRUE(m_engine.m_bQuit);
}

TEST_F(TavrokGameTest, AFatalErrorReachesTheGameScreenWhicheverScreenIsShown)
{
	Start();
	m_game.ChangeGameState(eGameStateTitle, false);
	// The game screen is told although the title is shown, and the title isn't.
	m_game.OnFatalError();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"game1.OnFatalError"}));
	EXPECT_TRUE(m_game.HasFatalError());
	m_game.Update();
	EXPECT_EQ(m_factory.m_journal.Take(), (Entries{"title.Update"})) << "the game goes on until a state change";
}

TEST_F(TavrokGameTest, AFatalErrorBeforeTheScreensExistOnlyMarksTheRun)
{
	// Start is left out on purpose: there is no game screen to tell, but the mark must still be
	// set.
	m_game.OnFatalError();
	EXPECT_TRUE(m_game.HasFatalError());
	EXPECT_TRUE(m_factory.m_journal.Take().empty());
}

using TavrokGameDeathTest = TavrokGameTest;

TEST_F(TavrokGameDeathTest, TheStateChangeAfterAFatalErrorEndsTheProcessWithMinusOne)
{
	Start();
	m_game.OnFatalError();
	// EXPECT_EXIT runs the call in a child process, so this one lives on for the second check. An
	// exit code keeps only its low eight bits, which turns -1 into 255.
	EXPECT_EXIT(m_game.ChangeGameState(eGameStateTitle, false), ::testing::ExitedWithCode(255), "");
	EXPECT_EXIT(m_game.ChangeGameState(eGameStateGame, true), ::testing::ExitedWithCode(255), "");
}
