#pragma once
#include <cstdint>

#include "tests/world/fakes/RecordingSFX.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// A small world with everything units need around them, wired as the game
// screen wires it: flat ground of grass on every column up to groundLevel
// (unbreakable stone at level 0), open air above, the rules object as the
// map's listener and a recording effects interface everywhere.
class CUnitTestWorld
{
public:
	CUnitTestWorld(uint32_t columns, uint32_t rows, uint32_t levels = 8, uint32_t groundLevel = 2);

	// Sets the block at a cell; type eBlockEmpty clears it.
	void SetBlock(uint32_t x, uint32_t y, uint32_t z, EBlockType type);
	// The surface cell units stand on in a column of the flat ground.
	EntityPos Ground(uint32_t x, uint32_t y) const { return EntityPos(x, y, m_uGroundLevel); }

	CRecordingSFX m_SFX;
	CWorldMap m_WorldMap;
	CTeam m_PlayerTeam{true};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	CEntityManager m_EntityManager;
	uint32_t m_uGroundLevel;
};
