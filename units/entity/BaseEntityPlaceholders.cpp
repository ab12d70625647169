// Operations whose behaviour arrives with later work. Each group is replaced
// by the file that implements it; until then the bodies do nothing and answer
// "no".
#include "units/entity/BaseEntity.h"

// Think step.
void CBaseEntity::Update() {}

// Stepping and movement.
ETaskResult CBaseEntity::CalculateEntityMovementInfo(uint32_t, bool, bool) { return eTaskFailed; }
void CBaseEntity::StepIntoNextPosition() {}
uint32_t CBaseEntity::GetStepDuration(uint32_t) const { return 1; }
std::pair<bool, ETaskResult> CBaseEntity::ReservePosition(const EntityPos&) { return {false, eTaskFailed}; }
void CBaseEntity::CancelReservedPosition(const EntityPos&) {}
ETaskResult CBaseEntity::MoveUp() { return eTaskFailed; }
ETaskResult CBaseEntity::MoveDown() { return eTaskFailed; }
ETaskResult CBaseEntity::MoveThroughTransporter(const std::shared_ptr<EntityPos>&) { return eTaskFailed; }
bool CBaseEntity::FallDown(uint32_t) { return false; }
void CBaseEntity::ReleaseReservedPosition() {}
void CBaseEntity::UpdateMovement() {}
void CBaseEntity::CheckFall() {}
bool CBaseEntity::SnapshotPosition() { return false; }
bool CBaseEntity::IsAwayFromMoveTarget() const { return false; }
bool CBaseEntity::IsStepAnimating() const { return false; }
int32_t CBaseEntity::GetDrawOffsetX() const { return 0; }
int32_t CBaseEntity::GetDrawOffsetY() const { return 0; }
bool CBaseEntity::IsStationary() const { return false; }

// Task queue.
void CBaseEntity::ProcessTaskQueue() {}
void CBaseEntity::SetActionDelay(uint32_t thinkSteps) { m_uActionDelay = thinkSteps; }
void CBaseEntity::TurnLeft() {}
void CBaseEntity::TurnRight() {}
ETaskResult CBaseEntity::ExecuteHealAlly(uint32_t) { return eTaskFailed; }
void CBaseEntity::AddTask(const EntityTask&) {}
void CBaseEntity::CancelTasks() {}
void CBaseEntity::ClearWorkTargets() {}
uint32_t CBaseEntity::GetDirection() const { return m_uFacing; }
void CBaseEntity::TurnToFace(uint32_t, bool) {}
bool CBaseEntity::IsStalled() const { return false; }
bool CBaseEntity::HasTasks() const { return !m_lstTasks.empty(); }

// Targets, hot-key group and status queries.
void CBaseEntity::EndAttack() {}
std::string CBaseEntity::GetName() const { return m_strName; }
EEntityType CBaseEntity::GetEntityType() const { return m_eEntityType; }
void CBaseEntity::SetMoveTarget(const EntityPos&) {}
EntityPos CBaseEntity::GetMoveTarget() const { return m_MoveTarget; }
bool CBaseEntity::HasMoveTarget() const { return false; }
const std::list<EntityPos>& CBaseEntity::GetMiningTargets() const { return m_lstMiningTargets; }
bool CBaseEntity::HasMiningTargets() const { return !m_lstMiningTargets.empty(); }
uint32_t CBaseEntity::GetWorkTargetLevel() const { return 0; }
bool CBaseEntity::IsPlayerControlled() const { return IsAlienEntityType(m_eEntityType); }
bool CBaseEntity::IsMovingToTarget() const { return false; }
bool CBaseEntity::IsAttacking() const { return false; }
bool CBaseEntity::IsMining() const { return false; }
bool CBaseEntity::IsBuilding() const { return false; }
bool CBaseEntity::CanMove() const { return false; }
bool CBaseEntity::IsWarningShown() const { return false; }
bool CBaseEntity::IsActionTimerRunning() const { return m_uActionDelay > 0; }
void CBaseEntity::SetHotKeyGroup(uint32_t group) { m_uHotKeyGroup = group; }
void CBaseEntity::ClearHotKeyGroup() { m_uHotKeyGroup = 0; }
uint32_t CBaseEntity::GetHotKeyGroup() const { return m_uHotKeyGroup; }
