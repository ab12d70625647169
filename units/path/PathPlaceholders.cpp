// The search and the planners arrive with the pathfinding work; until then
// no route is ever found.
#include "units/path/PathPlanners.h"
#include "units/path/Pathfinder.h"

CPathfinder::CPathfinder() = default;
CPathfinder::~CPathfinder() = default;
// The node count is ignored and nothing is reserved. Pathfinder.cpp defines this method, the
// constructor, the destructor and FindPath as well, so one program can link only one of the two
// files.
void CPathfinder::ResizeNodePool(uint32_t) {}

bool FindPath(std::list<EntityTask>& tasks, CPathfinder&, const EntityPos&, const CEntityManager&, bool, bool, bool,
              bool, uint32_t, const EntityPos&, const CWorldMap&)
{
	// A caller may pass a list that still holds an earlier route; emptying it keeps the list in
	// step with the false result.
	tasks.clear();
	return false;
}

// Refuses every location, whatever the map, the units or the flags.
bool IsLocationPassable(const EntityPos&, const CWorldMap&, const CEntityManager&, bool, bool)
{
	return false;
}

// Gives the empty list that stands for no route, without calling FindPath.
std::list<EntityTask> FindPathUsingTransporters(CPathfinder&, const EntityPos&, const EntityPos&, const CWorldMap&,
                                                const CEntityManager&, const CGameLogic&, bool, bool, bool, bool,
                                                uint32_t)
{
	return {};
}
std::list<EntityTask> PlanMiningPath(CPathfinder&, const EntityPos&, const EntityPos&, const CWorldMap&,
                                     const CEntityManager&, const CGameLogic&, bool)
{
	return {};
}
std::list<EntityTask> PlanBuildingPath(CPathfinder&, const EntityPos&, const EntityPos&, const CWorldMap&,
                                       const CEntityManager&, const CGameLogic&, bool)
{
	return {};
}
std::list<EntityTask> PlanAdjacentPath(CPathfinder&, const EntityPos&, const EntityPos&, const CWorldMap&,
                                       const CEntityManager&, const CGameLogic&, bool)
{
	return {};
}
// The list of cells to dig is left untouched, so whatever the caller had in it stays there.
std::list<EntityTask> PlanUnderminingPath(CPathfinder&, const EntityPos&, const EntityPos&, const CWorldMap&,
                                          const CEntityManager&, const CGameLogic&, std::vector<EntityPos>&)
{
	return {};
}
