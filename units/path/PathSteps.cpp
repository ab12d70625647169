#include "units/path/PathSteps.h"

#include "engine/KelvraLog.h"
#include "world/GridGeometry.h"

namespace
{
// Long steps cost 10, the shorter diagonals 9, a level change 12 and a lift
// ride 20.
const PathStep kPathSteps[kSearchedStepKinds] = {
	{eGridDirectionUp, 0, 10},         {eGridDirectionLeft, 0, 10},      {eGridDirectionRight, 0, 10},
	{eGridDirectionDown, 0, 10},       {eGridDirectionUpLeft, 0, 9},     {eGridDirectionUpRight, 0, 9},
	{eGridDirectionDownLeft, 0, 9},    {eGridDirectionDownRight, 0, 9},  {eGridDirectionUpLeft, 1, 12},
	{eGridDirectionUpRight, 1, 12},    {eGridDirectionDownLeft, 1, 12},  {eGridDirectionDownRight, 1, 12},
	{eGridDirectionUpLeft, -1, 12},    {eGridDirectionUpRight, -1, 12},  {eGridDirectionDownLeft, -1, 12},
	{eGridDirectionDownRight, -1, 12}, {eGridDirectionUp, 2, 20},        {eGridDirectionUp, -2, 20},
};
}

const uint32_t kPathExpansionOrder[kSearchedStepKinds] = {16, 17, 8, 9, 10, 11, 12, 13, 14, 15, 0, 3, 1, 2, 4, 5, 6, 7};

const PathStep& GetPathStep(uint32_t kind)
{
	return kPathSteps[kind < kSearchedStepKinds ? kind : 0];
}

EntityTask TranslateDirectionMoved(uint32_t kind)
{
	EntityTask task;
	task.action = eActionMove;
	task.direction = 0;
	if (kind == eDirectionMovedLiftUp || kind == eDirectionMovedLiftDown)
	{
		task.action = eActionMoveVertically;
		task.moveUp = kind == eDirectionMovedLiftUp;
		task.moveDown = kind == eDirectionMovedLiftDown;
	}
	else if (kind < kSearchedStepKinds)
	{
		task.direction = kPathSteps[kind].gridDirection;
		task.moveUp = kPathSteps[kind].levelChange > 0;
		task.moveDown = kPathSteps[kind].levelChange < 0;
	}
	else if (kind == eDirectionMovedTransporter)
		CKelvraLog::GetInstance()->Warning("Unexpected eDirectionMovedTransporter action encountered!");
	else
		CKelvraLog::GetInstance()->Error("Unable to translate pathfinding direction moved into entity action");
	return task;
}

int32_t EstimatePathCost(const EntityPos& from, const EntityPos& to)
{
	const int64_t dx = to.x > from.x ? int64_t(to.x) - from.x : int64_t(from.x) - to.x;
	const int64_t dy = to.y > from.y ? int64_t(to.y) - from.y : int64_t(from.y) - to.y;
	const int64_t screenDx = (int64_t(to.x) * 64 + (to.y & 1u) * 32) - (int64_t(from.x) * 64 + (from.y & 1u) * 32);
	const bool bScreenDyZero = to.y == from.y;

	// Half a step is rounded up from an even row and down from an odd one,
	// the other way round towards the lower left and upper left, where the
	// staggered rows give or take the half column. This is the least number
	// of single steps between the two cells.
	const bool bLeftDiagonal = screenDx < 0 && !bScreenDyZero;
	const bool bOddRow = (from.y & 1u) != 0;
	const bool bRoundUp = bOddRow ? bLeftDiagonal : !bLeftDiagonal;
	const int64_t steps = dx + dy / 2 + ((dy & 1) != 0 && bRoundUp ? 1 : 0);

	const int64_t levels = int64_t(static_cast<int32_t>(to.z)) - static_cast<int32_t>(from.z);
	return static_cast<int32_t>(10 * (levels + steps));
}
