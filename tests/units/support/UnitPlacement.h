#pragma once
#include <memory>

#include "tests/units/support/UnitTestWorld.h"

// Lit, revealed flat ground, so that units on it can be seen.
inline void LightAndRevealGround(CUnitTestWorld& world)
{
	CWorldMap& map = world.m_WorldMap;
	for (uint32_t x = 0; x < map.GetColumns(); ++x)
		for (uint32_t y = 0; y < map.GetRows(); ++y)
			for (uint32_t z = 0; z <= world.m_uGroundLevel; ++z)
			{
				CWorldBlock* pBlock = map.GetBlockAt(z, x, y);
				pBlock->SetHidden(false);
				pBlock->SetOpenToSky(z == world.m_uGroundLevel);
			}
	map.SetAmbientLight(255);
}

// Binds the unit to the world's manager and stores it at its position.
template <typename TUnit>
std::shared_ptr<TUnit> PlaceUnit(CUnitTestWorld& world, std::shared_ptr<TUnit> spUnit)
{
	const bool bPlayer = spUnit->IsPlayerControlled();
	world.m_EntityManager.AddEntity(spUnit, bPlayer ? &world.m_PlayerTeam : &world.m_HumanTeam, false);
	world.m_EntityManager.StoreEntity(spUnit->GetPosition(), bPlayer, spUnit);
	return spUnit;
}

// Moves a stored unit to another cell, container entry and all, as the
// manager's move would.
inline void Relocate(CUnitTestWorld& world, ICharacterEntity& unit, const EntityPos& to)
{
	std::shared_ptr<ICharacterEntity> spUnit;
	CPartitionedEntityContainer& container = world.m_EntityManager.GetEntityContainer();
	container.GetEntity(unit.GetPosition(), spUnit);
	container.RemoveEntity(unit.GetPosition());
	*unit.GetSharedPosition() = to;
	container.AddEntity(to, spUnit);
}
