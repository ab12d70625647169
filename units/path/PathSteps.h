#pragma once
#include <cstdint>

#include "units/entity/EntityTask.h"
#include "world/GridGeometry.h"
#include "world/EntityPos.h"

// The step kinds of a path search. 0-3 are the long steps on one level (the
// search's own order up, left, right, down), 4-7 the short diagonal steps,
// 8-11 the same diagonals one level up, 12-15 one level down, 16 and 17 a
// lift ride of two levels. A transport-pad jump is never searched: the pad
// planner adds it to a route as a task of its own.
enum EDirectionMoved : uint32_t
{
	eDirectionMovedUp = 0,
	eDirectionMovedLeft = 1,
	eDirectionMovedRight = 2,
	eDirectionMovedDown = 3,
	eDirectionMovedUpLeft = 4,
	eDirectionMovedUpRight = 5,
	eDirectionMovedDownLeft = 6,
	eDirectionMovedDownRight = 7,
	eDirectionMovedClimbUpLeft = 8,
	eDirectionMovedClimbUpRight = 9,
	eDirectionMovedClimbDownLeft = 10,
	eDirectionMovedClimbDownRight = 11,
	eDirectionMovedDropUpLeft = 12,
	eDirectionMovedDropUpRight = 13,
	eDirectionMovedDropDownLeft = 14,
	eDirectionMovedDropDownRight = 15,
	eDirectionMovedLiftUp = 16,
	eDirectionMovedLiftDown = 17,
	eDirectionMovedTransporter = 18,
};

constexpr uint32_t kSearchedStepKinds = 18;

// Cost of a step that digs through the block at the destination's head
// height.
constexpr int32_t kDigSurcharge = 50;

struct PathStep
{
	uint32_t gridDirection; // the grid step taken (none for the lift rides)
	int32_t levelChange;
	int32_t cost;
};

// Long steps cost 10, the shorter diagonals 9, a level change 12 and a lift
// ride 20.
inline constexpr PathStep kPathSteps[kSearchedStepKinds] = {
	{eGridDirectionUp, 0, 10},         {eGridDirectionLeft, 0, 10},      {eGridDirectionRight, 0, 10},
	{eGridDirectionDown, 0, 10},       {eGridDirectionUpLeft, 0, 9},     {eGridDirectionUpRight, 0, 9},
	{eGridDirectionDownLeft, 0, 9},    {eGridDirectionDownRight, 0, 9},  {eGridDirectionUpLeft, 1, 12},
	{eGridDirectionUpRight, 1, 12},    {eGridDirectionDownLeft, 1, 12},  {eGridDirectionDownRight, 1, 12},
	{eGridDirectionUpLeft, -1, 12},    {eGridDirectionUpRight, -1, 12},  {eGridDirectionDownLeft, -1, 12},
	{eGridDirectionDownRight, -1, 12}, {eGridDirectionUp, 2, 20},        {eGridDirectionUp, -2, 20},
};

// The step of a searched kind (0-17).
inline const PathStep& GetPathStep(uint32_t kind)
{
	return kPathSteps[kind < kSearchedStepKinds ? kind : 0];
}

// The order in which a search tries the step kinds around a cell: lift rides
// first, then the level changes, then the long steps, then the short ones.
extern const uint32_t kPathExpansionOrder[kSearchedStepKinds];

// The task that carries a step out: the move (or lift ride) with its grid
// direction and level flags, no target. Kinds outside 0-17 give a plain move
// in direction 0 and a log entry.
EntityTask TranslateDirectionMoved(uint32_t kind);

// The eight grid neighbours of a cell in direction order, as StepInDirection
// gives them, and whether each step was taken (a refused one leaves the
// cell as it is).
inline void GetGridNeighbours(const EntityPos& pos, EntityPos (&around)[kGridDirectionCount],
                              bool (&taken)[kGridDirectionCount])
{
	const uint32_t x = pos.x;
	const uint32_t y = pos.y;
	const uint32_t z = pos.z;
	const bool bOdd = (y & 1u) != 0;
	// On an odd row the diagonal neighbours lie half a tile further right.
	const uint32_t left = bOdd ? x : x - 1;
	const uint32_t right = bOdd ? x + 1 : x;
	const bool bLeftDiagonal = bOdd || x > 0;
	taken[eGridDirectionUp] = y >= 2;
	around[eGridDirectionUp] = taken[eGridDirectionUp] ? EntityPos(x, y - 2, z) : pos;
	taken[eGridDirectionDown] = true;
	around[eGridDirectionDown] = EntityPos(x, y + 2, z);
	taken[eGridDirectionRight] = true;
	around[eGridDirectionRight] = EntityPos(x + 1, y, z);
	taken[eGridDirectionLeft] = x > 0;
	around[eGridDirectionLeft] = x > 0 ? EntityPos(x - 1, y, z) : pos;
	taken[eGridDirectionUpLeft] = y > 0 && bLeftDiagonal;
	around[eGridDirectionUpLeft] = taken[eGridDirectionUpLeft] ? EntityPos(left, y - 1, z) : pos;
	taken[eGridDirectionUpRight] = y > 0;
	around[eGridDirectionUpRight] = y > 0 ? EntityPos(right, y - 1, z) : pos;
	taken[eGridDirectionDownLeft] = bLeftDiagonal;
	around[eGridDirectionDownLeft] = bLeftDiagonal ? EntityPos(left, y + 1, z) : pos;
	taken[eGridDirectionDownRight] = true;
	around[eGridDirectionDownRight] = EntityPos(right, y + 1, z);
}

// The search's estimate from a cell to the target: ten per grid step on one
// level plus ten per level the target lies higher (a lower target lowers it).
int32_t EstimatePathCost(const EntityPos& from, const EntityPos& to);
