#include "units/manager/EntityManager.h"

#include "engine/KelvraLog.h"
#include "units/classes/AlienEntities.h"
#include "units/entity/BaseEntity.h"

namespace
{
std::shared_ptr<ICharacterEntity> MakeMutatedEntity(EMutation mutation, const std::shared_ptr<EntityPos>& spPosition)
{
	switch (mutation)
	{
	case eMutationScout: return std::make_shared<CAlienScoutEntity>(spPosition);
	case eMutationWarrior: return std::make_shared<CAlienWarriorEntity>(spPosition);
	case eMutationEngineer: return std::make_shared<CAlienSupportEntity>(spPosition);
	default: return nullptr;
	}
}
}

std::shared_ptr<ICharacterEntity> CEntityManager::MutateEntity(const EntityPos& pos, EMutation mutation)
{
	std::shared_ptr<ICharacterEntity> spOld;
	// Only cells of the world are asked about: the container treats any other
	// as a fault that shuts the game down.
	if (GetBlock(pos) == nullptr || !GetEntity(pos, spOld))
	{
		CKelvraLog::GetInstance()->Error("Attempted to mutate an entity in a position that doesn't hold an entity!");
		return nullptr;
	}
	// A unit filed here only for the step it is taking into this cell is
	// moving too.
	if (spOld->IsStepAnimating() || spOld->GetPosition() != pos)
	{
		CKelvraLog::GetInstance()->Error("Unable to mutate an entity that is currently moving");
		return spOld;
	}
	// A corpse would come back to life and a human unit would change sides.
	if (spOld->IsDead())
	{
		CKelvraLog::GetInstance()->Error("MutateEntity refused: the entity at the position is dead");
		return spOld;
	}
	if (!spOld->IsPlayerControlled())
	{
		CKelvraLog::GetInstance()->Error("MutateEntity refused: the entity at the position is not player controlled");
		return spOld;
	}
	if (mutation != eMutationScout && mutation != eMutationWarrior && mutation != eMutationEngineer)
	{
		CKelvraLog::GetInstance()->Error("Invalid mutation type passed to MutateEntity function!");
		return spOld;
	}

	const uint32_t experience = spOld->GetStats().m_uiExperience;
	const uint32_t level = spOld->GetStats().m_uiLevel;
	const uint32_t hotKeyGroup = spOld->GetHotKeyGroup();
	const std::shared_ptr<EntityPos> spPosition = spOld->GetSharedPosition();
	const uint32_t facing = spOld->GetDirection();

	spOld->Kill();
	// A cell it still holds for a step that never started goes with it.
	if (const CBaseEntity* pOldBase = dynamic_cast<const CBaseEntity*>(spOld.get()))
		if (const std::shared_ptr<EntityPos> spReserved = pOldBase->GetReservedPosition())
		{
			std::shared_ptr<ICharacterEntity> spThere;
			if (*spReserved != pos && m_EntityContainer.GetEntity(*spReserved, spThere) && spThere == spOld)
				m_EntityContainer.RemoveEntity(*spReserved);
		}
	m_EntityContainer.RemoveEntity(pos);
	RemoveEntity(pos, true);

	std::shared_ptr<ICharacterEntity> spNew = MakeMutatedEntity(mutation, spPosition);
	if (hotKeyGroup != 0)
		spNew->SetHotKeyGroup(hotKeyGroup);
	spNew->TurnToFace(facing, true);
	AddEntity(spNew, m_pPlayerTeam);
	spNew->SetXPAndLevel(experience, level);
	if (!StoreEntity(pos, true, spNew))
		return nullptr;
	return spNew;
}
