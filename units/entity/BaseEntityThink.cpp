/*
 * Runs a unit's think step: timers and target search first, then a loop of decision rounds that
 * turns goals into queued tasks, then one run of the task queue. A round takes the first goal
 * present in a fixed order: attack, tasks already queued, mining, building, move target, next move
 * target, saved facing, AI behaviour. It returns true when the goals changed and the choice must
 * be made again, false when it is settled. Routes are planned before the old queue is cancelled,
 * so a failed plan leaves the queue as it was.
 */
#include "units/entity/BaseEntity.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/manager/EntityManager.h"
#include "units/path/PathPlanners.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"

namespace
{
constexpr uint32_t kMaxSnapshotCount = 30;
constexpr uint32_t kMaxSinceHitCount = 11;

// The route off the block a unit stands on and is to work on is short.
constexpr uint32_t kStepOffSearchLimit = 16;
constexpr uint32_t kPlayerMoveSearchLimit = 1000;
constexpr uint32_t kOtherMoveSearchLimit = 500;

constexpr uint32_t kFloatingTextWarning = 2;
constexpr uint32_t kEventWarningSilent = 3;

// Build items from this one on are placed on a solid block; those before it
// stand on a block that must be free of objects.
constexpr uint32_t kFirstOnBlockStructure = 13;
// Inclusive: items 13 to 40 need a solid block, while 12 or 41 would take the free-of-objects test
// in RunBuildingBranch.
constexpr uint32_t kLastStructure = 40;

// The direction stays at its default, which is harmless for scan and force-fire tasks because
// NeedsFacing does not list them.
EntityTask MakeFrontTask(EEntityAction action)
{
	EntityTask task;
	task.action = action;
	return task;
}
}

void CBaseEntity::Update()
{
	if (IsDead())
		return;
	if (m_uSnapshotCounter < kMaxSnapshotCount)
		++m_uSnapshotCounter;
	if (IsActionTimerRunning())
		++m_uUnderFireTimer;
	if (m_uAlertTimer > 0)
		--m_uAlertTimer;
	DetectEnemyCoresAround(false);

	if (m_bRetaliate)
		RespondToAttack();
	else if (!m_spAttackTarget && MayLookAround())
		FindTarget(true, false);

	if (m_uSinceHitCount < kMaxSinceHitCount)
		++m_uSinceHitCount;
	// Stands before the delay check, so an empty weapon is reloaded even while the unit waits out
	// an action.
	if (m_Weapon.m_eType != eWeaponUnarmed && m_Weapon.m_uiRoundsLoaded == 0)
		Reload();

	// A delay of 6 costs six thinks that count down and return; the seventh regenerates energy and
	// decides.
	if (m_uActionDelay > 0)
	{
		--m_uActionDelay;
		return;
	}
	// A step whose time ran out ends at the next tick's movement; a second
	// think before then leaves it alone.
	if (IsStepAnimating())
		return;
	RegenerateEnergy();
	DecideAndAct();
}

bool CBaseEntity::MayLookAround() const
{
	// A player's unit looks for targets on its own only when idle, so a chance sighting does not
	// interrupt an order.
	if (!IsPlayerControlled())
		return true;
	return m_lstTasks.empty() && m_lstMiningTargets.empty() && m_lstBuildingTargets.empty() &&
	       !IsValidEntityPos(m_MoveTarget);
}

void CBaseEntity::DecideAndAct()
{
	uint32_t round = 0;
	while (RunDecisionRound())
	{
		// Bounds goals that keep replacing each other; the queue still runs once afterwards.
		if (++round == kMaxDecisionRounds)
		{
			CKelvraLog::GetInstance()->Error(
				FormatString("Entity decision loop did not settle within %u rounds for entity [", kMaxDecisionRounds) +
				m_strName + "]");
			break;
		}
	}
	ProcessTaskQueue();
}

bool CBaseEntity::RunDecisionRound()
{
	// A unit back from its firing position takes its target up again.
	if (m_lstTasks.empty() && !IsValidEntityPos(m_MoveTarget) && m_spPendingAttackTarget)
	{
		std::shared_ptr<ICharacterEntity> spTarget = std::move(m_spPendingAttackTarget);
		m_spPendingAttackTarget.reset();
		SetAttackTarget(spTarget);
	}
	// Tested before the task queue, so an attack gets in front of tasks that are already waiting.
	if (m_spAttackTarget || !m_lstForceFireTargets.empty())
		return RunAttackBranch();
	if (!m_lstTasks.empty())
		return false;
	if (!m_lstMiningTargets.empty())
		return RunMiningBranch();
	if (!m_lstBuildingTargets.empty())
		return RunBuildingBranch();
	if (IsValidEntityPos(m_MoveTarget))
		return RunMoveBranch();
	// The next round finds this as the move target and plans the route; this is how a unit walks
	// back from a firing position.
	if (IsValidEntityPos(m_NextMoveTarget))
	{
		m_MoveTarget = m_NextMoveTarget;
		m_NextMoveTarget = EntityPos();
		return true;
	}
	if (IsPlayerControlled() && m_bRestoreFacing)
	{
		// Cleared first so the turn is asked for once. If the unit already faces that way no task
		// is queued, and the next round goes on to RunAIBehaviour.
		m_bRestoreFacing = false;
		TurnToFace(m_uSavedFacing, true);
		return true;
	}
	RunAIBehaviour();
	return false;
}

bool CBaseEntity::RunAttackBranch()
{
	if (m_Weapon.m_eType == eWeaponUnarmed)
	{
		AddFloatingTextMessage(m_lstFloatingTexts, "No weapon!", kFloatingTextWarning);
		EndAttack();
		return true;
	}

	// Only force-fire targets can have led here, since the caller requires one or the other.
	if (!m_spAttackTarget)
	{
		if (!m_lstTasks.empty() && m_lstTasks.front().action == eActionForceFire)
			return false;
		if (IsPlayerControlled() && IsAwayFromMoveTarget())
			return false;
		m_lstTasks.push_front(MakeFrontTask(eActionForceFire));
		return false;
	}

	// A copy of the pointer keeps the target alive and usable below even if ending the attack
	// drops the member.
	const std::shared_ptr<ICharacterEntity> spTarget = m_spAttackTarget;
	if (spTarget->IsDead())
	{
		EndAttack();
		return true;
	}
	if (!spTarget->IsPlayerControlled() && !spTarget->IsStationary())
	{
		EndAttack();
		return true;
	}

	// An unchanged last seen position settles the question without calling CanSeeAttackTarget.
	const bool bVisible =
		(IsValidEntityPos(m_LastSeenTargetPosition) && m_LastSeenTargetPosition == spTarget->GetPosition()) ||
		CanSeeAttackTarget();
	if (!bVisible)
	{
		if (!IsPlayerControlled())
		{
			EndAttack();
			return true;
		}
		// The target waits while the unit walks to where it can be seen from
		// (the move order drops the attack itself); afterwards it walks back.
		m_spPendingAttackTarget = spTarget;
		if (FindFiringPosition())
		{
			// A return cell that is already set is kept, so a second change of firing position
			// still leads back to the first starting cell.
			if (!IsValidEntityPos(m_NextMoveTarget))
				m_NextMoveTarget = *m_spPosition;
			return true;
		}
		EndAttack();
		// Left in place, the pending target would be taken up again by the next round and fail the
		// same way until the round limit.
		m_spPendingAttackTarget.reset();
		return true;
	}

	// The scan task stays in front for the whole attack, so without this test each think would
	// push another one.
	if (!m_lstTasks.empty() && m_lstTasks.front().action == eActionScan)
		return false;
	if (IsPlayerControlled() && IsAwayFromMoveTarget())
		return false;
	m_lstTasks.push_front(MakeFrontTask(eActionScan));
	return false;
}

bool CBaseEntity::AdoptWorkPlan(const EntityPos& target, bool bMining)
{
	if (!m_pEntityManager || !m_pEntityManager->GetWorldMap() || !m_pEntityManager->GetGameLogic())
		return false;
	CEntityManager& manager = *m_pEntityManager;
	const CWorldMap& world = *manager.GetWorldMap();
	const CGameLogic& gameLogic = *manager.GetGameLogic();

	EntityPos start = *m_spPosition;
	std::list<EntityTask> plan;
	// A unit cannot work on the block under its feet, so a short route to a free neighbour goes in
	// front of the work plan. Getting the target itself back counts as no free neighbour.
	if (start == target)
	{
		const EntityPos free = manager.FindFreeAdjacentPosition(target);
		if (free == target)
			return false;
		plan = FindPathUsingTransporters(manager.GetPathfinder(), start, free, world, manager, gameLogic, false, false,
		                                 false, false, kStepOffSearchLimit);
		if (plan.empty())
			return false;
		start = free;
	}
	std::list<EntityTask> work =
		bMining ? PlanMiningPath(manager.GetPathfinder(), start, target, world, manager, gameLogic, IsPlayerControlled())
		        : PlanBuildingPath(manager.GetPathfinder(), start, target, world, manager, gameLogic,
		                           IsPlayerControlled());
	if (work.empty())
		return false;
	plan.splice(plan.end(), work);

	// This also clears the move target and refunds a paid build, so it waits until the whole plan
	// exists. AddTask refuses steps and work while the unit is alerted; the work target stays
	// listed, so a later think plans again.
	CancelTasks();
	for (const EntityTask& task : plan)
		AddTask(task);
	return true;
}

bool CBaseEntity::RunMiningBranch()
{
	const EntityPos target = m_lstMiningTargets.front();
	// A block is found only through an entity manager, so the undermining call below can use the
	// manager without testing it again.
	const CWorldBlock* pBlock = m_pEntityManager ? m_pEntityManager->GetBlock(target) : nullptr;
	const bool bMineable = pBlock && !pBlock->IsEmpty() && !pBlock->IsWater();
	if (bMineable && AdoptWorkPlan(target, true))
		return false;
	// A human unit that cannot reach the power core digs its way to it.
	if (!IsPlayerControlled() && pBlock && pBlock->GetType() == eBlockPowerCore &&
	    m_pEntityManager->PathfindToLocationUsingUndermine(*this, *m_spPosition, target))
		return false;
	// Dropping the target and returning true tries the next one in this same think. A target that
	// is adopted stays at the front until ProcessTaskQueue removes it.
	m_lstMiningTargets.pop_front();
	return true;
}

bool CBaseEntity::RunBuildingBranch()
{
	const BuildingTarget build = m_lstBuildingTargets.front();
	const CWorldBlock* pBlock = m_pEntityManager ? m_pEntityManager->GetBlock(build.position) : nullptr;
	bool bBuildable = pBlock != nullptr;
	if (bBuildable)
	{
		const uint32_t item = build.structure;
		if (item >= kFirstOnBlockStructure && item <= kLastStructure)
			bBuildable = !pBlock->IsEmpty() && !pBlock->IsWater();
		else
			bBuildable = !HasBlockingSprite(*pBlock);
	}
	if (bBuildable)
	{
		// Another live unit blocks the site only if it stands still with no move target; one on
		// its way is expected to clear the cell.
		const ICharacterEntity* pOccupant = m_pEntityManager->GetEntityPointer(build.position);
		if (pOccupant && pOccupant != this && !pOccupant->IsDead() && !pOccupant->IsStepAnimating() &&
		    !pOccupant->HasMoveTarget())
			bBuildable = false;
	}
	if (bBuildable && AdoptWorkPlan(build.position, false))
		return false;
	m_lstBuildingTargets.pop_front();
	return true;
}

bool CBaseEntity::RunMoveBranch()
{
	const EntityPos target = m_MoveTarget;
	if (*m_spPosition != target)
	{
		if (m_pEntityManager && m_pEntityManager->GetWorldMap() && m_pEntityManager->GetGameLogic() &&
		    m_pEntityManager->CanMoveTo(target))
		{
			CEntityManager& manager = *m_pEntityManager;
			const bool bPlayer = IsPlayerControlled();
			const std::list<EntityTask> plan = FindPathUsingTransporters(
				manager.GetPathfinder(), *m_spPosition, target, *manager.GetWorldMap(), manager,
				*manager.GetGameLogic(), bPlayer, false, false, false,
				bPlayer ? kPlayerMoveSearchLimit : kOtherMoveSearchLimit);
			if (!plan.empty())
			{
				// CancelTasks wipes the move target, so it is set again from the local copy before
				// the route is queued.
				CancelTasks();
				SetMoveTarget(target);
				for (const EntityTask& task : plan)
					AddTask(task);
				return false;
			}
		}
		if (IsPlayerControlled() && m_pEntityManager && m_pEntityManager->GetSFXInterface())
			m_pEntityManager->GetSFXInterface()->AddEventMessageAt(m_strName + " unable to reach destination",
			                                                        *m_spPosition, kEventWarningSilent);
		// A firing position that cannot be reached is no way to the target:
		// without this the target would come back, be out of sight again and
		// send the unit to the same place for ever.
		m_spPendingAttackTarget.reset();
	}
	// Arrival and failure both end here. After an arrival the pending attack target is still held,
	// and the next round takes it up.
	m_MoveTarget = EntityPos();
	return true;
}
