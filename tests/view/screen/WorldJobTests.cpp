#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "platform/FileSystem.h"
#include "tests/view/screen/ViewTestSupport.h"
#include "tests/world/saves/FailingAllocation.h"
#include "world/rules/SaveSlots.h"

namespace
{
using WorldJobTest = CViewTest;

size_t CountPlayerUnits(CIsometricView& view)
{
	return view.GetEntityManager().GetPlayerEntities().size();
}

TEST_F(WorldJobTest, ASmallNewWorldIsGeneratedOnItsThreadAndSetUpByTheTick)
{
	const CDataFolderScope dataFolder;
	const size_t workerErrors = CountInLog("was called from a worker thread");
	auto spView = MakeView();
	spView->BeginWorldJob(true, 2, false, eWorldSizeSmall);
	ASSERT_TRUE(spView->HasJobThread());
	// (The world's sizes belong to the generator's thread until it is done.)
	// The camera starts over the new world's centre.
	EXPECT_EQ(spView->GetViewColumn(), 128u);
	EXPECT_EQ(spView->GetViewRow(), 256u);
	// Nothing is drawn or played but the progress screen meanwhile.
	spView->m_bRecordSteps = true;
	spView->Render(&m_Engine);
	EXPECT_EQ(spView->m_vecSteps, std::vector<std::string>{"DrawLoadingScreen"});
	EXPECT_FALSE(spView->GetTip().empty());
	spView->m_bRecordSteps = false;

	ASSERT_TRUE(TickUntil(*spView, [&] { return spView->IsWorldSetUp(); }));
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_TRUE(spView->IsWorldReady());
	EXPECT_EQ(spView->GetWorldMap().GetColumns(), 256u);
	EXPECT_EQ(spView->GetWorldMap().GetRows(), 512u);
	EXPECT_EQ(spView->GetWorldMap().GetLevels(), 24u);
	EXPECT_EQ(spView->GetEntityManager().GetEntityContainer().GetPartitionColumns(), 4u);
	EXPECT_EQ(spView->GetEntityManager().GetEntityContainer().GetPartitionRows(), 8u);
	EXPECT_FALSE(spView->IsPaused());
	EXPECT_TRUE(spView->GetTip().empty());

	CGameLogic& rules = spView->GetGameLogic();
	// The drop ship landed where the camera stood, and brought the power core.
	EXPECT_EQ(rules.GetLandingPosition().x, 133u);
	EXPECT_EQ(rules.GetLandingPosition().y, 260u);
	EXPECT_GT(rules.GetLandingPosition().z, 0u);
	EXPECT_TRUE(rules.IsRunning());
	ASSERT_FALSE(rules.GetPlayerPowerCores().empty());
	ASSERT_FALSE(rules.GetFriendlySpawnPoints().empty());
	// A worker at each friendly spawn point, and humans over the world.
	EXPECT_EQ(CountPlayerUnits(*spView), rules.GetFriendlySpawnPoints().size());
	EXPECT_GT(spView->GetEntityManager().GetEntities().size(), CountPlayerUnits(*spView));
	EXPECT_GT(rules.GetDayLength(), 0u);
	// The camera pans to the power core.
	EXPECT_TRUE(spView->IsPanning());
	EXPECT_EQ(CountInLog("was called from a worker thread"), workerErrors);

	// Play runs.
	const uint32_t ticks = (*spView->GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed];
	spView->Update();
	EXPECT_EQ((*spView->GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed], ticks + 1);
}
}

namespace
{
TEST_F(WorldJobTest, ALoadedGameStartsPausedAtItsSavedCamera)
{
	const size_t workerErrors = CountInLog("was called from a worker thread");
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_TRUE(spView->IsPaused());
	EXPECT_TRUE(spView->GetEventLog().IsEmpty()); // paused without a message
	EXPECT_EQ(spView->GetViewColumn(), 10u);
	EXPECT_EQ(spView->GetViewRow(), 12u);
	EXPECT_EQ(spView->GetViewLayer(), 6u);
	// The load reported its progress through the screen.
	EXPECT_GT(spView->GetJobProgress(), 90u);
	// The time of day is announced once the load is done: the saved cycle
	// stands at tick 17 of a 3000-tick day.
	EXPECT_TRUE(spView->IsDaytime());
	EXPECT_EQ(spView->m_uiFadeOuts, 1u);
	EXPECT_TRUE(spView->GetGameLogic().IsRunning());
	EXPECT_TRUE(spView->GetGameLogic().IsLoaded());
	// A loaded game brings its own units; registration spawns none.
	EXPECT_EQ(CountPlayerUnits(*spView), 4u);
	EXPECT_EQ(spView->GetEntityManager().GetEntities().size(), 7u);
	// The load thread built the units without effects.
	EXPECT_EQ(CountInLog("was called from a worker thread"), workerErrors);
	EXPECT_TRUE(spView->m_vecAnimations.empty());
}

TEST_F(WorldJobTest, ASavedGameComesBackIntoAFreshScreen)
{
	auto spFirst = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spFirst, 3));
	spFirst->SetGamePaused(false);
	for (int tick = 0; tick < 30; ++tick)
		spFirst->Update();
	const uint32_t ticksPlayed = (*spFirst->GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed];
	const uint32_t stone = spFirst->GetPlayerTeam().GetAvailableAmount(eResourceStone);
	const size_t units = spFirst->GetEntityManager().GetEntities().size();

	spFirst->BeginSaveWorld();
	ASSERT_TRUE(spFirst->IsSaving());
	// While it saves, nothing but the saving screen is drawn and no tick
	// plays.
	spFirst->m_bRecordSteps = true;
	spFirst->Render(&m_Engine);
	EXPECT_EQ(spFirst->m_vecSteps, std::vector<std::string>{"DrawSavingScreen"});
	ASSERT_TRUE(TickUntil(*spFirst, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_FALSE(spFirst->HasJobThread());
	EXPECT_EQ(std::count(spFirst->m_vecSteps.begin(), spFirst->m_vecSteps.end(), "UpdateUnits"), 0);
	EXPECT_GT(spFirst->GetJobProgress(), 90u);
	// A second save after the first is refused.
	spFirst->BeginSaveWorld();
	EXPECT_FALSE(spFirst->HasJobThread());
	spFirst.reset();

	auto spSecond = MakeView();
	spSecond->BeginWorldJob(false, 3, false, 0);
	ASSERT_TRUE(TickUntil(*spSecond, [&] { return spSecond->IsWorldSetUp(); }));
	// The tick that completes the load goes on into a (paused) tick of play.
	EXPECT_EQ((*spSecond->GetPlayerTeam().GetStats())[ePlayerStatTicksPlayed], ticksPlayed + 1);
	EXPECT_EQ(spSecond->GetPlayerTeam().GetAvailableAmount(eResourceStone), stone);
	EXPECT_EQ(spSecond->GetEntityManager().GetEntities().size(), units);
	EXPECT_TRUE(spSecond->IsPaused());
}

TEST_F(WorldJobTest, ADamagedSlotFailsCleanlyBackToTheTitleScreen)
{
	WriteSavedGame(4);
	ASSERT_TRUE(WriteFileDurably(GetSaveSlotFolder(4) + SaveMapFileName, "not a map at all\n"));
	const size_t failures = CountInLog("Unable to load saved game due to corrupted files");
	auto spView = MakeView();
	spView->BeginWorldJob(false, 4, false, 0);
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_EQ(m_GameState.m_vecCalls, std::vector<std::string>{"ChangeGameState 1 new"});
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_FALSE(spView->IsWorldSetUp());
	EXPECT_EQ(CountInLog("Unable to load saved game due to corrupted files"), failures + 1);
	// The slot's files are left as they are.
	EXPECT_TRUE(SaveSlotExists(4));
	// Nothing can save the failed world.
	spView->BeginSaveWorld();
	EXPECT_FALSE(spView->IsSaving());
}

// A slot another copy of the game holds all through the load's wait: back
// to the title screen, with an Error that says so and not that the files
// are damaged, the slot as it was.
TEST_F(WorldJobTest, ASlotAnotherCopyHoldsIsNotLoadedAndNotCalledDamaged)
{
	WriteSavedGame(4);
	const size_t damaged = CountInLog("Unable to load saved game due to corrupted files");
	const size_t inUse = CountInLog("Unable to load slot 4: slot 4 is in use by another copy of the game");
	CSaveSlotHold other;
	ASSERT_TRUE(other.Take(4, std::chrono::milliseconds(0)));
	auto spView = MakeView();
	spView->BeginWorldJob(false, 4, false, 0);
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_FALSE(spView->IsWorldSetUp());
	EXPECT_EQ(CountInLog("Unable to load slot 4: slot 4 is in use by another copy of the game"), inUse + 1);
	EXPECT_EQ(CountInLog("Unable to load saved game due to corrupted files"), damaged);
	EXPECT_TRUE(SaveSlotExists(4));
}

// The memory running out at any of a spread of points of the load thread: a
// failed load back to the title screen that says so, never a crash.
TEST_F(WorldJobTest, ALoadTheMemoryGaveOutInReturnsToTheTitleSayingSo)
{
	WriteSavedGame(4);
	uint32_t failedLoads = 0;
	for (uint64_t count : {1u, 2u, 5u, 20u, 100u, 400u, 1500u, 5000u, 20000u, 100000000u})
	{
		SCOPED_TRACE("allocation " + std::to_string(count));
		m_GameState.m_vecCalls.clear();
		const size_t failures = CountInLog("Unable to load saved game because the memory ran out");
		auto spView = MakeView();
		bool bFailed = false;
		spView->m_fnRunJob = [&bFailed, count](const std::function<void()>& fnJob)
		{
			FailAllocationAfter(count);
			fnJob();
			bFailed = StopFailingAllocation();
		};
		spView->BeginWorldJob(false, 4, false, 0);
		ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle() || spView->IsWorldSetUp(); }));
		// Joined: what the thread wrote is in view.
		EXPECT_FALSE(spView->HasJobThread());
		EXPECT_EQ(m_GameState.HasReturnedToTitle(), bFailed);
		EXPECT_EQ(CountInLog("Unable to load saved game because the memory ran out"), failures + (bFailed ? 1 : 0));
		failedLoads += bFailed ? 1 : 0;
		// The first allocations lie inside the load; the last count beyond it.
		if (count <= 20)
		{
			EXPECT_TRUE(bFailed);
		}
		if (count == 100000000u)
		{
			EXPECT_TRUE(spView->IsWorldSetUp());
		}
	}
	EXPECT_GE(failedLoads, 4u);
}

// A file that cannot be opened (here a folder in its place, which stops root
// too) is not called damaged.
TEST_F(WorldJobTest, ASlotWhoseFileCannotBeOpenedSaysSoNotThatItIsDamaged)
{
	WriteSavedGame(4);
	const std::string options = GetSaveSlotFolder(4) + SaveOptionsFileName;
	ASSERT_TRUE(DeleteFilePath(options));
	ASSERT_TRUE(CreateFolderPath(options));
	EXPECT_FALSE(CanOpenSaveSlotFiles(4));
	const size_t damaged = CountInLog("Unable to load saved game due to corrupted files");
	const size_t unopened = CountInLog("Unable to load saved game because its files could not be opened");
	auto spView = MakeView();
	spView->BeginWorldJob(false, 4, false, 0);
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_EQ(CountInLog("Unable to load saved game because its files could not be opened"), unopened + 1);
	EXPECT_EQ(CountInLog("Unable to load saved game due to corrupted files"), damaged);
	EXPECT_GT(CountInLog("Unable to open the saved options file"), 0u);
	DeletePathRecursively(options);
}

TEST_F(WorldJobTest, OneScreenRunsOneJobAndPlaysOneGame)
{
	auto spView = MakeView();
	// Nothing to save before a world exists, nor while it is being made.
	spView->BeginSaveWorld();
	EXPECT_FALSE(spView->IsSaving());
	WriteSavedGame(1);
	const size_t refusals = CountInLog("BeginWorldJob refused");
	spView->BeginWorldJob(false, 1, false, 0);
	spView->BeginSaveWorld();
	EXPECT_FALSE(spView->IsSaving());
	spView->BeginWorldJob(false, 1, false, 0);
	spView->BeginWorldJob(true, 1, false, 0);
	EXPECT_EQ(CountInLog("BeginWorldJob refused"), refusals + 2);
	ASSERT_TRUE(TickUntil(*spView, [&] { return spView->IsWorldSetUp(); }));
	spView->BeginWorldJob(false, 1, false, 0);
	EXPECT_EQ(CountInLog("BeginWorldJob refused"), refusals + 3);
	EXPECT_FALSE(spView->HasJobThread());
}

TEST_F(WorldJobTest, ANewWorldOfNoKnownSizeStartsNothing)
{
	auto spView = MakeView();
	spView->BeginWorldJob(true, 1, true, 3);
	EXPECT_FALSE(spView->HasJobThread());
	EXPECT_FALSE(spView->GetWorldMap().IsGenerationRunning());
	EXPECT_TRUE(spView->GetWorldMap().IsFixedSeed());
}

TEST_F(WorldJobTest, DestroyingAScreenWaitsForItsJob)
{
	WriteSavedGame(2);
	auto spView = MakeView();
	spView->BeginWorldJob(false, 2, false, 0);
	ASSERT_TRUE(spView->HasJobThread());
	// The destructor joins the load thread before the game goes.
	spView.reset();
	SUCCEED();
}

TEST_F(WorldJobTest, KeysAndClicksReachNothingUntilAWorldIsSetUp)
{
	auto spView = MakeView();
	spView->KeyDown(59, false);
	spView->MouseDown(true, false);
	spView->MouseUp(true, false);
	spView->MouseMove(10, 10, 0, true);
	EXPECT_TRUE(spView->m_vecInput.empty());
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	spView->KeyDown(59, false);
	spView->MouseDown(true, false);
	spView->MouseMove(10, 10, 0, true);
	EXPECT_EQ(spView->m_vecInput, (std::vector<std::string>{"KeyDown 59", "MouseDown", "MouseMove"}));
	spView->m_vecInput.clear();
	spView->BeginSaveWorld();
	spView->KeyDown(59, false);
	spView->MouseUp(true, false);
	spView->MouseMove(10, 10, 0, true);
	EXPECT_TRUE(spView->m_vecInput.empty());
	ASSERT_TRUE(TickUntil(*spView, [&] { return !spView->HasJobThread(); }));
}

TEST_F(WorldJobTest, AShutdownAskedForDuringThinkingSavesAtTheNextTick)
{
	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 1));
	spView->SetGamePaused(false);
	const size_t requests = CountInLog("OnErrorAttemptControlledShutdown called!");
	bool bSavingDuringThink = true;
	spView->m_fnDuringUnits = [&] {
		ISFXInterface* pEffects = spView.get();
		pEffects->OnErrorAttemptControlledShutdown();
		bSavingDuringThink = spView->IsSaving() || spView->HasJobThread();
	};
	spView->Update();
	spView->m_fnDuringUnits = nullptr;
	EXPECT_FALSE(bSavingDuringThink);
	EXPECT_FALSE(spView->IsSaving());
	EXPECT_TRUE(spView->IsShutdownRequested());
	EXPECT_EQ(CountInLog("OnErrorAttemptControlledShutdown called!"), requests + 1);

	spView->m_bRecordSteps = true;
	spView->Update();
	EXPECT_TRUE(spView->IsSaving());
	EXPECT_FALSE(spView->IsShutdownRequested());
	EXPECT_EQ(std::count(spView->m_vecSteps.begin(), spView->m_vecSteps.end(), "UpdateUnits"), 0);
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
	EXPECT_TRUE(SaveSlotExists(1));
}

TEST_F(WorldJobTest, AFatalErrorSavesAtTheNextTickAndOnlyWhenThereIsAWorld)
{
	auto spIdle = MakeView();
	spIdle->OnFatalError();
	spIdle->Update();
	EXPECT_FALSE(spIdle->IsSaving());
	EXPECT_FALSE(spIdle->IsShutdownRequested());

	auto spView = MakeView();
	ASSERT_TRUE(LoadSavedGame(*spView, 2));
	spView->OnFatalError();
	EXPECT_FALSE(spView->IsSaving());
	spView->Update();
	EXPECT_TRUE(spView->IsSaving());
	ASSERT_TRUE(TickUntil(*spView, [&] { return m_GameState.HasReturnedToTitle(); }));
}

TEST_F(WorldJobTest, TheProgressScreensTipChangesEvery150Frames)
{
	auto spView = MakeView();
	spView->Render(&m_Engine);
	const std::string first = spView->GetTip();
	EXPECT_EQ(first.rfind("TIP: ", 0), 0u);
	EXPECT_EQ(spView->GetTipFrames(), 150u);
	for (int frame = 1; frame < 150; ++frame)
		spView->Render(&m_Engine);
	EXPECT_EQ(spView->GetTip(), first);
	EXPECT_EQ(spView->GetTipFrames(), 1u);
	spView->Render(&m_Engine);
	EXPECT_EQ(spView->GetTipFrames(), 150u);
}
}
