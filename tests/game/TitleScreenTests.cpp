#include "engine/KelvraEngine.h"
#include "game/TitleScreen.h"
#include "tests/game/fakes/FakeSaveSlots.h"
#include "tests/game/fakes/RecordingGameState.h"
#include "view/resources/GameResources.h"

#include <gtest/gtest.h>

namespace
{
	using Calls = std::vector<std::string>;

	class TitleScreenTest : public ::testing::Test
	{
	protected:
		void Start(uint32_t width, uint32_t height) { m_title.Initialise(&m_engine, width, height); }

		void ClickAt(int x, int y)
		{
			m_title.MouseMove(x, y, 0, true);
			m_title.MouseUp(true, false);
		}

		// The middle of a button whose corner is (x, y).
		static int MidX(int x) { return x + 100; }
		static int MidY(int y) { return y + 25; }

		void ClickButton(int x, int y) { ClickAt(MidX(x), MidY(y)); }

		void ClickSlot(uint32_t slot)
		{
			int x = 0;
			int y = 0;
			GetTitleSlotFrame(m_title.GetLayout(), slot, x, y);
			ClickAt(x + 144, y + 56);
		}

		void OpenSlotPage()
		{
			const TitleScreenLayout& layout = m_title.GetLayout();
			ClickButton(layout.m_iMenuX, layout.m_iRowY[0]);
			ASSERT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
		}

		CKelvraEngine m_engine;
		GameResources m_resources;
		CFakeSaveSlots m_slots;
		CRecordingGameState m_gameState;
		CTitleScreen m_title{m_gameState, m_resources, m_slots};
	};

	struct LayoutCase
	{
		uint32_t width;
		uint32_t height;
		TitleScreenLayout expected;
	};

	const LayoutCase kLayoutCases[] = {
		{1024, 768, {412, 156, 668, {459, 529, 599, 669}, 184, 552, 250, 403}},
		{1920, 1080, {860, 380, 1340, {648, 718, 788, 858}, 408, 1224, 376, 592}},
		// Halves, quarters and fifths in whole pixels before multiplying.
		{1023, 767, {411, 155, 665, {459, 529, 599, 669}, 183, 549, 250, 403}},
	};

	struct HitCase
	{
		int dx; // from the button's or frame's corner
		int dy;
		bool bHit;
	};

	// The corners and edges of a 200 x 50 button: the image is the zone.
	const HitCase kButtonHits[] = {
		{0, 0, true},    {199, 0, true},   {0, 49, true},   {199, 49, true},  {100, 25, true},
		{-1, 25, false}, {200, 25, false}, {100, -1, false}, {100, 50, false}, {-100, 25, false},
	};

	// The same for a 288 x 112 slot frame; the last case is where the frame's
	// zone would begin if it reached half a frame to the left.
	const HitCase kSlotHits[] = {
		{0, 0, true},    {287, 0, true},   {0, 111, true},   {287, 111, true},
		{-1, 50, false}, {288, 50, false}, {100, -1, false}, {100, 112, false}, {-144, 50, false},
	};
}

TEST_F(TitleScreenTest, LayoutFollowsTheDisplaySize)
{
	for (const LayoutCase& c : kLayoutCases)
	{
		SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
		Start(c.width, c.height);
		const TitleScreenLayout& layout = m_title.GetLayout();
		EXPECT_EQ(layout.m_iMenuX, c.expected.m_iMenuX);
		EXPECT_EQ(layout.m_iLeftButtonX, c.expected.m_iLeftButtonX);
		EXPECT_EQ(layout.m_iRightButtonX, c.expected.m_iRightButtonX);
		for (uint32_t row = 0; row < TitleScreenLayout::kRowCount; ++row)
			EXPECT_EQ(layout.m_iRowY[row], c.expected.m_iRowY[row]) << "row " << row;
		EXPECT_EQ(layout.m_iSlotLeftX, c.expected.m_iSlotLeftX);
		EXPECT_EQ(layout.m_iSlotRightX, c.expected.m_iSlotRightX);
		EXPECT_EQ(layout.m_iSlotTopY, c.expected.m_iSlotTopY);
		EXPECT_EQ(layout.m_iSlotBottomY, c.expected.m_iSlotBottomY);
	}
}

TEST_F(TitleScreenTest, MenuRowsHoverOverTheirImagesOnly)
{
	for (const auto& size : {std::pair<uint32_t, uint32_t>{1024, 768}, {1920, 1080}})
	{
		Start(size.first, size.second);
		const TitleScreenLayout& layout = m_title.GetLayout();
		for (uint32_t row = 0; row < 3; ++row)
		{
			for (const HitCase& c : kButtonHits)
			{
				m_title.MouseMove(layout.m_iMenuX + c.dx, layout.m_iRowY[row] + c.dy, 0, true);
				for (uint32_t other = 0; other < TitleScreenLayout::kRowCount; ++other)
					EXPECT_EQ(m_title.IsRowHovered(other), other == row && c.bHit)
						<< size.first << " row " << row << " at " << c.dx << "," << c.dy;
			}
		}
		// The main page has no fourth row.
		m_title.MouseMove(MidX(layout.m_iMenuX), MidY(layout.m_iRowY[3]), 0, true);
		EXPECT_FALSE(m_title.IsRowHovered(3));
	}
}

TEST_F(TitleScreenTest, SlotFramesAreHoveredWithinTheirImages)
{
	for (const auto& size : {std::pair<uint32_t, uint32_t>{1024, 768}, {1920, 1080}})
	{
		Start(size.first, size.second);
		OpenSlotPage();
		for (uint32_t slot = 1; slot <= 4; ++slot)
		{
			int x = 0;
			int y = 0;
			GetTitleSlotFrame(m_title.GetLayout(), slot, x, y);
			for (const HitCase& c : kSlotHits)
			{
				m_title.MouseMove(x + c.dx, y + c.dy, 0, true);
				// Just beside a frame the pointer may be over its neighbour.
				if (c.bHit)
					EXPECT_EQ(m_title.GetHoveredSlot(), slot) << size.first << " slot " << slot << " at " << c.dx << "," << c.dy;
				else
					EXPECT_NE(m_title.GetHoveredSlot(), slot) << size.first << " slot " << slot << " at " << c.dx << "," << c.dy;
			}
		}
		m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	}
}

TEST_F(TitleScreenTest, MainPageButtons)
{
	Start(1024, 768);
	const TitleScreenLayout& layout = m_title.GetLayout();

	ClickButton(layout.m_iMenuX, layout.m_iRowY[3]);
	ClickAt(layout.m_iMenuX - 50, MidY(layout.m_iRowY[2]));
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
	EXPECT_FALSE(m_engine.m_bQuit) << "a click beside Quit Game ended the program";

	ClickButton(layout.m_iMenuX, layout.m_iRowY[1]);
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"ChangeGameState 3 0"}));
	EXPECT_EQ(m_title.GetPage(), eTitleMenuMain);

	ClickButton(layout.m_iMenuX, layout.m_iRowY[0]);
	EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);

	m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	EXPECT_EQ(m_title.GetPage(), eTitleMenuMain);
	m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	EXPECT_EQ(m_title.GetPage(), eTitleMenuMain);

	ClickButton(layout.m_iMenuX, layout.m_iRowY[2]);
	EXPECT_TRUE(m_engine.m_bQuit);
	EXPECT_EQ(m_gameState.m_vecCalls.size(), 1u);
}

TEST_F(TitleScreenTest, OnlyTheLeftButtonClicks)
{
	Start(1024, 768);
	const TitleScreenLayout& layout = m_title.GetLayout();
	m_title.MouseMove(MidX(layout.m_iMenuX), MidY(layout.m_iRowY[0]), 0, true);
	m_title.MouseUp(false, true);
	m_title.MouseDown(true, false);
	EXPECT_EQ(m_title.GetPage(), eTitleMenuMain);
}

TEST_F(TitleScreenTest, WithoutASelectedSlotTheButtonPlacesDoNothing)
{
	m_slots.m_mapSaveTimes[2] = 1700000000;
	Start(1024, 768);
	OpenSlotPage();
	const TitleScreenLayout& layout = m_title.GetLayout();
	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	ClickButton(layout.m_iRightButtonX, layout.m_iRowY[2]);
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
	EXPECT_TRUE(m_slots.m_vecDeleted.empty());
	EXPECT_EQ(m_title.GetSelectedSlot(), 0u);
}

TEST_F(TitleScreenTest, SelectingASlotStartsNothingAndEmptySpaceKeepsIt)
{
	Start(1920, 1080);
	OpenSlotPage();
	ClickSlot(4);
	EXPECT_EQ(m_title.GetSelectedSlot(), 4u);
	ClickAt(5, 5);
	EXPECT_EQ(m_title.GetSelectedSlot(), 4u);
	ClickSlot(1);
	EXPECT_EQ(m_title.GetSelectedSlot(), 1u);
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
	EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
}

TEST_F(TitleScreenTest, CreateGameOnAnEmptySlotStartsANewWorldThenShowsTheGame)
{
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(3);
	const TitleScreenLayout& layout = m_title.GetLayout();

	ClickButton(layout.m_iRightButtonX, layout.m_iRowY[2]);
	EXPECT_TRUE(m_gameState.m_vecCalls.empty()) << "Delete acted on an empty slot";
	EXPECT_TRUE(m_slots.m_vecDeleted.empty());

	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"StartGame 1 3 0 1", "ChangeGameState 2 0"}));
	EXPECT_EQ(m_title.GetPage(), eTitleMenuInGame);
}

TEST_F(TitleScreenTest, PlayGameOnASavedSlotShowsTheGameThenLoads)
{
	m_slots.m_mapSaveTimes[2] = 1700000000;
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(2);
	const TitleScreenLayout& layout = m_title.GetLayout();
	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"ChangeGameState 2 0", "StartGame 0 2 1 0"}));
	EXPECT_EQ(m_title.GetPage(), eTitleMenuInGame);
}

TEST_F(TitleScreenTest, DeleteGameEmptiesTheSlotAndKeepsThePage)
{
	m_slots.m_mapSaveTimes[1] = 1700000000;
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(1);
	const TitleScreenLayout& layout = m_title.GetLayout();
	ClickButton(layout.m_iRightButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(m_slots.m_vecDeleted, (std::vector<uint32_t>{1}));
	EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
	EXPECT_EQ(m_title.GetSelectedSlot(), 1u);

	// The slot is empty now: the same place deletes nothing more.
	m_title.MouseUp(true, false);
	ClickButton(layout.m_iRightButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(m_slots.m_vecDeleted.size(), 1u);
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
}

// A slot another copy of the game holds is not deleted: the player is told,
// and the page still shows the world.
TEST_F(TitleScreenTest, ADeleteAnotherCopyRefusesSaysSoAndKeepsTheWorld)
{
	m_slots.m_mapSaveTimes[2] = 1700000000;
	m_slots.m_bInUseElsewhere = true;
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(2);
	const TitleScreenLayout& layout = m_title.GetLayout();
	::testing::internal::CaptureStderr();
	ClickButton(layout.m_iRightButtonX, layout.m_iRowY[2]);
	const std::string shown = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(m_slots.m_vecDeleted, (std::vector<uint32_t>{2}));
	EXPECT_NE(shown.find("[Delete failed] World 2 is in use by another copy of the game and was not deleted."),
	          std::string::npos)
	    << shown;
	EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
	m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
	EXPECT_TRUE(m_title.IsDeleteHovered()) << "the slot still shows its world";
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
}

// A slot another copy of the game is at shows Play Game and Delete Game,
// and each of them reads the slot anew and does nothing else: while the
// slot is still in use the player is told; once it is not, the page shows
// what the slot holds now for the next click.
TEST_F(TitleScreenTest, TheButtonsOfASlotInUseSaySoAndDoNothing)
{
	m_slots.m_mapSaveTimes[2] = 1700000000;
	m_slots.m_setInUse = {2};
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(2);
	const TitleScreenLayout& layout = m_title.GetLayout();
	m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
	EXPECT_TRUE(m_title.IsDeleteHovered());

	const struct
	{
		int x;
		const char* pszShown;
	} buttons[] = {
	    {layout.m_iLeftButtonX, "[Load failed] World 2 is in use by another copy of the game and was not loaded."},
	    {layout.m_iRightButtonX, "[Delete failed] World 2 is in use by another copy of the game and was not deleted."},
	};
	for (const auto& button : buttons)
	{
		const unsigned reads = m_slots.m_uReads;
		::testing::internal::CaptureStderr();
		ClickButton(button.x, layout.m_iRowY[2]);
		const std::string shown = ::testing::internal::GetCapturedStderr();
		EXPECT_NE(shown.find(button.pszShown), std::string::npos) << shown;
		EXPECT_EQ(m_slots.m_uReads, reads + 1);
	}
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
	EXPECT_TRUE(m_slots.m_vecDeleted.empty());
	EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);

	// The other copy is done: the click that finds it so only reads the
	// slot, and the next one plays the world.
	m_slots.m_setInUse.clear();
	::testing::internal::CaptureStderr();
	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"ChangeGameState 2 0", "StartGame 0 2 1 0"}));
}

// Create Game reads the slot once more under its hold: a slot that another
// copy now holds, or that holds a game saved since the page was read, gets
// no new world, and the page shows it as it is.
TEST_F(TitleScreenTest, CreateGameOnASlotFoundInUseOrHoldingAGameMakesNoWorld)
{
	const struct
	{
		bool bInUse;
		const char* pszShown;
	} cases[] = {
	    {true, "[Create failed] World 3 is in use by another copy of the game and no new world was made in it."},
	    {false, "[Create failed] World 3 now holds a game another copy of the game saved, which is kept: no new world "
	            "was made in it."},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.bInUse ? "in use" : "holding a game");
		m_slots = CFakeSaveSlots();
		m_title.ReturnToMainPage();
		Start(1024, 768);
		OpenSlotPage();
		ClickSlot(3);
		if (c.bInUse)
			m_slots.m_setInUse = {3};
		else
			m_slots.m_mapSaveTimes[3] = 1700000000;
		const TitleScreenLayout& layout = m_title.GetLayout();
		::testing::internal::CaptureStderr();
		ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
		const std::string shown = ::testing::internal::GetCapturedStderr();
		EXPECT_NE(shown.find(c.pszShown), std::string::npos) << shown;
		EXPECT_EQ(m_slots.m_vecClaimed, (std::vector<uint32_t> {3}));
		EXPECT_TRUE(m_gameState.m_vecCalls.empty());
		EXPECT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
		// What the slot holds now is shown: Play Game and Delete Game.
		m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
		EXPECT_TRUE(m_title.IsDeleteHovered());
	}
}

// Back at the title, the deletes of lost games that waited for another copy
// are tried again, and the player hears of each that still waits.
TEST_F(TitleScreenTest, ReachingTheTitleTriesTheLostGamesAgainAndTellsOfThoseThatWait)
{
	Start(1024, 768);
	m_slots.m_vecLostGamesWaiting = {2};
	::testing::internal::CaptureStderr();
	m_title.ReturnToMainPage();
	const std::string shown = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(m_slots.m_uLostGameTries, 1u);
	EXPECT_NE(shown.find("[Delete failed] World 2 was lost, but another copy of the game is using its slot, so it is "
	                     "not deleted yet. It cannot be played, and it is deleted once that copy lets go of the slot."),
	          std::string::npos)
	    << shown;

	m_slots.m_vecLostGamesWaiting.clear();
	::testing::internal::CaptureStderr();
	m_title.ReturnToMainPage();
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(m_slots.m_uLostGameTries, 2u);
}

TEST_F(TitleScreenTest, TheInGamePageResumesSavesAndDropsTheGame)
{
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(1);
	const TitleScreenLayout& layout = m_title.GetLayout();
	ClickButton(layout.m_iLeftButtonX, layout.m_iRowY[2]);
	ASSERT_EQ(m_title.GetPage(), eTitleMenuInGame);
	m_gameState.m_vecCalls.clear();

	ClickButton(layout.m_iMenuX, layout.m_iRowY[0]);
	ClickButton(layout.m_iMenuX, layout.m_iRowY[1]);
	ClickButton(layout.m_iMenuX, layout.m_iRowY[2]);
	m_title.KeyDown(CTitleScreen::kEscapeKey, true);
	m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	ClickButton(layout.m_iMenuX, layout.m_iRowY[3]);
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"ChangeGameState 2 0", "ChangeGameState 3 0", "ChangeGameState 2 0",
	                                         "QuitGame", "ChangeGameState 2 0", "ChangeGameState 1 1"}));
	EXPECT_FALSE(m_engine.m_bQuit);
}

TEST_F(TitleScreenTest, ClosingSavesFromTheInGamePageAndEndsTheProgramElsewhere)
{
	Start(1024, 768);
	m_title.Close();
	EXPECT_TRUE(m_engine.m_bQuit);
	m_engine.m_bQuit = false;

	OpenSlotPage();
	m_title.Close();
	EXPECT_TRUE(m_engine.m_bQuit);
	m_engine.m_bQuit = false;

	ClickSlot(2);
	ClickButton(m_title.GetLayout().m_iLeftButtonX, m_title.GetLayout().m_iRowY[2]);
	m_gameState.m_vecCalls.clear();
	m_title.Close();
	EXPECT_EQ(m_gameState.m_vecCalls, (Calls{"ChangeGameState 2 0", "QuitGame"}));
	EXPECT_FALSE(m_engine.m_bQuit);
}

TEST_F(TitleScreenTest, ReturningToTheMainPageClearsTheSelectionAndTheHover)
{
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(2);
	const TitleScreenLayout& layout = m_title.GetLayout();
	m_title.MouseMove(MidX(layout.m_iLeftButtonX), MidY(layout.m_iRowY[2]), 0, true);
	ASSERT_TRUE(m_title.IsPlayHovered());

	m_title.ReturnToMainPage();
	EXPECT_EQ(m_title.GetPage(), eTitleMenuMain);
	EXPECT_EQ(m_title.GetSelectedSlot(), 0u);
	EXPECT_FALSE(m_title.IsPlayHovered());
	EXPECT_EQ(m_title.GetHoveredSlot(), 0u);
}

TEST_F(TitleScreenTest, ASlotIsNotPickedFromWhereThePointerWasOnAnotherPage)
{
	Start(1024, 768);
	OpenSlotPage();
	ClickSlot(3);
	int x = 0;
	int y = 0;
	GetTitleSlotFrame(m_title.GetLayout(), 4, x, y);
	m_title.MouseMove(x + 10, y + 10, 0, true);
	ASSERT_EQ(m_title.GetHoveredSlot(), 4u);
	m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	const TitleScreenLayout& layout = m_title.GetLayout();
	ClickButton(layout.m_iMenuX, layout.m_iRowY[0]);
	ASSERT_EQ(m_title.GetPage(), eTitleMenuWorldSlots);
	// A second click before the pointer moves.
	m_title.MouseUp(true, false);
	EXPECT_EQ(m_title.GetSelectedSlot(), 3u);
	EXPECT_TRUE(m_gameState.m_vecCalls.empty());
}

// Reading a slot mends what an interrupted save left in its folder: the page
// reads its slots when it opens and the one it deleted, never as the pointer
// moves or a slot is picked.
TEST_F(TitleScreenTest, TheSlotsAreReadWhenTheirPageOpensAndAfterADelete)
{
	m_slots.m_mapSaveTimes[1] = 1700000000;
	Start(1024, 768);
	EXPECT_EQ(m_slots.m_uReads, 0u);
	OpenSlotPage();
	EXPECT_EQ(m_slots.m_uReads, 4u);
	for (uint32_t slot : {1u, 2u, 1u})
		ClickSlot(slot);
	const TitleScreenLayout& layout = m_title.GetLayout();
	m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
	EXPECT_TRUE(m_title.IsDeleteHovered());
	EXPECT_EQ(m_slots.m_uReads, 4u);

	m_title.MouseUp(true, false);
	EXPECT_EQ(m_slots.m_vecDeleted, (std::vector<uint32_t>{1}));
	EXPECT_EQ(m_slots.m_uReads, 5u);
	m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
	EXPECT_FALSE(m_title.IsDeleteHovered()) << "the deleted slot still shows a world";

	// A world saved meanwhile shows once the page opens again.
	m_slots.m_mapSaveTimes[3] = 1700000001;
	m_title.KeyDown(CTitleScreen::kEscapeKey, false);
	OpenSlotPage();
	EXPECT_EQ(m_slots.m_uReads, 9u);
	ClickSlot(3);
	m_title.MouseMove(MidX(layout.m_iRightButtonX), MidY(layout.m_iRowY[2]), 0, true);
	EXPECT_TRUE(m_title.IsDeleteHovered());
}
