/*
 * Turns the panels' drawing requests into Allegro calls. Image and font handles are looked up
 * through the engine at each call, and a missing engine, bitmap or font ends the call without
 * drawing. Colours pass through one helper that multiplies them by their opacity, so shapes and
 * texts blend alike. The only state is the engine pointer, which the painter does not own and
 * which must be set before anything appears.
 */
#include "view/panels/PanelPainter.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"

namespace
{
// Scales the channels by the opacity as well as the alpha, since the blending expects
// premultiplied colours: a channel of 255 at opacity 0.5 becomes 0.5 with alpha 0.5. Passing the
// plain channel would make faded shapes too bright.
ALLEGRO_COLOR Faded(ColourRGB colour, float opacity)
{
	return al_map_rgba_f(static_cast<float>(colour.r & 0xFF) / 255.0f * opacity,
	                     static_cast<float>(colour.g & 0xFF) / 255.0f * opacity,
	                     static_cast<float>(colour.b & 0xFF) / 255.0f * opacity, opacity);
}

float F(int value)
{
	return static_cast<float>(value);
}
}

void CEnginePanelPainter::DrawImage(uint32_t image, int x, int y, EImageAnchor anchor, float tint)
{
	if (m_pEngine == nullptr)
		return;
	ALLEGRO_BITMAP* pBitmap = FindBitmap(*m_pEngine, image);
	if (pBitmap == nullptr)
		return;
	const int width = al_get_bitmap_width(pBitmap);
	const int height = al_get_bitmap_height(pBitmap);
	// The halves are whole-number divisions, so the image stays on whole pixels: a height of 15
	// moves it up by 7.
	if (anchor == eAnchorLeftMiddle)
		y -= height / 2;
	else if (anchor == eAnchorCentre)
	{
		x -= width / 2;
		y -= height / 2;
	}
	// The exact comparison is meant for the default argument of 1.0f, which takes the plain
	// drawing call.
	if (tint == 1.0f)
		al_draw_bitmap(pBitmap, F(x), F(y), 0);
	else
		al_draw_tinted_bitmap(pBitmap, al_map_rgba_f(tint, tint, tint, tint), F(x), F(y), 0);
}

void CEnginePanelPainter::DrawImageScaled(uint32_t image, int x, int y, float scale, bool bCentreX)
{
	if (m_pEngine == nullptr)
		return;
	ALLEGRO_BITMAP* pBitmap = FindBitmap(*m_pEngine, image);
	if (pBitmap == nullptr)
		return;
	const float width = static_cast<float>(al_get_bitmap_width(pBitmap));
	const float height = static_cast<float>(al_get_bitmap_height(pBitmap));
	// The scaled width is halved and cut to whole pixels: 100 pixels at scale 0.25 move x left by
	// 12, not 12.5. The top edge stays at y in either case.
	if (bCentreX)
		x -= static_cast<int>(width * scale * 0.5f);
	al_draw_scaled_bitmap(pBitmap, 0.0f, 0.0f, width, height, F(x), F(y), width * scale, height * scale, 0);
}

void CEnginePanelPainter::DrawText(uint32_t font, const std::string& text, int x, int y, bool bCentred,
                                   ColourRGB colour)
{
	if (m_pEngine == nullptr || font == 0)
		return;
	ALLEGRO_FONT* pFont = m_pEngine->GetFont(font);
	if (pFont == nullptr)
		return;
	al_draw_text(pFont, Faded(colour, 1.0f), F(x), F(y), bCentred ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT,
	             text.c_str());
}

void CEnginePanelPainter::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour, float opacity)
{
	if (m_pEngine != nullptr)
		al_draw_filled_rectangle(F(x1), F(y1), F(x2), F(y2), Faded(colour, opacity));
}

void CEnginePanelPainter::OutlineRectangle(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour,
                                           float opacity)
{
	// Allegro centres a line on the pixel edges it is given; half a pixel
	// in puts a 1-pixel line on the pixels of the corners themselves.
	if (m_pEngine != nullptr)
		al_draw_rectangle(F(x1) + 0.5f, F(y1) + 0.5f, F(x2) + 0.5f, F(y2) + 0.5f, Faded(colour, opacity), thickness);
}

void CEnginePanelPainter::FillDiamond(int left, int top, int right, int bottom, ColourRGB colour, float opacity)
{
	if (m_pEngine == nullptr)
		return;
	const float centreX = (F(left) + F(right)) / 2.0f;
	const float centreY = (F(top) + F(bottom)) / 2.0f;
	const ALLEGRO_COLOR drawColour = Faded(colour, opacity);
	ALLEGRO_VERTEX vertices[4] = {};
	// The corners go round the edge: left, top, right, bottom. The triangle fan starts each
	// triangle at the left one, giving left-top-right and left-right-bottom; another order would
	// fold the shape. A box from (0, 0) to (16, 16) gives (0, 8), (8, 0), (16, 8) and (8, 16).
	const float corners[4][2] = {{F(left), centreY}, {centreX, F(top)}, {F(right), centreY}, {centreX, F(bottom)}};
	for (int i = 0; i < 4; ++i)
	{
		vertices[i].x = corners[i][0];
		vertices[i].y = corners[i][1];
		vertices[i].color = drawColour;
	}
	al_draw_prim(vertices, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
}

void CEnginePanelPainter::FillCircle(int centreX, int centreY, float radius, ColourRGB colour, float opacity)
{
	if (m_pEngine != nullptr)
		al_draw_filled_circle(F(centreX), F(centreY), radius, Faded(colour, opacity));
}

void CEnginePanelPainter::OutlineCircle(int centreX, int centreY, float radius, float thickness, ColourRGB colour,
                                        float opacity)
{
	if (m_pEngine != nullptr)
		al_draw_circle(F(centreX), F(centreY), radius, Faded(colour, opacity), thickness);
}

void CEnginePanelPainter::DrawLine(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity)
{
	if (m_pEngine != nullptr)
		al_draw_line(F(x1), F(y1), F(x2), F(y2), Faded(colour, opacity), thickness);
}

bool CEnginePanelPainter::SaveScreenshot()
{
	// Without an engine the result is false, the same as for a failed save.
	return m_pEngine != nullptr && m_pEngine->SaveScreenshot();
}

void CEnginePanelPainter::MeasureText(uint32_t font, const std::string& text, int& width, int& height)
{
	// Both results are cleared before the early return, so a caller never reads stale sizes when
	// there is no engine or font.
	width = 0;
	height = 0;
	if (m_pEngine == nullptr || font == 0)
		return;
	uint32_t textWidth = 0;
	uint32_t lineHeight = 0;
	m_pEngine->GetTextSize(font, text, textWidth, lineHeight);
	width = static_cast<int>(textWidth);
	height = static_cast<int>(lineHeight);
}
