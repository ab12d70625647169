/*
 * Turns move, mining and building orders into tasks queued on a unit, and sets or finds targets.
 * ProcessPathfindingRequest checks the goal and plans the whole route before it touches the unit,
 * so a refused order leaves the current work alone. The two PathfindToLocation methods add to the
 * tasks already queued instead. All three plan with the shared m_Pathfinder and need both the
 * world map and the game rules.
 */
#include "units/manager/EntityManager.h"

#include "engine/KelvraLog.h"
#include "units/path/PathPlanners.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
// Used only for the short way off the goal cell; plain moves take one of the two larger limits.
constexpr uint32_t kStepOffSearchLimit = 16;
constexpr uint32_t kPlayerMoveSearchLimit = 1000;
constexpr uint32_t kOtherMoveSearchLimit = 500;

// Build items from this one on are placed on a solid block; those before it
// stand on a block that must be free of objects.
constexpr uint32_t kFirstOnBlockStructure = 13;
// Inclusive: items 13 to 40 need a solid block, while 12 or 41 is only tested for blocking
// objects.
constexpr uint32_t kLastStructure = 40;

// The limit is twice the range: with a range of 5, a distance of 10 is within reach and 11 is not.
// The ull widens the product to 64 bits, so a very large range cannot wrap to a small limit.
bool IsWithinReach(const EntityPos& from, const EntityPos& core, uint32_t range)
{
	return GetGridDistance(core, from, false).m_uiDistance <= 2ull * range;
}
}

bool CEntityManager::ProcessPathfindingRequest(ICharacterEntity& unit, const EntityPos& start, const EntityPos& end,
                                               bool bMining, bool bBuilding)
{
	if (bMining && bBuilding)
	{
		CKelvraLog::GetInstance()->Error("Unable to process pathfinding request for both mining and build at end point!");
		return false;
	}
	if (!m_pWorldMap || !m_pGameLogic)
		return false;
	const EntityPos goal = end;
	const CWorldBlock* pGoal = GetBlock(goal);
	if (!pGoal)
		return false;
	if (bBuilding)
	{
		// The item is read from the front of the unit's own list, so the building target must be
		// queued before the route is requested.
		const std::list<BuildingTarget>& builds = unit.GetBuildingTargets();
		if (builds.empty())
			return false;
		const uint32_t item = builds.front().structure;
		if (item >= kFirstOnBlockStructure && item <= kLastStructure)
		{
			if (pGoal->IsEmpty() || pGoal->IsWater())
				return false;
		}
		else if (HasBlockingSprite(*pGoal))
		{
			return false;
		}
		// A living unit that is neither stepping nor under a move order would stay on the site, so
		// it bars the build. The builder itself is exempt, because it is made to step off below.
		const ICharacterEntity* pOccupant = GetEntityPointer(goal);
		if (pOccupant && pOccupant != &unit && !pOccupant->IsDead() && !pOccupant->IsStepAnimating() &&
		    !pOccupant->HasMoveTarget())
			return false;
	}
	else if (bMining)
	{
		if (pGoal->IsEmpty() || pGoal->IsWater())
			return false;
	}
	else if (!CanMoveTo(goal))
	{
		return false;
	}

	EntityPos from = start;
	std::list<EntityTask> plan;
	if (unit.GetPosition() == goal)
	{
		// Standing on the block to work on: step off it first.
		const EntityPos free = FindFreeAdjacentPosition(goal);
		// The search hands back its argument when no neighbour is free.
		if (free == goal)
			return false;
		plan = FindPathUsingTransporters(m_Pathfinder, from, free, *m_pWorldMap, *this, *m_pGameLogic, false, false,
		                                 false, false, kStepOffSearchLimit);
		if (plan.empty())
			return false;
		// The main route starts where the step off ends, so the two plans join without a gap.
		from = free;
	}

	const bool bPlayer = unit.IsPlayerControlled();
	std::list<EntityTask> route;
	if (bMining)
		route = PlanMiningPath(m_Pathfinder, from, goal, *m_pWorldMap, *this, *m_pGameLogic, bPlayer);
	else if (bBuilding)
		route = PlanBuildingPath(m_Pathfinder, from, goal, *m_pWorldMap, *this, *m_pGameLogic, bPlayer);
	else
		route = FindPathUsingTransporters(m_Pathfinder, from, goal, *m_pWorldMap, *this, *m_pGameLogic, bPlayer, false,
		                                  false, false, bPlayer ? kPlayerMoveSearchLimit : kOtherMoveSearchLimit);
	if (route.empty())
		return false;
	plan.splice(plan.end(), route);

	// Past the last point of refusal, so the old tasks can go. The move target is set afterwards
	// so that cancelling cannot clear it.
	unit.CancelTasks();
	if (!bMining && !bBuilding)
		unit.SetMoveTarget(goal);
	for (const EntityTask& task : plan)
		unit.AddTask(task);
	return true;
}

// Does not cancel anything: the new tasks queue behind those the unit already has. An empty plan
// returns false and leaves the unit as it was.
bool CEntityManager::PathfindToLocation(ICharacterEntity& unit, const EntityPos& from, const EntityPos& to)
{
	if (!m_pWorldMap || !m_pGameLogic)
		return false;
	const std::list<EntityTask> plan =
		PlanAdjacentPath(m_Pathfinder, from, to, *m_pWorldMap, *this, *m_pGameLogic, unit.IsPlayerControlled());
	if (plan.empty())
		return false;
	for (const EntityTask& task : plan)
		unit.AddTask(task);
	return true;
}

bool CEntityManager::PathfindToLocationUsingUndermine(ICharacterEntity& unit, const EntityPos& from,
                                                      const EntityPos& to)
{
	if (unit.IsPlayerControlled())
	{
		CKelvraLog::GetInstance()->Error("PathfindToLocationUsingUndermine called by non-AI controlled entity!");
		return false;
	}
	if (!m_pWorldMap || !m_pGameLogic)
		return false;
	std::vector<EntityPos> digCells;
	const std::list<EntityTask> plan =
		PlanUnderminingPath(m_Pathfinder, from, to, *m_pWorldMap, *this, *m_pGameLogic, digCells);
	// Queued ahead of the tasks, so the dig cells are known before any task of this plan can run.
	// The result is true once the planner has run, even with an empty plan.
	unit.AddMiningTargets(digCells);
	for (const EntityTask& task : plan)
		unit.AddTask(task);
	return true;
}

// Needs a unit at both cells and passes on the unit found at the target, not its cell.
void CEntityManager::SetEntityTarget(const EntityPos& attacker, const EntityPos& target)
{
	std::shared_ptr<ICharacterEntity> spAttacker;
	if (!GetEntity(attacker, spAttacker))
	{
		CKelvraLog::GetInstance()->Error(
			"SetEntityTarget supplied a source target position (rTargettingEntity) which doesn't contain an entity");
		return;
	}
	std::shared_ptr<ICharacterEntity> spTarget;
	if (!GetEntity(target, spTarget))
	{
		CKelvraLog::GetInstance()->Error("SetEntityTarget to a location without a valid entity");
		return;
	}
	spAttacker->SetAttackTarget(spTarget);
}

// Unlike SetEntityTarget, this aims at the cell itself, which may be empty.
void CEntityManager::SetEntityForceFireTarget(const EntityPos& shooter, const EntityPos& target)
{
	ICharacterEntity* pShooter = GetEntityPointer(shooter);
	if (pShooter == nullptr)
	{
		CKelvraLog::GetInstance()->Error("SetEntityForceFireTarget supplied a source target position "
		                                 "(rTargettingEntity) which doesn't contain an entity");
		return;
	}
	pShooter->AddForceFireTarget(target);
}

// The main core wins whenever it is in reach, even if a portable one is closer. Among the portable
// cores the first in list order is taken, not the nearest.
PowerCoreTarget CEntityManager::FindPowerCoreTarget(const EntityPos& pos, uint32_t range) const
{
	PowerCoreTarget result;
	if (!m_pGameLogic)
		return result;
	// A game always has a power core; asking without one ends the program.
	const EntityPos core = m_pGameLogic->GetPlayerPowerCorePos();
	if (IsWithinReach(pos, core, range))
	{
		result.bFound = true;
		result.position = core;
		return result;
	}
	const std::vector<EntityPos> portableCores = m_pGameLogic->GetPortablePowerCores();
	for (const EntityPos& portable : portableCores)
		if (IsWithinReach(pos, portable, range))
		{
			result.bFound = true;
			result.position = portable;
			return result;
		}
	return result;
}
