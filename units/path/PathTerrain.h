#pragma once
#include <cstddef>
#include <cstdint>

#include "units/entity/CharacterEntity.h"
#include "units/manager/PartitionedEntityContainer.h"
#include "world/EntityPos.h"
#include "world/WorldMap.h"

// The path search's view of the world, read tens of thousands of times per
// search: the cell grid addressed directly, every level offset checked
// against the top of the world before it is added (so no position wraps round
// to level 0), and the unit index asked only about cells inside the grid.
// It borrows the map and the index for the length of one search or test.
class CPathTerrain
{
public:
	CPathTerrain(const CWorldMap& world, const CPartitionedEntityContainer& units)
		: m_pCells(world.GetCells()), m_uLevels(world.GetLevels()), m_uColumns(world.GetColumns()),
		  m_uRows(world.GetRows()), m_Units(units)
	{
		if (!world.IsAllocated())
			m_uLevels = m_uColumns = m_uRows = 0;
		m_uLevelStride = static_cast<size_t>(m_uColumns) * m_uRows;
	}

	// Null outside the grid.
	const CWorldBlock* GetBlock(uint32_t x, uint32_t y, uint32_t z) const
	{
		if (x >= m_uColumns || y >= m_uRows || z >= m_uLevels)
			return nullptr;
		return &m_pCells[(static_cast<size_t>(z) * m_uColumns + x) * m_uRows + y];
	}
	const CWorldBlock* GetBlock(const EntityPos& pos) const { return GetBlock(pos.x, pos.y, pos.z); }
	const CWorldBlock* GetBlockAbove(const EntityPos& pos, uint32_t levels) const
	{
		if (pos.z >= m_uLevels || m_uLevels - pos.z <= levels)
			return nullptr;
		return GetBlock(pos.x, pos.y, pos.z + levels);
	}

	// The cell that many levels above exists and is empty.
	bool IsOpenAbove(const EntityPos& pos, uint32_t levels) const
	{
		const CWorldBlock* pBlock = GetBlockAbove(pos, levels);
		return pBlock != nullptr && pBlock->IsEmpty();
	}
	// A long step can squeeze past the cell above pos.
	bool IsOpenFlank(const EntityPos& pos) const { return IsOpenFlank(GetBlockAbove(pos, 1)); }
	// The cell exists, is empty and carries no blocking object.
	static bool IsOpenFlank(const CWorldBlock* pCell)
	{
		return pCell != nullptr && pCell->IsEmpty() && !HasBlockingSprite(*pCell);
	}
	bool IsLift(const EntityPos& pos) const
	{
		const CWorldBlock* pBlock = GetBlock(pos);
		return pBlock != nullptr && pBlock->GetSprite() == eSpriteLift;
	}

	bool IsPassable(const EntityPos& pos, bool bPlayerSide, bool bDigging) const
	{
		return IsStandableGround(pos, bDigging) && !IsBlockedByUnit(pos, bPlayerSide);
	}

	// The passability test without the units: solid ground that is not water
	// and carries no blocking object, with an empty cell above it (any cell
	// when digging). False outside the grid.
	bool IsStandableGround(const EntityPos& pos, bool bDigging) const
	{
		return IsStandable(GetBlock(pos), GetBlockAbove(pos, 1), bDigging);
	}
	// The same for a block and the cell above it, either null outside the
	// grid. The ground is tested first: it is the cell more often refused.
	static bool IsStandable(const CWorldBlock* pGround, const CWorldBlock* pAbove, bool bDigging)
	{
		if (pGround == nullptr || pGround->IsEmpty() || pGround->IsWater() || HasBlockingSprite(*pGround))
			return false;
		return pAbove != nullptr && (bDigging || pAbove->IsEmpty());
	}

	// The cells of one column of the grid, reached from one cell of it by
	// level offsets; the search's neighbours are looked at this way.
	struct Column
	{
		const CWorldBlock* pCell = nullptr; // null when the column lies outside the grid
		uint32_t z = 0;
	};
	Column GetColumn(const EntityPos& pos) const { return {GetBlock(pos), pos.z}; }
	// Null outside the grid, above its top level and below level 0.
	const CWorldBlock* GetBlock(const Column& column, int32_t levels) const
	{
		if (column.pCell == nullptr)
			return nullptr;
		if (levels >= 0 ? m_uLevels - column.z <= static_cast<uint32_t>(levels)
		                : column.z < static_cast<uint32_t>(-levels))
			return nullptr;
		return column.pCell + static_cast<ptrdiff_t>(levels) * static_cast<ptrdiff_t>(m_uLevelStride);
	}

	// For a cell inside the grid: a live unit of the same side that stands where it wants to be, or is
	// stuck on its way, keeps others off its cell; a unit on its way elsewhere
	// will have left by the time they come. Units of the other side and
	// corpses never block.
	bool IsBlockedByUnit(const EntityPos& pos, bool bPlayerSide) const
	{
		const ICharacterEntity* pUnit = GetUnit(pos);
		if (pUnit == nullptr || pUnit->IsPlayerControlled() != bPlayerSide || pUnit->IsDead())
			return false;
		return !pUnit->IsAwayFromMoveTarget() || pUnit->IsStalled();
	}

private:
	// The unit filed at a cell inside the grid, without taking a reference.
	const ICharacterEntity* GetUnit(const EntityPos& pos) const
	{
		uint32_t column = 0;
		uint32_t row = 0;
		CPartitionedEntityContainer::GetPartitionIndex(pos, column, row);
		const EntityPartition* pPartition = m_Units.GetPartition(column, row);
		if (pPartition == nullptr || pPartition->empty())
			return nullptr;
		const auto found = pPartition->find(pos);
		return found == pPartition->end() ? nullptr : found->second.get();
	}

	const CWorldBlock* m_pCells;
	uint32_t m_uLevels;
	uint32_t m_uColumns;
	uint32_t m_uRows;
	size_t m_uLevelStride = 0;
	const CPartitionedEntityContainer& m_Units;
};
