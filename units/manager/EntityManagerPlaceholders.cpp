// Operations whose behaviour arrives with later work; each group is replaced
// by the file that implements it.
#include "units/manager/EntityManager.h"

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
