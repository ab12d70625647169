// Parts of the game screen whose work arrives with later changes: the world
// renderer, the minimap and map view, the off-screen alerts, the information
// panel, the HUD, the game-over screen, the three dialogs, the drag box and
// the keyboard and mouse handling. Each does nothing yet; the tick and the
// frame already call them in their places.
#include "view/IsometricView.h"
