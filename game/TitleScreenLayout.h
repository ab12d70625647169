#pragma once
#include <cstdint>

// Where the title screen's buttons and slot frames stand for a display
// size. Halves, quarters and fifths are taken in whole pixels before they
// are multiplied.
struct TitleScreenLayout
{
	static constexpr uint32_t kRowCount = 4;
	// The images the zones are made for.
	static constexpr int kButtonWidth = 200;
	static constexpr int kButtonHeight = 50;
	static constexpr int kSlotFrameWidth = 288;
	static constexpr int kSlotFrameHeight = 112;

	int m_iMenuX = 0;             // the menu buttons: width/2 - 100
	int m_iLeftButtonX = 0;       // Play Game and Create Game on the slot page: width/4 - 100
	int m_iRightButtonX = 0;      // Delete Game: 3 * (width/4) - 100
	int m_iRowY[kRowCount] = {};  // 3 * (height/5) + 70 * row
	int m_iSlotLeftX = 0;         // slots 1 and 3: width/4 - 72
	int m_iSlotRightX = 0;        // slots 2 and 4: 3 * (width/4) - 216
	int m_iSlotTopY = 0;          // slots 1 and 2: 2 * (height/5) - 56
	int m_iSlotBottomY = 0;       // slots 3 and 4: 3 * (height/5) - 56
};

TitleScreenLayout ComputeTitleScreenLayout(uint32_t width, uint32_t height);

// The point lies on a button whose top-left corner is (left, top).
bool IsOnTitleButton(int left, int top, int x, int y);
// The slot frame (1 to 4) under the point, 0 for none.
uint32_t FindTitleSlotAt(const TitleScreenLayout& layout, int x, int y);
// The top-left corner of slot 1 to 4's frame.
void GetTitleSlotFrame(const TitleScreenLayout& layout, uint32_t slot, int& x, int& y);
