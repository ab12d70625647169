#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "world/Biome.h"
#include "world/EntityPos.h"
#include "world/GridGeometry.h"
#include "world/WorldBlock.h"

class CNoiseGenerator;
class IGameLogicNotifications;
class IKelvraAnimationObserver;
class ISFXInterface;
class ISpecialBlockRegistration;

// A light-emitting sprite found near a changed block.
struct LightSource
{
	EntityPos pos;
	EWorldSprites sprite = eSpriteNone;
};

// Lamp light that one light source gives one cell.
struct LampLightShare
{
	uint64_t uiCell = 0; // cell index in the grid
	uint32_t uiAmount = 0;
};

// A block that a player unit collects by stepping onto it.
struct PickUpObject
{
	bool bFound = false;
	CWorldBlock* pBlock = nullptr;
};

// The block world: a grid of levels stacked on the staggered grid, stored as
// one flat array of cells in memory order level, column, row (row innermost).
// It knows its size, seed, climate and ambient light, keeps the water cells
// that still have to flow, the effect animations running on cells, and the
// generation job's progress behind its own lock.
//
// Block pointers handed out stay valid until the grid is cleared or
// allocated again. A position outside the grid has no block.
class CWorldMap
{
public:
	// Limits on the sizes a map may take (files are outside input).
	static constexpr uint32_t kMaxLevels = 64;
	static constexpr uint32_t kMaxColumns = 4096;
	static constexpr uint32_t kMaxRows = 8192;
	static constexpr uint64_t kMaxCells = 1ull << 28;

	// A temporary prefab map has no listener.
	CWorldMap();
	explicit CWorldMap(IGameLogicNotifications* pListener);
	~CWorldMap();
	CWorldMap(const CWorldMap&) = delete;
	CWorldMap& operator=(const CWorldMap&) = delete;

	// ---- listeners ------------------------------------------------------
	IGameLogicNotifications* GetListener() const { return m_pListener; }
	void SetListener(IGameLogicNotifications* pListener) { m_pListener = pListener; }
	ISFXInterface* GetEffects() const { return m_pEffects; }
	void SetEffects(ISFXInterface* pEffects) { m_pEffects = pEffects; }

	// ---- size and grid --------------------------------------------------
	// Drops the noise and every block; the stored sizes stay.
	void Clear();
	// Stores the sizes and fills the grid with new blocks. Refuses (Error
	// entry, false, empty grid) a zero size or one over the limits above.
	bool AllocateWorld(uint32_t levels, uint32_t columns, uint32_t rows);
	// Stores the sizes without building the grid (the game screen before it
	// starts generation). Refused (Error entry) once a grid of another size
	// is built.
	void SetWorldSize(uint32_t levels, uint32_t columns, uint32_t rows);
	uint32_t GetLevels() const { return m_uiLevels; }
	uint32_t GetColumns() const { return m_uiColumns; }
	uint32_t GetRows() const { return m_uiRows; }
	// One level's columns and rows, for the geometry queries with a reach.
	GridExtent GetExtent() const { return {m_uiColumns, m_uiRows}; }
	bool IsAllocated() const { return !m_vecCells.empty(); }
	uint64_t GetCellCount() const { return m_vecCells.size(); }

	CWorldBlock* GetBlock(const EntityPos& pos) { return GetBlockAt(pos.z, pos.x, pos.y); }
	const CWorldBlock* GetBlock(const EntityPos& pos) const { return GetBlockAt(pos.z, pos.x, pos.y); }
	CWorldBlock* GetBlockAt(uint32_t level, uint32_t column, uint32_t row)
	{
		return IsInside(level, column, row) ? &m_vecCells[CellIndex(level, column, row)] : nullptr;
	}
	const CWorldBlock* GetBlockAt(uint32_t level, uint32_t column, uint32_t row) const
	{
		return IsInside(level, column, row) ? &m_vecCells[CellIndex(level, column, row)] : nullptr;
	}
	bool IsInside(uint32_t level, uint32_t column, uint32_t row) const
	{
		return !m_vecCells.empty() && level < m_uiLevels && column < m_uiColumns && row < m_uiRows;
	}
	// The whole grid in memory order, for passes over every cell.
	CWorldBlock* GetCells() { return m_vecCells.data(); }
	const CWorldBlock* GetCells() const { return m_vecCells.data(); }
	uint64_t CellIndex(uint32_t level, uint32_t column, uint32_t row) const
	{
		return (static_cast<uint64_t>(level) * m_uiColumns + column) * m_uiRows + row;
	}
	EntityPos CellPosition(uint64_t index) const;

	// ---- block queries --------------------------------------------------
	// The highest level from the top down to 1 whose block is not empty
	// (water counts); 0 when none or outside the grid.
	uint32_t GetSurfaceLevel(uint32_t column, uint32_t row) const;
	// From startLevel down to 1, the first level not empty (and not water
	// with skipWater); 0 when none.
	uint32_t GetTopSolidLevel(uint32_t startLevel, uint32_t column, uint32_t row, bool bSkipWater) const;
	PickUpObject GetPickUpObjectAt(const EntityPos& pos);
	// Reveals a hidden block (flashing it when not empty); true when it was hidden.
	bool RevealBlock(const EntityPos& pos);
	void UpdateBlockExposure(uint32_t column, uint32_t row, uint32_t level);
	void UpdateBlockExposureAround(uint32_t column, uint32_t row, uint32_t level);

	// ---- block editing --------------------------------------------------
	// Turns a block into an empty cell; false for no block.
	bool DestroyBlock(CWorldBlock* pBlock, const EntityPos& pos, bool bRelight);
	// False when there is no block there or it is empty.
	bool DestroyBlockAt(uint32_t level, uint32_t column, uint32_t row, bool bRelight);
	// New type with full integrity; the sprite stays.
	void PlaceBlock(EBlockType type, uint32_t level, uint32_t column, uint32_t row);
	// One mining hit; true when the block is gone.
	bool MineBlock(uint32_t level, uint32_t column, uint32_t row, uint32_t damage);
	// Integrity loss from any cause; true when the block is gone.
	bool DamageBlock(CWorldBlock* pBlock, uint32_t damage, const EntityPos& pos);
	// Takes any earlier sprite off (reporting it gone), stores the new one
	// and, with applyLight, adds its light. Does not register the new sprite.
	void SetBlockSprite(const EntityPos& pos, EWorldSprites sprite, bool bApplyLight);
	// Takes the sprite off (or turns it into its destroyed form), reporting a
	// special one gone to the listener and withdrawing its light.
	void DeregisterSpecialBlock(CWorldBlock* pBlock, const EntityPos& pos, bool bToDestroyedForm);
	// Adds or withdraws the light of a sprite standing on the block, on the
	// block's level and the level above.
	void UpdateBlockAndAbove(const EntityPos& pos, bool bAdd, EWorldSprites sprite);
	void DisableHumanSensorPoint(const EntityPos& pos);
	void DisableHumanSpawnPoint(const EntityPos& pos);
	// Reports every special block, level by level, then completes the
	// registration. Nothing without an interface.
	void RegisterSpecialBlocks(ISpecialBlockRegistration* pRegistration) const;
	void RevealArea(const EntityPos& pos);
	void RevealAll();

	// ---- light ----------------------------------------------------------
	void UpdateOpenToSky(const EntityPos& pos);
	void UpdateDaylightLevel(const EntityPos& pos);
	// The sky values of a column from the position's level down to 1, and of
	// the neighbours on each level.
	void RelightColumn(const EntityPos& pos);
	// The sky values of the whole world. With a counter, it rises by one per
	// cell of each of the two passes and the percentage follows it.
	void RecalculateLighting(uint32_t* pProgressCounter = nullptr);
	// The first pass of RecalculateLighting for the columns [first, end)
	// alone, reading and writing only those columns, so that bands of columns
	// can be worked on side by side.
	void RecalculateOpenToSkyInColumns(uint32_t firstColumn, uint32_t endColumn);
	// UpdateOpenToSky, and UpdateDaylightLevel, for every cell of a box of
	// columns, rows and levels (both corners included, clipped to the grid).
	// The sky flags take one walk down each column. Daylight reads the sky
	// flags one column and two rows around the box and writes only the box.
	void UpdateOpenToSkyInArea(const EntityPos& first, const EntityPos& last);
	void UpdateDaylightInArea(const EntityPos& first, const EntityPos& last);
	void ApplyLightSourceAtLevel(const EntityPos& pos, bool bAdd, EWorldSprites sprite, bool bLevelAbove);
	// The lamp light that ApplyLightSourceAtLevel would give, appended cell by
	// cell without applying it, then applied: so that the reach tests of many
	// sources can run side by side (they read only the grid's types). Adding
	// lamp light, like withdrawing it, is a sum: the shares' order does not
	// matter.
	void CollectLightSourceAtLevel(const EntityPos& pos, EWorldSprites sprite, bool bLevelAbove,
	                               std::vector<LampLightShare>& vecShares) const;
	void ApplyLampLightShares(const std::vector<LampLightShare>& vecShares, bool bAdd);
	bool CanLightReach(const EntityPos& source, const EntityPos& target) const;
	// Every light source on the level below the position within reach of the
	// strongest light.
	std::vector<LightSource> FindLightSourcesAround(const EntityPos& pos) const;
	// True once any lamp light has been added or a light-emitting sprite put
	// on a block through the map; until then the source search is skipped.
	bool HasLightSources() const { return m_bLightSourcesPlaced; }
	void NoteLightSourcesPlaced() { m_bLightSourcesPlaced = true; }

	uint32_t GetAmbientLight() const { return m_uiAmbientLight; }
	void SetAmbientLight(uint32_t ambient) { m_uiAmbientLight = ambient; }

	// ---- water ----------------------------------------------------------
	// One water step; nothing when no water is pending.
	void UpdateWaterFlow();
	void FlowWaterToNeighbour(const EntityPos& neighbour);
	void QueueAdjacentWater(const EntityPos& pos);
	void QueueWater(const EntityPos& pos) { m_lstPendingWater.push_back(pos); }
	bool HasPendingWater() const { return !m_lstPendingWater.empty(); }
	size_t GetPendingWaterCount() const { return m_lstPendingWater.size(); }
	const std::deque<EntityPos>& GetPendingWater() const { return m_lstPendingWater; }
	void ClearPendingWater() { m_lstPendingWater.clear(); }

	// The biome of a column; water freezes in snow columns. Without a lookup
	// every column counts as grassland.
	using BiomeLookup = std::function<EBiome(uint32_t column, uint32_t row)>;
	void SetBiomeLookup(BiomeLookup lookup) { m_fnBiomeLookup = std::move(lookup); }
	EBiome GetBiomeAt(uint32_t column, uint32_t row) const;

	// ---- effect animations on cells -------------------------------------
	// The handle of the block effect animation playing on a cell, 0 for none.
	uint32_t GetBlockAnimation(const EntityPos& pos) const;
	void SetBlockAnimation(const EntityPos& pos, uint32_t handle);
	// Clears the cell that holds this handle (a cell since given another
	// handle keeps it).
	void OnBlockAnimationComplete(uint32_t handle);
	// The observer to start a cell's effect animation with.
	IKelvraAnimationObserver* GetBlockAnimationObserver();

	// ---- world identity -------------------------------------------------
	bool IsFixedSeed() const { return m_bFixedSeed; }
	void SetFixedSeed(bool b) { m_bFixedSeed = b; }
	uint32_t GetSeed() const { return m_uiSeed; }
	void SetSeed(uint32_t seed) { m_uiSeed = seed; }
	uint32_t GetClimate() const { return m_uiClimate; }
	void SetClimate(uint32_t climate) { m_uiClimate = climate; }
	const std::shared_ptr<CNoiseGenerator>& GetNoise() const { return m_spNoise; }
	void SetNoise(std::shared_ptr<CNoiseGenerator> spNoise) { m_spNoise = std::move(spNoise); }

	// ---- generation job, behind the lock ---------------------------------
	bool IsGenerationRunning() const;
	bool IsGenerationDone() const;
	void SetGenerationRunning(bool b);
	void SetGenerationDone(bool b);
	// Running off and done on (the end of a generation or a load).
	void SetGenerationComplete();
	// Running and done off (before a save).
	void ClearGenerationFlags();
	uint32_t GetGenerationStage() const;
	void SetGenerationStage(uint32_t stage);
	uint32_t GetGenerationPercent() const;
	void SetGenerationPercent(uint32_t percent);
	// Stage and percentage in one read.
	void GetGenerationProgress(uint32_t& stage, uint32_t& percent) const;

private:
	class CAnimationObserver;

	void WithdrawLightSources(const std::vector<LightSource>& sources);
	void RestoreLightSources(const std::vector<LightSource>& sources);
	void ReportSpriteGone(EWorldSprites sprite, const EntityPos& pos);
	void RevealCell(CWorldBlock& block, const EntityPos& pos);
	void PublishLightingProgress(uint32_t* pCounter, uint64_t total);
	void UpdateOpenToSkyOnPlane(uint32_t level, uint32_t firstColumn, uint32_t endColumn);
	// With a counter, it rises by one per cell and the percentage follows it.
	void UpdateDaylightOnPlane(uint32_t level, uint32_t firstColumn, uint32_t endColumn, uint32_t firstRow,
	                           uint32_t endRow, uint32_t* pProgressCounter, uint64_t total);

	IGameLogicNotifications* m_pListener = nullptr;
	ISFXInterface* m_pEffects = nullptr;

	bool m_bFixedSeed = false;
	std::deque<EntityPos> m_lstPendingWater;
	uint32_t m_uiLevels = 0;
	uint32_t m_uiColumns = 0;
	uint32_t m_uiRows = 0;
	std::vector<CWorldBlock> m_vecCells;
	uint32_t m_uiClimate = 1;

	mutable std::mutex m_csLock; // stage, percent, running, done
	uint32_t m_uiStage = 0;
	uint32_t m_uiPercent = 0;
	bool m_bRunning = false;
	bool m_bDone = false;

	std::shared_ptr<CNoiseGenerator> m_spNoise;
	BiomeLookup m_fnBiomeLookup;
	uint32_t m_uiSeed = 0;
	uint32_t m_uiAmbientLight = 255;
	bool m_bLightSourcesPlaced = false;

	std::unordered_map<uint64_t, uint32_t> m_mapCellAnimations;   // cell index -> handle
	std::unordered_map<uint32_t, uint64_t> m_mapAnimationCells;   // handle -> cell index
	std::unique_ptr<CAnimationObserver> m_pAnimationObserver;
};
