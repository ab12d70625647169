#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "tests/units/support/UnitTestWorld.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "world/GridGeometry.h"

// A unit of any class with its work steps and work state opened up, so the
// tests can drive mining and building one step at a time the way the task
// queue does.
template <typename TUnit>
class CWorkTestUnit : public TUnit
{
public:
	using TUnit::TUnit;
	using CBaseEntity::BuildStructure;
	using CBaseEntity::GetBuildEffort;
	using CBaseEntity::MineBlock;
	using CBaseEntity::RefundStartedBuild;
	using CBaseEntity::SetActionDelay;
	using CBaseEntity::ShowResourceGains;

	// What the task queue does once a work step is done.
	void PopMiningTarget() { this->m_lstMiningTargets.pop_front(); }
	void PopBuildingTarget() { this->m_lstBuildingTargets.pop_front(); }

	uint32_t GetActionDelay() const { return this->m_uActionDelay; }
	void ClearActionDelay() { this->m_uActionDelay = 0; }
	bool IsBuildStarted() const { return this->m_bBuildStarted; }
	// Something on the queue, as a unit walking to its next target has.
	void GiveTask()
	{
		EntityTask task;
		task.action = eActionTurnLeft;
		this->m_lstTasks.push_back(task);
	}
	void SetEnergy(uint32_t energy) { this->m_Stats.m_uiCurrentEnergy = energy; }
};

using CWorkTestWorker = CWorkTestUnit<CAlienWorkerEntity>;
using CWorkTestWarrior = CWorkTestUnit<CAlienWarriorEntity>;
using CWorkTestTrooper = CWorkTestUnit<CTestEntity>;

// Binds and stores the unit at the cell on the side its class belongs to.
template <typename TUnit>
std::shared_ptr<TUnit> PlaceWorkUnit(CUnitTestWorld& world, const EntityPos& pos)
{
	auto spUnit = std::make_shared<TUnit>(std::make_shared<EntityPos>(pos));
	const bool bPlayer = spUnit->IsPlayerControlled();
	world.m_EntityManager.AddEntity(spUnit, bPlayer ? &world.m_PlayerTeam : &world.m_HumanTeam);
	world.m_EntityManager.StoreEntity(pos, bPlayer, spUnit);
	return spUnit;
}

namespace worktest
{
// The direction and level flags of a work step from the unit's cell to the
// target (same level, one down or one up); false when it is not a neighbour.
struct WorkStep
{
	uint32_t direction = 0;
	bool bUp = false;
	bool bDown = false;
};

inline bool FindWorkStep(const EntityPos& from, const EntityPos& target, WorkStep& step)
{
	for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
	{
		EntityPos cell = from;
		if (!StepInDirection(cell, direction) || cell.x != target.x || cell.y != target.y)
			continue;
		if (target.z == from.z || target.z == from.z + 1 || target.z + 1 == from.z)
		{
			step = {direction, target.z == from.z + 1, target.z + 1 == from.z};
			return true;
		}
	}
	return false;
}

inline std::string ReadWorkTestLog()
{
	const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
	if (path.empty())
		return std::string();
	std::ifstream file(MapPath(path), std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// Whether the log gained the message after it was logSize long.
inline bool LoggedSince(size_t logSize, const std::string& message)
{
	return ReadWorkTestLog().find(message, logSize) != std::string::npos;
}

// The team holding exactly these available amounts, all settled.
inline void SetTeamAmounts(CTeam& team, const ResourceAmounts& amounts)
{
	team.Reset();
	team.AddResources(amounts);
	for (int tick = 0; tick < 1000; ++tick)
		team.UpdateResourceCounters();
	if (PlayerStats* pStats = team.GetStats())
		pStats->Clear();
}

inline ResourceAmounts UniformAmounts(uint32_t amount)
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = amount;
	return amounts;
}

inline ResourceAmounts AmountsOfOne(EResourceType resource, uint32_t amount)
{
	ResourceAmounts amounts;
	amounts[resource] = amount;
	return amounts;
}

inline ResourceAmounts TeamAmounts(const CTeam& team)
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = team.GetAvailableAmount(static_cast<EResourceType>(resource));
	return amounts;
}
}
