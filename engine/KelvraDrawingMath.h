#pragma once
#include <cstdint>

// The arithmetic of the drawing operations, kept apart so that it can be
// checked without a display.

// Where an image of the size lands for an alignment code: 1 moves it up by
// half its height, 2 left by half its width, 3 both; each half truncated
// toward zero. Other codes leave the position.
inline void AlignImagePosition(int alignment, int width, int height, int& x, int& y)
{
	if (alignment == 2 || alignment == 3)
		x += static_cast<int>(width * -0.5);
	if (alignment == 1 || alignment == 3)
		y += static_cast<int>(height * -0.5);
}

// The alpha byte of a tinted image: the low byte of the integer part of
// 255 / opacity (255 at 1.0, 254 at 0.5).
inline uint8_t TintAlphaByte(float opacity)
{
	const double value = 255.0 / static_cast<double>(opacity);
	if (!(value < 4294967296.0))
		return 0;
	return static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFF);
}

// The right edge of a progress bar's fill: x1 + (x2 - x1 - 4) * percent / 100,
// truncated.
inline int ProgressBarFillRight(int x1, int x2, uint32_t percent)
{
	return x1 + static_cast<int>((x2 - x1 - 4) * static_cast<double>(percent) / 100.0);
}

// Half of a whole number, truncated toward zero, as the diamond's centre uses.
inline int TruncatedMiddle(int a, int b)
{
	return static_cast<int>((a + b) * 0.5);
}
