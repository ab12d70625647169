#pragma once
#include <functional>

#include "world/EntityPos.h"

class CWorldMap;

// Tells whether a live unit stands on a cell; the game screen answers it.
using UnitOnCellTest = std::function<bool(const EntityPos& cell)>;

// Line of sight across the world from one cell to another. It reads only the
// map (and, with units-block, the unit test), so the generation and load
// threads may call it while they build or relight a world.
//
// The line runs in screen space between the cells' points (column x 64, plus
// 32 on odd rows; row x 16; 40 pixels a level), each end moved by its aim
// offset, in steps of 6 pixels and at most 500 steps. On every cell it passes
// other than its two ends a non-empty block one level above the line's level
// blocks it, except water and the glasses while see-through-blocks-block is
// clear; with objects-block a sprite that blocks sight on the line's level
// blocks it too. With units-block a missing or hidden target fails, and a
// cell for which the unit test answers true blocks.
bool HasLineOfSightOnMap(const CWorldMap& world, const EntityPos& from, const EntityPos& to,
                         bool bUnitsBlock, int iFromAimX, int iFromAimY, int iToAimX, int iToAimY,
                         bool bSeeThroughBlocksBlock, bool bObjectsBlock,
                         const UnitOnCellTest& unitOnCell = UnitOnCellTest());
