#pragma once
#include <cstdint>
#include <string>

#include "engine/ColourRGB.h"

class CKelvraEngine;

// What the drawing of the world asks of the display. The game screen draws
// through the engine; the tests record the calls and the benchmark counts
// them. Coordinates are signed: cells left of and above the view are drawn
// partly off the display.
//
// Every image call draws nothing for a handle that names no image (handle 0
// among them) and then returns false.
class IWorldCanvas
{
public:
	virtual ~IWorldCanvas() = default;

	// Top-left corner at (x, y). Plain at opacity 1 without a tint; else
	// faded to the opacity, or tinted by the colour with the opacity as alpha.
	virtual bool DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint) = 0;
	// Top-left corner at (x, y), every channel times 1 - darkness / 255 and
	// the opacity as alpha; a tint colour takes the darkening's place.
	virtual bool DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
	                             const ColourRGB* pTint) = 0;
	// Scaled, its top at y, its left edge at x or its middle on x.
	virtual bool DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred) = 0;
	// Its centre on (x, y), turned about it by the angle in radians.
	virtual bool DrawImageRotated(uint32_t handle, int x, int y, double angle) = 0;
	// Opaque.
	virtual void FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour) = 0;
	// One line of opaque text, its top at y, starting at x.
	virtual void DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour) = 0;
	// Text centred on x, its top at y, over a box of the box colour at 40 %.
	virtual void DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
	                         ColourRGB boxColour) = 0;
	// A filled circle in a premultiplied colour (channels and alpha 0 to 1).
	virtual void FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha) = 0;
};

// The canvas of the engine's back buffer (or whatever bitmap is the target).
// Without an engine it draws nothing.
class CEngineWorldCanvas : public IWorldCanvas
{
public:
	void SetEngine(CKelvraEngine* pEngine) { m_pEngine = pEngine; }
	CKelvraEngine* GetEngine() const { return m_pEngine; }

	bool DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint) override;
	bool DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
	                     const ColourRGB* pTint) override;
	bool DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred) override;
	bool DrawImageRotated(uint32_t handle, int x, int y, double angle) override;
	void FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour) override;
	void DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour) override;
	void DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
	                 ColourRGB boxColour) override;
	void FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha) override;

private:
	CKelvraEngine* m_pEngine = nullptr;
};
