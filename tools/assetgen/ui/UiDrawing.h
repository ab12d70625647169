#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

// Shared drawing helpers of the interface painters. Every painter works on
// one canvas made by CreateCanvas: the canvas is the target bitmap of the
// calling thread, colours are premultiplied (Allegro's default blender) and
// FinishCanvas turns the result into the straight alpha that PNG files hold.

struct UiRgb
{
	uint8_t r;
	uint8_t g;
	uint8_t b;
};

// The palette every interface image shares.
namespace UiPalette
{
	inline constexpr UiRgb PanelFill{14, 20, 34};
	inline constexpr UiRgb PanelFillLight{28, 40, 62};
	inline constexpr UiRgb PanelBorder{118, 156, 196};
	inline constexpr UiRgb PanelBorderDark{4, 6, 12};
	inline constexpr UiRgb OfferBlue{50, 151, 255};
	inline constexpr UiRgb LabelBlue{157, 198, 241};
	inline constexpr UiRgb AlienGreen{92, 214, 120};
	inline constexpr UiRgb AlienTeal{60, 200, 190};
	inline constexpr UiRgb AlienViolet{160, 96, 220};
	inline constexpr UiRgb Highlight{255, 214, 90};
	inline constexpr UiRgb ErrorRed{230, 52, 52};
	inline constexpr UiRgb White{255, 255, 255};
	inline constexpr UiRgb Black{0, 0, 0};

	// One colour per resource, the same in the HUD, on cards and offers.
	inline constexpr UiRgb Biomass{104, 196, 52};
	inline constexpr UiRgb Dirt{150, 96, 48};
	inline constexpr UiRgb Sand{232, 204, 104};
	inline constexpr UiRgb Ice{168, 222, 250};
	inline constexpr UiRgb Stone{146, 146, 150};
	inline constexpr UiRgb Minerals{40, 224, 128};
	inline constexpr UiRgb RareMinerals{226, 60, 206};
}

// Premultiplied colour from 0..255 components and an opacity 0..1.
ALLEGRO_COLOR UiColour(UiRgb rgb, float opacity = 1.0f);
ALLEGRO_COLOR UiColour(int r, int g, int b, float opacity = 1.0f);
// The colour scaled towards black (factor < 1) or white (factor > 1).
UiRgb Shade(UiRgb rgb, float factor);
UiRgb Mix(UiRgb a, UiRgb b, float t);

// A transparent memory bitmap of the given size, made the target bitmap of
// the calling thread.
ALLEGRO_BITMAP* CreateCanvas(int width, int height);
// Converts the canvas from premultiplied to straight alpha. Call once, last.
void FinishCanvas(ALLEGRO_BITMAP* pCanvas);

// The font that labels are drawn with, loaded once per thread and size.
void SetInterfaceFontPath(const std::string& strFontPath);
ALLEGRO_FONT* GetInterfaceFont(int iSize);

// Seeded noise in 0..1: one value per integer lattice point, smoothly
// interpolated between them; with a period the noise repeats every period
// lattice cells in both directions so that tiles wrap seamlessly.
float HashNoise(uint32_t uiSeed, int32_t iX, int32_t iY);
float ValueNoise(uint32_t uiSeed, float fX, float fY, int iPeriod = 0);

// Visits every pixel of the canvas inside the rectangle; the callback gets
// straight-alpha components 0..1 and may change them. Locks the bitmap.
using PixelVisitor = std::function<void(int x, int y, float& r, float& g, float& b, float& a)>;
void VisitPixels(ALLEGRO_BITMAP* pCanvas, int x, int y, int w, int h, const PixelVisitor& visit);
// Multiplies the colour of every covered pixel by 1 +- amount of noise.
void ApplyGrain(ALLEGRO_BITMAP* pCanvas, int x, int y, int w, int h, float fAmount, uint32_t uiSeed, float fScale = 1.0f);

// Panels: a dark translucent plate with a thin light border and a darker
// outer line, rounded by radius.
void DrawPanel(float x, float y, float w, float h, float fRadius, UiRgb fill, float fOpacity, UiRgb border);
// A recessed slot (darker inside, light lower edge) for bars and sockets.
void DrawSocket(float x, float y, float w, float h, float fRadius);
// A raised plate with a vertical gradient for buttons.
void DrawPlate(float x, float y, float w, float h, float fRadius, UiRgb top, UiRgb bottom, UiRgb border, float fBorderWidth = 1.0f);
// A vertical gradient fill of a rectangle.
void FillGradient(float x, float y, float w, float h, UiRgb top, UiRgb bottom, float fOpacity = 1.0f);

// Text with a one pixel dark outline so that it stands on any background.
// iAlign is ALLEGRO_ALIGN_LEFT, _CENTRE or _RIGHT; y is the text's top.
void DrawOutlinedText(int iSize, UiRgb colour, float x, float y, int iAlign, const std::string& strText, UiRgb outline = UiPalette::Black);
// Text without an outline.
void DrawPlainText(int iSize, UiRgb colour, float x, float y, int iAlign, const std::string& strText, float fOpacity = 1.0f);
// Text centred on (cx, cy) both ways.
void DrawCentredText(int iSize, UiRgb colour, float cx, float cy, const std::string& strText, bool bOutline = true);
// The largest of the given sizes at which the text fits into maxWidth.
int FitTextSize(const std::string& strText, int iPreferred, int iMaxWidth);

// Fills a simple polygon given as x, y pairs in either winding order.
void FillPolygon(const float* pPoints, int iCount, ALLEGRO_COLOR colour);
// Filled polygon from a flat list of x, y pairs, with an optional outline.
void DrawShape(const float* pPoints, int iCount, UiRgb fill, float fOpacity = 1.0f);
void DrawShapeOutlined(const float* pPoints, int iCount, UiRgb fill, UiRgb outline, float fThickness = 1.0f);
// A soft glow: concentric translucent discs.
void DrawGlow(float cx, float cy, float fRadius, UiRgb colour, float fOpacity);
