#pragma once
#include <cstdint>

#include "world/Biome.h"
#include "world/BlockTypes.h"

class CNoiseGenerator;
class CWorldBlock;

// The terrain height of a column: 1..levels (levels + 1 only where the noise
// is exactly 1).
uint32_t GetColumnHeight(const CNoiseGenerator& terrain, uint32_t levels, uint32_t column, uint32_t row);

// The soil or stone of a cell at depth (column height - level, 0 or negative
// above the surface). Draws Rand(): once for the stone chance, and once more
// for a desert stone.
EBlockType ChooseTerrainBlockType(EBiome biome, int depth);

// Gives a surface block its plant, tree or stone, or nothing, by the biome's
// table of chances. Draws Rand().
void DecorateSurfaceBlock(EBiome biome, CWorldBlock& block);
