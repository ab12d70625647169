#include "units/path/Pathfinder.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "units/path/PathSteps.h"
#include "units/path/PathfinderPassability.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
// Step kinds whose grid step would leave the grid at column or row 0 (or
// whose level change would go below level 0) are not tried from such a cell.
bool IsStepAllowedFrom(uint32_t kind, const EntityPos& pos)
{
	const bool bRow = pos.y > 0;
	const bool bColumn = pos.x > 0;
	const bool bLevel = pos.z > 0;
	switch (kind)
	{
	case eDirectionMovedClimbUpLeft:
	case eDirectionMovedClimbUpRight:
	case eDirectionMovedUp:
	case eDirectionMovedUpLeft:
	case eDirectionMovedUpRight:
		return bRow;
	case eDirectionMovedClimbDownLeft:
	case eDirectionMovedLeft:
	case eDirectionMovedDownLeft:
		return bColumn;
	case eDirectionMovedDropUpLeft:
		return bRow && bColumn && bLevel;
	case eDirectionMovedDropUpRight:
		return bRow && bLevel;
	case eDirectionMovedDropDownLeft:
		return bColumn && bLevel;
	case eDirectionMovedDropDownRight:
		return bLevel;
	case eDirectionMovedLiftDown:
		// A ride goes two whole levels down or not at all.
		return pos.z >= 2;
	default:
		return true;
	}
}

bool IsOpenEntryAfter(const auto& a, const auto& b)
{
	return a.iKey != b.iKey ? a.iKey > b.iKey : a.uOrder > b.uOrder;
}
}

struct CPathfinder::SearchContext
{
	const CEntityManager& entityManager;
	const CWorldMap& world;
	EntityPos target;
	bool bPlayerSide;
	bool bAdjacentEnd;
	bool bBuildEnd;
	bool bDigging;
};

CPathfinder::CPathfinder()
{
	ResizeNodePool(10);
}

CPathfinder::~CPathfinder() = default;

void CPathfinder::ResizeNodePool(uint32_t nodes)
{
	m_vecNodes.reserve(nodes);
	m_vecOpen.reserve(nodes);
	m_VisitedSet.Reserve(nodes);
}

void CPathfinder::Open(const SearchContext& context, const PathNode& node)
{
	m_VisitedSet.Insert(node.pos);
	const uint32_t index = static_cast<uint32_t>(m_vecNodes.size());
	m_vecNodes.push_back(node);
	m_vecOpen.push_back({node.iCost + EstimatePathCost(node.pos, context.target), m_uOpenOrder++, index});
	std::push_heap(m_vecOpen.begin(), m_vecOpen.end(),
	               [](const OpenEntry& a, const OpenEntry& b) { return IsOpenEntryAfter(a, b); });
}

uint32_t CPathfinder::PopBest()
{
	std::pop_heap(m_vecOpen.begin(), m_vecOpen.end(),
	              [](const OpenEntry& a, const OpenEntry& b) { return IsOpenEntryAfter(a, b); });
	const uint32_t node = m_vecOpen.back().uNode;
	m_vecOpen.pop_back();
	return node;
}

void CPathfinder::Expand(const SearchContext& context, uint32_t node)
{
	const PathNode current = m_vecNodes[node];
	const EntityPos& pos = current.pos;
	const bool bEndFlag = context.bAdjacentEnd || context.bBuildEnd;

	for (uint32_t kind : kPathExpansionOrder)
	{
		if (!IsStepAllowedFrom(kind, pos))
			continue;
		const PathStep& step = GetPathStep(kind);
		EntityPos next = pos;
		// A grid step refused at the edge is no step at all: the cell it
		// would name is this one or the one above or below it.
		if (kind < eDirectionMovedLiftUp && !StepInDirection(next, step.gridDirection))
			continue;
		next.z = static_cast<uint32_t>(static_cast<int64_t>(next.z) + step.levelChange);
		int32_t cost = current.iCost + step.cost;
		const bool bIsTarget = next == context.target;

		if (kind >= eDirectionMovedLiftUp)
		{
			if (!AreBothLifts(pos, next, context.world))
				continue;
			if (kind == eDirectionMovedLiftUp && context.bAdjacentEnd && bIsTarget)
				continue;
			if (!IsLocationPassable(next, context.world, context.entityManager, context.bPlayerSide, false))
				continue;
			if (m_VisitedSet.Contains(next))
				continue;
		}
		else if (kind >= eDirectionMovedDropUpLeft)
		{
			if (m_VisitedSet.Contains(next))
				continue;
			if (context.bAdjacentEnd && bIsTarget)
				continue;
			if (!(context.bBuildEnd && bIsTarget) &&
			    (!IsLocationPassable(next, context.world, context.entityManager, context.bPlayerSide, false) ||
			     !HasHeadroom(next, context.world)))
				continue;
		}
		else if (kind >= eDirectionMovedClimbUpLeft)
		{
			if (m_VisitedSet.Contains(next))
				continue;
			// A climbing unit cannot dig: the block at its new head height is
			// two levels above the cell it climbs from, out of its reach.
			if (!(bEndFlag && bIsTarget) &&
			    (!IsLocationPassable(next, context.world, context.entityManager, context.bPlayerSide, false) ||
			     !HasHeadroom(pos, context.world)))
				continue;
		}
		else
		{
			if (m_VisitedSet.Contains(next))
				continue;
			if (kind <= eDirectionMovedDown && !CanMoveDiagonally(kind, pos, context.world))
				continue;
			if (!(bEndFlag && bIsTarget))
			{
				if (!IsLocationPassable(next, context.world, context.entityManager, context.bPlayerSide,
				                        context.bDigging))
					continue;
				if (context.bDigging)
					AddUndermineCost(next, context.world, cost);
			}
		}

		PathNode opened;
		opened.pos = next;
		opened.uParent = node;
		opened.iCost = cost;
		opened.uStepKind = kind;
		Open(context, opened);
	}
}

bool CPathfinder::Search(std::list<EntityTask>& tasks, const EntityPos& start, const EntityPos& target,
                         const CEntityManager& entityManager, const CWorldMap& world, bool bPlayerSide,
                         bool bAdjacentEnd, bool bBuildEnd, bool bDigging, uint32_t limit)
{
	tasks.clear();
	m_LastSearch = PathSearchStatistics();
	if (world.GetBlock(start) == nullptr)
	{
		CKelvraLog::GetInstance()->Error("FindPath was asked for a path from outside the world");
		return false;
	}
	// The start is closed before the search begins, so it is never reached.
	if (start == target)
		return false;

	const SearchContext context{entityManager, world, target, bPlayerSide, bAdjacentEnd, bBuildEnd, bDigging};
	m_vecNodes.clear();
	m_vecOpen.clear();
	m_VisitedSet.Clear();
	m_uOpenOrder = 0;

	PathNode first;
	first.pos = start;
	m_vecNodes.push_back(first);
	m_VisitedSet.Insert(start);
	uint32_t closed = 1;
	uint32_t current = 0;
	bool bFound = false;
	for (;;)
	{
		Expand(context, current);
		++m_LastSearch.uExpanded;
		if (m_vecOpen.empty())
			break;
		current = PopBest();
		++closed;
		// The limit holds also on the round that reaches the target.
		if (closed > limit || m_vecOpen.size() > limit)
			break;
		if (m_vecNodes[current].pos == target)
		{
			bFound = true;
			break;
		}
	}
	m_LastSearch.uOpened = m_VisitedSet.GetSize();
	if (!bFound)
		return false;

	for (uint32_t node = current; m_vecNodes[node].uParent != kNoParent; node = m_vecNodes[node].uParent)
		tasks.push_front(TranslateDirectionMoved(m_vecNodes[node].uStepKind));
	return true;
}

bool FindPath(std::list<EntityTask>& tasks, CPathfinder& pathfinder, const EntityPos& start,
              const CEntityManager& entityManager, bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
              uint32_t limit, const EntityPos& target, const CWorldMap& world)
{
	return pathfinder.Search(tasks, start, target, entityManager, world, bPlayerSide, bAdjacentEnd, bBuildEnd,
	                         bDigging, limit);
}
