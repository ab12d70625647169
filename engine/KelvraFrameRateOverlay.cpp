/*
 * Draws two right-aligned rows of numbers at the top of the display: the average frame rate and,
 * below it, the longest tick. LayoutOverlayRow splits a value into digit cells, and each cell's
 * digit then selects a drawer that fills a handful of rectangles, so no font is needed. Allegro's
 * primitives add-on must be initialised before anything is drawn.
 */
#include "engine/KelvraFrameRateOverlay.h"

#include "engine/KelvraEngine.h"

#include <allegro5/allegro_primitives.h>

namespace
{
// Indexed by digit; each entry lists left, top, right and bottom inside a box 20 wide and 30 high.
// The 7, for example, is a bar across the top and a stem down the right from 6 to 30. Rectangles
// may overlap, which does not show because the colours are opaque.
const std::vector<OverlayRectangle> kDigitRectangles[10] = {
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {12, 6, 20, 30}, {0, 6, 6, 30}},
    {{6, 0, 12, 30}},
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {12, 6, 20, 12}, {6, 12, 12, 18}, {0, 18, 6, 24}},
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {12, 6, 20, 24}, {6, 12, 12, 18}},
    {{0, 0, 6, 18}, {6, 12, 12, 18}, {12, 6, 20, 30}},
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {0, 6, 6, 12}, {6, 12, 12, 18}, {12, 18, 20, 24}},
    {{0, 0, 20, 6}, {0, 6, 6, 30}, {6, 12, 20, 18}, {6, 24, 20, 30}, {12, 18, 20, 24}},
    {{0, 0, 20, 6}, {12, 6, 20, 30}},
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {12, 6, 20, 30}, {0, 6, 6, 30}, {6, 12, 12, 18}},
    {{0, 0, 20, 6}, {0, 24, 20, 30}, {12, 6, 20, 30}, {0, 6, 6, 18}, {6, 12, 12, 18}},
};

void DrawDigit(uint32_t digit, int x, int y, bool flag)
{
	const ALLEGRO_COLOR colour = flag ? al_map_rgb(255, 0, 0) : al_map_rgb(112, 60, 20);
	for (const OverlayRectangle& rectangle : GetOverlayDigitRectangles(digit))
		al_draw_filled_rectangle(static_cast<float>(x + rectangle.m_iLeft), static_cast<float>(y + rectangle.m_iTop),
		                         static_cast<float>(x + rectangle.m_iRight),
		                         static_cast<float>(y + rectangle.m_iBottom), colour);
}
}

const std::vector<OverlayRectangle>& GetOverlayDigitRectangles(uint32_t digit)
{
	// The remainder keeps the index inside the table, so 13 gives the shape of 3.
	return kDigitRectangles[digit % 10];
}

std::vector<OverlayDigitCell> LayoutOverlayRow(uint32_t value, bool zeroShowsDigit, uint32_t displayWidth, int y)
{
	std::vector<uint32_t> digits;
	// Takes digits from the low end and puts each in front: 305 grows as 5, 05, 305. Zero never
	// enters the loop, so without zeroShowsDigit its row stays empty.
	for (uint32_t rest = value; rest != 0; rest /= 10)
		digits.insert(digits.begin(), rest % 10);
	if (digits.empty() && zeroShowsDigit)
		digits.push_back(0);

	std::vector<OverlayDigitCell> cells;
	// Both operands are made signed first, so a row wider than the display starts at a negative x
	// instead of wrapping to a huge one.
	int x = static_cast<int>(displayWidth) - static_cast<int>(digits.size()) * kOverlayCellPitch - 1;
	for (const uint32_t digit : digits)
	{
		cells.push_back({digit, x, y});
		x += kOverlayCellPitch;
	}
	return cells;
}

void DrawOverlayDigit0(int x, int y, bool flag) { DrawDigit(0, x, y, flag); }
void DrawOverlayDigit1(int x, int y, bool flag) { DrawDigit(1, x, y, flag); }
void DrawOverlayDigit2(int x, int y, bool flag) { DrawDigit(2, x, y, flag); }
void DrawOverlayDigit3(int x, int y, bool flag) { DrawDigit(3, x, y, flag); }
void DrawOverlayDigit4(int x, int y, bool flag) { DrawDigit(4, x, y, flag); }
void DrawOverlayDigit5(int x, int y, bool flag) { DrawDigit(5, x, y, flag); }
void DrawOverlayDigit6(int x, int y, bool flag) { DrawDigit(6, x, y, flag); }
void DrawOverlayDigit7(int x, int y, bool flag) { DrawDigit(7, x, y, flag); }
void DrawOverlayDigit8(int x, int y, bool flag) { DrawDigit(8, x, y, flag); }
void DrawOverlayDigit9(int x, int y, bool flag) { DrawDigit(9, x, y, flag); }

void DrawFrameRateOverlay(const CKelvraEngine& engine, bool belowTarget, bool tickOverrun,
                          uint32_t averageFrameRate, uint32_t longestTick)
{
	using DigitDrawer = void (*)(int, int, bool);
	// The order must match the digits, since a cell's digit is the index; LayoutOverlayRow only
	// produces 0 to 9.
	static const DigitDrawer kDrawers[10] = {DrawOverlayDigit0, DrawOverlayDigit1, DrawOverlayDigit2,
	                                         DrawOverlayDigit3, DrawOverlayDigit4, DrawOverlayDigit5,
	                                         DrawOverlayDigit6, DrawOverlayDigit7, DrawOverlayDigit8,
	                                         DrawOverlayDigit9};
	// An average of 0 draws nothing here, whereas a longest tick of 0 is shown as a digit in the
	// row below.
	for (const OverlayDigitCell& cell : LayoutOverlayRow(averageFrameRate, false, engine.m_uiWidth, 0))
		kDrawers[cell.m_uiDigit](cell.m_iX, cell.m_iY, belowTarget);
	for (const OverlayDigitCell& cell : LayoutOverlayRow(longestTick, true, engine.m_uiWidth, kOverlaySecondRowY))
		kDrawers[cell.m_uiDigit](cell.m_iX, cell.m_iY, tickOverrun);
}
