#include "units/entity/BaseEntity.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/manager/EntityManager.h"
#include "world/GridGeometry.h"

namespace
{
// One 45-degree turn anticlockwise on screen, indexed by facing; the inverse
// table turns clockwise. A facing outside 0..7 turns as if it were up.
constexpr uint32_t kTurnLeft[kGridDirectionCount] = {4, 7, 5, 6, 3, 0, 1, 2};
constexpr uint32_t kTurnRight[kGridDirectionCount] = {5, 6, 7, 4, 0, 2, 3, 1};

uint32_t TurnedLeft(uint32_t facing)
{
	return kTurnLeft[facing < kGridDirectionCount ? facing : 0];
}

uint32_t TurnedRight(uint32_t facing)
{
	return kTurnRight[facing < kGridDirectionCount ? facing : 0];
}

// Steps out of a queue that a unit runs once it faces its task's direction.
bool NeedsFacing(EEntityAction action)
{
	return action == eActionMove || action == eActionMoveTransporter || action == eActionMine ||
	       action == eActionBuild || action == eActionHealAlly;
}
}

bool CBaseEntity::HasTasks() const
{
	return !m_lstTasks.empty();
}

void CBaseEntity::AddTask(const EntityTask& task)
{
	// An alerted unit holds its ground: it turns, heals and fights, but takes
	// no steps and does no work.
	if (m_uAlertTimer > 0 && static_cast<int32_t>(task.action) < static_cast<int32_t>(eActionTurnLeft))
		return;
	m_lstTasks.push_back(task);
}

void CBaseEntity::CancelTasks()
{
	// A live unit half-way into its reserved cell finishes that step; anything
	// else stops where it is and gives up its reservation.
	const bool bKeepRunningStep = !m_lstTasks.empty() && IsStepAnimating() && m_uActionDelay > 0 && !IsDead();
	if (bKeepRunningStep)
	{
		while (m_lstTasks.size() > 1)
			m_lstTasks.pop_back();
	}
	else
	{
		ReleaseReservedPosition();
		m_lstTasks.clear();
	}
	m_MoveTarget = EntityPos();
	EndAttack();
	m_spHealTarget.reset();
	m_uStallCount = 0;
	// A paid build that waits to be placed is called off with the queue.
	// Whatever order calls it off gives the payment back; a unit that died
	// takes it with it.
	if (IsDead())
	{
		m_bBuildStarted = false;
		m_BuildPayment.Clear();
	}
	else
	{
		RefundStartedBuild();
	}
}

void CBaseEntity::ClearWorkTargets()
{
	// The waiting build's entry goes with the lists, so its queued step could
	// no longer place it: the queue goes too, and the payment comes back.
	if (m_bBuildStarted)
		CancelTasks();
	m_lstMiningTargets.clear();
	m_lstBuildingTargets.clear();
}

uint32_t CBaseEntity::GetDirection() const
{
	return m_uFacing;
}

void CBaseEntity::TurnLeft()
{
	m_uFacing = TurnedLeft(m_uFacing);
}

void CBaseEntity::TurnRight()
{
	m_uFacing = TurnedRight(m_uFacing);
}

void CBaseEntity::TurnToFace(uint32_t direction, bool bAtFront)
{
	if (direction >= kGridDirectionCount)
	{
		CKelvraLog::GetInstance()->Error(FormatString("TurnToFace given the invalid direction %u", direction));
		return;
	}
	if (m_uFacing == direction)
		return;

	uint32_t leftTurns = 1;
	for (uint32_t facing = TurnedLeft(m_uFacing); facing != direction; facing = TurnedLeft(facing))
		++leftTurns;

	EntityTask turn;
	turn.action = leftTurns <= 4 ? eActionTurnLeft : eActionTurnRight;
	const uint32_t turns = leftTurns <= 4 ? leftTurns : 8 - leftTurns;
	for (uint32_t i = 0; i < turns; ++i)
	{
		if (bAtFront)
			m_lstTasks.push_front(turn);
		else
			m_lstTasks.push_back(turn);
	}
}

bool CBaseEntity::IsStalled() const
{
	return m_uStallCount > 5;
}

void CBaseEntity::SetActionDelay(uint32_t thinkSteps)
{
	m_uActionDelay = IsLowEnergy() ? static_cast<uint32_t>(static_cast<uint64_t>(thinkSteps) * 5 / 4) : thinkSteps;
}

ETaskResult CBaseEntity::ExecuteHealAlly(uint32_t direction)
{
	EntityPos patient = *m_spPosition;
	if (!StepInDirection(patient, direction))
		return eTaskFailed;
	ConsumeEnergy(20);
	SetActionDelay(6);
	return HealStep() ? eTaskDone : eTaskInProgress;
}

void CBaseEntity::ProcessTaskQueue()
{
	// The running step's task belongs to its animation until the step ends.
	if (m_lstTasks.empty() || m_uActionDelay > 0 || IsStepAnimating())
		return;

	CKelvraLog* pLog = CKelvraLog::GetInstance();
	const EntityTask task = m_lstTasks.front();
	if (NeedsFacing(task.action) && m_uFacing != task.direction)
	{
		TurnToFace(task.direction, true);
		return;
	}

	ETaskResult result = eTaskInProgress;
	bool bMovement = false;
	switch (task.action)
	{
	case eActionNOTSET:
		pLog->CriticalError("eActionNOTSET in entity task queue");
	case eActionMove:
		result = CalculateEntityMovementInfo(task.direction, task.moveUp, task.moveDown);
		bMovement = true;
		break;
	case eActionMoveVertically:
		if (task.moveUp)
			result = MoveUp();
		else if (task.moveDown)
			result = MoveDown();
		else
			pLog->CriticalError("eActionMoveVertically encountered without valid direction");
		bMovement = true;
		break;
	case eActionMoveTransporter:
		if (!task.target)
			pLog->CriticalError("eActionMoveTransporter encountered without valid target position");
		result = MoveThroughTransporter(task.target);
		bMovement = true;
		break;
	case eActionMine:
		result = MineBlock(task.direction, task.moveUp, task.moveDown);
		break;
	case eActionBuild:
		result = BuildStructure(task.direction, task.moveUp, task.moveDown);
		break;
	case eActionTurnLeft:
	case eActionTurnRight:
		// The movement pass carries turns out, one per tick.
		result = eTaskInProgress;
		break;
	case eActionHealAlly:
		result = ExecuteHealAlly(task.direction);
		break;
	case eActionScan:
		// The attack task stays at the front until the attack ends.
		ExecuteAttack();
		result = eTaskInProgress;
		break;
	case eActionForceFire:
		result = ExecuteForceFire() ? eTaskDone : eTaskInProgress;
		break;
	default:
		pLog->CriticalError("Invalid order type encountered");
	}
	if (bMovement && result == eTaskInProgress)
		++m_uStallCount;

	if (m_uStallCount >= 20)
	{
		const bool bExpected = task.action == eActionMove || task.action == eActionMoveVertically ||
		                       task.action == eActionMoveTransporter || task.action == eActionBuild;
		if (!bExpected)
			pLog->Warning("Unexpected task timed out!");
		m_uStallCount = 0;
		result = eTaskFailed;
	}
	else if (result != eTaskInProgress && m_uStallCount != 0)
	{
		m_uStallCount = 0;
	}

	switch (result)
	{
	case eTaskDone:
		if (task.action == eActionMine)
		{
			if (m_lstMiningTargets.empty())
			{
				pLog->Error("Mining targets collection for entity [" + m_strName +
				            "] is empty, however the entity has just completed a mining task!");
			}
			else
			{
				EntityPos mined = *m_spPosition;
				StepInDirection(mined, task.direction);
				if (task.moveUp)
					++mined.z;
				if (task.moveDown)
					--mined.z;
				if (mined == m_lstMiningTargets.front())
					m_lstMiningTargets.pop_front();
				else
					pLog->Warning("Entity [" + m_strName +
					              "] has completed a mining task, but the target is not at the front of the mining "
					              "target collection!");
			}
		}
		else if (task.action == eActionBuild)
		{
			if (m_lstBuildingTargets.empty())
				pLog->Error("Building targets collection for entity [" + m_strName +
				            "] is empty, however the entity has just completed a building task!");
			else
				m_lstBuildingTargets.pop_front();
		}
		else if (task.action == eActionForceFire && !m_lstForceFireTargets.empty())
		{
			m_lstForceFireTargets.pop_front();
		}
		// A step's task goes when its animation ends.
		if (task.action != eActionMove && !m_lstTasks.empty())
			m_lstTasks.pop_front();
		break;

	case eTaskFailed:
	{
		// Plan again towards whatever the unit was doing, with only that
		// goal's kind. A unit with no goal left stops: its route has gone
		// stale and its owner plans anew when it is idle.
		const bool bMining = !m_lstMiningTargets.empty();
		const bool bBuilding = !bMining && !m_lstBuildingTargets.empty();
		if (!bMining && !bBuilding && !IsValidEntityPos(m_MoveTarget))
		{
			CancelTasks();
			break;
		}
		const EntityPos goal = bMining ? m_lstMiningTargets.front()
		                               : bBuilding ? m_lstBuildingTargets.front().position : m_MoveTarget;
		if (m_pEntityManager &&
		    m_pEntityManager->ProcessPathfindingRequest(*this, *m_spPosition, goal, bMining, bBuilding))
			break;
		CancelTasks();
		if (bMining)
			m_lstMiningTargets.pop_front();
		else if (bBuilding)
			m_lstBuildingTargets.pop_front();
		break;
	}

	case eTaskBlocked:
		CancelTasks();
		if (!m_lstMiningTargets.empty())
			m_lstMiningTargets.pop_front();
		else if (!m_lstBuildingTargets.empty())
			m_lstBuildingTargets.pop_front();
		else
			ClearWorkTargets();
		break;

	case eTaskInProgress:
	default:
		break;
	}
}
