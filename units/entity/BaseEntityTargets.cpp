#include "units/entity/BaseEntity.h"

#include "engine/KelvraLog.h"
#include "world/rules/Team.h"

std::string CBaseEntity::GetName() const
{
	return m_strName;
}

EEntityType CBaseEntity::GetEntityType() const
{
	return m_eEntityType;
}

bool CBaseEntity::IsPlayerControlled() const
{
	// A unit not yet bound to a side answers from its kind.
	return m_pTeam ? m_pTeam->IsPlayerTeam() : IsAlienEntityType(m_eEntityType);
}

// ---- move orders -----------------------------------------------------------

void CBaseEntity::SetMoveTarget(const EntityPos& target)
{
	// The same order again is already under way.
	if (IsValidEntityPos(m_MoveTarget) && m_MoveTarget == target)
		return;
	CancelTasks();
	ClearWorkTargets();
	EndAttack();
	if (CanMove())
		m_MoveTarget = target;
}

// The move target is never read from a file and every caller asks
// HasMoveTarget first, so asking without one is a fault in the program.
EntityPos CBaseEntity::GetMoveTarget() const
{
	if (!IsValidEntityPos(m_MoveTarget))
		CKelvraLog::GetInstance()->CriticalError("GetMoveTarget set without a valid move target");
	return m_MoveTarget;
}

bool CBaseEntity::HasMoveTarget() const
{
	return IsValidEntityPos(m_MoveTarget);
}

bool CBaseEntity::CanMove() const
{
	return m_Stats.m_uiLevelSpeed > 0;
}

// ---- work orders -------------------------------------------------------------

const std::list<EntityPos>& CBaseEntity::GetMiningTargets() const
{
	return m_lstMiningTargets;
}

bool CBaseEntity::HasMiningTargets() const
{
	return !m_lstMiningTargets.empty();
}

uint32_t CBaseEntity::GetWorkTargetLevel() const
{
	if (!m_lstMiningTargets.empty())
		return m_lstMiningTargets.front().z;
	if (!m_lstBuildingTargets.empty())
		return m_lstBuildingTargets.front().position.z;
	return 0;
}

// ---- attack ---------------------------------------------------------------------

void CBaseEntity::EndAttack()
{
	m_spAttackTarget.reset();
	m_LastSeenTargetPosition = EntityPos();
	if (!m_lstTasks.empty() && m_lstTasks.front().action == eActionScan)
		m_lstTasks.pop_front();
	m_lstForceFireTargets.clear();
}

// ---- status ---------------------------------------------------------------------

bool CBaseEntity::IsMovingToTarget() const
{
	return HasMoveTarget();
}

bool CBaseEntity::IsAttacking() const
{
	return HasAttackTarget();
}

bool CBaseEntity::IsMining() const
{
	return HasMiningTargets();
}

// A unit with building orders is busy: the next-idle-unit key passes it by.
bool CBaseEntity::IsBuilding() const
{
	return HasBuildingTargets();
}

bool CBaseEntity::IsWarningShown() const
{
	return m_uSinceHitCount < 10 || (IsPlayerControlled() && IsLowEnergy());
}

bool CBaseEntity::IsActionTimerRunning() const
{
	return m_uUnderFireTimer < 15;
}

// ---- hot-key group -----------------------------------------------------------

void CBaseEntity::SetHotKeyGroup(uint32_t group)
{
	m_uHotKeyGroup = group;
}

void CBaseEntity::ClearHotKeyGroup()
{
	m_uHotKeyGroup = 0;
}

uint32_t CBaseEntity::GetHotKeyGroup() const
{
	return m_uHotKeyGroup;
}
