// What lies under the pointer: the hovered cell with the column of cursor
// cells below it and the blocks in front of it, and the live preview of a
// mining or building drag.
#include "view/IsometricView.h"
#include "world/GridGeometry.h"

namespace
{
bool HoldsBlock(const CWorldMap& world, const EntityPos& pos)
{
	const CWorldBlock* pBlock = world.GetBlock(pos);
	return pBlock != nullptr && !pBlock->IsEmpty();
}
}

EntityPos CIsometricView::GetCellBelowCursor() const
{
	if (m_uiViewLayer == 0)
		return EntityPos();
	return EntityPos(m_uiHoverColumn, m_uiHoverRow, m_uiViewLayer - 1);
}

void CIsometricView::UpdateHoverBlock()
{
	uint32_t column = 0;
	uint32_t row = 0;
	if (!PickCellAtPointer(m_uiMouseX, m_uiMouseY, column, row))
	{
		// Left of or above the world: nothing is hovered.
		m_uiHoverColumn = kInvalidCoordinate;
		m_uiHoverRow = kInvalidCoordinate;
		m_lstCursorColumn.clear();
		m_lstCursorOccluders.clear();
		m_pHoveredBlock = nullptr;
		return;
	}
	m_uiHoverColumn = column;
	m_uiHoverRow = row;
	const EntityPos cursor = GetCursorCell();
	if (!m_lstCursorColumn.empty() && m_lstCursorColumn.front().cell == cursor)
		return;

	m_lstCursorColumn.clear();
	const uint32_t layer = m_uiViewLayer;
	const uint32_t top = m_WorldMap.GetTopSolidLevel(layer, column, row, false);
	const uint32_t count = layer > top ? layer - top : 1;
	for (uint32_t i = 0; i < count; ++i)
		m_lstCursorColumn.push_back(CursorCell{i == 0, EntityPos(column, row, layer - i)});

	// The blocks drawn over the cursor cell, which the renderer shows
	// see-through.
	m_lstCursorOccluders.clear();
	const bool bOddRow = (row & 1) != 0;
	EntityPos lowerLeft(column, row + 1, layer);
	if (!bOddRow)
		lowerLeft = column > 0 ? EntityPos(column - 1, row + 1, layer) : EntityPos(column, row, layer);
	const EntityPos lowerRight = bOddRow ? EntityPos(column + 1, row + 1, layer) : EntityPos(column, row + 1, layer);
	for (const EntityPos& cell : {EntityPos(column, row + 2, layer), lowerLeft, lowerRight})
		if (HoldsBlock(m_WorldMap, cell))
			m_lstCursorOccluders.push_back(cell);

	m_pHoveredBlock = m_WorldMap.GetBlock(cursor);
}

void CIsometricView::SetOrderAnchor()
{
	// A new drag forgets the last one, so that a press that finds no cell to
	// anchor on leaves nothing behind for the release to order.
	m_spOrderAnchor.reset();
	m_lstOrderPreview.clear();
	m_PreviewEnd = EntityPos();

	const CWorldBlock* pBlock = m_WorldMap.GetBlock(GetCursorCell());
	if (pBlock == nullptr)
		return;
	bool bBelow = false;
	if (m_bMiningMode)
		bBelow = pBlock->IsEmpty();
	else if (m_bBuildMode)
		bBelow = pBlock->IsEmpty() || pBlock->IsWater();
	else
		return;
	const EntityPos anchor = bBelow ? GetCellBelowCursor() : GetCursorCell();
	if (IsValidEntityPos(anchor))
		m_spOrderAnchor = std::make_shared<EntityPos>(anchor);
}

void CIsometricView::UpdateDragOrderPreview()
{
	if (!m_bDragging)
	{
		m_lstOrderPreview.clear();
		return;
	}
	if (m_SelectedGroup.IsEmpty() || (!m_bMiningMode && !m_bBuildMode) || !m_spOrderAnchor)
		return;
	const EntityPos cursor = GetCursorCell();
	if (cursor == m_PreviewEnd)
		return;
	// Off the world the area would have no end: the last preview stays.
	const EntityPos& anchor = *m_spOrderAnchor;
	if (m_WorldMap.GetBlockAt(anchor.z, cursor.x, cursor.y) == nullptr)
		return;

	m_PreviewEnd = cursor;
	m_bPreviewIsMining = m_bMiningMode;
	m_lstOrderPreview.clear();
	for (const EntityPos& cell : GetGridArea(cursor, anchor))
		if (m_WorldMap.GetBlock(cell) != nullptr)
			m_lstOrderPreview.push_back(cell);
}
