#include "tests/view/drawing/RecordingCanvas.h"

bool CRecordingCanvas::DrawImage(uint32_t handle, int x, int y, float opacity, const ColourRGB* pTint)
{
	if (handle == 0)
		return false;
	DrawCall call;
	call.eKind = DrawCall::EKind::eImage;
	call.uiHandle = handle;
	call.iX = x;
	call.iY = y;
	call.fOpacity = opacity;
	call.bTinted = pTint != nullptr;
	if (pTint != nullptr)
		call.colour = *pTint;
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
                                       const ColourRGB* pTint)
{
	if (handle == 0)
		return false;
	DrawCall call;
	call.eKind = DrawCall::EKind::eTinted;
	call.uiHandle = handle;
	call.iX = x;
	call.iY = y;
	call.uiDarkness = darkness;
	call.fOpacity = opacity;
	call.bTinted = pTint != nullptr;
	if (pTint != nullptr)
		call.colour = *pTint;
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageScaled(uint32_t handle, int x, int y, float scale, bool bCentred)
{
	if (handle == 0)
		return false;
	DrawCall call;
	call.eKind = DrawCall::EKind::eScaled;
	call.uiHandle = handle;
	call.iX = x;
	call.iY = y;
	call.fScale = scale;
	call.bCentred = bCentred;
	m_vecCalls.push_back(call);
	return true;
}

bool CRecordingCanvas::DrawImageRotated(uint32_t handle, int x, int y, double angle)
{
	if (handle == 0)
		return false;
	DrawCall call;
	call.eKind = DrawCall::EKind::eRotated;
	call.uiHandle = handle;
	call.iX = x;
	call.iY = y;
	call.dAngle = angle;
	m_vecCalls.push_back(call);
	return true;
}

void CRecordingCanvas::FillRectangle(int x1, int y1, int x2, int y2, ColourRGB colour)
{
	DrawCall call;
	call.eKind = DrawCall::EKind::eRectangle;
	call.iX = x1;
	call.iY = y1;
	call.iX2 = x2;
	call.iY2 = y2;
	call.colour = colour;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::DrawText(uint32_t font, const std::string& text, int x, int y, ColourRGB colour)
{
	DrawCall call;
	call.eKind = DrawCall::EKind::eText;
	call.uiHandle = font;
	call.iX = x;
	call.iY = y;
	call.colour = colour;
	call.strText = text;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::DrawTextBox(uint32_t font, const std::string& text, int x, int y, ColourRGB textColour,
                                   ColourRGB)
{
	DrawCall call;
	call.eKind = DrawCall::EKind::eTextBox;
	call.uiHandle = font;
	call.iX = x;
	call.iY = y;
	call.colour = textColour;
	call.strText = text;
	m_vecCalls.push_back(call);
}

void CRecordingCanvas::FillCircle(int x, int y, int radius, float red, float green, float blue, float alpha)
{
	DrawCall call;
	call.eKind = DrawCall::EKind::eCircle;
	call.iX = x;
	call.iY = y;
	call.iRadius = radius;
	call.fRed = red;
	call.fGreen = green;
	call.fBlue = blue;
	call.fAlpha = alpha;
	m_vecCalls.push_back(call);
}

std::vector<DrawCall> CRecordingCanvas::CallsOf(uint32_t handle) const
{
	std::vector<DrawCall> calls;
	for (const DrawCall& call : m_vecCalls)
		if (call.uiHandle == handle && call.eKind != DrawCall::EKind::eText && call.eKind != DrawCall::EKind::eTextBox)
			calls.push_back(call);
	return calls;
}

int CRecordingCanvas::IndexOf(uint32_t handle, int x, int y) const
{
	for (size_t i = 0; i < m_vecCalls.size(); ++i)
	{
		const DrawCall& call = m_vecCalls[i];
		if (call.uiHandle == handle && call.iX == x && call.iY == y && call.eKind != DrawCall::EKind::eText &&
		    call.eKind != DrawCall::EKind::eTextBox)
			return static_cast<int>(i);
	}
	return -1;
}

int CRecordingCanvas::IndexOf(uint32_t handle) const
{
	for (size_t i = 0; i < m_vecCalls.size(); ++i)
		if (m_vecCalls[i].uiHandle == handle && m_vecCalls[i].eKind != DrawCall::EKind::eText &&
		    m_vecCalls[i].eKind != DrawCall::EKind::eTextBox)
			return static_cast<int>(i);
	return -1;
}
