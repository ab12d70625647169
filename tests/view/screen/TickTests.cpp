/*
 * Checks what one tick and one frame of the game view do, by recording the names of the steps as
 * they run and comparing them with the expected order. The fixture loads slot 1 and unpauses it,
 * so each test starts in play. From there the tests pause the game, take away the power core,
 * attack mini power cores or turn day to night, and follow the effect through Update or Render.
 * Other tests count ticks to check the steps that run at longer intervals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/view/screen/ViewTestSupport.h"
#include "world/rules/SaveSlots.h"

namespace
{
// A clock whose every reading is one more than the last.
class CCountingClock : public IEntityUpdateClock
{
public:
	int64_t GetCounter() override { return 1000 + ++m_iReads; }
	int64_t GetFrequency() override { return 1000000; }
	int64_t m_iReads = 0;
};

class TickTest : public CViewTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		ASSERT_TRUE(LoadSavedGame(*m_spView, 1));
		m_spView->SetGamePaused(false);
	}

	// Records exactly one tick: the list is emptied first so that earlier steps don't count, and
	// recording is switched off again so that later plain updates add nothing. The result is a
	// copy, so it stays valid when the next call clears the list.
	std::vector<std::string> RecordTick()
	{
		m_spView->m_vecSteps.clear();
		m_spView->m_bRecordSteps = true;
		m_spView->Update();
		m_spView->m_bRecordSteps = false;
		return m_spView->m_vecSteps;
	}

	uint32_t TicksPlayed() { return (*m_spView->GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed]; }

	std::unique_ptr<CTestView> m_spView;
};

TEST_F(TickTest, ATickOfPlayRunsItsStepsInOrder)
{
	m_spView->GetSelection().AddUnit(m_spView->GetEntityManager().GetPlayerEntities().front());
	const std::vector<std::string> expected = {
		"UpdateStatisticsReporter", "UpdateResourceCounters", "UpdateMusic", "ApplyEdgeScrolling",
		"UpdateParticles", "UpdateMiningFlashes", "UpdateEventLog", "RemoveDeadSelectedUnits",
		"UpdateWaterFlow", "UpdateRules", "UpdateProjectiles", "UpdateUnits"};
	EXPECT_EQ(RecordTick(), expected);
}

TEST_F(TickTest, APausedTickKeepsTheCountersAndTheMusicButHoldsTheWorld)
{
	m_spView->SetGamePaused(true);
	EXPECT_EQ(m_spView->GetEventLog().GetOldestEvent()->m_strText, "Game unpaused");
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_strText, "Game paused");
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_uiKind, 1u);
	const uint32_t ticks = TicksPlayed();
	const std::vector<std::string> expected = {"UpdateStatisticsReporter", "UpdateResourceCounters", "UpdateMusic",
	                                           "ApplyEdgeScrolling"};
	EXPECT_EQ(RecordTick(), expected);
	// A paused game still counts time played; its lines do not age.
	EXPECT_EQ(TicksPlayed(), ticks + 1);
	// The unpause line from SetUp has not seen a tick before the recorded one, so a full lifetime
	// shows that the paused tick left the event log alone. A tick of play would have left it one
	// short.
	EXPECT_EQ(m_spView->GetEventLog().GetOldestEvent()->m_uiLifetime, CEventLog::kLifetime);
}

TEST_F(TickTest, TheUnitsGetTheBudgetReadAtTheStartOfThePlayWork)
{
	CCountingClock clock;
	m_spView->SetUpdateClock(&clock);
	int64_t readsBeforeCounters = -1;
	m_spView->m_fnDuringResourceCounters = [&] { readsBeforeCounters = clock.m_iReads; };
	m_spView->Update();
	// One reading came before the resource counters, and it is the one the
	// units were handed, with a budget of 1/16 second.
	EXPECT_EQ(readsBeforeCounters, 1);
	// The clock counts its readings up from 1000, so 1001 can only be the first. A budget started
	// after the resource counters would carry a later number.
	EXPECT_EQ(m_spView->m_LastBudget.startCounter, 1001);
	EXPECT_DOUBLE_EQ(m_spView->m_LastBudget.budgetSeconds, 0.0625);
	// The clock is a local and the view outlives it, so the view must let go of it before the test
	// ends.
	m_spView->SetUpdateClock(nullptr);
}

TEST_F(TickTest, TimePlayedCountsEveryTickOfPlay)
{
	const uint32_t ticks = TicksPlayed();
	for (int tick = 0; tick < 25; ++tick)
		m_spView->Update();
	EXPECT_EQ(TicksPlayed(), ticks + 25);
}

TEST_F(TickTest, BlockFlashesExpireEvery300Ticks)
{
	ISFXInterface* pEffects = m_spView.get();
	pEffects->FlashBlock(EntityPos(3, 3, 2));
	size_t expiries = 0;
	for (int tick = 0; tick < 600; ++tick)
	{
		const std::vector<std::string> steps = RecordTick();
		const auto it = std::find(steps.begin(), steps.end(), "ExpireBlockFlashes");
		if (it == steps.end())
			continue;
		++expiries;
		// Between the resource counters and the music.
		EXPECT_EQ(*(it - 1), "UpdateResourceCounters");
		EXPECT_EQ(*(it + 1), "UpdateMusic");
	}
	// 600 ticks hold two periods of 300, wherever in its period the view stood when the test
	// began.
	EXPECT_EQ(expiries, 2u);
}

TEST_F(TickTest, TheBusyUnitCountIsRefreshedEveryTenTicks)
{
	// Thirty ticks pass through the ten-tick cycle three times, so the count has been refreshed
	// whatever position the cycle began at.
	for (int tick = 0; tick < 30; ++tick)
	{
		m_spView->Update();
		EXPECT_LT(m_spView->GetTickCycle(), 10u);
	}
	EXPECT_EQ(m_spView->GetBusyUnitCount(), m_spView->GetEntityManager().CountBusyPlayerUnits());
}

TEST_F(TickTest, AfterThePowerCoreIsLostOnlyTheBlastsRunThenTheSlotIsDeletedOnce)
{
	const EntityPos core = m_spView->GetGameLogic().GetPlayerPowerCorePos();
	// Replacing the core's block is enough to end play: the very next tick already leaves out the
	// music, the water and the units.
	m_spView->GetWorldMap().GetBlock(core)->SetType(eBlockDirt);
	ASSERT_TRUE(SaveSlotExists(1));

	const std::vector<std::string> expected = {"UpdateStatisticsReporter", "UpdateRules", "UpdateProjectiles",
	                                           "UpdateParticles"};
	EXPECT_EQ(RecordTick(), expected);
	EXPECT_TRUE(m_spView->IsRevealAll());
	EXPECT_TRUE(m_spView->IsPanning());
	const uint32_t ticks = TicksPlayed();

	// The slot is deleted after the queued blasts have run out, so the queue is emptied first and
	// one more tick is given for the deletion. Time played stands still meanwhile.
	ASSERT_TRUE(TickUntil(*m_spView, [&] { return m_spView->GetGameLogic().GetQueuedExplosions().empty(); }, 500));
	EXPECT_EQ(TicksPlayed(), ticks);
	m_spView->Update();
	EXPECT_TRUE(m_spView->IsSlotDeleted());
	EXPECT_FALSE(SaveSlotExists(1));
	// The camera stays, and the game-over delay runs down to 0.
	const uint32_t column = m_spView->GetViewColumn();
	for (int tick = 0; tick < 60; ++tick)
		m_spView->Update();
	EXPECT_EQ(m_spView->GetGameOverDelay(), 0u);
	EXPECT_EQ(m_spView->GetViewColumn(), column);

	m_spView->m_bRecordSteps = true;
	m_spView->m_vecSteps.clear();
	m_spView->Render(&m_Engine);
	EXPECT_EQ(m_spView->m_vecSteps.back(), "DrawGameOverScreen");
}

TEST_F(TickTest, AFrameOfPlayDrawsItsPassesInOrder)
{
	m_spView->m_bRecordSteps = true;
	m_spView->Render(&m_Engine);
	const std::vector<std::string> expected = {
		"DrawWorld", "DrawOffscreenAlerts 0", "DrawOffscreenAlerts 1", "DrawOffscreenAlerts 2",
		"DrawHoverInformationPanel", "DrawHud", "DrawMutationDialog", "DrawUnitStatisticsDialog",
		"DrawEquipmentDialog", "DrawDragSelectionBox", "DrawEventLog"};
	EXPECT_EQ(m_spView->m_vecSteps, expected);
}

// The second alert kind points at the player's mini power cores under
// attack, for as long as their alerts last, and never at the human bases'
// cores, which the player has to find.
TEST_F(TickTest, OnlyAttackedMiniPowerCoresGetTheSecondKindOfAlert)
{
	CGameLogic& rules = m_spView->GetGameLogic();
	// An enemy core is registered first, so that the empty list below means it was left out and
	// not that there was nothing to show.
	rules.RegisterEnemyControlPoint(EntityPos(3, 3, 4));
	m_spView->Render(&m_Engine);
	EXPECT_TRUE(m_spView->m_vecAlertPositions[1].empty());

	const EntityPos first(20, 30, 5);
	const EntityPos second(40, 10, 6);
	rules.OnPortablePowerCoreAttacked(first);
	rules.OnPortablePowerCoreAttacked(second);
	m_spView->Render(&m_Engine);
	EXPECT_EQ(m_spView->m_vecAlertPositions[1], (std::vector<EntityPos>{first, second}));

	for (uint32_t tick = 0; tick < CGameLogic::kCoreAttackAlertTicks; ++tick)
		rules.Update();
	m_spView->Render(&m_Engine);
	EXPECT_TRUE(m_spView->m_vecAlertPositions[1].empty());
}

TEST_F(TickTest, DayTurningToNightFadesTheDayTrackOutAndPlaysANightTrackNext)
{
	// The load's first tick of play started a day track.
	ASSERT_EQ(m_spView->m_vecTracks.size(), 1u);
	EXPECT_NE(std::find(std::begin(TestHandles::kDayTracks), std::end(TestHandles::kDayTracks),
	                    m_spView->m_vecTracks[0]),
	          std::end(TestHandles::kDayTracks));
	EXPECT_TRUE(m_spView->IsMusicPlaying());
	const uint32_t fadeOuts = m_spView->m_uiFadeOuts;
	ISFXInterface* pEffects = m_spView.get();
	// False means night. The change starts a fade-out but no new track: the next one waits until
	// the end of the fade is reported, which the test does by calling OnMusicFadedOut itself.
	pEffects->OnDayNightChanged(false);
	EXPECT_EQ(m_spView->m_uiFadeOuts, fadeOuts + 1);
	m_spView->Update();
	EXPECT_EQ(m_spView->m_vecTracks.size(), 1u); // the faded track has not ended yet
	m_spView->OnMusicFadedOut();
	m_spView->Update();
	ASSERT_EQ(m_spView->m_vecTracks.size(), 2u);
	EXPECT_EQ(m_spView->m_vecTracks[1], TestHandles::kNightTracks[1]);
	// A track that ends by itself is followed by another for the same time of day, here from night
	// track 1 to night track 0.
	m_spView->OnMusicFinished();
	m_spView->Update();
	ASSERT_EQ(m_spView->m_vecTracks.size(), 3u);
	EXPECT_EQ(m_spView->m_vecTracks[2], TestHandles::kNightTracks[0]);
}
}
