#pragma once
#include <cstdint>
#include <list>

#include "units/entity/EntityTask.h"
#include "world/EntityPos.h"

class CEntityManager;
class CWorldMap;

// The one pathfinder of a game, owned by the entity manager: the search's
// working storage, kept between searches.
class CPathfinder
{
public:
	CPathfinder();
	~CPathfinder();
	CPathfinder(const CPathfinder&) = delete;
	CPathfinder& operator=(const CPathfinder&) = delete;

	void ResizeNodePool(uint32_t nodes);
};

// Searches a route from start to target and gives its tasks in execution
// order; false, with an empty list, when there is none within the limit of
// open and visited cells.
bool FindPath(std::list<EntityTask>& tasks, CPathfinder& pathfinder, const EntityPos& start,
              const CEntityManager& entityManager, bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
              uint32_t limit, const EntityPos& target, const CWorldMap& world);

// Whether a unit of the side may stand on the cell.
bool IsLocationPassable(const EntityPos& pos, const CWorldMap& world, const CEntityManager& entityManager,
                        bool bPlayerSide, bool bDigging);
