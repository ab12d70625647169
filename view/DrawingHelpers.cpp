/*
 * Small guards before the engine's draw calls: requests without a bitmap, a font or a usable text
 * position end here.
 */
#include "view/DrawingHelpers.h"

#include "engine/KelvraEngine.h"

ALLEGRO_BITMAP* FindBitmap(CKelvraEngine& engine, uint32_t handle)
{
	return handle == 0 ? nullptr : engine.GetBitmap(handle);
}

bool DrawImageIfPresent(CKelvraEngine& engine, uint32_t handle, int x, int y)
{
	if (!FindBitmap(engine, handle))
		return false;
	return engine.DrawImage(handle, x, y);
}

void DrawTextIfPresent(CKelvraEngine& engine, uint32_t font, const std::string& text, int x, int y, bool bCentred,
                       ColourRGB colour)
{
	// The casts below would wrap a negative coordinate, turning -1 into 4294967295.
	if (font == 0 || x < 0 || y < 0)
		return;
	engine.DrawText(font, text, static_cast<uint32_t>(x), static_cast<uint32_t>(y), bCentred, colour);
}
