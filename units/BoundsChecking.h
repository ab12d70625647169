#pragma once
#include <cstdint>

// The game screen's tile-corner test: which region of a 64 x 32 tile a pixel
// lies in. 0 inside the diamond, 1 up-left, 2 up-right, 3 down-left and
// 4 down-right corner outside it.
class IBoundsChecking
{
public:
	virtual ~IBoundsChecking() = default;
	virtual uint32_t GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY) = 0;
};
