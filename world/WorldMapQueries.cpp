/*
 * Finds the highest filled level of a map column, uncovers hidden blocks and recomputes the flags
 * for which sides of a block are exposed. The single, area and whole-map reveals each test for a
 * hidden block and then share RevealCell. UpdateBlockExposure works out one block from its
 * neighbours, and UpdateBlockExposureAround repeats it for nearby blocks whose flags depend on the
 * same cell.
 */
#include <algorithm>

#include "world/SFXInterface.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

uint32_t CWorldMap::GetSurfaceLevel(uint32_t column, uint32_t row) const
{
	if (!IsInside(0, column, row))
		return 0;
	// Level 0 is the fallback and is not tested, so 0 can also mean an empty column. Stopping at 1
	// keeps the unsigned counter from wrapping.
	for (uint32_t level = m_uiLevels - 1; level >= 1; --level)
		if (!m_vecCells[CellIndex(level, column, row)].IsEmpty())
			return level;
	return 0;
}

uint32_t CWorldMap::GetTopSolidLevel(uint32_t startLevel, uint32_t column, uint32_t row, bool bSkipWater) const
{
	if (!IsInside(0, column, row))
		return 0;
	// A start above the map is clamped to the top level.
	for (uint32_t level = std::min(startLevel, m_uiLevels - 1); level >= 1; --level)
	{
		const CWorldBlock& block = m_vecCells[CellIndex(level, column, row)];
		if (!block.IsEmpty() && !(bSkipWater && block.IsWater()))
			return level;
	}
	return 0;
}

PickUpObject CWorldMap::GetPickUpObjectAt(const EntityPos& pos)
{
	PickUpObject result;
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock != nullptr && IsCollectableObjectType(pBlock->GetSprite()))
	{
		result.bFound = true;
		result.pBlock = pBlock;
	}
	return result;
}

// Does not test the hidden flag itself; callers do, so a block already in view does not flash
// again.
void CWorldMap::RevealCell(CWorldBlock& block, const EntityPos& pos)
{
	block.SetHidden(false);
	if (!block.IsEmpty() && m_pEffects != nullptr)
		m_pEffects->FlashBlock(pos);
}

bool CWorldMap::RevealBlock(const EntityPos& pos)
{
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock == nullptr || !pBlock->IsHidden())
		return false;
	RevealCell(*pBlock, pos);
	return true;
}

void CWorldMap::RevealArea(const EntityPos& pos)
{
	if (!IsAllocated())
		return;
	const uint32_t firstColumn = pos.x > 25 ? pos.x - 25 : 0;
	// The sum is taken in 64 bits so a large x cannot wrap. With x = 10 the columns run from 0 to
	// 35, or to the last column if that is smaller.
	const uint32_t lastColumn = std::min<uint64_t>(static_cast<uint64_t>(pos.x) + 25, m_uiColumns - 1);
	const uint32_t firstRow = pos.y > 50 ? pos.y - 50 : 0;
	const uint32_t lastRow = std::min<uint64_t>(static_cast<uint64_t>(pos.y) + 50, m_uiRows - 1);
	for (uint32_t level = 0; level < m_uiLevels; ++level)
		for (uint32_t column = firstColumn; column <= lastColumn; ++column)
			for (uint32_t row = firstRow; row <= lastRow; ++row)
			{
				CWorldBlock& block = m_vecCells[CellIndex(level, column, row)];
				if (block.IsHidden())
					RevealCell(block, EntityPos(column, row, level));
			}
}

void CWorldMap::RevealAll()
{
	const uint64_t cells = m_vecCells.size();
	for (uint64_t index = 0; index < cells; ++index)
		if (m_vecCells[index].IsHidden())
			RevealCell(m_vecCells[index], CellPosition(index));
}

void CWorldMap::UpdateBlockExposure(uint32_t column, uint32_t row, uint32_t level)
{
	CWorldBlock* pBlock = GetBlockAt(level, column, row);
	if (pBlock == nullptr || pBlock->IsEmpty())
		return;
	const EntityPos pos(column, row, level);

	// These cells have no up-left neighbour, so that side counts as open.
	if (row == 0 || (row % 2 == 0 && column == 0))
		pBlock->SetExposureUpLeft(true);
	else
	{
		EntityPos upLeft = pos;
		StepUpLeft(upLeft);
		if (const CWorldBlock* pNeighbour = GetBlock(upLeft))
			pBlock->SetExposureUpLeft(pNeighbour->IsEmpty());
	}

	if (row == 0)
		pBlock->SetExposureUpRight(true);
	else
	{
		EntityPos upRight = pos;
		StepUpRight(upRight);
		if (const CWorldBlock* pNeighbour = GetBlock(upRight))
			pBlock->SetExposureUpRight(pNeighbour->IsEmpty());
	}

	if (level == 0)
		return;
	const CWorldBlock* pBelow = GetBlockAt(level - 1, column, row);
	if (pBelow == nullptr)
		return;
	if (!pBelow->IsEmpty())
	{
		pBlock->SetExposureDownLeft(false);
		pBlock->SetExposureDownRight(false);
		return;
	}
	// A lower side is open only if the neighbour and the cell beneath it are both empty. The
	// position is a copy, and level 0 has already returned, so the decrement cannot wrap.
	const auto sideOpen = [this](EntityPos side) {
		const CWorldBlock* pSide = GetBlock(side);
		if (pSide == nullptr || !pSide->IsEmpty())
			return false;
		--side.z;
		const CWorldBlock* pSideBelow = GetBlock(side);
		return pSideBelow != nullptr && pSideBelow->IsEmpty();
	};
	EntityPos downLeft = pos;
	StepDownLeft(downLeft);
	pBlock->SetExposureDownLeft(sideOpen(downLeft));
	EntityPos downRight = pos;
	StepDownRight(downRight);
	pBlock->SetExposureDownRight(sideOpen(downRight));
}

void CWorldMap::UpdateBlockExposureAround(uint32_t column, uint32_t row, uint32_t level)
{
	const EntityPos pos(column, row, level);
	UpdateBlockExposure(column, row, level);

	// The two lower neighbours see this cell as their up-right and up-left.
	EntityPos downLeft = pos;
	StepDownLeft(downLeft);
	UpdateBlockExposure(downLeft.x, downLeft.y, level);
	EntityPos downRight = pos;
	StepDownRight(downRight);
	UpdateBlockExposure(downRight.x, downRight.y, level);

	// One level up, the block overhead tests this cell as its support, and the two upper
	// neighbours test it as the cell beneath their open side.
	UpdateBlockExposure(column, row, level + 1);
	EntityPos upLeft = pos;
	StepUpLeft(upLeft);
	UpdateBlockExposure(upLeft.x, upLeft.y, level + 1);
	EntityPos upRight = pos;
	StepUpRight(upRight);
	UpdateBlockExposure(upRight.x, upRight.y, level + 1);
}
