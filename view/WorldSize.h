#pragma once
#include <cstdint>

// The size of a new world; every size has 24 levels.
enum EWorldSize : uint32_t
{
	eWorldSizeSmall = 0, // 256 columns by 512 rows
	eWorldSizeBig = 1,   // 512 by 1024
	eWorldSizeHuge = 2,  // 1024 by 2048
};

constexpr uint32_t kWorldLevels = 24;

struct WorldDimensions
{
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;
};

// False for a value that names no size.
constexpr bool GetWorldSizeDimensions(uint32_t size, WorldDimensions& dimensions)
{
	if (size > eWorldSizeHuge)
		return false;
	dimensions.uiColumns = 256u << size;
	dimensions.uiRows = 512u << size;
	return true;
}
