/*
 * Does the arithmetic of the staggered grid: single steps in eight directions, distances, two-leg
 * diagonal paths, and the areas and view wedges built from them. The step functions hold the row
 * parity rules, and the walks go through StepInDirection, so a change to a step reaches the paths,
 * areas and wedges. GetGridArea combines the direction from GetGridDistance with the legs from
 * GetDiagonalLegs, which must agree on the main diagonal. Steps refuse to go below row or column 0
 * but know no upper limit; only the wedge query takes the world's size into account.
 */
#include "world/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Odd rows sit half a column to the right, which is why the diagonal steps and the distance
	// rounding depend on parity.
	constexpr bool IsOddRow(uint32_t row) { return (row & 1u) != 0; }

	// Screen coordinates in wrapping 32-bit arithmetic read as signed.
	int32_t ScreenX(const EntityPos& pos) { return static_cast<int32_t>(pos.x * 64u + (IsOddRow(pos.y) ? 32u : 0u)); }
	// A row is 16 high and a column 64 wide, so one diagonal step moves 32 across and 16 down or
	// up, and a straight vertical step covers two rows.
	int32_t ScreenY(const EntityPos& pos) { return static_cast<int32_t>(pos.y * 16u); }

	uint32_t AbsoluteDifference(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

	// Compass order: up, up-right, right, down-right, down, down-left, left, up-left.
	constexpr uint32_t kCompassOrder[kGridDirectionCount] = {
		eGridDirectionUp, eGridDirectionUpRight, eGridDirectionRight, eGridDirectionDownRight,
		eGridDirectionDown, eGridDirectionDownLeft, eGridDirectionLeft, eGridDirectionUpLeft,
	};

	// Turns a direction code into its place around the circle, since the codes themselves do not
	// run in circular order. An unknown code gets 0, the same as up, so callers check the range
	// first.
	uint32_t GetCompassIndex(uint32_t direction)
	{
		for (uint32_t i = 0; i < kGridDirectionCount; ++i)
			if (kCompassOrder[i] == direction)
				return i;
		return 0;
	}

	// Indexed by direction code; the opposite and wedge tables use the same order, so all of them
	// must change together.
	constexpr GridStepFunction kStepFunctions[kGridDirectionCount] = {
		StepUp, StepDown, StepRight, StepLeft, StepUpLeft, StepUpRight, StepDownLeft, StepDownRight,
	};

	// Cells a walker has reached, with the pass in which it first got there.
	// Walks are at most 17 cells long, so a flat list is the quickest set.
	struct DiagonalWalker
	{
		EntityPos m_pos;
		uint32_t m_uiDirection = 0;
		std::vector<std::pair<EntityPos, uint32_t>> m_vecReached;

		DiagonalWalker(const EntityPos& start, uint32_t direction) : m_pos(start), m_uiDirection(direction)
		{
			// The start counts as pass 0, so an end lying exactly on the main diagonal is matched
			// with a second leg of 0 steps.
			m_vecReached.emplace_back(start, 0);
		}

		void Step(uint32_t pass)
		{
			StepInDirection(m_pos, m_uiDirection);
			// A refused step leaves the position unchanged, so the cell is already listed and
			// keeps its earlier pass.
			if (!FindPass(m_pos, nullptr))
				m_vecReached.emplace_back(m_pos, pass);
		}

		bool FindPass(const EntityPos& pos, uint32_t* pPass) const
		{
			for (const auto& reached : m_vecReached)
			{
				if (reached.first == pos)
				{
					if (pPass != nullptr)
						*pPass = reached.second;
					return true;
				}
			}
			return false;
		}
	};

	constexpr uint32_t kMaxDiagonalLegSteps = 16;

	// How to sweep a wedge for one facing: walk out along the spine, then across along the row
	// direction. The flag selects rows that grow with their number instead of rows of full range.
	struct ViewWedgeShape
	{
		uint32_t m_uiSpine;
		uint32_t m_uiRow;
		bool m_bDiagonal;
	};

	constexpr ViewWedgeShape kViewWedgeShapes[kGridDirectionCount] = {
		{eGridDirectionUpLeft, eGridDirectionUpRight, false},    // up
		{eGridDirectionDownRight, eGridDirectionDownLeft, false}, // down
		{eGridDirectionUpRight, eGridDirectionDownRight, false},  // right
		{eGridDirectionDownLeft, eGridDirectionUpLeft, false},    // left
		{eGridDirectionLeft, eGridDirectionUpRight, true},        // up-left
		{eGridDirectionUp, eGridDirectionDownRight, true},        // up-right
		{eGridDirectionDown, eGridDirectionUpLeft, true},         // down-left
		{eGridDirectionRight, eGridDirectionDownLeft, true},      // down-right
	};
}

uint32_t GetOppositeDirection(uint32_t direction)
{
	constexpr uint32_t kOpposite[kGridDirectionCount] = {
		eGridDirectionDown, eGridDirectionUp, eGridDirectionLeft, eGridDirectionRight,
		eGridDirectionDownRight, eGridDirectionDownLeft, eGridDirectionUpRight, eGridDirectionUpLeft,
	};
	return direction < kGridDirectionCount ? kOpposite[direction] : direction;
}

bool StepUp(EntityPos& pos)
{
	// Moving two rows keeps the parity, so the column stays the same; rows 0 and 1 have nothing
	// two rows above.
	if (pos.y < 2)
		return false;
	pos.y -= 2;
	return true;
}

bool StepDown(EntityPos& pos)
{
	pos.y += 2;
	return true;
}

bool StepLeft(EntityPos& pos)
{
	if (pos.x == 0)
		return false;
	pos.x -= 1;
	return true;
}

bool StepRight(EntityPos& pos)
{
	pos.x += 1;
	return true;
}

bool StepUpLeft(EntityPos& pos)
{
	if (pos.y == 0)
		return false;
	// From an even row the upper left neighbour is one column back, from an odd row it has the
	// same column: (3,4) goes to (2,3), but (3,5) to (3,4). Both refusals come before any write,
	// so a failed step never leaves the position half moved.
	if (!IsOddRow(pos.y))
	{
		if (pos.x == 0)
			return false;
		pos.x -= 1;
	}
	pos.y -= 1;
	return true;
}

bool StepUpRight(EntityPos& pos)
{
	if (pos.y == 0)
		return false;
	// Parity must be read before the row changes, since the step flips it: (3,5) goes to (4,4),
	// but (3,4) to (3,3).
	if (IsOddRow(pos.y))
		pos.x += 1;
	pos.y -= 1;
	return true;
}

bool StepDownLeft(EntityPos& pos)
{
	if (!IsOddRow(pos.y))
	{
		if (pos.x == 0)
			return false;
		pos.x -= 1;
	}
	pos.y += 1;
	return true;
}

bool StepDownRight(EntityPos& pos)
{
	if (IsOddRow(pos.y))
		pos.x += 1;
	pos.y += 1;
	return true;
}

GridStepFunction GetStepFunction(uint32_t direction)
{
	return direction < kGridDirectionCount ? kStepFunctions[direction] : nullptr;
}

bool StepInDirection(EntityPos& pos, uint32_t direction)
{
	const GridStepFunction pStep = GetStepFunction(direction);
	return pStep != nullptr && pStep(pos);
}

// Compares column and row only; the level plays no part. With bDiagonalOnly the straight
// directions are skipped, and equal cells give down-right with distance 0.
GridDistance GetGridDistance(const EntityPos& target, const EntityPos& origin, bool bDiagonalOnly)
{
	const uint32_t dx = AbsoluteDifference(target.x, origin.x);
	const uint32_t dy = AbsoluteDifference(target.y, origin.y);
	// Subtracting as unsigned lets large coordinates wrap instead of overflowing a signed integer.
	const int32_t deltaScreenX = static_cast<int32_t>(static_cast<uint32_t>(ScreenX(target)) - static_cast<uint32_t>(ScreenX(origin)));
	const int32_t deltaScreenY = static_cast<int32_t>(static_cast<uint32_t>(ScreenY(target)) - static_cast<uint32_t>(ScreenY(origin)));

	GridDistance result;
	// Half steps round up from an even origin row and down from an odd one,
	// the other way round toward the left: that is where the staggered rows
	// give or take the half column.
	bool bRoundUpFromEvenRow = true;
	if (deltaScreenX == 0 && !bDiagonalOnly)
		result.m_uiDirection = deltaScreenY >= 0 ? eGridDirectionDown : eGridDirectionUp;
	else if (deltaScreenY == 0 && !bDiagonalOnly)
		result.m_uiDirection = deltaScreenX < 0 ? eGridDirectionLeft : eGridDirectionRight;
	else if (deltaScreenX >= 0)
		result.m_uiDirection = deltaScreenY >= 0 ? eGridDirectionDownRight : eGridDirectionUpRight;
	else
	{
		result.m_uiDirection = deltaScreenY >= 0 ? eGridDirectionDownLeft : eGridDirectionUpLeft;
		bRoundUpFromEvenRow = false;
	}

	// Only an odd row difference leaves a half to round. From (5,4) to (6,7) it is 1.5 + 1 = 2.5,
	// rounded up to 3 from the even row, which matches the three down-right steps through (5,5)
	// and (6,6).
	const double distance = dy * 0.5 + dx;
	const bool bRoundUp = IsOddRow(origin.y) ? !bRoundUpFromEvenRow : bRoundUpFromEvenRow;
	result.m_uiDistance = static_cast<uint32_t>(bRoundUp ? std::ceil(distance) : std::floor(distance));
	return result;
}

// Walks from the start along the main diagonal while two walkers leave the end both ways along the
// other diagonal, until the trails meet. From (5,4) to (7,4) the trail goes down-right to (6,6),
// which the down-left walker reaches in pass 2, giving 2 steps down-right and then 2 up-right.
DiagonalLegs GetDiagonalLegs(const EntityPos& start, const EntityPos& end)
{
	DiagonalLegs result;
	if (start == end)
		return result;

	// Steps never change the level, and cells are compared with all three coordinates, so the end
	// must be moved to the start's level to be met.
	const EntityPos endOnLevel(end.x, end.y, start.z);
	const GridDistance main = GetGridDistance(endOnLevel, start, true);
	const bool bMainAlongUpLeftAxis = main.m_uiDirection == eGridDirectionUpLeft || main.m_uiDirection == eGridDirectionDownRight;
	DiagonalWalker first(endOnLevel, bMainAlongUpLeftAxis ? eGridDirectionUpRight : eGridDirectionUpLeft);
	DiagonalWalker second(endOnLevel, bMainAlongUpLeftAxis ? eGridDirectionDownLeft : eGridDirectionDownRight);

	std::vector<EntityPos> vecTrail;
	vecTrail.reserve(kMaxDiagonalLegSteps);
	EntityPos walker = start;
	for (uint32_t pass = 1; pass <= kMaxDiagonalLegSteps; ++pass)
	{
		StepInDirection(walker, main.m_uiDirection);
		vecTrail.push_back(walker);
		first.Step(pass);
		second.Step(pass);

		for (const EntityPos& cell : vecTrail)
		{
			uint32_t secondLegSteps = 0;
			const DiagonalWalker* pMatched = nullptr;
			if (first.FindPass(cell, &secondLegSteps))
				pMatched = &first;
			else if (second.FindPass(cell, &secondLegSteps))
				pMatched = &second;
			if (pMatched != nullptr)
			{
				result.m_uiFirstLegSteps = static_cast<uint32_t>(vecTrail.size());
				result.m_uiSecondLegSteps = secondLegSteps;
				// The walker came from the end, so the second leg runs against its direction.
				result.m_uiSecondLegDirection = GetOppositeDirection(pMatched->m_uiDirection);
				result.m_bHasSecondLegDirection = true;
				return result;
			}
		}
	}

	// Reached when nothing meets within 16 passes, or when the two cells differ only in level. The
	// zero second leg makes GetGridArea return just the edge.
	result.m_uiFirstLegSteps = main.m_uiDistance;
	result.m_uiSecondLegSteps = 0;
	result.m_uiSecondLegDirection = eGridDirectionUp;
	result.m_bHasSecondLegDirection = true;
	return result;
}

// Lays out the first leg as an edge, then sweeps each edge cell along the second leg. For (5,4)
// and (7,4) that is 3 edge cells times 3, so 9 cells, all on the start's level. A step refused at
// row or column 0 lists the same cell again.
std::vector<EntityPos> GetGridArea(const EntityPos& corner, const EntityPos& start)
{
	const uint32_t direction = GetGridDistance(corner, start, true).m_uiDirection;
	const DiagonalLegs legs = GetDiagonalLegs(start, corner);

	std::vector<EntityPos> vecEdge;
	vecEdge.reserve(legs.m_uiFirstLegSteps + 1);
	EntityPos cell = start;
	vecEdge.push_back(cell);
	for (uint32_t i = 0; i < legs.m_uiFirstLegSteps; ++i)
	{
		StepInDirection(cell, direction);
		vecEdge.push_back(cell);
	}
	if (legs.m_uiSecondLegSteps == 0)
		return vecEdge;

	std::vector<EntityPos> vecArea;
	vecArea.reserve(vecEdge.size() * (legs.m_uiSecondLegSteps + 1));
	for (const EntityPos& edgeCell : vecEdge)
	{
		EntityPos across = edgeCell;
		vecArea.push_back(across);
		for (uint32_t i = 0; i < legs.m_uiSecondLegSteps; ++i)
		{
			StepInDirection(across, legs.m_uiSecondLegDirection);
			vecArea.push_back(across);
		}
	}
	return vecArea;
}

uint32_t BoundReachToGrid(const EntityPos& origin, uint32_t reach, const GridExtent& extent)
{
	const auto furthest = [](uint32_t from, uint32_t size) -> uint64_t
	{
		const uint64_t last = size > 0 ? size - 1 : 0;
		// An origin outside the grid has to be caught first, or last - from would wrap to a huge
		// value.
		return from > last ? from : std::max<uint64_t>(from, last - from);
	};
	// The grid distance is columns plus half the rows, rounded either way.
	const uint64_t bound = furthest(origin.x, extent.m_uiColumns) + (furthest(origin.y, extent.m_uiRows) + 1) / 2 + 1;
	// With 100 columns, 200 rows and origin (10,20) the bound is 89 + 90 + 1 = 180, so a reach of
	// 500 becomes 180 and one of 50 stays.
	return bound < reach ? static_cast<uint32_t>(bound) : reach;
}

std::vector<EntityPos> GetPositionsInViewWedge(const EntityPos& origin, uint32_t facing, uint32_t range,
                                               const GridExtent& extent)
{
	const ViewWedgeShape& shape = kViewWedgeShapes[facing < kGridDirectionCount ? facing : eGridDirectionUp];
	// Row r lies at least r steps away, so the rows past the bound hold no
	// cell of the world.
	const uint32_t rows = BoundReachToGrid(origin, range, extent);
	// A row that walks up or left ends at the world's top or left edge
	// within the world's size (and ends the query there); one that walks
	// down and right is never refused and, once outside the world, stays
	// outside, so its rest is left out.
	const bool bRowRunsAway = shape.m_uiRow == eGridDirectionDownRight;
	std::vector<EntityPos> vecCells;
	for (uint32_t row = 1; row <= rows; ++row)
	{
		// Each row starts again from the origin, so the spine cells of earlier rows appear
		// repeatedly in the result.
		EntityPos cell = origin;
		for (uint32_t i = 0; i < row; ++i)
		{
			StepInDirection(cell, shape.m_uiSpine);
			vecCells.push_back(cell);
		}
		// On a diagonal facing, 2 * row steps would land on the straight axis at the wedge's far
		// side; one fewer stops just before it. Row 3 takes 5 steps.
		const uint32_t rowSteps = shape.m_bDiagonal ? 2 * row - 1 : range;
		for (uint32_t i = 0; i < rowSteps; ++i)
		{
			if (!StepInDirection(cell, shape.m_uiRow))
				return vecCells;
			vecCells.push_back(cell);
			if (bRowRunsAway && (cell.x >= extent.m_uiColumns || cell.y >= extent.m_uiRows))
				break;
		}
	}
	return vecCells;
}

bool IsDirectionInFieldOfView(uint32_t direction, uint32_t facing)
{
	if (direction >= kGridDirectionCount)
		return false;
	const uint32_t facingIndex = GetCompassIndex(facing < kGridDirectionCount ? facing : eGridDirectionUp);
	const uint32_t directionIndex = GetCompassIndex(direction);
	// Adding the count keeps the subtraction from going below zero. Facing up (0) and looking
	// up-left (7) gives 7, one place counterclockwise, which is in view.
	const uint32_t offset = (directionIndex + kGridDirectionCount - facingIndex) % kGridDirectionCount;
	return offset == 0 || offset == 1 || offset == kGridDirectionCount - 1;
}
