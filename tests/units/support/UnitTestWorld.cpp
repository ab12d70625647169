/*
 * Builds the flat test world and connects its parts: ground first, then the listener and effects,
 * and last the unit container, sized to the same columns and rows.
 */
#include "tests/units/support/UnitTestWorld.h"

// Some members receive the address of one declared after them, so their constructors may keep the
// pointer but not use it yet.
CUnitTestWorld::CUnitTestWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t groundLevel)
	: m_SFX(&m_WorldMap), m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, nullptr), m_uGroundLevel(groundLevel)
{
	// The map takes levels first, unlike this constructor.
	m_WorldMap.AllocateWorld(levels, columns, rows);
	for (uint32_t x = 0; x < columns; ++x)
		for (uint32_t y = 0; y < rows; ++y)
			for (uint32_t z = 0; z <= groundLevel; ++z)
				SetBlock(x, y, z, z == 0 ? eBlockUnbreakableStone : eBlockGrass);
	m_WorldMap.SetListener(&m_GameLogic);
	m_WorldMap.SetEffects(&m_SFX);
	m_GameLogic.SetSFXInterface(&m_SFX);
	m_EntityManager.SetSFXInterface(&m_SFX);
	m_EntityManager.GetEntityContainer().Initialise(columns, rows);
}

void CUnitTestWorld::SetBlock(uint32_t x, uint32_t y, uint32_t z, EBlockType type)
{
	if (CWorldBlock* pBlock = m_WorldMap.GetBlockAt(z, x, y))
		pBlock->SetType(type);
}
