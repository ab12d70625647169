#include "world/LineOfSight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "world/WorldMap.h"

namespace
{
	constexpr double kStepPixels = 6.0;
	constexpr int kMaxSteps = 500;
	constexpr double kLevelPixels = 40.0;

	struct CellXY
	{
		int64_t x;
		int64_t y;
	};

	inline int64_t FloorToInt(double d)
	{
		const int64_t truncated = static_cast<int64_t>(d);
		return d < static_cast<double>(truncated) ? truncated - 1 : truncated;
	}

	// The diamond (64 x 32, centred on the cell's point) that holds a screen
	// point. Rows r and r + 1 interlock, so the nearer centre in the diamond
	// metric of the two candidate rows wins; ties go to the upper row.
	CellXY PointToCell(double px, double py)
	{
		const int64_t firstRow = FloorToInt(py * (1.0 / 16.0));
		CellXY best{0, 0};
		double bestScore = 1e300;
		for (int64_t row = firstRow; row <= firstRow + 1; ++row)
		{
			const double shift = (row & 1) != 0 ? 32.0 : 0.0;
			const int64_t column = FloorToInt((px - shift) * (1.0 / 64.0) + 0.5);
			const double score = std::fabs(px - (column * 64.0 + shift)) * (1.0 / 32.0) + std::fabs(py - row * 16.0) * (1.0 / 16.0);
			if (score < bestScore)
			{
				bestScore = score;
				best = {column, row};
			}
		}
		return best;
	}

	double CellPointX(const EntityPos& pos) { return pos.x * 64.0 + ((pos.y & 1) != 0 ? 32.0 : 0.0); }
	double CellPointY(const EntityPos& pos) { return pos.y * 16.0; }
}

bool HasLineOfSightOnMap(const CWorldMap& world, const EntityPos& from, const EntityPos& to,
                         bool bUnitsBlock, int iFromAimX, int iFromAimY, int iToAimX, int iToAimY,
                         bool bSeeThroughBlocksBlock, bool bObjectsBlock, const UnitOnCellTest& unitOnCell)
{
	if (from == to)
		return true;
	if (bUnitsBlock)
	{
		const CWorldBlock* pTarget = world.GetBlock(to);
		if (pTarget == nullptr || pTarget->IsHidden())
			return false;
	}

	const double startX = CellPointX(from) + iFromAimX;
	const double startY = CellPointY(from) + iFromAimY;
	const double endX = CellPointX(to) + iToAimX;
	const double endY = CellPointY(to) + iToAimY;
	const double startLevel = from.z;
	const double endLevel = to.z;

	// The step length is measured on screen, where a level is 40 pixels high.
	const double dx = endX - startX;
	const double dy = (endY - endLevel * kLevelPixels) - (startY - startLevel * kLevelPixels);
	const double length = std::sqrt(dx * dx + dy * dy);
	// Kept as a double: a far end (an unset position) gives more steps than
	// an int holds, and only the first kMaxSteps are walked anyway.
	const double steps = std::max(1.0, std::ceil(length / kStepPixels));
	const int lastStep = steps < kMaxSteps ? static_cast<int>(steps) : kMaxSteps;

	const bool bSameLevel = from.z == to.z;
	int64_t previousX = from.x, previousY = from.y;
	for (int i = 1; i <= lastStep; ++i)
	{
		const double t = static_cast<double>(i) / steps;
		const CellXY cell = PointToCell(startX + (endX - startX) * t, startY + (endY - startY) * t);
		if (cell.x == to.x && cell.y == to.y)
			return true;
		// Several steps fall into each cell; a cell passed already answered.
		if (cell.x == previousX && cell.y == previousY && bSameLevel)
			continue;
		previousX = cell.x;
		previousY = cell.y;
		if ((cell.x == from.x && cell.y == from.y) || cell.x < 0 || cell.y < 0 || cell.x >= UINT32_MAX || cell.y >= UINT32_MAX)
			continue;
		const double level = bSameLevel ? startLevel : std::floor(startLevel + (endLevel - startLevel) * t + 0.5);
		if (level < 0 || level >= static_cast<double>(UINT32_MAX))
			continue;
		const EntityPos onLine(static_cast<uint32_t>(cell.x), static_cast<uint32_t>(cell.y), static_cast<uint32_t>(level));

		if (bUnitsBlock && unitOnCell && unitOnCell(onLine))
			return false;
		if (const CWorldBlock* pAbove = world.GetBlockAt(onLine.z + 1, onLine.x, onLine.y))
			if (!pAbove->IsEmpty() && (bSeeThroughBlocksBlock || !IsTransparentBlockType(pAbove->GetType())))
				return false;
		if (bObjectsBlock)
			if (const CWorldBlock* pHere = world.GetBlock(onLine))
				if (DoesSpriteBlockLineOfSight(pHere->GetSprite()))
					return false;
	}
	return true;
}
