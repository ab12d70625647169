#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/world/fakes/RecordingSFX.h"
#include "units/BoundsChecking.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// The tile guide as geometry: inside the 64 x 32 diamond 0, else the corner.
class CDiamondBoundsChecking : public IBoundsChecking
{
public:
	uint32_t GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY) override;
};

// A flat world (grass up to groundLevel, unbreakable stone at level 0, open
// sky above, every block revealed and the ground lit) wired as the game
// screen wires it, with a projectile manager that the units fire through.
class CCombatTestWorld
{
public:
	CCombatTestWorld(uint32_t columns, uint32_t rows, uint32_t levels = 8, uint32_t groundLevel = 2);

	void SetBlock(uint32_t x, uint32_t y, uint32_t z, EBlockType type);
	CWorldBlock* Block(const EntityPos& pos) { return m_WorldMap.GetBlock(pos); }
	EntityPos Ground(uint32_t x, uint32_t y) const { return EntityPos(x, y, m_uGroundLevel); }
	// The cell a unit standing on the ground fills, where shots fly.
	EntityPos Air(uint32_t x, uint32_t y) const { return EntityPos(x, y, m_uGroundLevel + 1); }

	// Binds the unit to the manager and stores it at its position.
	template <typename TUnit>
	std::shared_ptr<TUnit> Place(std::shared_ptr<TUnit> spUnit, bool bPlayer)
	{
		m_EntityManager.AddEntity(spUnit, bPlayer ? &m_PlayerTeam : &m_HumanTeam, false);
		m_EntityManager.StoreEntity(spUnit->GetPosition(), bPlayer, spUnit);
		return spUnit;
	}

	CRecordingSFX m_SFX;
	CDiamondBoundsChecking m_Bounds;
	CWorldMap m_WorldMap;
	CTeam m_PlayerTeam{true};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	CProjectileManager m_Projectiles;
	CEntityManager m_EntityManager;
	uint32_t m_uGroundLevel;
};

// A unit whose side, kill value and neighbouring operations the test decides.
// Turns happen at once, hits take health off plainly, and the other Parts'
// operations that combat calls are recorded.
class CCombatTestUnit : public CBaseEntity
{
public:
	CCombatTestUnit(bool bPlayer, const EntityPos& pos, EWeaponType weapon = eWeaponBlasterRifle,
	                uint32_t killExperience = 5);

	bool IsPlayerControlled() const override { return m_bPlayer; }
	EMutation GetAlienType() const override { return eMutationNone; }
	uint32_t GetKillExperience() const override { return m_uKillExperience; }
	void TakeHit(uint32_t damage, bool bCritical) override;
	void AddKill(uint32_t experience) override { m_vecKills.push_back(experience); }
	void TurnToFace(uint32_t direction, bool bAtFront) override;
	void CancelTasks() override { ++m_uCancelCount; }
	void SetMoveTarget(const EntityPos& target) override { m_vecMoveTargets.push_back(target); }
	bool SnapshotPosition() override { return m_bSnapshotDue; }
	bool IsStationary() const override { return m_bStationary; }
	void OnAttacked() override
	{
		++m_uAttackedCount;
		CBaseEntity::OnAttacked();
	}

	// Candidates FindFiringPosition tried, and the answer for each.
	bool CanFireFrom(const EntityPos& pos) const override;
	bool RealCanFireFrom(const EntityPos& pos) const { return CBaseEntity::CanFireFrom(pos); }

	using CBaseEntity::CanSeeAttackTarget;
	using CBaseEntity::ChooseTarget;
	using CBaseEntity::ExecuteAttack;
	using CBaseEntity::ExecuteForceFire;
	using CBaseEntity::FindFiringPosition;
	using CBaseEntity::FindTarget;
	using CBaseEntity::FireAtTarget;
	using CBaseEntity::GetHitChance;
	using CBaseEntity::IsFreeToStandOn;
	using CBaseEntity::OnUnderFire;
	using CBaseEntity::Reload;
	using CBaseEntity::RespondToAttack;

	using CBaseEntity::m_bFiring;
	using CBaseEntity::m_bRestoreFacing;
	using CBaseEntity::m_bRetaliate;
	using CBaseEntity::m_LastSeenTargetPosition;
	using CBaseEntity::m_lstForceFireTargets;
	using CBaseEntity::m_lstTasks;
	using CBaseEntity::m_spPendingAttackTarget;
	using CBaseEntity::m_Stats;
	using CBaseEntity::m_strName;
	using CBaseEntity::m_uActionDelay;
	using CBaseEntity::m_uFacing;
	using CBaseEntity::m_uSavedFacing;
	using CBaseEntity::m_uUnderFireTimer;
	using CBaseEntity::m_Weapon;

	bool m_bPlayer;
	uint32_t m_uKillExperience;
	bool m_bSnapshotDue = false;
	bool m_bStationary = true;
	bool m_bUseRealCanFireFrom = false;
	std::vector<bool> m_vecCanFireAnswers; // by candidate, in the order asked; missing ones say no
	mutable std::vector<EntityPos> m_vecFireCandidates;
	std::vector<std::pair<uint32_t, bool>> m_vecHits; // damage, critical
	std::vector<uint32_t> m_vecKills;
	std::vector<uint32_t> m_vecTurns;
	std::vector<EntityPos> m_vecMoveTargets;
	uint32_t m_uCancelCount = 0;
	uint32_t m_uAttackedCount = 0;
};

// Makes a test unit standing at the position.
std::shared_ptr<CCombatTestUnit> MakeTestUnit(bool bPlayer, const EntityPos& pos,
                                              EWeaponType weapon = eWeaponBlasterRifle);
