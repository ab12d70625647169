// The mouse on the game screen: pointer motion with the hover state, edge
// scrolling and the wheel; the press that starts a drag; and the release,
// offered in turn to the game-over screen, the open dialog, the group panel,
// the HUD, the supply ship's offers and the world.
#include "view/IsometricView.h"

namespace
{
// The pointer this close to a display edge scrolls the view.
constexpr uint32_t kEdgeScrollMargin = 32;
// The HUD strips that take releases: the top and bottom 68 pixels.
constexpr uint32_t kHudStripHeight = 68;

uint32_t ClampPointer(int value, uint32_t limit)
{
	if (value < 0)
		return 0;
	return static_cast<uint32_t>(value) > limit ? limit : static_cast<uint32_t>(value);
}
}

// ---- pointer motion ---------------------------------------------------------------

void CIsometricView::StopEdgeScrolling()
{
	m_bScrollUp = false;
	m_bScrollDown = false;
	m_bScrollLeft = false;
	m_bScrollRight = false;
}

void CIsometricView::HandleMouseMove(int x, int y, int z, bool inDisplay)
{
	if (CheckPlayerPowerCoreDestroyed())
		return;
	// The pointer as the display has it: the HUD and the dialogs are drawn
	// without the camera's shift, and the world's picking adds it itself.
	m_uiMouseY = ClampPointer(y, m_uiScreenHeight);
	m_uiMouseX = ClampPointer(x, m_uiScreenWidth);

	if (m_bShowMutationDialog)
		OnMutationDialogPointer();
	if (m_bShowEquipDialog)
		OnEquipDialogPointer();
	// A dialog opened from the HUD's bottom row leaves the pointer in the
	// edge band: the view must not run off behind the dialog, nor after it.
	if (IsAnyDialogOpen())
	{
		StopEdgeScrolling();
		return;
	}

	MouseWheelLayer(z);
	UpdateHoverBlock();
	UpdateDragOrderPreview();
	if (!m_bMiningMode && !m_bBuildMode && m_bDragging && SelectUnitsInDragBox())
		return;

	StopEdgeScrolling();
	if (!inDisplay || m_bDragging || IsPanning())
		return;
	if (m_uiMouseY < kEdgeScrollMargin)
		m_bScrollUp = true;
	else if (m_uiMouseY > m_uiScreenHeight - kEdgeScrollMargin)
		m_bScrollDown = true;
	if (m_uiMouseX < kEdgeScrollMargin)
		m_bScrollLeft = true;
	else if (m_uiMouseX > m_uiScreenWidth - kEdgeScrollMargin)
		m_bScrollRight = true;

	// The group panel sits in the bottom-left corner: pointing at it does
	// not scroll.
	if ((m_bScrollLeft || m_bScrollDown) && m_uiMouseX > 4 &&
	    HitTestGroupPanel(m_uiMouseX, m_uiMouseY).eZone != eGroupPanelOutside)
	{
		m_bScrollDown = false;
		m_bScrollLeft = false;
	}
}

void CIsometricView::MouseWheelLayer(int z)
{
	if (!m_bWheelSeen)
	{
		m_bWheelSeen = true;
		m_iLastWheel = z;
		return;
	}
	if (z > m_iLastWheel)
		ViewLayerUp();
	else if (z < m_iLastWheel)
		ViewLayerDown();
	m_iLastWheel = z;
}

void CIsometricView::ViewLayerUp()
{
	const uint32_t levels = m_WorldMap.GetLevels();
	if (levels > 0 && m_uiViewLayer < levels - 1)
		++m_uiViewLayer;
}

void CIsometricView::ViewLayerDown()
{
	if (m_uiViewLayer > 0)
		--m_uiViewLayer;
}

// ---- press ----------------------------------------------------------------------------

void CIsometricView::HandleMouseDown(bool left, bool)
{
	// After the loss of the power core a press is the game-over screen's; it
	// may replace this screen, after which nothing may follow.
	if (HandleGameOverInput())
		return;
	if (left && !IsAnyDialogOpen())
		m_bDragging = true;
	m_uiPressX = m_uiMouseX;
	m_uiPressY = m_uiMouseY;
	if (m_SelectedGroup.IsEmpty() || !left)
		return;
	if (m_bMiningMode || m_bBuildMode)
		SetOrderAnchor();
	UpdateDragOrderPreview();
}

// ---- release ----------------------------------------------------------------------------

bool CIsometricView::OfferReleaseToDialog(bool left, bool right)
{
	if (m_bShowEquipDialog)
		OnEquipDialogRelease(left, right);
	else if (m_bShowMutationDialog)
		OnMutationDialogRelease(left, right);
	else if (m_bShowUnitStatistics)
		OnUnitStatisticsRelease(left, right);
	else
		return false;
	return true;
}

bool CIsometricView::HandleGroupPanelClick()
{
	const GroupPanelHit hit = HitTestGroupPanel(m_uiMouseX, m_uiMouseY);
	switch (hit.eZone)
	{
	case eGroupPanelOutside: return false;
	case eGroupPanelStatistics: OpenUnitStatisticsDialog(); break;
	case eGroupPanelSlot:
	{
		// The current unit's slot narrows the selection to it; any other
		// slot makes its unit current.
		const std::shared_ptr<ICharacterEntity> spUnit = m_SelectedGroup.GetUnit(hit.uiSlot - 1);
		if (hit.uiSlot - 1 == m_SelectedGroup.GetCurrentIndex())
		{
			m_SelectedGroup.Clear();
			m_SelectedGroup.AddUnit(spUnit);
		}
		else
			m_SelectedGroup.SelectUnit(spUnit);
		break;
	}
	default: break;
	}
	return true;
}

void CIsometricView::HandleMouseUp(bool left, bool right)
{
	// The press takes the game-over click.
	if (CheckPlayerPowerCoreDestroyed())
		return;
	if (left)
	{
		m_bDragging = false;
		if (!m_bMiningMode && !m_bBuildMode && SelectUnitsInDragBox())
			return;
		m_PreviewEnd = EntityPos();
	}
	if (OfferReleaseToDialog(left, right))
		return;
	if (HandleGroupPanelClick())
		return;
	if (m_uiMouseY <= kHudStripHeight || m_uiMouseY + kHudStripHeight >= m_uiScreenHeight)
	{
		HandleHudButtonClick();
		return;
	}
	if (HandleSupplyOfferClick())
		return;

	if (left)
	{
		IssueLeftClickCommand();
		return;
	}
	if (!right || m_SelectedGroup.IsEmpty())
		return;
	if (!m_bMiningMode && !m_bBuildMode)
		TurnSelectionTowardsCursor();
	else
	{
		m_bBuildMode = false;
		m_bMiningMode = false;
	}
}
