#pragma once
#include <cstdint>
#include <vector>

class CKelvraEngine;

// Two right-aligned rows of digits built from filled rectangles, so they need
// no font: the average frame rate at the top, the longest logic tick (ms)
// below it. A row is red when its flag is set, brown otherwise.

struct OverlayRectangle
{
	int m_iLeft;
	int m_iTop;
	int m_iRight;
	int m_iBottom;
};

struct OverlayDigitCell
{
	uint32_t m_uiDigit;
	int m_iX;
	int m_iY;
};

inline constexpr int kOverlayCellPitch = 22;
inline constexpr int kOverlaySecondRowY = 33;

// The first row turns red when the average falls below the frame rate, the
// second when the longest tick took at least one tick period.
inline bool IsFrameRateBelowTarget(uint32_t averageFrameRate, uint32_t framesPerSecond)
{
	return averageFrameRate < framesPerSecond;
}

inline bool IsTickOverrun(uint32_t longestTickMs, uint32_t ticksPerSecond)
{
	return ticksPerSecond != 0 && longestTickMs >= 1000.0 / ticksPerSecond;
}

inline uint32_t CapOverlayFrameRate(uint32_t averageFrameRate)
{
	return averageFrameRate > 9999 ? 9999 : averageFrameRate;
}

// The rectangles of one digit, as offsets from its cell's top-left corner.
const std::vector<OverlayRectangle>& GetOverlayDigitRectangles(uint32_t digit);

// The cells of one row, most significant digit first. 0 has no digits unless
// zeroShowsDigit is set (the longest tick shows a single 0, the frame rate
// nothing).
std::vector<OverlayDigitCell> LayoutOverlayRow(uint32_t value, bool zeroShowsDigit,
                                               uint32_t displayWidth, int y);

void DrawOverlayDigit0(int x, int y, bool flag);
void DrawOverlayDigit1(int x, int y, bool flag);
void DrawOverlayDigit2(int x, int y, bool flag);
void DrawOverlayDigit3(int x, int y, bool flag);
void DrawOverlayDigit4(int x, int y, bool flag);
void DrawOverlayDigit5(int x, int y, bool flag);
void DrawOverlayDigit6(int x, int y, bool flag);
void DrawOverlayDigit7(int x, int y, bool flag);
void DrawOverlayDigit8(int x, int y, bool flag);
void DrawOverlayDigit9(int x, int y, bool flag);

void DrawFrameRateOverlay(const CKelvraEngine& engine, bool belowTarget, bool tickOverrun,
                          uint32_t averageFrameRate, uint32_t longestTick);
