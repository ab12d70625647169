/*
 * Loads the graphics for map tiles: edges, damage overlays, the guide image, the block tiles and
 * the mouse selection boxes. Block tiles go through small helpers that build image names from the
 * tile number and fill the top, left and right of a TileGraphics; tiles that fit neither helper
 * are written out in LoadBlockTiles. The same fields take a still image or an animation.
 */
#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"
#include "view/resources/GameResources.h"

#include <string>

namespace
{
std::string TileName(uint32_t tile, const char* szSuffix)
{
	// With 9 and "_left" this gives tile9_left. The number must become a string first, since
	// adding an integer to a literal would move the pointer instead of joining text.
	return "tile" + std::to_string(tile) + szSuffix;
}

// A block tile of three still images: tileN, tileN_left, tileN_right.
void LoadPlainTile(TileGraphics& tile, uint32_t number, CGameResourceLoader& loader)
{
	tile.m_uiTop = loader.Image(TileName(number, ""));
	tile.m_uiLeft = loader.Image(TileName(number, "_left"));
	tile.m_uiRight = loader.Image(TileName(number, "_right"));
}

// The frames of a face that glows up and down again.
std::vector<AnimationFrame> PulseFrames(const std::string& stem)
{
	// Six entries from four images: after the peak at 4 it steps back through 3 and 2, and leaves
	// out a closing 1 so that a repeat does not show that frame twice in a row.
	return NumberedFrames(stem, {1, 2, 3, 4, 3, 2});
}

// The stems for tile 9 are tile9_, tile9_left and tile9_right. The sides carry no underscore after
// the side name, unlike tile22_left_ and tile27_left_ below.
void LoadPulsingTile(TileGraphics& tile, uint32_t number, CGameResourceLoader& loader)
{
	tile.m_uiTop = loader.Animation(8, true, PulseFrames(TileName(number, "_")));
	tile.m_uiLeft = loader.Animation(8, true, PulseFrames(TileName(number, "_left")));
	tile.m_uiRight = loader.Animation(8, true, PulseFrames(TileName(number, "_right")));
}
}

void LoadTileOverlays(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiTileEdgeLeft = loader.Image("tile_edge_left");
	r.m_uiTileEdgeRight = loader.Image("tile_edge_right");
	r.m_uiTileEdgeLeftBottom = loader.Image("tile_edge_left_bottom");
	r.m_uiTileEdgeRightBottom = loader.Image("tile_edge_right_bottom");
	for (uint32_t level = 1; level <= GameResources::kDamageLevelCount; ++level)
	{
		// Level 1 goes to slot 0 and takes the images ending in _1. The array needs at least
		// kDamageLevelCount slots, and the reference makes the assignments land in r, not in a
		// copy.
		TileDamageOverlay& overlay = r.m_arrTileDamageOverlays[level - 1];
		const std::string suffix = "_" + std::to_string(level);
		overlay.m_uiLeft = loader.Image("tile_damaged_overlay_left" + suffix);
		overlay.m_uiRight = loader.Image("tile_damaged_overlay_right" + suffix);
		overlay.m_uiTop = loader.Image("tile_damaged_overlay_top" + suffix);
	}

	// The mouse-map test reads the guide's pixels on every pointer move.
	r.m_uiTileGuide = loader.Image("tile_guide");
	// Takes the value stored on the line above, so the guide has to be loaded first.
	loader.ReadRedChannel(r.m_uiTileGuide, r.m_tileGuidePixels);
}

void LoadBlockTiles(GameResources& r, CGameResourceLoader& loader)
{
	// The member and the number passed must agree; nothing checks the pair, and a slip gives a
	// tile another tile's pictures. The calls are not in numeric order, so search before adding
	// one.
	LoadPlainTile(r.m_tile0, 0, loader);
	LoadPlainTile(r.m_tile17, 17, loader);
	LoadPlainTile(r.m_tile1, 1, loader);
	LoadPlainTile(r.m_tile3, 3, loader);
	LoadPlainTile(r.m_tile2, 2, loader);
	LoadPlainTile(r.m_tile7, 7, loader);

	// Water: the surface moves, the sides stand still.
	r.m_tile4.m_uiTop = loader.Animation(8, true, NumberedFrames("tile4_", {1, 2, 3}));
	r.m_tile4.m_uiLeft = loader.Image("tile4_left");
	r.m_tile4.m_uiRight = loader.Image("tile4_right");

	LoadPlainTile(r.m_tile8, 8, loader);
	LoadPulsingTile(r.m_tile9, 9, loader);
	LoadPlainTile(r.m_tile10, 10, loader);
	LoadPlainTile(r.m_tile13, 13, loader);
	LoadPlainTile(r.m_tile12, 12, loader);
	LoadPulsingTile(r.m_tile11, 11, loader);
	LoadPlainTile(r.m_tile5, 5, loader);
	LoadPlainTile(r.m_tile6, 6, loader);
	LoadPlainTile(r.m_tile15, 15, loader);
	LoadPlainTile(r.m_tile16, 16, loader);
	LoadPlainTile(r.m_tile14, 14, loader);
	LoadPlainTile(r.m_tile18, 18, loader);
	LoadPlainTile(r.m_tile19, 19, loader);
	LoadPlainTile(r.m_tile20, 20, loader);
	LoadPlainTile(r.m_tile21, 21, loader);

	// Written out because the top is still while the sides move, each with its own frame list.
	r.m_tile22.m_uiTop = loader.Image("tile22");
	r.m_tile22.m_uiLeft = loader.Animation(8, true, NumberedFrames("tile22_left_", {1, 2, 3, 4}));
	r.m_tile22.m_uiRight = loader.Animation(8, true, NumberedFrames("tile22_right_", {1, 2, 3, 4, 3, 2}));

	LoadPlainTile(r.m_tile23, 23, loader);
	LoadPlainTile(r.m_tile26, 26, loader);
	LoadPlainTile(r.m_tile25, 25, loader);
	LoadPlainTile(r.m_tile24, 24, loader);

	r.m_tile27.m_uiTop = loader.Image("tile27");
	r.m_tile27.m_uiLeft = loader.Animation(8, true, NumberedFrames("tile27_left_", {1, 2, 3, 4, 5, 6}));
	r.m_tile27.m_uiRight = loader.Animation(8, true, NumberedFrames("tile27_right_", {1, 2, 3, 4, 5, 6, 7}));

	// The top shares its image with tile 27, so changing that picture alters both tiles. Both
	// sides use the same frame list, in which image 3 fills the last five of nine entries and is
	// thus held longest.
	r.m_tile28.m_uiTop = loader.Image("tile27");
	r.m_tile28.m_uiLeft = loader.Animation(1, true, NumberedFrames("tile28_left_", {2, 1, 1, 2, 3, 3, 3, 3, 3}));
	r.m_tile28.m_uiRight = loader.Animation(1, true, NumberedFrames("tile28_right_", {2, 1, 1, 2, 3, 3, 3, 3, 3}));
}

// Image names mirror the member names, in lower case with underscores, and no line depends on an
// earlier one.
void LoadSelectionBoxes(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiMouseSelectionboxForeground = loader.Image("mouse_selectionbox_foreground");
	r.m_uiMouseSelectionboxBackground = loader.Image("mouse_selectionbox_background");
	r.m_uiMouseSelectionboxMineFloortile = loader.Image("mouse_selectionbox_mine_floortile");
	r.m_uiMouseSelectionboxMineTop = loader.Image("mouse_selectionbox_mine_top");
	r.m_uiMouseSelectionboxBuild = loader.Image("mouse_selectionbox_build");
	r.m_uiMouseSelectionboxError = loader.Image("mouse_selectionbox_error");
	r.m_uiMouseSelectionboxErrorForeground = loader.Image("mouse_selectionbox_error_foreground");
	r.m_uiMouseSelectionboxErrorBackground = loader.Image("mouse_selectionbox_error_background");
	r.m_uiMouseSelectionboxErrorTop = loader.Image("mouse_selectionbox_error_top");
	r.m_uiMouseSelectionboxCrosshairs = loader.Image("mouse_selectionbox_crosshairs");
	r.m_uiMouseSelectionboxLight = loader.Image("mouse_selectionbox_light");
}
