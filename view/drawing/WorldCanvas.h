#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ColourRGB.h"

class CImageAtlas;
class CKelvraEngine;
struct ALLEGRO_BITMAP;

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

	// The world's frame lies between the two: a canvas may hold its drawing
	// back until the end, as long as it keeps the order.
	virtual void BeginFrame() {}
	virtual void EndFrame() {}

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

// The canvas of the engine's target bitmap (the back buffer while a frame is
// drawn), with the engine's own ways of fading and tinting. Without an
// engine it draws nothing.
//
// What it does beyond the engine changes no pixel: it draws small images
// from copies packed into a few large bitmaps, holds a frame's images back to
// send them in batches, and leaves out images that lie wholly off the target.
// It must go before the engine's display.
class CEngineWorldCanvas : public IWorldCanvas
{
public:
	CEngineWorldCanvas();
	~CEngineWorldCanvas() override;
	CEngineWorldCanvas(const CEngineWorldCanvas&) = delete;
	CEngineWorldCanvas& operator=(const CEngineWorldCanvas&) = delete;

	void SetEngine(CKelvraEngine* pEngine);
	CKelvraEngine* GetEngine() const { return m_pEngine; }
	// Every image at once, from its own bitmap, off the target too: what the
	// engine's own calls do (for comparing).
	void SetPlainDrawing(bool bPlain);

	void BeginFrame() override;
	void EndFrame() override;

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
	// The bitmap to draw for a handle, or null; asking marks an animation as
	// drawn, whether or not it is then drawn.
	ALLEGRO_BITMAP* FindPicture(uint32_t handle);
	// Whether a rectangle at (x, y) of the size misses the target wholly.
	bool IsOffTarget(float x, float y, float width, float height) const;
	// Primitives may not be drawn while images are held back.
	void PauseHolding();
	void ResumeHolding();

	CKelvraEngine* m_pEngine = nullptr;
	std::unique_ptr<CImageAtlas> m_pAtlas;
	bool m_bPlain = false;
	bool m_bInFrame = false;
	int m_iTargetWidth = 0;
	int m_iTargetHeight = 0;
};
