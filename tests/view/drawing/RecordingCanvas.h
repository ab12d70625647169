#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "view/drawing/WorldCanvas.h"

// One call the world's drawing made, with what it passed.
struct DrawCall
{
	enum class EKind
	{
		eImage,
		eTinted,
		eScaled,
		eRotated,
		eRectangle,
		eText,
		eTextBox,
		eCircle,
	};

	EKind eKind = EKind::eImage;
	uint32_t uiHandle = 0; // image or font
	int iX = 0;
	int iY = 0;
	int iX2 = 0; // rectangles
	int iY2 = 0;
	uint32_t uiDarkness = 0;
	float fOpacity = 1.0f;
	bool bTinted = false; // a tint colour was given
	ColourRGB colour;     // the tint, the fill or the text colour
	float fScale = 1.0f;
	bool bCentred = false;
	double dAngle = 0.0;
	std::string strText;
	int iRadius = 0;
	float fRed = 0.0f, fGreen = 0.0f, fBlue = 0.0f, fAlpha = 0.0f;
};

// A canvas that draws nothing and keeps every call in order. Every handle but
// 0 counts as an image.
class CRecordingCanvas : public IWorldCanvas
{
public:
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

	void Clear() { m_vecCalls.clear(); }
	// The calls that drew the image, in order.
	std::vector<DrawCall> CallsOf(uint32_t handle) const;
	// The index of the first call that drew the image at (x, y); -1 for none.
	int IndexOf(uint32_t handle, int x, int y) const;
	int IndexOf(uint32_t handle) const;
	size_t CountOf(uint32_t handle) const { return CallsOf(handle).size(); }

	std::vector<DrawCall> m_vecCalls;
};
