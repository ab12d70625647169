#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "units/entity/EntityTask.h"
#include "units/path/PathVisitedSet.h"
#include "world/EntityPos.h"

class CEntityManager;
class CWorldMap;

// How much one search did, for measurements.
struct PathSearchStatistics
{
	uint32_t uExpanded = 0; // cells whose neighbours were tried, the start included
	uint32_t uOpened = 0;   // cells that entered the open list, the start included
};

// Told of every search FindPath makes, for measurements; a game sets none.
class IPathSearchObserver
{
public:
	virtual ~IPathSearchObserver() = default;
	virtual void OnSearchStarted() = 0;
	virtual void OnSearchFinished(const PathSearchStatistics& statistics, bool bFound) = 0;
};

// The one pathfinder of a game, owned by the entity manager: the search's
// working storage, kept between searches so that a search allocates nothing
// once the storage has grown to the size searches need.
//
// The search is best first: the open cell with the lowest cost plus estimate
// goes next, the one opened first among equals. A cell is opened at most
// once; its first parent and cost stay even when a cheaper way to it turns up
// later. The open list is a binary heap ordered by (cost + estimate, opening
// order), which picks exactly the cell a scan of the list in opening order
// would pick, and the visited cells are a hash set.
class CPathfinder
{
public:
	CPathfinder();
	~CPathfinder();
	CPathfinder(const CPathfinder&) = delete;
	CPathfinder& operator=(const CPathfinder&) = delete;

	// Makes room for searches of that many nodes without growing.
	void ResizeNodePool(uint32_t nodes);
	uint32_t GetNodePoolSize() const { return static_cast<uint32_t>(m_vecNodes.capacity()); }

	// The search behind FindPath.
	bool Search(std::list<EntityTask>& tasks, const EntityPos& start, const EntityPos& target,
	            const CEntityManager& entityManager, const CWorldMap& world, bool bPlayerSide, bool bAdjacentEnd,
	            bool bBuildEnd, bool bDigging, uint32_t limit);

	const PathSearchStatistics& GetLastSearchStatistics() const { return m_LastSearch; }

	// Not owned; null for none.
	void SetSearchObserver(IPathSearchObserver* pObserver) { m_pSearchObserver = pObserver; }
	IPathSearchObserver* GetSearchObserver() const { return m_pSearchObserver; }

private:
	static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

	struct PathNode
	{
		EntityPos pos;
		uint32_t uParent = kNoParent;
		int32_t iCost = 0;
		uint16_t uStepKind = 0; // the step that led here
		bool bOnLift = false;   // its block carries a lift
	};
	struct OpenEntry
	{
		int32_t iKey; // cost + estimate
		uint32_t uOrder;
		uint32_t uNode;
	};
	struct SearchContext;

	void Expand(const SearchContext& context, uint32_t node);
	void Open(const SearchContext& context, const PathNode& node);
	uint32_t PopBest();

	std::vector<PathNode> m_vecNodes;
	std::vector<OpenEntry> m_vecOpen; // a min-heap
	CPathVisitedSet m_VisitedSet;
	uint32_t m_uOpenOrder = 0;
	PathSearchStatistics m_LastSearch;
	IPathSearchObserver* m_pSearchObserver = nullptr;
};

// Searches a route from start to target and gives its tasks in execution
// order; false, with an empty list, when there is none or the search would
// have to close more than limit cells (the start included) or hold more than
// limit open ones, also on the round it reaches the target. A start outside
// the world is refused with an Error entry.
//
// With the adjacent-end flag the route ends with the step onto the target
// without testing it (the last step becomes the work on the target), and never
// with a drop onto it; with the build-end flag the same, drops included. A
// digging unit may walk through blocks at head height, at extra cost.
bool FindPath(std::list<EntityTask>& tasks, CPathfinder& pathfinder, const EntityPos& start,
              const CEntityManager& entityManager, bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
              uint32_t limit, const EntityPos& target, const CWorldMap& world);

// Whether a unit of the side may stand on the cell (the block at pos, the
// unit in the cell above it): a solid block that is not water and carries no
// blocking object, an empty cell above it (any cell when digging), and no
// unit of the same side in the way. Never true outside the grid.
bool IsLocationPassable(const EntityPos& pos, const CWorldMap& world, const CEntityManager& entityManager,
                        bool bPlayerSide, bool bDigging);
