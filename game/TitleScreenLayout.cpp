/*
 * Turns a display size into pixel positions for the title screen and tells which button or slot
 * frame a point falls on. The slot search takes its corners from GetTitleSlotFrame, so both work
 * from the same positions.
 */
#include "game/TitleScreenLayout.h"

namespace
{
bool IsInside(int x, int y, int left, int top, int width, int height)
{
	// The left and top edges count as inside, the right and bottom ones don't: a 200 wide button
	// at 300 covers x 300 to 499.
	return x >= left && x < left + width && y >= top && y < top + height;
}
}

TitleScreenLayout ComputeTitleScreenLayout(uint32_t width, uint32_t height)
{
	const int half = static_cast<int>(width >> 1);
	const int quarter = static_cast<int>(width >> 2);
	// For 854 x 480 these are 427, 213 and 96, so the right button starts at 3 * 213 - 100 = 539.
	const int fifth = static_cast<int>(height / 5);

	TitleScreenLayout layout;
	layout.m_iMenuX = half - 100;
	layout.m_iLeftButtonX = quarter - 100;
	layout.m_iRightButtonX = 3 * quarter - 100;
	for (uint32_t row = 0; row < TitleScreenLayout::kRowCount; ++row)
		layout.m_iRowY[row] = 3 * fifth + 70 * static_cast<int>(row);
	layout.m_iSlotLeftX = quarter - 72;
	layout.m_iSlotRightX = 3 * quarter - 216;
	layout.m_iSlotTopY = 2 * fifth - 56;
	layout.m_iSlotBottomY = 3 * fifth - 56;
	return layout;
}

bool IsOnTitleButton(int left, int top, int x, int y)
{
	return IsInside(x, y, left, top, TitleScreenLayout::kButtonWidth, TitleScreenLayout::kButtonHeight);
}

uint32_t FindTitleSlotAt(const TitleScreenLayout& layout, int x, int y)
{
	for (uint32_t slot = 1; slot <= 4; ++slot)
	{
		int left = 0;
		int top = 0;
		GetTitleSlotFrame(layout, slot, left, top);
		if (IsInside(x, y, left, top, TitleScreenLayout::kSlotFrameWidth, TitleScreenLayout::kSlotFrameHeight))
			return slot;
	}
	return 0;
}

void GetTitleSlotFrame(const TitleScreenLayout& layout, uint32_t slot, int& x, int& y)
{
	x = slot == 2 || slot == 4 ? layout.m_iSlotRightX : layout.m_iSlotLeftX;
	y = slot >= 3 ? layout.m_iSlotBottomY : layout.m_iSlotTopY;
}
