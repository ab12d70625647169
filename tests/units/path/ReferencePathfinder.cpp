/*
 * Searches a block world for a walkable route and turns it into movement tasks. Starting from the
 * closed start cell, FindPath expands the current cell in a fixed order of 18 step kinds, opens
 * the neighbours that pass their tests, and moves to the open node with the lowest cost plus
 * estimate. On reaching the target it follows the parent pointers back, pushing each step to the
 * front of the list so the tasks come out in walking order. The transporter planner runs that
 * search up to three times, once for the plain route and once for each leg around a pad jump.
 */
#include "tests/units/path/ReferencePathfinder.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/KelvraLog.h"
#include "units/manager/EntityManager.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// A row's index is its kind number, on which Precondition, SqueezeFits, Translate and the range
// tests in FindPath all rely, so rows cannot be moved or inserted freely.
struct StepKind
{
	uint32_t gridDirection;
	int32_t levelChange;
	int32_t cost;
	EEntityAction action;
	bool bUp;
	bool bDown;
};

// Kinds 0-17: the grid step, the level change, the cost and the task each
// turns into.
const StepKind kKinds[18] = {
	{0, 0, 10, eActionMove, false, false},  {3, 0, 10, eActionMove, false, false},
	{2, 0, 10, eActionMove, false, false},  {1, 0, 10, eActionMove, false, false},
	{4, 0, 9, eActionMove, false, false},   {5, 0, 9, eActionMove, false, false},
	{6, 0, 9, eActionMove, false, false},   {7, 0, 9, eActionMove, false, false},
	{4, 1, 12, eActionMove, true, false},   {5, 1, 12, eActionMove, true, false},
	{6, 1, 12, eActionMove, true, false},   {7, 1, 12, eActionMove, true, false},
	{4, -1, 12, eActionMove, false, true},  {5, -1, 12, eActionMove, false, true},
	{6, -1, 12, eActionMove, false, true},  {7, -1, 12, eActionMove, false, true},
	{0, 2, 20, eActionMoveVertically, true, false}, {0, -2, 20, eActionMoveVertically, false, true},
};
// Neighbours enter the open list in this order and selection keeps the earliest of equal totals,
// so reordering can change which of several equally cheap routes is returned.
const uint32_t kOrder[18] = {16, 17, 8, 9, 10, 11, 12, 13, 14, 15, 0, 3, 1, 2, 4, 5, 6, 7};

// The position names the block underfoot, while the body takes the cell one level higher. That
// upper cell must exist even when digging; digging only waives the demand that it be empty.
bool Passable(const EntityPos& p, const CWorldMap& world, const CEntityManager& entityManager, bool bPlayerSide,
              bool bDigging)
{
	const CWorldBlock* pAbove = world.GetBlockAt(p.z + 1, p.x, p.y);
	if (pAbove == nullptr)
		return false;
	if (!bDigging && pAbove->GetType() != eBlockEmpty)
		return false;
	if (const CWorldBlock* pBlock = world.GetBlockAt(p.z, p.x, p.y))
	{
		if (HasBlockingSprite(*pBlock))
			return false;
		if (pBlock->GetType() == eBlockEmpty || pBlock->GetType() == eBlockWater)
			return false;
	}
	const ICharacterEntity* pUnit = entityManager.GetEntityPointer(p);
	if (pUnit == nullptr)
		return true;
	// Units of the other side and dead units do not obstruct. One of the same side does, unless it
	// is away from its move target and not stalled, and so expected to clear the cell.
	if (pUnit->IsPlayerControlled() != bPlayerSide)
		return true;
	if (pUnit->IsDead())
		return true;
	if (!pUnit->IsAwayFromMoveTarget())
		return false;
	if (pUnit->IsStalled())
		return false;
	return true;
}

bool CellExistsAndIsEmpty(const CWorldMap& world, uint32_t x, uint32_t y, uint32_t z)
{
	const CWorldBlock* pBlock = world.GetBlockAt(z, x, y);
	return pBlock != nullptr && pBlock->GetType() == eBlockEmpty;
}

// Used for a step down: the landing block is one level lower, so its level plus 2 is the height at
// which the unit's body was before the step. Going from level 3 to 2 checks level 4 of the new
// column.
bool HasHeadroomAt(const EntityPos& p, const CWorldMap& world)
{
	return CellExistsAndIsEmpty(world, p.x, p.y, p.z + 2);
}

// Kinds 0 to 3 pass between two neighbouring cells, and both must be free at body height. The
// caller skips this test from kind 4 on, so the default branch stands for kind 3.
bool SqueezeFits(uint32_t kind, const EntityPos& p, const CWorldMap& world)
{
	uint32_t flanks[2] = {0, 0};
	switch (kind)
	{
	case 0: flanks[0] = 4; flanks[1] = 5; break;
	case 1: flanks[0] = 4; flanks[1] = 6; break;
	case 2: flanks[0] = 5; flanks[1] = 7; break;
	default: flanks[0] = 6; flanks[1] = 7; break;
	}
	for (uint32_t direction : flanks)
	{
		EntityPos flank = p;
		StepInDirection(flank, direction);
		const CWorldBlock* pBlock = world.GetBlockAt(p.z + 1, flank.x, flank.y);
		if (pBlock == nullptr || pBlock->GetType() != eBlockEmpty || HasBlockingSprite(*pBlock))
			return false;
	}
	return true;
}

bool BothLifts(const EntityPos& a, const EntityPos& b, const CWorldMap& world)
{
	const CWorldBlock* pA = world.GetBlock(a);
	const CWorldBlock* pB = world.GetBlock(b);
	return pA != nullptr && pB != nullptr && pA->GetSprite() == eSpriteLift && pB->GetSprite() == eSpriteLift;
}

// Makes digging a last resort rather than forbidden: a step that costs 10 costs 60 when the cell
// above the destination is filled.
void UndermineCost(const EntityPos& destination, const CWorldMap& world, int32_t& cost)
{
	const CWorldBlock* pAbove = world.GetBlockAt(destination.z + 1, destination.x, destination.y);
	if (pAbove != nullptr && pAbove->GetType() != eBlockEmpty)
		cost += 50;
}

// Coordinates are unsigned, so a step below 0 would wrap to a huge value; kinds 12 to 15 therefore
// also need a level above 0. Kind 17 is let through because the search clamps its level itself.
bool Precondition(uint32_t kind, const EntityPos& p)
{
	switch (kind)
	{
	case 8: case 9: case 0: case 4: case 5: return p.y > 0;
	case 10: case 1: case 6: return p.x > 0;
	case 12: return p.y > 0 && p.x > 0 && p.z > 0;
	case 13: return p.y > 0 && p.z > 0;
	case 14: return p.x > 0 && p.z > 0;
	case 15: return p.z > 0;
	default: return true;
	}
}

EntityTask Translate(uint32_t kind)
{
	EntityTask task;
	task.action = eActionMove;
	if (kind < 18)
	{
		task.action = kKinds[kind].action;
		// Lift tasks carry direction 0; only the up and down flags tell the two apart.
		task.direction = kKinds[kind].action == eActionMove ? kKinds[kind].gridDirection : 0;
		task.moveUp = kKinds[kind].bUp;
		task.moveDown = kKinds[kind].bDown;
	}
	else if (kind == 18)
		CKelvraLog::GetInstance()->Warning("Unexpected eDirectionMovedTransporter action encountered!");
	else
		CKelvraLog::GetInstance()->Error("Unable to translate pathfinding direction moved into entity action");
	return task;
}
}

int32_t ReferenceEstimatePathCost(const EntityPos& from, const EntityPos& to)
{
	const double dx = std::fabs(static_cast<double>(to.x) - static_cast<double>(from.x));
	const double dy = std::fabs(static_cast<double>(to.y) - static_cast<double>(from.y));
	const double v = dx + dy * 0.5;
	const int32_t screenFromX = static_cast<int32_t>(from.x * 64 + (from.y % 2 == 1 ? 32 : 0));
	const int32_t screenToX = static_cast<int32_t>(to.x * 64 + (to.y % 2 == 1 ? 32 : 0));
	const int32_t screenDx = screenToX - screenFromX;
	const int32_t screenDy = static_cast<int32_t>(to.y * 16) - static_cast<int32_t>(from.y * 16);
	// Half steps are rounded by row parity and screen side so that adjacent cells on either side
	// count alike. From (5,7), an odd row, (5,8) lies to the left with v = 0.5, rounded up to 1,
	// and (6,8) to the right with v = 1.5, rounded down to 1; on one level both give 10.
	const bool bEvenRow = from.y % 2 == 0;
	int32_t d = 0;
	if (screenDx < 0 && screenDy != 0)
		d = static_cast<int32_t>(bEvenRow ? std::floor(v) : std::ceil(v));
	else
		d = static_cast<int32_t>(bEvenRow ? std::ceil(v) : std::floor(v));
	// The level difference is signed, so a lower target reduces the estimate and can make it
	// negative: distance 1 and two levels down gives 10 * (-2 + 1) = -10.
	return 10 * ((static_cast<int32_t>(to.z) - static_cast<int32_t>(from.z)) + d);
}

CReferencePathfinder::CReferencePathfinder()
{
	m_vecPool.resize(10);
}

// Hands out pool nodes until one slot is left, so a pool of 10 yields 9, then turns to the deque.
// Pointers to earlier nodes stay valid for the whole search, because the pool is not resized
// during it and a deque's push at the end moves no element.
CReferencePathfinder::Node* CReferencePathfinder::TakeNode()
{
	if (m_uNodesUsed + 1 < m_vecPool.size())
	{
		// The slot may hold a node from an earlier search. Without the reset a stale parent on the
		// start node would keep the route walk from ending there.
		Node* pNode = &m_vecPool[m_uNodesUsed++];
		*pNode = Node();
		return pNode;
	}
	m_deqOverflow.emplace_back();
	m_bOverflow = true;
	return &m_deqOverflow.back();
}

bool CReferencePathfinder::FindPath(std::list<EntityTask>& tasks, const EntityPos& start,
                                    const CEntityManager& entityManager, bool bPlayerSide, bool bAdjacentEnd,
                                    bool bBuildEnd, bool bDigging, uint32_t limit, const EntityPos& target,
                                    const CWorldMap& world)
{
	// Cleared first, so a failed search leaves an empty list; the transporter planner tests for
	// that instead of the return value.
	tasks.clear();

	// 1. Pool reset.
	m_uNodesUsed = 0;
	// Growing may move every node, so it has to happen before the first node is taken. A pool of
	// 10 that overflowed by 5 becomes 20.
	if (m_bOverflow)
	{
		m_vecPool.resize(m_vecPool.size() + 2 * m_deqOverflow.size());
		m_deqOverflow.clear();
		m_bOverflow = false;
	}

	// 3. The start is closed.
	std::vector<Node*> open;
	std::map<EntityPos, Node*> closed;
	Node* pCurrent = TakeNode();
	pCurrent->x = start.x;
	pCurrent->y = start.y;
	pCurrent->z = start.z;
	closed[start] = pCurrent;

	// Cells still in the open list count as visited too, so the first way found to a cell stays
	// and its cost is not lowered later. Since the start is closed from the beginning, a search
	// whose target is its start finds nothing.
	auto isVisited = [&](const Node* pNode) {
		for (const Node* pOpen : open)
			if (pOpen->x == pNode->x && pOpen->y == pNode->y && pOpen->z == pNode->z)
				return true;
		return closed.find(EntityPos(pNode->x, pNode->y, pNode->z)) != closed.end();
	};

	const bool bEndFlag = bAdjacentEnd || bBuildEnd;
	bool bFound = false;
	for (;;)
	{
		// 4. Expansion.
		const EntityPos p(pCurrent->x, pCurrent->y, pCurrent->z);
		for (uint32_t kind : kOrder)
		{
			if (!Precondition(kind, p))
				continue;
			EntityPos n = p;
			if (kind < 16 && !StepInDirection(n, kKinds[kind].gridDirection))
				continue; // corrected: a refused grid step is not tried
			// From level 0 this names the current cell again, which the visited test then refuses.
			if (kind == 17)
				n.z = n.z >= 2 ? n.z - 2 : 0; // each level stops at 0
			else
				n.z = static_cast<uint32_t>(static_cast<int32_t>(n.z) + kKinds[kind].levelChange);

			Node* pNode = TakeNode();
			pNode->x = n.x;
			pNode->y = n.y;
			pNode->z = n.z;
			pNode->pParent = pCurrent;
			pNode->iEstimate = ReferenceEstimatePathCost(n, target);
			pNode->iCost = pCurrent->iCost + kKinds[kind].cost;
			pNode->uDirectionMoved = kind;
			const bool bIsTarget = n == target;

			bool bPasses = false;
			// Both ends need a lift block. With an adjacent end the target may not be entered by
			// riding up, though riding down to it is allowed.
			if (kind == 16 || kind == 17)
			{
				bPasses = BothLifts(p, n, world) && !(kind == 16 && bAdjacentEnd && bIsTarget) &&
				          Passable(n, world, entityManager, bPlayerSide, false) && !isVisited(pNode);
			}
			else if (kind >= 8 && kind <= 11)
			{
				if (!isVisited(pNode))
				{
					// When the route only has to end beside or build at the target, the target
					// cell need not be walkable, so it is accepted without the passability and
					// headroom tests.
					if (bEndFlag && bIsTarget)
						bPasses = true;
					// corrected: a climb never digs
					else if (Passable(n, world, entityManager, bPlayerSide, false) &&
					         CellExistsAndIsEmpty(world, p.x, p.y, p.z + 2))
						bPasses = true;
				}
			}
			else if (kind >= 12 && kind <= 15)
			{
				// Stepping down onto the target is refused for an adjacent end, even if the build
				// flag is set as well.
				if (!isVisited(pNode) && !(bAdjacentEnd && bIsTarget))
				{
					if (bBuildEnd && bIsTarget)
						bPasses = true;
					else
						bPasses = Passable(n, world, entityManager, bPlayerSide, false) && HasHeadroomAt(n, world);
				}
			}
			else
			{
				if (!isVisited(pNode) && (kind >= 4 || SqueezeFits(kind, p, world)))
				{
					if (bEndFlag && bIsTarget)
						bPasses = true;
					else if (Passable(n, world, entityManager, bPlayerSide, bDigging))
					{
						bPasses = true;
						if (bDigging)
							UndermineCost(n, world, pNode->iCost);
					}
				}
			}
			if (bPasses)
				open.push_back(pNode);
		}

		// 5. Selection.
		if (open.empty())
			break;
		size_t best = 0;
		for (size_t i = 1; i < open.size(); ++i)
			if (open[i]->iCost + open[i]->iEstimate < open[best]->iCost + open[best]->iEstimate)
				best = i;
		Node* pSelected = open[best];
		open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
		// The copy, not the opened node, becomes the parent of the next neighbours, so the route
		// is chained through closed nodes.
		Node* pCopy = TakeNode();
		*pCopy = *pSelected;
		closed[EntityPos(pCopy->x, pCopy->y, pCopy->z)] = pCopy;
		pCurrent = pCopy;

		// 6. Target and limit.
		const bool bReached = EntityPos(pCurrent->x, pCurrent->y, pCurrent->z) == target;
		// Tested before success: reaching the target in the round that exceeds the limit still
		// fails. The start counts as closed, so a limit of 1 rejects even a single step, while 2
		// can allow it.
		if (closed.size() > limit || open.size() > limit)
			break;
		if (bReached)
		{
			bFound = true;
			break;
		}
	}

	// 7. The route.
	if (bFound)
		for (const Node* pNode = pCurrent; pNode->pParent != nullptr; pNode = pNode->pParent)
			tasks.push_front(Translate(pNode->uDirectionMoved));
	return bFound;
}

std::list<EntityTask> ReferenceFindPathUsingTransporters(CReferencePathfinder& pathfinder, const EntityPos& start,
                                                         const EntityPos& target, const CWorldMap& world,
                                                         const CEntityManager& entityManager,
                                                         const CGameLogic& gameLogic, bool bPlayerSide,
                                                         bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
                                                         uint32_t limit)
{
	std::list<EntityTask> plain;
	pathfinder.FindPath(plain, start, entityManager, bPlayerSide, bAdjacentEnd, bBuildEnd, bDigging, limit, target,
	                    world);
	const std::vector<EntityPos>& pads = gameLogic.GetLongRangeTransportPads();
	if (!bPlayerSide || pads.empty())
		return plain;

	// The -1 marks that no pad has been chosen yet, which is needed because the best distances
	// start at 0. A pad must lie within 25 of its end, and on equal distance the earlier one
	// stays.
	int padA = -1;
	int padB = -1;
	uint32_t bestA = 0;
	uint32_t bestB = 0;
	for (size_t i = 0; i < pads.size(); ++i)
	{
		const uint32_t fromStart = GetGridDistance(pads[i], start, false).m_uiDistance;
		if (fromStart <= 25 && (padA < 0 || fromStart < bestA))
		{
			padA = static_cast<int>(i);
			bestA = fromStart;
		}
		const uint32_t fromTarget = GetGridDistance(pads[i], target, false).m_uiDistance;
		if (fromTarget <= 25 && (padB < 0 || fromTarget < bestB))
		{
			padB = static_cast<int>(i);
			bestB = fromTarget;
		}
	}
	if (padA < 0 || padB < 0 || pads[padA] == pads[padB])
		return plain;

	std::list<EntityTask> first;
	// A search from the pad to itself would come back empty and be taken for a failure, so this
	// leg is skipped when the unit already stands there.
	if (start != pads[padA])
	{
		// This leg ends on the pad itself, hence no end flags, and uses its own limit of 500
		// instead of the caller's.
		pathfinder.FindPath(first, start, entityManager, bPlayerSide, false, false, false, 500, pads[padA], world);
		if (first.empty())
			return plain;
	}
	std::list<EntityTask> second;
	pathfinder.FindPath(second, pads[padB], entityManager, bPlayerSide, bAdjacentEnd, bBuildEnd, false, limit, target,
	                    world);
	if (second.empty() && (target != pads[padB] || bAdjacentEnd || bBuildEnd))
		return plain; // corrected: the jump alone reaches nothing

	std::list<EntityTask> route = first;
	EntityTask jump;
	jump.action = eActionMoveTransporter;
	jump.direction = GetGridDistance(pads[padB], pads[padA], false).m_uiDirection;
	// The task gets its own copy of the pad's position.
	jump.target = std::make_shared<EntityPos>(pads[padB]);
	route.push_back(jump);
	route.insert(route.end(), second.begin(), second.end());
	// Routes are compared by number of tasks, not by cost, and a tie goes to the pads: legs of 5
	// and 6 tasks plus the jump make 12 and beat a plain route of 12.
	if (plain.empty() || route.size() <= plain.size())
		return route;
	return plain;
}
