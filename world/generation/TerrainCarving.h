#pragma once
#include <cstdint>

class CWorldMap;

// What the carving of the terrain needs to know of every column (column-major
// like the grid: index column * rows + row).
struct TerrainCarvingPlan
{
	const uint8_t* pHeights = nullptr;
	const uint8_t* pBiomes = nullptr;
	uint32_t uiLevels = 0;
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;
	uint32_t uiWaterLevel = 0;
};

// Carves the columns [firstColumn, endColumn) of a freshly built, solid world
// as the carving stage does, one grid column after the other and each from
// its height up: cells up to the water level become water (frozen water in
// the snow, empty in the desert), cells above it are destroyed. Only the
// band's own cells are written, so bands may run side by side.
//
// A destroyed cell updates the edge flags of its neighbours from what they
// look like at that moment, which depends on how far the carving has got.
// Carving only ever turns solid cells into water or air, and each column's
// result follows from its height and biome alone, so what any cell looked
// like at any moment is known without looking at the grid: the band replays
// every flag update of its own columns and of one column on either side (whose
// updates reach into the band), in the stage's order, and keeps the writes
// that land on its cells. The result is exactly that of the stage.
//
// Water is not queued and surfaces are not decorated: both follow in grid
// column order on the generation thread. Neither sprites nor lamp light exist
// yet, and no queued water borders a destroyed cell (water lies at or below the
// water level, destroyed cells above it), so a destroyed cell has nothing
// else to report.
void CarveTerrainColumns(CWorldMap& world, const TerrainCarvingPlan& plan, uint32_t firstColumn, uint32_t endColumn);
