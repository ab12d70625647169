// Parts of the game screen whose work arrives with later changes. Each does
// nothing yet; the tick and the frame already call them in their places.
// Every part has arrived: nothing is left here.
#include "view/IsometricView.h"
