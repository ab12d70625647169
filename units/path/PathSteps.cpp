#include "units/path/PathSteps.h"

#include "engine/KelvraLog.h"
#include "world/GridGeometry.h"

const uint32_t kPathExpansionOrder[kSearchedStepKinds] = {16, 17, 8, 9, 10, 11, 12, 13, 14, 15, 0, 3, 1, 2, 4, 5, 6, 7};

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
