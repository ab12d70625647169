/*
 * Wraps any unit class so that tests can call its behaviours directly, with planning answers they
 * choose and orders they can read back. A test sets the answers, runs a behaviour, then inspects
 * the recorded calls and the task queue. Overrides log before they answer or act, so m_vecCalls
 * shows the order in which the unit asked and ordered. PlaceProbe puts such a unit into a test
 * world, and DrawsOf foretells the random numbers a behaviour will draw.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "tests/units/support/UnitPlacement.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"

// A unit of any class whose behaviours the tests call directly. The planning
// services (power-core search, paths, passability, free neighbours) answer
// what the test sets, and the orders the behaviours give (tasks, move and
// mining targets, turns, alerts, heals) are recorded as lines of text, e.g.
// "SetMoveTarget 3,4,2". Tasks still reach the queue, so it can be inspected.
template <typename TUnit>
class CBehaviourProbe : public TUnit
{
public:
	// The unit gets its own copy of the position, so moving it leaves the caller's value alone.
	explicit CBehaviourProbe(const EntityPos& pos) : TUnit(std::make_shared<EntityPos>(pos)) {}

	using CBaseEntity::AlertNearbyInjuredAllies;
	using CBaseEntity::BuildWanderPath;
	using CBaseEntity::DoRandomIdleBehaviour;
	using CBaseEntity::HealStep;
	using CBaseEntity::LookAround;
	using CBaseEntity::SeekPowerCore;
	using CBaseEntity::WalkForward;
	// The qualified call skips virtual dispatch, so the base behaviour runs even when TUnit
	// overrides it.
	void RunBaseBehaviour() { CBaseEntity::RunAIBehaviour(); }

	// These accessors return references, so a test can write the unit's state as well as read it.
	// The base class depends on TUnit, hence the this-> needed to find its members.
	std::list<EntityTask>& Tasks() { return this->m_lstTasks; }
	uint32_t& ActionDelay() { return this->m_uActionDelay; }
	uint32_t& AlertTimer() { return this->m_uAlertTimer; }
	uint32_t& Facing() { return this->m_uFacing; }
	std::shared_ptr<ICharacterEntity>& HealTarget() { return this->m_spHealTarget; }

	// ---- the services' answers ----
	PowerCoreTarget m_Core;
	bool m_bAllyPathFound = false;
	// Passable cells; m_fnPassable, when set, decides instead.
	std::vector<EntityPos> m_vecPassable;
	std::function<bool(const EntityPos&)> m_fnPassable;
	bool m_bHasFreeNeighbour = false;
	EntityPos m_FreeNeighbour;
	std::vector<uint32_t> m_vecLevels;
	std::list<EntityTask> m_lstPath{EntityTask{eActionMove, 2, false, false, nullptr}};
	bool m_bStepping = false;

	// ---- what the unit asked and ordered ----
	mutable std::vector<std::string> m_vecCalls;
	// Both logs are mutable because the const planning queries write to them.
	mutable std::vector<EntityPos> m_vecPassableAsked;

	bool Called(const std::string& call) const
	{
		return std::find(m_vecCalls.begin(), m_vecCalls.end(), call) != m_vecCalls.end();
	}
	// Matches at the start of the line only. "SetAlerted" counts both on and off, and "AddTask 1"
	// would also count "AddTask 12".
	size_t CountStartingWith(const std::string& prefix) const
	{
		return static_cast<size_t>(std::count_if(m_vecCalls.begin(), m_vecCalls.end(),
		                                         [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
	}
	// Empties the logs only; the configured answers and the queued tasks stay.
	void ClearRecords()
	{
		m_vecCalls.clear();
		m_vecPassableAsked.clear();
	}

	static std::string Pos(const EntityPos& pos) { return FormatString("%u,%u,%u", pos.x, pos.y, pos.z); }

	// ---- planning services ----
	PowerCoreTarget FindPowerCoreInReach(const EntityPos& pos, uint32_t range) const override
	{
		// Logged as, for example, "FindPowerCore 3,4,2 10" for position 3,4,2 and range 10.
		m_vecCalls.push_back("FindPowerCore " + Pos(pos) + FormatString(" %u", range));
		return m_Core;
	}
	// Like the real planner, a found way ends in the healing task.
	bool PlanPathToAlly(const EntityPos& allyPosition) override
	{
		m_vecCalls.push_back("PlanPathToAlly " + Pos(allyPosition));
		// The task goes through AddTask, so a found way logs two lines: this call, then the
		// healing task.
		if (m_bAllyPathFound)
			AddTask(EntityTask{eActionHealAlly, 2, false, false, nullptr});
		return m_bAllyPathFound;
	}
	bool IsPassableForWalk(const EntityPos& cell) const override
	{
		// Cells asked about go to their own list, which keeps these queries out of m_vecCalls.
		// With neither a function nor any cells set, no cell is passable.
		m_vecPassableAsked.push_back(cell);
		if (m_fnPassable)
			return m_fnPassable(cell);
		return std::find(m_vecPassable.begin(), m_vecPassable.end(), cell) != m_vecPassable.end();
	}
	EntityPos FindFreeNeighbour(const EntityPos& pos) const override
	{
		m_vecCalls.push_back("FindFreeNeighbour " + Pos(pos));
		// Having no free neighbour is answered with the asked position itself.
		return m_bHasFreeNeighbour ? m_FreeNeighbour : pos;
	}
	void FindWanderLevels(const EntityPos& pos, bool bDownward, std::vector<uint32_t>& levels) const override
	{
		m_vecCalls.push_back("FindWanderLevels " + Pos(pos) + (bDownward ? " down" : " up"));
		levels = m_vecLevels;
	}
	std::list<EntityTask> FindWalkPath(const EntityPos& start, const EntityPos& target, uint32_t limit) const override
	{
		m_vecCalls.push_back("FindWalkPath " + Pos(start) + " " + Pos(target) + FormatString(" %u", limit));
		return m_lstPath;
	}

	// ---- orders ----
	void AddTask(const EntityTask& task) override
	{
		// The line holds only the action's number; the other task fields have to be read from the
		// queue.
		m_vecCalls.push_back(FormatString("AddTask %d", static_cast<int>(task.action)));
		this->m_lstTasks.push_back(task);
	}
	void CancelTasks() override
	{
		m_vecCalls.push_back("CancelTasks");
		this->m_lstTasks.clear();
	}
	// Recorded and nothing more: the order itself changes no state of the unit.
	void SetMoveTarget(const EntityPos& target) override { m_vecCalls.push_back("SetMoveTarget " + Pos(target)); }
	void AddMiningTargets(const std::vector<EntityPos>& positions) override
	{
		std::string call = "AddMiningTargets";
		for (const EntityPos& pos : positions)
			call += " " + Pos(pos);
		m_vecCalls.push_back(call);
	}
	void TurnToFace(uint32_t direction, bool bAtFront) override
	{
		m_vecCalls.push_back(FormatString("TurnToFace %u %s", direction, bAtFront ? "front" : "back"));
	}
	void SetAlerted(bool bAlerted) override { m_vecCalls.push_back(bAlerted ? "SetAlerted on" : "SetAlerted off"); }
	void Heal(uint32_t amount) override
	{
		m_vecCalls.push_back(FormatString("Heal %u", amount));
		EntityStats& stats = this->GetStats();
		// Health stops at the level's maximum: 95 plus 10 with a maximum of 100 gives 100.
		stats.m_uiCurrentHealth = std::min(stats.m_uiCurrentHealth + amount, stats.m_uiLevelHealth);
	}
	bool IsStepAnimating() const override { return m_bStepping; }
};

template <typename TUnit>
std::shared_ptr<CBehaviourProbe<TUnit>> PlaceProbe(CUnitTestWorld& world, const EntityPos& pos)
{
	return PlaceUnit(world, std::make_shared<CBehaviourProbe<TUnit>>(pos));
}

// The draws a seed gives, for tests of behaviours whose choices are random.
inline std::vector<int> DrawsOf(uint32_t seed, size_t count)
{
	// Seeding again at the end rewinds the generator, so the code under test draws exactly the
	// returned values. Any other draw made before it would shift them.
	SRand(seed);
	std::vector<int> draws;
	for (size_t i = 0; i < count; ++i)
		draws.push_back(Rand());
	SRand(seed);
	return draws;
}
