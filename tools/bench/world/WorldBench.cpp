// world-bench: the memory and speed figures of the world map.
//   world-bench --summary   bytes per cell and the resident memory of the
//                           two large world sizes, then exits
//   world-bench [benchmark options]
//                           light, water and map file timings
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/Random.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"

namespace
{
	// The second field of statm counts resident pages, so it is multiplied by the page size and
	// divided by 1048576: 25600 pages of 4096 bytes give 100.0. When the file cannot be opened or
	// parsed the result is 0, which a caller cannot tell from a real reading.
	double ResidentMegabytes()
	{
		long pages = 0, resident = 0;
		std::FILE* pFile = std::fopen("/proc/self/statm", "r");
		if (pFile == nullptr)
			return 0.0;
		if (std::fscanf(pFile, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		std::fclose(pFile);
		return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
	}

	// The file's size in bytes, 0 when it cannot be opened.
	int64_t FileSize(const std::string& path)
	{
		std::FILE* pFile = std::fopen(path.c_str(), "rb");
		if (pFile == nullptr)
			return 0;
		std::fseek(pFile, 0, SEEK_END);
		const int64_t size = std::ftell(pFile);
		std::fclose(pFile);
		return size;
	}

	void WritePlainFile(const std::string& path, const std::string& text)
	{
		std::FILE* pFile = std::fopen(path.c_str(), "wb");
		if (pFile == nullptr)
			return;
		std::fwrite(text.data(), 1, text.size(), pFile);
		std::fclose(pFile);
	}

	// Terrain like a generated world: unbreakable floor, mixed ground up to
	// a rolling surface, some ore, decorations and lights on the surface.
	void FillTerrain(CWorldMap& world, uint32_t seed)
	{
		// Seeding here makes the terrain repeatable. Cells draw from Rand() in loop order, so
		// reordering the loops or adding a draw changes the world a seed gives.
		SRand(seed);
		const uint32_t levels = world.GetLevels();
		for (uint32_t level = 0; level < levels; ++level)
			for (uint32_t x = 0; x < world.GetColumns(); ++x)
				for (uint32_t y = 0; y < world.GetRows(); ++y)
				{
					// Ranges from 8 to 12 in steps 16 columns or 32 rows wide: x 40, y 70 gives 8
					// + (2 + 2) % 5 = 12, while x 48, y 70 gives 8 + 5 % 5 = 8.
					const uint32_t surface = 8 + (x / 16 + y / 32) % 5;
					CWorldBlock* pBlock = world.GetBlockAt(level, x, y);
					// With a surface of 12, levels 1 to 8 are stone and 9 to 11 dirt, apart from
					// one cell in twenty that becomes ore. Cells above the surface are left as
					// they were allocated.
					if (level == 0)
						pBlock->SetType(eBlockUnbreakableStone);
					else if (level < surface)
						pBlock->SetType(Rand() % 20 == 0 ? eBlockMinerals : (level + 3 < surface ? eBlockStone : eBlockDirt));
					else if (level == surface && Rand() % 10 == 0)
						pBlock->SetType(eBlockGrass);
				}
		// A second pass, because GetSurfaceLevel has to see the finished column.
		for (uint32_t x = 0; x < world.GetColumns(); ++x)
			for (uint32_t y = 0; y < world.GetRows(); ++y)
			{
				const uint32_t surface = world.GetSurfaceLevel(x, y);
				// A light is drawn for only where no tree was placed, so about one column in 436
				// gets one.
				if (Rand() % 12 == 0)
					world.GetBlockAt(surface, x, y)->SetSprite(static_cast<EWorldSprites>(eSpriteTree1 + Rand() % 3));
				else if (Rand() % 400 == 0)
					world.SetBlockSprite(EntityPos(x, y, surface), eSpriteHumanLight, true);
			}
		// Block types and trees were written straight to the blocks, so light is worked out once,
		// over the finished terrain.
		world.RecalculateLighting();
	}

	int PrintSummary()
	{
		std::printf("bytes per cell: %zu\n", sizeof(CWorldBlock));
		const struct
		{
			uint32_t columns, rows;
		} sizes[] = {{512, 1024}, {1024, 2048}};
		for (const auto& size : sizes)
		{
			// Read anew for each size, just before the world exists. The previous world is
			// destroyed at the end of its pass, so two are never held together.
			const double before = ResidentMegabytes();
			auto pWorld = std::make_unique<CWorldMap>();
			if (!pWorld->AllocateWorld(24, size.columns, size.rows))
				return 1;
			const double after = ResidentMegabytes();
			std::printf("resident MB of an allocated %ux%ux24 world: %.1f (%llu cells)\n", size.columns, size.rows,
			            after - before, static_cast<unsigned long long>(pWorld->GetCellCount()));
		}
		return 0;
	}

	// Built on the first call and then kept for the whole process. Callers fetch it before their
	// timed loop, so building is not measured. They must leave its blocks alone, or later
	// benchmarks would run on different terrain.
	CWorldMap& SharedTerrain()
	{
		static std::unique_ptr<CWorldMap> s_pWorld;
		if (!s_pWorld)
		{
			s_pWorld = std::make_unique<CWorldMap>();
			s_pWorld->AllocateWorld(24, 512, 1024);
			FillTerrain(*s_pWorld, 11);
		}
		return *s_pWorld;
	}

	void BM_FullLightRecalculation512x1024(benchmark::State& state)
	{
		CWorldMap& world = SharedTerrain();
		for (auto _ : state)
			world.RecalculateLighting();
		// Counting cells as items makes the reported rate cells per second.
		state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.GetCellCount()));
	}
	BENCHMARK(BM_FullLightRecalculation512x1024)->Unit(benchmark::kMillisecond);

	void BM_DestroyBlockNextToStrongestLight(benchmark::State& state)
	{
		// A world of its own, since this benchmark changes blocks and SharedTerrain must stay as
		// built.
		CWorldMap world;
		world.AllocateWorld(24, 64, 128);
		FillTerrain(world, 5);
		const uint32_t surface = world.GetSurfaceLevel(32, 64);
		world.SetBlockSprite(EntityPos(32, 64, surface), eSpriteHumanLight, true);
		// The block beside the light, one level up: it shades the light's ring.
		const EntityPos wall(33, 64, surface + 1);
		for (auto _ : state)
		{
			// Putting the wall back is not timed, so each pass measures one removal from the same
			// starting state. PlaceBlock and DestroyBlockAt take the level first, unlike
			// EntityPos, which takes it last.
			state.PauseTiming();
			world.PlaceBlock(eBlockStone, wall.z, wall.x, wall.y);
			state.ResumeTiming();
			world.DestroyBlockAt(wall.z, wall.x, wall.y, true);
		}
	}
	BENCHMARK(BM_DestroyBlockNextToStrongestLight)->Unit(benchmark::kMicrosecond);

	void BM_WaterFlowStep(benchmark::State& state)
	{
		CWorldMap world;
		world.AllocateWorld(8, 256, 512);
		for (uint32_t x = 0; x < 256; ++x)
			for (uint32_t y = 0; y < 512; ++y)
				world.GetBlockAt(0, x, y)->SetType(eBlockStone);
		uint64_t steps = 0;
		for (auto _ : state)
		{
			// Once the water has settled there is nothing left to measure, so level 1 is emptied
			// and a single source starts again in the middle, with the clock stopped.
			if (!world.HasPendingWater())
			{
				state.PauseTiming();
				for (uint32_t x = 0; x < 256; ++x)
					for (uint32_t y = 0; y < 512; ++y)
						world.GetBlockAt(1, x, y)->SetType(eBlockEmpty);
				world.GetBlockAt(1, 128, 256)->SetType(eBlockWater);
				world.QueueWater(EntityPos(128, 256, 1));
				state.ResumeTiming();
			}
			world.UpdateWaterFlow();
			++steps;
		}
		state.SetItemsProcessed(static_cast<int64_t>(steps));
	}
	BENCHMARK(BM_WaterFlowStep);

	// The process id keeps simultaneous runs apart. Within one run the name repeats, so each
	// benchmark removes its file when done.
	std::string BenchFile(const char* name)
	{
		return std::string("/tmp/") + name + "-" + std::to_string(getpid());
	}

	void BM_MapFileWrite512x1024(benchmark::State& state)
	{
		const CWorldMap& world = SharedTerrain();
		const std::string path = BenchFile("world-bench-map.wrd");
		for (auto _ : state)
		{
			if (!WriteMapFile(world, path))
				state.SkipWithError("the map file could not be written");
		}
		// Every pass writes the same file.
		state.SetBytesProcessed(FileSize(path) * static_cast<int64_t>(state.iterations()));
		std::remove(path.c_str());
	}
	BENCHMARK(BM_MapFileWrite512x1024)->Unit(benchmark::kMillisecond);

	void BM_MapFileRead512x1024(benchmark::State& state)
	{
		const std::string path = BenchFile("world-bench-map.wrd");
		WriteMapFile(SharedTerrain(), path);
		for (auto _ : state)
		{
			// A fresh world for every pass, so its construction and destruction are part of the
			// measured time.
			CWorldMap world;
			if (!ReadMapFile(world, path))
				state.SkipWithError("the map file could not be read");
		}
		// The size must be taken before the file is removed, as FileSize gives 0 for a missing
		// file.
		state.SetBytesProcessed(FileSize(path) * static_cast<int64_t>(state.iterations()));
		std::remove(path.c_str());
	}
	BENCHMARK(BM_MapFileRead512x1024)->Unit(benchmark::kMillisecond);

	// The same bytes written and read without any formatting or parsing.
	void BM_PlainWriteOfTheMapBytes(benchmark::State& state)
	{
		// Formatted once outside the loop, so only opening, writing and closing are timed. The gap
		// to BM_MapFileWrite512x1024 shows the cost of formatting.
		const std::string text = WriteMapText(SharedTerrain());
		const std::string path = BenchFile("world-bench-plain");
		for (auto _ : state)
			WritePlainFile(path, text);
		state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
		std::remove(path.c_str());
	}
	BENCHMARK(BM_PlainWriteOfTheMapBytes)->Unit(benchmark::kMillisecond);

	void BM_PlainReadOfTheMapBytes(benchmark::State& state)
	{
		const std::string text = WriteMapText(SharedTerrain());
		const std::string path = BenchFile("world-bench-plain");
		WritePlainFile(path, text);
		std::vector<char> buffer(1 << 20);
		for (auto _ : state)
		{
			std::FILE* pFile = std::fopen(path.c_str(), "rb");
			size_t total = 0, read = 0;
			// A file of 2.5 MiB is read as two full buffers and a half one, and then a read of 0
			// ends the loop.
			while ((read = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0)
				total += read;
			std::fclose(pFile);
			// Keeps the compiler from dropping the otherwise unused total.
			benchmark::DoNotOptimize(total);
		}
		state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
		std::remove(path.c_str());
	}
	BENCHMARK(BM_PlainReadOfTheMapBytes)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	// Looked for before the library sees the arguments, since it would reject --summary as
	// unrecognized. The flag works in any position and other options are then ignored.
	for (int i = 1; i < argc; ++i)
		if (std::strcmp(argv[i], "--summary") == 0)
			return PrintSummary();
	// Initialize takes its own options out of argv, so whatever remains is a mistake and ends the
	// run with 1.
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
