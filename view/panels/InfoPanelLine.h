#pragma once
#include <cstdint>
#include <string>

#include "engine/ColourRGB.h"

// One line of the information panel: a text, or an image drawn at a quarter
// of its size with its top edge centred on x.
struct InfoPanelLine
{
	bool m_bCentred = false; // the text's middle is on x instead of its start
	std::string m_strText;   // empty on an image line
	uint32_t m_uiImage = 0;  // 0 on a text line
	int32_t m_iX = 0;
	int32_t m_iY = 0;        // the top of the text or image
	uint32_t m_uiRed = 255;
	uint32_t m_uiGreen = 255;
	uint32_t m_uiBlue = 255;

	InfoPanelLine() = default;
	InfoPanelLine(bool bCentred, const std::string& text, int32_t x, int32_t y, ColourRGB colour)
	    : m_bCentred(bCentred), m_strText(text), m_iX(x), m_iY(y), m_uiRed(colour.r), m_uiGreen(colour.g),
	      m_uiBlue(colour.b)
	{
	}

	// An image line, in white.
	static InfoPanelLine InitBlank(uint32_t image, int32_t x, int32_t y)
	{
		InfoPanelLine line;
		line.m_uiImage = image;
		line.m_iX = x;
		line.m_iY = y;
		return line;
	}

	ColourRGB GetColour() const { return ColourRGB{m_uiRed, m_uiGreen, m_uiBlue}; }
};
