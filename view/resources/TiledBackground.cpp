/*
 * Works out a grid of background tiles that covers the display at the current scroll, then has the
 * engine draw it faded.
 */
#include "view/resources/TiledBackground.h"

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/resources/GameResources.h"

#include <cmath>

TiledBackgroundLayout ComputeTiledBackgroundLayout(uint32_t displayWidth, uint32_t displayHeight,
                                                   uint32_t tileWidth, uint32_t tileHeight, uint32_t scroll)
{
	TiledBackgroundLayout layout;
	// Returns zero columns and rows, and keeps the divisions and remainders below from dividing by
	// zero.
	if (tileWidth == 0 || tileHeight == 0)
		return layout;
	// Dividing as double keeps the part tile for ceil; the extra column fills the scroll gap.
	// Width 800 with tile 300 gives 3 + 1 = 4.
	layout.m_uiColumns = static_cast<uint32_t>(std::ceil(static_cast<double>(displayWidth) / tileWidth)) + 1;
	layout.m_uiRows = static_cast<uint32_t>(std::ceil(static_cast<double>(displayHeight) / tileHeight)) + 1;
	// The cast comes before the minus because negating an unsigned value would wrap. Scroll 650
	// with tile 300 gives -50.
	layout.m_iX = -static_cast<int>(scroll % tileWidth);
	layout.m_iY = -static_cast<int>(scroll % tileHeight);
	return layout;
}

void DrawTiledBackground(CKelvraEngine& engine, const GameResources& resources, double opacity)
{
	ALLEGRO_BITMAP* pTile = FindBitmap(engine, resources.m_uiTitlescreenBackground);
	if (!pTile)
		return;
	const TiledBackgroundLayout layout = ComputeTiledBackgroundLayout(
		engine.m_uiWidth, engine.m_uiHeight, static_cast<uint32_t>(al_get_bitmap_width(pTile)),
		static_cast<uint32_t>(al_get_bitmap_height(pTile)), resources.m_uiBackgroundScroll);
	engine.DrawImageFaded(resources.m_uiTitlescreenBackground, layout.m_uiColumns, layout.m_iX, layout.m_iY,
	                      layout.m_uiRows, static_cast<float>(opacity));
}
