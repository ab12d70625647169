// The world renderer: the visible part of the block world painted back to
// front, row after row, left to right, each column of cells from the bottom
// up, cut off at the view layer.
#include <algorithm>

#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

namespace
{
// Screen pixels from one column, row or level to the next. Odd rows sit half a tile, 32 pixels,
// further right, so a cell two rows down is straight below.
constexpr int kTileWidth = 64;
constexpr int kRowHeight = 16;
constexpr int kLevelHeight = 40;

bool IsOddRow(int64_t row)
{
	return (row & 1) != 0;
}
}

// The visible window of one frame and the screen position of its cells. All
// of it is signed: the extra column left of the view and the rows above it
// lie at negative offsets from the view's first cell.
struct CIsometricView::WorldWindow
{
	int64_t iViewColumn = 0;
	int64_t iViewRow = 0;
	uint32_t uiViewLayer = 0;
	// The highest level painted, and the one whose cells get no level offset in ScreenY.
	uint32_t uiTopLevel = 0;
	int64_t iFirstColumn = 0;
	// Both ends are exclusive.
	int64_t iEndColumn = 0;
	int64_t iFirstRow = 0;
	int64_t iEndRow = 0;
	int iShiftX = 0;
	int iShiftY = 0;
	int iScreenShake = 0;

	int ScreenX(int64_t column, int64_t row) const
	{
		// The view row's own half-tile shift is taken off again, so the picture does not jump
		// sideways when the view moves by one row. From view column 10 and an even view row,
		// column 12 of an odd row at shift 16 lies at 128 + 32 - 16 - 16 = 128.
		return static_cast<int>((column - iViewColumn) * kTileWidth + (IsOddRow(row) ? 32 : 0) -
		                        (IsOddRow(iViewRow) ? 32 : 0) - 16 - iShiftX);
	}
	int ScreenY(int64_t row, uint32_t level) const
	{
		// With view row 20 and top level 5, row 22 at level 3 lies at 2 * 16 + 2 * 40 = 112,
		// before shake and shift.
		return static_cast<int>((row - iViewRow) * kRowHeight +
		                        (static_cast<int64_t>(uiTopLevel) - static_cast<int64_t>(level)) * kLevelHeight +
		                        iScreenShake - iShiftY);
	}
};

void CIsometricView::DrawWorld()
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr || !m_WorldMap.IsAllocated())
		return;

	WorldWindow window;
	window.iViewColumn = m_uiViewColumn;
	window.iViewRow = m_uiViewRow;
	window.uiViewLayer = m_uiViewLayer;
	// This may equal the number of levels, one above the last, so DrawWorldColumn also tests z
	// against the level count and FindVisibleLevels skips null blocks.
	window.uiTopLevel = std::min(m_uiViewLayer, m_WorldMap.GetLevels());
	window.iShiftX = m_iShiftX;
	window.iShiftY = m_iShiftY;
	window.iScreenShake = m_iScreenShake;

	// One more column on the left while the camera sits inside its first one.
	window.iFirstColumn = window.iViewColumn;
	// Seen from an even view row, the first cell of an odd row starts at x = 0 when the shift is
	// 16, but at 16 when the shift is 0, and the column before has to fill that gap.
	if (m_iShiftX != 16 && window.iViewColumn > 0)
		window.iFirstColumn = window.iViewColumn - 1;
	window.iEndColumn = std::min<int64_t>(m_WorldMap.GetColumns(), window.iViewColumn + m_uiVisibleColumns);

	// Lower levels are drawn lower on the screen, so rows above the view reach
	// up into it.
	const int64_t extraRows = 2 * std::min<int64_t>(window.iViewRow, m_uiViewLayer);
	// Two rows are added for each layer of depth, stopping at the map's edge: view row 30 at layer
	// 10 starts at row 10, view row 15 at layer 10 starts at row 0.
	window.iFirstRow = extraRows <= window.iViewRow ? window.iViewRow - extraRows : 0;
	window.iEndRow = std::min<int64_t>(m_WorldMap.GetRows(), window.iViewRow + m_uiVisibleRows);

	m_vecPreDrawnCells.clear();
	pCanvas->BeginFrame();
	for (int64_t row = window.iFirstRow; row < window.iEndRow; ++row)
	{
		for (int64_t column = window.iFirstColumn; column < window.iEndColumn; ++column)
		{
			const uint32_t x = static_cast<uint32_t>(column);
			const uint32_t y = static_cast<uint32_t>(row);
			DrawWorldColumn(window, x, y, FindVisibleLevels(x, y, window.uiTopLevel));
		}
	}
	pCanvas->EndFrame();
	// Cells noted past the window's edge are never taken from the list, and must not keep their
	// blocks from being drawn in a later frame.
	m_vecPreDrawnCells.clear();
}

// Walks down from topLevel and sets bit z for each level whose block is to be drawn. The mask has
// room for levels 0 to 63.
uint64_t CIsometricView::FindVisibleLevels(uint32_t column, uint32_t row, uint32_t topLevel) const
{
	// The topmost block and the first opaque one from the top are always
	// drawn; every other block only where the levels above leave it seen.
	uint64_t visible = 0;
	bool bSeeThroughTaken = false;
	bool bOpaqueMet = false;
	// Signed, so that the walk can step below level 0 and end.
	for (int64_t level = topLevel; level >= 0; --level)
	{
		const uint32_t z = static_cast<uint32_t>(level);
		const CWorldBlock* pBlock = m_WorldMap.GetBlockAt(z, column, row);
		if (pBlock == nullptr || pBlock->IsEmpty())
			continue;
		const bool bSeeThrough = IsTransparentBlockType(pBlock->GetType());
		bool bTake = false;
		// With glass on level 5 over stone on 4 and 3, the glass is taken here as the topmost
		// block, the stone on 4 as the first opaque one, and the stone on 3 has to pass
		// CheckBlockOcclusion.
		if (!bSeeThroughTaken && visible == 0 && bSeeThrough)
		{
			bTake = true;
			bSeeThroughTaken = true;
		}
		else if (bOpaqueMet || bSeeThrough)
		{
			bTake = CheckBlockOcclusion(EntityPos(column, row, z));
		}
		else
		{
			bTake = true;
			bOpaqueMet = true;
		}
		if (bTake)
			visible |= uint64_t{1} << z;
	}
	return visible;
}

bool CIsometricView::TakePreDrawnCell(const EntityPos& pos)
{
	const auto it = std::find(m_vecPreDrawnCells.begin(), m_vecPreDrawnCells.end(), pos);
	if (it == m_vecPreDrawnCells.end())
		return false;
	// One entry answers for one visit. A cell painted ahead by two units leaves its second entry
	// behind, which does no harm, as a frame visits each cell once.
	m_vecPreDrawnCells.erase(it);
	return true;
}

void CIsometricView::DrawMoveMarkers(const EntityPos& pos, int x, int y)
{
	// The marker is drawn one level height above its target cell, so for a target on the view
	// layer it would stand above the cut.
	if (pos.z == m_uiViewLayer || m_SelectedGroup.IsEmpty())
		return;
	IWorldCanvas* pCanvas = GetWorldCanvas();
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
		if (spUnit && spUnit->HasMoveTarget() && spUnit->GetMoveTarget() == pos)
			pCanvas->DrawImage(GetResources().m_uiSelectedMoveMarkerAnim, x, y - 40, 1.0f, nullptr);
}

// Paints one column of cells from level 0 up. Within a cell the order decides what covers what:
// block, hover highlight, object, move markers, unit, drag highlight, then task markers,
// animation, projectiles, particles, placement preview and one-shot marker. Those after the drag
// highlight are drawn even where the block itself is hidden.
void CIsometricView::DrawWorldColumn(const WorldWindow& window, uint32_t column, uint32_t row, uint64_t visibleLevels)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	const bool bFirstRow = row == window.iFirstRow;
	const uint32_t ambient = m_WorldMap.GetAmbientLight();
	const uint32_t levels = m_WorldMap.GetLevels();
	const int x = window.ScreenX(column, row);

	for (uint32_t z = 0; z <= window.uiTopLevel && z < levels; ++z)
	{
		const CWorldBlock* pBlock = m_WorldMap.GetBlockAt(z, column, row);
		if (pBlock == nullptr)
			continue;
		const EntityPos pos(column, row, z);
		const int y = window.ScreenY(row, z);

		// A mining preview passes over empty cells. Any other cell in the drag is painted even if
		// the visibility mask leaves it out.
		const bool bInDrag = !m_lstOrderPreview.empty() && !(m_bPreviewIsMining && pBlock->IsEmpty()) &&
		                     std::find(m_lstOrderPreview.begin(), m_lstOrderPreview.end(), pos) !=
		                         m_lstOrderPreview.end();
		const bool bDrawable = ((visibleLevels >> z) & 1) != 0 || bInDrag;

		const CursorCell* pCursor = nullptr;
		if (!m_lstCursorColumn.empty())
		{
			// A cursor entry names the cell above the block, so an entry on level 6 is handled
			// together with the block on level 5.
			const EntityPos above(column, row, z + 1);
			for (const CursorCell& entry : m_lstCursorColumn)
				if (entry.cell == above)
				{
					pCursor = &entry;
					break;
				}
		}
		const bool bHoverTop = pCursor != nullptr && pCursor->bFirst;
		// Asking also removes the entry, so this runs for hidden cells too.
		const bool bPreDrawn = !m_vecPreDrawnCells.empty() && TakePreDrawnCell(pos);

		if (bDrawable && !bPreDrawn)
		{
			DrawWorldBlock(pos, pBlock, x, y, bFirstRow);
			if (bHoverTop)
				DrawHoverHighlight(pos, x, y);
			DrawWorldObject(pos, pBlock, x, y);
			DrawMoveMarkers(pos, x, y);
			ICharacterEntity* pUnit = m_EntityManager.GetEntityPointer(pos);
			if (pUnit != nullptr && pUnit->GetPosition() == pos)
			{
				// The neighbours go first, so that a unit drawn shifted towards them covers them
				// instead of being painted over when their turn comes.
				PreDrawAroundMovingUnit(*pUnit, pos, x, y);
				DrawEntity(pUnit, pBlock, pos, x, y, GetBlockBrightness(*pBlock, ambient));
			}
			if (bInDrag)
				DrawBlock(pBlock, x, y, true, false, false, false, true, true, 1.0f);
		}
		else
		{
			if (bHoverTop)
				DrawHoverHighlight(pos, x, y);
			if (bPreDrawn && bDrawable)
			{
				// Only the block was painted ahead, so the object and markers follow now.
				DrawWorldObject(pos, pBlock, x, y);
				DrawMoveMarkers(pos, x, y);
				DrawEntity(nullptr, pBlock, pos, x, y, GetBlockBrightness(*pBlock, ambient));
			}
		}

		if (!m_SelectedGroup.IsEmpty())
		{
			const auto spFirst = m_SelectedGroup.GetUnit(0);
			if (spFirst && spFirst->GetWorkTargetLevel() == z)
				DrawTaskMarkers(pos, x, y);
		}
		if (z < m_uiViewLayer)
		{
			const uint32_t animation = m_WorldMap.GetBlockAnimation(pos);
			if (animation != 0)
				pCanvas->DrawImage(animation, x, y - 40, 1.0f, nullptr);
		}
		DrawProjectiles(pos, x, y);
		DrawParticles(pos, x, y);
		if (pCursor != nullptr)
			DrawPlacementPreview(pos, x, y, pCursor->bFirst);
		if (m_bOneShotMarker && m_OneShotMarkerPos == pos)
		{
			pCanvas->DrawImage(m_uiOneShotMarkerImage, x, y, 1.0f, nullptr);
			// The marker is used up once its cell is reached; until then it waits through further
			// frames.
			m_bOneShotMarker = false;
		}
	}
}

void CIsometricView::PreDrawCell(const EntityPos& pos, int x, int y)
{
	const CWorldBlock* pBlock = m_WorldMap.GetBlock(pos);
	if (pBlock == nullptr)
		return;
	if (!pBlock->IsEmpty())
		DrawWorldBlock(pos, pBlock, x, y, false);
	// An empty cell paints nothing but is noted all the same.
	m_vecPreDrawnCells.push_back(pos);
}

void CIsometricView::PreDrawAroundMovingUnit(const ICharacterEntity& unit, const EntityPos& pos, int x, int y)
{
	const int32_t dx = unit.GetDrawOffsetX();
	const int32_t dy = unit.GetDrawOffsetY();
	if (dx == 0 && dy == 0)
		return;
	const bool bOddRow = IsOddRow(pos.y);

	if (dx > 0 && dy == 0)
		PreDrawCell(EntityPos(pos.x + 1, pos.y, pos.z), x + 64, y);

	// Which column the lower neighbours are in depends on the row: from column 3 of odd row 5 they
	// are columns 3 and 4 of row 6, from column 3 of even row 4 they are columns 2 and 3 of row 5.
	// On screen they are 32 pixels to either side and 16 down in both cases.
	if (dx < 0 || (dx == 0 && dy != 0))
	{
		// On an even row the down-left neighbour lies in the column to the
		// left, which column 0 does not have.
		if (bOddRow)
			PreDrawCell(EntityPos(pos.x, pos.y + 1, pos.z), x - 32, y + 16);
		else if (pos.x > 0)
			PreDrawCell(EntityPos(pos.x - 1, pos.y + 1, pos.z), x - 32, y + 16);
	}

	if (dx > 0 || (dx == 0 && dy != 0))
	{
		const CWorldBlock* pRight = m_WorldMap.GetBlockAt(pos.z, pos.x + 1, pos.y);
		// Where the cell to the right is empty, the block one level beneath it shows, 40 pixels
		// lower.
		if (pRight != nullptr && pRight->IsEmpty())
			PreDrawCell(EntityPos(pos.x + 1, pos.y, pos.z > 0 ? pos.z - 1 : 0), x + 64, y + 40);
		PreDrawCell(EntityPos(bOddRow ? pos.x + 1 : pos.x, pos.y + 1, pos.z), x + 32, y + 16);
	}

	// Two rows down has the same parity, hence the same column and x.
	if (dx == 0 && dy != 0)
		PreDrawCell(EntityPos(pos.x, pos.y + 2, pos.z), x, y + 32);
}
