/*
 * Keeps the unit lists and the partitioned container in step and answers questions about cells and
 * player units. A unit is bound with AddEntity and filed with StoreEntity; RemoveEntity later
 * takes it off the lists and moves along any pass that was about to visit it. Lookups by position
 * go through the container, while counting, selecting, healing and alerting walk the player list.
 * Dead units can still be on that list, so the walks that need a live one test for it.
 */
#include "units/manager/EntityManager.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "platform/Clock.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityEffects.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/rules/Team.h"

// The cursors are initialised from the list's end, so m_lstEntities has to stay declared before
// them in the class.
CEntityManager::CEntityManager(CWorldMap* pWorldMap, CTeam* pPlayerTeam, CTeam* pHumanTeam, CGameLogic* pGameLogic,
                               CProjectileManager* pProjectileManager)
	: m_itUpdateCursor(m_lstEntities.end()), m_itMovementCursor(m_lstEntities.end()), m_pWorldMap(pWorldMap), m_pPlayerTeam(pPlayerTeam),
	  m_pHumanTeam(pHumanTeam), m_pProjectileManager(pProjectileManager), m_pGameLogic(pGameLogic)
{
	m_Pathfinder.ResizeNodePool(4000);
	// The visibility queries look for one side's units at a time.
	m_EntityContainer.CountSides(true);
}

CEntityManager::~CEntityManager()
{
	// The effects list goes first: units that outlive the manager keep their
	// own share of their tracker.
	m_lstEntityEffects.clear();
	// Runs while the list still holds every unit, so none of them is destroyed during this walk.
	for (const auto& spEntity : m_lstEntities)
		if (auto* pBase = dynamic_cast<CBaseEntity*>(spEntity.get()))
			pBase->ReleaseUnitReferences();
	m_lstPlayerEntities.clear();
	m_lstEntities.clear();
	m_EntityContainer.Clear();
}

void CEntityManager::SetSFXInterface(ISFXInterface* pSFXInterface)
{
	// AddEntity copies this pointer into each new tracker. Trackers made before the call keep the
	// one they were given.
	m_pSFXInterface = pSFXInterface;
	m_EntityContainer.SetSFXCallback(pSFXInterface);
}

// ---- storage ------------------------------------------------------------------

void CEntityManager::AddEntity(const std::shared_ptr<ICharacterEntity>& spEntity, CTeam* pTeam,
                               bool bPlaySpawnEffect)
{
	// A tracker without the game screen's services starts no effect, so it
	// gets them only after the unit was bound when no effect is wanted.
	auto spEffects = std::make_shared<CEntityEffects>(bPlaySpawnEffect ? m_pSFXInterface : nullptr);
	m_lstEntityEffects.push_back(spEffects);
	spEntity->Initialise(this, pTeam, m_pProjectileManager, spEffects.get());
	spEffects->m_pSFXInterface = m_pSFXInterface;
}

bool CEntityManager::StoreEntity(const EntityPos& pos, bool bPlayerEntity,
                                 const std::shared_ptr<ICharacterEntity>& spEntity)
{
	// The container goes first because it can refuse; the lists are then still untouched.
	if (!m_EntityContainer.AddEntity(pos, spEntity))
	{
		CKelvraLog::GetInstance()->Error("StoreEntity failed to store the requested entity");
		return false;
	}
	if (bPlayerEntity)
		m_lstPlayerEntities.push_back(spEntity);
	m_lstEntities.push_back(spEntity);
	return true;
}

void CEntityManager::RemoveEntity(const EntityPos& pos, bool bPlayerList)
{
	// Units are matched by their own position, so this has to run while the unit still reports the
	// cell it is removed from.
	auto standsAt = [&pos](const std::shared_ptr<ICharacterEntity>& sp) { return sp->GetPosition() == pos; };
	if (bPlayerList)
	{
		auto it = std::find_if(m_lstPlayerEntities.begin(), m_lstPlayerEntities.end(), standsAt);
		if (it != m_lstPlayerEntities.end())
			m_lstPlayerEntities.erase(it);
	}
	auto it = std::find_if(m_lstEntities.begin(), m_lstEntities.end(), standsAt);
	if (it == m_lstEntities.end())
		return;
	// A think round or movement pass in progress goes on with the following
	// unit.
	if (it == m_itUpdateCursor)
		++m_itUpdateCursor;
	if (it == m_itMovementCursor)
		++m_itMovementCursor;
	// Erasing from a std::list invalidates only iterators to the erased element, so the cursors
	// moved on above stay usable.
	m_lstEntities.erase(it);
}

// ---- queries --------------------------------------------------------------------

ICharacterEntity* CEntityManager::GetEntityPointer(const EntityPos& pos) const
{
	// The local share ends on return. The bare pointer is good only as long as another owner keeps
	// the unit, so use it at once and don't store it.
	std::shared_ptr<ICharacterEntity> spEntity;
	return GetEntity(pos, spEntity) ? spEntity.get() : nullptr;
}

bool CEntityManager::GetEntity(const EntityPos& pos, std::shared_ptr<ICharacterEntity>& spEntity) const
{
	return m_EntityContainer.GetEntity(pos, spEntity);
}

bool CEntityManager::IsPositionOccupied(const EntityPos& pos) const
{
	std::shared_ptr<ICharacterEntity> spEntity;
	return GetEntity(pos, spEntity);
}

CWorldBlock* CEntityManager::GetBlockAt(uint32_t x, uint32_t y, uint32_t z) const
{
	// The argument order changes here: the map wants the level first. Without a map every cell
	// reads as having no block.
	return m_pWorldMap ? m_pWorldMap->GetBlockAt(z, x, y) : nullptr;
}

CWorldBlock* CEntityManager::GetBlock(const EntityPos& pos) const
{
	return GetBlockAt(pos.x, pos.y, pos.z);
}

bool CEntityManager::IsPortablePowerCoreAt(const EntityPos& pos) const
{
	const CWorldBlock* pBlock = GetBlock(pos);
	return pBlock && pBlock->GetType() == eBlockMiniPowerCore;
}

bool CEntityManager::IsStandablePosition(const EntityPos& pos) const
{
	// A position names the block underfoot, not the space the unit fills. Standing at level 5
	// needs a solid block at 5 and nothing at 6.
	const CWorldBlock* pBlock = GetBlock(pos);
	if (!pBlock || pBlock->IsEmpty() || IsBlockingSprite(pBlock->GetSprite()))
		return false;
	// Water counts as ground, but not as headroom.
	const CWorldBlock* pAbove = GetBlockAt(pos.x, pos.y, pos.z + 1);
	return !pAbove || pAbove->IsEmpty();
}

namespace
{
// Shared by the count and the position list below, so both agree on which units are busy.
bool IsBusy(const ICharacterEntity& entity)
{
	return !entity.IsDead() && (entity.HasAttackTarget() || entity.IsActionTimerRunning());
}
}

uint32_t CEntityManager::CountBusyPlayerUnits() const
{
	uint32_t count = 0;
	for (const auto& spEntity : m_lstPlayerEntities)
		if (IsBusy(*spEntity))
			++count;
	return count;
}

std::vector<EntityPos> CEntityManager::GetBusyPlayerUnitPositions() const
{
	std::vector<EntityPos> positions;
	for (const auto& spEntity : m_lstPlayerEntities)
		if (IsBusy(*spEntity))
			positions.push_back(spEntity->GetPosition());
	return positions;
}

// Searches from the unit after spCurrent to the end of the list, then once more from the front.
// With units A, B and C, B current and only A qualifying, it passes C and picks A.
void CEntityManager::GetNextSelectableUnit(bool bInCombat, bool bIdle,
                                           std::shared_ptr<ICharacterEntity>& spCurrent) const
{
	auto qualifies = [bInCombat, bIdle](const ICharacterEntity& entity)
	{
		if (entity.IsDead())
			return false;
		// With neither filter set, any live unit will do; with both, meeting one is enough.
		if (!bInCombat && !bIdle)
			return true;
		// The action timer isn't looked at here, so a unit whose timer runs can count as idle and
		// in combat at once.
		const bool bIsIdle =
			!entity.IsMovingToTarget() && !entity.IsAttacking() && !entity.IsMining() && !entity.IsBuilding();
		const bool bIsInCombat = entity.IsAttacking() || entity.IsActionTimerRunning();
		return (bIdle && bIsIdle) || (bInCombat && bIsInCombat);
	};

	auto it = m_lstPlayerEntities.end();
	if (spCurrent)
	{
		// A current unit that has left the list isn't found, and the search simply starts at the
		// front.
		it = std::find(m_lstPlayerEntities.begin(), m_lstPlayerEntities.end(), spCurrent);
		if (it != m_lstPlayerEntities.end())
			for (++it; it != m_lstPlayerEntities.end(); ++it)
				if (qualifies(**it))
				{
					spCurrent = *it;
					return;
				}
	}
	// This pass includes the current unit, which is picked again when it is the only one that
	// qualifies.
	for (const auto& spEntity : m_lstPlayerEntities)
		if (qualifies(*spEntity))
		{
			spCurrent = spEntity;
			return;
		}
	// Nobody qualifies, so the caller's selection is emptied.
	spCurrent.reset();
}

void CEntityManager::HealAllPlayerUnits()
{
	for (const auto& spEntity : m_lstPlayerEntities)
	{
		const EntityStats& stats = spEntity->GetStats();
		// The test keeps the subtraction from going below zero; a unit at 40 of 100 is healed by
		// 60.
		if (stats.m_uiCurrentHealth < stats.m_uiLevelHealth)
			spEntity->Heal(stats.m_uiLevelHealth - stats.m_uiCurrentHealth);
	}
}

void CEntityManager::AlertPlayerUnitsNear(const EntityPos& pos)
{
	// A reaction may change the list (a unit that dies of it stays listed as
	// a corpse), so the walk holds each unit while it reacts.
	for (auto it = m_lstPlayerEntities.begin(); it != m_lstPlayerEntities.end();)
	{
		// The iterator steps on before the unit reacts, so the walk survives this unit being taken
		// off the list.
		std::shared_ptr<ICharacterEntity> spEntity = *it++;
		if (spEntity->IsActionTimerRunning())
			continue;
		// The limit is inclusive: with a perception of 6, a unit 6 away still reacts.
		if (GetGridDistance(spEntity->GetPosition(), pos, false).m_uiDistance <= spEntity->GetStats().m_uiLevelPerception)
			spEntity->ReactToThreat();
	}
}
