#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class IPanelPainter;

// Fitting texts into the boxes the screen gives them, measured with the
// painter's fonts. A painter that measures nothing (0 by 0) leaves every
// text where it was first placed.

// The free pixels kept between any two texts, and between a text and the
// display's edge, so that no text touches another or the edge.
constexpr int kTextGap = 2;

int MeasureTextWidth(IPanelPainter& painter, uint32_t font, const std::string& text);
int MeasureLineHeight(IPanelPainter& painter, uint32_t font);
// The distance between the tops of two lines of the font: the preferred
// step, or the line height and the gap where that is more.
int MeasureLineStep(IPanelPainter& painter, uint32_t font, int preferredStep);

// The first of the fonts in which the text is at most maxWidth wide; the
// last one when it is wider in all of them.
uint32_t PickFittingFont(IPanelPainter& painter, std::initializer_list<uint32_t> fonts, const std::string& text,
                         int maxWidth);

// The text broken at spaces into lines at most maxWidth wide; a word wider
// than that stands alone on its line. A text that fits is one line.
std::vector<std::string> WrapText(IPanelPainter& painter, uint32_t font, const std::string& text, int maxWidth);

// The start of a span of the length, moved as little as it must to lie
// within [low, high); a span longer than that starts at low.
int32_t ClampSpan(int32_t start, int32_t length, int32_t low, int32_t high);
