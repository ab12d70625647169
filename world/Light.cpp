/*
 * Keeps two kinds of light for the world's cells: daylight, which follows from sky flags, and lamp
 * light, which light-emitting sprites spread in rings. Daylight takes two stages, first whether a
 * cell is open to the sky, then how many of its same-level neighbours are, so the flags must be
 * current before the counts are taken. Lamp light is added and removed by one shared walk that
 * tests the map for obstacles, so sources near a changing block are withdrawn before the change
 * and restored after it.
 */
#include <algorithm>

#include "world/GridGeometry.h"
#include "world/LightStrength.h"
#include "world/LineOfSight.h"
#include "world/WorldMap.h"

namespace
{
	// The eight same-level neighbours in the daylight order up, down, left,
	// right, up-left, down-left, up-right, down-right. A refused step gives
	// the cell itself; a cell beyond the right or bottom edge gives false.
	struct Neighbours
	{
		bool bExists[8];
		EntityPos pos[8];
	};

	// The index order is a contract with UpdateDaylightLevel, which picks the face neighbours by
	// number: 1 is down, 2 left, 3 right, 5 down-left and 7 down-right.
	void GetDaylightNeighbours(const EntityPos& pos, uint32_t columns, uint32_t rows, Neighbours& out)
	{
		static const GridStepFunction kSteps[8] = {StepUp, StepDown, StepLeft, StepRight,
		                                           StepUpLeft, StepDownLeft, StepUpRight, StepDownRight};
		for (int i = 0; i < 8; ++i)
		{
			EntityPos neighbour = pos;
			kSteps[i](neighbour);
			out.pos[i] = neighbour;
			out.bExists[i] = neighbour.x < columns && neighbour.y < rows;
		}
	}
}

void CWorldMap::UpdateOpenToSky(const EntityPos& pos)
{
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock == nullptr)
		return;
	bool bOpen = true;
	for (uint32_t level = m_uiLevels - 1; level > pos.z; --level)
		if (!IsSkyTransparentBlockType(m_vecCells[CellIndex(level, pos.x, pos.y)].GetType()))
		{
			bOpen = false;
			break;
		}
	pBlock->SetOpenToSky(bOpen);
}

// Counts the open neighbours, 0 to 8, from their stored sky flags. At the top and left edges a
// refused step counts the cell itself in place of the missing neighbour.
void CWorldMap::UpdateDaylightLevel(const EntityPos& pos)
{
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock == nullptr)
		return;
	Neighbours neighbours;
	GetDaylightNeighbours(pos, m_uiColumns, m_uiRows, neighbours);
	bool bCounted[8];
	uint32_t count = 0;
	for (int i = 0; i < 8; ++i)
	{
		bCounted[i] = neighbours.bExists[i] &&
		              m_vecCells[CellIndex(pos.z, neighbours.pos[i].x, neighbours.pos[i].y)].IsOpenToSky();
		count += bCounted[i] ? 1 : 0;
	}
	pBlock->SetDaylightLevel(count);
	pBlock->SetLeftFaceSunlit(bCounted[1] || bCounted[2] || bCounted[5]);
	pBlock->SetRightFaceSunlit(bCounted[1] || bCounted[3] || bCounted[7]);
}

// Refreshes a column and its neighbours from pos.z, cut to the top level, down to level 1. The
// cell's own sky flag is set first because each neighbour's daylight reads it.
void CWorldMap::RelightColumn(const EntityPos& pos)
{
	if (!IsInside(0, pos.x, pos.y))
		return;
	const uint32_t top = std::min(pos.z, m_uiLevels - 1);
	for (uint32_t level = top; level >= 1; --level)
	{
		const EntityPos cell(pos.x, pos.y, level);
		UpdateOpenToSky(cell);
		UpdateDaylightLevel(cell);
		Neighbours neighbours;
		GetDaylightNeighbours(cell, m_uiColumns, m_uiRows, neighbours);
		for (int i = 0; i < 8; ++i)
			if (neighbours.bExists[i])
			{
				UpdateOpenToSky(neighbours.pos[i]);
				UpdateDaylightLevel(neighbours.pos[i]);
			}
	}
}

// Needs a total above zero. The product is taken in 64 bits since a counter above 42,949,672 times
// 100 no longer fits into 32.
void CWorldMap::PublishLightingProgress(uint32_t* pCounter, uint64_t total)
{
	++*pCounter;
	const uint32_t percent = static_cast<uint32_t>(static_cast<uint64_t>(*pCounter) * 100 / total);
	// Only a changed value is worth the lock.
	if (percent != m_uiPercent)
		SetGenerationPercent(percent);
}

// The level above must already be done for the same columns. Columns are half-open and lie one
// after another in a plane: with 100 rows, columns 2 up to 4 are the indices 200 to 399.
void CWorldMap::UpdateOpenToSkyOnPlane(uint32_t level, uint32_t firstColumn, uint32_t endColumn)
{
	// A cell is open when the cell above it is open and lets the sky through;
	// the top level always is.
	const uint64_t planeSize = static_cast<uint64_t>(m_uiColumns) * m_uiRows;
	CWorldBlock* pPlane = &m_vecCells[level * planeSize];
	const uint64_t first = static_cast<uint64_t>(firstColumn) * m_uiRows;
	const uint64_t end = static_cast<uint64_t>(endColumn) * m_uiRows;
	if (level == m_uiLevels - 1)
	{
		for (uint64_t i = first; i < end; ++i)
			pPlane[i].SetOpenToSky(true);
	}
	else
	{
		const CWorldBlock* pAbove = pPlane + planeSize;
		for (uint64_t i = first; i < end; ++i)
			pPlane[i].SetOpenToSky(pAbove[i].IsOpenToSky() && IsSkyTransparentBlockType(pAbove[i].GetType()));
	}
}

// Does the work of UpdateDaylightLevel for a half-open rectangle with plain index arithmetic. Both
// must agree on the edges: past the top or left the cell stands in for its neighbour, past the
// right or bottom the neighbour counts as closed.
void CWorldMap::UpdateDaylightOnPlane(uint32_t level, uint32_t firstColumn, uint32_t endColumn, uint32_t firstRow,
                                      uint32_t endRow, uint32_t* pProgressCounter, uint64_t total)
{
	const uint64_t planeSize = static_cast<uint64_t>(m_uiColumns) * m_uiRows;
	const uint32_t columns = m_uiColumns;
	const uint32_t rows = m_uiRows;
	CWorldBlock* pPlane = &m_vecCells[level * planeSize];
	const auto open = [pPlane, rows](uint32_t x, uint32_t y) { return pPlane[static_cast<uint64_t>(x) * rows + y].IsOpenToSky(); };
	for (uint32_t x = firstColumn; x < endColumn; ++x)
		for (uint32_t y = firstRow; y < endRow; ++y)
		{
			const bool bOdd = (y & 1) != 0;
			const bool bSelf = open(x, y);
			const bool bUp = y >= 2 ? open(x, y - 2) : bSelf;
			const bool bDown = y + 2 < rows && open(x, y + 2);
			const bool bLeft = x > 0 ? open(x - 1, y) : bSelf;
			const bool bRight = x + 1 < columns && open(x + 1, y);
			bool bUpLeft, bDownLeft, bUpRight, bDownRight;
			// Odd rows sit half a tile to the right, so the diagonal columns depend on the row:
			// from (3,5) up-left is (3,4) and up-right (4,4), while from (3,4) they are (2,3) and
			// (3,3).
			if (bOdd)
			{
				bUpLeft = open(x, y - 1);
				bDownLeft = y + 1 < rows && open(x, y + 1);
				bUpRight = x + 1 < columns && open(x + 1, y - 1);
				bDownRight = x + 1 < columns && y + 1 < rows && open(x + 1, y + 1);
			}
			else
			{
				bUpLeft = (y > 0 && x > 0) ? open(x - 1, y - 1) : bSelf;
				bDownLeft = x > 0 ? (y + 1 < rows && open(x - 1, y + 1)) : bSelf;
				bUpRight = y > 0 ? open(x, y - 1) : bSelf;
				bDownRight = y + 1 < rows && open(x, y + 1);
			}
			CWorldBlock& block = pPlane[static_cast<uint64_t>(x) * rows + y];
			block.SetDaylightLevel(bUp + bDown + bLeft + bRight + bUpLeft + bDownLeft + bUpRight + bDownRight);
			block.SetLeftFaceSunlit(bDown || bLeft || bDownLeft);
			block.SetRightFaceSunlit(bDown || bRight || bDownRight);
			if (pProgressCounter != nullptr)
				PublishLightingProgress(pProgressCounter, total);
		}
}

// Each cell counts twice towards the total, once per stage. The counter is not reset here, so it
// has to start at zero for the percentage to end at 100.
void CWorldMap::RecalculateLighting(uint32_t* pProgressCounter)
{
	if (!IsAllocated())
		return;
	const uint64_t planeSize = static_cast<uint64_t>(m_uiColumns) * m_uiRows;
	const uint64_t total = 2 * m_vecCells.size();

	// Open to sky, one pass per level from the top.
	for (uint32_t level = m_uiLevels; level-- > 0;)
	{
		UpdateOpenToSkyOnPlane(level, 0, m_uiColumns);
		if (pProgressCounter != nullptr)
			for (uint64_t i = 0; i < planeSize; ++i)
				PublishLightingProgress(pProgressCounter, total);
	}

	// Daylight from the sky flags of the same level's neighbours.
	for (uint32_t level = 0; level < m_uiLevels; ++level)
		UpdateDaylightOnPlane(level, 0, m_uiColumns, 0, m_uiRows, pProgressCounter, total);
}

// Works on whole columns from top to bottom and leaves daylight alone, so the daylight of these
// columns and of the ones beside them has to be refreshed afterwards.
void CWorldMap::RecalculateOpenToSkyInColumns(uint32_t firstColumn, uint32_t endColumn)
{
	if (!IsAllocated())
		return;
	endColumn = std::min(endColumn, m_uiColumns);
	if (firstColumn >= endColumn)
		return;
	for (uint32_t level = m_uiLevels; level-- > 0;)
		UpdateOpenToSkyOnPlane(level, firstColumn, endColumn);
}

// Both corners are included. Blocks above last.z are not written but still decide whether the
// cells under them are open.
void CWorldMap::UpdateOpenToSkyInArea(const EntityPos& first, const EntityPos& last)
{
	if (!IsAllocated() || first.x >= m_uiColumns || first.y >= m_uiRows || first.z >= m_uiLevels)
		return;
	const uint32_t lastColumn = std::min(last.x, m_uiColumns - 1);
	const uint32_t lastRow = std::min(last.y, m_uiRows - 1);
	const uint32_t lastLevel = std::min(last.z, m_uiLevels - 1);
	// One walk down each column: a cell is open when every cell above it lets
	// the sky through.
	for (uint32_t x = first.x; x <= lastColumn; ++x)
		for (uint32_t y = first.y; y <= lastRow; ++y)
		{
			bool bOpen = true;
			for (uint32_t level = m_uiLevels - 1;; --level)
			{
				CWorldBlock& block = m_vecCells[CellIndex(level, x, y)];
				if (level <= lastLevel)
					block.SetOpenToSky(bOpen);
				if (level <= first.z)
					break;
				bOpen = bOpen && IsSkyTransparentBlockType(block.GetType());
			}
		}
}

// A sky flag feeds cells up to two rows and one column away, so after a change of flags this area
// has to be that much larger than the changed one.
void CWorldMap::UpdateDaylightInArea(const EntityPos& first, const EntityPos& last)
{
	if (!IsAllocated() || first.x >= m_uiColumns || first.y >= m_uiRows || first.z >= m_uiLevels)
		return;
	// The corner is cut to the world before 1 is added, which keeps a last.x of UINT32_MAX from
	// wrapping to 0.
	const uint32_t endColumn = std::min(last.x, m_uiColumns - 1) + 1;
	const uint32_t endRow = std::min(last.y, m_uiRows - 1) + 1;
	const uint32_t lastLevel = std::min(last.z, m_uiLevels - 1);
	for (uint32_t level = first.z; level <= lastLevel; ++level)
		UpdateDaylightOnPlane(level, first.x, endColumn, first.y, endRow, nullptr, 0);
}

// Tries the target's centre and then the four corners of its 64 by 32 diamond; one free line is
// enough. Units and objects do not stop light, and neither do the block types that
// IsTransparentBlockType accepts.
bool CWorldMap::CanLightReach(const EntityPos& source, const EntityPos& target) const
{
	static const int kTargetOffsets[5][2] = {{0, 0}, {32, 0}, {-32, 0}, {0, 16}, {0, -16}};
	for (const auto& offset : kTargetOffsets)
		if (HasLineOfSightOnMap(*this, source, target, false, 0, 0, offset[0], offset[1], false, false))
			return true;
	return false;
}

namespace
{
	// Walks the cells that one light source lights on one level, the source's
	// own cell first, handing each that the light reaches to visit with its
	// amount. Reads the grid and the reach test only.
	template <typename Visit>
	void WalkLightSource(const CWorldMap& world, const EntityPos& pos, EWorldSprites sprite, bool bLevelAbove,
	                     const Visit& visit)
	{
		if (world.GetBlock(pos) == nullptr)
			return;
		const uint32_t strength = GetLightSourceStrength(sprite);
		visit(pos, strength);

		// The reach test runs on the source's own level also for the light that
		// goes to the level above.
		const EntityPos reachSource = bLevelAbove ? EntityPos(pos.x, pos.y, pos.z - 1) : pos;
		const auto visitIfReached = [&](const EntityPos& cell, uint32_t amount) {
			if (world.GetBlock(cell) == nullptr)
				return;
			const EntityPos reachTarget = bLevelAbove ? EntityPos(cell.x, cell.y, cell.z - 1) : cell;
			if (world.CanLightReach(reachSource, reachTarget))
				visit(cell, amount);
		};

		// Each ring starts one cell left of where the last one ended, climbs to its left corner
		// and goes round clockwise, visiting 8 * ring cells away from the edges. Strength 3 gives
		// 3 on the source cell, then 3, 2 and 1 on rings 1 to 3.
		EntityPos walker = pos;
		for (uint32_t ring = 1; ring <= strength; ++ring)
		{
			const uint32_t amount = strength - ring + 1;
			StepLeft(walker); // stays in column 0
			visitIfReached(walker, amount);
			const struct
			{
				GridStepFunction fnStep;
				uint32_t count;
			} legs[5] = {{StepUpLeft, ring - 1}, {StepUpRight, 2 * ring}, {StepDownRight, 2 * ring},
			             {StepDownLeft, 2 * ring}, {StepUpLeft, ring}};
			for (const auto& leg : legs)
				for (uint32_t i = 0; i < leg.count; ++i)
				{
					// Where the walk ends depends on the position and strength alone, so adding
					// and removing a source stop at the same cell.
					if (!leg.fnStep(walker))
						return; // the top or left edge ends the whole spread
					visitIfReached(walker, amount);
				}
		}
	}

	void ApplyLampLight(CWorldBlock& block, uint32_t amount, bool bAdd)
	{
		if (bAdd)
			block.AddLampLight(amount);
		else
			block.RemoveLampLight(amount);
	}
}

// GetBlock is not null in the visitor because the walk hands on only cells that have a block.
void CWorldMap::ApplyLightSourceAtLevel(const EntityPos& pos, bool bAdd, EWorldSprites sprite, bool bLevelAbove)
{
	WalkLightSource(*this, pos, sprite, bLevelAbove,
	                [&](const EntityPos& cell, uint32_t amount) { ApplyLampLight(*GetBlock(cell), amount, bAdd); });
}

void CWorldMap::CollectLightSourceAtLevel(const EntityPos& pos, EWorldSprites sprite, bool bLevelAbove,
                                          std::vector<LampLightShare>& vecShares) const
{
	WalkLightSource(*this, pos, sprite, bLevelAbove, [&](const EntityPos& cell, uint32_t amount) {
		vecShares.push_back({CellIndex(cell.z, cell.x, cell.y), amount});
	});
}

// Shares name cells by index, so they fit only a world of the same dimensions; an index past the
// cells is skipped.
void CWorldMap::ApplyLampLightShares(const std::vector<LampLightShare>& vecShares, bool bAdd)
{
	for (const LampLightShare& share : vecShares)
		if (share.uiCell < m_vecCells.size())
			ApplyLampLight(m_vecCells[share.uiCell], share.uiAmount, bAdd);
}

// The block at pos can stop lines that run one level below it, so sources are sought on that
// level; a change on level 0 has no such lines.
std::vector<LightSource> CWorldMap::FindLightSourcesAround(const EntityPos& pos) const
{
	std::vector<LightSource> sources;
	if (pos.z == 0 || !m_bLightSourcesPlaced || !IsInside(pos.z - 1, pos.x, pos.y))
		return sources;
	// A source's lines reach one ring past its strength when they end on a
	// corner of a target cell, so every source whose diagonal distance to the
	// changed cell is within strength + 1 may see a different light after the
	// change. Diagonal distance in half columns u and rows y is
	// (|du| + |dy|) / 2.
	const uint32_t level = pos.z - 1;
	const int64_t reach = kMaxLightStrength + 1;
	const int64_t firstColumn = std::max<int64_t>(0, static_cast<int64_t>(pos.x) - reach - 1);
	const int64_t lastColumn = std::min<int64_t>(m_uiColumns - 1, static_cast<int64_t>(pos.x) + reach + 1);
	const int64_t firstRow = std::max<int64_t>(0, static_cast<int64_t>(pos.y) - 2 * reach);
	const int64_t lastRow = std::min<int64_t>(m_uiRows - 1, static_cast<int64_t>(pos.y) + 2 * reach);
	const int64_t centreU = 2 * static_cast<int64_t>(pos.x) + (pos.y & 1);
	for (int64_t column = firstColumn; column <= lastColumn; ++column)
	{
		const CWorldBlock* pColumn = &m_vecCells[CellIndex(level, static_cast<uint32_t>(column), 0)];
		for (int64_t row = firstRow; row <= lastRow; ++row)
		{
			const EWorldSprites sprite = pColumn[row].GetSprite();
			const uint32_t strength = GetLightSourceStrength(sprite);
			if (strength == 0)
				continue;
			const int64_t du = 2 * column + (row & 1) - centreU;
			const int64_t dy = row - static_cast<int64_t>(pos.y);
			const int64_t distance = (std::abs(du) + std::abs(dy)) / 2;
			// A source at (12,14) seen from (10,10) has du 4 and dy 4, thus distance 4: kept at
			// strength 3, dropped at strength 2.
			if (distance > static_cast<int64_t>(strength) + 1)
				continue;
			sources.push_back({EntityPos(static_cast<uint32_t>(column), static_cast<uint32_t>(row), level), sprite});
		}
	}
	return sources;
}

// Has to run while the walk still meets the obstacles it met when the light was added. The
// recorded sprite is used, whatever the cell holds by now.
void CWorldMap::WithdrawLightSources(const std::vector<LightSource>& sources)
{
	for (const LightSource& source : sources)
		UpdateBlockAndAbove(source.pos, false, source.sprite);
}

void CWorldMap::RestoreLightSources(const std::vector<LightSource>& sources)
{
	for (const LightSource& source : sources)
		UpdateBlockAndAbove(source.pos, true, source.sprite);
}
