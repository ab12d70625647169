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
