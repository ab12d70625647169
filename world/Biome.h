#pragma once
#include <cstdint>

// The biome of a column, worked out on demand from the biome noise and the
// world's climate.
enum EBiome : uint32_t
{
	eBiomeGrassland = 1,
	eBiomeDesert = 2,
	eBiomeSnow = 3,
	eBiomeJungle = 4,
};
