#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

#include "units/entity/EntityTask.h"
#include "world/EntityPos.h"

class CEntityManager;
class CGameLogic;
class CWorldMap;

// The path search written the slow, obvious way, one step after the other,
// to hold the real search to: a pool of nodes that grows only after a search
// overflowed it, an open list scanned in full for every selection and every
// visited test, and the closed cells in an ordered map. Every tried neighbour
// takes a node, and so does every selection (the copy that goes into the
// closed map).
//
// Where the plain rules would give a route a unit cannot walk, it makes the
// real search's two corrections: a grid step refused at column or row 0 is
// not tried (it would name the cell above or below the current one), and a
// climbing step never digs (the block at its new head height is out of a
// mining unit's reach).
class CReferencePathfinder
{
public:
	CReferencePathfinder();

	void ResizeNodePool(uint32_t nodes) { m_vecPool.resize(nodes); }
	size_t GetPoolSize() const { return m_vecPool.size(); }
	// Nodes the last search took, from the pool and beyond it.
	uint32_t GetNodesTaken() const { return m_uNodesUsed + static_cast<uint32_t>(m_deqOverflow.size()); }

	bool FindPath(std::list<EntityTask>& tasks, const EntityPos& start, const CEntityManager& entityManager,
	              bool bPlayerSide, bool bAdjacentEnd, bool bBuildEnd, bool bDigging, uint32_t limit,
	              const EntityPos& target, const CWorldMap& world);

private:
	struct Node
	{
		uint32_t x = 0;
		uint32_t y = 0;
		uint32_t z = 0;
		uint32_t uDirectionMoved = 0;
		int32_t iCost = 0;
		int32_t iEstimate = 0;
		Node* pParent = nullptr;
	};

	Node* TakeNode();

	bool m_bOverflow = false;
	uint32_t m_uNodesUsed = 0;
	std::vector<Node> m_vecPool;
	std::deque<Node> m_deqOverflow;
};

// The pad planner over the reference search, written out the same slow way,
// with the real planner's correction: a pad route whose last leg is empty
// counts only when the unit wants to stand on the far pad itself.
std::list<EntityTask> ReferenceFindPathUsingTransporters(CReferencePathfinder& pathfinder, const EntityPos& start,
                                                         const EntityPos& target, const CWorldMap& world,
                                                         const CEntityManager& entityManager,
                                                         const CGameLogic& gameLogic, bool bPlayerSide,
                                                         bool bAdjacentEnd, bool bBuildEnd, bool bDigging,
                                                         uint32_t limit);

// The distance estimate worked out in floating point from the screen
// offsets, the way the grid distance is.
int32_t ReferenceEstimatePathCost(const EntityPos& from, const EntityPos& to);
