#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/support/UnitTestWorld.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "units/entity/EntityTask.h"

// A unit whose movement state a test sets: whether it is on its way to a
// move target elsewhere and whether it is stuck there.
template <typename TUnit>
class CScriptedUnit : public TUnit
{
public:
	using TUnit::TUnit;
	bool IsAwayFromMoveTarget() const override { return m_bAway; }
	bool IsStalled() const override { return m_bStalled; }

	bool m_bAway = false;
	bool m_bStalled = false;
};

struct ScriptedUnitState
{
	bool bPlayerSide = true;
	bool bDead = false;
	bool bAway = false;
	bool bStalled = false;
};

// Stores a scripted unit (an alien worker for the player's side, a human
// trooper for the other) at the position.
void PlaceScriptedUnit(CUnitTestWorld& world, const EntityPos& pos, const ScriptedUnitState& state);

// A route as text, one task per word: "move7", "move5+" (a climb), "move6-"
// (a drop), "lift+", "jump5@(3,4,2)", "mine4+", "build2", "heal1"...
std::string DescribeRoute(const std::list<EntityTask>& route);
std::string DescribePos(const EntityPos& pos);

// Where a route of steps and lift rides leads from start; false when one of
// its grid steps is refused at the edge of the grid. Other tasks stay put.
bool WalkRoute(const EntityPos& start, const std::list<EntityTask>& route, EntityPos& end);

// A small deterministic generator for building test worlds (independent of
// the game's generator, which the unit constructors draw from).
class CTestRandom
{
public:
	explicit CTestRandom(uint32_t seed) : m_uState(seed * 2654435761u + 1u) {}
	uint32_t Next()
	{
		m_uState ^= m_uState << 13;
		m_uState ^= m_uState >> 17;
		m_uState ^= m_uState << 5;
		return m_uState;
	}
	uint32_t Below(uint32_t bound) { return bound == 0 ? 0 : Next() % bound; }
	bool Chance(uint32_t percent) { return Below(100) < percent; }

private:
	uint32_t m_uState;
};

// Hand-made random terrain on a test world: a rolling height field (so
// stairs of one level and cliffs), water on the surface and at head height,
// walls and low ceilings, crates, lift pairs two levels apart, transport
// pads registered with the rules object and scripted units of both sides
// (some dead, some on their way, some stuck). Gives the surface cells
// units may start from.
std::vector<EntityPos> BuildRandomTerrain(CUnitTestWorld& world, CTestRandom& random);
