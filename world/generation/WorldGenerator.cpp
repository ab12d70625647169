/*
 * Builds a whole world from one seed, stage by stage: solid ground, carved terrain and water, ore
 * veins, caves, water flow, light, structures and edges. The stages share the world grid, the
 * Rand() sequence and the per-column tables of heights and biomes, and each relies on what the
 * earlier ones left, so their order is fixed. Several stages have a plain form and one that splits
 * the columns into bands for a pool. Random draws and water queueing stay on the calling thread in
 * both.
 */
#include "world/generation/WorldGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "world/CellErrorTally.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/generation/Biomes.h"
#include "world/generation/CaveEdges.h"
#include "world/generation/GenerationStages.h"
#include "world/generation/TerrainCarving.h"
#include "world/generation/TerrainRules.h"

namespace
{

// Cells that veins, tunnels and caves leave alone.
bool IsUncarvable(const CWorldBlock& block)
{
	const EBlockType type = block.GetType();
	return type == eBlockEmpty || type == eBlockWater || type == eBlockFrozenWater;
}

bool IsVeinProof(const CWorldBlock& block)
{
	// Ore is not on this list, so a later vein may overwrite an earlier one.
	return IsUncarvable(block) || block.GetType() == eBlockUnbreakableStone;
}

// Cave walker directions and the steps of a segment in each.
struct CaveDirection
{
	// Taken once, for the first cell of a segment; pfnFollow makes all the further steps.
	GridStepFunction pfnFirst;
	GridStepFunction pfnFollow;
};

// Indexed by a draw from 0 to 7, so the order of the entries decides which way a seed's caves run.
constexpr CaveDirection kCaveDirections[8] = {
	{StepUp, StepUpLeft},          // up
	{StepUpLeft, StepLeft},        // up-left
	{StepUpRight, StepRight},      // up-right
	{StepDown, StepDownLeft},      // down
	{StepDownLeft, StepLeft},      // down-left
	{StepDownRight, StepRight},    // down-right
	{StepLeft, StepUpLeft},        // left
	{StepRight, StepDownRight},    // right
};

uint32_t PickCaveDirection()
{
	return static_cast<uint32_t>(Rand() & 7);
}

// Work done as whole percentages of the total, dividing only where the
// percentage changes (the stages count every cell).
class CPercentSteps
{
public:
	explicit CPercentSteps(uint64_t total) : m_uiTotal(total) {}

	// True when done has reached a new percentage, which is then in percent.
	bool Reached(uint64_t done, uint32_t& percent)
	{
		if (done < m_uiNext || m_uiTotal == 0)
			return false;
		percent = static_cast<uint32_t>(done * 100 / m_uiTotal);
		// The smallest count that gives the next percentage, rounded up. With a total of 250 and 3
		// done, percent is 1 and the next stop is (2 * 250 + 99) / 100 = 5, which is exactly 2 %.
		m_uiNext = ((static_cast<uint64_t>(percent) + 1) * m_uiTotal + 99) / 100;
		return true;
	}

private:
	uint64_t m_uiTotal;
	uint64_t m_uiNext = 0;
};

using Band = CColumnBandPool::Band;

} // namespace

CWorldGenerator::CWorldGenerator(CWorldMap& world, std::string strDataFolder)
	: m_world(world), m_strDataFolder(std::move(strDataFolder))
{
}

void CWorldGenerator::Generate(uint32_t levels, uint32_t columns, uint32_t rows)
{
	// Seeds run from 1 to 10,000,000 and climates from 1 to 4. Both are drawn before the fixed
	// seed is looked at, and the climate stays a drawn one even then.
	uint32_t seed = static_cast<uint32_t>(Rand() % 10000000 + 1);
	const uint32_t climate = static_cast<uint32_t>((Rand() & 3) + 1);
	if (m_world.IsFixedSeed())
		seed = 100;
	GenerateFromSeed(levels, columns, rows, seed, climate);
}

void CWorldGenerator::GenerateFromSeed(uint32_t levels, uint32_t columns, uint32_t rows, uint32_t seed,
                                       uint32_t climate)
{
	// Must precede every draw of the generation, since all stages take their numbers from this one
	// sequence.
	SRand(seed);
	m_world.SetClimate(climate);
	CreateNoiseGenerator(m_world, seed);
	m_terrain = CNoiseGenerator::MakeTerrainNoise(seed);

	m_uiLevels = levels;
	m_uiColumns = columns;
	m_uiRows = rows;
	// Results of an earlier run are dropped, so the same generator can be used again.
	m_vecCaveSeeds.clear();
	m_vecStructures.clear();
	m_uiLastPercent = m_world.GetGenerationPercent();
	// Heights and surface levels are kept in single bytes, hence the limit of 255 levels. On
	// failure the stage observer is not called at all, not even with kGenerationFinished.
	if (levels > 255 || !m_world.AllocateWorld(levels, columns, rows))
	{
		CKelvraLog::GetInstance()->Error(
			FormatString("Generate failed because the world size %u x %u x %u cannot be built", columns, rows, levels));
		return;
	}

	// An Error that this generation meets for many cells is written once,
	// with its count, at the end.
	const CCellErrorTally tally;

	// Height and biome depend on the column alone; work them out once.
	m_library.SetCaching(m_bUseCaches);
	m_vecHeights.clear();
	m_vecBiomes.clear();
	if (m_bUseCaches)
		ComputeColumnTables(climate);

	// Stage 0 is the value a new world map already has.
	if (m_fnStageObserver)
		m_fnStageObserver(eStageCreatingWorld);
	CreateWorldWedge();
	BeginStage(eStageCarvingTerrain);
	// The banded carving reads the height and biome tables directly, so they must be filled by
	// now; the plain one can do without them.
	if (UseBands())
		CarveTerrainInBands();
	else
		CarveTerrain();
	BeginStage(eStageDistributingResources);
	DistributeAllResources();
	// Heights and biomes are not needed past the veins; their room goes to
	// the caves' record (an assignment of {} would keep it).
	std::vector<uint8_t>().swap(m_vecHeights);
	std::vector<uint8_t>().swap(m_vecBiomes);
	BeginStage(eStageCarvingCaves);
	CarveCaves();
	BeginStage(eStageSimulatingWater);
	SimulateWater();
	BeginStage(eStageCalculatingLight);
	if (UseBands())
		CalculateLightInBands();
	else
		CalculateLight();
	BeginStage(eStageBuildingStructures);
	BuildStructures();
	BeginStage(eStageAddingEdges);
	if (UseBands())
		AddTerrainEdgesInBands();
	else
		AddTerrainEdges();

	m_vecCaveSeeds.clear();
	m_vecCaveSeeds.shrink_to_fit();
	if (m_fnStageObserver)
		m_fnStageObserver(kGenerationFinished);
}

void CWorldGenerator::ComputeColumnTables(uint32_t climate)
{
	const size_t columnCells = static_cast<size_t>(m_uiColumns) * m_uiRows;
	m_vecHeights.resize(columnCells);
	m_vecBiomes.resize(columnCells);
	// The world's own noise, set by CreateNoiseGenerator earlier in GenerateFromSeed.
	const CNoiseGenerator& biomeNoise = *m_world.GetNoise();
	const auto fill = [&](uint32_t first, uint32_t end) {
		for (uint32_t x = first; x < end; ++x)
			for (uint32_t y = 0; y < m_uiRows; ++y)
			{
				// Each column has its own entry in both tables, so bands can fill them side by
				// side without a lock.
				m_vecHeights[ColumnIndex(x, y)] = static_cast<uint8_t>(GetColumnHeight(m_terrain, m_uiLevels, x, y));
				m_vecBiomes[ColumnIndex(x, y)] = static_cast<uint8_t>(GetBiomeFromNoise(biomeNoise, climate, x, y));
			}
	};
	if (UseBands())
		m_pool.Run(m_pool.MakeBands(m_uiColumns), [&](const Band& band) { fill(band.uiFirst, band.uiEnd); });
	else
		fill(0, m_uiColumns);
}

uint32_t CWorldGenerator::Height(uint32_t column, uint32_t row) const
{
	// An empty table means caching is off or the tables were already released; the height is then
	// computed from the noise on each call.
	return m_vecHeights.empty() ? GetColumnHeight(m_terrain, m_uiLevels, column, row)
	                            : m_vecHeights[ColumnIndex(column, row)];
}

EBiome CWorldGenerator::Biome(uint32_t column, uint32_t row) const
{
	return m_vecBiomes.empty() ? m_world.GetBiomeAt(column, row)
	                           : static_cast<EBiome>(m_vecBiomes[ColumnIndex(column, row)]);
}

void CWorldGenerator::BeginStage(uint32_t stage)
{
	// Set before the observer runs, so an observer that asks the world sees the new stage.
	m_world.SetGenerationStage(stage);
	if (m_fnStageObserver)
		m_fnStageObserver(stage);
}

void CWorldGenerator::Publish(uint32_t percent)
{
	// The loading screen only sees whole percentages; the lock is taken only
	// when one changes.
	if (percent == m_uiLastPercent)
		return;
	m_uiLastPercent = percent;
	m_world.SetGenerationPercent(percent);
}

void CWorldGenerator::PublishFraction(uint64_t done, uint64_t total)
{
	if (total != 0)
		Publish(static_cast<uint32_t>(done * 100 / total));
}

void CWorldGenerator::CreateWorldWedge()
{
	// The cells are visited in grid order (level, then column, then row), so a running index is
	// enough to address them.
	CWorldBlock* pCells = m_world.GetCells();
	CPercentSteps steps(m_world.GetCellCount());
	uint32_t percent = 0;
	uint64_t index = 0;
	const bool bTables = !m_vecHeights.empty();
	for (uint32_t level = 0; level < m_uiLevels; ++level)
	{
		size_t column = 0; // the grid column's index in the per-column tables
		for (uint32_t x = 0; x < m_uiColumns; ++x)
			for (uint32_t y = 0; y < m_uiRows; ++y, ++column)
			{
				// Drawn for every cell, level 0 included, and before the draws for the block type.
				// Above level 0, one cell in 1000 becomes a cave seed: about 3,000 in a world of
				// 24 x 256 x 512.
				const int r = Rand();
				if (level != 0 && r % 1000 == 0)
					m_vecCaveSeeds.emplace_back(x, y, level);
				// Level 0 stays unbreakable and makes no further draw.
				EBlockType type = eBlockUnbreakableStone;
				if (level != 0)
				{
					const EBiome biome = bTables ? static_cast<EBiome>(m_vecBiomes[column]) : Biome(x, y);
					const uint32_t height = bTables ? m_vecHeights[column] : Height(x, y);
					// Cells above the surface get a type as well and are carved away in the next
					// stage. Height 14 and level 12 give depth 2.
					type = ChooseTerrainBlockType(biome, static_cast<int>(height) - static_cast<int>(level));
				}
				pCells[index].SetType(type);
				++index;
				if (steps.Reached(index, percent))
					Publish(percent);
			}
	}
}

void CWorldGenerator::CarveTerrain()
{
	// With 24 levels this is 9.6, cut to 9. CarveTerrainInBands has to use the same formula.
	const uint32_t waterLevel = static_cast<uint32_t>(m_uiLevels / 2.5);
	// The cave seeds count in the total but not in the work done, so this stage ends a little
	// below 100 %.
	CPercentSteps steps(static_cast<uint64_t>(m_uiColumns) * m_uiRows + m_vecCaveSeeds.size());
	uint32_t percent = 0;
	uint64_t done = 0;
	for (uint32_t x = 0; x < m_uiColumns; ++x)
		for (uint32_t y = 0; y < m_uiRows; ++y)
		{
			const uint32_t height = Height(x, y);
			const EBiome biome = Biome(x, y);
			for (uint32_t level = height; level < m_uiLevels; ++level)
			{
				CWorldBlock* pBlock = m_world.GetBlockAt(level, x, y);
				if (level <= waterLevel)
				{
					pBlock->SetIntegrity(CWorldBlock::kFullIntegrity);
					// Frozen water is not queued for the flow simulation, and desert hollows stay
					// dry.
					if (biome == eBiomeSnow)
						pBlock->SetType(eBlockFrozenWater);
					else if (biome == eBiomeDesert)
						pBlock->SetType(eBlockEmpty);
					else
					{
						pBlock->SetType(eBlockWater);
						m_world.QueueWater(EntityPos(x, y, level));
					}
				}
				else if (!pBlock->IsEmpty())
				{
					m_world.DestroyBlock(pBlock, EntityPos(x, y, level), false);
				}
			}
			++done;
			if (steps.Reached(done, percent))
				Publish(percent);
			// Called once the column is carved and before the next one starts, which fixes the
			// order of its draws.
			FinishSurface(x, y, height, biome);
		}
}

void CWorldGenerator::CarveTerrainInBands()
{
	TerrainCarvingPlan plan;
	// The plan only points into the tables, which must not be resized while the pool runs.
	plan.pHeights = m_vecHeights.data();
	plan.pBiomes = m_vecBiomes.data();
	plan.uiLevels = m_uiLevels;
	plan.uiColumns = m_uiColumns;
	plan.uiRows = m_uiRows;
	plan.uiWaterLevel = static_cast<uint32_t>(m_uiLevels / 2.5);
	const uint64_t total = static_cast<uint64_t>(m_uiColumns) * m_uiRows + m_vecCaveSeeds.size();
	m_pool.Run(
		m_pool.MakeBands(m_uiColumns),
		[&](const Band& band) { CarveTerrainColumns(m_world, plan, band.uiFirst, band.uiEnd); },
		[&](uint64_t columnsDone) { PublishFraction(columnsDone * m_uiRows, total); });

	// The water queue and the surfaces' draws, in the stage's column order.
	for (uint32_t x = 0; x < m_uiColumns; ++x)
		for (uint32_t y = 0; y < m_uiRows; ++y)
		{
			const uint32_t height = Height(x, y);
			const EBiome biome = Biome(x, y);
			// Only liquid water is queued, with the same cells in the same order as CarveTerrain
			// queues them.
			if (biome != eBiomeSnow && biome != eBiomeDesert)
				for (uint32_t level = height; level <= plan.uiWaterLevel && level < m_uiLevels; ++level)
					m_world.QueueWater(EntityPos(x, y, level));
			FinishSurface(x, y, height, biome);
		}
}

void CWorldGenerator::FinishSurface(uint32_t column, uint32_t row, uint32_t height, EBiome biome)
{
	CWorldBlock* pAbove = m_world.GetBlockAt(height, column, row);
	// Height 0 has no cell below it, and height - 1 would wrap.
	CWorldBlock* pSurface = height >= 1 ? m_world.GetBlockAt(height - 1, column, row) : nullptr;
	// Only ground with air right above it is finished. Under water or ice, or where a block is
	// missing, nothing is drawn.
	if (pAbove != nullptr && pAbove->IsEmpty() && pSurface != nullptr)
	{
		// Only dirt turns to grass; sand, snow and stone keep their type but can still be
		// decorated.
		if (pSurface->GetType() == eBlockDirt)
		{
			pSurface->SetType(eBlockGrass);
			pSurface->SetIntegrity(CWorldBlock::kFullIntegrity);
		}
		DecorateSurfaceBlock(biome, *pSurface);
	}
}

void CWorldGenerator::DistributeAllResources()
{
	// Veins only turn solid cells into ore, so no surface moves meanwhile.
	if (m_bUseCaches)
	{
		// Taken before the first vein, so each later depth needs only a table lookup.
		m_vecSurfaces.resize(static_cast<size_t>(m_uiColumns) * m_uiRows);
		const auto fill = [&](uint32_t first, uint32_t end) {
			for (uint32_t x = first; x < end; ++x)
				for (uint32_t y = 0; y < m_uiRows; ++y)
					m_vecSurfaces[ColumnIndex(x, y)] = static_cast<uint8_t>(m_world.GetSurfaceLevel(x, y));
		};
		if (UseBands())
			m_pool.Run(m_pool.MakeBands(m_uiColumns), [&](const Band& band) { fill(band.uiFirst, band.uiEnd); });
		else
			fill(0, m_uiColumns);
	}

	CPercentSteps steps(m_world.GetCellCount());
	uint32_t percent = 0;
	uint64_t index = 0;
	if (!m_bUseCaches)
	{
		for (uint32_t level = 0; level < m_uiLevels; ++level)
			for (uint32_t x = 0; x < m_uiColumns; ++x)
				for (uint32_t y = 0; y < m_uiRows; ++y)
				{
					// Tested before the count goes up, so the stage starts by publishing 0 %.
					if (steps.Reached(index, percent))
						Publish(percent);
					++index;
					DistributeResources(x, y, level);
				}
		return;
	}

	// The chances follow from biome and depth alone (depth runs from
	// -(levels - 1) to levels - 1): work each out once.
	const int levels = static_cast<int>(m_uiLevels);
	// One row per biome, with depth shifted by levels to keep the index from being negative. With
	// 24 levels a row has 49 entries, and depth 5 sits at 5 + 24 = 29.
	std::vector<VeinChances> vecChances(static_cast<size_t>(eBiomeJungle + 1) * (2 * levels + 1));
	for (uint32_t biome = eBiomeGrassland; biome <= eBiomeJungle; ++biome)
		for (int depth = -levels; depth <= levels; ++depth)
			vecChances[biome * (2 * levels + 1) + (depth + levels)] = GetVeinChances(depth, static_cast<EBiome>(biome));

	const CWorldBlock* pCells = m_world.GetCells();
	for (uint32_t level = 0; level < m_uiLevels; ++level)
		for (uint32_t x = 0; x < m_uiColumns; ++x)
			for (uint32_t y = 0; y < m_uiRows; ++y)
			{
				if (steps.Reached(index, percent))
					Publish(percent);
				// A vein may already have turned this cell into ore; it draws all
				// the same, as ore is no more vein-proof than the rock was.
				const CWorldBlock& block = pCells[index];
				// Has to come before the skip below, or the index would fall out of step with the
				// coordinates.
				++index;
				if (IsVeinProof(block))
					continue;
				const size_t column = ColumnIndex(x, y);
				const int depth = static_cast<int>(m_vecSurfaces[column]) - static_cast<int>(level);
				StartVein(EntityPos(x, y, level), vecChances[m_vecBiomes[column] * (2 * levels + 1) + (depth + levels)]);
			}
	std::vector<uint8_t>().swap(m_vecSurfaces); // assigning {} would keep the room
}

void CWorldGenerator::DistributeResources(uint32_t column, uint32_t row, uint32_t level)
{
	const CWorldBlock* pBlock = m_world.GetBlockAt(level, column, row);
	if (pBlock == nullptr || IsVeinProof(*pBlock))
		return;
	const uint32_t surface = m_vecSurfaces.empty() ? m_world.GetSurfaceLevel(column, row)
	                                               : m_vecSurfaces[ColumnIndex(column, row)];
	// Negative for a cell above the surface, hence the signed arithmetic.
	const int depth = static_cast<int>(surface) - static_cast<int>(level);
	StartVein(EntityPos(column, row, level), GetVeinChances(depth, Biome(column, row)));
}

CWorldGenerator::VeinChances CWorldGenerator::GetVeinChances(int depth, EBiome biome)
{
	// The chances grow with depth and are returned as parts of 10,000. At depth 10 in the desert,
	// minerals get 0.0517, cut to 516, and rare minerals 0.0218 * 0.25, cut to 54. Far enough
	// above the surface they turn negative, and no draw can then succeed.
	double mineralChance = depth / 24.0 * 0.1 + 0.01;
	double rareChance = depth / 24.0 * 0.05 + 0.001;
	if (biome == eBiomeDesert)
		rareChance *= 0.25;
	else if (biome == eBiomeSnow)
		mineralChance *= 0.25;
	else
	{
		mineralChance *= 0.5;
		rareChance *= 0.5;
	}
	VeinChances chances;
	chances.iMinerals = static_cast<int>(mineralChance * 10000);
	chances.iRareMinerals = static_cast<int>(rareChance * 10000);
	// Half the depth rounded up, plus 1, held between 1 and 5: depth 3 gives 3 and depth 10 gives
	// 5. The lower bound also keeps StartVein from taking a remainder by zero.
	chances.iLengthCap = std::max(std::min(static_cast<int>(std::ceil(depth * 0.5) + 1), 5), 1);
	return chances;
}

void CWorldGenerator::StartVein(const EntityPos& pos, const VeinChances& chances)
{
	bool bMinerals = false;
	// Rare minerals are drawn for only when this draw fails, so a cell starts at most one vein.
	if (Rand() % 10000 + 1 <= chances.iMinerals)
		bMinerals = true;
	else if (!(Rand() % 10000 + 1 <= chances.iRareMinerals))
		return;

	// Rich ore comes up 10 times in 100 on levels 0 to 4 and once in 100 higher up. Either way
	// exactly one draw is made.
	const bool bRich = pos.z <= 4 ? Rand() % 100 + 1 <= 10 : Rand() % 100 + 1 <= 1;
	const uint32_t count = static_cast<uint32_t>(Rand() % chances.iLengthCap + 1);
	const EBlockType type = bMinerals ? (bRich ? eBlockMineralsPlus : eBlockMinerals)
	                                  : (bRich ? eBlockRareMineralsPlus : eBlockRareMinerals);
	GrowResourceVein(pos, count, type);
}

// Steps before it places, so the vein starts beside the given cell and not in it. A step onto a
// vein-proof or missing cell uses up one of the count and keeps the direction, so the vein can
// come out shorter or with gaps.
void CWorldGenerator::GrowResourceVein(EntityPos pos, uint32_t count, EBlockType type)
{
	bool bHasDirection = false;
	uint32_t direction = 0;
	for (uint32_t i = 0; i < count; ++i)
	{
		if (!bHasDirection)
		{
			direction = static_cast<uint32_t>(Rand() & 7);
			bHasDirection = true;
		}
		StepInDirection(pos, direction);
		CWorldBlock* pBlock = m_world.GetBlock(pos);
		if (pBlock != nullptr && !IsVeinProof(*pBlock))
		{
			pBlock->SetType(type);
			pBlock->SetIntegrity(CWorldBlock::kFullIntegrity);
			// After each placed cell there is a chance of one in three to draw a new direction.
			if (Rand() % 3 == 0)
				bHasDirection = false;
		}
	}
}

void CWorldGenerator::CarveCaves()
{
	// The replays come often: one set of workers serves them all.
	std::optional<CColumnBandPool::CStageCrew> crew;
	std::unique_ptr<CCaveEdgeRecorder> pEdges;
	if (UseBands())
	{
		crew.emplace(m_pool);
		pEdges = std::make_unique<CCaveEdgeRecorder>(m_world, m_pool);
	}
	// While this is set, DestroyCaveCell records edge updates here instead of leaving them to the
	// world map.
	m_pCaveEdges = pEdges.get();
	const uint64_t total = m_vecCaveSeeds.size();
	for (uint64_t i = 0; i < total; ++i)
	{
		Publish(static_cast<uint32_t>(i * 100 / total));
		const EntityPos& seed = m_vecCaveSeeds[i];
		CarveCave(seed.z, seed.x, seed.y);
	}
	if (pEdges)
		pEdges->Flush();
	m_pCaveEdges = nullptr;
}

void CWorldGenerator::CarveCave(uint32_t level, uint32_t column, uint32_t row)
{
	const uint32_t surface = m_world.GetSurfaceLevel(column, row);
	// Seeds less than two levels below the surface are dropped without a draw. With the surface at
	// 14, level 12 goes on and 13 does not. The signed type covers seeds above the surface.
	if (level == 0 || static_cast<int64_t>(surface) - level <= 1)
		return;
	const CWorldBlock* pSeed = m_world.GetBlockAt(level, column, row);
	const CWorldBlock* pAbove = m_world.GetBlockAt(level + 1, column, row);
	// Water or ice directly above keeps the seed cell closed, but the walk below starts from it
	// all the same.
	if (pSeed != nullptr && !IsUncarvable(*pSeed) && pAbove != nullptr && !pAbove->IsWater() &&
	    pAbove->GetType() != eBlockFrozenWater)
		DestroyCaveCell(level, column, row);

	// A cave starts with 5 to 10 segments of 3 to 6 steps each, and one segment in three is a step
	// longer.
	int segments = Rand() % 6 + 5;
	const int baseLength = (Rand() & 3) + 3;
	uint32_t direction = PickCaveDirection();
	EntityPos walker(column, row, level);
	while (segments > 0)
	{
		// The walker may leave the grid or enter water; CarveTunnel skips such cells and the walk
		// goes on.
		kCaveDirections[direction].pfnFirst(walker);
		CarveTunnel(walker);
		const int length = baseLength + (Rand() % 3 == 0 ? 1 : 0);
		for (int step = 1; step < length; ++step)
		{
			kCaveDirections[direction].pfnFollow(walker);
			CarveTunnel(walker);
		}
		if (Rand() % 5 == 0)
		{
			direction = PickCaveDirection();
			// One segment in five adds 3 to 5 more, 0.8 per segment on average against the one
			// used up. The walk therefore dies out, after about 7.5 / 0.2 = 37 segments on
			// average. Larger numbers here could keep it from ending.
			segments += 3 + Rand() % 3;
		}
		--segments;
	}
}

void CWorldGenerator::CarveTunnel(const EntityPos& pos)
{
	const CWorldBlock* pBlock = m_world.GetBlock(pos);
	if (pBlock == nullptr || IsUncarvable(*pBlock))
		return;
	DestroyCaveCell(pos.z, pos.x, pos.y);
	// About 9 carved cells in 100 go on to try for an object. The draw comes before the level
	// test, so it is made on level 0 too.
	if (!(Rand() % 100 + 1 < 10) || pos.z == 0)
		return;
	// The object goes on the block below the carved cell, as surface sprites sit on the ground
	// block and not in the air above it.
	CWorldBlock* pFloor = m_world.GetBlockAt(pos.z - 1, pos.x, pos.y);
	if (pFloor == nullptr)
		return;
	EWorldSprites sprite = eSpriteNone;
	// Each test sees only what the earlier ones left. Of 100 tries about 29 give a stalagmite, 3
	// rare ore, 16 mineral ore, 12 stone ore and 2 a loot box; some 38 give nothing.
	if (Rand() % 100 + 1 < 30)
		sprite = static_cast<EWorldSprites>(eSpriteStalagmite1 + Rand() % 3);
	else if (Rand() % 100 + 1 < 5)
		sprite = eSpriteRareMineralOre;
	else if (Rand() % 100 + 1 < 25)
		sprite = eSpriteMineralOre;
	else if (Rand() % 100 + 1 < 25)
		sprite = eSpriteStoneOre;
	else if (Rand() % 100 + 1 < 5)
		sprite = eSpriteLootBox;
	// The draws are made either way, so the rest of the world follows from the
	// seed as before; an object is put only on a floor that is there (one
	// floating on an empty cell would vanish with the next save and load).
	if (sprite != eSpriteNone && !pFloor->IsEmpty())
		pFloor->SetSprite(sprite);
}

void CWorldGenerator::DestroyCaveCell(uint32_t level, uint32_t column, uint32_t row)
{
	if (m_pCaveEdges == nullptr)
	{
		m_world.DestroyBlockAt(level, column, row, false);
		return;
	}
	CWorldBlock* pBlock = m_world.GetBlockAt(level, column, row);
	// A cell that is already open is neither destroyed nor recorded a second time.
	if (pBlock == nullptr || pBlock->IsEmpty())
		return;
	const EntityPos pos(column, row, level);
	const EBlockType type = pBlock->GetType();
	if (pBlock->HasSprite() || m_world.HasLightSources() || type == eBlockEnemyControlCore ||
	    type == eBlockEnemyAlarmCore || type == eBlockMiniPowerCore)
	{
		// Something to report or relight: the world map does it all (its edge
		// updates are replayed with the others, to the same values).
		m_world.DestroyBlock(pBlock, pos, false);
	}
	else
	{
		// What destroying a bare cell in a world without lamp light does,
		// apart from the edge updates.
		pBlock->SetType(eBlockEmpty);
		pBlock->SetIntegrity(CWorldBlock::kFullIntegrity);
		m_world.QueueAdjacentWater(pos);
	}
	// Recorded after the cell has become air, in the order of carving, whichever branch emptied
	// it.
	m_pCaveEdges->Add(pos);
}

void CWorldGenerator::SimulateWater()
{
	// Each round may queue more water, so the stage ends only when the queue has run dry.
	while (m_world.HasPendingWater())
		m_world.UpdateWaterFlow();
}

void CWorldGenerator::CalculateLight()
{
	uint32_t counter = 0;
	m_world.RecalculateLighting(&counter);
	// The lighting pass does not go through Publish, so the remembered percentage is read back
	// from the world.
	m_uiLastPercent = m_world.GetGenerationPercent();
}

void CWorldGenerator::CalculateLightInBands()
{
	const uint64_t cells = m_world.GetCellCount();
	// The number of cells in one grid column of the bands, used to turn finished columns into
	// finished cells.
	const uint64_t columnCells = static_cast<uint64_t>(m_uiLevels) * m_uiRows;
	const std::vector<Band> bands = m_pool.MakeBands(m_uiColumns);
	CColumnBandPool::CStageCrew crew(m_pool);
	// Each column's sky flags follow from the column alone; daylight reads the
	// neighbouring columns' flags, so neighbouring bands take turns.
	m_pool.Run(
		bands, [&](const Band& band) { m_world.RecalculateOpenToSkyInColumns(band.uiFirst, band.uiEnd); },
		[&](uint64_t columnsDone) { PublishFraction(columnsDone * columnCells, 2 * cells); });
	m_pool.RunAlternating(
		bands,
		[&](const Band& band) {
			// The area includes both corners, while a band's end lies one past its last column.
			m_world.UpdateDaylightInArea(EntityPos(band.uiFirst, 0, 0),
			                             EntityPos(band.uiEnd - 1, m_uiRows - 1, m_uiLevels - 1));
		},
		[&](uint64_t columnsDone) { PublishFraction(cells + columnsDone * columnCells, 2 * cells); });
}

void CWorldGenerator::BuildStructures()
{
	// Many runs, one per structure with lights: one set of workers serves them.
	std::optional<CColumnBandPool::CStageCrew> crew;
	// Without bands there is no crew, and PlaceStructures gets a null pool, which makes each stamp
	// add its lights on this thread.
	if (UseBands())
		crew.emplace(m_pool);
	m_vecStructures = PlaceStructures(m_world, m_library, m_strDataFolder,
	                                  [this](uint32_t percent) { Publish(percent); },
	                                  UseBands() ? &m_pool : nullptr);
}

void CWorldGenerator::AddTerrainEdges()
{
	CPercentSteps steps(static_cast<uint64_t>(m_uiColumns) * m_uiRows);
	uint32_t percent = 0;
	uint64_t done = 0;
	for (uint32_t x = 0; x < m_uiColumns; ++x)
		for (uint32_t y = 0; y < m_uiRows; ++y)
		{
			// Only the top cell of each column is updated. The surface is looked up again here
			// because caves, water and structures may have moved it since the carving.
			m_world.UpdateBlockExposure(x, y, m_world.GetSurfaceLevel(x, y));
			++done;
			if (steps.Reached(done, percent))
				Publish(percent);
		}
}

void CWorldGenerator::AddTerrainEdgesInBands()
{
	// An edge update writes only the surface cell's flags and reads only the
	// types around it, which this stage leaves alone: columns are independent.
	m_pool.Run(
		m_pool.MakeBands(m_uiColumns),
		[&](const Band& band) {
			// Makes the same calls as AddTerrainEdges, for this band's columns only. Progress is
			// counted in whole columns here, not in single cells.
			for (uint32_t x = band.uiFirst; x < band.uiEnd; ++x)
				for (uint32_t y = 0; y < m_uiRows; ++y)
					m_world.UpdateBlockExposure(x, y, m_world.GetSurfaceLevel(x, y));
		},
		[&](uint64_t columnsDone) { PublishFraction(columnsDone, m_uiColumns); });
}
