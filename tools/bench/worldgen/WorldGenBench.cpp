// worldgen-bench [--threads N] SIZE SEED [MAPFILE]
// worldgen-bench --compare SIZE SEED [SEED...]
//
// Generates one world (SIZE small 256 x 512, default 512 x 1024 or large
// 1024 x 2048, 24 levels) from SEED, prints how long each stage took with the
// peak resident memory after it, the whole generation and the peak, and
// writes the world's map file when MAPFILE is given. The climate follows from
// the seed, so a seed always gives the same file, whatever the thread count
// (default: one per core; 1: everything on the generating thread).
//
// --compare generates each seed's world with 1, 2 and one thread per core
// and checks that the map text (WriteMapText) and every block value are the
// same; it ends with "N passed, M failed" and fails when any differ. The test
// run compares small worlds; this is for the default and large ones, which
// take seconds.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/ColumnBandPool.h"
#include "world/generation/GenerationStages.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"

namespace
{

constexpr uint32_t kLevels = 24;

double Seconds(int64_t ticks)
{
	return static_cast<double>(ticks) / static_cast<double>(QueryPerformanceFrequencyTicks());
}

double PeakResidentMegabytes()
{
	struct rusage usage {};
	getrusage(RUSAGE_SELF, &usage);
	return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The prefabs are looked for in the working folder (the staged layout), then
// in the stage folder beside the bench folder.
std::string FindDataFolder()
{
	if (FolderExists(std::string("maps\\structures")))
		return std::string();
	const std::string strStaged = GetProgramFolder() + "../stage/";
	if (FolderExists(strStaged + "maps\\structures"))
		return strStaged;
	return std::string();
}

bool ParseSize(const std::string& strSize, uint32_t& columns, uint32_t& rows)
{
	if (strSize == "small")
	{
		columns = 256;
		rows = 512;
	}
	else if (strSize == "default")
	{
		columns = 512;
		rows = 1024;
	}
	else if (strSize == "large")
	{
		columns = 1024;
		rows = 2048;
	}
	else
	{
		std::fprintf(stderr, "worldgen-bench: SIZE is small, default or large\n");
		return false;
	}
	return true;
}

bool ParseNumber(const char* pszText, unsigned long limit, uint32_t& value)
{
	char* pEnd = nullptr;
	const unsigned long parsed = std::strtoul(pszText, &pEnd, 10);
	if (pEnd == pszText || *pEnd != '\0' || parsed > limit)
		return false;
	value = static_cast<uint32_t>(parsed);
	return true;
}

// 64-bit FNV-1a: worlds this large are compared by digest, not kept.
uint64_t Digest(const void* pData, size_t size)
{
	uint64_t hash = 14695981039346656037ull;
	const unsigned char* p = static_cast<const unsigned char*>(pData);
	for (size_t i = 0; i < size; ++i)
		hash = (hash ^ p[i]) * 1099511628211ull;
	return hash;
}

int RunTimed(uint32_t threads, uint32_t columns, uint32_t rows, uint32_t seed, const char* pszMapFile)
{
	const uint32_t climate = seed % 4 + 1;
	CWorldMap world;
	world.SetWorldSize(kLevels, columns, rows);
	CWorldGenerator generator(world, FindDataFolder());
	generator.SetThreadCount(threads);

	struct StageTime
	{
		uint32_t uiStage;
		int64_t iStart;
		double dPeakMegabytes; // the process's peak so far as the stage began
	};
	std::vector<StageTime> vecStages;
	generator.SetStageObserver([&](uint32_t stage) {
		vecStages.push_back({stage, QueryPerformanceCounterTicks(), PeakResidentMegabytes()});
	});

	std::printf("world %u x %u x %u, seed %u, climate %u, threads %u\n", columns, rows, kLevels, seed, climate,
	            generator.GetThreadCount());
	const int64_t iStart = QueryPerformanceCounterTicks();
	generator.GenerateFromSeed(kLevels, columns, rows, seed, climate);
	const int64_t iEnd = QueryPerformanceCounterTicks();

	for (size_t i = 0; i + 1 < vecStages.size(); ++i)
		std::printf("  %-26s %8.3f s   peak %7.1f MB after it\n", GetGenerationStageName(vecStages[i].uiStage).c_str(),
		            Seconds(vecStages[i + 1].iStart - vecStages[i].iStart), vecStages[i + 1].dPeakMegabytes);
	uint32_t placed = 0;
	for (const PrefabPlacement& placement : generator.GetStructurePlacements())
		placed += placement.eOutcome == EPrefabOutcome::ePlaced ? 1 : 0;
	std::printf("structures placed: %u of %zu tried, prefab files read: %u\n", placed,
	            generator.GetStructurePlacements().size(), generator.GetPrefabReadCount());

	if (pszMapFile != nullptr)
	{
		const int64_t iWriteStart = QueryPerformanceCounterTicks();
		if (!WriteMapFile(world, pszMapFile))
		{
			std::fprintf(stderr, "worldgen-bench: cannot write %s\n", pszMapFile);
			return 1;
		}
		std::printf("map file written in %.3f s: %s\n", Seconds(QueryPerformanceCounterTicks() - iWriteStart),
		            pszMapFile);
	}
	std::printf("total seconds: %.3f\n", Seconds(iEnd - iStart));
	std::printf("peak resident MB: %.1f\n", PeakResidentMegabytes());
	return 0;
}

struct WorldDigest
{
	uint64_t uiMapText = 0;
	uint64_t uiCells = 0;
	uint32_t uiWorkersThatDrew = 0;
	double dSeconds = 0.0;
};

WorldDigest GenerateDigest(uint32_t threads, uint32_t columns, uint32_t rows, uint32_t seed)
{
	WorldDigest digest;
	CWorldMap world;
	world.SetWorldSize(kLevels, columns, rows);
	CWorldGenerator generator(world, FindDataFolder());
	generator.SetThreadCount(threads);
	const int64_t iStart = QueryPerformanceCounterTicks();
	generator.GenerateFromSeed(kLevels, columns, rows, seed, seed % 4 + 1);
	digest.dSeconds = Seconds(QueryPerformanceCounterTicks() - iStart);
	digest.uiWorkersThatDrew = generator.GetWorkersThatDrew();
	const std::string strText = WriteMapText(world);
	digest.uiMapText = Digest(strText.data(), strText.size());
	// A block is eight bytes without padding: its bytes are its values.
	digest.uiCells = Digest(world.GetCells(), world.GetCellCount() * sizeof(CWorldBlock));
	return digest;
}

int RunCompare(uint32_t columns, uint32_t rows, const std::vector<uint32_t>& vecSeeds)
{
	const uint32_t counts[3] = {1, 2, CColumnBandPool::GetCoreCount()};
	uint32_t passed = 0;
	uint32_t failed = 0;
	for (const uint32_t seed : vecSeeds)
	{
		WorldDigest single;
		bool bSame = true;
		for (const uint32_t threads : counts)
		{
			const WorldDigest digest = GenerateDigest(threads, columns, rows, seed);
			std::printf("seed %u, threads %2u: map text %016llx, blocks %016llx, %.3f s\n", seed, threads,
			            static_cast<unsigned long long>(digest.uiMapText),
			            static_cast<unsigned long long>(digest.uiCells), digest.dSeconds);
			if (threads == 1)
				single = digest;
			else if (digest.uiMapText != single.uiMapText || digest.uiCells != single.uiCells ||
			         digest.uiWorkersThatDrew != 0)
				bSame = false;
		}
		std::printf("seed %u: %s\n", seed, bSame ? "the same world at every thread count" : "WORLDS DIFFER");
		(bSame ? passed : failed) += 1;
	}
	std::printf("%u passed, %u failed\n", passed, failed);
	return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc >= 4 && std::strcmp(argv[1], "--compare") == 0)
	{
		uint32_t columns = 0;
		uint32_t rows = 0;
		if (!ParseSize(argv[2], columns, rows))
			return 2;
		std::vector<uint32_t> vecSeeds;
		for (int i = 3; i < argc; ++i)
		{
			uint32_t seed = 0;
			if (!ParseNumber(argv[i], 0xFFFFFFFFul, seed))
			{
				std::fprintf(stderr, "worldgen-bench: a seed is a number\n");
				return 2;
			}
			vecSeeds.push_back(seed);
		}
		return RunCompare(columns, rows, vecSeeds);
	}

	uint32_t threads = 0;
	if (argc >= 3 && std::strcmp(argv[1], "--threads") == 0)
	{
		if (!ParseNumber(argv[2], 1024, threads))
		{
			std::fprintf(stderr, "worldgen-bench: --threads takes a count from 0 (one per core) to 1024\n");
			return 2;
		}
		argc -= 2;
		argv += 2;
	}
	if (argc < 3 || argc > 4)
	{
		std::fprintf(stderr, "usage: worldgen-bench [--threads N] small|default|large SEED [MAPFILE]\n"
		                     "       worldgen-bench --compare small|default|large SEED [SEED...]\n");
		return 2;
	}
	uint32_t columns = 0;
	uint32_t rows = 0;
	if (!ParseSize(argv[1], columns, rows))
		return 2;
	const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
	return RunTimed(threads, columns, rows, seed, argc == 4 ? argv[3] : nullptr);
}
