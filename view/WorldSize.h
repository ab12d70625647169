#pragma once
#include <cstdint>

// The size of a new world; every size is 24 levels high.
enum EWorldSize : uint32_t
{
	eWorldSizeSmall = 0, // 256 columns by 512 rows
	eWorldSizeBig = 1,   // 512 by 1024
	eWorldSizeHuge = 2,  // 1024 by 2048
};
