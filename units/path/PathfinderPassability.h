#pragma once
#include <cstdint>

#include "world/EntityPos.h"

class CWorldBlock;
class CWorldMap;

// The terrain tests of a path search. A position names the block a unit
// stands on; the unit itself takes the cell one level above it. Every level
// offset is checked against the top of the world before it is added, so a
// position near the top (or an invalid one) never wraps round to level 0.

// The block that many levels above the position; null when that cell lies
// outside the grid.
const CWorldBlock* GetBlockAbove(const CWorldMap& world, const EntityPos& pos, uint32_t levels);

// The cell two levels above the position exists and is empty: the unit's
// head clears it while it climbs or drops.
bool HasHeadroom(const EntityPos& pos, const CWorldMap& world);

// The squeeze test of a long step (kind 0-3) from pos: both cells that flank
// it at the unit's level exist, are empty and carry no blocking object. The
// flanks are the grid neighbours of pos in the two directions listed for the
// step (a neighbour refused at the edge is pos itself).
extern const uint32_t kLongStepFlanks[4][2];
bool CanMoveDiagonally(uint32_t stepKind, const EntityPos& pos, const CWorldMap& world);

// Both blocks exist and carry the lift.
bool AreBothLifts(const EntityPos& a, const EntityPos& b, const CWorldMap& world);

// Adds the dig surcharge when the cell above the destination holds a block
// (water too).
void AddUndermineCost(const EntityPos& destination, const CWorldMap& world, int32_t& cost);
