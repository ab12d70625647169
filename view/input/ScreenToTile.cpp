#include <cmath>

#include "view/resources/GameResources.h"
#include "view/IsometricView.h"

namespace
{
// The tile guide's red values of the four corners outside the diamond.
uint32_t RegionOfGuideRed(uint32_t red)
{
	switch (red)
	{
	case 255: return 1;
	case 254: return 2;
	case 253: return 3;
	case 252: return 4;
	default: return 0;
	}
}

// The same diamond the tiles are drawn with, for a screen without a guide.
uint32_t RegionOfDiamond(uint32_t x, uint32_t y)
{
	const double dx = x + 0.5 - 32.0;
	const double dy = y + 0.5 - 16.0;
	if (std::fabs(dx) / 32.0 + std::fabs(dy) / 16.0 <= 1.0)
		return 0;
	if (dy < 0.0)
		return dx < 0.0 ? 1 : 2;
	return dx < 0.0 ? 3 : 4;
}
}

void CIsometricView::BuildMouseMap()
{
	// The catalogue keeps the guide's red channel; a catalogue without it
	// (a screen tested without files) gets the diamond itself.
	const TileGuidePixels& guide = GetResources().m_tileGuidePixels;
	const bool bGuide = guide.m_uiWidth >= 64 && guide.m_uiHeight >= 32;
	for (uint32_t y = 0; y < 32; ++y)
		for (uint32_t x = 0; x < 64; ++x)
		{
			const uint32_t region = bGuide ? RegionOfGuideRed(guide.RedAt(static_cast<int>(x), static_cast<int>(y)))
			                               : RegionOfDiamond(x, y);
			m_uiMouseMap[y][x] = static_cast<uint8_t>(region);
		}
}

uint32_t CIsometricView::GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY)
{
	// The managers' step code passes offsets inside the tile; anything else
	// is treated as inside the diamond.
	if (pixelX >= 64 || pixelY >= 32)
		return 0;
	return m_uiMouseMap[pixelY][pixelX];
}

TilePick CIsometricView::ScreenToTilePosition(uint32_t pixelX, uint32_t pixelY) const
{
	TilePick pick;
	pick.uiColumn = pixelX >> 6;
	pick.uiRow = 2 * (pixelY >> 5) + 1;
	const uint32_t lx = pixelX & 63;
	const uint32_t ly = pixelY & 31;
	const int x = static_cast<int>(lx);
	const int y = static_cast<int>(ly);
	switch (m_uiMouseMap[ly][lx])
	{
	case 1:
		pick.uiRow -= 1;
		pick.iOffsetX = x;
		pick.iOffsetY = y;
		break;
	case 2:
		pick.uiColumn += 1;
		pick.uiRow -= 1;
		pick.iOffsetX = x - 64;
		pick.iOffsetY = y;
		break;
	case 3:
		pick.uiRow += 1;
		pick.iOffsetX = x;
		pick.iOffsetY = y - 32;
		break;
	case 4:
		pick.uiColumn += 1;
		pick.uiRow += 1;
		pick.iOffsetX = x - 64;
		pick.iOffsetY = y - 32;
		break;
	default:
		pick.iOffsetX = x - 32;
		pick.iOffsetY = y - 16;
		break;
	}
	return pick;
}

void CIsometricView::PickSignedCell(int64_t worldX, int64_t worldY, int64_t& column, int64_t& row) const
{
	// Floor division, so that the pixels just left of and above the world's
	// first tiles still find the halves of the even-row cells of column 0
	// and row 0 that reach there.
	const int64_t tileX = worldX >= 0 ? worldX / 64 : (worldX - 63) / 64;
	const int64_t tileY = worldY >= 0 ? worldY / 32 : (worldY - 31) / 32;
	const uint32_t lx = static_cast<uint32_t>(worldX - tileX * 64);
	const uint32_t ly = static_cast<uint32_t>(worldY - tileY * 32);
	column = tileX;
	row = 2 * tileY + 1;
	switch (m_uiMouseMap[ly][lx])
	{
	case 1: row -= 1; break;
	case 2: column += 1; row -= 1; break;
	case 3: row += 1; break;
	case 4: column += 1; row += 1; break;
	default: break;
	}
}

bool CIsometricView::PickCellAtWorldPixel(int64_t worldX, int64_t worldY, uint32_t& column, uint32_t& row) const
{
	int64_t pickColumn = 0;
	int64_t pickRow = 0;
	PickSignedCell(worldX, worldY, pickColumn, pickRow);
	if (pickColumn < 0 || pickRow < 0 || pickColumn >= kInvalidCoordinate || pickRow >= kInvalidCoordinate)
		return false;
	column = static_cast<uint32_t>(pickColumn);
	row = static_cast<uint32_t>(pickRow);
	return true;
}

void CIsometricView::GetPointerWorldPixel(uint32_t pointerX, uint32_t pointerY, int64_t& worldX, int64_t& worldY) const
{
	// The camera stands at the reference point of the first visible cell
	// moved by its pixel shift, and the top diamond of a view-layer block
	// has its centre 16 pixels right of and below its reference point less
	// the camera: the geometry the world is drawn with, read backwards.
	const int64_t cameraX =
	    static_cast<int64_t>(m_uiViewColumn) * 64 + ((m_uiViewRow & 1) != 0 ? 32 : 0) + m_iShiftX;
	const int64_t cameraY = static_cast<int64_t>(m_uiViewRow) * 16 + m_iShiftY;
	worldX = static_cast<int64_t>(pointerX) - 16 + cameraX;
	worldY = static_cast<int64_t>(pointerY) - 16 + cameraY;
}

bool CIsometricView::PickCellAtPointer(uint32_t pointerX, uint32_t pointerY, uint32_t& column, uint32_t& row) const
{
	int64_t worldX = 0;
	int64_t worldY = 0;
	GetPointerWorldPixel(pointerX, pointerY, worldX, worldY);
	return PickCellAtWorldPixel(worldX, worldY, column, row);
}
