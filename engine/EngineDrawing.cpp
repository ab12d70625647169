/*
 * Draws images, shapes and text on Allegro's current target bitmap; on the display's back buffer,
 * the result shows after the next Flip. Calls that take a handle resolve it through GetBitmap or
 * GetFont, which raise the fatal error for a bad one, and then draw nothing. Image handles may
 * also name animations, in which case the current frame is drawn. Colours pass through the small
 * helpers at the top, which turn 0..255 fields into Allegro colours.
 */
#include "engine/KelvraEngine.h"

#include "engine/KelvraDrawingMath.h"
#include "platform/MessageBox.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

namespace
{
// Only the low byte of a colour field counts.
unsigned char ColourByte(uint32_t component)
{
	return static_cast<unsigned char>(component & 0xFF);
}

// r, g, b at full alpha, all four components scaled by percent / 100, as the
// premultiplied blender expects.
ALLEGRO_COLOR MakeColour(ColourRGB colour, int percent)
{
	// White at 40 percent gives 0.4 in all four components. The colour has to shrink along with
	// alpha, because a premultiplied blender adds the source colour without multiplying it by
	// alpha.
	const float scale = static_cast<float>(percent) / 100.0f;
	return al_map_rgba_f(ColourByte(colour.r) / 255.0f * scale, ColourByte(colour.g) / 255.0f * scale,
	                     ColourByte(colour.b) / 255.0f * scale, scale);
}

ALLEGRO_COLOR OpaqueColour(ColourRGB colour)
{
	return al_map_rgb(ColourByte(colour.r), ColourByte(colour.g), ColourByte(colour.b));
}

// Opaque at 100 percent or more, faded below.
ALLEGRO_COLOR ColourAtPercent(ColourRGB colour, int percent)
{
	// The limit matters: 150 percent passed to MakeColour would give components of 1.5.
	return percent >= 100 ? OpaqueColour(colour) : MakeColour(colour, percent);
}

ALLEGRO_COLOR TintColour(const ColourRGB& tint, float opacity)
{
	return al_map_rgba(ColourByte(tint.r), ColourByte(tint.g), ColourByte(tint.b), TintAlphaByte(opacity));
}

ALLEGRO_COLOR FadeColour(float opacity)
{
	// The same factor in all four components fades a premultiplied image evenly: 0.5 halves both
	// its colour and its alpha.
	return al_map_rgba_f(opacity, opacity, opacity, opacity);
}

float F(int value) { return static_cast<float>(value); }
}

bool CKelvraEngine::DrawImage(uint32_t handle, int x, int y, float opacity, int alignment, const ColourRGB* pTint)
{
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	if (!pBitmap)
		return false;
	// Moves x and y in place, using the size of the bitmap found, so for an animation the position
	// follows the size of the current frame.
	AlignImagePosition(alignment, al_get_bitmap_width(pBitmap), al_get_bitmap_height(pBitmap), x, y);
	if (opacity == 1.0f && !pTint)
		al_draw_bitmap(pBitmap, F(x), F(y), 0);
	else if (!pTint)
		al_draw_tinted_bitmap(pBitmap, FadeColour(opacity), F(x), F(y), 0);
	else
		al_draw_tinted_bitmap(pBitmap, TintColour(*pTint, opacity), F(x), F(y), 0);
	return true;
}

bool CKelvraEngine::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                    const ColourRGB* pTint)
{
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	if (!pBitmap)
		return false;
	ALLEGRO_COLOR colour;
	// A tint replaces the darkening altogether; darkness is then not used.
	if (pTint)
	{
		colour = TintColour(*pTint, opacity);
	}
	else
	{
		// Darkness 0 leaves the image as it is and 255 turns it black. For example, darkness 51
		// gives k = 0.8, and at opacity 0.5 the colour factors are 0.4 while alpha stays 0.5.
		const float k = 1.0f - static_cast<float>(darkness) / 255.0f;
		colour = al_map_rgba_f(k * opacity, k * opacity, k * opacity, opacity);
	}
	al_draw_tinted_bitmap(pBitmap, colour, F(x), F(y), 0);
	return true;
}

bool CKelvraEngine::DrawImageScaled(uint32_t handle, int x, int y, float scale, int alignment)
{
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	if (!pBitmap)
		return false;
	const float width = static_cast<float>(al_get_bitmap_width(pBitmap));
	const float height = static_cast<float>(al_get_bitmap_height(pBitmap));
	// Only alignment 2 has an effect here: it centres the image on x and leaves y as the top edge.
	// An image 100 wide at scale 1.5 moves left by 75, half its drawn width.
	if (alignment == 2)
		x -= static_cast<int>(width * scale * 0.5f);
	if (scale == 1.0f)
		al_draw_bitmap(pBitmap, F(x), F(y), 0);
	else
		al_draw_scaled_bitmap(pBitmap, 0.0f, 0.0f, width, height, F(x), F(y), width * scale, height * scale, 0);
	return true;
}

bool CKelvraEngine::DrawImageRotated(uint32_t handle, uint32_t x, uint32_t y, double angle)
{
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	if (!pBitmap)
		return false;
	// The bitmap's centre is both the pivot and the point placed at x, y, so the image turns on
	// the spot. Allegro takes the angle in radians.
	const float centreX = static_cast<float>(al_get_bitmap_width(pBitmap)) / 2.0f;
	const float centreY = static_cast<float>(al_get_bitmap_height(pBitmap)) / 2.0f;
	al_draw_rotated_bitmap(pBitmap, centreX, centreY, static_cast<float>(x), static_cast<float>(y),
	                       static_cast<float>(angle), 0);
	return true;
}

void CKelvraEngine::DrawTiledImage(uint32_t handle, int x0, int y0, uint32_t columns, uint32_t rows, float opacity)
{
	// One lookup serves the whole grid, so all tiles show the same frame when the handle names an
	// animation.
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	if (!pBitmap)
		return;
	const int width = al_get_bitmap_width(pBitmap);
	const int height = al_get_bitmap_height(pBitmap);
	for (uint32_t column = 0; column < columns; ++column)
	{
		for (uint32_t row = 0; row < rows; ++row)
		{
			// Tiles lie edge to edge. With x0 = -10 and a width of 32, column 2 starts at 54.
			const float x = F(x0 + static_cast<int>(column) * width);
			const float y = F(y0 + static_cast<int>(row) * height);
			if (opacity == 1.0f)
				al_draw_bitmap(pBitmap, x, y, 0);
			else
				al_draw_tinted_bitmap(pBitmap, FadeColour(opacity), x, y, 0);
		}
	}
}

ColourRGB CKelvraEngine::GetPixelColour(uint32_t handle, int x, int y)
{
	ColourRGB colour;
	ALLEGRO_BITMAP* pBitmap = GetBitmap(handle);
	// A bad handle gives black, the default colour, which the caller can't tell from a black
	// pixel.
	if (!pBitmap)
		return colour;
	unsigned char r = 0;
	unsigned char g = 0;
	unsigned char b = 0;
	// Alpha is dropped. Reading single pixels from a video bitmap is slow in Allegro, so this does
	// not suit large loops.
	al_unmap_rgb(al_get_pixel(pBitmap, x, y), &r, &g, &b);
	colour.r = r;
	colour.g = g;
	colour.b = b;
	return colour;
}

void CKelvraEngine::ClearScreen(ColourRGB colour)
{
	// Clearing needs a target bitmap, and there is none before the display has been created.
	if (al_get_target_bitmap())
		al_clear_to_color(OpaqueColour(colour));
}

void CKelvraEngine::DrawLine(int x1, int y1, int x2, int y2, float thickness, int opacityPercent)
{
	al_draw_line(F(x1), F(y1), F(x2), F(y2), ColourAtPercent(kColourWhite, opacityPercent), thickness);
}

void CKelvraEngine::DrawRectangle(int x1, int y1, int x2, int y2, int thickness, bool filled, ColourRGB colour,
                                  int opacityPercent)
{
	const ALLEGRO_COLOR drawColour = ColourAtPercent(colour, opacityPercent);
	// Thickness counts for the outline only, which is why callers that fill pass 0.
	if (filled)
		al_draw_filled_rectangle(F(x1), F(y1), F(x2), F(y2), drawColour);
	else
		al_draw_rectangle(F(x1), F(y1), F(x2), F(y2), drawColour, F(thickness));
}

void CKelvraEngine::DrawDiamond(int left, int top, int right, int bottom, int opacityPercent, ColourRGB colour)
{
	const int centreX = TruncatedMiddle(left, right);
	const int centreY = TruncatedMiddle(top, bottom);
	const ALLEGRO_COLOR drawColour = MakeColour(colour, opacityPercent);
	ALLEGRO_VERTEX vertices[4] = {};
	// The corners go round the shape: left, top, right, bottom. The fan then makes the triangles
	// left-top-right and left-right-bottom, which share the horizontal diagonal; an order that
	// crosses the shape would not fill the diamond.
	const int corners[4][2] = {{left, centreY}, {centreX, top}, {right, centreY}, {centreX, bottom}};
	for (int i = 0; i < 4; ++i)
	{
		vertices[i].x = F(corners[i][0]);
		vertices[i].y = F(corners[i][1]);
		vertices[i].z = 0.0f;
		vertices[i].color = drawColour;
	}
	al_draw_prim(vertices, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_FAN);
}

void CKelvraEngine::DrawProgressBar(int x1, int y1, int x2, int y2, uint32_t percent)
{
	al_draw_filled_rectangle(F(x1), F(y1), F(x2), F(y2), OpaqueColour(kColourWhite));
	al_draw_rectangle(F(x1), F(y1), F(x2), F(y2), OpaqueColour(kColourBlack), 2.0f);
	// The fill is inset by 2 so that it starts inside the border. At 0 percent it is left out and
	// the bar stays white.
	if (percent != 0)
		al_draw_filled_rectangle(F(x1 + 2), F(y1 + 2), F(ProgressBarFillRight(x1, x2, percent)), F(y2 - 2),
		                         OpaqueColour(kColourBlack));
}

void CKelvraEngine::DrawText(uint32_t font, const std::string& text, uint32_t x, uint32_t y, bool centred,
                             ColourRGB colour)
{
	ALLEGRO_FONT* pFont = GetFont(font);
	if (!pFont)
		return;
	// When centred is set, x is the middle of the text, otherwise its left edge; y is the top in
	// both cases.
	al_draw_text(pFont, OpaqueColour(colour), static_cast<float>(x), static_cast<float>(y),
	             centred ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT, text.c_str());
}

void CKelvraEngine::GetTextSize(uint32_t font, const std::string& text, uint32_t& width, uint32_t& height)
{
	ALLEGRO_FONT* pFont = GetFont(font);
	// Width and height keep the caller's values when the font is not found, so set them
	// beforehand, as DrawTextBox does.
	if (!pFont)
		return;
	width = static_cast<uint32_t>(al_get_text_width(pFont, text.c_str()));
	height = static_cast<uint32_t>(al_get_font_line_height(pFont));
}

void CKelvraEngine::DrawTextBox(uint32_t font, const std::string& text, uint32_t x, uint32_t y, ColourRGB textColour,
                                ColourRGB boxColour)
{
	uint32_t width = 0;
	uint32_t height = 0;
	GetTextSize(font, text, width, height);
	// x is the middle of the text. The subtraction is done in double because unsigned values would
	// wrap: x = 10 with a width of 100 must give -40.
	const int left = static_cast<int>(static_cast<double>(x) - width * 0.5);
	const int top = static_cast<int>(y);
	// The box reaches one pixel beyond the measured text on each side. It is drawn before the
	// text, at 40 percent, so the picture behind it still shows through.
	DrawRectangle(left - 1, top - 1, left + static_cast<int>(width) + 1, top + static_cast<int>(height) + 1, 0, true,
	              boxColour, 40);
	DrawText(font, text, x, y, true, textColour);
}

void CKelvraEngine::ShowMessageBox(const std::string& title, const std::string& text)
{
	ShowPlatformMessageBox(title, text);
}
