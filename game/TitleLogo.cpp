/*
 * Draws the title picture from the catalogue, or nothing when its bitmap is not found.
 */
#include "game/TitleLogo.h"

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/resources/GameResources.h"

void DrawTitleLogo(CKelvraEngine& engine, const GameResources& resources, uint32_t width, uint32_t height)
{
	ALLEGRO_BITMAP* pLogo = FindBitmap(engine, resources.m_uiTitleSplash);
	if (!pLogo)
		return;
	// Signed before subtracting: a logo wider than the display gives a negative x.
	const int x = static_cast<int>(width / 2) - al_get_bitmap_width(pLogo) / 2;
	const int y = static_cast<int>(height / 8) - al_get_bitmap_height(pLogo) / 2;
	engine.DrawImage(resources.m_uiTitleSplash, x, y);
}
