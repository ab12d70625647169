// The selection by a box dragged over the world, and the box itself.
#include <algorithm>

#include "engine/KelvraEngine.h"
#include "view/IsometricView.h"

namespace
{
// A drag shorter than this in x or in y is a click.
constexpr uint32_t kDragThreshold = 4;

uint32_t Distance(uint32_t a, uint32_t b)
{
	return a > b ? a - b : b - a;
}

// One step from a towards b.
uint32_t StepTowards(uint32_t a, uint32_t b)
{
	return a < b ? a + 1 : a - 1;
}
}

std::vector<EntityPos> CIsometricView::GetTilePositionsInBox(const EntityPos& a, const EntityPos& b)
{
	if (a == b)
		return {a};
	std::vector<EntityPos> cells;
	cells.reserve(static_cast<size_t>(Distance(a.x, b.x) + 1) * (Distance(a.y, b.y) + 1));
	for (uint32_t column = a.x;; column = StepTowards(column, b.x))
	{
		for (uint32_t row = a.y;; row = StepTowards(row, b.y))
		{
			cells.emplace_back(column, row, a.z);
			if (row == b.y)
				break;
		}
		if (column == b.x)
			break;
	}
	return cells;
}

bool CIsometricView::SelectUnitsInDragBox()
{
	if (IsAnyDialogOpen() || Distance(m_uiPressX, m_uiMouseX) <= kDragThreshold ||
	    Distance(m_uiPressY, m_uiMouseY) <= kDragThreshold)
		return false;
	m_SelectedGroup.Clear();
	const uint32_t columns = m_WorldMap.GetColumns();
	const uint32_t rows = m_WorldMap.GetRows();
	// Units stand on the blocks one level below the view layer, so on layer
	// 0 none can be picked.
	if (m_uiViewLayer == 0 || columns == 0 || rows == 0)
		return true;

	// The corners are picked as the hovered cell is; a corner off the world
	// is brought to its edge, so that the box never reaches past it.
	const auto corner = [this, columns, rows](uint32_t x, uint32_t y) {
		int64_t worldX = 0;
		int64_t worldY = 0;
		int64_t column = 0;
		int64_t row = 0;
		GetPointerWorldPixel(x, y, worldX, worldY);
		PickSignedCell(worldX, worldY, column, row);
		return EntityPos(static_cast<uint32_t>(std::clamp<int64_t>(column, 0, columns - 1)),
		                 static_cast<uint32_t>(std::clamp<int64_t>(row, 0, rows - 1)), m_uiViewLayer - 1);
	};
	const EntityPos a = corner(m_uiPressX, m_uiPressY);
	const EntityPos b = corner(m_uiMouseX, m_uiMouseY);

	for (EntityPos cell : GetTilePositionsInBox(a, b))
	{
		if (m_SelectedGroup.GetCount() >= CSelectedGroupCollection::kMaxUnits)
			break;
		const CWorldBlock* pBlock = m_WorldMap.GetBlock(cell);
		if (pBlock != nullptr && pBlock->IsEmpty())
			cell.z = m_WorldMap.GetTopSolidLevel(m_uiViewLayer - 1, cell.x, cell.y, false);
		std::shared_ptr<ICharacterEntity> spUnit;
		// A unit walking into the cell is found there too; it is picked only
		// where it stands.
		if (m_EntityManager.GetEntity(cell, spUnit) && spUnit->IsPlayerControlled() && spUnit->GetPosition() == cell &&
		    !spUnit->IsDead())
			m_SelectedGroup.AddUnit(spUnit);
	}
	return true;
}

void CIsometricView::DrawDragSelectionBox()
{
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr || !m_bDragging || m_bMiningMode || m_bBuildMode ||
	    Distance(m_uiPressX, m_uiMouseX) <= kDragThreshold || Distance(m_uiPressY, m_uiMouseY) <= kDragThreshold)
		return;
	pEngine->DrawRectangle(static_cast<int>(m_uiPressX), static_cast<int>(m_uiPressY), static_cast<int>(m_uiMouseX),
	                       static_cast<int>(m_uiMouseY), 1, false, ColourRGB{255, 255, 255}, 100);
}
