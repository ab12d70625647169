#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "units/entity/CharacterEntity.h"
#include "world/GameSound.h"
#include "world/rules/TeamPayment.h"

struct PowerCoreTarget;
struct VisibleEntity;

// What a unit class fixes for all its units: the sound of their death, the
// heaviest weapon class they may carry and the weapon they start with.
struct UnitKindValues
{
	EGameSound m_eDeathSound;
	int32_t m_iWeaponCapacity;
	EWeaponType m_eWeapon;
};

// The state and behaviour every unit shares. Each unit class derives from it,
// fixes its kind's values in its constructors and supplies GetAlienType and
// GetKillExperience; the human classes override a few more.
//
// The manager, team, projectile manager and effect tracker are borrowed: the
// manager owns the tracker and outlives the unit's life in its lists. A unit
// holds other units only as its attack, pending attack and heal targets.
class CBaseEntity : public ICharacterEntity
{
public:
	// A new unit faces a random direction.
	CBaseEntity(EEntityType type, std::shared_ptr<EntityPos> spPosition);
	// A unit read from a saved file faces the saved direction; nothing random
	// is drawn, so it may be built on the load thread.
	CBaseEntity(EEntityType type, uint32_t facing, std::shared_ptr<EntityPos> spPosition);
	~CBaseEntity() override;

	CBaseEntity(const CBaseEntity&) = delete;
	CBaseEntity& operator=(const CBaseEntity&) = delete;

	// ---- per tick ---------------------------------------------------------
	void Update() override;
	void UpdateMovement() override;

	// ---- state --------------------------------------------------------------
	EntityStats& GetStats() override { return m_Stats; }
	const EntityPos& GetPosition() const override { return *m_spPosition; }
	void Heal(uint32_t amount) override;
	void TakeHit(uint32_t damage, bool bCritical) override;
	void Kill() override;
	FloatingTextList& GetFloatingTextList() override { return m_lstFloatingTexts; }
	bool IsDead() const override;
	std::string GetName() const override;
	EEntityType GetEntityType() const override;
	uint32_t GetDirection() const override;
	void TurnToFace(uint32_t direction, bool bAtFront) override;
	std::shared_ptr<EntityPos> GetSharedPosition() const override { return m_spPosition; }

	// ---- tasks and targets -------------------------------------------------
	void AddTask(const EntityTask& task) override;
	void CancelTasks() override;
	void ClearWorkTargets() override;
	void SetMoveTarget(const EntityPos& target) override;
	EntityPos GetMoveTarget() const override;
	bool HasMoveTarget() const override;
	void AddMiningTargets(const std::vector<EntityPos>& positions) override;
	void AddBuildingTargets(const std::vector<EntityPos>& positions, EStructureType structure) override;
	const std::list<EntityPos>& GetMiningTargets() const override;
	const std::list<BuildingTarget>& GetBuildingTargets() const override { return m_lstBuildingTargets; }
	bool HasMiningTargets() const override;
	bool HasBuildingTargets() const override { return !m_lstBuildingTargets.empty(); }
	uint32_t GetWorkTargetLevel() const override;
	void SetAttackTarget(std::shared_ptr<ICharacterEntity> spTargetEntity) override;
	void AddForceFireTarget(const EntityPos& target) override;
	EntityPos GetAttackTargetPosition() const override;
	bool HasAttackTarget() const override;
	FloatingTextList& GetStatusTextList() override { return m_lstFloatingTexts; }
	bool IsPlayerControlled() const override;

	// ---- resources, work and status ------------------------------------------
	void CollectResources(const ResourceAmounts& amounts) override;
	ResourceAmounts GenerateCorpseResources() override;
	bool HasBuildingAbility() const override;
	bool HasMiningAbility() const override;
	bool IsMovingToTarget() const override;
	bool IsAttacking() const override;
	bool IsMining() const override;
	bool IsBuilding() const override;
	bool CanMove() const override;
	void CheckFall() override;
	void PickUpObject(CWorldBlock* pBlock) override;
	CEntityEffects* GetEntityEffects() const override { return m_pEntityEffects; }
	void SetXPAndLevel(uint32_t experience, uint32_t level) override;
	void SetAlerted(bool bAlerted) override;
	void Initialise(CEntityManager* pEntityManager, CTeam* pTeam, CProjectileManager* pProjectileManager,
	                CEntityEffects* pEntityEffects) override;
	void OnAttacked() override;
	void AddKill(uint32_t experience) override;

	// ---- weapon ---------------------------------------------------------------
	WeaponTypeDefinition& GetWeapon() override { return m_Weapon; }
	// Refused, keeping the old weapon and its rounds, when the weapon is
	// heavier than the unit may carry.
	bool SetWeapon(EWeaponType type) override;
	int32_t GetWeaponCapacity() const override { return m_uWeaponCapacity; }

	// ---- movement and drawing state -------------------------------------------
	bool SnapshotPosition() override;
	bool IsAwayFromMoveTarget() const override;
	bool IsStepAnimating() const override;
	int32_t GetDrawOffsetX() const override;
	int32_t GetDrawOffsetY() const override;
	bool IsWarningShown() const override;
	bool IsStalled() const override;
	bool IsLowEnergy() const override;
	bool IsFiring() const override;
	bool IsActionTimerRunning() const override;
	bool IsStationary() const override;
	bool HasTasks() const override;

	// ---- hot-key group, health, threats ----------------------------------------
	void SetHotKeyGroup(uint32_t group) override;
	void ClearHotKeyGroup() override;
	uint32_t GetHotKeyGroup() const override;
	void RegenerateHealth() override;
	void ReactToThreat() override;

	// Now and then a step forward or a turn. No unit class keeps it: the
	// human classes bring their own behaviour and the alien classes none.
	void RunAIBehaviour() override;

	// Lets go of the other units this one holds (attack, pending attack and
	// heal targets). Two units that target each other would otherwise keep
	// each other alive after every other owner let go.
	void ReleaseUnitReferences();

	// The cell reserved for the running step; empty when none.
	std::shared_ptr<EntityPos> GetReservedPosition() const { return m_spReservedPosition; }

	// The manager, team and projectile manager the unit was bound to.
	CEntityManager* GetEntityManager() const { return m_pEntityManager; }
	CTeam* GetTeam() const { return m_pTeam; }
	CProjectileManager* GetProjectileManager() const { return m_pProjectileManager; }

protected:
	// A unit class's constructors start with this: the unit's statistics and
	// name, and the values of its kind.
	void SetUpKind(const UnitKindValues& kind, const EntityStats& stats, const std::string& name);

	// ---- think cycle ------------------------------------------------------------
	// A think turns orders into tasks in rounds; every round but the last
	// removes or clears something, so a few rounds always settle. The cap
	// only guards against an order that keeps coming back.
	static constexpr uint32_t kMaxDecisionRounds = 16;

	// Player units look for targets by themselves only while idle.
	bool MayLookAround() const;
	// Turns the unit's orders into tasks; ends with the front task run.
	void DecideAndAct();
	// One round of the decision: true when another round is needed.
	bool RunDecisionRound();
	bool RunAttackBranch();
	bool RunMiningBranch();
	bool RunBuildingBranch();
	bool RunMoveBranch();
	// Plans a route to work on the block at target (stepping off it first
	// when the unit stands on it) and adopts it; false when there is none.
	bool AdoptWorkPlan(const EntityPos& target, bool bMining);

	// ---- task queue ---------------------------------------------------------------
	// Runs the front task; the think step's only way to act.
	void ProcessTaskQueue();
	// The unit waits n think steps (longer when low on energy).
	void SetActionDelay(uint32_t thinkSteps);
	void TurnLeft();
	void TurnRight();
	ETaskResult ExecuteHealAlly(uint32_t direction);

	// ---- stepping and movement ------------------------------------------------------
	// Starts one step of a move task.
	ETaskResult CalculateEntityMovementInfo(uint32_t direction, bool bUp, bool bDown);
	// Advances a running step; called every tick.
	void StepIntoNextPosition();
	uint32_t GetStepDuration(uint32_t direction) const;
	// {reserved, step result}.
	std::pair<bool, ETaskResult> ReservePosition(const EntityPos& target);
	void CancelReservedPosition(const EntityPos& target);
	ETaskResult MoveUp();
	ETaskResult MoveDown();
	ETaskResult MoveThroughTransporter(const std::shared_ptr<EntityPos>& spTarget);
	bool FallDown(uint32_t levels);
	// Abandons the running step: gives up its reserved cell, if any, its
	// animation and its task, so that a unit that dies or fails mid-step is
	// stored at its own cell only. Safe to call at any time.
	void ReleaseReservedPosition();
	// Gives up the reserved cell only, leaving the step state alone.
	void ReleaseReservedCell();
	// Moves the unit into the cell it reserved. The reservation is forgotten
	// before the move, so whatever entering the cell sets off (a trap, a
	// mine, a fall) finds the unit stored at its new cell only; a refused
	// move cancels the reservation.
	bool MoveIntoReservedCell(const EntityPos& target, bool bWaterAllowed);
	void ResetStepState();
	// The Warning for a move into a cell the unit has not reserved.
	void WarnUnreservedMove(const EntityPos& wanted, const char* pszMoveKind) const;

	// ---- targets and path requests ------------------------------------------------
	// Ends the attack state.
	void EndAttack();

	// ---- combat -------------------------------------------------------------------
	// Looks for the attack target again; remembers where it was seen.
	bool CanSeeAttackTarget();
	void ExecuteAttack();
	// True when the force-fire task is done.
	bool ExecuteForceFire();
	// One blast at the cell; the target unit, when given, notices a miss.
	void FireAtTarget(const EntityPos& target, const std::shared_ptr<ICharacterEntity>& spTarget);
	void Reload();
	// True when it set an attack target.
	bool FindTarget(bool bInView, bool bKeepOrders);
	// FindTarget's choice among the units it sees, nearest first unless one
	// of them is shooting at this unit.
	bool ChooseTarget(const std::vector<VisibleEntity>& seen, bool bKeepOrders);
	// The same choice among the units in sight range, in the order the
	// visibility queries give them, testing the line of sight only where the
	// choice depends on it: the moving enemies a player unit announces, the
	// units shooting at this one, and the nearest until one is seen. The
	// choice is the one ChooseTarget makes among the units seen.
	bool ChooseTargetInRange(const std::vector<VisibleEntity>& inRange,
	                         const std::function<bool(const VisibleEntity&)>& canSee, bool bKeepOrders);
	void RespondToAttack();
	void OnUnderFire();
	// Sends the unit to the first neighbouring cell it could fire from.
	bool FindFiringPosition();
	// A cell the unit could walk to and see its target from. Virtual so that
	// tests can watch the order in which cells are tried.
	virtual bool CanFireFrom(const EntityPos& pos) const;
	// The move order's test of a destination: standable, and no live unit
	// there unless it is stepping away.
	bool IsFreeToStandOn(const EntityPos& pos) const;
	// The chance, 0 to 1, that a blast at the cell hits.
	double GetHitChance(const EntityPos& target) const;
	// A unit's aim: units and every non-empty block on the way block it.
	bool HasAimingLineOfSight(const EntityPos& from, const EntityPos& to, bool bObjectsBlock) const;
	// A player unit turning to fight remembers the facing to turn back to.
	void RememberFacing();

	// ---- damage, health and energy ------------------------------------------------
	// A fall of levels + 1 levels; 100 (water above the landing) always kills.
	void ApplyFallDamage(uint32_t levels);
	void ConsumeEnergy(uint32_t amount);
	// Heals another unit (or this one) and shows it. A dead unit stays dead.
	// Starts no effect: the caller does.
	void ApplyHealing(ICharacterEntity& unit, uint32_t amount);
	// Energy that returns by itself during a think without an action delay.
	void RegenerateEnergy();
	// Health 0, and the unit's tasks and running step (its reserved cell
	// included) given up. No message, sound or count: the callers add theirs.
	void Die();
	void PlayHealingEffect();

	// ---- experience and kills -------------------------------------------------------
	// Adds to the team score and may promote by one level per call.
	void AddExperience(uint32_t amount);
	void PlayLevelEffect();

	// ---- loot and pick-ups ----------------------------------------------------------
	// The contents of a loot box, given to this unit; player units only.
	void RollLoot();
	// One loot outcome for a roll of 1..100, with its event-log line.
	void ApplyLootOutcome(uint32_t roll);
	// After a move or turn (or when forced) a player unit uncovers what it
	// sees, enemy control cores among it.
	void DetectEnemyCoresAround(bool bForce);

	// ---- mining and building work ---------------------------------------------------
	// One hit on the block in the direction (a level up or down with the
	// flags); done when the block broke and its yield was stored.
	ETaskResult MineBlock(uint32_t direction, bool bUp, bool bDown);
	// Runs twice for one build: first it pays and waits, then it places. A
	// placement that must wait for a unit to step off is tried again without
	// paying again.
	ETaskResult BuildStructure(uint32_t direction, bool bUp, bool bDown);
	// The floating texts of a resource gain.
	void ShowResourceGains(const ResourceAmounts& amounts, ICharacterEntity& unit);
	// Gives back what a paid build that was never placed took from the team,
	// straight to it and counted neither as gained nor as spent. CancelTasks
	// and ClearWorkTargets call it before they forget the build, so every
	// order that calls the build off refunds it; only a unit that dies loses
	// its payment. Nothing happens when no paid build waits.
	void RefundStartedBuild();
	// The cell a work step acts on: one step in the direction, then a level
	// up or down with the flags. False when that leaves the world.
	bool GetWorkCell(uint32_t direction, bool bUp, bool bDown, EntityPos& cell) const;
	// Thinks between paying for a build and placing it, for a unit whose
	// building value is 0; building 100 leaves only the one think of placement.
	static uint32_t GetBuildEffort(EStructureType structure);

	TeamPayment m_BuildPayment; // what the started build took from the team

	// ---- unit AI behaviours -----------------------------------------------------
	// True when a power core came within reach and became the mining target;
	// searched only after the unit has moved.
	bool SeekPowerCore();
	// The engineer's search for the first injured unit of its side in sight;
	// true when a path to it was planned.
	bool AlertNearbyInjuredAllies();
	void DoRandomIdleBehaviour();
	// False only when no cell ahead (level, one up, one down) is passable.
	bool WalkForward();
	void BuildWanderPath();
	// A look to one side, or now and then a short wander.
	void LookAround();
	// One heal of the heal target; true when the task is done.
	bool HealStep();
	// Seek the power core, else idle: the trooper's and the heavy's behaviour.
	void SeekPowerCoreOrIdle();
	// Turn tasks go to the back of the queue directly: an alert does not stop them.
	void AppendTurnTasks(EEntityAction turn, uint32_t count);
	// Right on an odd draw, left on an even one.
	static EEntityAction DrawTurnDirection();
	// A block with room above it and nobody standing on it but a unit passing through.
	bool IsPlaceToStand(const EntityPos& cell) const;
	// Plans a walk to the cell and, when there is a way, makes it the unit's
	// only order.
	void AdoptWalkTo(const EntityPos& target);

	// The planning services the behaviours ask, forwarded to the entity
	// manager and the pathfinder. Virtual so that a behaviour's decisions can
	// be checked with stand-ins for them.
	virtual PowerCoreTarget FindPowerCoreInReach(const EntityPos& pos, uint32_t range) const;
	virtual bool PlanPathToAlly(const EntityPos& allyPosition);
	virtual bool IsPassableForWalk(const EntityPos& cell) const;
	virtual EntityPos FindFreeNeighbour(const EntityPos& pos) const;
	virtual void FindWanderLevels(const EntityPos& pos, bool bDownward, std::vector<uint32_t>& levels) const;
	virtual std::list<EntityTask> FindWalkPath(const EntityPos& start, const EntityPos& target, uint32_t limit) const;

	// ---- visibility -----------------------------------------------------------------

	// ---- fields, in the unit's record order -------------------------------------------
	uint32_t m_uSnapshotCounter = 30;           // think steps since the last snapshot, up to 30
	EntityPos m_SnapshotPosition{0, 0, 0};
	uint32_t m_uUnderFireTimer = 15;            // think steps since the last under-fire notice, up to 15
	uint32_t m_uFacing = 0;                     // 0..7
	uint32_t m_uSavedFacing = 0;                // facing to turn back to when idle again
	bool m_bRestoreFacing = false;
	EntityPos m_MoveTarget;
	EntityPos m_NextMoveTarget;                 // becomes the move target when the current one is done
	std::list<EntityPos> m_lstMiningTargets;
	std::list<BuildingTarget> m_lstBuildingTargets;
	bool m_bBuildStarted = false;               // the front build is paid and waits to be placed
	std::shared_ptr<ICharacterEntity> m_spAttackTarget;
	std::shared_ptr<ICharacterEntity> m_spPendingAttackTarget; // kept while walking to a firing position
	bool m_bFiring = false;                     // fired during this tick
	EntityPos m_LastSeenTargetPosition;
	WeaponTypeDefinition m_Weapon;              // the unit's own copy; counts the rounds left
	int32_t m_uWeaponCapacity = 1;              // heaviest weight class it may carry, 0 none
	std::shared_ptr<ICharacterEntity> m_spHealTarget;
	bool m_bRetaliate = false;                  // attacked: react at the next think
	uint32_t m_uAlertTimer = 0;                 // think steps in which movement and work tasks are refused
	EntityStats m_Stats;
	std::string m_strName = "Not Set";
	uint32_t m_uHotKeyGroup = 0;                // 1..9, 0 none
	EGameSound m_eDeathSound = eGameSoundNone;
	EEntityType m_eEntityType;
	CEntityManager* m_pEntityManager = nullptr;
	CTeam* m_pTeam = nullptr;
	CProjectileManager* m_pProjectileManager = nullptr;
	EntityPos m_RevealedPosition;               // where enemy control cores were last looked for
	uint32_t m_uRevealedFacing = 0;
	EntityPos m_LastCoreSearchPosition;
	EntityPos m_LastAllySearchPosition;
	double m_dStepVelocityX = 0.0;              // pixels per tick of the running step
	double m_dStepVelocityY = 0.0;
	double m_dDrawOffsetX = 0.0;                // pixels from the cell while stepping
	double m_dDrawOffsetY = 0.0;
	bool m_bStepUp = false;
	bool m_bStepDown = false;
	std::shared_ptr<EntityPos> m_spPosition;    // shared with the manager, which writes every move
	std::shared_ptr<EntityPos> m_spReservedPosition; // the running step's reserved cell
	std::list<EntityTask> m_lstTasks;
	uint32_t m_uActionDelay = 0;                // think steps before planning or running tasks again
	uint32_t m_uStallCount = 0;                 // thinks in a row a movement task stayed in progress
	uint32_t m_uSinceHitCount = 10;             // think steps since the last hit or heal, up to 11
	std::list<EntityPos> m_lstForceFireTargets;
	FloatingTextList m_lstFloatingTexts;
	CEntityEffects* m_pEntityEffects = nullptr;
	std::shared_ptr<CEntityEffects> m_spEntityEffectsShare; // keeps the tracker while the unit lives
};
