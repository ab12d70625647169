#pragma once
#include <cstdint>

#include "world/EntityPos.h"

// The flight of a shot in screen pixels: a cell's point is column x 64 (plus
// 32 on odd rows) across and row x 16 down, and a level is 40 pixels high.
struct ProjectileVector
{
	double dLength = 0.0;
	double dUnitX = 0.0; // each delta over the length; all 0 for a shot of no length
	double dUnitY = 0.0;
	double dUnitZ = 0.0;
	int32_t iDeltaX = 0;
	int32_t iDeltaY = 0;
	int32_t iDeltaZ = 0; // positive when the shot goes down
};

// From the from cell's point moved by the start offset to the to cell's
// point moved by the end offset. Without bExact a random miss is added
// first: a sideways error on one or both screen axes and, six times in ten,
// a height error. The game screen aims its line of sight with it too.
ProjectileVector CalculateProjectileVector(const EntityPos& from, const EntityPos& to, int32_t iStartOffsetX,
                                           int32_t iStartOffsetY, int32_t iEndOffsetX, int32_t iEndOffsetY,
                                           bool bExact);
