// Operations whose behaviour arrives with later work; each group is replaced
// by the file that implements it.
#include "units/manager/EntityManager.h"

// Building and mutation.
uint32_t CEntityManager::BuildAtPosition(const EntityPos&, EStructureType) { return 3; }
std::shared_ptr<ICharacterEntity> CEntityManager::MutateEntity(const EntityPos& pos, EMutation)
{
	std::shared_ptr<ICharacterEntity> spEntity;
	GetEntity(pos, spEntity);
	return spEntity;
}

// Visibility.
std::vector<VisibleEntity> CEntityManager::GetVisibleEntitiesInRange(const EntityPos&, uint32_t, bool) const
{
	return {};
}
std::vector<VisibleEntity> CEntityManager::GetVisibleEntitiesInView(const EntityPos&, uint32_t, bool, uint32_t) const
{
	return {};
}
void CEntityManager::RevealVisibleArea(const EntityPos&, uint32_t, uint32_t) {}
uint32_t CEntityManager::GetIsoDirection(const EntityPos&) const { return 0; }
uint32_t CEntityManager::GetWorldAmbientLightingLevel() const { return 255; }
