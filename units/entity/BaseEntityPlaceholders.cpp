// Operations whose behaviour arrives with later work. Each group is replaced
// by the file that implements it; until then the bodies do nothing and answer
// "no".
#include "units/entity/BaseEntity.h"

// Combat.
bool CBaseEntity::CanSeeAttackTarget() const { return false; }
void CBaseEntity::ExecuteAttack() {}
bool CBaseEntity::ExecuteForceFire() { return true; }
void CBaseEntity::FireAtTarget(const EntityPos&, const std::shared_ptr<ICharacterEntity>&) {}
void CBaseEntity::Reload() {}
bool CBaseEntity::FindTarget(bool, bool) { return false; }
void CBaseEntity::RespondToAttack() {}
void CBaseEntity::OnUnderFire() {}
bool CBaseEntity::FindFiringPosition() { return false; }
bool CBaseEntity::CanFireFrom(const EntityPos&) const { return false; }
void CBaseEntity::SetAttackTarget(std::shared_ptr<ICharacterEntity>) {}
void CBaseEntity::AddForceFireTarget(const EntityPos&) {}
EntityPos CBaseEntity::GetAttackTargetPosition() const { return EntityPos(); }
bool CBaseEntity::HasAttackTarget() const { return false; }
void CBaseEntity::OnAttacked() {}
bool CBaseEntity::IsFiring() const { return m_bFiring; }
void CBaseEntity::ReactToThreat() {}

// Damage, health and energy.
void CBaseEntity::ApplyFallDamage(uint32_t) {}
void CBaseEntity::ConsumeEnergy(uint32_t) {}
void CBaseEntity::ApplyHealing(ICharacterEntity&, uint32_t) {}
void CBaseEntity::RegenerateEnergy() {}
void CBaseEntity::Heal(uint32_t) {}
void CBaseEntity::TakeHit(uint32_t, bool) {}
void CBaseEntity::Kill() {}
bool CBaseEntity::IsDead() const { return m_Stats.m_uiCurrentHealth == 0; }
bool CBaseEntity::IsLowEnergy() const { return false; }
void CBaseEntity::RegenerateHealth() {}

// Experience, promotion and kills.
void CBaseEntity::AddExperience(uint32_t) {}
void CBaseEntity::PlayLevelEffect() {}
void CBaseEntity::SetXPAndLevel(uint32_t, uint32_t) {}
void CBaseEntity::SetAlerted(bool) {}
void CBaseEntity::AddKill(uint32_t) {}

// Loot, pick-ups and corpse yields.
void CBaseEntity::RollLoot() {}
void CBaseEntity::DetectEnemyCoresAround(bool) {}
void CBaseEntity::CollectResources(const ResourceAmounts&) {}
ResourceAmounts CBaseEntity::GenerateCorpseResources() { return ResourceAmounts(); }
void CBaseEntity::PickUpObject(CWorldBlock*) {}

// Mining and building work.
ETaskResult CBaseEntity::MineBlock(uint32_t, bool, bool) { return eTaskBlocked; }
ETaskResult CBaseEntity::BuildStructure(uint32_t, bool, bool) { return eTaskBlocked; }
void CBaseEntity::ShowResourceGains(const ResourceAmounts&, ICharacterEntity&) {}
void CBaseEntity::AddMiningTargets(const std::vector<EntityPos>&) {}
void CBaseEntity::AddBuildingTargets(const std::vector<EntityPos>&, EStructureType) {}
bool CBaseEntity::HasBuildingAbility() const { return false; }
bool CBaseEntity::HasMiningAbility() const { return false; }

// Unit AI behaviours.
bool CBaseEntity::SeekPowerCore() { return false; }
bool CBaseEntity::AlertNearbyInjuredAllies() { return false; }
void CBaseEntity::DoRandomIdleBehaviour() {}
bool CBaseEntity::WalkForward() { return false; }
void CBaseEntity::BuildWanderPath() {}
void CBaseEntity::LookAround() {}
bool CBaseEntity::HealStep() { return false; }
