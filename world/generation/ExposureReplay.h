#pragma once
#include <cstdint>

#include "world/EntityPos.h"
#include "world/GridGeometry.h"
#include "world/WorldBlock.h"

// The world map's edge update of one cell (CWorldMap::UpdateBlockExposure),
// with the emptiness of the cells around it asked of isEmpty instead of read
// from the grid: for replaying, after the fact and on worker threads, the
// updates that a stage made while it turned cells into air, each with the
// world as it stood at that moment. isEmpty(pos) is asked only for positions
// inside the grid; block is the cell at pos, which the caller owns.
struct ReplayGridSize
{
	uint32_t uiLevels = 0;
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;

	bool IsInside(const EntityPos& pos) const { return pos.z < uiLevels && pos.x < uiColumns && pos.y < uiRows; }
};

template <typename IsEmptyFunction>
void ReplayBlockExposure(CWorldBlock& block, const EntityPos& pos, const ReplayGridSize& size,
                         const IsEmptyFunction& isEmpty)
{
	if (isEmpty(pos))
		return;

	if (pos.y == 0 || (pos.y % 2 == 0 && pos.x == 0))
		block.SetExposureUpLeft(true);
	else
	{
		EntityPos upLeft = pos;
		StepUpLeft(upLeft);
		if (size.IsInside(upLeft))
			block.SetExposureUpLeft(isEmpty(upLeft));
	}

	if (pos.y == 0)
		block.SetExposureUpRight(true);
	else
	{
		EntityPos upRight = pos;
		StepUpRight(upRight);
		if (size.IsInside(upRight))
			block.SetExposureUpRight(isEmpty(upRight));
	}

	if (pos.z == 0)
		return;
	if (!isEmpty(EntityPos(pos.x, pos.y, pos.z - 1)))
	{
		block.SetExposureDownLeft(false);
		block.SetExposureDownRight(false);
		return;
	}
	const auto sideOpen = [&](EntityPos side) {
		if (!size.IsInside(side) || !isEmpty(side))
			return false;
		--side.z;
		return size.IsInside(side) && isEmpty(side);
	};
	EntityPos downLeft = pos;
	StepDownLeft(downLeft);
	block.SetExposureDownLeft(sideOpen(downLeft));
	EntityPos downRight = pos;
	StepDownRight(downRight);
	block.SetExposureDownRight(sideOpen(downRight));
}

// The edge updates of destroying the cell at pos (CWorldMap::DestroyBlock and
// UpdateBlockExposureAround): the cell's own upper edges cleared, then the
// cells down-left and down-right of it, and above it and above its up-left
// and up-right neighbours, updated. Only the cells for which owns(pos) holds are written;
// isEmpty must already count the destroyed cell as air.
template <typename OwnsFunction, typename CellFunction, typename IsEmptyFunction>
void ReplayDestroyedCellEdges(const EntityPos& pos, const ReplayGridSize& size, const OwnsFunction& owns,
                              const CellFunction& cell, const IsEmptyFunction& isEmpty)
{
	if (owns(pos))
	{
		CWorldBlock& block = cell(pos);
		block.SetExposureUpLeft(false);
		block.SetExposureUpRight(false);
	}
	const auto update = [&](const EntityPos& target) {
		if (size.IsInside(target) && owns(target))
			ReplayBlockExposure(cell(target), target, size, isEmpty);
	};
	EntityPos downLeft = pos;
	StepDownLeft(downLeft);
	update(downLeft);
	EntityPos downRight = pos;
	StepDownRight(downRight);
	update(downRight);
	const EntityPos above(pos.x, pos.y, pos.z + 1);
	update(above);
	EntityPos upLeft = above;
	StepUpLeft(upLeft);
	update(upLeft);
	EntityPos upRight = above;
	StepUpRight(upRight);
	update(upRight);
}
