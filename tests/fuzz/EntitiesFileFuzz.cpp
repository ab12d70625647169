// libFuzzer target for the saved entities reader: any input is read or
// refused without a crash, an out-of-range access or a leak; what it accepts
// writes back to text that reads back the same, and the units it made play
// some ticks of the game, so that a value the reader lets through but the
// game cannot live with (a reach that grows work without bound, a statistic
// that breaks a rule) is found too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/units/endtoend/PlayWorld.h"
#include "world/rules/EntitiesFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("EntitiesFileFuzz");
	return 0;
}

namespace
{
// A small flat world, grass up to level 1, with the whole game wired round it.
constexpr uint32_t kColumns = 16;
constexpr uint32_t kRows = 32;
constexpr uint32_t kLevels = 4;
constexpr uint32_t kGroundLevel = 1;
constexpr uint32_t kTicks = 24;

// Hides everything above the ground, so that units looking round uncover
// cells and the reveal does its whole work.
void HideTheAir(CWorldMap& world)
{
	for (uint32_t x = 0; x < kColumns; ++x)
		for (uint32_t y = 0; y < kRows; ++y)
			for (uint32_t z = kGroundLevel; z < kLevels; ++z)
				world.GetBlockAt(z, x, y)->SetHidden(true);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string_view text(reinterpret_cast<const char*>(data), size);
	CPlayWorld game(kColumns, kRows, kLevels, kGroundLevel);
	// As a load does it: the options mark the game loaded before the units
	// come, and the world's special blocks are registered once they are in.
	game.m_GameLogic.SetLoaded(true);
	if (!ReadEntitiesText(text, game.m_EntityManager, game.m_GameLogic))
		return 0;
	const std::string written = WriteEntitiesText(game.m_EntityManager);
	CPlayWorld again(kColumns, kRows, kLevels, kGroundLevel);
	if (!ReadEntitiesText(written, again.m_EntityManager, again.m_GameLogic) ||
	    WriteEntitiesText(again.m_EntityManager) != written)
		std::abort();

	HideTheAir(game.m_WorldMap);
	game.StartPlay(game.Ground(kColumns - 2, kRows - 2), game.Ground(1, 1));
	for (uint32_t tick = 0; tick < kTicks; ++tick)
		if (!game.Tick().empty())
			std::abort();
	return 0;
}
