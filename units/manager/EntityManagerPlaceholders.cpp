// Operations whose behaviour arrives with later work; each group is replaced
// by the file that implements it.
#include "units/manager/EntityManager.h"

// Moving units between cells.
bool CEntityManager::MoveEntity(EntityPos&, const EntityPos&, bool) { return false; }
bool CEntityManager::ReservePosition(const EntityPos&, const EntityPos&) { return false; }
bool CEntityManager::TeleportEntity(EntityPos&, const EntityPos&) { return false; }
bool CEntityManager::LootCorpse(const std::shared_ptr<ICharacterEntity>&, const std::shared_ptr<ICharacterEntity>&)
{
	return false;
}
EntityPos CEntityManager::FindFreeAdjacentPosition(const EntityPos&) const { return EntityPos(); }
void CEntityManager::FindVerticalMoveLevels(const EntityPos&, bool, std::vector<uint32_t>&) const {}

// Path requests and targets.
bool CEntityManager::ProcessPathfindingRequest(ICharacterEntity&, const EntityPos&, const EntityPos&, bool, bool)
{
	return false;
}
bool CEntityManager::PathfindToLocation(ICharacterEntity&, const EntityPos&, const EntityPos&) { return false; }
bool CEntityManager::PathfindToLocationUsingUndermine(ICharacterEntity&, const EntityPos&, const EntityPos&)
{
	return false;
}
void CEntityManager::SetEntityTarget(const EntityPos&, const EntityPos&) {}
PowerCoreTarget CEntityManager::FindPowerCoreTarget(const EntityPos&, uint32_t) const { return PowerCoreTarget(); }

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
