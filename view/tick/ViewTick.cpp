// One logic tick of the game screen, its steps in their fixed order.
#include <algorithm>

#include "engine/KelvraEngine.h"
#include "platform/Clock.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"
#include "world/rules/SaveSlots.h"

namespace
{
constexpr uint32_t kTickCycleLength = 10;
constexpr uint32_t kFlashExpiryTicks = 300;
// About one tick of 1/15 second.
constexpr double kUnitThinkBudgetSeconds = 0.0625;
}

void CIsometricView::Update()
{
	// A shutdown asked for inside the last tick (a unit's think, the rules)
	// starts its save now, before anything else has moved.
	if (m_bShutdownRequested.exchange(false))
	{
		BeginSaveWorld();
		// This save, or one the player had started, is the emergency save.
		if (m_bSaving)
			m_bEmergencySave = true;
	}

	if (m_pGameResources != nullptr)
		m_pGameResources->AdvanceBackgroundScroll();

	UpdateStatisticsReporter();

	if (IsPanning())
	{
		// After the loss of the power core the camera stays where the loss
		// sequence brought it once the last blast has gone off.
		const bool bCoreLostAndQuiet =
		    IsWorldSetUp() && m_GameLogic.IsCoreLost() && m_GameLogic.GetQueuedExplosions().empty();
		if (!bCoreLostAndQuiet)
			UpdateCameraPan();
	}

	if (m_iScreenShake != 0)
		m_iScreenShake = static_cast<int>(m_iScreenShake - 0.4 * m_iScreenShake);

	if (++m_uiTickCycle >= kTickCycleLength)
	{
		m_uiTickCycle = 0;
		// While a job runs the load thread may be filling the units.
		if (IsWorldReady() && IsWorldSetUp())
			m_uiBusyUnitCount = m_EntityManager.CountBusyPlayerUnits();
	}

	// From here on, nothing while a job runs; and after a finished save or a
	// failed load this screen may no longer exist.
	if (!CompleteWorldJobs())
		return;

	if (m_GameLogic.CheckPlayerPowerCoreDestroyed())
	{
		UpdateCoreLost();
		return;
	}
	UpdatePlay();
}

void CIsometricView::UpdateCoreLost()
{
	if (m_GameLogic.GetQueuedExplosions().empty())
	{
		// Never waits inside a tick: while another copy of the game holds
		// the slot, the delete is tried again now and then until it goes
		// through, and by the title screen if the game screen ends first.
		if (!m_bSlotDeleted)
		{
			m_bSlotDeleted = true;
			m_bLostGameWaiting = !DeleteLostGame(m_uiWorldSlot);
		}
		else if (m_bLostGameWaiting && m_uiTickCycle == 0)
		{
			const std::vector<uint32_t> waiting = DeleteWaitingLostGames(std::chrono::milliseconds(0));
			m_bLostGameWaiting = std::find(waiting.begin(), waiting.end(), m_uiWorldSlot) != waiting.end();
		}
		if (m_uiGameOverDelay > 0)
			--m_uiGameOverDelay;
		return;
	}
	UpdateRules();
	UpdateProjectiles();
	UpdateParticles();
}

void CIsometricView::UpdatePlay()
{
	// Time played counts paused ticks and ticks with a dialog open as well.
	if (PlayerStats* pStats = m_PlayerTeam.GetStats())
		++(*pStats)[ePlayerStatTicksPlayed];

	EntityUpdateBudget budget;
	budget.startCounter = m_pUpdateClock != nullptr ? m_pUpdateClock->GetCounter() : QueryPerformanceCounterTicks();
	budget.budgetSeconds = kUnitThinkBudgetSeconds;

	UpdateResourceCounters();
	if (--m_uiFlashExpiryCountdown == 0)
	{
		ExpireBlockFlashes();
		m_uiFlashExpiryCountdown = kFlashExpiryTicks;
	}
	UpdateMusic();

	// An open dialog holds the world still like a pause.
	if (IsAnyDialogOpen())
		return;
	if (!IsPanning())
		ApplyEdgeScrolling();
	if (m_bPaused)
		return;
	UpdateParticles();
	UpdateMiningFlashes();
	UpdateEventLog();
	if (!m_SelectedGroup.IsEmpty())
		RemoveDeadSelectedUnits();
	UpdateWaterFlow();
	UpdateRules();
	UpdateProjectiles();
	UpdateUnits(budget);
}

// ---- the steps -------------------------------------------------------------------

void CIsometricView::UpdateResourceCounters()
{
	m_PlayerTeam.UpdateResourceCounters();
	m_HumanTeam.UpdateResourceCounters();
}

void CIsometricView::ApplyEdgeScrolling()
{
	if (IsAnyDialogOpen())
		return;
	if (m_bScrollUp && m_uiViewRow > 0)
		m_uiViewRow = m_uiViewRow >= 2 ? m_uiViewRow - 2 : 0;
	if (m_bScrollDown)
		ScrollViewDown();
	if (m_bScrollLeft && m_uiViewColumn > 0)
		--m_uiViewColumn;
	if (m_bScrollRight)
		ScrollViewRight();
}

void CIsometricView::UpdateParticles()
{
	m_Particles.UpdateParticles();
}

void CIsometricView::UpdateEventLog()
{
	m_EventLog.Update();
}

void CIsometricView::RemoveDeadSelectedUnits()
{
	m_SelectedGroup.RemoveDeadUnits();
}

void CIsometricView::UpdateWaterFlow()
{
	m_WorldMap.UpdateWaterFlow();
}

void CIsometricView::UpdateRules()
{
	m_GameLogic.Update();
}

void CIsometricView::UpdateProjectiles()
{
	m_ProjectileManager.Update();
}

void CIsometricView::UpdateUnits(const EntityUpdateBudget& budget)
{
	m_EntityManager.Update(budget);
}
