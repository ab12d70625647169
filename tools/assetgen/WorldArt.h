#pragma once
#include <string>

struct ALLEGRO_BITMAP;

// Paints the world image (block tiles, overlays, edges, the tile mask,
// selection boxes, world objects, units, held weapons, shots, effects and
// unit markers) with this base name, e.g. "tile3_left", as a new memory
// bitmap the caller owns; nullptr when the name is not a world image.
// Safe to call from several threads at once.
ALLEGRO_BITMAP* PaintWorldImage(const std::string& baseName);
