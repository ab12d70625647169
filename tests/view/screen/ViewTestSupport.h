#pragma once
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/KelvraEngine.h"
#include "tests/engine/LogCount.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"

// The game object's side: every call, as "ChangeGameState 1 new" and the like.
class CRecordingGameState : public IGameStateCallback
{
public:
	void StartGame(bool bNewWorld, uint32_t slot, bool bDebugSeed, uint32_t size) override;
	void ChangeGameState(EGameState state, bool bNewView) override;
	void QuitGame() override { m_vecCalls.push_back("QuitGame"); }
	bool HasReturnedToTitle() const;

	std::vector<std::string> m_vecCalls;
};

// A game screen whose tick steps and frame passes can be watched, and whose
// sounds, music and animations are recorded instead of reaching the engine.
class CTestView : public CIsometricView
{
public:
	CTestView(IGameStateCallback* pGameState, GameResources* pResources) : CIsometricView(pGameState, pResources) {}

	struct Sample
	{
		uint32_t uiHandle = 0;
		int iSide = 0;
	};

	// Steps and passes are named as they run while this is set.
	bool m_bRecordSteps = false;
	std::vector<std::string> m_vecSteps;
	std::vector<EntityPos> m_vecAlertPositions[3]; // of the last frame, by alert kind
	std::vector<Sample> m_vecSamples;
	std::vector<uint32_t> m_vecTracks;
	uint32_t m_uiFadeOuts = 0;
	std::vector<uint32_t> m_vecAnimations; // the registered animations started
	std::vector<std::string> m_vecInput;
	// Runs inside the units' step, as a unit's think would.
	std::function<void()> m_fnDuringUnits;
	std::function<void()> m_fnDuringResourceCounters;
	// Refuses the world jobs' threads as a system out of threads would, or
	// one without the memory for the thread's state.
	bool m_bRefuseThreads = false;
	bool m_bNoMemoryForThreads = false;
	// Runs each world job on its thread in its place, to wrap it.
	std::function<void(const std::function<void()>& fnJob)> m_fnRunJob;
	EntityUpdateBudget m_LastBudget;

	// Public in the screen as well.
	void UpdateMiningFlashes() override { Step("UpdateMiningFlashes"); CIsometricView::UpdateMiningFlashes(); }
	void ExpireBlockFlashes() override { Step("ExpireBlockFlashes"); CIsometricView::ExpireBlockFlashes(); }

protected:
	void UpdateStatisticsReporter() override { Step("UpdateStatisticsReporter"); }
	void UpdateResourceCounters() override
	{
		Step("UpdateResourceCounters");
		if (m_fnDuringResourceCounters)
			m_fnDuringResourceCounters();
		CIsometricView::UpdateResourceCounters();
	}
	void UpdateMusic() override { Step("UpdateMusic"); CIsometricView::UpdateMusic(); }
	void ApplyEdgeScrolling() override { Step("ApplyEdgeScrolling"); CIsometricView::ApplyEdgeScrolling(); }
	void UpdateParticles() override { Step("UpdateParticles"); CIsometricView::UpdateParticles(); }
	void UpdateEventLog() override { Step("UpdateEventLog"); CIsometricView::UpdateEventLog(); }
	void RemoveDeadSelectedUnits() override { Step("RemoveDeadSelectedUnits"); CIsometricView::RemoveDeadSelectedUnits(); }
	void UpdateWaterFlow() override { Step("UpdateWaterFlow"); CIsometricView::UpdateWaterFlow(); }
	void UpdateRules() override { Step("UpdateRules"); CIsometricView::UpdateRules(); }
	void UpdateProjectiles() override { Step("UpdateProjectiles"); CIsometricView::UpdateProjectiles(); }
	void UpdateUnits(const EntityUpdateBudget& budget) override;

	void DrawSavingScreen() override { Step("DrawSavingScreen"); CIsometricView::DrawSavingScreen(); }
	void DrawLoadingScreen() override { Step("DrawLoadingScreen"); CIsometricView::DrawLoadingScreen(); }
	void DrawWorld() override { Step("DrawWorld"); }
	void DrawMinimap() override { Step("DrawMinimap"); }
	void DrawMapView(int, int, uint32_t, uint32_t) override { Step("DrawMapView"); }
	void DrawOffscreenAlerts(uint32_t kind, const std::vector<EntityPos>& positions, int64_t, int64_t, int64_t, int64_t,
	                         uint32_t, uint32_t) override
	{
		Step("DrawOffscreenAlerts " + std::to_string(kind));
		if (kind < 3)
			m_vecAlertPositions[kind] = positions;
	}
	void DrawHoverInformationPanel() override { Step("DrawHoverInformationPanel"); }
	void DrawHud() override { Step("DrawHud"); }
	void DrawGameOverScreen() override { Step("DrawGameOverScreen"); }
	void DrawMutationDialog() override { Step("DrawMutationDialog"); }
	void DrawUnitStatisticsDialog() override { Step("DrawUnitStatisticsDialog"); }
	void DrawEquipmentDialog() override { Step("DrawEquipmentDialog"); }
	void DrawDragSelectionBox() override { Step("DrawDragSelectionBox"); }
	void DrawEventLog() override { Step("DrawEventLog"); }

	void HandleKeyDown(int key, bool held) override;
	void HandleMouseMove(int, int, int, bool) override { m_vecInput.push_back("MouseMove"); }
	void HandleMouseDown(bool, bool) override { m_vecInput.push_back("MouseDown"); }
	void HandleMouseUp(bool, bool) override { m_vecInput.push_back("MouseUp"); }

	void PlaySample(uint32_t handle, float, int side) override { m_vecSamples.push_back({handle, side}); }
	void StartMusicTrack(uint32_t handle) override { m_vecTracks.push_back(handle); }
	void FadeOutMusic() override { ++m_uiFadeOuts; }
	uint32_t StartAnimation(uint32_t animation, IKelvraAnimationObserver* pObserver) override;

	std::thread LaunchJobThread(std::function<void()> fnJob) override
	{
		if (m_bRefuseThreads)
			throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
		if (m_bNoMemoryForThreads)
			throw std::bad_alloc();
		if (m_fnRunJob)
			return CIsometricView::LaunchJobThread([this, fnJob] { m_fnRunJob(fnJob); });
		return CIsometricView::LaunchJobThread(std::move(fnJob));
	}

private:
	void Step(const std::string& name)
	{
		if (m_bRecordSteps)
			m_vecSteps.push_back(name);
	}
};

// Handles the tests give the catalogue: samples and tracks are only ever
// recorded, the animations are registered with the fixture's engine.
namespace TestHandles
{
constexpr uint32_t kExplosionSound = 501;
constexpr uint32_t kAlertSound = 502;
constexpr uint32_t kNegativeSound = 503;
constexpr uint32_t kMineHitSound = 504;
constexpr uint32_t kDayTracks[3] = {601, 602, 603};
constexpr uint32_t kNightTracks[2] = {701, 702};
}

// A game screen on a 1024 x 768 display with an engine that has no display
// (it draws nothing, but runs animations), a catalogue of test handles, a
// scratch documents folder and a fixed random seed.
class CViewTest : public ::testing::Test
{
protected:
	CViewTest();
	~CViewTest() override;

	// A fresh screen, initialised like the game object does.
	std::unique_ptr<CTestView> MakeView();

	// Ticks (sleeping a little between ticks while a job runs) until the
	// condition holds; false after the time limit.
	static bool TickUntil(CTestView& view, const std::function<bool()>& condition, uint32_t maxTicks = 20000);
	// Writes a small saved game into the slot and loads it into the view;
	// false when the load did not complete.
	bool LoadSavedGame(CTestView& view, uint32_t slot);
	static void WriteSavedGame(uint32_t slot);

	// A flat world straight into the view's map, without a job: unbreakable
	// stone at level 0, grass up to groundLevel, open and revealed above.
	static void BuildFlatWorld(CTestView& view, uint32_t columns, uint32_t rows, uint32_t levels,
	                           uint32_t groundLevel);

	CKelvraEngine m_Engine;
	GameResources m_Resources;
	CRecordingGameState m_GameState;
	std::string m_strDocuments;
	std::string m_strPreviousDocuments;
	bool m_bHadDocuments = false;
};

// The working folder is the repository's data folder while it lives, so that
// the game's relative prefab paths resolve.
class CDataFolderScope
{
public:
	CDataFolderScope();
	~CDataFolderScope();

private:
	std::string m_strPrevious;
};
