#pragma once
#include <cstdint>

#include "units/entity/EntityTask.h"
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

// The step of a searched kind (0-17).
const PathStep& GetPathStep(uint32_t kind);

// The order in which a search tries the step kinds around a cell: lift rides
// first, then the level changes, then the long steps, then the short ones.
extern const uint32_t kPathExpansionOrder[kSearchedStepKinds];

// The task that carries a step out: the move (or lift ride) with its grid
// direction and level flags, no target. Kinds outside 0-17 give a plain move
// in direction 0 and a log entry.
EntityTask TranslateDirectionMoved(uint32_t kind);

// The search's estimate from a cell to the target: ten per grid step on one
// level plus ten per level the target lies higher (a lower target lowers it).
int32_t EstimatePathCost(const EntityPos& from, const EntityPos& to);
