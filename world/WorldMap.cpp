/*
 * Builds, sizes and drops the flat grid, turns a cell index back into a position, pairs cells with
 * running effect animations and keeps the generation job's progress. AllocateWorld stores the
 * sizes that index calculations depend on, so cells can be reached only after it has succeeded.
 * Two tables link cells and animation handles in opposite directions, and the observer passes a
 * finished handle back to the map to update them. Stage, percentage and the two job flags share
 * one mutex; the grid and the animation tables are not covered by it.
 */
#include "world/WorldMap.h"

#include "engine/KelvraAnimation.h"
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"

// The one observer of every block effect animation of this map: the engine
// reports only the handle, and the map knows which cell holds it.
class CWorldMap::CAnimationObserver final : public IKelvraAnimationObserver
{
public:
	explicit CAnimationObserver(CWorldMap& world) : m_world(world) {}
	void AnimationComplete(uint32_t animationHandle) override { m_world.OnBlockAnimationComplete(animationHandle); }

private:
	CWorldMap& m_world;
};

CWorldMap::CWorldMap() : CWorldMap(nullptr) {}

// The observer only stores the reference, so it may be made while the map is still under
// construction.
CWorldMap::CWorldMap(IGameLogicNotifications* pListener)
	: m_pListener(pListener), m_pAnimationObserver(std::make_unique<CAnimationObserver>(*this))
{
}

// Defined here because deleting the observer through unique_ptr needs its complete type, which the
// header only declares.
CWorldMap::~CWorldMap() = default;

void CWorldMap::Clear()
{
	m_spNoise.reset();
	// clear() would keep the capacity. Swapping with an empty vector gives the memory back, up to
	// 2 GiB for kMaxCells cells of 8 bytes.
	std::vector<CWorldBlock>().swap(m_vecCells);
	m_mapCellAnimations.clear();
	m_mapAnimationCells.clear();
}

void CWorldMap::SetWorldSize(uint32_t levels, uint32_t columns, uint32_t rows)
{
	// The sizes index the grid: they change only with it.
	if (IsAllocated() && (levels != m_uiLevels || columns != m_uiColumns || rows != m_uiRows))
	{
		CKelvraLog::GetInstance()->Error("SetWorldSize failed because the world's grid is already built");
		return;
	}
	m_uiLevels = levels;
	m_uiColumns = columns;
	m_uiRows = rows;
}

bool CWorldMap::AllocateWorld(uint32_t levels, uint32_t columns, uint32_t rows)
{
	// The old grid must go before SetWorldSize, which refuses a different size while one exists.
	// The new sizes are stored even if the limits below then refuse them; with no cells, IsInside
	// is false for every position.
	std::vector<CWorldBlock>().swap(m_vecCells);
	m_lstPendingWater.clear();
	m_mapCellAnimations.clear();
	m_mapAnimationCells.clear();
	SetWorldSize(levels, columns, rows);

	if (levels == 0 || columns == 0 || rows == 0 || levels > kMaxLevels || columns > kMaxColumns || rows > kMaxRows)
	{
		CKelvraLog::GetInstance()->Error(FormatString("AllocateWorld failed because the size %u x %u x %u is outside the limits",
		                                              columns, rows, levels));
		return false;
	}
	// Sizes that each keep their own limit can still be too many together: 64 x 4096 x 8192 is
	// 2^31 cells, eight times kMaxCells.
	const uint64_t cells = static_cast<uint64_t>(levels) * columns * rows;
	if (cells > kMaxCells)
	{
		CKelvraLog::GetInstance()->Error(FormatString("AllocateWorld failed because %u x %u x %u cells are too many",
		                                              columns, rows, levels));
		return false;
	}
	// The vector is empty here, so each cell is a newly constructed one: empty, hidden and with
	// full integrity.
	m_vecCells.resize(static_cast<size_t>(cells));
	return true;
}

// The inverse of CellIndex; columns and rows must not be zero. With 10 columns and 20 rows, level
// 2, column 3, row 4 has index (2 * 10 + 3) * 20 + 4 = 464. Back again, 464 % 20 is row 4, 464 /
// 20 is 23, 23 % 10 is column 3 and 23 / 10 is level 2.
EntityPos CWorldMap::CellPosition(uint64_t index) const
{
	const uint32_t row = static_cast<uint32_t>(index % m_uiRows);
	index /= m_uiRows;
	const uint32_t column = static_cast<uint32_t>(index % m_uiColumns);
	const uint32_t level = static_cast<uint32_t>(index / m_uiColumns);
	return EntityPos(column, row, level);
}

EBiome CWorldMap::GetBiomeAt(uint32_t column, uint32_t row) const
{
	// Calling an empty std::function would throw.
	if (!m_fnBiomeLookup)
		return eBiomeGrassland;
	return m_fnBiomeLookup(column, row);
}

// ---- effect animations -------------------------------------------------

uint32_t CWorldMap::GetBlockAnimation(const EntityPos& pos) const
{
	if (!IsInside(pos.z, pos.x, pos.y))
		return 0;
	const auto it = m_mapCellAnimations.find(CellIndex(pos.z, pos.x, pos.y));
	return it == m_mapCellAnimations.end() ? 0 : it->second;
}

void CWorldMap::SetBlockAnimation(const EntityPos& pos, uint32_t handle)
{
	if (!IsInside(pos.z, pos.x, pos.y))
		return;
	const uint64_t cell = CellIndex(pos.z, pos.x, pos.y);
	if (handle == 0)
	{
		// The handle's entry in the opposite table stays until OnBlockAnimationComplete removes
		// it.
		m_mapCellAnimations.erase(cell);
		return;
	}
	m_mapCellAnimations[cell] = handle;
	m_mapAnimationCells[handle] = cell;
}

void CWorldMap::OnBlockAnimationComplete(uint32_t handle)
{
	const auto itCell = m_mapAnimationCells.find(handle);
	if (itCell == m_mapAnimationCells.end())
		return;
	const auto itHandle = m_mapCellAnimations.find(itCell->second);
	// A cell given handle 7 and then 9 holds 9 when 7 completes: the cell keeps 9, and only 7's
	// own entry goes.
	if (itHandle != m_mapCellAnimations.end() && itHandle->second == handle)
		m_mapCellAnimations.erase(itHandle);
	m_mapAnimationCells.erase(itCell);
}

IKelvraAnimationObserver* CWorldMap::GetBlockAnimationObserver()
{
	return m_pAnimationObserver.get();
}

// ---- generation job ------------------------------------------------------

bool CWorldMap::IsGenerationRunning() const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_bRunning;
}

bool CWorldMap::IsGenerationDone() const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_bDone;
}

void CWorldMap::SetGenerationRunning(bool b)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_bRunning = b;
}

void CWorldMap::SetGenerationDone(bool b)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_bDone = b;
}

void CWorldMap::SetGenerationComplete()
{
	// Both flags change under one lock. Calling the two separate setters instead would leave a
	// moment when both are off or both are on.
	std::lock_guard<std::mutex> lock(m_csLock);
	m_bRunning = false;
	m_bDone = true;
}

void CWorldMap::ClearGenerationFlags()
{
	// Stage and percentage keep their last values.
	std::lock_guard<std::mutex> lock(m_csLock);
	m_bRunning = false;
	m_bDone = false;
}

uint32_t CWorldMap::GetGenerationStage() const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_uiStage;
}

void CWorldMap::SetGenerationStage(uint32_t stage)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_uiStage = stage;
}

uint32_t CWorldMap::GetGenerationPercent() const
{
	std::lock_guard<std::mutex> lock(m_csLock);
	return m_uiPercent;
}

void CWorldMap::SetGenerationPercent(uint32_t percent)
{
	std::lock_guard<std::mutex> lock(m_csLock);
	m_uiPercent = percent;
}

void CWorldMap::GetGenerationProgress(uint32_t& stage, uint32_t& percent) const
{
	// Two separate getter calls would let the job move on between them; one lock gives both values
	// as they stood at the same moment.
	std::lock_guard<std::mutex> lock(m_csLock);
	stage = m_uiStage;
	percent = m_uiPercent;
}
