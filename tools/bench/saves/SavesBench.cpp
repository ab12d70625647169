// saves-bench SIZE UNITS
//
// Saves a generated world of SIZE (small, default or large) with UNITS units
// into a scratch slot and loads it back, beside a plain durable write and a
// plain read of the same bytes, and prints times, MB/s, file sizes and the
// address space the save added to the process's peak. It ends with the
// lines "save seconds: X" and "load seconds: Y".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"
#include "world/rules/Team.h"

namespace
{
double SecondsSince(int64_t start)
{
	return static_cast<double>(QueryPerformanceCounterTicks() - start) /
	       static_cast<double>(QueryPerformanceFrequencyTicks());
}

std::string FindDataFolder()
{
	if (FolderExists(std::string("maps\\structures")))
		return std::string();
	const std::string strStaged = GetProgramFolder() + "../stage/";
	return FolderExists(strStaged + "maps\\structures") ? strStaged : std::string();
}

// Everything a save and a load touch, wired like the game screen wires it.
struct Game
{
	CWorldMap world;
	CTeam player{true};
	CTeam humans{false};
	CTeam enemy{false};
	CGameLogic logic{&world, &manager, &player};
	CEntityManager manager{&world, &player, &humans, &logic, nullptr};
};

// A "Vm..." line of /proc/self/status in kilobytes; 0 when it cannot be read.
uint64_t ReadStatusKilobytes(const char* pszField)
{
	std::string status;
	if (!ReadWholeFile("/proc/self/status", status))
		return 0;
	const std::string key = std::string(pszField) + ":";
	const size_t at = status.find(key);
	return at == std::string::npos ? 0 : std::strtoull(status.c_str() + at + key.size(), nullptr, 10);
}

// Saves once in a child process and prints the address space the save
// needed on top of the world: a child starts with its peak reset to the
// parent's present size, so the generator's own peak does not hide it.
void MeasureSaveAddressSpace(const Game& game)
{
	std::fflush(stdout);
	const pid_t child = ::fork();
	if (child == 0)
	{
		const uint64_t before = ReadStatusKilobytes("VmSize");
		const bool bSaved = static_cast<bool>(
		    SaveWorld(game.world, game.player, game.enemy, 1, SavedCamera{}, nullptr, game.manager, game.logic));
		const uint64_t peak = ReadStatusKilobytes("VmPeak");
		std::printf("address space %llu MB before the save, peak %llu MB in it: the save added %llu MB%s\n",
		            static_cast<unsigned long long>(before / 1024), static_cast<unsigned long long>(peak / 1024),
		            static_cast<unsigned long long>((peak - std::min(peak, before)) / 1024), bSaved ? "" : " (it FAILED)");
		std::fflush(stdout);
		::_exit(bSaved ? 0 : 1);
	}
	int status = 0;
	if (child > 0)
		::waitpid(child, &status, 0);
}

uint64_t FolderBytes(const std::string& folder)
{
	uint64_t bytes = 0;
	for (const char* name : {"opts.wrd", "map.wrd", "ent.wrd"})
	{
		std::string contents;
		ReadWholeFile(folder + name, contents);
		std::printf("  %-9s %10zu bytes\n", name, contents.size());
		bytes += contents.size();
	}
	return bytes;
}
}

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: saves-bench small|default|large UNITS\n");
		return 2;
	}
	const std::string size = argv[1];
	const uint32_t columns = size == "small" ? 256 : size == "large" ? 1024 : 512;
	const uint32_t units = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));

	const std::string scratch = "/tmp/tavrok-saves-bench-" + std::to_string(getpid());
	::setenv("XDG_DOCUMENTS_DIR", scratch.c_str(), 1);

	// The drop ship's prefab is found from the working folder, as the game
	// finds it from its own.
	const std::string data = FindDataFolder();
	if (!data.empty() && ::chdir(MapPath(data).c_str()) != 0)
	{
		std::fprintf(stderr, "saves-bench: cannot enter the data folder %s\n", MapPath(data).c_str());
		return 1;
	}

	Game game;
	game.world.SetWorldSize(24, columns, columns * 2);
	game.manager.GetEntityContainer().Initialise(columns, columns * 2);
	CWorldGenerator generator(game.world, std::string());
	generator.GenerateFromSeed(24, columns, columns * 2, 4242, 1);
	uint32_t level = 0;
	if (!PlaceDropship(game.world, 10, 10, level))
	{
		std::fprintf(stderr, "saves-bench: the drop ship could not be placed, so the saved world cannot load\n");
		return 1;
	}
	game.logic.InitialiseDayNightCycle(3000, 9000, 10);
	SRand(7);
	for (uint32_t placed = 0, tries = 0; placed < units && tries < units * 1000; ++tries)
	{
		const uint32_t x = static_cast<uint32_t>(Rand()) % columns;
		const uint32_t y = static_cast<uint32_t>(Rand()) % (columns * 2);
		const EntityPos pos(x, y, game.world.GetSurfaceLevel(x, y));
		if (placed % 2 == 0 ? game.manager.SpawnAlienWorker(pos.x, pos.y, pos.z) : game.manager.SpawnHumanTrooper(pos))
			++placed;
	}
	std::printf("world %u x %u x 24, %zu units\n", columns, columns * 2, game.manager.GetEntities().size());

	MeasureSaveAddressSpace(game);
	int64_t start = QueryPerformanceCounterTicks();
	const bool bSaved = static_cast<bool>(
	    SaveWorld(game.world, game.player, game.enemy, 1, SavedCamera{}, nullptr, game.manager, game.logic));
	const double saveSeconds = SecondsSince(start);
	const std::string folder = GetSaveSlotFolder(1);
	const uint64_t bytes = FolderBytes(folder);

	// The same bytes written and read plainly: the ratio is the figure.
	std::string contents, all;
	for (const char* name : {"opts.wrd", "map.wrd", "ent.wrd"})
	{
		ReadWholeFile(folder + name, contents);
		all += contents;
	}
	start = QueryPerformanceCounterTicks();
	WriteFileDurably(scratch + "/plain.bin", all);
	const double plainWriteSeconds = SecondsSince(start);
	start = QueryPerformanceCounterTicks();
	ReadWholeFile(scratch + "/plain.bin", contents);
	const double plainReadSeconds = SecondsSince(start);

	Game loaded;
	SavedCamera camera;
	start = QueryPerformanceCounterTicks();
	const bool bLoaded = LoadWorld(loaded.world, loaded.manager, loaded.enemy, 1, camera, nullptr, loaded.logic,
	                               loaded.player);
	const double loadSeconds = SecondsSince(start);

	const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
	std::printf("saved %s, loaded %s, %zu units back\n", bSaved ? "yes" : "NO", bLoaded ? "yes" : "NO",
	            loaded.manager.GetEntities().size());
	std::printf("save %.3f s (%.0f MB/s), plain durable write %.3f s, ratio %.2f\n", saveSeconds,
	            megabytes / saveSeconds, plainWriteSeconds, saveSeconds / plainWriteSeconds);
	std::printf("load %.3f s (%.0f MB/s), plain read %.3f s, ratio %.2f\n", loadSeconds, megabytes / loadSeconds,
	            plainReadSeconds, loadSeconds / plainReadSeconds);
	std::printf("save seconds: %.3f\nload seconds: %.3f\n", saveSeconds, loadSeconds);
	std::error_code error;
	std::filesystem::remove_all(scratch, error);
	return bSaved && bLoaded ? 0 : 1;
}
