/*
 * Declares the abstract interface through which other code gives a unit orders, reads its state
 * and drives it. Orders mostly record goals, such as mining, building or attack targets; Update
 * turns them into queued tasks and runs the front one, while UpdateMovement carries out turns and
 * step animation. The two calls depend on each other: a think starts no new task while a step is
 * still animating.
 */
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "units/EntityType.h"
#include "units/FloatingText.h"
#include "units/entity/BuildingTarget.h"
#include "units/entity/EntityTask.h"
#include "units/stats/EntityStats.h"
#include "units/stats/WeaponTypes.h"
#include "world/EntityPos.h"
#include "world/Mutations.h"
#include "world/ResourceAmounts.h"

// Used here only as pointers, so the names are enough; code that calls through them needs the full
// headers.
class CEntityEffects;
class CEntityManager;
class CProjectileManager;
class CTeam;
class CWorldBlock;

// Every unit, the player's and the humans', as the entity manager, the game
// screen, the rules object, the projectiles and the saved files see it.
// Units are always held by shared pointer. The declaration order is the
// interface's slot order.
class ICharacterEntity
{
public:
	// ---- per tick ---------------------------------------------------------
	virtual void Update() = 0;         // the think step, when time allows
	virtual void UpdateMovement() = 0; // every tick: step animation, turns, texts

	// ---- state --------------------------------------------------------------
	virtual EntityStats& GetStats() = 0;
	// A reference, not a snapshot: copy it when the cell must stay fixed while the unit moves.
	virtual const EntityPos& GetPosition() const = 0;
	virtual void Heal(uint32_t amount) = 0;
	virtual void TakeHit(uint32_t damage, bool bCritical) = 0;
	virtual void Kill() = 0;
	virtual FloatingTextList& GetFloatingTextList() = 0;
	virtual bool IsDead() const = 0;
	virtual std::string GetName() const = 0;
	virtual EEntityType GetEntityType() const = 0;
	virtual uint32_t GetDirection() const = 0;
	// Queues 45-degree turns the shorter way round: five left turns become three right, and a half
	// turn goes left. With bAtFront the turns run before the waiting tasks. An invalid direction
	// is logged and ignored.
	virtual void TurnToFace(uint32_t direction, bool bAtFront) = 0;
	virtual std::shared_ptr<EntityPos> GetSharedPosition() const = 0;

	// ---- tasks and targets -------------------------------------------------
	virtual void AddTask(const EntityTask& task) = 0;
	// A live unit in mid-step keeps that one task. The mining and building lists survive, so the
	// next think may plan for them again.
	virtual void CancelTasks() = 0;
	// Empties both work lists, cancelling the queue first if a paid build still waits.
	virtual void ClearWorkTargets() = 0;
	virtual void SetMoveTarget(const EntityPos& target) = 0;
	virtual EntityPos GetMoveTarget() const = 0;
	virtual bool HasMoveTarget() const = 0;
	// Replaces the old list and cancels current tasks, even when the unit then turns out to lack
	// the ability. Empty cells are skipped, as is the power core for a player's unit.
	virtual void AddMiningTargets(const std::vector<EntityPos>& positions) = 0;
	// Also replaces the list. Cells outside the world, holding a blocking object or covered by a
	// solid block are left out; the rest are built in the order given.
	virtual void AddBuildingTargets(const std::vector<EntityPos>& positions, EStructureType structure) = 0;
	virtual const std::list<EntityPos>& GetMiningTargets() const = 0;
	virtual const std::list<BuildingTarget>& GetBuildingTargets() const = 0;
	virtual bool HasMiningTargets() const = 0;
	virtual bool HasBuildingTargets() const = 0;
	virtual uint32_t GetWorkTargetLevel() const = 0;
	virtual void SetAttackTarget(std::shared_ptr<ICharacterEntity> spTargetEntity) = 0;
	// Served from the front of a list, one entry per finished shot task, and only while there is
	// no attack target.
	virtual void AddForceFireTarget(const EntityPos& target) = 0;
	virtual EntityPos GetAttackTargetPosition() const = 0;
	virtual bool HasAttackTarget() const = 0;
	virtual FloatingTextList& GetStatusTextList() = 0; // the floating-text list
	virtual bool IsPlayerControlled() const = 0;

	// ---- resources, work and status ------------------------------------------
	virtual void CollectResources(const ResourceAmounts& amounts) = 0;
	virtual ResourceAmounts GenerateCorpseResources() = 0;
	virtual bool HasBuildingAbility() const = 0;
	virtual bool HasMiningAbility() const = 0;
	virtual bool IsMovingToTarget() const = 0;
	virtual bool IsAttacking() const = 0;
	virtual bool IsMining() const = 0;
	virtual bool IsBuilding() const = 0;
	virtual EMutation GetAlienType() const = 0;
	virtual bool CanMove() const = 0;
	virtual void CheckFall() = 0;
	virtual void PickUpObject(CWorldBlock* pBlock) = 0;
	virtual CEntityEffects* GetEntityEffects() const = 0;
	virtual void SetXPAndLevel(uint32_t experience, uint32_t level) = 0;
	virtual void SetAlerted(bool bAlerted) = 0;
	virtual void Initialise(CEntityManager* pEntityManager, CTeam* pTeam, CProjectileManager* pProjectileManager,
	                        CEntityEffects* pEntityEffects) = 0;
	virtual void OnAttacked() = 0;
	virtual void AddKill(uint32_t experience) = 0;

	// ---- weapon ---------------------------------------------------------------
	virtual WeaponTypeDefinition& GetWeapon() = 0;
	virtual bool SetWeapon(EWeaponType type) = 0;
	virtual int32_t GetWeaponCapacity() const = 0;

	// ---- movement and drawing state -------------------------------------------
	virtual bool SnapshotPosition() = 0;
	virtual bool IsAwayFromMoveTarget() const = 0;
	// While this is true the task queue is not run and no decision is made.
	virtual bool IsStepAnimating() const = 0;
	virtual int32_t GetDrawOffsetX() const = 0;
	virtual int32_t GetDrawOffsetY() const = 0;
	virtual bool IsWarningShown() const = 0;
	// True after more than 5 movement tries without progress. The task is given up at 20, which
	// resets the count.
	virtual bool IsStalled() const = 0;
	// Action delays grow by a quarter, rounded down, while this holds: 10 becomes 12 and 6 becomes
	// 7.
	virtual bool IsLowEnergy() const = 0;
	virtual uint32_t GetKillExperience() const = 0;
	virtual bool IsFiring() const = 0;
	virtual bool IsActionTimerRunning() const = 0;
	// A target that is not player controlled is attacked only while this is true.
	virtual bool IsStationary() const = 0;
	// Looks at the queue alone: a unit with work targets but no plan yet has no tasks.
	virtual bool HasTasks() const = 0;

	// ---- hot-key group, health, threats ----------------------------------------
	virtual void SetHotKeyGroup(uint32_t group) = 0;
	virtual void ClearHotKeyGroup() = 0;
	virtual uint32_t GetHotKeyGroup() const = 0;
	virtual void RegenerateHealth() = 0;
	virtual void ReactToThreat() = 0;

	virtual ~ICharacterEntity() = default;

	// The human units' own behaviour; nothing for alien units.
	virtual void RunAIBehaviour() = 0;
};
