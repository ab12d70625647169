#pragma once
#include "engine/KelvraResolutionLimits.h"

#include <cstdint>

struct ALLEGRO_DISPLAY;

// Checks of a requested display size against the graphics driver. Allegro's
// system must be installed.

// Warns when the size lies below the smallest listed mode or above the
// largest, whatever order the driver lists them in. Only warns; the display
// creation that follows decides. Gives where the size lies.
EResolutionFit WarnAboutUnsupportedResolution(uint32_t width, uint32_t height);

// Full screen: true when some mode has exactly the size. Otherwise logs and
// shows a warning, then logs every mode the driver lists. Only warns.
bool CheckFullscreenMode(uint32_t width, uint32_t height);

// True when the display's driver can give a back buffer of the size: no side
// above its largest bitmap size. Otherwise logs an Error naming the limit and
// returns false; nothing must then be drawn or flipped on the display.
bool CheckDisplayFitsDriver(ALLEGRO_DISPLAY* pDisplay, uint32_t width, uint32_t height);

// The same check made before the display is created, through a small
// windowed display that is closed again at once. For sizes above every
// display mode: some drivers build the whole back buffer of a huge window
// (gigabytes, minutes of work) before it could be refused.
bool CheckSizeFitsDriver(uint32_t width, uint32_t height);
