#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "units/entity/CharacterEntity.h"
#include "units/manager/PartitionedEntityContainer.h"
#include "units/path/Pathfinder.h"
#include "world/EntityPos.h"

class CEntityEffects;
class CGameLogic;
class CProjectileManager;
class CTeam;
class CWorldBlock;
class CWorldMap;
class IBoundsChecking;
class ISFXInterface;

// Where the think budget of a tick is measured from. The game screen passes
// the performance counter read at the start of its tick's play work.
struct EntityUpdateBudget
{
	int64_t startCounter = 0;
	double budgetSeconds = 0.0625;
};

// The clock the think budget is read from; tests give a fake one.
class IEntityUpdateClock
{
public:
	virtual ~IEntityUpdateClock() = default;
	virtual int64_t GetCounter() = 0;
	virtual int64_t GetFrequency() = 0;
};

// A power core the human AI may attack; found is false with no position
// when none is in range.
struct PowerCoreTarget
{
	bool bFound = false;
	EntityPos position;
};

// A unit another unit can see, and how far away it stands.
struct VisibleEntity
{
	std::shared_ptr<ICharacterEntity> spEntity;
	uint32_t uDistance = 0;
};

// Owns every unit of a running game. Each unit is kept twice: in the
// partitioned container by the cell it occupies (and, mid-step, by the cell
// it reserved), and in the lists, whose order is the order in which units
// move, think and are saved. Units change cell only through the manager.
//
// The world map, teams, rules object, projectile manager and the game
// screen's services belong to the game screen and outlive the manager.
class CEntityManager
{
public:
	CEntityManager(CWorldMap* pWorldMap, CTeam* pPlayerTeam, CTeam* pHumanTeam, CGameLogic* pGameLogic,
	               CProjectileManager* pProjectileManager);
	~CEntityManager();
	CEntityManager(const CEntityManager&) = delete;
	CEntityManager& operator=(const CEntityManager&) = delete;

	// ---- services the game screen hands in ------------------------------------
	void SetSFXInterface(ISFXInterface* pSFXInterface);
	void SetBoundsChecking(IBoundsChecking* pBoundsChecking) { m_pBoundsChecking = pBoundsChecking; }
	ISFXInterface* GetSFXInterface() const { return m_pSFXInterface; }
	IBoundsChecking* GetBoundsChecking() const { return m_pBoundsChecking; }
	// Null means the performance counter.
	void SetUpdateClock(IEntityUpdateClock* pClock) { m_pUpdateClock = pClock; }

	CWorldMap* GetWorldMap() const { return m_pWorldMap; }
	CTeam* GetPlayerTeam() const { return m_pPlayerTeam; }
	CTeam* GetHumanTeam() const { return m_pHumanTeam; }
	CGameLogic* GetGameLogic() const { return m_pGameLogic; }
	CProjectileManager* GetProjectileManager() const { return m_pProjectileManager; }
	CPathfinder& GetPathfinder() { return m_Pathfinder; }
	CPartitionedEntityContainer& GetEntityContainer() { return m_EntityContainer; }
	const CPartitionedEntityContainer& GetEntityContainer() const { return m_EntityContainer; }

	// ---- storage ----------------------------------------------------------------
	// Binds the unit to the manager and its side and, unless told not to,
	// starts its spawn effect. Units rebuilt on the load thread start none:
	// effects are engine animations, which belong to the main thread.
	void AddEntity(const std::shared_ptr<ICharacterEntity>& spEntity, CTeam* pTeam, bool bPlaySpawnEffect = true);
	// False, with an Error entry, when the container refuses the position.
	bool StoreEntity(const EntityPos& pos, bool bPlayerEntity, const std::shared_ptr<ICharacterEntity>& spEntity);
	// Drops the first listed unit standing at the position from the lists; the
	// caller has already removed it from the container.
	void RemoveEntity(const EntityPos& pos, bool bPlayerList);

	const std::list<std::shared_ptr<ICharacterEntity>>& GetEntities() const { return m_lstEntities; }
	const std::list<std::shared_ptr<ICharacterEntity>>& GetPlayerEntities() const { return m_lstPlayerEntities; }
	size_t GetEntityEffectsCount() const { return m_lstEntityEffects.size(); }

	// ---- queries -------------------------------------------------------------------
	ICharacterEntity* GetEntityPointer(const EntityPos& pos) const;
	bool GetEntity(const EntityPos& pos, std::shared_ptr<ICharacterEntity>& spEntity) const;
	bool IsPositionOccupied(const EntityPos& pos) const;
	CWorldBlock* GetBlockAt(uint32_t x, uint32_t y, uint32_t z) const;
	CWorldBlock* GetBlock(const EntityPos& pos) const;
	bool IsPortablePowerCoreAt(const EntityPos& pos) const;
	bool IsStandablePosition(const EntityPos& pos) const;
	uint32_t CountBusyPlayerUnits() const;
	std::vector<EntityPos> GetBusyPlayerUnitPositions() const;
	void GetNextSelectableUnit(bool bInCombat, bool bIdle, std::shared_ptr<ICharacterEntity>& spCurrent) const;
	void HealAllPlayerUnits();
	void AlertPlayerUnitsNear(const EntityPos& pos);

	// ---- update and time slicing -----------------------------------------------------
	// Moves every unit, then lets units think while the budget lasts.
	void Update(const EntityUpdateBudget& budget);

	// ---- spawning and recreating units -----------------------------------------------
	bool SpawnAlienWorker(uint32_t x, uint32_t y, uint32_t z);
	bool SpawnAlienScout(const EntityPos& pos);
	bool SpawnAlienWarrior(const EntityPos& pos);
	bool SpawnAlienSupport(const EntityPos& pos);
	bool SpawnHumanTrooper(const EntityPos& pos);
	bool SpawnHumanEngineer(const EntityPos& pos);
	bool SpawnHumanHeavy(const EntityPos& pos);
	// Scatters human units over a newly generated world.
	void PopulateHumanUnits();
	// A unit read from the saved entities file, made without a spawn effect;
	// empty when none was made or it could not be stored.
	void RecreateEntity(const EntityStats& stats, uint32_t facing, uint32_t x, uint32_t y, uint32_t z,
	                    EEntityType type, const std::string& name, EWeaponType weapon,
	                    std::shared_ptr<ICharacterEntity>& spEntity);

	// ---- moving units between cells ----------------------------------------------------
	// Moves the unit whose position object this is; writes the new cell into it
	// and then runs what entering the cell sets off (pick-ups, mines, alarms).
	bool MoveEntity(EntityPos& unitPosition, const EntityPos& destination, bool bWaterAllowed);
	// Stores the unit at current also under destination for its next step. A
	// corpse lying there is looted and dropped first.
	bool ReservePosition(const EntityPos& current, const EntityPos& destination);
	// The jump onto a transport pad whose cell the unit has reserved.
	bool TeleportEntity(EntityPos& unitPosition, const EntityPos& destination);
	bool LootCorpse(const std::shared_ptr<ICharacterEntity>& spLooter, const std::shared_ptr<ICharacterEntity>& spCorpse);
	// A passable diagonal neighbour on the same level or one up or down; the
	// position itself when there is none.
	EntityPos FindFreeAdjacentPosition(const EntityPos& pos) const;
	void FindVerticalMoveLevels(const EntityPos& pos, bool bDownward, std::vector<uint32_t>& levels) const;
	// Whether a unit may be sent to stand on the cell: ground that is not air
	// and carries no blocking object, open air above it inside the world, and
	// no live unit standing still there. Move orders, re-planned moves and
	// firing positions all ask this one test.
	bool CanMoveTo(const EntityPos& pos) const;

	// ---- path requests and targets -----------------------------------------------------
	bool ProcessPathfindingRequest(ICharacterEntity& unit, const EntityPos& start, const EntityPos& end, bool bMining,
	                               bool bBuilding);
	bool PathfindToLocation(ICharacterEntity& unit, const EntityPos& from, const EntityPos& to);
	bool PathfindToLocationUsingUndermine(ICharacterEntity& unit, const EntityPos& from, const EntityPos& to);
	// The player's attack order on a unit.
	void SetEntityTarget(const EntityPos& attacker, const EntityPos& target);
	// The player's order to fire at a cell: the shooter adds it to its list.
	void SetEntityForceFireTarget(const EntityPos& shooter, const EntityPos& target);
	PowerCoreTarget FindPowerCoreTarget(const EntityPos& pos, uint32_t range) const;

	// ---- building and mutation ---------------------------------------------------------
	// 0 built, 2 a busy player unit stands on the spot (try later), 3 refused.
	// A block item fills the cell at the position; an object item stands on
	// the block there.
	uint32_t BuildAtPosition(const EntityPos& pos, EStructureType structure);
	// Items 13 to 40 stand on a block; every other number is a block.
	static bool IsObjectBuildItem(EStructureType structure)
	{
		return structure >= eStructureTimedExplosive && structure <= eStructureLast;
	}
	// Turns a live player unit that stands still into a scout, warrior or
	// engineer, keeping its cell, experience, level, facing and hot-key group.
	// The new unit, the unit there when nothing changed, or empty when none was there.
	std::shared_ptr<ICharacterEntity> MutateEntity(const EntityPos& pos, EMutation mutation);

	// ---- visibility --------------------------------------------------------------------
	std::vector<VisibleEntity> GetVisibleEntitiesInRange(const EntityPos& pos, uint32_t range, bool bPlayerSide) const;
	std::vector<VisibleEntity> GetVisibleEntitiesInView(const EntityPos& pos, uint32_t range, bool bPlayerSide,
	                                                     uint32_t facing) const;
	// What the two queries above find before their line-of-sight test, in
	// their order; a facing limits it to that field of view. A caller that
	// needs only some of these units seen tests just those with CanSeeUnitAt.
	std::vector<VisibleEntity> GetEntitiesInSightRange(const EntityPos& pos, uint32_t range, bool bPlayerSide,
	                                                   const uint32_t* pFacing) const;
	// The queries' line of sight from one unit's cell to another's.
	bool CanSeeUnitAt(const EntityPos& from, const EntityPos& to) const;
	void RevealVisibleArea(const EntityPos& pos, uint32_t facing, uint32_t reach);
	// The direction 0..7 from the position towards the place the player's
	// force landed.
	uint32_t GetIsoDirection(const EntityPos& pos) const;
	uint32_t GetWorldAmbientLightingLevel() const;

private:
	// Both unit queries; a facing limits the search to its field of view.
	std::vector<VisibleEntity> FindVisibleEntities(const EntityPos& pos, uint32_t range, bool bPlayerSide,
	                                               const uint32_t* pFacing) const;
	void RevealCell(const EntityPos& cell);
	// Reveals the block; a hidden enemy control core found so is reported.
	void RevealAndReportCore(const EntityPos& cell);
	void RevealLinkedLifts(const EntityPos& pos);
	void RevealColumn(const EntityPos& cell);
	bool IsColumnOpenAt(const EntityPos& column, uint32_t level, bool& bExist) const;
	// The column walk of RevealColumn, handing each hidden block it reaches
	// to reveal. A dry walk (no reveal) stops at the first such block. True
	// when it reached a hidden block.
	bool WalkColumn(const EntityPos& cell, const std::function<void(const EntityPos&)>& reveal) const;
	// The highest level from `from` up to the top of the walk whose block in
	// the column is hidden; false when there is none.
	bool FindHighestHidden(const EntityPos& column, uint32_t from, uint32_t& level) const;
	// Whether RevealCell would reveal a block that is still hidden.
	bool WouldRevealAnything(const EntityPos& cell) const;

private:
	bool HasThinkTime(const EntityUpdateBudget& budget);
	void ThinkWhileTimeRemains(const EntityUpdateBudget& budget);
	void FreeFinishedEffectTrackers();
	// Spawns a unit made by the factory when the cell is standable and free.
	template <typename TEntity>
	bool SpawnEntity(const EntityPos& pos, bool bPlayerUnit, bool bCountsAsGained);

	using EntityList = std::list<std::shared_ptr<ICharacterEntity>>;

	CPartitionedEntityContainer m_EntityContainer;
	EntityList m_lstEntities;
	EntityList m_lstPlayerEntities;
	EntityList::iterator m_itUpdateCursor;   // the next unit to think
	EntityList::iterator m_itMovementCursor; // the next unit to move during the movement pass
	std::list<std::shared_ptr<CEntityEffects>> m_lstEntityEffects;
	uint32_t m_uUpdateTick = 0;
	CWorldMap* m_pWorldMap = nullptr;
	CTeam* m_pPlayerTeam = nullptr;
	CTeam* m_pHumanTeam = nullptr;
	CProjectileManager* m_pProjectileManager = nullptr;
	ISFXInterface* m_pSFXInterface = nullptr;
	IBoundsChecking* m_pBoundsChecking = nullptr;
	CGameLogic* m_pGameLogic = nullptr;
	CPathfinder m_Pathfinder;
	IEntityUpdateClock* m_pUpdateClock = nullptr;
};
