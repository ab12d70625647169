/*
 * Follows a lost game from the fall of the power core to the return to the title. The first two
 * tests check plain functions for the time text and the fade; the others load a saved world into a
 * view and drive it tick by tick with Update. Losing the core leads to queued explosions, then to
 * the deletion of the save slot and a countdown that darkens the scene, and at zero to the
 * statistics screen, where a press changes the game state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <unistd.h>

#include "platform/FileSystem.h"
#include "tests/view/panels/PanelTestSupport.h"
#include "tests/world/saves/OtherCopy.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "view/panels/GameOverTexts.h"
#include "view/panels/PanelColours.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

TEST(GameOverTexts, TimePlayedIsGameTime)
{
	struct Case
	{
		uint32_t uiTicks;
		uint32_t uiCycle;
		const char* pszText;
	};
	// A cycle of 2400 ticks: an hour is 100 ticks, a minute 100 / 60.
	const Case cases[] = {
	    {0, 2400, "0 days 0 hours 0 mins"},
	    {2400, 2400, "1 days 0 hours 0 mins"},
	    {2400 * 3 + 100 * 5 + 50, 2400, "3 days 5 hours 30 mins"},
	    {99, 2400, "0 days 0 hours 59 mins"},
	    {5000, 0, "0 days 0 hours 0 mins"}, // no cycle set up
	};
	// In the third case 7750 ticks are 3 days of 2400, then 5 hours of 100 from the 550 left, and
	// the last 50 ticks are half an hour. Parts round down, so 99 ticks are 59.4 minutes and read
	// 59. A cycle of 0 gives zeros instead of a division by it.
	for (const Case& c : cases)
		EXPECT_EQ(FormatTimePlayed(c.uiTicks, c.uiCycle), c.pszText) << c.uiTicks << " of " << c.uiCycle;
}

TEST(GameOverTexts, TheSceneDarkensAsTheDelayRunsDown)
{
	// The fade is twice the ticks gone from 50, held at 85: a delay of 8 gives 42 x 2 = 84, and 7
	// would give 86 but stays at 85.
	const std::pair<uint32_t, uint32_t> cases[] = {{50, 0}, {49, 2}, {25, 50}, {8, 84}, {7, 85}, {0, 85}};
	for (const auto& [delay, fade] : cases)
		EXPECT_EQ(GetGameOverFadePercent(delay), fade) << delay;
}

namespace
{
// A loaded game whose power core the test destroys.
class GameOverTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		{
			// The inner block destroys the game that was saved before the view starts to load the
			// slot.
			CSavedGame game;
			ASSERT_TRUE(SaveWorld(game.m_WorldMap, game.m_PlayerTeam, game.m_HumanTeam, kSlot, game.m_Camera, nullptr,
			                      game.m_EntityManager, game.m_GameLogic));
		}
		m_spView = MakeView();
		m_spView->BeginWorldJob(false, kSlot, false, 0);
		ASSERT_TRUE(TickUntil([this] { return m_spView->IsWorldSetUp(); }, 20000));
		// The slot must still be there after loading; otherwise the later checks that it has gone
		// would prove nothing.
		ASSERT_TRUE(SaveSlotExists(kSlot));
	}

	bool TickUntil(const std::function<bool()>& condition, uint32_t maxTicks)
	{
		// The condition is asked before each tick, so one that already holds costs no tick, and
		// once more at the end, so the effect of the last tick counts. It is called many times and
		// should change nothing itself.
		for (uint32_t tick = 0; tick < maxTicks && !condition(); ++tick)
		{
			m_spView->Update();
			// The pause gives a running job time to get on before maxTicks is used up; without a
			// job thread the ticks run at full speed.
			if (m_spView->HasJobThread())
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return condition();
	}

	void LoseThePowerCore()
	{
		// The position is read while the core still stands. A failed assertion in this helper
		// leaves only the helper, not the test that called it.
		const EntityPos core = m_spView->GetGameLogic().GetPlayerPowerCorePos();
		m_spView->GetWorldMap().GetBlock(core)->SetType(eBlockDirt);
		m_spView->Update();
		ASSERT_TRUE(m_spView->CheckPlayerPowerCoreDestroyed());
	}

	void Draw()
	{
		m_Painter.Clear();
		m_spView->DrawGameOverScreen();
	}

	static constexpr uint32_t kSlot = 2;
	std::unique_ptr<CPanelTestView> m_spView;
};
}

TEST_F(GameOverTest, NothingButTheFadeUntilTheDelayHasRunOutAndPressesDoNothing)
{
	LoseThePowerCore();
	// During the final explosions the slot is still there.
	EXPECT_TRUE(m_spView->HandleGameOverInput());
	// The final phase waits for the explosions: the loop stops once the queue is empty, and the
	// one tick after it brings the delay to 49.
	ASSERT_TRUE(TickUntil([this] { return m_spView->GetGameLogic().GetQueuedExplosions().empty(); }, 1000));
	m_spView->Update();
	// The final phase begins: the saved world goes at once.
	EXPECT_FALSE(SaveSlotExists(kSlot));
	EXPECT_EQ(m_spView->GetGameOverDelay(), 49u);
	Draw();
	// At a delay of 49 the fade is 2 percent, hence the opacity of 0.02, and no text is drawn with
	// it yet.
	ASSERT_EQ(m_Painter.m_vecCalls.size(), 1u);
	const PaintCall fade = m_Painter.m_vecCalls[0];
	EXPECT_EQ(fade.eKind, PaintCall::eFill);
	EXPECT_EQ(fade.iX2, 1024);
	EXPECT_EQ(fade.iY2, 768);
	EXPECT_FLOAT_EQ(fade.fOpacity, 0.02f);
	// The press is taken, yet the game object records no change of state while the delay is above
	// zero.
	EXPECT_TRUE(m_spView->HandleGameOverInput());
	EXPECT_TRUE(m_GameObject.m_vecCalls.empty());
}

// Another copy of the game holds the slot when the game is lost: the ticks
// go on as ever, with the game-over delay running down, and the lost game
// goes within a few ticks of the other copy letting go of the slot.
TEST_F(GameOverTest, TheLostGameOfASlotHeldElsewhereGoesOnceItIsFreeAndNoTickWaits)
{
	const std::string map = MapPath(GetSaveSlotFolder(kSlot) + SaveMapFileName);
	COtherCopy other(
	    []() {
		    // Static, so that the hold outlives this function; a local one would be destroyed as
		    // soon as it returns.
		    static CSaveSlotHold s_Hold;
		    s_Hold.Take(kSlot, std::chrono::milliseconds(0));
	    },
	    []() {
		    ::usleep(1000);
		    return true;
	    });
	ASSERT_TRUE(other.Started());
	LoseThePowerCore();
	ASSERT_TRUE(TickUntil([this] { return m_spView->GetGameLogic().GetQueuedExplosions().empty(); }, 1000));
	m_spView->Update();
	// IsSlotDeleted is already true while the map file still exists: together with the waiting
	// flag it means that the deletion is due, not that it is done.
	EXPECT_TRUE(m_spView->IsSlotDeleted());
	EXPECT_TRUE(m_spView->IsLostGameDeleteWaiting());
	for (int tick = 0; tick < 20; ++tick)
		m_spView->Update();
	// 49 after the first tick of the final phase, less 20 more ticks: the waiting deletion has not
	// held up the countdown.
	EXPECT_EQ(m_spView->GetGameOverDelay(), 29u);
	EXPECT_TRUE(m_spView->IsLostGameDeleteWaiting());
	EXPECT_TRUE(FileExists(map)) << "the slot another copy holds was changed";

	ASSERT_TRUE(other.Finish());
	for (int tick = 0; tick < 10 && m_spView->IsLostGameDeleteWaiting(); ++tick)
		m_spView->Update();
	EXPECT_FALSE(m_spView->IsLostGameDeleteWaiting());
	EXPECT_FALSE(FileExists(map));
	EXPECT_FALSE(SaveSlotExists(kSlot));
}

TEST_F(GameOverTest, TheStatisticsScreenThenAnyPressReturnsToTheTitle)
{
	PlayerStats& stats = *m_spView->GetPlayerTeam().GetStats();
	// Each counter gets a number of its own, so a cell that shows the wrong counter fails.
	for (uint32_t i = 0; i < kPlayerStatCount; ++i)
		stats.m_uiCounters[i] = 100 + i;
	// Must follow the loop, which writes this counter too; the time text below needs it at zero.
	stats[ePlayerStatTicksPlayed] = 0;
	LoseThePowerCore();
	ASSERT_TRUE(TickUntil([this] { return m_spView->GetGameOverDelay() == 0; }, 2000));
	EXPECT_TRUE(m_spView->IsSlotDeleted());

	m_spView->SetTickCycle(3);
	Draw();
	const int cx = 512;
	// Whole-number division gives 109, and the rows are counted from it: the Stone row is at 109 +
	// 160 + 60 = 329. The prompt is not, since 6 x 109 would be 654 and not 658.
	const int top = 768 / 7;
	const PaintCall title = m_Painter.FindText("Game over!");
	EXPECT_EQ(title.iX, cx);
	EXPECT_EQ(title.iY, top);
	EXPECT_TRUE(title.bFlag);
	EXPECT_EQ(m_Painter.FindText("Score : " + std::to_string(m_spView->GetPlayerTeam().GetTeamScore())).iY, top + 40);
	// No tick of play counted after the loss.
	EXPECT_EQ(m_Painter.FindText("0 days 0 hours 0 mins").iX, cx + 50);

	// A row of the table: the label and its two counters side by side.
	const auto valueAt = [&](int x, int y) {
		// The place must match exactly. With no white text there the result is empty, which equals
		// no counter's number, so a misplaced cell fails.
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iX == x && call.iY == y && call.colour == PanelColours::kWhite)
				return call.strText;
		return std::string();
	};
	const PaintCall stone = m_Painter.FindText("Stone");
	EXPECT_EQ(stone.iY, top + 160 + 3 * 20);
	EXPECT_EQ(valueAt(cx + 50, stone.iY), std::to_string(100 + GainedStat(eResourceStone)));
	EXPECT_EQ(valueAt(cx + 120, stone.iY), std::to_string(100 + SpentStat(eResourceStone)));
	EXPECT_EQ(valueAt(cx + 190, top + 340), std::to_string(100 + ePlayerStatUnitsMutated));
	EXPECT_EQ(valueAt(cx + 250, top + 340), std::to_string(100 + ePlayerStatKills));
	EXPECT_EQ(valueAt(cx + 50, top + 400), std::to_string(100 + ePlayerStatBlocksMined));
	EXPECT_EQ(m_Painter.FindText("Weapons looted").iY, top + 440 + 3 * 20);
	EXPECT_EQ(valueAt(cx + 50, top + 440 + 3 * 20), std::to_string(100 + ePlayerStatWeaponsLooted));
	const PaintCall prompt = m_Painter.FindText("Press any key or click to continue....");
	EXPECT_EQ(prompt.iY, 658); // a seventh of 768 as a real number, times six
	EXPECT_EQ(prompt.colour, PanelColours::kWhite);

	// The screenshot of the first full frame, and of no other.
	EXPECT_EQ(m_Painter.Find(PaintCall::eScreenshot).size(), 1u);
	// The screenshot has to be the last call, or it would lack whatever is drawn after it.
	EXPECT_EQ(m_Painter.m_vecCalls.back().eKind, PaintCall::eScreenshot);
	m_spView->SetTickCycle(6);
	Draw();
	EXPECT_TRUE(m_Painter.Find(PaintCall::eScreenshot).empty());
	EXPECT_EQ(m_Painter.FindText("Press any key or click to continue....").colour, PanelColours::kGrey);

	EXPECT_TRUE(m_spView->HandleGameOverInput());
	EXPECT_EQ(m_GameObject.m_vecCalls, std::vector<std::string>{"ChangeGameState 1 new"});
	EXPECT_TRUE(m_spView->GetTip().empty());
}

TEST_F(GameOverTest, APressDuringPlayIsNotTheGameOverScreens)
{
	// False leaves the press to the running game. After the loss the answer is true, first with no
	// effect and then, once the delay is zero, with the change of state.
	EXPECT_FALSE(m_spView->HandleGameOverInput());
	EXPECT_TRUE(m_GameObject.m_vecCalls.empty());
}
