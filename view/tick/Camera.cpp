// The camera: centring, the smooth pan, scrolling; and the pause.
#include <cmath>
#include <cstdint>

#include "view/IsometricView.h"
#include "view/tick/CameraPan.h"

namespace
{
// The first of n cells of a world of size cells, so that p lies mid-view;
// 0 when the world is no bigger than the view.
uint32_t CentredStart(uint32_t p, uint32_t n, uint32_t size)
{
	if (p < n / 2 || size <= n)
		return 0;
	if (p + n / 2 >= size)
		return size - n;
	return p - n / 2;
}

int64_t TileOriginX(uint32_t column, uint32_t row)
{
	return static_cast<int64_t>(column) * 64 + ((row & 1) != 0 ? 32 : 0);
}

int64_t TileOriginY(uint32_t row)
{
	return static_cast<int64_t>(row) * 16;
}
}

int64_t ComputePanStep(int64_t distance)
{
	int64_t step = static_cast<int64_t>(std::ceil(0.4 * static_cast<double>(distance)));
	if (step == 0)
		step = distance;
	else if (step >= 1 && step <= 3)
		step = distance <= 4 ? distance : 4;
	else if (step >= -3 && step <= -1)
		step = distance > -4 ? -4 : distance;
	return step;
}

void CIsometricView::CentreViewOnPosition(const EntityPos& pos)
{
	const uint32_t column = CentredStart(pos.x, m_uiVisibleColumns, m_WorldMap.GetColumns());
	uint32_t row = CentredStart(pos.y, m_uiVisibleRows, m_WorldMap.GetRows());
	if ((row & 1) != 0)
		++row;
	m_PanTarget = EntityPos(column, row, pos.z + 1);
}

void CIsometricView::CentreViewOnSelection()
{
	if (const auto spUnit = m_SelectedGroup.GetCurrentUnit())
		CentreViewOnPosition(spUnit->GetPosition());
}

void CIsometricView::UpdateCameraPan()
{
	if (!IsPanning())
		return;
	if (m_uiViewColumn == m_PanTarget.x && m_uiViewRow == m_PanTarget.y && m_uiViewLayer == m_PanTarget.z &&
	    m_iShiftX == 0 && m_iShiftY == 0)
	{
		m_PanTarget = EntityPos();
		return;
	}

	const int64_t cameraX = TileOriginX(m_uiViewColumn, m_uiViewRow) + m_iShiftX;
	const int64_t cameraY = TileOriginY(m_uiViewRow) + m_iShiftY;
	int64_t newX = cameraX + ComputePanStep(TileOriginX(m_PanTarget.x, m_PanTarget.y) - cameraX);
	int64_t newY = cameraY + ComputePanStep(TileOriginY(m_PanTarget.y) - cameraY);
	// An overshoot of the last few pixels must not take the camera past the
	// world's first tile: the screen-to-tile conversion knows no negative
	// pixels. The targets themselves never lie there.
	if (newX < 0)
		newX = 0;
	if (newY < 0)
		newY = 0;

	const TilePick pick = ScreenToTilePosition(static_cast<uint32_t>(newX), static_cast<uint32_t>(newY));
	m_uiViewColumn = pick.uiColumn;
	m_uiViewRow = pick.uiRow;
	m_iShiftX = pick.iOffsetX;
	m_iShiftY = pick.iOffsetY;
	m_uiViewLayer = m_PanTarget.z;
}

void CIsometricView::ScrollViewDown()
{
	const uint32_t rows = m_WorldMap.GetRows();
	if (rows > m_uiVisibleRows && m_uiViewRow < rows - m_uiVisibleRows)
		m_uiViewRow += 2;
}

void CIsometricView::ScrollViewRight()
{
	const uint32_t columns = m_WorldMap.GetColumns();
	if (columns > m_uiVisibleColumns && m_uiViewColumn < columns - m_uiVisibleColumns)
		++m_uiViewColumn;
}

void CIsometricView::SetGamePaused(bool bPaused)
{
	m_bPaused = bPaused;
	AddEventMessage(bPaused ? "Game paused" : "Game unpaused", eEventKindInformation);
}
