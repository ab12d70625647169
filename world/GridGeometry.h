#pragma once
#include <cstdint>
#include <vector>

#include "world/EntityPos.h"

// The staggered isometric grid: each level is a set of diamond cells, odd rows
// shifted half a tile right. On screen a cell sits at x * 64 (+32 on odd
// rows), y * 16: rows two apart are vertically adjacent, rows one apart are
// diagonal neighbours. Everything here is a pure function of positions.

// Directions are plain unsigned values 0..7 wherever they are stored.
enum EGridDirection : uint32_t
{
	eGridDirectionUp = 0,
	eGridDirectionDown = 1,
	eGridDirectionRight = 2,
	eGridDirectionLeft = 3,
	eGridDirectionUpLeft = 4,
	eGridDirectionUpRight = 5,
	eGridDirectionDownLeft = 6,
	eGridDirectionDownRight = 7,
};

constexpr uint32_t kGridDirectionCount = 8;

// Up and down pair, right and left, up-left and down-right, up-right and
// down-left. A direction above 7 is returned unchanged.
uint32_t GetOppositeDirection(uint32_t direction);

// One-cell steps. Each returns whether it moved; a refused step (at the top or
// left edge) leaves the position unchanged. Steps are never refused at the
// bottom or right edge: a cell outside the world is one the map has no block
// for. Steps never change z.
using GridStepFunction = bool (*)(EntityPos& pos);
bool StepUp(EntityPos& pos);
bool StepDown(EntityPos& pos);
bool StepLeft(EntityPos& pos);
bool StepRight(EntityPos& pos);
bool StepUpLeft(EntityPos& pos);
bool StepUpRight(EntityPos& pos);
bool StepDownLeft(EntityPos& pos);
bool StepDownRight(EntityPos& pos);

// The step function of a direction; null above 7.
GridStepFunction GetStepFunction(uint32_t direction);

// False, unchanged, for a direction above 7.
bool StepInDirection(EntityPos& pos, uint32_t direction);

struct GridDistance
{
	uint32_t m_uiDistance = 0; // least number of single steps on one level
	uint32_t m_uiDirection = 0; // 0..7 from origin toward target
};

// With bDiagonalOnly the direction is always one of the diagonals 4..7.
GridDistance GetGridDistance(const EntityPos& target, const EntityPos& origin, bool bDiagonalOnly);

struct DiagonalLegs
{
	uint32_t m_uiFirstLegSteps = 0; // along the main diagonal from start
	uint32_t m_uiSecondLegSteps = 0;
	uint32_t m_uiSecondLegDirection = 0;
	bool m_bHasSecondLegDirection = false; // false only when start equals end
};

// Splits the way from start to end (taken on start's level) into a run along
// one diagonal and a run along the perpendicular one, each of at most 16
// steps; when no such split exists the first leg is the grid distance and the
// second leg is empty.
DiagonalLegs GetDiagonalLegs(const EntityPos& start, const EntityPos& end);

// The cells of the parallelogram a mouse drag spans from start to corner,
// start first and corner last.
std::vector<EntityPos> GetGridArea(const EntityPos& corner, const EntityPos& start);

// The columns and rows of one level of a world. The queries that take a
// reach or radius get it, because their work grows with the square of the
// reach and a reach can come from outside (a unit's perception is read from
// its saved file): they cut the reach to the furthest cell of the world.
struct GridExtent
{
	uint32_t m_uiColumns = 0;
	uint32_t m_uiRows = 0;
};

// The reach, cut to one more than the grid distance from origin to the
// furthest cell of the extent (origin itself may lie outside it): every cell
// further away than that lies outside the world, so a query with the cut
// reach finds the same cells of the world as with the whole reach.
uint32_t BoundReachToGrid(const EntityPos& origin, uint32_t reach, const GridExtent& extent);

// The cells in front of origin when facing a direction, out to range rows.
// A facing above 7 counts as up. Its work is bounded by the extent, whatever
// the range: rows beyond BoundReachToGrid and the part of a row that has run
// off the world's right or bottom edge for good are left out, so the cells
// outside the world it gives may be fewer, those inside are the same.
std::vector<EntityPos> GetPositionsInViewWedge(const EntityPos& origin, uint32_t facing, uint32_t range,
                                               const GridExtent& extent);

// True for the facing itself and its two compass neighbours. A facing above 7
// counts as up; a direction above 7 matches nothing.
bool IsDirectionInFieldOfView(uint32_t direction, uint32_t facing);
