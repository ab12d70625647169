// worldgen-bench [--threads N] SIZE SEED [MAPFILE]
//
// Generates one world (SIZE small 256 x 512, default 512 x 1024 or large
// 1024 x 2048, 24 levels) from SEED, prints how long each stage took, the
// whole generation and the peak resident memory, and writes the world's map
// file when MAPFILE is given. The climate follows from the seed, so a seed
// always gives the same file, whatever the thread count (default: one per
// core; 1: everything on the generating thread).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/GenerationStages.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"

namespace
{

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

} // namespace

int main(int argc, char** argv)
{
	uint32_t threads = 0;
	if (argc >= 3 && std::string(argv[1]) == "--threads")
	{
		char* pEnd = nullptr;
		const unsigned long value = std::strtoul(argv[2], &pEnd, 10);
		if (pEnd == argv[2] || *pEnd != '\0' || value > 1024)
		{
			std::fprintf(stderr, "worldgen-bench: --threads takes a count from 0 (one per core) to 1024\n");
			return 2;
		}
		threads = static_cast<uint32_t>(value);
		argc -= 2;
		argv += 2;
	}
	if (argc < 3 || argc > 4)
	{
		std::fprintf(stderr, "usage: worldgen-bench [--threads N] small|default|large SEED [MAPFILE]\n");
		return 2;
	}
	const std::string strSize = argv[1];
	uint32_t columns = 0;
	uint32_t rows = 0;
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
		return 2;
	}
	const uint32_t levels = 24;
	const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
	const uint32_t climate = seed % 4 + 1;

	CWorldMap world;
	world.SetWorldSize(levels, columns, rows);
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

	std::printf("world %u x %u x %u, seed %u, climate %u, threads %u\n", columns, rows, levels, seed, climate,
	            generator.GetThreadCount());
	const int64_t iStart = QueryPerformanceCounterTicks();
	generator.GenerateFromSeed(levels, columns, rows, seed, climate);
	const int64_t iEnd = QueryPerformanceCounterTicks();

	for (size_t i = 0; i + 1 < vecStages.size(); ++i)
		std::printf("  %-26s %8.3f s   peak %7.1f MB after it\n", GetGenerationStageName(vecStages[i].uiStage).c_str(),
		            Seconds(vecStages[i + 1].iStart - vecStages[i].iStart), vecStages[i + 1].dPeakMegabytes);
	uint32_t placed = 0;
	for (const PrefabPlacement& placement : generator.GetStructurePlacements())
		placed += placement.eOutcome == EPrefabOutcome::ePlaced ? 1 : 0;
	std::printf("structures placed: %u of %zu tried, prefab files read: %u\n", placed,
	            generator.GetStructurePlacements().size(), generator.GetPrefabReadCount());

	if (argc == 4)
	{
		const int64_t iWriteStart = QueryPerformanceCounterTicks();
		if (!WriteMapFile(world, argv[3]))
		{
			std::fprintf(stderr, "worldgen-bench: cannot write %s\n", argv[3]);
			return 1;
		}
		std::printf("map file written in %.3f s: %s\n", Seconds(QueryPerformanceCounterTicks() - iWriteStart), argv[3]);
	}
	std::printf("total seconds: %.3f\n", Seconds(iEnd - iStart));
	std::printf("peak resident MB: %.1f\n", PeakResidentMegabytes());
	return 0;
}
