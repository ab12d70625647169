#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/support/UnitTestWorld.h"
#include "units/BoundsChecking.h"
#include "units/entity/BaseEntity.h"

// The game screen's tile-corner test: a pixel of the 64 x 32 tile lies inside
// the diamond (border included) or in one of its four corners.
class CStepBoundsChecking : public IBoundsChecking
{
public:
	uint32_t GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY) override;
};

// A clock the tests move by hand, in milliseconds.
class CFakeUpdateClock : public IEntityUpdateClock
{
public:
	int64_t GetCounter() override { return m_iNow; }
	int64_t GetFrequency() override { return 1000; }
	int64_t m_iNow = 0;
};

// A unit whose state the tests reach and whose links to the parts around the
// movement code (death, loot, AI, attack orders) they replace.
class CProbeUnit : public CBaseEntity
{
public:
	CProbeUnit(EEntityType type, std::shared_ptr<EntityPos> spPosition);

	EMutation GetAlienType() const override { return eMutationNone; }
	uint32_t GetKillExperience() const override { return 0; }
	bool IsLowEnergy() const override { return m_bLowEnergy; }
	void Update() override;
	void UpdateMovement() override;
	void RunAIBehaviour() override;
	void PickUpObject(CWorldBlock* pBlock) override;
	void SetAttackTarget(std::shared_ptr<ICharacterEntity> spTarget) override;
	bool HasAttackTarget() const override { return m_spAttackTarget != nullptr; }
	ResourceAmounts GenerateCorpseResources() override { return m_CorpseYield; }
	void CollectResources(const ResourceAmounts& amounts) override;
	void AddMiningTargets(const std::vector<EntityPos>& positions) override;

	// What the damage code does when a unit's health runs out.
	void Die(bool bReleaseFirst = false);

	using CBaseEntity::CalculateEntityMovementInfo;
	using CBaseEntity::CancelReservedPosition;
	using CBaseEntity::GetStepDuration;
	using CBaseEntity::MoveDown;
	using CBaseEntity::MoveThroughTransporter;
	using CBaseEntity::MoveUp;
	using CBaseEntity::ProcessTaskQueue;
	using CBaseEntity::ReleaseReservedPosition;
	using CBaseEntity::SetActionDelay;
	using CBaseEntity::m_bRestoreFacing;
	using CBaseEntity::m_dDrawOffsetX;
	using CBaseEntity::m_dDrawOffsetY;
	using CBaseEntity::m_lstBuildingTargets;
	using CBaseEntity::m_lstFloatingTexts;
	using CBaseEntity::m_lstForceFireTargets;
	using CBaseEntity::m_lstMiningTargets;
	using CBaseEntity::m_lstTasks;
	using CBaseEntity::m_LastSeenTargetPosition;
	using CBaseEntity::m_MoveTarget;
	using CBaseEntity::m_NextMoveTarget;
	using CBaseEntity::m_spAttackTarget;
	using CBaseEntity::m_spHealTarget;
	using CBaseEntity::m_spPendingAttackTarget;
	using CBaseEntity::m_Stats;
	using CBaseEntity::m_strName;
	using CBaseEntity::m_uActionDelay;
	using CBaseEntity::m_uAlertTimer;
	using CBaseEntity::m_uFacing;
	using CBaseEntity::m_uSavedFacing;
	using CBaseEntity::m_uSinceHitCount;
	using CBaseEntity::m_uSnapshotCounter;
	using CBaseEntity::m_uStallCount;
	using CBaseEntity::m_uUnderFireTimer;
	using CBaseEntity::m_Weapon;

	bool m_bLowEnergy = false;
	ResourceAmounts m_CorpseYield;
	ResourceAmounts m_Collected;
	uint32_t m_uCollectCalls = 0;
	uint32_t m_uAddMiningCalls = 0;
	uint32_t m_uSetAttackTargetCalls = 0;
	uint32_t m_uThinks = 0;
	uint32_t m_uMovements = 0;
	std::function<void(CProbeUnit&)> m_fnOnThink;      // before the unit's own think
	std::function<void(CProbeUnit&)> m_fnOnMovement;   // before the unit's own movement
	std::function<void(CProbeUnit&)> m_fnAI;
	std::function<void(CProbeUnit&, CWorldBlock*)> m_fnPickUp;
	std::function<void(CProbeUnit&, std::shared_ptr<ICharacterEntity>)> m_fnSetAttackTarget;
};

// A small world wired for stepping: the flat test ground, the corner test
// and a fake think clock.
class CSteppingWorld : public CUnitTestWorld
{
public:
	CSteppingWorld(uint32_t columns = 24, uint32_t rows = 24, uint32_t levels = 8, uint32_t groundLevel = 2);

	// A probe unit stored on the ground column (x, y), or at pos.
	std::shared_ptr<CProbeUnit> AddUnit(uint32_t x, uint32_t y, bool bPlayer, const std::string& name = "Probe");
	std::shared_ptr<CProbeUnit> AddUnitAt(const EntityPos& pos, bool bPlayer, const std::string& name = "Probe");

	// One logic tick with the whole think budget left.
	void Tick();
	// One logic tick whose budget was used up before the units' turn.
	void TickWithoutTime();

	// Raises the column (x, y) up to level top: a cell to stand on that no
	// walk reaches, since steps climb one level only.
	EntityPos RaisePillar(uint32_t x, uint32_t y, uint32_t top);

	// Every cell the container stores the unit at, in position order.
	std::vector<EntityPos> CellsOf(const ICharacterEntity& unit) const;

	CStepBoundsChecking m_Bounds;
	CFakeUpdateClock m_Clock;
};

EntityTask MakeQueueTask(EEntityAction action, uint32_t direction = 0, bool bUp = false, bool bDown = false);
std::string CellText(const EntityPos& pos);
