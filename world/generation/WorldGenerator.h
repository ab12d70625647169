#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/Biome.h"
#include "world/BlockTypes.h"
#include "world/EntityPos.h"
#include "world/generation/ColumnBandPool.h"
#include "world/generation/NoiseGenerator.h"
#include "world/generation/Prefabs.h"

class CCaveEdgeRecorder;
class CWorldMap;

// Builds a new world into a world map from a seed: terrain, lakes, ore
// veins, caves, settled water, light, structures and terrain edges, one
// stage after the other, publishing the stage and its percentage under the
// map's lock. Every random number comes from this thread's generator, in a
// fixed order, so a seed and climate give the same world whatever other
// threads draw meanwhile.
class CWorldGenerator
{
public:
	// strDataFolder is put in front of the game's relative prefab paths
	// (empty: the working folder, as in the game).
	explicit CWorldGenerator(CWorldMap& world, std::string strDataFolder = std::string());

	// Draws the seed (1..32768; 100 when the map's fixed-seed flag is set)
	// and the climate (1..4) from this thread's generator, then builds.
	void Generate(uint32_t levels, uint32_t columns, uint32_t rows);

	// Builds the world of this seed and climate on an empty grid.
	void GenerateFromSeed(uint32_t levels, uint32_t columns, uint32_t rows, uint32_t seed, uint32_t climate);

	// Called as each stage begins, with its stage value, and once more with
	// kGenerationFinished when the last stage has ended (the benchmark times
	// the stages with it).
	static constexpr uint32_t kGenerationFinished = 0xFFFFFFFFu;
	using StageObserver = std::function<void(uint32_t stage)>;
	void SetStageObserver(StageObserver observer) { m_fnStageObserver = std::move(observer); }

	// Off: every height, biome and surface is worked out afresh where it is
	// needed and every prefab file is read for each placement, as the plain
	// algorithm does. The world is the same either way; tests compare them.
	void SetUseCaches(bool bUse) { m_bUseCaches = bUse; }

	// Threads for the work that follows from the seed and the earlier stages
	// alone: the heights and biomes, the carving, the surfaces before the ore
	// veins, the caves' edge updates, both light passes, the structures'
	// light reach tests and the terrain edges. 0 (the default): one per core;
	// 1: all of it on the generation thread, as the plain algorithm does. The
	// draws stay on the generation thread in their fixed order, so the world
	// is the same for any count.
	void SetThreadCount(uint32_t threads) { m_pool.SetThreadCount(threads); }
	uint32_t GetThreadCount() const { return m_pool.GetThreadCount(); }
	// How many worker threads drew random numbers (never any, by design).
	uint32_t GetWorkersThatDrew() const { return m_pool.GetWorkersThatDrew(); }

	// The structures the last generation tried to place, in placement order.
	const std::vector<PrefabPlacement>& GetStructurePlacements() const { return m_vecStructures; }
	// How many prefab files the last generation read (each at most once).
	uint32_t GetPrefabReadCount() const { return m_library.GetReadCount(); }

	// The stages' steps, usable on their own.
	void DistributeResources(uint32_t column, uint32_t row, uint32_t level);
	void GrowResourceVein(EntityPos pos, uint32_t count, EBlockType type);
	void CarveCave(uint32_t level, uint32_t column, uint32_t row);

private:
	size_t ColumnIndex(uint32_t column, uint32_t row) const { return static_cast<size_t>(column) * m_uiRows + row; }
	uint32_t Height(uint32_t column, uint32_t row) const;
	EBiome Biome(uint32_t column, uint32_t row) const;
	// Bands of columns on worker threads; needs the per-column caches.
	bool UseBands() const { return m_bUseCaches && m_pool.GetThreadCount() > 1; }
	void BeginStage(uint32_t stage);
	void Publish(uint32_t percent);
	void PublishFraction(uint64_t done, uint64_t total);

	void ComputeColumnTables(uint32_t climate);

	void CreateWorldWedge();
	void CarveTerrain();
	void CarveTerrainInBands();
	void FinishSurface(uint32_t column, uint32_t row, uint32_t height, EBiome biome);
	void DistributeAllResources();
	void CarveCaves();
	void SimulateWater();
	void CalculateLight();
	void CalculateLightInBands();
	void BuildStructures();
	void AddTerrainEdges();
	void AddTerrainEdgesInBands();

	void CarveTunnel(const EntityPos& pos);

	// A cell's chances of starting a vein, in ten-thousandths, and the cap on
	// the vein's length.
	struct VeinChances
	{
		int iMinerals = 0;
		int iRareMinerals = 0;
		int iLengthCap = 1;
	};
	static VeinChances GetVeinChances(int depth, EBiome biome);
	// The draws that decide whether a vein starts at pos, and the vein.
	void StartVein(const EntityPos& pos, const VeinChances& chances);
	void DestroyCaveCell(uint32_t level, uint32_t column, uint32_t row);

	CWorldMap& m_world;
	std::string m_strDataFolder;
	StageObserver m_fnStageObserver;
	CPrefabLibrary m_library;
	CColumnBandPool m_pool{0};

	bool m_bUseCaches = true;
	uint32_t m_uiLevels = 0;
	uint32_t m_uiColumns = 0;
	uint32_t m_uiRows = 0;
	uint32_t m_uiLastPercent = 0;
	CNoiseGenerator m_terrain;
	// Per column (column-major like the grid): height, biome, and during the
	// resource stage the surface level, which veins cannot change.
	std::vector<uint8_t> m_vecHeights;
	std::vector<uint8_t> m_vecBiomes;
	std::vector<uint8_t> m_vecSurfaces;
	std::vector<EntityPos> m_vecCaveSeeds;
	// While the caves stage leaves its edge updates to worker threads.
	CCaveEdgeRecorder* m_pCaveEdges = nullptr;
	std::vector<PrefabPlacement> m_vecStructures;
};
