#pragma once
#include <cstdint>

// The program's colour. Each field holds 0..255; only its low byte is used.
struct ColourRGB
{
	uint32_t r = 0;
	uint32_t g = 0;
	uint32_t b = 0;
};

inline bool operator==(const ColourRGB& lhs, const ColourRGB& rhs)
{
	return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b;
}

inline constexpr ColourRGB kColourWhite {255, 255, 255};
inline constexpr ColourRGB kColourBlack {0, 0, 0};
inline constexpr ColourRGB kColourRed {255, 0, 0};
