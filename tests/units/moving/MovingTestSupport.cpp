/*
 * Builds the world and the probe units that the movement tests work with. The probe's overrides
 * count calls and run a hook set by the test, some of them before the base class's own work and
 * others in place of it. The world connects the entity manager to the corner test and to a clock
 * moved by hand, and its ticks set how much think time is left.
 */
#include "tests/units/moving/MovingTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include "engine/KelvraUtilities.h"
#include "units/stats/EntityStats.h"

uint32_t CStepBoundsChecking::GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY)
{
	// Signed values keep the differences below from wrapping round for pixels left of or above the
	// centre.
	const int32_t x = static_cast<int32_t>(pixelX);
	const int32_t y = static_cast<int32_t>(pixelY);
	// The border counts as inside: pixel (0, 16) gives 32 * 16 + 0 = 512, just the limit. Pixel
	// (0, 0) gives 1024 and falls in corner 1.
	if (std::abs(x - 32) * 16 + std::abs(y - 16) * 32 <= 32 * 16)
		return 0;
	const bool bLeft = x < 32;
	const bool bUp = y < 16;
	return bUp ? (bLeft ? 1 : 2) : (bLeft ? 3 : 4);
}

CProbeUnit::CProbeUnit(EEntityType type, std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(type, 0, std::move(spPosition))
{
	m_Stats = DefaultWorkerStats;
	m_strName = "Probe";
	GetWeaponTypeDefinitionByID(eWeaponBlasterPistol, m_Weapon, m_uWeaponCapacity);
}

void CProbeUnit::Update()
{
	++m_uThinks;
	if (m_fnOnThink)
		m_fnOnThink(*this);
	CBaseEntity::Update();
}

void CProbeUnit::UpdateMovement()
{
	++m_uMovements;
	if (m_fnOnMovement)
		m_fnOnMovement(*this);
	CBaseEntity::UpdateMovement();
}

void CProbeUnit::RunAIBehaviour()
{
	if (m_fnAI)
		m_fnAI(*this);
}

void CProbeUnit::PickUpObject(CWorldBlock* pBlock)
{
	if (m_fnPickUp)
		m_fnPickUp(*this, pBlock);
}

void CProbeUnit::SetAttackTarget(std::shared_ptr<ICharacterEntity> spTarget)
{
	++m_uSetAttackTargetCalls;
	// A hook takes over completely: the target is not stored unless the hook does it.
	if (m_fnSetAttackTarget)
		m_fnSetAttackTarget(*this, std::move(spTarget));
	else
		m_spAttackTarget = std::move(spTarget);
}

void CProbeUnit::CollectResources(const ResourceAmounts& amounts)
{
	// Replaces the amounts of an earlier call.
	m_Collected = amounts;
	++m_uCollectCalls;
}

void CProbeUnit::AddMiningTargets(const std::vector<EntityPos>& positions)
{
	++m_uAddMiningCalls;
	m_lstMiningTargets.insert(m_lstMiningTargets.end(), positions.begin(), positions.end());
}

void CProbeUnit::Die(bool bReleaseFirst)
{
	m_Stats.m_uiCurrentHealth = 0;
	// The reserved cell is released once, before or after the tasks are cancelled, so tests can
	// try both orders.
	if (bReleaseFirst)
		ReleaseReservedPosition();
	CancelTasks();
	if (!bReleaseFirst)
		ReleaseReservedPosition();
}

CSteppingWorld::CSteppingWorld(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t groundLevel)
	: CUnitTestWorld(columns, rows, levels, groundLevel)
{
	m_EntityManager.SetBoundsChecking(&m_Bounds);
	m_EntityManager.SetUpdateClock(&m_Clock);
}

std::shared_ptr<CProbeUnit> CSteppingWorld::AddUnit(uint32_t x, uint32_t y, bool bPlayer, const std::string& name)
{
	return AddUnitAt(Ground(x, y), bPlayer, name);
}

std::shared_ptr<CProbeUnit> CSteppingWorld::AddUnitAt(const EntityPos& pos, bool bPlayer, const std::string& name)
{
	auto spUnit = std::make_shared<CProbeUnit>(bPlayer ? eEntityAlienWorker : eEntityHumanTrooper,
	                                           std::make_shared<EntityPos>(pos));
	spUnit->m_strName = name;
	m_EntityManager.AddEntity(spUnit, bPlayer ? &m_PlayerTeam : &m_HumanTeam, false);
	// Gives null when the cell does not accept the unit.
	if (!m_EntityManager.StoreEntity(pos, bPlayer, spUnit))
		return nullptr;
	return spUnit;
}

void CSteppingWorld::Tick()
{
	EntityUpdateBudget budget;
	budget.startCounter = m_Clock.m_iNow;
	m_EntityManager.Update(budget);
}

void CSteppingWorld::TickWithoutTime()
{
	EntityUpdateBudget budget;
	// At a frequency of 1000 the budget appears to have started a full second ago.
	budget.startCounter = m_Clock.m_iNow - 1000;
	m_EntityManager.Update(budget);
}

EntityPos CSteppingWorld::RaisePillar(uint32_t x, uint32_t y, uint32_t top)
{
	for (uint32_t z = m_uGroundLevel + 1; z <= top; ++z)
		SetBlock(x, y, z, eBlockStone);
	return EntityPos(x, y, top);
}

std::vector<EntityPos> CSteppingWorld::CellsOf(const ICharacterEntity& unit) const
{
	std::vector<EntityPos> cells;
	m_EntityManager.GetEntityContainer().ForEachEntry(
		[&](const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity)
		{
			// Units are compared by address. A unit holding a reservation is found at two cells,
			// and sorting makes the result independent of the container's order.
			if (spEntity.get() == &unit)
				cells.push_back(pos);
		});
	std::sort(cells.begin(), cells.end());
	return cells;
}

EntityTask MakeQueueTask(EEntityAction action, uint32_t direction, bool bUp, bool bDown)
{
	EntityTask task;
	task.action = action;
	task.direction = direction;
	task.moveUp = bUp;
	task.moveDown = bDown;
	return task;
}

std::string CellText(const EntityPos& pos)
{
	// The cell (5, 8, 3) becomes "5,8,3", the form used in the recorded effect calls.
	return FormatString("%u,%u,%u", pos.x, pos.y, pos.z);
}
