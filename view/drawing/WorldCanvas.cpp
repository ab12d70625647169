/*
 * Draws images, shapes and text onto Allegro's current target bitmap. An image call turns its
 * handle into a bitmap through FindPicture, which prefers a copy in the atlas, then leaves the
 * image out if IsOffTarget finds that it misses the target. Between BeginFrame and EndFrame
 * Allegro holds bitmap drawing back, so that images sharing an atlas bitmap can go out in one
 * batch; rectangles, circles and copying into the atlas lift that hold for as long as they take.
 * Plain drawing switches off the atlas, the holding and the off-target test together.
 */
#include "view/drawing/WorldCanvas.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "engine/KelvraDrawingMath.h"
#include "engine/KelvraEngine.h"
#include "view/drawing/ImageAtlas.h"

namespace
{
unsigned char ColourByte(uint32_t component)
{
	// Keeps the low eight bits, so a component above 255 wraps instead of stopping at full: 256
	// gives 0.
	return static_cast<unsigned char>(component & 0xFF);
}

ALLEGRO_COLOR OpaqueColour(ColourRGB colour)
{
	return al_map_rgb(ColourByte(colour.r), ColourByte(colour.g), ColourByte(colour.b));
}

// The engine's tints: a colour with the opacity turned into its alpha byte,
// or every channel faded with the alpha.
ALLEGRO_COLOR TintColour(const ColourRGB& tint, float opacity)
{
	// al_map_rgba does not multiply the channels by the alpha, so the colour keeps its full
	// strength at low opacity.
	return al_map_rgba(ColourByte(tint.r), ColourByte(tint.g), ColourByte(tint.b), TintAlphaByte(opacity));
}

ALLEGRO_COLOR DarkenedColour(uint32_t darkness, float opacity)
{
	// The opacity is multiplied into the channels as well, as premultiplied blending needs.
	// Darkness 51 at opacity 0.5 gives k = 0.8, channels of 0.4 and an alpha of 0.5.
	const float k = 1.0f - static_cast<float>(darkness) / 255.0f;
	return al_map_rgba_f(k * opacity, k * opacity, k * opacity, opacity);
}

float F(int value)
{
	return static_cast<float>(value);
}
}

CEngineWorldCanvas::CEngineWorldCanvas() = default;

CEngineWorldCanvas::~CEngineWorldCanvas()
{
	// The hold is Allegro's state, not this object's: a canvas destroyed in mid-frame would leave
	// later drawing held back.
	if (m_bInFrame)
		al_hold_bitmap_drawing(false);
}

void CEngineWorldCanvas::SetEngine(CKelvraEngine* pEngine)
{
	if (pEngine == m_pEngine)
		return;
	// The copies belong to the old engine's display.
	m_pAtlas.reset();
	m_pEngine = pEngine;
}

void CEngineWorldCanvas::SetPlainDrawing(bool bPlain)
{
	// The frame ends first, so that images held back are sent while the atlas bitmaps they come
	// from still exist.
	EndFrame();
	m_bPlain = bPlain;
	if (bPlain)
		m_pAtlas.reset();
}

void CEngineWorldCanvas::BeginFrame()
{
	// Frames do not nest: a second call inside a frame is ignored, and one EndFrame closes it.
	if (m_pEngine == nullptr || m_bInFrame || m_bPlain)
		return;
	ALLEGRO_BITMAP* pTarget = al_get_target_bitmap();
	if (pTarget == nullptr)
		return;
	// The size is read once and serves IsOffTarget for the whole frame, so the target must not
	// change before EndFrame.
	m_iTargetWidth = al_get_bitmap_width(pTarget);
	m_iTargetHeight = al_get_bitmap_height(pTarget);
	m_bInFrame = true;
	al_hold_bitmap_drawing(true);
}

void CEngineWorldCanvas::EndFrame()
{
	if (!m_bInFrame)
		return;
	al_hold_bitmap_drawing(false);
	m_bInFrame = false;
}

void CEngineWorldCanvas::PauseHolding()
{
	// m_bInFrame stays set during a pause, which is how ResumeHolding knows to hold again. Pauses
	// do not nest: an inner resume would restart the hold for the outer one too.
	if (m_bInFrame)
		al_hold_bitmap_drawing(false);
}

void CEngineWorldCanvas::ResumeHolding()
{
	if (m_bInFrame)
		al_hold_bitmap_drawing(true);
}

ALLEGRO_BITMAP* CEngineWorldCanvas::FindPicture(uint32_t handle)
{
	// Handle 0 is never asked of the engine, to which it is an invalid handle
	// that takes the fatal-error path; any other handle that names nothing
	// does take it, as every image request of the game does.
	if (m_pEngine == nullptr || handle == 0)
		return nullptr;
	// The engine is asked even when a copy exists, because copies are found by bitmap and not by
	// handle.
	ALLEGRO_BITMAP* pImage = m_pEngine->GetBitmap(handle);
	if (pImage == nullptr || m_bPlain)
		return pImage;
	if (!m_pAtlas)
		m_pAtlas = std::make_unique<CImageAtlas>();
	if (ALLEGRO_BITMAP* pCopy = m_pAtlas->FindCopy(pImage))
		return pCopy;
	// Copying draws into the atlas: what is held back goes first.
	PauseHolding();
	ALLEGRO_BITMAP* pCopy = m_pAtlas->AddCopy(pImage);
	ResumeHolding();
	return pCopy;
}

bool CEngineWorldCanvas::IsOffTarget(float x, float y, float width, float height) const
{
	if (m_bPlain)
		return false;
	int targetWidth = m_iTargetWidth;
	int targetHeight = m_iTargetHeight;
	if (!m_bInFrame)
	{
		ALLEGRO_BITMAP* pTarget = al_get_target_bitmap();
		// Without a target everything counts as off it, so the image calls skip their drawing.
		if (pTarget == nullptr)
			return true;
		targetWidth = al_get_bitmap_width(pTarget);
		targetHeight = al_get_bitmap_height(pTarget);
	}
	// Touching an edge counts as a miss: an image 64 wide at x = -64 ends at 0 and is left out, at
	// x = -63 it is drawn.
	return x >= static_cast<float>(targetWidth) || y >= static_cast<float>(targetHeight) || x + width <= 0.0f ||
	       y + height <= 0.0f;
}

bool CEngineWorldCanvas::DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint)
{
	ALLEGRO_BITMAP* pPicture = FindPicture(handle);
	if (pPicture == nullptr)
		return false;
	// Still true, because the result says whether the handle named an image, not whether anything
	// was painted.
	if (IsOffTarget(F(x), F(y), F(al_get_bitmap_width(pPicture)), F(al_get_bitmap_height(pPicture))))
		return true;
	if (opacity == 1.0f && pTint == nullptr)
		al_draw_bitmap(pPicture, F(x), F(y), 0);
	else if (pTint == nullptr)
		al_draw_tinted_bitmap(pPicture, al_map_rgba_f(opacity, opacity, opacity, opacity), F(x), F(y), 0);
	else
		al_draw_tinted_bitmap(pPicture, TintColour(*pTint, opacity), F(x), F(y), 0);
	return true;
}

bool CEngineWorldCanvas::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                         const ColourRGB* pTint)
{
	ALLEGRO_BITMAP* pPicture = FindPicture(handle);
	if (pPicture == nullptr)
		return false;
	if (IsOffTarget(F(x), F(y), F(al_get_bitmap_width(pPicture)), F(al_get_bitmap_height(pPicture))))
		return true;
	const ALLEGRO_COLOR colour = pTint != nullptr ? TintColour(*pTint, opacity) : DarkenedColour(darkness, opacity);
	al_draw_tinted_bitmap(pPicture, colour, F(x), F(y), 0);
	return true;
}

bool CEngineWorldCanvas::DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred)
{
	ALLEGRO_BITMAP* pPicture = FindPicture(handle);
	if (pPicture == nullptr)
		return false;
	const float width = F(al_get_bitmap_width(pPicture));
	const float height = F(al_get_bitmap_height(pPicture));
	// Shifted before the off-target test, so that the test judges the place really drawn to. The
	// half width is cut to whole pixels: 65 wide at scale 1 moves x by 32.
	if (bCentred)
		x -= static_cast<int>(width * scale * 0.5f);
	if (IsOffTarget(F(x), F(y), width * scale, height * scale))
		return true;
	if (scale == 1.0f)
		al_draw_bitmap(pPicture, F(x), F(y), 0);
	else
		al_draw_scaled_bitmap(pPicture, 0.0f, 0.0f, width, height, F(x), F(y), width * scale, height * scale, 0);
	return true;
}

bool CEngineWorldCanvas::DrawImageRotated(uint32_t handle, int x, int y, double angle)
{
	ALLEGRO_BITMAP* pPicture = FindPicture(handle);
	if (pPicture == nullptr)
		return false;
	const float width = F(al_get_bitmap_width(pPicture));
	const float height = F(al_get_bitmap_height(pPicture));
	// However it is turned, it stays within its half diagonal of the centre.
	const float reach = std::sqrt(width * width + height * height) / 2.0f + 1.0f;
	// A 64 by 48 image has a half diagonal of 40, so with the spare pixel a square of side 82
	// around the centre is tested.
	if (IsOffTarget(F(x) - reach, F(y) - reach, 2.0f * reach, 2.0f * reach))
		return true;
	al_draw_rotated_bitmap(pPicture, width / 2.0f, height / 2.0f, F(x), F(y), static_cast<float>(angle), 0);
	return true;
}

void CEngineWorldCanvas::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour)
{
	if (m_pEngine == nullptr)
		return;
	// Lifting the hold sends out the images drawn so far, so the rectangle lands over them and
	// under whatever follows.
	PauseHolding();
	m_pEngine->DrawRectangle(x1, y1, x2, y2, 0, true, colour, 100);
	ResumeHolding();
}

void CEngineWorldCanvas::DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour)
{
	// Text needs no pause, since Allegro draws glyphs as bitmaps, which may be held back like
	// images.
	if (m_pEngine == nullptr || font == 0)
		return;
	// Signed, unlike the engine's text call: a unit's texts rise past the top
	// of the display.
	if (ALLEGRO_FONT* pFont = m_pEngine->GetFont(font))
		al_draw_text(pFont, OpaqueColour(colour), F(x), F(y), ALLEGRO_ALIGN_LEFT, text.c_str());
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
	// The box is worked out from the left edge while the text is centred by Allegro. For x = 100
	// and a width of 51, left is 74 and the box runs from 73 to 126, a pixel beyond the text on
	// either side.
	const int left = static_cast<int>(static_cast<double>(x) - width * 0.5);
	PauseHolding();
	m_pEngine->DrawRectangle(left - 1, y - 1, left + width + 1, y + height + 1, 0, true, boxColour, 40);
	ResumeHolding();
	al_draw_text(pFont, OpaqueColour(textColour), F(x), F(y), ALLEGRO_ALIGN_CENTRE, text.c_str());
}

void CEngineWorldCanvas::FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha)
{
	if (m_pEngine == nullptr)
		return;
	PauseHolding();
	al_draw_filled_circle(F(x), F(y), F(radius), al_map_rgba_f(red, green, blue, alpha));
	ResumeHolding();
}
