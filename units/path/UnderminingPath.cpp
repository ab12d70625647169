#include "engine/KelvraLog.h"
#include "units/path/PathPlanners.h"
#include "units/path/PathfinderPassability.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
constexpr uint32_t kUndermineLimit = 500;
}

std::list<EntityTask> PlanUnderminingPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                          const CWorldMap& world, const CEntityManager& entityManager,
                                          const CGameLogic& gameLogic, std::vector<EntityPos>& digCells)
{
	std::list<EntityTask> route = FindPathUsingTransporters(pathfinder, start, target, world, entityManager, gameLogic,
	                                                        false, true, false, true, kUndermineLimit);
	if (route.empty())
		return route;

	// Walk the route and dig out every block that stands at head height on
	// the way; the power core at its end is mined instead of entered.
	digCells.clear();
	EntityPos walked = start;
	uint32_t coreHits = 0;
	for (auto it = route.begin(); it != route.end(); ++it)
	{
		if (it->action == eActionMoveVertically)
		{
			// A lift ride needs no digging, but the walk goes on two levels
			// higher or lower.
			if (it->moveUp)
				walked.z += 2;
			else if (it->moveDown && walked.z >= 2)
				walked.z -= 2;
			continue;
		}
		if (it->action != eActionMove)
			continue;
		StepInDirection(walked, it->direction);
		if (it->moveUp)
			++walked.z;
		else if (it->moveDown && walked.z > 0)
			--walked.z;

		const bool bAtTarget = walked == target;
		const CWorldBlock* pBlock = bAtTarget ? world.GetBlock(walked) : GetBlockAbove(world, walked, 1);
		if (pBlock == nullptr || pBlock->IsEmpty())
			continue;
		if (bAtTarget && pBlock->GetType() == eBlockPowerCore)
		{
			it->action = eActionMine;
			++coreHits;
		}
		else
		{
			EntityTask mine;
			mine.action = eActionMine;
			mine.direction = it->direction;
			mine.moveUp = true;
			route.insert(it, mine);
		}
		digCells.push_back(bAtTarget ? walked : EntityPos(walked.x, walked.y, walked.z + 1));
	}
	if (coreHits != 1)
		CKelvraLog::GetInstance()->Warning("Wrong number of mining targets in undermining AI");
	return route;
}
