// Parts of the game screen whose work arrives with later changes: the world
// renderer, the minimap and map view, the off-screen alerts, the information
// panel, the HUD, the game-over screen, the three dialogs, the drag box and
// the keyboard and mouse handling. Each does nothing yet; the tick and the
// frame already call them in their places.
#include "view/IsometricView.h"

// World renderer.
void CIsometricView::DrawWorld() {}

// Tile and sprite drawing, which the build cards and the mutation dialog
// use for their pictures.
void CIsometricView::DrawTile(EBlockType, int, int, bool, bool, bool, bool, bool, bool, bool, bool, bool, uint32_t,
                              uint32_t, bool, bool, bool, bool, float)
{
}
void CIsometricView::DrawEntityGraphic(CKelvraEngine*, uint32_t, int, int, bool, float, uint32_t) {}

// HUD.
void CIsometricView::DrawHud() {}

// The drag box.
void CIsometricView::DrawDragSelectionBox() {}

// Keyboard and mouse.
void CIsometricView::HandleKeyDown(int, bool) {}
void CIsometricView::HandleMouseMove(int, int, int, bool) {}
void CIsometricView::HandleMouseDown(bool, bool) {}
void CIsometricView::HandleMouseUp(bool, bool) {}
