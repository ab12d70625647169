#include "view/drawing/WorldCanvas.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "engine/KelvraEngine.h"

namespace
{
ALLEGRO_COLOR OpaqueColour(ColourRGB colour)
{
	return al_map_rgb(static_cast<unsigned char>(colour.r & 0xFF), static_cast<unsigned char>(colour.g & 0xFF),
	                  static_cast<unsigned char>(colour.b & 0xFF));
}
}

// Handle 0 is never asked of the engine: to the engine it is an invalid
// handle, which takes the fatal-error path. Any other handle that names
// nothing does take it, as every image request of the game does.

bool CEngineWorldCanvas::DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint)
{
	if (m_pEngine == nullptr || handle == 0)
		return false;
	return m_pEngine->DrawImage(handle, x, y, opacity, 0, pTint);
}

bool CEngineWorldCanvas::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                         const ColourRGB* pTint)
{
	if (m_pEngine == nullptr || handle == 0)
		return false;
	return m_pEngine->DrawImageTinted(handle, x, y, darkness, opacity, pTint);
}

bool CEngineWorldCanvas::DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred)
{
	if (m_pEngine == nullptr || handle == 0)
		return false;
	return m_pEngine->DrawImageScaled(handle, x, y, scale, bCentred ? 2 : 0);
}

bool CEngineWorldCanvas::DrawImageRotated(uint32_t handle, int x, int y, double angle)
{
	if (m_pEngine == nullptr || handle == 0)
		return false;
	// The engine's own call takes unsigned coordinates; a shot just left of
	// or above the display is still partly on it.
	ALLEGRO_BITMAP* pBitmap = m_pEngine->GetBitmap(handle);
	if (pBitmap == nullptr)
		return false;
	al_draw_rotated_bitmap(pBitmap, static_cast<float>(al_get_bitmap_width(pBitmap)) / 2.0f,
	                       static_cast<float>(al_get_bitmap_height(pBitmap)) / 2.0f, static_cast<float>(x),
	                       static_cast<float>(y), static_cast<float>(angle), 0);
	return true;
}

void CEngineWorldCanvas::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour)
{
	if (m_pEngine != nullptr)
		m_pEngine->DrawRectangle(x1, y1, x2, y2, 0, true, colour, 100);
}

void CEngineWorldCanvas::DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour)
{
	if (m_pEngine == nullptr || font == 0)
		return;
	// Signed, unlike the engine's text call: a unit's texts rise past the top
	// of the display.
	if (ALLEGRO_FONT* pFont = m_pEngine->GetFont(font))
		al_draw_text(pFont, OpaqueColour(colour), static_cast<float>(x), static_cast<float>(y), ALLEGRO_ALIGN_LEFT,
		             text.c_str());
}

void CEngineWorldCanvas::DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
                                     ColourRGB boxColour)
{
	if (m_pEngine == nullptr || font == 0)
		return;
	ALLEGRO_FONT* pFont = m_pEngine->GetFont(font);
	if (pFont == nullptr)
		return;
	const int width = al_get_text_width(pFont, text.c_str());
	const int height = al_get_font_line_height(pFont);
	const int left = static_cast<int>(static_cast<double>(x) - width * 0.5);
	m_pEngine->DrawRectangle(left - 1, y - 1, left + width + 1, y + height + 1, 0, true, boxColour, 40);
	al_draw_text(pFont, OpaqueColour(textColour), static_cast<float>(x), static_cast<float>(y), ALLEGRO_ALIGN_CENTRE,
	             text.c_str());
}

void CEngineWorldCanvas::FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha)
{
	if (m_pEngine == nullptr)
		return;
	al_draw_filled_circle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius),
	                      al_map_rgba_f(red, green, blue, alpha));
}
