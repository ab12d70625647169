// libFuzzer target for the saved entities reader: any input is read or
// refused without a crash, an out-of-range access or a leak, and what it
// accepts writes back to text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzSupport.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("EntitiesFileFuzz");
	return 0;
}

namespace
{
// A small flat world: grass up to level 1, air above.
struct Game
{
	CWorldMap world;
	CTeam player{true};
	CTeam humans{false};
	CGameLogic logic{&world, &manager, &player};
	CEntityManager manager{&world, &player, &humans, &logic, nullptr};
	Game()
	{
		world.AllocateWorld(4, 16, 32);
		for (uint32_t x = 0; x < 16; ++x)
			for (uint32_t y = 0; y < 32; ++y)
				for (uint32_t z = 0; z <= 1; ++z)
					world.GetBlockAt(z, x, y)->SetType(eBlockGrass);
		manager.GetEntityContainer().Initialise(16, 32);
	}
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string_view text(reinterpret_cast<const char*>(data), size);
	Game game;
	if (!ReadEntitiesText(text, game.manager, game.logic))
		return 0;
	const std::string written = WriteEntitiesText(game.manager);
	Game again;
	if (!ReadEntitiesText(written, again.manager, again.logic) || WriteEntitiesText(again.manager) != written)
		std::abort();
	return 0;
}
