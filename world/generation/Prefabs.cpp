/*
 * Reads prefab maps from files and stamps them into the world, as the single drop ship or as
 * structures scattered over the placement cells. Both go through LoadPrefab, which takes the
 * parsed map from the library, derives the level from the terrain under the footprint, may stop at
 * a watery site, and then calls StampPrefab. The stamp copies the cells first, relights the
 * footprint next and adds lamp light last. The scattering draws from the shared Rand() sequence,
 * so the order of its draws is part of what a seed produces.
 */
#include "world/generation/Prefabs.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "world/CellErrorTally.h"
#include "world/LightStrength.h"
#include "world/SFXInterface.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/ColumnBandPool.h"

const char* const kStructurePrefabFolder = "maps\\structures\\";
const char* const kDropshipPrefabPath = "maps\\dropships\\dropship_advanced.pfb";

namespace
{

// Open-to-sky of every cell of the footprint's columns and daylight of the
// footprint and the neighbours whose daylight looks at it, from the given
// level down to 1: what a full lighting pass would give these cells.
void RelightFootprint(CWorldMap& world, uint32_t column, uint32_t row, uint32_t width, uint32_t height,
                      uint32_t topLevel)
{
	const uint32_t columns = world.GetColumns();
	const uint32_t rows = world.GetRows();
	if (world.GetLevels() == 0 || column >= columns || row >= rows)
		return;
	topLevel = std::min(topLevel, world.GetLevels() - 1);
	// The sum is made in 64 bits and cut to the grid before the 1 is taken off, so a footprint
	// hanging over the far edge ends on the last column: column 250 with width 32 in 256 columns
	// gives 255.
	const uint32_t lastColumn = std::min<uint64_t>(static_cast<uint64_t>(column) + width, columns) - 1;
	const uint32_t lastRow = std::min<uint64_t>(static_cast<uint64_t>(row) + height, rows) - 1;
	// Both updates below start at level 1, so a footprint that reaches no higher than level 0 has
	// nothing to relight.
	if (topLevel < 1)
		return;
	world.UpdateOpenToSkyInArea(EntityPos(column, row, 1), EntityPos(lastColumn, lastRow, topLevel));

	// Daylight looks one column and two rows around a cell.
	const uint32_t firstLitColumn = column > 0 ? column - 1 : 0;
	const uint32_t lastLitColumn = std::min(lastColumn + 1, columns - 1);
	const uint32_t firstLitRow = row > 2 ? row - 2 : 0;
	const uint32_t lastLitRow = std::min(lastRow + 2, rows - 1);
	world.UpdateDaylightInArea(EntityPos(firstLitColumn, firstLitRow, 1), EntityPos(lastLitColumn, lastLitRow, topLevel));
}

// The light of the stamped sources, on their level and the one above: the
// reach tests on the pool's workers, the sums on this thread.
void AddLightSources(CWorldMap& world, const std::vector<LightSource>& vecLights, CColumnBandPool& pool)
{
	world.NoteLightSourcesPlaced();
	// A source lights at most 4S(S + 1) cells around its own.
	constexpr size_t kMostShares = 1 + 4 * kMaxLightStrength * (kMaxLightStrength + 1);
	// Two jobs per source: the even one tests the source's own level, the odd one the level above.
	// Job 5 is thus source 2, level above.
	std::vector<std::vector<LampLightShare>> vecShares(2 * vecLights.size());
	for (std::vector<LampLightShare>& vecJob : vecShares)
		vecJob.reserve(kMostShares); // workers allocate nothing
	// The bands here split job numbers, not grid columns. Each job fills only its own list, so the
	// workers need no lock.
	pool.Run(pool.MakeBands(static_cast<uint32_t>(vecShares.size())), [&](const CColumnBandPool::Band& band) {
		for (uint32_t job = band.uiFirst; job < band.uiEnd; ++job)
		{
			const LightSource& light = vecLights[job / 2];
			const bool bLevelAbove = job % 2 == 1;
			const EntityPos pos(light.pos.x, light.pos.y, light.pos.z + (bLevelAbove ? 1 : 0));
			world.CollectLightSourceAtLevel(pos, light.sprite, bLevelAbove, vecShares[job]);
		}
	});
	// Applied in job order, so the order of the sums does not depend on which worker finished
	// first.
	for (const std::vector<LampLightShare>& vecJob : vecShares)
		world.ApplyLampLightShares(vecJob, true);
}

} // namespace

// Looks the path up first and reads the file only on a miss. The library owns the returned map.
// With caching off, the next request for the same usable file destroys it, so a caller must not
// hold the pointer across requests. On a cache hit pEffects is not used: the map keeps the one it
// was read with.
const CWorldMap* CPrefabLibrary::GetPrefab(const std::string& strPath, ISFXInterface* pEffects)
{
	const auto it = m_mapPrefabs.find(strPath);
	if (it != m_mapPrefabs.end())
	{
		// Reading a refused file again would only repeat its Error for
		// every placement.
		if (m_bCaching || it->second == nullptr)
			return it->second.get();
		m_mapPrefabs.erase(it);
	}

	++m_uiReadCount;
	auto spPrefab = std::make_unique<CWorldMap>();
	spPrefab->SetEffects(pEffects);
	if (!ReadMapFile(*spPrefab, strPath, MapDimensionsCallback(), nullptr, m_Limit))
	{
		CKelvraLog::GetInstance()->Error("Failed to load prefab file [" + strPath + "].");
		spPrefab.reset();
	}
	// Taken before the move below, which leaves spPrefab empty. A refused file is stored as null,
	// and that entry is what keeps it from being read again.
	const CWorldMap* pResult = spPrefab.get();
	m_mapPrefabs.emplace(strPath, std::move(spPrefab));
	return pResult;
}

// Walks the footprint once, summing surface levels and counting water. Surface levels 10, 11, 11
// and 11 sum to 43, and 43 / 4 gives level 10.
PrefabSite CanPlacePrefab(const CWorldMap& world, uint32_t column, uint32_t row, uint32_t width, uint32_t height)
{
	PrefabSite site;
	const uint64_t cells = static_cast<uint64_t>(width) * height;
	// An empty footprint gets level 0 and counts as suitable; going on would divide by zero.
	if (cells == 0)
		return site;
	uint64_t sum = 0;
	uint64_t water = 0;
	for (uint32_t j = 0; j < height; ++j)
		for (uint32_t i = 0; i < width; ++i)
		{
			const uint32_t x = column + i;
			const uint32_t y = row + j;
			const uint32_t surface = world.GetSurfaceLevel(x, y);
			sum += surface;
			const CWorldBlock* pBlock = world.GetBlockAt(surface, x, y);
			if (pBlock != nullptr && pBlock->IsWater())
				++water;
		}
	// Strictly more than 0.7: of the 2016 cells of a 32 x 63 footprint, 1411 water cells still
	// pass and 1412 do not.
	site.bUnsuitable = static_cast<double>(water) / static_cast<double>(cells) > 0.7;
	site.uiLevel = static_cast<uint32_t>(sum / cells);
	return site;
}

void StampPrefab(const CWorldMap& prefab, CWorldMap& world, EntityPos& pos, bool bReveal, CColumnBandPool* pPool)
{
	// pos belongs to the caller, who sees the shifted row: 64 becomes 65.
	if (pos.y % 2 == 0)
		++pos.y;
	ISFXInterface* pEffects = world.GetEffects();
	std::vector<LightSource> vecLights;
	const uint32_t columns = prefab.GetColumns();
	const uint32_t rows = prefab.GetRows();
	const uint32_t levels = prefab.GetLevels();
	for (uint32_t i = 0; i < columns; ++i)
		for (uint32_t j = 0; j < rows; ++j)
			for (uint32_t k = 0; k < levels; ++k)
			{
				const CWorldBlock* pSource = prefab.GetBlockAt(k, i, j);
				const EntityPos cell(pos.x + i, pos.y + j, pos.z + k);
				// Cells beyond the world's far edges have no block (coordinates
				// that wrap past 32 bits land there too).
				if (cell.x < pos.x || cell.y < pos.y || cell.z < pos.z)
					continue;
				CWorldBlock* pTarget = world.GetBlock(cell);
				if (pSource == nullptr || pTarget == nullptr)
					continue;
				if (k == 0 && pSource->IsEmpty())
					continue; // the terrain under the prefab stays
				pTarget->SetType(pSource->GetType());
				pTarget->SetIntegrity(CWorldBlock::kFullIntegrity);
				// The old sprite has to be deregistered while the block still carries it, before
				// the prefab's sprite replaces it.
				if (pTarget->HasSprite())
					world.DeregisterSpecialBlock(pTarget, cell, false);
				// Copied even when the prefab cell has no sprite, so a plant or stone of the
				// terrain does not survive inside the prefab.
				pTarget->SetSprite(pSource->GetSprite());
				// Only noted here. The light is added after the loop, when every cell of the
				// prefab has its final type.
				if (IsLightEmittingSprite(pSource->GetSprite()))
					vecLights.push_back({cell, pSource->GetSprite()});
				if (bReveal && pTarget->IsHidden())
				{
					pTarget->SetHidden(false);
					if (!pTarget->IsEmpty() && pEffects != nullptr)
						pEffects->FlashBlock(cell);
				}
				world.UpdateBlockExposureAround(cell.x, cell.y, cell.z);
			}
	// With no levels, the top level pos.z + levels - 1 could wrap below zero.
	if (levels > 0)
		RelightFootprint(world, pos.x, pos.y, columns, rows, pos.z + levels - 1);
	// The pool is used only with several threads and several sources; otherwise each source is
	// added in turn on this thread.
	if (pPool != nullptr && pPool->GetThreadCount() > 1 && vecLights.size() > 1)
		AddLightSources(world, vecLights, *pPool);
	else
		for (const LightSource& light : vecLights)
			world.UpdateBlockAndAbove(light.pos, true, light.sprite);
}

PrefabPlacement LoadPrefab(CWorldMap& world, CPrefabLibrary& library, const std::string& strPath, EntityPos& pos,
                           ISFXInterface* pEffects, bool bReveal, bool bCheckSite, CColumnBandPool* pPool)
{
	PrefabPlacement placement;
	const CWorldMap* pPrefab = library.GetPrefab(strPath, pEffects);
	if (pPrefab == nullptr)
		return placement;
	placement.uiColumns = pPrefab->GetColumns();
	placement.uiRows = pPrefab->GetRows();
	placement.uiLevels = pPrefab->GetLevels();

	// Worked out even without bCheckSite, because its level sets pos.z. The flag only decides
	// whether a watery site stops the stamp.
	const PrefabSite site = CanPlacePrefab(world, pos.x, pos.y, placement.uiColumns, placement.uiRows);
	placement.site = site;
	pos.z = site.uiLevel;
	// A 6-level prefab on level 20 would end at 26, so it is lowered to 23 - 6 = 17 and its top
	// cell lies on level 22. One of 23 levels or more starts at level 0.
	if (pos.z + placement.uiLevels > kPrefabHeightLimit)
		pos.z = placement.uiLevels < kPrefabHeightLimit ? kPrefabHeightLimit - placement.uiLevels : 0;
	if (bCheckSite && site.bUnsuitable)
	{
		placement.eOutcome = EPrefabOutcome::eSiteUnsuitable;
		placement.pos = pos;
		return placement;
	}
	StampPrefab(*pPrefab, world, pos, bReveal, pPool);
	placement.eOutcome = EPrefabOutcome::ePlaced;
	// Copied after the stamp, so it holds the odd row. A site that was skipped above reports the
	// row as it was given.
	placement.pos = pos;
	return placement;
}

bool PlaceDropship(CWorldMap& world, uint32_t column, uint32_t row, uint32_t& level, const std::string& strDataFolder)
{
	// A library of its own, so the file is read anew on each call and the map is freed on return.
	CPrefabLibrary library;
	EntityPos pos(column, row, level);
	const std::string strPath = strDataFolder + kDropshipPrefabPath;
	const PrefabPlacement placement = LoadPrefab(world, library, strPath, pos, world.GetEffects(), true, false);
	if (placement.eOutcome != EPrefabOutcome::ePlaced)
	{
		CKelvraLog::GetInstance()->Error("Unable to place the drop ship: its prefab file [" + strPath +
		                                 "] could not be loaded.");
		return false;
	}
	// Written only on success; after a failure the caller's level is unchanged.
	level = pos.z;
	return true;
}

std::vector<PrefabPlacement> PlaceStructures(CWorldMap& world, CPrefabLibrary& library,
                                             const std::string& strDataFolder,
                                             const std::function<void(uint32_t)>& publishPercent,
                                             CColumnBandPool* pPool)
{
	std::vector<PrefabPlacement> vecPlacements;
	// Whole cells only: columns or rows left over at the far edges get no structure.
	const uint32_t cellColumns = world.GetColumns() / kPlacementCellColumns;
	const uint32_t cellRows = world.GetRows() / kPlacementCellRows;
	const uint64_t total = static_cast<uint64_t>(cellColumns) * cellRows;
	// Only the centre cell, where the drop ship lands, is kept free.
	const uint32_t centreColumn = static_cast<uint32_t>(cellColumns * 0.5);
	const uint32_t centreRow = static_cast<uint32_t>(cellRows * 0.5);

	const std::string strFolder = strDataFolder + kStructurePrefabFolder;
	std::vector<std::string> vecNames;
	ListFilesWithExtension(strFolder, vecNames, "pfb");
	// The system lists a folder in no fixed order; sorted, a seed gives the
	// same world on every machine.
	std::sort(vecNames.begin(), vecNames.end());
	// Must come before the loop, which takes a remainder by the number of names.
	if (vecNames.empty())
	{
		CKelvraLog::GetInstance()->Error("Unable to find structre prefab files!");
		return vecPlacements;
	}

	// Errors met for many cells are written once, with their count, when
	// the scattering ends (or the generation around it).
	const CCellErrorTally tally;
	uint64_t counter = 0;
	for (uint32_t c = 0; c < cellColumns; ++c)
		for (uint32_t r = 0; r < cellRows; ++r)
		{
			++counter;
			if (publishPercent)
				publishPercent(static_cast<uint32_t>(counter * 100 / total));
			// The centre cell is tested first and so makes no draw. Every other cell draws once
			// here, and once more for the name if it gets a structure.
			if ((c == centreColumn && r == centreRow) || (Rand() & 1) != 0)
				continue;
			// The cast to unsigned keeps the index from being negative.
			const size_t name = static_cast<uint32_t>(Rand()) % vecNames.size();
			EntityPos pos(c * kPlacementCellColumns, r * kPlacementCellRows, 0);
			// Skipped and refused placements are recorded too; eOutcome tells them apart. The
			// level 0 in pos is replaced by LoadPrefab.
			vecPlacements.push_back(LoadPrefab(world, library, strFolder + vecNames[name], pos, world.GetEffects(),
			                                   false, true, pPool));
		}
	return vecPlacements;
}
