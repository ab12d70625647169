// The world jobs: generating a new world, loading a saved one and saving the
// running game, each on a thread of its own, one job per game screen at a
// time; and their completion by the tick on the main thread.
#include <cerrno>
#include <new>
#include <system_error>

#include "engine/KelvraEngine.h"
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/SystemError.h"
#include "view/IsometricView.h"
#include "world/generation/GenerationThread.h"
#include "world/generation/Prefabs.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

namespace
{
// The drop ship's landing place lies this far into its prefab.
constexpr uint32_t kLandingColumnOffset = 5;
constexpr uint32_t kLandingRowOffset = 4;

// The event line of a save that could not be written, by its cause; each
// short enough for the event log's strip.
const char* GetSaveFailedLine(ESaveFailure eFailure)
{
	switch (eFailure)
	{
	case ESaveFailure::eDiskFull: return "Unable to save the game! Free some disk space and try again";
	case ESaveFailure::eSlotNotAFolder: return "Unable to save the game! The slot is not a folder";
	case ESaveFailure::eFolderNotWritable: return "Unable to save the game! Its folder cannot be written";
	case ESaveFailure::ePathTooLong: return "Unable to save the game! A path is too long";
	case ESaveFailure::eOutOfMemory: return "Unable to save the game! Not enough memory";
	case ESaveFailure::eFileTooLarge: return "Unable to save the game! A file is too large for the system";
	case ESaveFailure::eSlotInUse: return "Unable to save the game! Another copy of the game has the slot";
	case ESaveFailure::eWorkNameTaken: return "Unable to save the game! Something is in the way: see the log";
	case ESaveFailure::eNone:
	case ESaveFailure::eRefused:
	case ESaveFailure::eOther: break;
	}
	return "Unable to save the game! The log says why";
}
}

void CIsometricView::BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	// A second job would work on the objects the first one is filling, and a
	// world already played in cannot take another.
	if (m_eJob != EWorldJob::eNone || IsWorldSetUp() || m_bSaveStarted)
	{
		pLog->Error("BeginWorldJob refused: this game screen already has a world job");
		return;
	}
	m_uiWorldSlot = worldSlot;
	m_bDebugSeed = bDebugSeed;

	if (!bNewWorld)
	{
		m_bLoading = true;
		m_JobProgress.SetBusy(true);
		if (!StartJobThread(EWorldJob::eLoad, [this] { LoadWorldJob(); }))
		{
			// The next tick reports it as a load that failed.
			m_bLoadSucceeded = false;
			m_JobProgress.SetBusy(false);
		}
		return;
	}

	m_eWorldSize = static_cast<EWorldSize>(worldSize);
	WorldDimensions dimensions;
	const bool bKnownSize = GetWorldSizeDimensions(worldSize, dimensions);
	if (bKnownSize)
		m_EntityManager.GetEntityContainer().Initialise(dimensions.uiColumns, dimensions.uiRows);
	m_bLoading = false;
	if (m_bDebugSeed)
		m_WorldMap.SetFixedSeed(true);
	if (!bKnownSize || m_WorldMap.IsGenerationRunning())
		return;

	m_WorldMap.SetWorldSize(kWorldLevels, dimensions.uiColumns, dimensions.uiRows);
	m_WorldMap.SetGenerationRunning(true);
	// The new world's centre comes into view.
	m_uiViewColumn = dimensions.uiColumns / 2;
	m_uiViewRow = dimensions.uiRows / 2;
	if (!StartJobThread(EWorldJob::eGenerate, [this] { GenerationThread(&m_WorldMap); }))
		m_WorldMap.SetGenerationRunning(false);
}

void CIsometricView::BeginSaveWorld()
{
	if (m_bSaveStarted || !IsWorldReady() || !IsWorldSetUp() || m_eJob != EWorldJob::eNone)
		return;
	m_bSaveStarted = true;
	m_bSaving = true;
	m_WorldMap.ClearGenerationFlags();
	// The camera goes on panning during the save; the save writes where it
	// stood when the save began.
	m_SavedCamera.column = m_uiViewColumn;
	m_SavedCamera.row = m_uiViewRow;
	m_SavedCamera.layer = m_uiViewLayer;
	m_eSaveFailure = ESaveFailure::eNone;
	m_JobProgress.SetBusy(true);
	int error = 0;
	if (!StartJobThread(EWorldJob::eSave, [this] { SaveWorldJob(); }, &error))
	{
		// A save that never ran has failed; the next tick ends it like one
		// whose thread failed, so that an emergency save (which the tick
		// marks as one once this returns) still ends the game.
		m_eSaveFailure = error == ENOMEM ? ESaveFailure::eOutOfMemory : ESaveFailure::eOther;
		m_JobProgress.SetBusy(false);
	}
}

void CIsometricView::ResumeAfterFailedSave(ESaveFailure eFailure)
{
	// The game has not been kept: it comes back, paused, so that the player
	// can make room and save again, or leave it with Quit Game.
	m_bSaving = false;
	m_bSaveStarted = false;
	m_bEmergencySave = false;
	m_WorldMap.SetGenerationComplete();
	m_bPaused = true;
	AddEventMessage(GetSaveFailedLine(eFailure), eEventKindAlert);
}

std::thread CIsometricView::LaunchJobThread(std::function<void()> fnJob)
{
	return std::thread(std::move(fnJob));
}

bool CIsometricView::StartJobThread(EWorldJob job, std::function<void()> fnJob, int* pError)
{
	try
	{
		m_JobThread = LaunchJobThread(std::move(fnJob));
	}
	catch (const std::system_error& e)
	{
		CKelvraLog::GetInstance()->Error(std::string("StartJobThread could not start the world job's thread: ") +
		                                 DescribeSystemError(e.code().value()));
		if (pError != nullptr)
			*pError = e.code().value();
		return false;
	}
	catch (const std::bad_alloc&)
	{
		// The thread's own state could not be allocated.
		CKelvraLog::GetInstance()->Error("StartJobThread could not start the world job's thread: the memory ran out");
		if (pError != nullptr)
			*pError = ENOMEM;
		return false;
	}
	m_eJob = job;
	return true;
}

void CIsometricView::LoadWorldJob()
{
	try
	{
		m_bLoadSucceeded = LoadWorld(m_WorldMap, m_EntityManager, m_HumanTeam, m_uiWorldSlot, m_LoadedCamera,
		                             &m_JobProgress, m_GameLogic, m_PlayerTeam, &m_eLoadFailure);
		m_WorldMap.RecalculateLighting();
	}
	catch (const std::bad_alloc&)
	{
		// The relighting after the load: a failed load all the same.
		m_bLoadSucceeded = false;
		m_eLoadFailure = ELoadFailure::eOutOfMemory;
	}
	// The last access: the main thread owns everything again once it reads
	// the flag clear.
	m_JobProgress.SetBusy(false);
}

void CIsometricView::SaveWorldJob()
{
	// The save logs its own errors; the main thread reads the result once it
	// sees the flag lowered.
	m_eSaveFailure = SaveWorld(m_WorldMap, m_PlayerTeam, m_HumanTeam, m_uiWorldSlot, m_SavedCamera, &m_JobProgress,
	                           m_EntityManager, m_GameLogic)
	                     .eFailure;
	m_JobProgress.SetBusy(false);
}

bool CIsometricView::IsWorldReady() const
{
	return m_WorldMap.IsGenerationDone();
}

bool CIsometricView::CheckPlayerPowerCoreDestroyed()
{
	if (!IsWorldReady() || !IsWorldSetUp())
		return false;
	return m_GameLogic.CheckPlayerPowerCoreDestroyed();
}

void CIsometricView::JoinJobThread()
{
	if (m_JobThread.joinable())
		m_JobThread.join();
	m_eJob = EWorldJob::eNone;
}

void CIsometricView::OnFatalError()
{
	// The engine's fatal-error path may run inside any step of a tick; the
	// save waits for the next one like a controlled shutdown.
	m_bShutdownRequested = true;
}

void CIsometricView::ReturnToTitleWithFreshView()
{
	if (m_pGameStateCallback == nullptr)
	{
		CKelvraLog::GetInstance()->Error("The game screen has no game object to return to the title screen with");
		return;
	}
	// This destroys the screen: nothing may follow it.
	m_pGameStateCallback->ChangeGameState(eGameStateTitle, true);
}

bool CIsometricView::CompleteWorldJobs()
{
	if (m_bSaving)
	{
		if (IsJobBusy())
			return false;
		JoinJobThread();
		const bool bSaved = m_eSaveFailure == ESaveFailure::eNone;
		if (!bSaved && !m_bEmergencySave)
		{
			ResumeAfterFailedSave(m_eSaveFailure);
			return false;
		}
		// An emergency save ends the game whatever its outcome: the game it
		// would keep is broken, or the process is about to end.
		if (!bSaved)
			CKelvraLog::GetInstance()->Error(FormatString(
			    "The emergency save of slot %u could not be written; the game ends unsaved", m_uiWorldSlot));
		ReturnToTitleWithFreshView();
		return false;
	}

	if (m_bLoading && !m_bLoadHandled && !IsJobBusy())
	{
		JoinJobThread();
		if (!m_bLoadSucceeded)
		{
			const bool bInUse = m_eLoadFailure == ELoadFailure::eSlotInUse;
			if (m_pEngine != nullptr)
				m_pEngine->ShowMessageBox("Load failed", bInUse ? "Unable to load saved game slot! Another copy of "
				                                                  "the game is using it."
				                                                : "Unable to load saved game slot!");
			// The reader that failed has said what it met; this says whether
			// the memory ran out, or the files were damaged or could not be
			// opened at all. A slot another copy held was never read, and
			// its Error says so.
			if (!bInUse)
				CKelvraLog::GetInstance()->Error(
				    m_eLoadFailure == ELoadFailure::eOutOfMemory
				        ? "Unable to load saved game because the memory ran out"
				    : CanOpenSaveSlotFiles(m_uiWorldSlot) ? "Unable to load saved game due to corrupted files"
				                                          : "Unable to load saved game because its files could not be "
				                                            "opened");
			ReturnToTitleWithFreshView();
			return false;
		}
		m_uiViewColumn = m_LoadedCamera.column;
		m_uiViewRow = m_LoadedCamera.row;
		m_uiViewLayer = m_LoadedCamera.layer;
		m_WorldMap.SetGenerationComplete();
		m_WorldMap.RegisterSpecialBlocks(&m_GameLogic);
		m_strTip.clear();
		OnDayNightChanged(m_GameLogic.GetCycleTick() < m_GameLogic.GetDayLength());
		m_bPaused = true;
		m_bLoadHandled = true;
	}

	if (!IsWorldReady())
		return false;

	if (!m_bLoading && !m_bNewWorldHandled)
	{
		// The generator has set the ready flag as its last step.
		JoinJobThread();
		return SetUpNewWorld();
	}
	return true;
}

bool CIsometricView::SetUpNewWorld()
{
	uint32_t level = 0;
	if (!PlaceDropship(m_WorldMap, m_uiViewColumn, m_uiViewRow, level))
	{
		// Without its drop ship the world has no power core: its special
		// blocks could not be registered, and there is nothing to play.
		if (m_pEngine != nullptr)
			m_pEngine->ShowMessageBox("World creation failed", "Unable to place the drop ship in the new world!");
		CKelvraLog::GetInstance()->Error("SetUpNewWorld could not place the drop ship; the new world is abandoned");
		ReturnToTitleWithFreshView();
		return false;
	}
	m_GameLogic.SetLandingPosition(
	    EntityPos(m_uiViewColumn + kLandingColumnOffset, m_uiViewRow + kLandingRowOffset, level));
	m_EntityManager.PopulateHumanUnits();
	m_WorldMap.RegisterSpecialBlocks(&m_GameLogic);
	CentreOnPlayerPowerCore();
	m_strTip.clear();
	m_GameLogic.RandomiseDayNightCycle();
	m_bNewWorldHandled = true;
	return true;
}
