/*
 * Creates units: single ones on request, a human garrison scattered over the surface, and units
 * rebuilt from given stats. The Spawn methods choose a class and a side and leave the work to one
 * template, which tests the cell, joins the unit to its team with AddEntity and files it under its
 * cell with StoreEntity. RecreateEntity takes the same two steps in the same order.
 */
#include "units/manager/EntityManager.h"

#include <cmath>

#include "engine/KelvraLog.h"
#include "platform/Random.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "world/WorldMap.h"
#include "world/rules/Team.h"

// The cell is tested before anything is made, so a refusal there leaves nothing behind. The unit
// is given the shared position object made here. The gained count rises only after StoreEntity
// succeeds.
template <typename TEntity>
bool CEntityManager::SpawnEntity(const EntityPos& pos, bool bPlayerUnit, bool bCountsAsGained)
{
	if (!IsStandablePosition(pos) || IsPositionOccupied(pos))
		return false;
	auto spPosition = std::make_shared<EntityPos>(pos);
	std::shared_ptr<ICharacterEntity> spEntity = std::make_shared<TEntity>(spPosition);
	AddEntity(spEntity, bPlayerUnit ? m_pPlayerTeam : m_pHumanTeam);
	if (!StoreEntity(pos, bPlayerUnit, spEntity))
		return false;
	if (bCountsAsGained && m_pPlayerTeam && m_pPlayerTeam->GetStats())
		++(*m_pPlayerTeam->GetStats())[ePlayerStatUnitsGained];
	return true;
}

bool CEntityManager::SpawnAlienWorker(uint32_t x, uint32_t y, uint32_t z)
{
	return SpawnEntity<CAlienWorkerEntity>(EntityPos(x, y, z), true, true);
}

// A scout counts as a unit gained like the other alien kinds: nothing tells
// the player's statistics apart by kind.
bool CEntityManager::SpawnAlienScout(const EntityPos& pos)
{
	return SpawnEntity<CAlienScoutEntity>(pos, true, true);
}

bool CEntityManager::SpawnAlienWarrior(const EntityPos& pos)
{
	return SpawnEntity<CAlienWarriorEntity>(pos, true, true);
}

bool CEntityManager::SpawnAlienSupport(const EntityPos& pos)
{
	return SpawnEntity<CAlienSupportEntity>(pos, true, true);
}

// RecreateEntity builds the same CTestEntity for eEntityHumanTrooper, so a change of class has to
// be made in both places.
bool CEntityManager::SpawnHumanTrooper(const EntityPos& pos)
{
	return SpawnEntity<CTestEntity>(pos, false, false);
}

bool CEntityManager::SpawnHumanEngineer(const EntityPos& pos)
{
	return SpawnEntity<CHumanEngineerEntity>(pos, false, false);
}

bool CEntityManager::SpawnHumanHeavy(const EntityPos& pos)
{
	return SpawnEntity<CHumanHeavyEntity>(pos, false, false);
}

void CEntityManager::PopulateHumanUnits()
{
	if (!m_pWorldMap)
		return;
	const uint32_t columns = m_pWorldMap->GetColumns();
	const uint32_t rows = m_pWorldMap->GetRows();
	// Multiplied as doubles, so a large world cannot overflow 32 bits.
	const double cells = static_cast<double>(columns) * static_cast<double>(rows);
	// One cell in this many is picked. A world of 1000 by 1000 gives 2000, then 3000; one of 200
	// by 200 gives 80, then 120, which is raised to 400. The lower bound also keeps the modulo
	// below from dividing by zero.
	uint32_t chance = static_cast<uint32_t>(std::trunc(std::trunc(cells * 3.0 / 1500.0) * 1.5));
	if (chance < 400)
		chance = 400;

	// One draw for every cell, whatever follows, so a seed gives the same
	// garrison on every machine.
	for (uint32_t x = 0; x < columns; ++x)
		for (uint32_t y = 0; y < rows; ++y)
		{
			const uint32_t roll = static_cast<uint32_t>(Rand()) % chance + 1;
			const uint32_t z = m_pWorldMap->GetSurfaceLevel(x, y);
			const CWorldBlock* pBlock = m_pWorldMap->GetBlockAt(z, x, y);
			if (!pBlock || pBlock->IsWater() || roll != 1)
				continue;
			// Drawn only for a picked cell: 1 to 5 make a trooper, 6 to 9 an engineer and 10 a
			// heavy. The spawn result is ignored, so a cell that SpawnEntity refuses stays without
			// a unit.
			const uint32_t kind = static_cast<uint32_t>(Rand()) % 10 + 1;
			const EntityPos pos(x, y, z);
			if (kind <= 5)
				SpawnHumanTrooper(pos);
			else if (kind <= 9)
				SpawnHumanEngineer(pos);
			else
				SpawnHumanHeavy(pos);
		}
}

// The result comes back in spEntity, which is emptied first and stays empty if the cell is
// occupied, the type is unknown or StoreEntity refuses. Unlike SpawnEntity, it does not ask
// whether the cell can be stood on, and it leaves the gained count alone.
void CEntityManager::RecreateEntity(const EntityStats& stats, uint32_t facing, uint32_t x, uint32_t y, uint32_t z,
                                    EEntityType type, const std::string& name, EWeaponType weapon,
                                    std::shared_ptr<ICharacterEntity>& spEntity)
{
	spEntity.reset();
	auto spPosition = std::make_shared<EntityPos>(x, y, z);
	if (IsPositionOccupied(*spPosition))
	{
		CKelvraLog::GetInstance()->Error("RecreateEntity tried to create an entity where one exists already!");
		return;
	}
	std::shared_ptr<ICharacterEntity> spMade;
	switch (type)
	{
	case eEntityHumanTrooper: spMade = std::make_shared<CTestEntity>(stats, facing, name, spPosition); break;
	case eEntityAlienWorker: spMade = std::make_shared<CAlienWorkerEntity>(stats, facing, name, spPosition); break;
	case eEntityAlienScout: spMade = std::make_shared<CAlienScoutEntity>(stats, facing, name, spPosition); break;
	case eEntityAlienWarrior: spMade = std::make_shared<CAlienWarriorEntity>(stats, facing, name, spPosition); break;
	case eEntityAlienSupport: spMade = std::make_shared<CAlienSupportEntity>(stats, facing, name, spPosition); break;
	case eEntityHumanEngineer: spMade = std::make_shared<CHumanEngineerEntity>(stats, facing, name, spPosition); break;
	case eEntityHumanHeavy: spMade = std::make_shared<CHumanHeavyEntity>(stats, facing, name, spPosition); break;
	default: return;
	}
	// The side follows from the type alone, so a new alien type must be known to IsAlienEntityType
	// or it joins the human team.
	const bool bPlayerUnit = IsAlienEntityType(type);
	AddEntity(spMade, bPlayerUnit ? m_pPlayerTeam : m_pHumanTeam, false);
	// Comes after construction and AddEntity, so the given weapon replaces any the unit had by
	// then.
	spMade->SetWeapon(weapon);
	if (StoreEntity(*spPosition, bPlayerUnit, spMade))
		spEntity = spMade;
}
