// What a unit does on its own when nothing else keeps it busy: the human
// units' search for the power core and for injured comrades, the engineer's
// heal step, and the idle turning, stepping and wandering.
#include "units/entity/BaseEntity.h"

#include <algorithm>

#include "platform/Random.h"
#include "units/manager/EntityManager.h"
#include "units/path/PathPlanners.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// Below this share of its energy an idle unit rests instead.
constexpr double kIdleEnergyShare = 0.6;
// Added to the delay a unit already has, not set in its place, so waits from the same idle round
// add up.
constexpr uint32_t kIdleDelay = 5;
constexpr uint32_t kUnreachableWanderDelay = 10;
constexpr uint32_t kBaseIdleDelay = 10;
constexpr uint32_t kHealAmount = 10;
// How far the search for a way off the unit's own cell may look.
constexpr uint32_t kStepAsideSearchLimit = 16;
constexpr uint32_t kPlayerWalkSearchLimit = 1000;
constexpr uint32_t kOtherWalkSearchLimit = 500;
// A wander picks among the first few standable levels of its column.
constexpr size_t kWanderLevelChoices = 3;
}

// Rolls 1 to 10. On 1 to 3 the unit tries a step forward and turns only if that fails, on 4 it
// turns outright, and on 5 to 10 it does nothing but wait out the delay.
void CBaseEntity::RunAIBehaviour()
{
	const uint32_t r = static_cast<uint32_t>(Rand()) % 10 + 1;
	// The roll must be tested before WalkForward is called, because that call replaces the unit's
	// tasks as a side effect.
	if ((r <= 3 && !WalkForward()) || r == 4)
		TurnToFace(static_cast<uint32_t>(Rand()) & 7, true);
	SetActionDelay(kBaseIdleDelay);
}

void CBaseEntity::SeekPowerCoreOrIdle()
{
	if (!SeekPowerCore())
		DoRandomIdleBehaviour();
}

// Looks for a core once per cell. While the unit still stands where it last searched, the answer
// is false without a new search, and SeekPowerCoreOrIdle falls through to idling.
bool CBaseEntity::SeekPowerCore()
{
	const EntityPos position = GetPosition();
	if (position == m_LastCoreSearchPosition)
		return false;
	const PowerCoreTarget core = FindPowerCoreInReach(position, m_Stats.m_uiLevelPerception);
	// Noted before the result is looked at, so a fruitless search counts too. Otherwise a unit
	// with no core in reach would repeat the search on every call.
	m_LastCoreSearchPosition = position;
	if (!core.bFound)
		return false;
	AddMiningTargets(std::vector<EntityPos>{core.position});
	return true;
}

// Returns true only with a path planned and m_spHealTarget set, which is what HealStep later works
// on. On every false return after the search, no path to a patient has been planned.
bool CBaseEntity::AlertNearbyInjuredAllies()
{
	const EntityPos position = GetPosition();
	if (position == m_LastAllySearchPosition || m_pEntityManager == nullptr)
		return false;
	// Set only after the manager has been checked, so a call without a manager does not use up the
	// search for this cell.
	m_LastAllySearchPosition = position;

	const std::vector<VisibleEntity> visible =
	    m_pEntityManager->GetVisibleEntitiesInRange(position, m_Stats.m_uiLevelPerception, false);
	const auto itInjured = std::find_if(visible.begin(), visible.end(),
	                                    [](const VisibleEntity& seen)
	                                    {
		                                    const EntityStats& stats = seen.spEntity->GetStats();
		                                    return stats.m_uiCurrentHealth < stats.m_uiLevelHealth;
	                                    });
	if (itInjured == visible.end())
		return false;

	// Only the first injured unit is tried; the next search comes once the
	// engineer has moved.
	m_spHealTarget = itInjured->spEntity;
	if (!PlanPathToAlly(m_spHealTarget->GetPosition()))
	{
		// Holding on to a unit nobody will heal would only keep its corpse alive.
		m_spHealTarget.reset();
		return false;
	}
	// Done last, so a comrade that cannot be reached is not held in place. In this class the alert
	// sets a timer that stops idle walking, which keeps the patient where the path leads.
	m_spHealTarget->SetAlerted(true);
	return true;
}

// Returns true when the work is over and false when another step is needed. A patient at 75 of 100
// goes to 85 and 95 with false, then to 100 with true, since Heal stops at the maximum.
bool CBaseEntity::HealStep()
{
	if (!m_spHealTarget || m_spHealTarget->IsDead())
		return true;
	// A reference, so the second comparison below sees the health as Heal has left it.
	EntityStats& stats = m_spHealTarget->GetStats();
	if (stats.m_uiCurrentHealth < stats.m_uiLevelHealth)
		m_spHealTarget->Heal(kHealAmount);
	// At or above full health: a patient already over its maximum would
	// otherwise keep the engineer at work for ever.
	if (stats.m_uiCurrentHealth < stats.m_uiLevelHealth)
		return false;
	m_spHealTarget->SetAlerted(false);
	return true;
}

void CBaseEntity::DoRandomIdleBehaviour()
{
	// With a maximum of 100, a unit at 60 still acts and one at 59 rests. Resting returns before
	// the roll and adds no delay.
	if (static_cast<double>(m_Stats.m_uiCurrentEnergy) < kIdleEnergyShare * m_Stats.m_uiLevelEnergy)
		return;
	// Rolls 1 and 2 give one turn, 3 and 4 a step, 5 a longer turn, 6 a wander, and 7 to 10 only
	// the delay at the end.
	const uint32_t r = static_cast<uint32_t>(Rand()) % 10 + 1;
	switch (r)
	{
	case 1:
	case 2:
		AppendTurnTasks(DrawTurnDirection(), 1);
		break;
	case 3:
	case 4:
		// An alerted unit holds its ground.
		if (m_uAlertTimer > 0)
			return;
		if (!WalkForward())
			AppendTurnTasks(DrawTurnDirection(), 1);
		break;
	case 5:
		AppendTurnTasks(eActionTurnRight, 4);
		break;
	case 6:
		if (m_uAlertTimer > 0)
			return;
		BuildWanderPath();
		break;
	default:
		break;
	}
	// Skipped when an alerted unit returned above. After a wander to an unreachable place the two
	// delays add up to 15.
	m_uActionDelay += kIdleDelay;
}

// True means that the way ahead is passable, not that a walk was queued. The callers turn only on
// false, so a unit facing an occupied cell keeps its facing and stays put.
bool CBaseEntity::WalkForward()
{
	if (m_pEntityManager == nullptr || m_pEntityManager->GetWorldMap() == nullptr)
		return false;
	const CWorldMap& world = *m_pEntityManager->GetWorldMap();
	EntityPos ahead = GetPosition();
	// Facing the edge of the world the unit looks at its own cell instead.
	if (!StepInDirection(ahead, m_uFacing) || !world.IsInside(ahead.z, ahead.x, ahead.y))
		ahead = GetPosition();

	// Tried in this order, so level ground wins over a step up, and a step up over a step down.
	EntityPos candidates[] = {ahead, EntityPos(ahead.x, ahead.y, ahead.z + 1), EntityPos(ahead.x, ahead.y, ahead.z - 1)};
	// At level 0 there is nothing below, so the third candidate is left out.
	const size_t count = ahead.z > 0 ? 3 : 2;
	const EntityPos* pTarget = nullptr;
	for (size_t i = 0; i < count && pTarget == nullptr; ++i)
		if (IsPassableForWalk(candidates[i]))
			pTarget = &candidates[i];
	if (pTarget == nullptr)
		return false;
	// A passable cell can still be taken by another unit, so standing room is tested separately.
	if (IsPlaceToStand(*pTarget))
		AdoptWalkTo(*pTarget);
	return true;
}

void CBaseEntity::BuildWanderPath()
{
	if (m_pEntityManager == nullptr || m_pEntityManager->GetWorldMap() == nullptr)
		return;
	const CWorldMap& world = *m_pEntityManager->GetWorldMap();
	const uint32_t a = static_cast<uint32_t>(Rand());
	// Gives 2 to 5 steps; a draw of 7, for example, leaves 3 after the mask and so 5 steps.
	const uint32_t steps = (static_cast<uint32_t>(Rand()) & 3) + 2;
	// One wander in eight heads back towards where the player's force landed.
	const uint32_t direction =
	    (a & 7) == 0 ? m_pEntityManager->GetIsoDirection(GetPosition()) : static_cast<uint32_t>(Rand()) & 7;

	const EntityPos position = GetPosition();
	EntityPos destination = position;
	// All steps go the same way and keep the unit's level. One step over the edge drops the whole
	// wander instead of shortening it.
	for (uint32_t i = 0; i < steps; ++i)
		if (!StepInDirection(destination, direction) || !world.IsInside(destination.z, destination.x, destination.y))
			return;
	if (destination == position)
		return;

	if (!IsPassableForWalk(destination))
	{
		// When the level does not fit, one time in ten the surface is tried, otherwise one of the
		// nearest entries in a list of levels above or below.
		if (static_cast<uint32_t>(Rand()) % 10 + 1 == 1)
			destination.z = world.GetSurfaceLevel(destination.x, destination.y);
		else
		{
			const bool bDownward = (Rand() & 1) == 0;
			std::vector<uint32_t> levels;
			FindWanderLevels(destination, bDownward, levels);
			if (levels.empty())
				return;
			const size_t choices = std::min(kWanderLevelChoices, levels.size());
			destination.z = levels[static_cast<size_t>(Rand()) % choices];
		}
		// Level 0 is refused as a destination. The extra delay keeps the unit from trying another
		// wander straight away.
		if (destination.z == 0 || !IsPassableForWalk(destination))
		{
			m_uActionDelay += kUnreachableWanderDelay;
			return;
		}
	}
	if (IsPlaceToStand(destination))
		AdoptWalkTo(destination);
}

void CBaseEntity::LookAround()
{
	if (static_cast<uint32_t>(Rand()) % 3 + 1 == 3)
	{
		BuildWanderPath();
		return;
	}
	// Drawn once for the whole series, so the 1 to 4 turns do not cancel each other out.
	const EEntityAction turn = DrawTurnDirection();
	AppendTurnTasks(turn, (static_cast<uint32_t>(Rand()) & 3) + 1);
}

void CBaseEntity::AppendTurnTasks(EEntityAction turn, uint32_t count)
{
	// Appended behind the tasks already queued, whereas AdoptWalkTo clears them first.
	for (uint32_t i = 0; i < count; ++i)
		m_lstTasks.push_back(EntityTask{turn, 0, false, false, nullptr});
}

EEntityAction CBaseEntity::DrawTurnDirection()
{
	return (Rand() & 1) != 0 ? eActionTurnRight : eActionTurnLeft;
}

// The cell names the block under the unit's feet. That block must be solid and free of a blocking
// sprite, and the one above must exist and be empty.
bool CBaseEntity::IsPlaceToStand(const EntityPos& cell) const
{
	if (m_pEntityManager == nullptr)
		return false;
	const CWorldBlock* pBlock = m_pEntityManager->GetBlock(cell);
	if (pBlock == nullptr || pBlock->IsEmpty() || HasBlockingSprite(*pBlock))
		return false;
	const CWorldBlock* pAbove = m_pEntityManager->GetBlockAt(cell.x, cell.y, cell.z + 1);
	if (pAbove == nullptr || !pAbove->IsEmpty())
		return false;
	const ICharacterEntity* pStanding = m_pEntityManager->GetEntityPointer(cell);
	// A corpse or a unit in the middle of a step does not block the cell; a living unit at rest
	// does.
	return pStanding == nullptr || pStanding->IsDead() || pStanding->IsStepAnimating();
}

// Plans the complete route before touching the current tasks, so a failed search leaves the unit's
// present work alone.
void CBaseEntity::AdoptWalkTo(const EntityPos& target)
{
	EntityPos start = GetPosition();
	std::list<EntityTask> plan;
	// A unit to walk to its own cell first steps off it.
	if (target == start)
	{
		// Getting the same cell back means that no neighbour is free. Otherwise the plan has two
		// legs, out to the neighbour and back to the target.
		const EntityPos free = FindFreeNeighbour(target);
		if (free == target)
			return;
		plan = FindWalkPath(start, free, kStepAsideSearchLimit);
		if (plan.empty())
			return;
		start = free;
	}
	std::list<EntityTask> walk =
	    FindWalkPath(start, target, IsPlayerControlled() ? kPlayerWalkSearchLimit : kOtherWalkSearchLimit);
	if (walk.empty())
		return;
	plan.splice(plan.end(), walk);
	// Must come before the new target and tasks are set, or it would clear them as well.
	CancelTasks();
	SetMoveTarget(target);
	for (const EntityTask& task : plan)
		AddTask(task);
}

// ---- planning services ----------------------------------------------------------

PowerCoreTarget CBaseEntity::FindPowerCoreInReach(const EntityPos& pos, uint32_t range) const
{
	return m_pEntityManager ? m_pEntityManager->FindPowerCoreTarget(pos, range) : PowerCoreTarget();
}

bool CBaseEntity::PlanPathToAlly(const EntityPos& allyPosition)
{
	return m_pEntityManager && m_pEntityManager->PathfindToLocation(*this, GetPosition(), allyPosition);
}

bool CBaseEntity::IsPassableForWalk(const EntityPos& cell) const
{
	if (m_pEntityManager == nullptr || m_pEntityManager->GetWorldMap() == nullptr)
		return false;
	return IsLocationPassable(cell, *m_pEntityManager->GetWorldMap(), *m_pEntityManager, IsPlayerControlled(), false);
}

EntityPos CBaseEntity::FindFreeNeighbour(const EntityPos& pos) const
{
	return m_pEntityManager ? m_pEntityManager->FindFreeAdjacentPosition(pos) : pos;
}

void CBaseEntity::FindWanderLevels(const EntityPos& pos, bool bDownward, std::vector<uint32_t>& levels) const
{
	levels.clear();
	if (m_pEntityManager)
		m_pEntityManager->FindVerticalMoveLevels(pos, bDownward, levels);
}

// An empty list stands both for no path and for a missing world or game logic; AdoptWalkTo gives
// up on either.
std::list<EntityTask> CBaseEntity::FindWalkPath(const EntityPos& start, const EntityPos& target, uint32_t limit) const
{
	if (m_pEntityManager == nullptr || m_pEntityManager->GetWorldMap() == nullptr ||
	    m_pEntityManager->GetGameLogic() == nullptr)
		return {};
	return FindPathUsingTransporters(m_pEntityManager->GetPathfinder(), start, target, *m_pEntityManager->GetWorldMap(),
	                                 *m_pEntityManager, *m_pEntityManager->GetGameLogic(), IsPlayerControlled(), false,
	                                 false, false, limit);
}
