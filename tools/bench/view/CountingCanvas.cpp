/*
 * Counts a drawing call first, then hands its arguments unchanged to the target canvas if there is
 * one. Without a target nothing is drawn, and the image calls answer from the handle alone.
 */
#include "CountingCanvas.h"

// Leaves the count alone, as EndFrame does, so the total holds drawing calls only.
void CCountingCanvas::BeginFrame()
{
	if (m_pTarget != nullptr)
		m_pTarget->BeginFrame();
}

void CCountingCanvas::EndFrame()
{
	if (m_pTarget != nullptr)
		m_pTarget->EndFrame();
}

bool CCountingCanvas::DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint)
{
	// Counted before the target is asked, so an image for which the target returns false still
	// counts.
	++m_uiCalls;
	// With no target, handle 0 gives false and any other, say 7, gives true; position, opacity and
	// tint play no part.
	return m_pTarget != nullptr ? m_pTarget->DrawImage(handle, x, y, opacity, pTint) : handle != 0;
}

bool CCountingCanvas::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                      const ColourRGB* pTint)
{
	++m_uiCalls;
	return m_pTarget != nullptr ? m_pTarget->DrawImageTinted(handle, x, y, darkness, opacity, pTint) : handle != 0;
}

bool CCountingCanvas::DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred)
{
	++m_uiCalls;
	return m_pTarget != nullptr ? m_pTarget->DrawImageScaled(handle, x, y, scale, bCentred) : handle != 0;
}

bool CCountingCanvas::DrawImageRotated(uint32_t handle, int x, int y, double angle)
{
	++m_uiCalls;
	return m_pTarget != nullptr ? m_pTarget->DrawImageRotated(handle, x, y, angle) : handle != 0;
}

void CCountingCanvas::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour)
{
	++m_uiCalls;
	if (m_pTarget != nullptr)
		m_pTarget->FillRectangle(x1, y1, x2, y2, colour);
}

void CCountingCanvas::DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour)
{
	++m_uiCalls;
	if (m_pTarget != nullptr)
		m_pTarget->DrawText(font, text, x, y, colour);
}

void CCountingCanvas::DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
                                  ColourRGB boxColour)
{
	// Text and box together add one, however many steps the target takes to draw them.
	++m_uiCalls;
	if (m_pTarget != nullptr)
		m_pTarget->DrawTextBox(font, text, x, y, textColour, boxColour);
}

void CCountingCanvas::FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha)
{
	++m_uiCalls;
	if (m_pTarget != nullptr)
		m_pTarget->FillCircle(x, y, radius, red, green, blue, alpha);
}
