#pragma once
#include <string>
#include <vector>

struct ALLEGRO_BITMAP;

// Paints the interface image (HUD, buttons, cards, dialogs, title and
// credits screens, map alerts, the launcher's banner and icon) with this base
// name, e.g. "hud_bottom". Returns nullptr when the name is not one of the
// interface images. The caller owns the bitmap. fontPath is the TrueType
// font that labels are drawn with.
//
// Safe to call from several threads at once; the image is a memory bitmap
// and the same name always gives the same pixels.
ALLEGRO_BITMAP* PaintInterfaceImage(const std::string& baseName, const std::string& fontPath);

// The base names PaintInterfaceImage paints, sorted.
std::vector<std::string> ListInterfaceImages();
