/*
 * Works out positions for the map and for alerts without drawing anything. ComputeMapViewLayout
 * chooses the window of cells around the centre of the view, and GetMapCellBox needs that same
 * layout to turn a cell into pixels. The window is not cut to the world, so callers must skip
 * cells outside it. PlaceAlert is independent of both.
 */
#include "view/panels/MapViewLayout.h"

#include <algorithm>

namespace
{
constexpr int64_t kAlertEdgeInset = 128;
}

MapViewLayout ComputeMapViewLayout(uint32_t viewColumn, uint32_t viewRow, uint32_t visibleColumns,
                                   uint32_t visibleRows, uint32_t width, uint32_t height)
{
	MapViewLayout layout;
	layout.iColumns = (static_cast<int64_t>(width) + kMapCellSize - 1) / kMapCellSize;
	layout.iRows = (static_cast<int64_t>(height) + kMapRowStep - 1) / kMapRowStep;
	const int64_t centreColumn = static_cast<int64_t>(viewColumn + visibleColumns * 0.5);
	const int64_t centreRow = static_cast<int64_t>(viewRow + visibleRows * 0.5);
	// The halves are whole numbers, so an odd count loses one: 13 columns give 6 on either side of
	// the start, 12 in all.
	layout.iFirstColumn = centreColumn - layout.iColumns / 2;
	layout.iEndColumn = centreColumn + layout.iColumns / 2;
	layout.iFirstRow = centreRow - layout.iRows / 2;
	layout.iEndRow = centreRow + layout.iRows / 2;
	return layout;
}

MapCellBox GetMapCellBox(const MapViewLayout& layout, int32_t left, int32_t top, int64_t column, int64_t row)
{
	MapCellBox box;
	// Odd rows are moved right by 8, half the width of a cell's diamond, so that neighbouring rows
	// interlock.
	box.iX = static_cast<int32_t>(left + kMapCellSize * (column - layout.iFirstColumn) + ((row & 1) != 0 ? 8 : 0));
	box.iY = static_cast<int32_t>(top + kMapRowStep * (row - layout.iFirstRow));
	return box;
}

AlertPlacement PlaceAlert(uint32_t column, uint32_t row, const AlertArea& area)
{
	const int64_t x = column;
	const int64_t y = row;
	const int64_t width = area.uiScreenWidth;
	const int64_t height = area.uiScreenHeight;
	AlertPlacement placement;
	bool bLeft = false;
	bool bRight = false;
	bool bUp = false;
	bool bDown = false;
	if (x < area.iFirstColumn)
	{
		placement.iX = kAlertEdgeInset;
		bLeft = true;
	}
	else if (x > area.iLastColumn)
	{
		placement.iX = width - kAlertEdgeInset;
		bRight = true;
	}
	else
		placement.iX = (x - area.iFirstColumn) * area.uiCellWidth;
	if (y < area.iFirstRow)
	{
		placement.iY = kAlertEdgeInset;
		bUp = true;
	}
	else if (y > area.iLastRow)
	{
		placement.iY = height - kAlertEdgeInset;
		bDown = true;
	}
	else
		placement.iY = (y - area.iFirstRow) * area.uiCellHeight;

	placement.bOffArea = bLeft || bRight || bUp || bDown;
	if (!placement.bOffArea)
		return placement;
	// A display narrower than two insets puts the arrow on its middle.
	const auto hold = [](int64_t value, int64_t extent) {
		const int64_t high = std::max(kAlertEdgeInset, extent - kAlertEdgeInset);
		return std::clamp(value, std::min(kAlertEdgeInset, high), high);
	};
	// An alert that is off in one direction only still has its cell's position in the other. On a
	// display 1080 high, a y of 20 is moved to 128 to keep the arrow off the edge.
	placement.iX = hold(placement.iX, width);
	placement.iY = hold(placement.iY, height);
	// At least one flag is set here, so with neither up nor down, not left can only mean right.
	if (bUp)
		placement.eArrow = bLeft ? eAlertNorthWest : bRight ? eAlertNorthEast : eAlertNorth;
	else if (bDown)
		placement.eArrow = bLeft ? eAlertSouthWest : bRight ? eAlertSouthEast : eAlertSouth;
	else
		placement.eArrow = bLeft ? eAlertWest : eAlertEast;
	return placement;
}
