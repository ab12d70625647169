// Parts of the game screen whose work arrives with later changes: the world
// renderer, the minimap and map view, the off-screen alerts, the information
// panel, the HUD, the game-over screen, the three dialogs, the drag box and
// the keyboard and mouse handling. Each does nothing yet; the tick and the
// frame already call them in their places.
#include "view/IsometricView.h"

// World renderer, map view and alerts.
void CIsometricView::DrawWorld() {}
void CIsometricView::DrawMapView(int, int, uint32_t, uint32_t) {}
void CIsometricView::DrawOffscreenAlerts(uint32_t, const std::vector<EntityPos>&, int64_t, int64_t, int64_t, int64_t,
                                         uint32_t, uint32_t)
{
}

// Information panel and HUD.
void CIsometricView::DrawHoverInformationPanel() {}

// Game-over screen.
void CIsometricView::DrawGameOverScreen() {}

// Dialogs and the drag box.
void CIsometricView::DrawMutationDialog() {}
void CIsometricView::DrawUnitStatisticsDialog() {}
void CIsometricView::DrawEquipmentDialog() {}

// Build cards and unit panels, which the HUD draws.
void CIsometricView::DrawHudBuildCards() {}
void CIsometricView::DrawHudSingleUnitPanel() {}
void CIsometricView::DrawHudGroupPanel() {}
bool CIsometricView::MayMutateUnit(const std::shared_ptr<ICharacterEntity>&, bool)
{
	return false;
}

// What the dialogs do with the pointer and the buttons while they are open.
void CIsometricView::OnMutationDialogPointer() {}
void CIsometricView::OnMutationDialogRelease(bool, bool) {}
void CIsometricView::OnEquipDialogPointer() {}
void CIsometricView::OnEquipDialogRelease(bool, bool) {}
void CIsometricView::OnUnitStatisticsRelease(bool, bool) {}
