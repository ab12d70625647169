/*
 * Builds a flat world, connects the map, rules, teams, shots and units to one another, and moves
 * them on together one tick at a time. The parts hold pointers to each other, all of them members
 * of the same CPlayWorld. A test constructs the world, places its blocks, calls StartPlay, spawns
 * units and then calls Tick repeatedly, checking the text it returns.
 */
#include "tests/units/endtoend/PlayWorld.h"

#include "tests/units/support/EntityInvariants.h"
#include "tests/world/support/FlatWorld.h"

// Members are built in the order the class declares them, so m_GameLogic receives the address of
// m_EntityManager before that object exists and must only store it during construction.
CPlayWorld::CPlayWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t groundLevel)
	: m_SFX(&m_WorldMap), m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, &m_Projectiles),
	  m_uGroundLevel(groundLevel)
{
	// The blocks must be allocated before the ground can be filled in.
	m_WorldMap.AllocateWorld(levels, columns, rows);
	FillFlatWorld(m_WorldMap, groundLevel);
	m_WorldMap.SetAmbientLight(255);
	m_WorldMap.SetListener(&m_GameLogic);
	m_WorldMap.SetEffects(&m_SFX);
	m_GameLogic.SetSFXInterface(&m_SFX);
	m_EntityManager.SetSFXInterface(&m_SFX);
	m_EntityManager.SetBoundsChecking(&m_Bounds);
	m_EntityManager.SetUpdateClock(&m_Clock);
	m_EntityManager.GetEntityContainer().Initialise(columns, rows);
	m_EntityManager.GetEntityContainer().SetSFXCallback(&m_SFX);
	m_Projectiles.SetWorldMap(&m_WorldMap);
	m_Projectiles.SetEntityManager(&m_EntityManager);
	m_Projectiles.SetBoundsChecking(&m_Bounds);
	m_Projectiles.SetSFXInterface(&m_SFX);
}

void CPlayWorld::SetBlock(const EntityPos& pos, EBlockType type)
{
	if (CWorldBlock* pBlock = m_WorldMap.GetBlock(pos))
	{
		pBlock->SetType(type);
		pBlock->SetHidden(false);
	}
}

void CPlayWorld::SetSprite(const EntityPos& pos, EWorldSprites sprite)
{
	if (CWorldBlock* pBlock = m_WorldMap.GetBlock(pos))
		pBlock->SetSprite(sprite);
}

void CPlayWorld::StartPlay(const EntityPos& core, const EntityPos& spawn)
{
	// The core and the spawn point must be in the map before RegisterSpecialBlocks runs, or it
	// would not find them.
	SetBlock(core, eBlockPowerCore);
	SetSprite(spawn, eSpriteSpawnPoint);
	m_GameLogic.SetLandingPosition(core);
	m_WorldMap.RegisterSpecialBlocks(&m_GameLogic);
}

std::shared_ptr<ICharacterEntity> CPlayWorld::UnitAt(const EntityPos& pos) const
{
	std::shared_ptr<ICharacterEntity> spUnit;
	// A position without a block gives an empty pointer and the manager is not asked.
	if (m_WorldMap.GetBlock(pos) != nullptr)
		m_EntityManager.GetEntity(pos, spUnit);
	return spUnit;
}

std::shared_ptr<ICharacterEntity> CPlayWorld::Spawn(EEntityType type, const EntityPos& pos)
{
	bool bSpawned = false;
	switch (type)
	{
	case eEntityAlienWorker: bSpawned = m_EntityManager.SpawnAlienWorker(pos.x, pos.y, pos.z); break;
	case eEntityAlienScout: bSpawned = m_EntityManager.SpawnAlienScout(pos); break;
	case eEntityAlienWarrior: bSpawned = m_EntityManager.SpawnAlienWarrior(pos); break;
	case eEntityAlienSupport: bSpawned = m_EntityManager.SpawnAlienSupport(pos); break;
	case eEntityHumanTrooper: bSpawned = m_EntityManager.SpawnHumanTrooper(pos); break;
	case eEntityHumanEngineer: bSpawned = m_EntityManager.SpawnHumanEngineer(pos); break;
	case eEntityHumanHeavy: bSpawned = m_EntityManager.SpawnHumanHeavy(pos); break;
	default: break;
	}
	// The spawn operations only report success, so the new unit is looked up by its position. A
	// type not listed above gives an empty pointer.
	return bSpawned ? UnitAt(pos) : nullptr;
}

std::string CPlayWorld::Tick()
{
	++m_uTicks;
	if (PlayerStats* pStats = m_PlayerTeam.GetStats())
		++(*pStats)[ePlayerStatTicksPlayed];
	m_PlayerTeam.UpdateResourceCounters();
	m_HumanTeam.UpdateResourceCounters();
	m_WorldMap.UpdateWaterFlow();
	m_GameLogic.Update();
	m_Projectiles.Update();
	m_EntityManager.Update(EntityUpdateBudget{});
	// An empty text means that no invariant is broken.
	return CheckEntityInvariants(m_EntityManager);
}
