#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// Small numeric helpers shared by the world-art and interface-art painters.
// Header-only so that neither painter library has to link the other.

// Scrambles the bits of h (a 32-bit integer hash finaliser).
inline uint32_t MixBits(uint32_t h)
{
	h ^= h >> 16;
	h *= 0x7feb352dU;
	h ^= h >> 15;
	h *= 0x846ca68bU;
	h ^= h >> 16;
	return h;
}

inline float Clamp01(float v)
{
	return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The nearest whole number to v, limited to 0..255.
inline int ClampByte(float v)
{
	return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Cubic ease of t in 0..1: flat at both ends.
inline float SmoothStep(float t)
{
	return t * t * (3.0f - 2.0f * t);
}

// v brought into 0..period-1 (v itself when period is not positive).
inline int WrapIndex(int v, int period)
{
	if (period <= 0)
		return v;
	const int m = v % period;
	return m < 0 ? m + period : m;
}
