#pragma once
#include <cstdint>

// Checks of a requested display size against the driver's display modes.
// Both only warn; the display creation that follows decides. Allegro's
// system must be installed.

// Warns when the size lies below the first listed mode or above the last.
void WarnAboutUnsupportedResolution(uint32_t width, uint32_t height);

// Full screen: true when some mode has exactly the size. Otherwise logs and
// shows a warning, then logs every mode the driver lists.
bool CheckFullscreenMode(uint32_t width, uint32_t height);
