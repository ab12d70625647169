// How a unit finds its targets by itself, reacts to being shot at and looks
// for a cell to fire from.
#include <algorithm>
#include <array>

#include "platform/Random.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"
#include "world/SFXInterface.h"

namespace
{
constexpr uint32_t kNoDistance = 9999;
constexpr uint32_t kUnderFireNoticeSpacing = 15; // think steps between two notices
constexpr uint32_t kSpottedNoticeKind = 1;
constexpr uint32_t kUnderFireNoticeKind = 3;

// Front tasks a player unit does not interrupt to shoot back.
bool IsWalkingTask(EEntityAction action)
{
	return action == eActionMove || action == eActionMoveVertically || action == eActionMoveTransporter ||
	       action == eActionTurnLeft || action == eActionTurnRight;
}
}

// ---- finding targets ------------------------------------------------------------

bool CBaseEntity::FindTarget(bool bInView, bool bKeepOrders)
{
	if (m_pEntityManager == nullptr)
		return false;
	const bool bPlayer = IsPlayerControlled();
	// An unarmed human unit neither picks a target nor announces anyone.
	if (!bPlayer && m_Weapon.m_eType == eWeaponUnarmed)
		return false;
	const uint32_t perception = m_Stats.m_uiLevelPerception;
	const EntityPos position = GetPosition();
	const std::vector<VisibleEntity> inRange = m_pEntityManager->GetEntitiesInSightRange(
		position, perception, !bPlayer, bInView ? &m_uFacing : nullptr);
	const CEntityManager& manager = *m_pEntityManager;
	return ChooseTargetInRange(
		inRange, [&manager, &position](const VisibleEntity& entry)
		{ return manager.CanSeeUnitAt(position, entry.spEntity->GetPosition()); },
		bKeepOrders);
}

bool CBaseEntity::ChooseTarget(const std::vector<VisibleEntity>& seen, bool bKeepOrders)
{
	return ChooseTargetInRange(seen, [](const VisibleEntity&) { return true; }, bKeepOrders);
}

bool CBaseEntity::ChooseTargetInRange(const std::vector<VisibleEntity>& inRange,
                                      const std::function<bool(const VisibleEntity&)>& canSee, bool bKeepOrders)
{
	if (inRange.empty())
		return false;
	const bool bPlayer = IsPlayerControlled();
	const bool bMayTarget = m_Weapon.m_eType != eWeaponUnarmed && !(bPlayer && bKeepOrders);
	if (!bMayTarget && !bPlayer)
		return false;
	ISFXInterface* pSFX = m_pEntityManager ? m_pEntityManager->GetSFXInterface() : nullptr;

	// In list order: a moving enemy is announced at most once per snapshot
	// period of its own, and whoever shoots at this unit is answered first.
	// The others wait for the nearest rule, seen or not yet known.
	std::vector<size_t> nearestCandidates;
	std::vector<int8_t> seenState(inRange.size(), -1); // -1 not tested yet
	auto isSeen = [&](size_t index)
	{
		if (seenState[index] < 0)
			seenState[index] = canSee(inRange[index]) ? 1 : 0;
		return seenState[index] == 1;
	};
	for (size_t index = 0; index < inRange.size(); ++index)
	{
		const std::shared_ptr<ICharacterEntity>& spOther = inRange[index].spEntity;
		if (!spOther)
			continue;
		ICharacterEntity& other = *spOther;
		const bool bAnnounce = bPlayer && !other.IsPlayerControlled() && !other.IsStationary();
		const bool bShooter =
			bMayTarget && other.HasAttackTarget() && other.GetAttackTargetPosition() == GetPosition();
		if (bAnnounce || bShooter)
		{
			if (!isSeen(index))
				continue;
			if (bAnnounce && other.SnapshotPosition() && pSFX != nullptr)
				pSFX->AddEventMessageAt("Enemy " + other.GetName() + " spotted", other.GetPosition(),
				                        kSpottedNoticeKind);
			if (bShooter)
			{
				SetAttackTarget(spOther);
				return true;
			}
		}
		if (bMayTarget)
			nearestCandidates.push_back(index);
	}
	if (HasAttackTarget() || nearestCandidates.empty())
		return false;

	// The nearest unit seen, the first in list order among equals.
	std::stable_sort(nearestCandidates.begin(), nearestCandidates.end(),
	                 [&inRange](size_t a, size_t b) { return inRange[a].uDistance < inRange[b].uDistance; });
	for (size_t index : nearestCandidates)
		if (inRange[index].uDistance < kNoDistance && isSeen(index))
		{
			SetAttackTarget(inRange[index].spEntity);
			return true;
		}
	return false;
}

// ---- reactions ------------------------------------------------------------------

void CBaseEntity::RespondToAttack()
{
	m_bRetaliate = false;
	if (IsPlayerControlled() && !m_lstTasks.empty() && IsWalkingTask(m_lstTasks.front().action))
		return;
	const bool bFound = FindTarget(false, false);
	if (!bFound && !IsPlayerControlled() && !HasTasks())
		LookAround();
}

void CBaseEntity::OnAttacked()
{
	OnUnderFire();
	ReactToThreat();
}

void CBaseEntity::ReactToThreat()
{
	if (HasAttackTarget() || m_Weapon.m_eType == eWeaponUnarmed)
		return;
	if (IsPlayerControlled())
	{
		m_bRetaliate = true;
		return;
	}
	// Two human units in three drop what they do and turn on the threat.
	if (Rand() % 3 + 1 >= 2)
	{
		CancelTasks();
		m_bRetaliate = true;
	}
}

void CBaseEntity::OnUnderFire()
{
	if (!IsPlayerControlled() || HasAttackTarget() || m_uUnderFireTimer < kUnderFireNoticeSpacing)
		return;
	m_uUnderFireTimer = 0;
	if (m_pEntityManager == nullptr)
		return;
	const EntityPos pos = GetPosition();
	if (ISFXInterface* pSFX = m_pEntityManager->GetSFXInterface())
		pSFX->AddEventMessageAt(GetName() + " under fire!", pos, kUnderFireNoticeKind);
	m_pEntityManager->AlertPlayerUnitsNear(pos);
}

// ---- firing positions -----------------------------------------------------------

bool CBaseEntity::FindFiringPosition()
{
	static constexpr std::array<GridStepFunction, 8> kCandidateSteps = {
		StepUp, StepDown, StepLeft, StepRight, StepUpLeft, StepUpRight, StepDownLeft, StepDownRight,
	};
	for (GridStepFunction step : kCandidateSteps)
	{
		EntityPos candidate = GetPosition();
		step(candidate);
		if (CanFireFrom(candidate))
		{
			SetMoveTarget(candidate);
			return true;
		}
	}
	return false;
}

bool CBaseEntity::IsFreeToStandOn(const EntityPos& pos) const
{
	// The move order's own test, so the think step never picks a firing
	// position its move would refuse and then picks it again.
	return m_pEntityManager != nullptr && m_pEntityManager->CanMoveTo(pos);
}

bool CBaseEntity::CanFireFrom(const EntityPos& pos) const
{
	// While the unit walks to a firing position its target waits aside.
	const std::shared_ptr<ICharacterEntity>& spTarget = m_spAttackTarget ? m_spAttackTarget : m_spPendingAttackTarget;
	if (!spTarget || m_pEntityManager == nullptr || m_pEntityManager->GetWorldMap() == nullptr)
		return false;
	// The same tests as a move order, so the unit is never sent to a cell
	// its move would refuse.
	if (!IsFreeToStandOn(pos) ||
	    !IsLocationPassable(pos, *m_pEntityManager->GetWorldMap(), *m_pEntityManager, IsPlayerControlled(), false))
		return false;
	return HasAimingLineOfSight(pos, spTarget->GetPosition(), false);
}
