#pragma once
#include <cstdint>
#include <string>

#include <allegro5/allegro.h>

#include "engine/ColourRGB.h"

class CKelvraEngine;

// The bitmap a handle names now, or null for handle 0 (nothing loaded),
// which is not asked of the engine at all: a screen skips what has no
// bitmap.
ALLEGRO_BITMAP* FindBitmap(CKelvraEngine& engine, uint32_t handle);

// Draws the image untinted with its top-left corner at (x, y) when the
// handle gives a bitmap; false when nothing was drawn.
bool DrawImageIfPresent(CKelvraEngine& engine, uint32_t handle, int x, int y);

// Draws one line of text when a font was loaded for the handle (0 names
// none and is not asked of the engine).
void DrawTextIfPresent(CKelvraEngine& engine, uint32_t font, const std::string& text, int x, int y, bool bCentred,
                       ColourRGB colour);
