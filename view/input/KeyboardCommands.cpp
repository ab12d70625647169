// The game screen's keyboard: the held W, A, S and D scroll, a fresh key
// closes an open dialog, the digits work the hot-key groups, and the command
// keys run the commands the HUD buttons share.
#include "engine/KelvraEngine.h"
#include "view/IsometricView.h"
#include "view/input/KeyCodes.h"
#include "world/GridGeometry.h"

void CIsometricView::HandleKeyDown(int keyCode, bool held)
{
	// After the loss of the power core every call is the game-over screen's;
	// it may replace this screen, after which nothing may follow.
	if (HandleGameOverInput())
		return;
	if (held)
	{
		// A dialog holds the world still, the view included.
		if (!IsPanning() && !IsAnyDialogOpen())
			ScrollByHeldKey(keyCode);
		return;
	}
	if (CloseTopDialog() && keyCode != GameKeys::kF5)
		return;
	if (keyCode > GameKeys::k0 && keyCode <= GameKeys::k9)
	{
		ProcessGroupSelectionKeys(static_cast<uint32_t>(keyCode - GameKeys::k0));
		return;
	}
	if (keyCode == GameKeys::k0)
	{
		RemoveSelectionFromHotKeyGroups();
		return;
	}
	RunCommandKey(keyCode);
}

void CIsometricView::ScrollByHeldKey(int keyCode)
{
	switch (keyCode)
	{
	case GameKeys::kW:
		// The view row stays even.
		if (m_uiViewRow > 0)
			m_uiViewRow = m_uiViewRow >= 2 ? m_uiViewRow - 2 : 0;
		break;
	case GameKeys::kS: ScrollViewDown(); break;
	case GameKeys::kA:
		if (m_uiViewColumn > 0)
			--m_uiViewColumn;
		break;
	case GameKeys::kD: ScrollViewRight(); break;
	default: break;
	}
}

void CIsometricView::ToggleMiningMode()
{
	if (!m_SelectedGroup.CanMine())
		return;
	m_bMiningMode = !m_bMiningMode;
	if (m_bMiningMode)
		m_bBuildMode = false;
	m_spOrderAnchor.reset();
}

void CIsometricView::ToggleBuildMode()
{
	if (!m_SelectedGroup.CanBuild())
		return;
	m_bBuildMode = !m_bBuildMode;
	if (m_bBuildMode)
		m_bMiningMode = false;
	m_spOrderAnchor.reset();
}

void CIsometricView::RunCommandKey(int keyCode)
{
	switch (keyCode)
	{
	case GameKeys::kB: ToggleBuildMode(); break;
	case GameKeys::kG: CentreViewOnSelection(); break;
	case GameKeys::kH: CentreOnPlayerPowerCore(); break;
	case GameKeys::kM: ToggleMiningMode(); break;
	case GameKeys::kN: SelectNextUnit(); break;
	case GameKeys::kX: SelectNextBuildItem(); break;
	case GameKeys::kZ: SelectPreviousBuildItem(); break;
	case GameKeys::kF5:
		// The engine's log names the file and why it could not be written.
		if (m_pEngine != nullptr && m_pEngine->GetDisplay() != nullptr)
		{
			if (m_pEngine->SaveScreenshot())
				AddEventMessage("Screenshot saved", eEventKindNotice);
			else
				AddEventMessage("Screenshot could not be saved", eEventKindRefusal);
		}
		break;
	case GameKeys::kEscape:
		// The running game stays; the title screen shows its in-game page.
		if (m_bLoadHandled || m_bNewWorldHandled)
		{
			ReleaseHeldInput();
			m_bHandedToTitle = true;
			m_pGameStateCallback->ChangeGameState(eGameStateTitle, false);
		}
		break;
	case GameKeys::kMinus:
	case GameKeys::kPadMinus: ViewLayerDown(); break;
	case GameKeys::kEquals:
	case GameKeys::kPadPlus: ViewLayerUp(); break;
	case GameKeys::kTab: ToggleMapView(); break;
	case GameKeys::kEnter: JumpToNextEventLocation(); break;
	case GameKeys::kSpace: SetGamePaused(!m_bPaused); break;
	case GameKeys::kLeftShift:
	case GameKeys::kRightShift: m_bShiftHeld = true; break;
	case GameKeys::kLeftCtrl: m_bCtrlHeld = true; break;
	case GameKeys::kAlt: m_bAltHeld = true; break;
	default: break;
	}
}

void CIsometricView::ReleaseHeldInput()
{
	m_bCtrlHeld = false;
	m_bAltHeld = false;
	m_bShiftHeld = false;
	m_bDragging = false;
	m_bScrollUp = false;
	m_bScrollDown = false;
	m_bScrollLeft = false;
	m_bScrollRight = false;
}

// ---- commands the keys and the HUD share -----------------------------------------------

void CIsometricView::SelectNextUnitMatching(bool bInCombat, bool bIdle)
{
	// The search starts after the last selected unit.
	const size_t count = m_SelectedGroup.GetCount();
	std::shared_ptr<ICharacterEntity> spNext =
	    count == 0 ? nullptr : m_SelectedGroup.GetUnit(static_cast<uint32_t>(count - 1));
	m_EntityManager.GetNextSelectableUnit(bInCombat, bIdle, spNext);
	m_SelectedGroup.Clear();
	m_bMiningMode = false;
	m_bBuildMode = false;
	if (spNext)
	{
		m_SelectedGroup.AddUnit(spNext);
		CentreViewOnSelection();
	}
	else if (bInCombat)
		AddEventMessage("No units currently under fire or attacking", eEventKindNotice);
}

void CIsometricView::SelectNextUnit()
{
	SelectNextUnitMatching(false, false);
}

void CIsometricView::SelectNextIdleUnit()
{
	SelectNextUnitMatching(false, true);
}

void CIsometricView::SelectNextUnitInCombat()
{
	SelectNextUnitMatching(true, false);
}

void CIsometricView::TurnSelectionTowardsCursor()
{
	// A pointer left of or above the world names no cell to turn to.
	const EntityPos cursor = GetCursorCell();
	if (!IsValidEntityPos(cursor))
		return;
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
	{
		const uint32_t direction = GetGridDistance(cursor, spUnit->GetPosition(), false).m_uiDirection;
		spUnit->CancelTasks();
		spUnit->ClearWorkTargets();
		spUnit->TurnToFace(direction, false);
	}
}

void CIsometricView::JumpToNextEventLocation()
{
	const std::shared_ptr<EventEntry> spOldest = m_EventLog.GetOldestEvent();
	if (!spOldest)
		return;
	m_EventLog.RemoveOldestEvent();
	if (spOldest->m_bHasSource)
		CentreViewOnPosition(spOldest->m_Source);
}
