#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <ostream>

#include "tests/view/screen/ViewTestSupport.h"
#include "tests/world/saves/BlockedSavesFolder.h"
#include "world/rules/SavedWorld.h"
#include "world/rules/SaveSlots.h"

namespace
{
using FailedSaveTest = CViewTest;

// A file in the place of the Saves folder: the slot cannot be a folder.
const char* const kWarning = "Unable to save the game! The slot is not a folder";

uint32_t TicksPlayed(CIsometricView& view)
{
	return (*view.GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed];
}

bool HasStep(const CTestView& view, const std::string& step)
{
	return std::count(view.m_vecSteps.begin(), view.m_vecSteps.end(), step) > 0;
}

TEST_F(FailedSaveTest, AGameThatCannotBeSavedStaysInPlayPausedUntilASaveSucceeds)
{
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	spView->SetGamePaused(false);
	for (int tick = 0; tick < 20; ++tick)
		spView->Update();
	spView->GetEventLog() = CEventLog();
	spView->m_vecSamples.clear();
	const uint32_t ticksPlayed = TicksPlayed(*spView);
	const size_t errors = CountInLog("Unable to save the game to slot 1");

	CBlockedSavesFolder blocked;
	ASSERT_TRUE(blocked.Block());
	spView->BeginSaveWorld();
	ASSERT_TRUE(spView->IsSaving());
	ASSERT_TRUE(TickUntil(*spView, [&] { return !spView->IsSaving(); }));

	// The game screen stays, with its world, and says why.
	EXPECT_TRUE(m_GameState.m_vecCalls.empty());
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_TRUE(spView->IsWorldReady());
	EXPECT_TRUE(spView->IsWorldSetUp());
	EXPECT_TRUE(spView->IsPaused());
	EXPECT_EQ(CountInLog("Unable to save the game to slot 1"), errors + 1);
	ASSERT_EQ(spView->GetEventLog().GetEventCount(), 1u);
	EXPECT_EQ(spView->GetEventLog().GetEvents().back()->m_strText, kWarning);
	EXPECT_EQ(spView->GetEventLog().GetEvents().back()->m_uiKind, eEventKindAlert);
	EXPECT_EQ(spView->m_vecSamples.size(), 1u);
	EXPECT_EQ(TicksPlayed(*spView), ticksPlayed);

	// The world is drawn and played again, paused: the line stays put.
	spView->m_bRecordSteps = true;
	spView->Render(&m_Engine);
	EXPECT_TRUE(HasStep(*spView, "DrawWorld"));
	EXPECT_TRUE(HasStep(*spView, "DrawEventLog"));
	EXPECT_FALSE(HasStep(*spView, "DrawSavingScreen"));
	spView->m_vecSteps.clear();
	for (uint32_t tick = 0; tick < 2 * CEventLog::kLifetime; ++tick)
		spView->Update();
	EXPECT_FALSE(HasStep(*spView, "UpdateUnits"));
	EXPECT_EQ(TicksPlayed(*spView), ticksPlayed + 2 * CEventLog::kLifetime);
	EXPECT_EQ(spView->GetEventLog().GetEventCount(), 1u);
	spView->m_bRecordSteps = false;
	spView->KeyDown(59, false);
	EXPECT_EQ(spView->m_vecInput, std::vector<std::string>{"KeyDown 59"});

	// Once the cause is gone the next save keeps the game and leaves for the
	// title screen.
	blocked.Unblock();
	const uint32_t ticksSaved = TicksPlayed(*spView);
	spView->BeginSaveWorld();
	ASSERT_TRUE(spView->IsSaving());
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_EQ(m_GameState.m_vecCalls, std::vector<std::string>{"ChangeGameState 1 new"});
	EXPECT_EQ(CountInLog("Unable to save the game to slot 1"), errors + 1);
	spView.reset();

	auto spLoaded = MakeView();
	spLoaded->BeginWorldJob(false, 1, false, 0);
	ASSERT_TRUE(TickUntil(*spLoaded, [&] { return spLoaded->IsWorldSetUp(); }));
	// The tick that completes the load goes on into a (paused) tick of play.
	EXPECT_EQ(TicksPlayed(*spLoaded), ticksSaved + 1);
}

// What the system says when a staged file cannot be made, and what the
// player reads: the full disk keeps its advice, each other cause its own line.
struct CauseCase
{
	int iError;
	const char* pszLine;
};

const CauseCase kCauseCases[] = {
    {ENOSPC, "Unable to save the game! Free some disk space and try again"},
    {EDQUOT, "Unable to save the game! Free some disk space and try again"},
    {ENOTDIR, "Unable to save the game! The slot is not a folder"},
    {EACCES, "Unable to save the game! Its folder cannot be written"},
    {EROFS, "Unable to save the game! Its folder cannot be written"},
    {ENAMETOOLONG, "Unable to save the game! A path is too long"},
    {ENOMEM, "Unable to save the game! Not enough memory"},
    {EFBIG, "Unable to save the game! A file is too large for the system"},
    {EEXIST, "Unable to save the game! Something is in the way: see the log"},
    {EIO, "Unable to save the game! The log says why"},
};

TEST_F(FailedSaveTest, TheEventLineNamesTheCauseAndTheErrorThePath)
{
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	for (const CauseCase& c : kCauseCases)
	{
		SCOPED_TRACE(c.pszLine);
		std::string failedPath;
		SetStagedFileFaultForTests(
		    [&](const std::string& path)
		    {
			    failedPath = path;
			    return c.iError;
		    });
		spView->GetEventLog() = CEventLog();
		spView->BeginSaveWorld();
		ASSERT_TRUE(TickUntil(*spView, [&] { return !spView->IsSaving(); }));
		SetStagedFileFaultForTests(StagedFileFault());
		EXPECT_TRUE(m_GameState.m_vecCalls.empty());
		EXPECT_TRUE(spView->IsPaused());
		ASSERT_EQ(spView->GetEventLog().GetEventCount(), 1u);
		EXPECT_EQ(spView->GetEventLog().GetEvents().back()->m_strText, c.pszLine);
		EXPECT_EQ(CountInLog("(" + failedPath + ": " + std::generic_category().message(c.iError) + ")"), 1u);
	}
}

// A slot another copy of the game holds all through the save's wait: the
// game stays in play, paused, and says so; once it is free the save leaves.
TEST_F(FailedSaveTest, ASlotAnotherCopyHoldsKeepsTheGameInPlay)
{
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	spView->GetEventLog() = CEventLog();
	{
		// Held by this thread, the save's thread waits for it as for
		// another process.
		CSaveSlotHold other;
		ASSERT_TRUE(other.Take(1, std::chrono::milliseconds(0)));
		const size_t errors = CountInLog("nothing was written to it (slot 1 is in use by another copy of the game)");
		spView->BeginSaveWorld();
		ASSERT_TRUE(TickUntil(*spView, [&] { return !spView->IsSaving(); }));
		EXPECT_TRUE(m_GameState.m_vecCalls.empty());
		EXPECT_TRUE(spView->IsPaused());
		ASSERT_EQ(spView->GetEventLog().GetEventCount(), 1u);
		EXPECT_EQ(spView->GetEventLog().GetEvents().back()->m_strText,
		          "Unable to save the game! Another copy of the game has the slot");
		EXPECT_EQ(CountInLog("nothing was written to it (slot 1 is in use by another copy of the game)"), errors + 1);
	}
	spView->BeginSaveWorld();
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
}

TEST_F(FailedSaveTest, ASaveWhoseThreadCannotStartComesBackPausedWithTheLine)
{
	const struct
	{
		bool bOutOfMemory;
		const char* pszLine;
	} kRefusals[] = {
	    {false, "Unable to save the game! The log says why"},
	    {true, "Unable to save the game! Not enough memory"},
	};
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	for (const auto& refusal : kRefusals)
	{
		SCOPED_TRACE(refusal.pszLine);
		spView->SetGamePaused(false);
		spView->GetEventLog() = CEventLog();
		const size_t errors = CountInLog("StartJobThread could not start the world job's thread");
		spView->m_bRefuseThreads = !refusal.bOutOfMemory;
		spView->m_bNoMemoryForThreads = refusal.bOutOfMemory;
		spView->BeginSaveWorld();
		ASSERT_TRUE(TickUntil(*spView, [&] { return !spView->IsSaving(); }));
		EXPECT_TRUE(m_GameState.m_vecCalls.empty());
		EXPECT_TRUE(spView->IsPaused());
		ASSERT_EQ(spView->GetEventLog().GetEventCount(), 1u);
		EXPECT_EQ(spView->GetEventLog().GetEvents().back()->m_strText, refusal.pszLine);
		EXPECT_EQ(CountInLog("StartJobThread could not start the world job's thread"), errors + 1);
	}

	// With threads again the same screen saves and leaves.
	spView->m_bRefuseThreads = false;
	spView->m_bNoMemoryForThreads = false;
	spView->BeginSaveWorld();
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
}

struct EmergencyCase
{
	const char* pszName;
	// Asks for the emergency save once the player's save (if any) has begun.
	std::function<void(CIsometricView&)> fnRequest;
	bool bPlayerSavesFirst;
	// The save's thread is refused instead of the folder blocked.
	bool bNoThread = false;
};

void PrintTo(const EmergencyCase& emergency, std::ostream* pStream)
{
	*pStream << emergency.pszName;
}

class FailedEmergencySaveTest : public CViewTest, public ::testing::WithParamInterface<EmergencyCase>
{
};

TEST_P(FailedEmergencySaveTest, EndsTheGameAllTheSameAndSaysSoInTheLog)
{
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 2));
	const size_t failures = CountInLog("The emergency save of slot 2 could not be written");
	CBlockedSavesFolder blocked;
	if (GetParam().bNoThread)
		spView->m_bRefuseThreads = true;
	else
		ASSERT_TRUE(blocked.Block());
	if (GetParam().bPlayerSavesFirst)
		spView->BeginSaveWorld();
	GetParam().fnRequest(*spView);
	if (GetParam().bNoThread)
	{
		// The save that could not start ends the game within the tick that
		// began it.
		spView->Update();
		EXPECT_TRUE(m_GameState.HasReturnedToTitle());
	}
	else
	{
		spView->Update();
		ASSERT_TRUE(spView->IsSaving());
	}
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_EQ(m_GameState.m_vecCalls, std::vector<std::string>{"ChangeGameState 1 new"});
	EXPECT_EQ(CountInLog("The emergency save of slot 2 could not be written"), failures + 1);
}

void RequestControlledShutdown(CIsometricView& view)
{
	static_cast<ISFXInterface&>(view).OnErrorAttemptControlledShutdown();
}

void RaiseFatalError(CIsometricView& view)
{
	view.OnFatalError();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FailedEmergencySaveTest,
    ::testing::Values(EmergencyCase{"ControlledShutdown", RequestControlledShutdown, false},
                      EmergencyCase{"FatalError", RaiseFatalError, false},
                      EmergencyCase{"FatalErrorDuringThePlayersSave", RaiseFatalError, true},
                      EmergencyCase{"ControlledShutdownWithoutAThread", RequestControlledShutdown, false, true},
                      EmergencyCase{"FatalErrorWithoutAThread", RaiseFatalError, false, true}),
    [](const ::testing::TestParamInfo<EmergencyCase>& info) { return std::string(info.param.pszName); });
}
