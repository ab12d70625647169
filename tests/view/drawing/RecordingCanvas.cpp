/*
 * Turns each drawing call into a DrawCall record and appends it to m_vecCalls, so that tests can
 * check what was drawn, where and in which order. The picture methods return false for handle 0
 * and record nothing; the others always add a record. The lookups scan the list from the front, so
 * a lower index means drawn earlier and therefore underneath.
 */
#include "tests/view/drawing/RecordingCanvas.h"

namespace
{
// A call of the kind at a place; the recorder fills in the rest.
DrawCall StartCall(DrawCall::EKind kind, uint32_t handle, int x, int y)
{
	// Fields that a kind does not take keep their defaults, such as opacity 1 and scale 1, so
	// comparing them for another kind says nothing about the call.
	DrawCall call;
	call.eKind = kind;
	call.uiHandle = handle;
	call.iX = x;
	call.iY = y;
	return call;
}

void SetTint(DrawCall& call, const ColourRGB* pTint)
{
	// The colour is copied because the pointer belongs to the caller. Without a tint, colour stays
	// as constructed, so check bTinted before reading it.
	call.bTinted = pTint != nullptr;
	if (pTint != nullptr)
		call.colour = *pTint;
}

// Texts record their font as the handle; only pictures are looked up by it.
bool IsPictureCall(const DrawCall& call, uint32_t handle)
{
	return call.uiHandle == handle && call.eKind != DrawCall::EKind::eText && call.eKind != DrawCall::EKind::eTextBox;
}
}

bool CRecordingCanvas::DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint)
{
	if (handle == 0)
		return false;
	DrawCall call = StartCall(DrawCall::EKind::eImage, handle, x, y);
	call.fOpacity = opacity;
	SetTint(call, pTint);
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                       const ColourRGB* pTint)
{
	if (handle == 0)
		return false;
	DrawCall call = StartCall(DrawCall::EKind::eTinted, handle, x, y);
	call.uiDarkness = darkness;
	call.fOpacity = opacity;
	SetTint(call, pTint);
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred)
{
	if (handle == 0)
		return false;
	DrawCall call = StartCall(DrawCall::EKind::eScaled, handle, x, y);
	call.fScale = scale;
	call.bCentred = bCentred;
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageRotated(uint32_t handle, int x, int y, double angle)
{
	if (handle == 0)
		return false;
	DrawCall call = StartCall(DrawCall::EKind::eRotated, handle, x, y);
	call.dAngle = angle;
	m_vecCalls.push_back(call);
	return true;
}

void CRecordingCanvas::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour)
{
	// Both corners are kept as passed, not as a width and height. The handle is 0, as for circles,
	// so looking up 0 would find these calls.
	DrawCall call = StartCall(DrawCall::EKind::eRectangle, 0, x1, y1);
	call.iX2 = x2;
	call.iY2 = y2;
	call.colour = colour;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour)
{
	DrawCall call = StartCall(DrawCall::EKind::eText, font, x, y);
	call.colour = colour;
	call.strText = text;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
                                   ColourRGB)
{
	// The box colour is dropped; colour holds that of the text.
	DrawCall call = StartCall(DrawCall::EKind::eTextBox, font, x, y);
	call.colour = textColour;
	call.strText = text;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha)
{
	DrawCall call = StartCall(DrawCall::EKind::eCircle, 0, x, y);
	// The colour parts stay floats in their own fields, and colour is left unset.
	call.iRadius = radius;
	call.fRed = red;
	call.fGreen = green;
	call.fBlue = blue;
	call.fAlpha = alpha;
	m_vecCalls.push_back(call);
}

std::vector<DrawCall> CRecordingCanvas::CallsOf(uint32_t handle) const
{
	// The result holds copies, which stay valid after Clear or further drawing.
	std::vector<DrawCall> calls;
	for (const DrawCall& call : m_vecCalls)
		if (IsPictureCall(call, handle))
			calls.push_back(call);
	return calls;
}

int CRecordingCanvas::IndexOf(uint32_t handle, int x, int y) const
{
	// Both coordinates must match exactly; a picture one pixel off counts as not found.
	for (size_t i = 0; i < m_vecCalls.size(); ++i)
		if (IsPictureCall(m_vecCalls[i], handle) && m_vecCalls[i].iX == x && m_vecCalls[i].iY == y)
			return static_cast<int>(i);
	return -1;
}

int CRecordingCanvas::IndexOf(uint32_t handle) const
{
	for (size_t i = 0; i < m_vecCalls.size(); ++i)
		if (IsPictureCall(m_vecCalls[i], handle))
			return static_cast<int>(i);
	return -1;
}
