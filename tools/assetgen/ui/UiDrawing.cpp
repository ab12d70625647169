/*
 * Draws the shared pieces of the interface images: colours, noise, panels, text, polygons and
 * glows. CreateCanvas comes first, since it sets the calling thread's target bitmap and the
 * premultiplied blender that the drawing helpers count on; FinishCanvas comes last and divides the
 * colours by alpha. In between, helpers either draw shapes onto the target or change pixels of a
 * locked canvas. Text goes through a font cache held per thread, so the font path has to be set on
 * the same thread that draws. One mutex covers just the opening and closing of fonts.
 */
#include "tools/assetgen/ui/UiDrawing.h"

#include "tools/assetgen/ArtMath.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

namespace
{
	// FreeType shares one library object between all Allegro fonts: opening
	// and closing faces must not overlap, drawing with separate faces may.
	std::mutex& FontOpenMutex()
	{
		// Built once on first use, even when several threads arrive together, and destroyed after
		// the main thread's font cache, because thread-local objects go before static ones.
		static std::mutex mutex;
		return mutex;
	}

	// Owns the fonts of one thread. Callers borrow the pointers and must not destroy them; they
	// stay valid until the thread ends or Allegro shuts down.
	class CThreadFontCache
	{
	public:
		~CThreadFontCache()
		{
			// After a shut-down the fonts are gone with the add-on already.
			if (!al_is_system_installed() || !al_is_ttf_addon_initialized())
			{
				return;
			}
			std::lock_guard<std::mutex> lock(FontOpenMutex());
			for (auto& entry : m_mapFonts)
			{
				// A load that failed is stored as null and has nothing to destroy.
				if (entry.second)
				{
					al_destroy_font(entry.second);
				}
			}
		}

		ALLEGRO_FONT* Get(const std::string& strPath, int iSize)
		{
			// The path is part of the key, so a changed path loads new fonts while those already
			// handed out stay loaded.
			const auto key = std::make_pair(strPath, iSize);
			const auto it = m_mapFonts.find(key);
			if (it != m_mapFonts.end())
			{
				return it->second;
			}
			ALLEGRO_FONT* pFont = nullptr;
			{
				std::lock_guard<std::mutex> lock(FontOpenMutex());
				// Glyph pages must be memory bitmaps like the canvases.
				const int iOldFlags = al_get_new_bitmap_flags();
				al_set_new_bitmap_flags(iOldFlags | ALLEGRO_MEMORY_BITMAP);
				pFont = al_load_ttf_font(strPath.c_str(), iSize, 0);
				// The flags hold for later bitmaps of this thread too, so the caller's setting is
				// put back at once, whether or not the load worked.
				al_set_new_bitmap_flags(iOldFlags);
			}
			// Stored even when null: a font that fails to load is not tried again on this thread
			// for the same path and size.
			m_mapFonts[key] = pFont;
			return pFont;
		}

		std::string m_strPath;

	private:
		std::map<std::pair<std::string, int>, ALLEGRO_FONT*> m_mapFonts;
	};

	CThreadFontCache& FontCache()
	{
		thread_local CThreadFontCache cache;
		return cache;
	}
}

ALLEGRO_COLOR UiColour(UiRgb rgb, float opacity)
{
	return UiColour(rgb.r, rgb.g, rgb.b, opacity);
}

ALLEGRO_COLOR UiColour(int r, int g, int b, float opacity)
{
	// Clamped before it multiplies the colour, so that no component can exceed alpha through a bad
	// opacity. For example 200, 100, 50 at 0.5 becomes about 0.392, 0.196, 0.098 with alpha 0.5.
	const float a = std::clamp(opacity, 0.0f, 1.0f);
	return al_map_rgba_f(r / 255.0f * a, g / 255.0f * a, b / 255.0f * a, a);
}

// Up to 1 the components are multiplied, above 1 the excess is the share of white: 100 becomes 60
// at factor 0.6 and about 146 at 1.3. From factor 2 on the result is plain white.
UiRgb Shade(UiRgb rgb, float factor)
{
	if (factor <= 1.0f)
	{
		return UiRgb{static_cast<uint8_t>(ClampByte(rgb.r * factor)), static_cast<uint8_t>(ClampByte(rgb.g * factor)),
			static_cast<uint8_t>(ClampByte(rgb.b * factor))};
	}
	const float t = std::min(factor - 1.0f, 1.0f);
	return Mix(rgb, UiPalette::White, t);
}

UiRgb Mix(UiRgb a, UiRgb b, float t)
{
	// The bytes are promoted to int before subtracting, so a falling component gives a negative
	// difference instead of wrapping round. t itself is not limited here.
	return UiRgb{static_cast<uint8_t>(ClampByte(a.r + (b.r - a.r) * t)), static_cast<uint8_t>(ClampByte(a.g + (b.g - a.g) * t)),
		static_cast<uint8_t>(ClampByte(a.b + (b.b - a.b) * t))};
}

ALLEGRO_BITMAP* CreateCanvas(int width, int height)
{
	const int iOldFlags = al_get_new_bitmap_flags();
	al_set_new_bitmap_flags((iOldFlags | ALLEGRO_MEMORY_BITMAP) & ~ALLEGRO_NO_PREMULTIPLIED_ALPHA);
	ALLEGRO_BITMAP* pCanvas = al_create_bitmap(width, height);
	// Restored before the null check, so a failed creation leaves flags, target and blender as
	// they were.
	al_set_new_bitmap_flags(iOldFlags);
	if (!pCanvas)
	{
		return nullptr;
	}
	al_set_target_bitmap(pCanvas);
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
	// A new bitmap has undefined contents, and the blender adds to what is there, so the canvas
	// must start at zero.
	al_clear_to_color(al_map_rgba(0, 0, 0, 0));
	return pCanvas;
}

void FinishCanvas(ALLEGRO_BITMAP* pCanvas)
{
	if (!pCanvas)
	{
		return;
	}
	const int w = al_get_bitmap_width(pCanvas);
	const int h = al_get_bitmap_height(pCanvas);
	// This format puts the bytes in memory as red, green, blue, alpha whatever the machine's byte
	// order, which is why p[3] is alpha below.
	ALLEGRO_LOCKED_REGION* pRegion = al_lock_bitmap(pCanvas, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
	if (!pRegion)
	{
		return;
	}
	for (int y = 0; y < h; ++y)
	{
		uint8_t* pRow = static_cast<uint8_t*>(pRegion->data) + y * pRegion->pitch;
		for (int x = 0; x < w; ++x)
		{
			uint8_t* p = pRow + x * 4;
			const int a = p[3];
			if (a == 0)
			{
				// Alpha 0 would divide by zero; clearing the colour also gives all fully
				// transparent pixels the same bytes.
				p[0] = p[1] = p[2] = 0;
			}
			else if (a < 255)
			{
				for (int c = 0; c < 3; ++c)
				{
					// Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64)
					// / 128 = 128. A second pass would divide that again and end at 255.
					p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
				}
			}
		}
	}
	al_unlock_bitmap(pCanvas);
}

void SetInterfaceFontPath(const std::string& strFontPath)
{
	// Reaches the calling thread's cache alone; other threads that draw text have to set their own
	// path.
	FontCache().m_strPath = strFontPath;
}

ALLEGRO_FONT* GetInterfaceFont(int iSize)
{
	CThreadFontCache& cache = FontCache();
	return cache.Get(cache.m_strPath, iSize);
}

float HashNoise(uint32_t uiSeed, int32_t iX, int32_t iY)
{
	// The rounds are nested so that x and y enter at different depths and swapping them gives
	// another value. Negative coordinates become large unsigned numbers, and the products wrap by
	// definition.
	const uint32_t h = MixBits(uiSeed * 0x9E3779B9U ^ MixBits(static_cast<uint32_t>(iX) * 0x85EBCA6BU ^ MixBits(static_cast<uint32_t>(iY) + 0x27D4EB2FU)));
	// The low 24 bits divided by 2^24 fit a float exactly, so the result reaches 0 but stays below
	// 1.
	return (h & 0xFFFFFFU) / 16777216.0f;
}

float ValueNoise(uint32_t uiSeed, float fX, float fY, int iPeriod)
{
	// Floor, not a cast, keeps the fraction in 0..1 for negative input: -0.25 lies in cell -1 at
	// 0.75, while a cast would give cell 0 at -0.25.
	const float fx0 = std::floor(fX);
	const float fy0 = std::floor(fY);
	const int x0 = static_cast<int>(fx0);
	const int y0 = static_cast<int>(fy0);
	const float tx = SmoothStep(fX - fx0);
	const float ty = SmoothStep(fY - fy0);
	const float v00 = HashNoise(uiSeed, WrapIndex(x0, iPeriod), WrapIndex(y0, iPeriod));
	// The right and lower neighbours are wrapped as well, so with period 4 the cell at 3 blends
	// towards lattice point 0 and meets the next tile without a step.
	const float v10 = HashNoise(uiSeed, WrapIndex(x0 + 1, iPeriod), WrapIndex(y0, iPeriod));
	const float v01 = HashNoise(uiSeed, WrapIndex(x0, iPeriod), WrapIndex(y0 + 1, iPeriod));
	const float v11 = HashNoise(uiSeed, WrapIndex(x0 + 1, iPeriod), WrapIndex(y0 + 1, iPeriod));
	const float a = v00 + (v10 - v00) * tx;
	const float b = v01 + (v11 - v01) * tx;
	return a + (b - a) * ty;
}

void VisitPixels(ALLEGRO_BITMAP* pCanvas, int x, int y, int w, int h, const PixelVisitor& visit)
{
	const int cw = al_get_bitmap_width(pCanvas);
	const int ch = al_get_bitmap_height(pCanvas);
	// The rectangle is clipped to the canvas, so callers may pass one that hangs over the edge;
	// with nothing left the bitmap is not locked at all.
	const int x0 = std::max(0, x);
	const int y0 = std::max(0, y);
	const int x1 = std::min(cw, x + w);
	const int y1 = std::min(ch, y + h);
	if (x0 >= x1 || y0 >= y1)
	{
		return;
	}
	ALLEGRO_LOCKED_REGION* pRegion = al_lock_bitmap(pCanvas, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
	if (!pRegion)
	{
		return;
	}
	for (int py = y0; py < y1; ++py)
	{
		// The whole bitmap is locked, not just the rectangle, so canvas coordinates index the data
		// directly.
		uint8_t* pRow = static_cast<uint8_t*>(pRegion->data) + py * pRegion->pitch;
		for (int px = x0; px < x1; ++px)
		{
			uint8_t* p = pRow + px * 4;
			float a = p[3] / 255.0f;
			// Stored premultiplied; the visitor sees straight components.
			float r = a > 0.0f ? p[0] / 255.0f / a : 0.0f;
			float g = a > 0.0f ? p[1] / 255.0f / a : 0.0f;
			float b = a > 0.0f ? p[2] / 255.0f / a : 0.0f;
			visit(px, py, r, g, b, a);
			// Alpha is clamped first because it scales the colours written back. If the visitor
			// leaves it at 0, whatever colour it set is stored as 0.
			a = std::clamp(a, 0.0f, 1.0f);
			p[0] = static_cast<uint8_t>(ClampByte(std::clamp(r, 0.0f, 1.0f) * a * 255.0f));
			p[1] = static_cast<uint8_t>(ClampByte(std::clamp(g, 0.0f, 1.0f) * a * 255.0f));
			p[2] = static_cast<uint8_t>(ClampByte(std::clamp(b, 0.0f, 1.0f) * a * 255.0f));
			p[3] = static_cast<uint8_t>(ClampByte(a * 255.0f));
		}
	}
	al_unlock_bitmap(pCanvas);
}

void ApplyGrain(ALLEGRO_BITMAP* pCanvas, int x, int y, int w, int h, float fAmount, uint32_t uiSeed, float fScale)
{
	VisitPixels(pCanvas, x, y, w, h, [&](int px, int py, float& r, float& g, float& b, float& a) {
		if (a <= 0.0f)
		{
			return;
		}
		// Noise is taken at canvas coordinates, so neighbouring rectangles with the same seed and
		// scale share one continuous pattern. Above scale 1 a grain spans about fScale pixels.
		const float n = fScale > 1.0f ? ValueNoise(uiSeed, px / fScale, py / fScale) : HashNoise(uiSeed, px, py);
		// Maps noise 0..1 to a factor around 1: with amount 0.1, n = 0.75 gives 1.05 and n = 0
		// gives 0.9.
		const float f = 1.0f + fAmount * (n - 0.5f) * 2.0f;
		r *= f;
		g *= f;
		b *= f;
	});
}

void DrawPanel(float x, float y, float w, float h, float fRadius, UiRgb fill, float fOpacity, UiRgb border)
{
	al_draw_filled_rounded_rectangle(x, y, x + w, y + h, fRadius, fRadius, UiColour(UiPalette::PanelBorderDark, std::min(1.0f, fOpacity + 0.2f)));
	al_draw_filled_rounded_rectangle(x + 1, y + 1, x + w - 1, y + h - 1, fRadius, fRadius, UiColour(border));
	al_draw_filled_rounded_rectangle(x + 2, y + 2, x + w - 2, y + h - 2, std::max(0.0f, fRadius - 1), std::max(0.0f, fRadius - 1), UiColour(Shade(fill, 0.6f), 1.0f));
	// Translucent inside: cut the opaque fill back to the wanted opacity.
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
	// Under the usual blender a fill of 0.5 over alpha 1 gives 0.5 + 1 * 0.5 = 1, so the inside
	// would stay opaque. ONE, ZERO replaces colour and alpha instead.
	al_draw_filled_rounded_rectangle(x + 2, y + 2, x + w - 2, y + h - 2, std::max(0.0f, fRadius - 1), std::max(0.0f, fRadius - 1), UiColour(fill, fOpacity));
	// Back to the blender of CreateCanvas, which the rim below and later helpers need.
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
	// A faint lit upper rim.
	al_draw_line(x + fRadius + 1, y + 2.5f, x + w - fRadius - 1, y + 2.5f, UiColour(Shade(border, 1.3f), 0.35f), 1.0f);
}

void DrawSocket(float x, float y, float w, float h, float fRadius)
{
	al_draw_filled_rounded_rectangle(x, y, x + w, y + h, fRadius, fRadius, UiColour(10, 16, 28, 0.95f));
	al_draw_rounded_rectangle(x + 0.5f, y + 0.5f, x + w - 0.5f, y + h - 0.5f, fRadius, fRadius, UiColour(0, 0, 0, 1.0f), 1.0f);
	// Drawn after the black outline, as it replaces part of that outline's lower edge.
	al_draw_line(x + fRadius, y + h - 0.5f, x + w - fRadius, y + h - 0.5f, UiColour(UiPalette::PanelBorder, 0.55f), 1.0f);
}

void FillGradient(float x, float y, float w, float h, UiRgb top, UiRgb bottom, float fOpacity)
{
	const int iRows = std::max(1, static_cast<int>(h));
	for (int i = 0; i < iRows; ++i)
	{
		// The first row gets exactly the top colour and the last the bottom one: five rows use t =
		// 0, 0.25, 0.5, 0.75, 1. A single row avoids the division by zero.
		const float t = iRows > 1 ? static_cast<float>(i) / (iRows - 1) : 0.0f;
		al_draw_filled_rectangle(x, y + i, x + w, y + i + 1, UiColour(Mix(top, bottom, t), fOpacity));
	}
}

void DrawPlate(float x, float y, float w, float h, float fRadius, UiRgb top, UiRgb bottom, UiRgb border, float fBorderWidth)
{
	al_draw_filled_rounded_rectangle(x, y, x + w, y + h, fRadius, fRadius, UiColour(UiPalette::PanelBorderDark));
	al_draw_filled_rounded_rectangle(x + 1, y + 1, x + w - 1, y + h - 1, fRadius, fRadius, UiColour(border));
	const float b = 1.0f + fBorderWidth;
	// Gradient rows clipped to the rounded inside.
	const float r = std::max(0.0f, fRadius - fBorderWidth);
	// Zero or negative for a plate too low for its borders; the loop then draws no rows.
	const int iRows = static_cast<int>(h - 2 * b);
	for (int i = 0; i < iRows; ++i)
	{
		const float t = iRows > 1 ? static_cast<float>(i) / (iRows - 1) : 0.0f;
		const float fy = y + b + i + 0.5f;
		float inset = 0.0f;
		const float dyTop = (y + b + r) - fy;
		const float dyBottom = fy - (y + h - b - r);
		// Positive only in the rows of the upper or lower corners; in the straight middle part
		// both distances are at most 0 and the inset stays 0.
		const float dy = std::max(dyTop, dyBottom);
		if (dy > 0.0f && r > 0.0f)
		{
			// Circle equation for the corner: with r = 4 the first row has dy = 3.5, so the inset
			// is 4 - sqrt(16 - 12.25), about 2.06. The inner max keeps the root from a negative
			// argument.
			inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
		}
		al_draw_filled_rectangle(x + b + inset, y + b + i, x + w - b - inset, y + b + i + 1, UiColour(Mix(top, bottom, t)));
	}
	al_draw_line(x + b + r, y + b + 0.5f, x + w - b - r, y + b + 0.5f, UiColour(Shade(top, 1.35f), 0.8f), 1.0f);
}

void DrawPlainText(int iSize, UiRgb colour, float x, float y, int iAlign, const std::string& strText, float fOpacity)
{
	ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
	if (!pFont)
	{
		return;
	}
	al_draw_text(pFont, UiColour(colour, fOpacity), std::floor(x), std::floor(y), iAlign, strText.c_str());
}

void DrawOutlinedText(int iSize, UiRgb colour, float x, float y, int iAlign, const std::string& strText, UiRgb outline)
{
	ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
	if (!pFont)
	{
		return;
	}
	x = std::floor(x);
	y = std::floor(y);
	const ALLEGRO_COLOR cOutline = UiColour(outline, 0.85f);
	static const int offsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
	for (const auto& o : offsets)
	{
		// Eight shifted copies form the outline. Where two overlap, 0.85 builds up to about 0.98,
		// so it is darkest close to the letters.
		al_draw_text(pFont, cOutline, x + o[0], y + o[1], iAlign, strText.c_str());
	}
	al_draw_text(pFont, UiColour(colour), x, y, iAlign, strText.c_str());
}

void DrawCentredText(int iSize, UiRgb colour, float cx, float cy, const std::string& strText, bool bOutline)
{
	ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
	if (!pFont)
	{
		return;
	}
	int bx = 0;
	int by = 0;
	int bw = 0;
	int bh = 0;
	al_get_text_dimensions(pFont, strText.c_str(), &bx, &by, &bw, &bh);
	// The text box may start away from the drawing position, so its offset is taken off too: cx =
	// 100, bw = 41, bx = 1 gives 78.5, floored to 78.
	const float x = std::floor(cx - bw / 2.0f - bx);
	const float y = std::floor(cy - bh / 2.0f - by);
	if (bOutline)
	{
		DrawOutlinedText(iSize, colour, x, y, ALLEGRO_ALIGN_LEFT, strText);
	}
	else
	{
		DrawPlainText(iSize, colour, x, y, ALLEGRO_ALIGN_LEFT, strText);
	}
}

// Tries sizes downwards, and each one tried stays in the thread's font cache. The 8 at the end is
// returned unmeasured, also when iPreferred is 8 or less or no font loads, so it is no proof that
// the text fits.
int FitTextSize(const std::string& strText, int iPreferred, int iMaxWidth)
{
	for (int iSize = iPreferred; iSize > 8; --iSize)
	{
		ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
		if (pFont && al_get_text_width(pFont, strText.c_str()) <= iMaxWidth)
		{
			return iSize;
		}
	}
	return 8;
}

void FillPolygon(const float* pPoints, int iCount, ALLEGRO_COLOR colour)
{
	if (iCount < 3)
	{
		return;
	}
	// The triangulator only fills counter-clockwise outlines (as seen on
	// the screen, y pointing down); turn clockwise ones round.
	double dArea = 0.0;
	for (int i = 0; i < iCount; ++i)
	{
		const int j = (i + 1) % iCount;
		// Sums to twice the signed area. The unit square 0,0 1,0 1,1 0,1 gives +2 and runs
		// clockwise on the screen, so a positive sum means reversing.
		dArea += static_cast<double>(pPoints[2 * i]) * pPoints[2 * j + 1] - static_cast<double>(pPoints[2 * j]) * pPoints[2 * i + 1];
	}
	if (dArea <= 0.0)
	{
		al_draw_filled_polygon(pPoints, iCount, colour);
		return;
	}
	std::vector<float> vecReversed(static_cast<size_t>(iCount) * 2);
	for (int i = 0; i < iCount; ++i)
	{
		// Points are taken from the back, but x stays before y within each pair.
		vecReversed[2 * i] = pPoints[2 * (iCount - 1 - i)];
		vecReversed[2 * i + 1] = pPoints[2 * (iCount - 1 - i) + 1];
	}
	al_draw_filled_polygon(vecReversed.data(), iCount, colour);
}

void DrawShape(const float* pPoints, int iCount, UiRgb fill, float fOpacity)
{
	FillPolygon(pPoints, iCount, UiColour(fill, fOpacity));
}

void DrawShapeOutlined(const float* pPoints, int iCount, UiRgb fill, UiRgb outline, float fThickness)
{
	FillPolygon(pPoints, iCount, UiColour(fill));
	// The stroke comes after the fill and straddles the edge, so half of its thickness lies over
	// the fill.
	al_draw_polygon(pPoints, iCount, ALLEGRO_LINE_JOIN_ROUND, UiColour(outline), fThickness, 1.0f);
}

void DrawGlow(float cx, float cy, float fRadius, UiRgb colour, float fOpacity)
{
	const int iSteps = std::max(2, static_cast<int>(fRadius / 2));
	for (int i = iSteps; i >= 1; --i)
	{
		const float r = fRadius * i / iSteps;
		// Each disc adds an equal share, and the centre lies under all of them. Radius 14 at
		// opacity 0.9 gives 7 discs of about 0.13, building up to about 0.62 in the middle, less
		// than fOpacity.
		al_draw_filled_circle(cx, cy, r, UiColour(colour, fOpacity / iSteps));
	}
}
