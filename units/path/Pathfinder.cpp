#include "units/path/Pathfinder.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "units/manager/EntityManager.h"
#include "units/path/PathSteps.h"
#include "units/path/PathTerrain.h"
#include "units/path/PathfinderPassability.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
// From row 0, column 0 or level 0 some step kinds are not tried at all: those
// that would leave the grid or the world there, and a few more towards the
// left edge (no climb or drop to the left from column 0, whatever the row).
constexpr bool IsStepAllowed(uint32_t kind, bool bRow, bool bColumn, bool bLevel)
{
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
	default:
		return true;
	}
}

// The kinds allowed from a cell as a bit mask, by whether its row, column
// and level are above 0 (bits 0, 1 and 2 of the index).
struct AllowedSteps
{
	uint32_t masks[8] = {};
	constexpr AllowedSteps()
	{
		for (uint32_t edges = 0; edges < 8; ++edges)
			for (uint32_t kind = 0; kind < kSearchedStepKinds; ++kind)
				if (IsStepAllowed(kind, (edges & 1) != 0, (edges & 2) != 0, (edges & 4) != 0))
					masks[edges] |= 1u << kind;
	}
};
constexpr AllowedSteps kAllowedSteps;

uint32_t GetAllowedSteps(const EntityPos& pos)
{
	return kAllowedSteps.masks[(pos.y > 0 ? 1 : 0) | (pos.x > 0 ? 2 : 0) | (pos.z > 0 ? 4 : 0)];
}

bool IsOpenEntryAfter(const auto& a, const auto& b)
{
	return a.iKey != b.iKey ? a.iKey > b.iKey : a.uOrder > b.uOrder;
}
}

struct CPathfinder::SearchContext
{
	CPathTerrain terrain;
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

// The kinds are tried in the fixed order lift rides, climbs, drops, long
// steps, short steps (see kPathExpansionOrder), each group in a loop of its
// own. Within a kind the terrain is tested first, the visited cells next and
// the units last: the tests are independent, so their order changes nothing
// but speed. The cells are read through the columns of the cell and of its
// eight neighbours.
void CPathfinder::Expand(const SearchContext& context, uint32_t node)
{
	const PathNode current = m_vecNodes[node];
	const EntityPos& pos = current.pos;
	const CPathTerrain& terrain = context.terrain;
	const bool bEndFlag = context.bAdjacentEnd || context.bBuildEnd;
	const uint32_t allowed = GetAllowedSteps(pos);

	EntityPos around[kGridDirectionCount];
	bool bStepTaken[kGridDirectionCount];
	GetGridNeighbours(pos, around, bStepTaken);
	const CPathTerrain::Column own = terrain.GetColumn(pos);
	CPathTerrain::Column columns[kGridDirectionCount];
	for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
		columns[direction] = bStepTaken[direction] ? terrain.GetColumn(around[direction]) : own;

	// A node passes its tests; pGround is its ground block, null for a
	// target accepted without the passability test (and so without the
	// units test).
	auto tryOpen = [&](uint32_t kind, const EntityPos& next, int32_t cost, const CWorldBlock* pGround) {
		if (m_VisitedSet.Contains(next))
			return;
		if (pGround != nullptr && terrain.IsBlockedByUnit(next, context.bPlayerSide))
			return;
		PathNode opened;
		opened.pos = next;
		opened.uParent = node;
		opened.iCost = cost;
		opened.uStepKind = static_cast<uint16_t>(kind);
		opened.bOnLift = pGround != nullptr && pGround->GetSprite() == eSpriteLift;
		Open(context, opened);
	};

	if (current.bOnLift)
	{
		for (uint32_t kind : {eDirectionMovedLiftUp, eDirectionMovedLiftDown})
		{
			// A ride goes two whole levels or not at all.
			const int32_t levels = kPathSteps[kind].levelChange;
			const CWorldBlock* pGround = terrain.GetBlock(own, levels);
			if (pGround == nullptr || pGround->GetSprite() != eSpriteLift)
				continue;
			const EntityPos next(pos.x, pos.y, pos.z + levels);
			if (kind == eDirectionMovedLiftUp && context.bAdjacentEnd && next == context.target)
				continue;
			if (CPathTerrain::IsStandable(pGround, terrain.GetBlock(own, levels + 1), false))
				tryOpen(kind, next, current.iCost + kPathSteps[kind].cost, pGround);
		}
	}

	// Climbs. A climbing unit cannot dig: the block at its new head height
	// is two levels above the cell it climbs from, out of its reach. The
	// room above the climber is looked at only when there is a step to climb.
	int roomToClimb = -1;
	for (uint32_t kind = eDirectionMovedClimbUpLeft; kind <= eDirectionMovedClimbDownRight; ++kind)
	{
		const uint32_t direction = kPathSteps[kind].gridDirection;
		if ((allowed & (1u << kind)) == 0 || !bStepTaken[direction])
			continue;
		const EntityPos next(around[direction].x, around[direction].y, pos.z + 1);
		const CWorldBlock* pGround = nullptr;
		if (!bEndFlag || next != context.target)
		{
			pGround = terrain.GetBlock(columns[direction], 1);
			if (!CPathTerrain::IsStandable(pGround, terrain.GetBlock(columns[direction], 2), false))
				continue;
			if (roomToClimb < 0)
			{
				const CWorldBlock* pRoom = terrain.GetBlock(own, 2);
				roomToClimb = pRoom != nullptr && pRoom->IsEmpty() ? 1 : 0;
			}
			if (roomToClimb == 0)
				continue;
		}
		tryOpen(kind, next, current.iCost + kPathSteps[kind].cost, pGround);
	}

	// Drops.
	if (pos.z > 0)
		for (uint32_t kind = eDirectionMovedDropUpLeft; kind <= eDirectionMovedDropDownRight; ++kind)
		{
			const uint32_t direction = kPathSteps[kind].gridDirection;
			if ((allowed & (1u << kind)) == 0 || !bStepTaken[direction])
				continue;
			const EntityPos next(around[direction].x, around[direction].y, pos.z - 1);
			const bool bIsTarget = next == context.target;
			if (context.bAdjacentEnd && bIsTarget)
				continue;
			const CWorldBlock* pGround = nullptr;
			if (!context.bBuildEnd || !bIsTarget)
			{
				// The cell above a lower neighbour is usually the solid
				// ground at this cell's level: it is tested first. The cell
				// above that gives the head room for the drop.
				const CWorldBlock* pAbove = terrain.GetBlock(columns[direction], 0);
				if (pAbove == nullptr || !pAbove->IsEmpty())
					continue;
				const CWorldBlock* pRoom = terrain.GetBlock(columns[direction], 1);
				if (pRoom == nullptr || !pRoom->IsEmpty())
					continue;
				pGround = terrain.GetBlock(columns[direction], -1);
				if (!CPathTerrain::IsStandable(pGround, pAbove, false))
					continue;
			}
			tryOpen(kind, next, current.iCost + kPathSteps[kind].cost, pGround);
		}

	// Steps on the level: the long ones squeeze between two flanks at the
	// unit's level (a flank refused at the edge is the unit's own cell).
	bool bFlankOpen[kGridDirectionCount] = {};
	for (uint32_t direction = eGridDirectionUpLeft; direction < kGridDirectionCount; ++direction)
		bFlankOpen[direction] = CPathTerrain::IsOpenFlank(terrain.GetBlock(columns[direction], 1));
	auto tryLevelStep = [&](uint32_t kind) {
		const uint32_t direction = kPathSteps[kind].gridDirection;
		if ((allowed & (1u << kind)) == 0 || !bStepTaken[direction])
			return;
		if (kind <= eDirectionMovedDown &&
		    (!bFlankOpen[kLongStepFlanks[kind][0]] || !bFlankOpen[kLongStepFlanks[kind][1]]))
			return;
		const EntityPos& next = around[direction];
		int32_t cost = current.iCost + kPathSteps[kind].cost;
		if (bEndFlag && next == context.target)
		{
			tryOpen(kind, next, cost, nullptr);
			return;
		}
		const CWorldBlock* pGround = terrain.GetBlock(columns[direction], 0);
		const CWorldBlock* pAbove = terrain.GetBlock(columns[direction], 1);
		if (!CPathTerrain::IsStandable(pGround, pAbove, context.bDigging))
			return;
		if (context.bDigging && !pAbove->IsEmpty())
			cost += kDigSurcharge;
		tryOpen(kind, next, cost, pGround);
	};
	for (uint32_t kind : {eDirectionMovedUp, eDirectionMovedDown, eDirectionMovedLeft, eDirectionMovedRight})
		tryLevelStep(kind);
	for (uint32_t kind = eDirectionMovedUpLeft; kind <= eDirectionMovedDownRight; ++kind)
		tryLevelStep(kind);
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

	const SearchContext context{CPathTerrain(world, entityManager.GetEntityContainer()), target, bPlayerSide,
	                            bAdjacentEnd, bBuildEnd, bDigging};
	m_vecNodes.clear();
	m_vecOpen.clear();
	m_VisitedSet.Clear();
	m_uOpenOrder = 0;

	PathNode first;
	first.pos = start;
	first.bOnLift = context.terrain.IsLift(start);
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
	IPathSearchObserver* pObserver = pathfinder.GetSearchObserver();
	if (pObserver != nullptr)
		pObserver->OnSearchStarted();
	const bool bFound = pathfinder.Search(tasks, start, target, entityManager, world, bPlayerSide, bAdjacentEnd,
	                                      bBuildEnd, bDigging, limit);
	if (pObserver != nullptr)
		pObserver->OnSearchFinished(pathfinder.GetLastSearchStatistics(), bFound);
	return bFound;
}
