/*
 * Measures texts through the painter and uses the sizes to choose fonts, break lines and shift
 * spans into their box.
 */
#include "view/panels/TextFit.h"

#include <algorithm>

#include "view/panels/PanelPainter.h"

int MeasureTextWidth(IPanelPainter& painter, uint32_t font, const std::string& text)
{
	int width = 0;
	int height = 0;
	painter.MeasureText(font, text, width, height);
	return width;
}

int MeasureLineHeight(IPanelPainter& painter, uint32_t font)
{
	int width = 0;
	int height = 0;
	// Only the line height is read, so the text measured is just a placeholder.
	painter.MeasureText(font, "0", width, height);
	return height;
}

int MeasureLineStep(IPanelPainter& painter, uint32_t font, int preferredStep)
{
	return std::max(preferredStep, MeasureLineHeight(painter, font) + kTextGap);
}

uint32_t PickFittingFont(IPanelPainter& painter, std::initializer_list<uint32_t> fonts, const std::string& text,
                         int maxWidth)
{
	uint32_t chosen = 0;
	for (const uint32_t font : fonts)
	{
		// Stored before the test, so the last font remains when none fits; an empty list gives 0.
		chosen = font;
		if (MeasureTextWidth(painter, font, text) <= maxWidth)
			break;
	}
	return chosen;
}

std::vector<std::string> WrapText(IPanelPainter& painter, uint32_t font, const std::string& text, int maxWidth)
{
	std::vector<std::string> lines;
	std::string line;
	size_t start = 0;
	while (start <= text.size())
	{
		size_t end = text.find(' ', start);
		if (end == std::string::npos)
			end = text.size();
		const std::string word = text.substr(start, end - start);
		const std::string joined = line.empty() ? word : line + " " + word;
		// The empty-line test lets an overlong word start a line instead of pushing an empty one
		// first.
		if (!line.empty() && MeasureTextWidth(painter, font, joined) > maxWidth)
		{
			lines.push_back(line);
			line = word;
		}
		else
			line = joined;
		start = end + 1;
	}
	lines.push_back(line);
	return lines;
}

int32_t ClampSpan(int32_t start, int32_t length, int32_t low, int32_t high)
{
	if (start + length > high)
		start = high - length;
	// Tested last so that low wins: in [0, 100) a length of 120 first gives -20, then 0.
	if (start < low)
		start = low;
	return start;
}
