/*
 * Wraps a canvas behind the same interface, so one drawing routine can run with real output or
 * with none and be counted either way.
 */
#pragma once
#include <cstdint>

#include "view/drawing/WorldCanvas.h"

// Passes every call on to another canvas, or to none (the walk over the
// world alone), and counts them.
class CCountingCanvas : public IWorldCanvas
{
public:
	explicit CCountingCanvas(IWorldCanvas* pTarget) : m_pTarget(pTarget) {}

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

	// Runs on across frames, since BeginFrame does not reset it; for a count per frame the user
	// sets it to 0 before each one.
	uint64_t m_uiCalls = 0;

private:
	// Set only by the constructor and not owned: a target that is not null must outlive the calls
	// made through this object.
	IWorldCanvas* m_pTarget;
};
