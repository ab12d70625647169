// Parts of the game screen whose work arrives with later changes: the world
// renderer, the minimap and map view, the off-screen alerts, the information
// panel, the HUD, the game-over screen, the three dialogs, the drag box and
// the keyboard and mouse handling. Each does nothing yet; the tick and the
// frame already call them in their places.
#include "view/IsometricView.h"

// World renderer, map view and alerts.
void CIsometricView::DrawMapView(int, int, uint32_t, uint32_t) {}
void CIsometricView::DrawOffscreenAlerts(uint32_t, const std::vector<EntityPos>&, int64_t, int64_t, int64_t, int64_t,
                                         uint32_t, uint32_t)
{
}

// Information panel and HUD.
void CIsometricView::DrawHoverInformationPanel() {}
void CIsometricView::DrawHud() {}

// Game-over screen.
void CIsometricView::DrawGameOverScreen() {}

// Dialogs and the drag box.
void CIsometricView::DrawMutationDialog() {}
void CIsometricView::DrawUnitStatisticsDialog() {}
void CIsometricView::DrawEquipmentDialog() {}
void CIsometricView::DrawDragSelectionBox() {}

// Keyboard and mouse.
void CIsometricView::HandleKeyDown(int, bool) {}
void CIsometricView::HandleMouseMove(int, int, int, bool) {}
void CIsometricView::HandleMouseDown(bool, bool) {}
void CIsometricView::HandleMouseUp(bool, bool) {}
