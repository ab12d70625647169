// What a release on a HUD button does. The zones match where the HUD and
// the unit panels draw their buttons; every range excludes both ends.
#include "view/IsometricView.h"

namespace
{
// The top bar's buttons lie between these heights.
constexpr uint32_t kTopButtonsTop = 16;
constexpr uint32_t kTopButtonsBottom = 63;
// The top buttons' frame: seven buttons 50 wide, 60 apart.
constexpr uint32_t kTopButtonWidth = 50;
constexpr uint32_t kTopButtonStep = 60;
constexpr uint32_t kTopButtonCount = 7;

bool Between(uint32_t value, uint32_t low, uint32_t high)
{
	return value > low && value < high;
}
}

void CIsometricView::HandleHudButtonClick()
{
	const uint32_t y = m_uiMouseY;
	if (y > kTopButtonsTop && y <= kTopButtonsBottom)
		HandleTopBarButton(m_uiMouseX);
	if (!m_SelectedGroup.IsEmpty() && y > m_Layout.m_uiHudUnitButtonsY)
		HandleUnitPanelButton(m_uiMouseX);
}

void CIsometricView::HandleTopBarButton(uint32_t x)
{
	if (Between(x, 7, 100))
		SetGamePaused(!m_bPaused);
	const uint32_t tx = m_Layout.m_uiHudTopButtonsX;
	for (uint32_t button = 0; button < kTopButtonCount; ++button)
	{
		const uint32_t left = tx + kTopButtonStep * button;
		if (!Between(x, left, left + kTopButtonWidth))
			continue;
		switch (button)
		{
		case 0: SelectNextUnit(); break;
		case 1: SelectNextUnitInCombat(); break;
		case 2: SelectNextIdleUnit(); break;
		case 3: CentreViewOnSelection(); break;
		case 4: CentreOnPlayerPowerCore(); break;
		case 5: ViewLayerUp(); break;
		default: ViewLayerDown(); break;
		}
	}
}

void CIsometricView::HandleUnitPanelButton(uint32_t x)
{
	// Only the buttons the panel draws take a release.
	switch (HitTestUnitPanel(x, m_uiMouseY))
	{
	case eUnitPanelButtonRegenerate:
		if (m_SelectedGroup.CanAnyUnitRegenerate())
		{
			for (const auto& spUnit : m_SelectedGroup.GetUnits())
				spUnit->RegenerateHealth();
		}
		else
			AddEventMessage("Entity at full health or not enough energy for regeneration", eEventKindDanger);
		break;
	case eUnitPanelButtonMine: ToggleMiningMode(); break;
	case eUnitPanelButtonBuild: ToggleBuildMode(); break;
	case eUnitPanelButtonMutate: OpenMutationDialog(); break;
	case eUnitPanelButtonStatistics: OpenUnitStatisticsDialog(); break;
	default: break;
	}
}
