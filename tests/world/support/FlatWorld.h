#pragma once
#include <cstdint>

#include "world/WorldMap.h"

// Fills an allocated world as the tests' flat plain: unbreakable stone at
// level 0, grass up to and including the ground level, air above; every
// block revealed, open to the sky from the ground level up.
inline void FillFlatWorld(CWorldMap& world, uint32_t groundLevel)
{
	const uint32_t columns = world.GetColumns();
	const uint32_t rows = world.GetRows();
	const uint32_t levels = world.GetLevels();
	for (uint32_t x = 0; x < columns; ++x)
		for (uint32_t y = 0; y < rows; ++y)
			for (uint32_t z = 0; z < levels; ++z)
			{
				CWorldBlock* pBlock = world.GetBlockAt(z, x, y);
				pBlock->SetType(z == 0 ? eBlockUnbreakableStone : z <= groundLevel ? eBlockGrass : eBlockEmpty);
				pBlock->SetHidden(false);
				pBlock->SetOpenToSky(z >= groundLevel);
			}
}
