/*
 * Builds the worlds and the scratch folder the save tests use, and hands them to the game's own
 * save and load calls. A CScratchDocuments must be alive before anything is saved, because it
 * turns XDG_DOCUMENTS_DIR away from the user's folder. The variant shifts blocks, amounts and
 * counters, so games of different small variants write different texts.
 */
#include "tests/world/saves/SavedGameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "world/MapFile.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/GameLogic.h"

CScratchDocuments::CScratchDocuments()
{
	static int s_iCount = 0;
	const char* pszTemp = std::getenv("TMPDIR");
	// The process id keeps apart test programs running at once, the counter the objects of one
	// process. A later process can get the same id, so leftovers are removed first.
	m_strFolder = std::string(pszTemp ? pszTemp : "/tmp") + "/tavrok-saves-" + std::to_string(getpid()) + "-" +
	              std::to_string(++s_iCount);
	std::filesystem::remove_all(m_strFolder);
	if (const char* pszPrevious = std::getenv("XDG_DOCUMENTS_DIR"))
	{
		// The flag tells an unset variable from an empty one; the value is copied because setenv
		// may invalidate what getenv returned.
		m_bHadPrevious = true;
		m_strPrevious = pszPrevious;
	}
	// No documents folder exists yet: the save must make the whole path.
	::setenv("XDG_DOCUMENTS_DIR", (m_strFolder + "/Documents").c_str(), 1);
}

CScratchDocuments::~CScratchDocuments()
{
	if (m_bHadPrevious)
		::setenv("XDG_DOCUMENTS_DIR", m_strPrevious.c_str(), 1);
	else
		::unsetenv("XDG_DOCUMENTS_DIR");
	// With an error code a failed removal is not thrown, which would end the program from a
	// destructor.
	std::error_code error;
	std::filesystem::remove_all(m_strFolder, error);
}

CSavedGame::CSavedGame(EmptyTag) : CUnitTestWorld(40, 80, 8, 2) {}

std::unique_ptr<CSavedGame> CSavedGame::MakeEmpty()
{
	return std::unique_ptr<CSavedGame>(new CSavedGame(EmptyTag{}));
}

// The variant must stay below 20: the stone goes to column 20 + variant in a world 40 columns
// wide.
CSavedGame::CSavedGame(uint32_t variant) : CUnitTestWorld(40, 80, 8, 2)
{
	m_WorldMap.SetClimate(1 + variant % 4);
	m_WorldMap.SetSeed(1234 + variant);
	SetBlock(5, 6, 2, eBlockPowerCore);
	m_WorldMap.SetBlockSprite(EntityPos(8, 8, 2), eSpriteSpawnPoint, true);
	SetBlock(20 + variant, 30, 3, eBlockStone);
	m_WorldMap.RecalculateLighting();
	m_GameLogic.SetLandingPosition(EntityPos(5, 4, 2));
	m_GameLogic.InitialiseDayNightCycle(3000 + variant, 9000, 17, false);

	m_EntityManager.SpawnAlienWorker(10, 10, 2);
	m_EntityManager.SpawnAlienScout(Ground(11, 10));
	m_EntityManager.SpawnAlienWarrior(Ground(12, 10));
	m_EntityManager.SpawnAlienSupport(Ground(13, 10));
	m_EntityManager.SpawnHumanTrooper(Ground(20, 40));
	m_EntityManager.SpawnHumanEngineer(Ground(21, 40));
	m_EntityManager.SpawnHumanHeavy(Ground(22, 40 + variant));
	int index = 0;
	for (const auto& spEntity : m_EntityManager.GetEntities())
	{
		spEntity->GetStats().m_uiExperience = 3 * index + variant;
		if (index == 1)
			spEntity->GetStats().m_uiCurrentHealth = 0; // a corpse
		// The groups skip index 1, the corpse, so both hold a living unit.
		if (index == 0 || index == 2)
			m_GameLogic.AssignHotKeyGroup(index == 0 ? 3 : 9, {spEntity});
		++index;
	}
	m_PlayerTeam.AddEquipment(static_cast<EWeaponType>(2), 3 + variant);
	m_PlayerTeam.AddEquipment(static_cast<EWeaponType>(12), 1);
	(*m_PlayerTeam.GetStats())[ePlayerStatKills] = 7 + variant;
	(*m_PlayerTeam.GetStats())[ePlayerStatScore] = 99;
	ResourceAmounts gain;
	gain[eResourceStone] = 25 + variant;
	m_PlayerTeam.AddResources(gain);
}

std::string CSavedGame::OptionsText() const
{
	std::string text;
	WriteOptionsText(m_WorldMap, m_PlayerTeam, m_HumanTeam, m_GameLogic, m_Camera, text);
	return text;
}

std::string CSavedGame::MapText() const
{
	return WriteMapText(m_WorldMap);
}

std::string CSavedGame::EntitiesText() const
{
	return WriteEntitiesText(m_EntityManager);
}

std::string ReplaceLine(const std::string& text, size_t lineNumber, const std::string& replacement)
{
	std::istringstream in(text);
	std::string line, out;
	for (size_t number = 1; std::getline(in, line); ++number)
	{
		// getline meets the end of the text only on a line without a line feed, so a final TER
		// gains none.
		const bool bHadLineFeed = !in.eof();
		const bool bCarriageReturn = !line.empty() && line.back() == '\r';
		out += number == lineNumber ? replacement + (bCarriageReturn ? "\r" : "") : line;
		if (bHadLineFeed)
			out += "\n";
	}
	return out;
}

SaveResult Save(const CSavedGame& game, uint32_t slot)
{
	return SaveWorld(game.m_WorldMap, game.m_PlayerTeam, game.m_HumanTeam, slot, game.m_Camera, nullptr,
	                 game.m_EntityManager, game.m_GameLogic);
}

bool Load(CSavedGame& game, uint32_t slot)
{
	return LoadWorld(game.m_WorldMap, game.m_EntityManager, game.m_HumanTeam, slot, game.m_Camera, nullptr,
	                 game.m_GameLogic, game.m_PlayerTeam);
}
