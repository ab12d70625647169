#pragma once
#include <cstdint>
#include <string>

#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// A generated world with the rules object and the entity manager around it,
// wired as the game screen wires them, and the human garrison a new game
// scatters over it.
class CBenchWorld
{
public:
	CBenchWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t seed);

	CWorldMap m_WorldMap;
	CTeam m_PlayerTeam{true};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	CEntityManager m_EntityManager;
	double m_dGenerationSeconds = 0.0;
	bool m_bStructures = false; // the prefab data was found
};

// Where the prefabs are: the source tree named by TAVROK_SOURCE_DIR, else the
// working folder (benches run in the stage folder), else the stage folder
// beside the bench folder.
std::string FindBenchDataFolder();
