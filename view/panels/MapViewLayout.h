#pragma once
#include <array>
#include <cstdint>

// The strategic map draws every world cell as a 16 x 16 diamond, rows 8
// pixels apart with odd rows shifted half a cell, centred on the centre of
// the world view. Columns and rows are signed here: near the world's top-left
// corner the map's first column and row lie before the world's first.
struct MapViewLayout
{
	int64_t iColumns = 0;     // C = ceil(width / 16)
	int64_t iRows = 0;        // R = ceil(height / 8)
	int64_t iFirstColumn = 0; // centre column - trunc(C / 2)
	int64_t iFirstRow = 0;
	int64_t iEndColumn = 0;   // centre column + trunc(C / 2), not drawn
	int64_t iEndRow = 0;
};

constexpr uint32_t kMapCellSize = 16;
constexpr uint32_t kMapRowStep = 8;

MapViewLayout ComputeMapViewLayout(uint32_t viewColumn, uint32_t viewRow, uint32_t visibleColumns,
                                   uint32_t visibleRows, uint32_t width, uint32_t height);

// The top-left corner of a cell's 16 x 16 box on a map drawn at (left, top).
struct MapCellBox
{
	int32_t iX = 0;
	int32_t iY = 0;
};
MapCellBox GetMapCellBox(const MapViewLayout& layout, int32_t left, int32_t top, int64_t column, int64_t row);

// ---- off-screen alerts -------------------------------------------------------------
// The area the screen shows, in cells with both ends inside, and how many
// pixels a cell takes (64 x 16 in the world view, 16 x 8 on the full map).
struct AlertArea
{
	int64_t iFirstColumn = 0;
	int64_t iFirstRow = 0;
	int64_t iLastColumn = 0;
	int64_t iLastRow = 0;
	uint32_t uiScreenWidth = 0;
	uint32_t uiScreenHeight = 0;
	uint32_t uiCellWidth = 0;
	uint32_t uiCellHeight = 0;
};

// The image of an alert set, in the order the sets are kept.
enum EAlertImage : uint32_t
{
	eAlertNorth = 0,
	eAlertSouth = 1,
	eAlertWest = 2,
	eAlertEast = 3,
	eAlertNorthWest = 4,
	eAlertNorthEast = 5,
	eAlertSouthWest = 6,
	eAlertSouthEast = 7,
	eAlertLevelAbove = 8,
	eAlertLevelBelow = 9,
};
constexpr uint32_t kAlertImageCount = 10;

// Where the alert of a cell goes. Off the area it is an arrow at the
// screen's edge, 128 pixels in, pointing the way to the cell; inside, the
// point is the cell's place on the screen (the level markers are chosen by
// the screen, which knows the view layer and the world).
struct AlertPlacement
{
	bool bOffArea = false;
	EAlertImage eArrow = eAlertNorth; // when off the area
	int64_t iX = 0;
	int64_t iY = 0;
};

AlertPlacement PlaceAlert(uint32_t column, uint32_t row, const AlertArea& area);
