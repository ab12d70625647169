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

// Unit AI behaviours.
bool CBaseEntity::SeekPowerCore() { return false; }
bool CBaseEntity::AlertNearbyInjuredAllies() { return false; }
void CBaseEntity::DoRandomIdleBehaviour() {}
bool CBaseEntity::WalkForward() { return false; }
void CBaseEntity::BuildWanderPath() {}
void CBaseEntity::LookAround() {}
bool CBaseEntity::HealStep() { return false; }
