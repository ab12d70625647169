#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/support/UnitTestWorld.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

// A unit of a real class with its health, experience and loot operations
// opened to the tests. The calls into work the unit's other parts do (task
// cancelling, the threat reaction) are counted instead of run, so these tests
// see only what the health, experience and loot rules decide.
template <typename TUnit>
class CLifeProbe : public TUnit
{
public:
	using TUnit::TUnit;

	void CancelTasks() override { ++m_uCancelCalls; }
	void ReactToThreat() override { ++m_uReactCalls; }

	using CBaseEntity::AddExperience;
	using CBaseEntity::ApplyFallDamage;
	using CBaseEntity::ApplyHealing;
	using CBaseEntity::ApplyLootOutcome;
	using CBaseEntity::ConsumeEnergy;
	using CBaseEntity::DetectEnemyCoresAround;
	using CBaseEntity::RegenerateEnergy;
	using CBaseEntity::RollLoot;

	using CBaseEntity::m_bStepDown;
	using CBaseEntity::m_bStepUp;
	using CBaseEntity::m_dDrawOffsetX;
	using CBaseEntity::m_dDrawOffsetY;
	using CBaseEntity::m_dStepVelocityX;
	using CBaseEntity::m_dStepVelocityY;
	using CBaseEntity::m_RevealedPosition;
	using CBaseEntity::m_strName;
	using CBaseEntity::m_uAlertTimer;
	using CBaseEntity::m_uFacing;
	using CBaseEntity::m_uRevealedFacing;
	using CBaseEntity::m_uSinceHitCount;
	using CBaseEntity::m_uSnapshotCounter;

	uint32_t m_uCancelCalls = 0;
	uint32_t m_uReactCalls = 0;
};

using CWorkerProbe = CLifeProbe<CAlienWorkerEntity>;   // a player unit
using CTrooperProbe = CLifeProbe<CTestEntity>;         // a human unit

// A new probe of the kind at the position, bound to the manager and the team
// like a spawned unit (its spawn effect is left out of the call log).
template <typename TProbe>
std::shared_ptr<TProbe> MakeBoundProbe(CUnitTestWorld& world, const EntityPos& pos, CTeam* pTeam, bool bStore = false)
{
	auto sp = std::make_shared<TProbe>(std::make_shared<EntityPos>(pos));
	world.m_EntityManager.AddEntity(sp, pTeam);
	if (bStore)
		world.m_EntityManager.StoreEntity(pos, sp->IsPlayerControlled(), sp);
	world.m_SFX.m_vecCalls.clear();
	return sp;
}

// The unit's floating texts, oldest first.
inline std::vector<std::string> FloatingTexts(ICharacterEntity& unit)
{
	std::vector<std::string> texts;
	const FloatingTextList& list = unit.GetFloatingTextList();
	for (auto it = list.rbegin(); it != list.rend(); ++it)
		texts.push_back(it->m_strText);
	return texts;
}
