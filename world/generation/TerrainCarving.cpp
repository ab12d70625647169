/*
 * Carves a band of grid columns without reading what other bands have done. Each column first gets
 * its final block types, if the band owns it, and then its destroyed cells are replayed from the
 * bottom up to set edge flags. What a neighbour looked like at that moment is worked out from the
 * plan's heights and biomes and the replay's current column and level.
 */
#include "world/generation/TerrainCarving.h"

#include <algorithm>

#include "world/Biome.h"
#include "world/WorldMap.h"
#include "world/generation/ExposureReplay.h"

namespace
{

// Keeps a reference to the plan, which must outlive it. m_uiNowColumn and m_uiNowLevel are the
// replay's clock and must be set before each replayed cell.
class CCarvingReplay
{
public:
	CCarvingReplay(CWorldMap& world, const TerrainCarvingPlan& plan, uint32_t firstColumn, uint32_t endColumn)
		: m_pCells(world.GetCells()), m_plan(plan), m_uiFirst(firstColumn), m_uiEnd(std::min(endColumn, plan.uiColumns))
	{
		m_size.uiLevels = plan.uiLevels;
		m_size.uiColumns = plan.uiColumns;
		m_size.uiRows = plan.uiRows;
	}

	void Run()
	{
		if (m_uiFirst >= m_uiEnd)
			return;
		// A band of columns 32 to 63 replays 31 to 64; the ownership test drops the writes that
		// land outside the band.
		const uint32_t firstReplayed = m_uiFirst > 0 ? m_uiFirst - 1 : 0;
		const uint32_t endReplayed = std::min(m_uiEnd + 1, m_plan.uiColumns);
		for (uint32_t x = firstReplayed; x < endReplayed; ++x)
			for (uint32_t y = 0; y < m_plan.uiRows; ++y)
				CarveColumn(x, y);
	}

private:
	uint64_t ColumnIndex(uint32_t x, uint32_t y) const { return static_cast<uint64_t>(x) * m_plan.uiRows + y; }
	CWorldBlock& Cell(uint32_t level, uint32_t x, uint32_t y)
	{
		return m_pCells[static_cast<uint64_t>(level) * m_plan.uiColumns * m_plan.uiRows + ColumnIndex(x, y)];
	}
	bool IsOwn(uint32_t x) const { return x >= m_uiFirst && x < m_uiEnd; }

	// Whether a cell is air once its column is carved.
	bool IsCarvedEmpty(const EntityPos& pos) const
	{
		// With water level 9 and height 6, level 8 is air only in the desert, while level 10 is
		// air in every biome.
		const uint64_t column = ColumnIndex(pos.x, pos.y);
		return pos.z >= m_plan.pHeights[column] &&
		       (pos.z > m_plan.uiWaterLevel || m_plan.pBiomes[column] == eBiomeDesert);
	}

	// Whether a cell inside the grid is air at the moment the current column
	// has been carved up to the current level: columns before it are carved,
	// columns after it are still solid.
	bool IsEmptyNow(const EntityPos& pos) const
	{
		const uint64_t column = ColumnIndex(pos.x, pos.y);
		if (column < m_uiNowColumn)
			return IsCarvedEmpty(pos);
		// Levels above the current one are not carved yet, so they still count as solid.
		if (column == m_uiNowColumn)
			return pos.z <= m_uiNowLevel && IsCarvedEmpty(pos);
		return false;
	}

	void CarveColumn(uint32_t x, uint32_t y)
	{
		const uint64_t column = ColumnIndex(x, y);
		const uint32_t height = m_plan.pHeights[column];
		const bool bOwn = IsOwn(x);
		// The whole column may be written ahead of the replay, because IsEmptyNow goes by the plan
		// and not by these block types.
		if (bOwn)
			for (uint32_t level = height; level < m_plan.uiLevels; ++level)
			{
				CWorldBlock& block = Cell(level, x, y);
				block.SetIntegrity(CWorldBlock::kFullIntegrity);
				if (level > m_plan.uiWaterLevel)
				{
					block.SetSprite(eSpriteNone);
					block.SetType(eBlockEmpty);
				}
				else if (m_plan.pBiomes[column] == eBiomeSnow)
					block.SetType(eBlockFrozenWater);
				else if (m_plan.pBiomes[column] == eBiomeDesert)
					block.SetType(eBlockEmpty);
				else
					block.SetType(eBlockWater);
			}

		// Every cell above the water level is destroyed, from the bottom up.
		m_uiNowColumn = column;
		const auto owns = [this](const EntityPos& pos) { return IsOwn(pos.x); };
		const auto cell = [this](const EntityPos& pos) -> CWorldBlock& { return Cell(pos.z, pos.x, pos.y); };
		const auto isEmpty = [this](const EntityPos& pos) { return IsEmptyNow(pos); };
		// Water, ice and emptied desert cells up to the water level cause no edge updates. With
		// water level 9, a column of height 6 starts at 10 and one of height 14 at 14.
		for (uint32_t level = std::max(height, m_plan.uiWaterLevel + 1); level < m_plan.uiLevels; ++level)
		{
			m_uiNowLevel = level;
			ReplayDestroyedCellEdges(EntityPos(x, y, level), m_size, owns, cell, isEmpty);
		}
	}

	CWorldBlock* m_pCells;
	const TerrainCarvingPlan& m_plan;
	ReplayGridSize m_size;
	uint32_t m_uiFirst;
	uint32_t m_uiEnd;
	uint64_t m_uiNowColumn = 0;
	uint32_t m_uiNowLevel = 0;
};

} // namespace

void CarveTerrainColumns(CWorldMap& world, const TerrainCarvingPlan& plan, uint32_t firstColumn, uint32_t endColumn)
{
	if (!world.IsAllocated() || plan.pHeights == nullptr || plan.pBiomes == nullptr)
		return;
	CCarvingReplay replay(world, plan, firstColumn, endColumn);
	replay.Run();
}
