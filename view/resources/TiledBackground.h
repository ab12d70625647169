#pragma once
#include <cstdint>

class CKelvraEngine;
struct GameResources;

// Where the tiles of the scrolling background go: the first tile's corner
// and how many columns and rows cover the display.
struct TiledBackgroundLayout
{
	int m_iX = 0;
	int m_iY = 0;
	uint32_t m_uiColumns = 0;
	uint32_t m_uiRows = 0;
};

// The grid for a display and a background tile of the given sizes, shifted
// up and left by the scroll. The scroll is taken within one tile (the image
// tiles seamlessly, so the picture is the same), which keeps the display
// covered whatever the tile's size. A tile without size gives no tiles.
TiledBackgroundLayout ComputeTiledBackgroundLayout(uint32_t displayWidth, uint32_t displayHeight,
                                                   uint32_t tileWidth, uint32_t tileHeight, uint32_t scroll);

// Draws the catalogue's tiled background over the whole display at the
// opacity (plain at exactly 1.0), shifted by the catalogue's scroll.
void DrawTiledBackground(CKelvraEngine& engine, const GameResources& resources, double opacity);
