// libFuzzer target for the saved options reader: any input is read or
// refused without a crash or an out-of-range access, and what it accepts
// writes back to text that is accepted again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzSupport.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/OptionsFile.h"
#include "world/rules/Team.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("OptionsFileFuzz");
	return 0;
}

namespace
{
struct Game
{
	CWorldMap world;
	CTeam player{true};
	CTeam enemy{false};
	CGameLogic logic{&world, nullptr, &player};
	Game() { world.AllocateWorld(4, 16, 32); }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string_view text(reinterpret_cast<const char*>(data), size);
	Game game;
	SavedCamera camera;
	if (!ReadOptionsText(text, game.logic, game.player, game.world, game.enemy, camera))
		return 0;
	std::string written;
	if (!WriteOptionsText(game.world, game.player, game.enemy, game.logic, camera, written))
		std::abort();
	Game again;
	SavedCamera cameraAgain;
	if (!ReadOptionsText(written, again.logic, again.player, again.world, again.enemy, cameraAgain))
		std::abort();
	return 0;
}
