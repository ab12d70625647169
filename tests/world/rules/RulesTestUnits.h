#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "units/manager/EntityManager.h"

// A player worker that keeps its hot-key number and records the healing it
// gets, whatever the unit classes do with either yet.
class CRecordingWorker : public CAlienWorkerEntity
{
public:
	explicit CRecordingWorker(const EntityPos& pos, uint32_t health = 100, uint32_t maxHealth = 100)
		: CAlienWorkerEntity(std::make_shared<EntityPos>(pos))
	{
		m_Stats.m_uiCurrentHealth = health;
		m_Stats.m_uiLevelHealth = maxHealth;
	}

	void Heal(uint32_t amount) override { m_vecHeals.push_back(amount); }
	void SetHotKeyGroup(uint32_t group) override { m_uHotKeyGroup = group; }
	void ClearHotKeyGroup() override { m_uHotKeyGroup = 0; }
	void Die() { m_Stats.m_uiCurrentHealth = 0; }

	std::vector<uint32_t> m_vecHeals;
};

// A human trooper that records the healing it gets.
class CRecordingTrooper : public CTestEntity
{
public:
	explicit CRecordingTrooper(const EntityPos& pos) : CTestEntity(std::make_shared<EntityPos>(pos))
	{
		m_Stats.m_uiCurrentHealth = 10;
		m_Stats.m_uiLevelHealth = 100;
	}

	void Heal(uint32_t amount) override { m_vecHeals.push_back(amount); }

	std::vector<uint32_t> m_vecHeals;
};

// Adds and stores a unit the way the spawn operations do, without the spawn
// effect; false when the container refuses it.
inline bool PlaceUnit(CEntityManager& manager, const std::shared_ptr<ICharacterEntity>& spUnit, CTeam* pTeam,
                      bool bPlayerUnit)
{
	manager.AddEntity(spUnit, pTeam, false);
	return manager.StoreEntity(spUnit->GetPosition(), bPlayerUnit, spUnit);
}
