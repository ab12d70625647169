/*
 * Locates the prefab data and builds a seeded world with its human garrison, timing the generation
 * alone. The map is sized before it is generated, and the entity container before it is populated.
 */
#include "BenchWorld.h"

#include <cstdlib>

#include "BenchTiming.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "world/generation/WorldGenerator.h"

std::string FindBenchDataFolder()
{
	const char* pszSource = std::getenv("TAVROK_SOURCE_DIR");
	if (pszSource != nullptr && *pszSource != '\0')
	{
		const std::string strData = std::string(pszSource) + "/data/";
		if (FolderExists(strData + "maps\\structures"))
			return strData;
	}
	if (FolderExists(std::string("maps\\structures")))
		return std::string();
	const std::string strStaged = GetProgramFolder() + "../stage/";
	if (FolderExists(strStaged + "maps\\structures"))
		return strStaged;
	return std::string();
}

CBenchWorld::CBenchWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t seed)
	: m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, nullptr)
{
	const std::string strData = FindBenchDataFolder();
	// An empty path is ambiguous: it stands for the working folder and also for nothing found, so
	// the working folder is tested again.
	m_bStructures = !strData.empty() || FolderExists(std::string("maps\\structures"));
	m_WorldMap.SetWorldSize(levels, columns, rows);
	const CStopwatch watch;
	CWorldGenerator generator(m_WorldMap, strData);
	generator.GenerateFromSeed(levels, columns, rows, seed, seed % 4 + 1);
	m_dGenerationSeconds = watch.GetSeconds();
	m_EntityManager.GetEntityContainer().Initialise(columns, rows);
	// Seeded anew so that the garrison's draws do not depend on how many the generation used.
	SRand(seed);
	m_EntityManager.PopulateHumanUnits();
}
