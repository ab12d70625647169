#include "units/path/PathPlanners.h"

#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// A pad serves the points at most this many grid steps away.
constexpr uint32_t kPadCatchment = 25;
constexpr uint32_t kWorkPathLimit = 500;

// The nearest pad to the point within the catchment, the first registered
// among equals; null when none is in reach.
const EntityPos* FindNearestPad(const std::vector<EntityPos>& pads, const EntityPos& point)
{
	const EntityPos* pNearest = nullptr;
	uint32_t nearest = 0;
	for (const EntityPos& pad : pads)
	{
		const uint32_t distance = GetGridDistance(pad, point, false).m_uiDistance;
		if (distance <= kPadCatchment && (pNearest == nullptr || distance < nearest))
		{
			pNearest = &pad;
			nearest = distance;
		}
	}
	return pNearest;
}

// The route with its last step turned into the work on the cell it would
// have entered.
std::list<EntityTask> EndWithAction(std::list<EntityTask> route, EEntityAction action)
{
	if (!route.empty())
		route.back().action = action;
	return route;
}
}

std::list<EntityTask> FindPathUsingTransporters(CPathfinder& pathfinder, const EntityPos& start,
                                                const EntityPos& target, const CWorldMap& world,
                                                const CEntityManager& entityManager, const CGameLogic& gameLogic,
                                                bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
                                                uint32_t limit)
{
	std::list<EntityTask> plain;
	FindPath(plain, pathfinder, start, entityManager, bPlayerSide, bAdjacentEnd, bBuildEnd, bDigging, limit, target,
	         world);
	const std::vector<EntityPos>& pads = gameLogic.GetLongRangeTransportPads();
	if (!bPlayerSide || pads.empty())
		return plain;

	const EntityPos* pStartPad = FindNearestPad(pads, start);
	const EntityPos* pEndPad = FindNearestPad(pads, target);
	if (pStartPad == nullptr || pEndPad == nullptr || *pStartPad == *pEndPad)
		return plain;

	std::list<EntityTask> route;
	if (start != *pStartPad &&
	    !FindPath(route, pathfinder, start, entityManager, bPlayerSide, false, false, false, kWorkPathLimit,
	              *pStartPad, world))
		return plain;

	std::list<EntityTask> lastLeg;
	FindPath(lastLeg, pathfinder, *pEndPad, entityManager, bPlayerSide, bAdjacentEnd, bBuildEnd, false, limit, target,
	         world);
	// Without a way on from the far pad the jump only helps when the unit
	// wanted to stand on that pad; a route that must end beside or on a
	// work cell needs its last leg.
	if (lastLeg.empty() && (target != *pEndPad || bAdjacentEnd || bBuildEnd))
		return plain;

	EntityTask jump;
	jump.action = eActionMoveTransporter;
	jump.direction = GetGridDistance(*pEndPad, *pStartPad, false).m_uiDirection;
	jump.target = std::make_shared<EntityPos>(*pEndPad);
	route.push_back(jump);
	route.splice(route.end(), lastLeg);

	if (plain.empty() || route.size() <= plain.size())
		return route;
	return plain;
}

std::list<EntityTask> PlanMiningPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                     const CWorldMap& world, const CEntityManager& entityManager,
                                     const CGameLogic& gameLogic, bool bPlayerSide)
{
	return EndWithAction(FindPathUsingTransporters(pathfinder, start, target, world, entityManager, gameLogic,
	                                               bPlayerSide, true, false, false, kWorkPathLimit),
	                     eActionMine);
}

std::list<EntityTask> PlanBuildingPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                       const CWorldMap& world, const CEntityManager& entityManager,
                                       const CGameLogic& gameLogic, bool bPlayerSide)
{
	return EndWithAction(FindPathUsingTransporters(pathfinder, start, target, world, entityManager, gameLogic,
	                                               bPlayerSide, false, true, false, kWorkPathLimit),
	                     eActionBuild);
}

std::list<EntityTask> PlanAdjacentPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                       const CWorldMap& world, const CEntityManager& entityManager,
                                       const CGameLogic& gameLogic, bool bPlayerSide)
{
	return EndWithAction(FindPathUsingTransporters(pathfinder, start, target, world, entityManager, gameLogic,
	                                               bPlayerSide, true, false, false, kWorkPathLimit),
	                     eActionHealAlly);
}
