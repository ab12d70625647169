#pragma once
#include <cstdint>

#include "world/Biome.h"

class CNoiseGenerator;
class CWorldMap;

// The biome of column x, row y: the biome noise there, plus one, falls into
// one of four bands, and the climate (1..4, 4 behaving as 1) decides which
// band is which biome.
EBiome GetBiomeForNoiseValue(double value, uint32_t climate);
EBiome GetBiomeFromNoise(const CNoiseGenerator& noise, uint32_t climate, uint32_t column, uint32_t row);

// Stores the seed in the world map, replaces its biome noise by one made from
// the seed and lets the map's biome lookups use it with the map's climate.
// Generation calls it once the seed is drawn, the options reader after it
// has restored seed and climate of a saved world.
void CreateNoiseGenerator(CWorldMap& world, uint32_t seed);
