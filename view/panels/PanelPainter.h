#pragma once
#include <cstdint>
#include <string>

#include "engine/ColourRGB.h"

class CKelvraEngine;

// What the panels, dialogs, map view and game-over screen draw with. An
// opacity fades a colour the way the screen's blender expects: red, green,
// blue and alpha all multiplied by it, so 0.5 is the half-opacity look of the
// panels and 1.0 the plain opaque colour. Images are image handles of the
// catalogue (or animation handles, whose current frame is drawn); handle 0
// and a handle that gives no bitmap draw nothing.
//
// The game screen draws through the engine painter below; tests give the
// screen a painter that records the calls instead.
class IPanelPainter
{
public:
	// Where an image's point lies on the image.
	enum EImageAnchor
	{
		eAnchorTopLeft,
		eAnchorLeftMiddle, // the middle of the left edge
		eAnchorCentre,
	};

	virtual ~IPanelPainter() = default;

	// At natural size; a tint other than 1 multiplies all four components of
	// every pixel (values above 1 brighten).
	virtual void DrawImage(uint32_t image, int x, int y, EImageAnchor anchor = eAnchorTopLeft, float tint = 1.0f) = 0;
	// Scaled by the factor; with bCentreX the image's top edge is centred on x.
	virtual void DrawImageScaled(uint32_t image, int x, int y, float scale, bool bCentreX) = 0;
	// y is the top of the text; centred texts have their middle on x.
	virtual void DrawText(uint32_t font, const std::string& text, int x, int y, bool bCentred, ColourRGB colour) = 0;
	// From (x1, y1) up to (x2, y2).
	virtual void FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour, float opacity = 1.0f) = 0;
	// The line runs over the pixels of both corners.
	virtual void OutlineRectangle(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour,
	                              float opacity = 1.0f) = 0;
	// The diamond whose corners are the midpoints of the box's edges.
	virtual void FillDiamond(int left, int top, int right, int bottom, ColourRGB colour, float opacity) = 0;
	virtual void FillCircle(int centreX, int centreY, float radius, ColourRGB colour, float opacity) = 0;
	virtual void OutlineCircle(int centreX, int centreY, float radius, float thickness, ColourRGB colour,
	                           float opacity) = 0;
	virtual void DrawLine(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity) = 0;
	// The frame drawn so far, saved as the engine saves screenshots.
	virtual bool SaveScreenshot() = 0;
	// The width of the text and the line height of the font, in pixels, as
	// DrawText would lay them out; both 0 for a font that is not loaded.
	// Layouts that must fit a box measure with this.
	virtual void MeasureText(uint32_t font, const std::string& text, int& width, int& height) = 0;
};

// The painter of a running game: Allegro's drawing calls on the engine's
// back buffer. It draws nothing while it has no engine.
class CEnginePanelPainter : public IPanelPainter
{
public:
	void SetEngine(CKelvraEngine* pEngine) { m_pEngine = pEngine; }
	CKelvraEngine* GetEngine() const { return m_pEngine; }

	void DrawImage(uint32_t image, int x, int y, EImageAnchor anchor, float tint) override;
	void DrawImageScaled(uint32_t image, int x, int y, float scale, bool bCentreX) override;
	void DrawText(uint32_t font, const std::string& text, int x, int y, bool bCentred, ColourRGB colour) override;
	void FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour, float opacity) override;
	void OutlineRectangle(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity) override;
	void FillDiamond(int left, int top, int right, int bottom, ColourRGB colour, float opacity) override;
	void FillCircle(int centreX, int centreY, float radius, ColourRGB colour, float opacity) override;
	void OutlineCircle(int centreX, int centreY, float radius, float thickness, ColourRGB colour,
	                   float opacity) override;
	void DrawLine(int x1, int y1, int x2, int y2, float thickness, ColourRGB colour, float opacity) override;
	bool SaveScreenshot() override;
	void MeasureText(uint32_t font, const std::string& text, int& width, int& height) override;

private:
	CKelvraEngine* m_pEngine = nullptr;
};
