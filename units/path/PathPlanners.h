#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "units/entity/EntityTask.h"
#include "world/EntityPos.h"

class CEntityManager;
class CGameLogic;
class CPathfinder;
class CWorldMap;

// The routes units ask the entity manager for. Each gives the route's tasks,
// empty when there is none.

std::list<EntityTask> FindPathUsingTransporters(CPathfinder& pathfinder, const EntityPos& start,
                                                const EntityPos& target, const CWorldMap& world,
                                                const CEntityManager& entityManager, const CGameLogic& gameLogic,
                                                bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
                                                uint32_t limit);
// To a cell next to the block, ending in a mining task.
std::list<EntityTask> PlanMiningPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                     const CWorldMap& world, const CEntityManager& entityManager,
                                     const CGameLogic& gameLogic, bool bPlayerSide);
// To a place the build can be made from, ending in a building task.
std::list<EntityTask> PlanBuildingPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                       const CWorldMap& world, const CEntityManager& entityManager,
                                       const CGameLogic& gameLogic, bool bPlayerSide);
// To a cell next to the target, ending in a healing task.
std::list<EntityTask> PlanAdjacentPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                       const CWorldMap& world, const CEntityManager& entityManager,
                                       const CGameLogic& gameLogic, bool bPlayerSide);
// Digging its way towards the target; the cells to dig go into digCells.
std::list<EntityTask> PlanUnderminingPath(CPathfinder& pathfinder, const EntityPos& start, const EntityPos& target,
                                          const CWorldMap& world, const CEntityManager& entityManager,
                                          const CGameLogic& gameLogic, std::vector<EntityPos>& digCells);
