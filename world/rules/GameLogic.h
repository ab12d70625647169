#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "world/EntityPos.h"
#include "world/GameLogicNotifications.h"
#include "world/GridGeometry.h"
#include "world/ResourceAmounts.h"
#include "world/SpecialBlockRegistration.h"
#include "world/WorldSprites.h"
#include "world/rules/DayNightCycle.h"
#include "world/rules/GameTips.h"
#include "world/rules/RegistryRecords.h"

class CEntityManager;
class CSupplyShip;
class CTeam;
class CWorldBlock;
class CWorldMap;
class ICharacterEntity;
class ISFXInterface;
struct VisibleEntity;
enum ESupplyOfferType : uint32_t;

// The rules object of one running game, built and destroyed with the game
// screen. It keeps the registry of the world's special blocks, which the
// world map fills through ISpecialBlockRegistration once a world is ready and
// keeps current through IGameLogicNotifications, and runs the rules of the
// game on it.
//
// The world map, the entity manager, the player team and the game screen's
// effects interface belong to the game screen and outlive this object; units
// in the hot-key groups are shared with the entity manager.
class CGameLogic : public ISpecialBlockRegistration, public IGameLogicNotifications
{
public:
	static constexpr uint32_t kHotKeyGroupCount = 9;

	CGameLogic(CWorldMap* pWorldMap, CEntityManager* pEntityManager, CTeam* pPlayerTeam);
	~CGameLogic() override;
	CGameLogic(const CGameLogic&) = delete;
	CGameLogic& operator=(const CGameLogic&) = delete;

	// The game screen hands its effects interface over right after building
	// this object, before any other call.
	void SetSFXInterface(ISFXInterface* pSFX) { m_pSFX = pSFX; }
	ISFXInterface* GetSFXInterface() const { return m_pSFX; }

	// ---- registration ---------------------------------------------------
	void RegisterHostileSpawnPoint(const EntityPos& pos) override;
	void RegisterFriendlySpawnPoint(const EntityPos& pos) override;
	void RegisterPlayerPowerCore(const EntityPos& pos) override;
	void RegisterPortablePowerCore(const EntityPos& pos) override;
	void RegisterLongRangeTransportPad(const EntityPos& pos) override;
	// A position already registered is not added twice.
	void RegisterEnemyControlPoint(const EntityPos& pos) override;
	void RegisterEnemyAlarmPoint(const EntityPos& pos) override;
	void RegisterExplosive(const EntityPos& pos) override;
	void RegisterBiomassTree(const EntityPos& pos) override;
	void RegisterHealingTotem(const EntityPos& pos) override;
	void RegisterSensorPlatform(const EntityPos& pos) override;
	void RegisterBiomassVat(const EntityPos& pos) override;
	void RegisterDirtVat(const EntityPos& pos) override;
	void RegisterSandVat(const EntityPos& pos) override;
	void RegisterSnowVat(const EntityPos& pos) override;
	void RegisterStoneVat(const EntityPos& pos) override;
	void RegisterMineralsVat(const EntityPos& pos) override;
	void RegisterRareMineralsVat(const EntityPos& pos) override;
	void RegisterHumanSensorPlatform(const EntityPos& pos) override;
	// Starts play. A world without a friendly spawn point or a player power
	// core cannot be played: that ends the process with a critical error.
	// A new (not loaded) game gets one worker at each friendly spawn point.
	void RegistrationComplete() override;

	// ---- world notifications --------------------------------------------
	void OnEnemyControlPointDestroyed(const EntityPos& pos) override;
	void OnEnemyAlarmPointDestroyed(const EntityPos& pos) override;
	void OnSpawnPointDestroyed(const EntityPos& pos, bool bFriendly) override;
	void OnBlockRemovedUnderUnit(const EntityPos& pos) override;
	void OnBiomassTreeDestroyed(const EntityPos& pos) override;
	void OnHealingTotemDestroyed(const EntityPos& pos) override;
	void OnExplosiveDestroyed(const EntityPos& pos, uint32_t strength) override;
	void OnBlockFlooded(const EntityPos& pos) override;
	void OnPortablePowerCoreDestroyed(const EntityPos& pos) override;
	void OnLongRangeTransportPadDestroyed(const EntityPos& pos) override;
	void OnSensorPlatformDestroyed(const EntityPos& pos) override;
	void OnBiomassVatDestroyed(const EntityPos& pos) override;
	void OnDirtVatDestroyed(const EntityPos& pos) override;
	void OnSandVatDestroyed(const EntityPos& pos) override;
	void OnStoneVatDestroyed(const EntityPos& pos) override;
	void OnSnowVatDestroyed(const EntityPos& pos) override;
	void OnMineralsVatDestroyed(const EntityPos& pos) override;
	void OnRareMineralsVatDestroyed(const EntityPos& pos) override;
	void OnPortablePowerCoreAttacked(const EntityPos& pos) override;
	void OnEnemyBaseAlarmTriggered(uint32_t baseColumn, uint32_t baseRow) override;
	void OnHumanSensorPlatformDestroyed(const EntityPos& pos) override;

	// ---- game state -----------------------------------------------------
	// The per-tick rules do nothing until registration is complete.
	bool IsRunning() const { return m_bRunning; }
	void SetRunning(bool bRunning) { m_bRunning = bRunning; }
	// Set by the saved-game reader before the world registers its blocks, so
	// that no starting workers are spawned.
	bool IsLoaded() const { return m_bLoaded; }
	void SetLoaded(bool bLoaded) { m_bLoaded = bLoaded; }
	// Where the drop ship landed; invalid until the game screen sets it.
	const EntityPos& GetLandingPosition() const { return m_posLanding; }
	void SetLandingPosition(const EntityPos& pos) { m_posLanding = pos; }

	// ---- registry -------------------------------------------------------
	const std::vector<CountdownSite>& GetHostileSpawnPoints() const { return m_lstHostileSpawnPoints; }
	const std::list<QueuedExplosion>& GetQueuedExplosions() const { return m_lstQueuedExplosions; }
	const std::vector<CountdownSite>& GetHealingTotems() const { return m_lstHealingTotems; }
	const std::vector<CountdownSite>& GetBiomassTrees() const { return m_lstBiomassTrees; }
	const std::set<EntityPos>& GetEnemyControlCores() const { return m_setEnemyControlCores; }
	const std::vector<EntityPos>& GetEnemyAlarmCores() const { return m_lstEnemyAlarmCores; }
	const std::vector<EntityPos>& GetFriendlySpawnPoints() const { return m_lstFriendlySpawnPoints; }
	const std::vector<EntityPos>& GetPlayerPowerCores() const { return m_lstPlayerPowerCores; }
	const std::vector<EntityPos>& GetPortablePowerCores() const { return m_lstPortablePowerCores; }
	const std::vector<EntityPos>& GetLongRangeTransportPads() const { return m_lstLongRangeTransportPads; }
	const std::vector<EntityPos>& GetSensorPlatforms() const { return m_lstSensorPlatforms; }
	const std::vector<EntityPos>& GetHumanSensorPlatforms() const { return m_lstHumanSensorPlatforms; }
	const std::vector<BaseAlarm>& GetBaseAlarms() const { return m_lstBaseAlarms; }
	const std::vector<CoreAttackAlert>& GetCoreAttackAlerts() const { return m_lstCoreAttackAlerts; }
	const std::vector<EntityPos>& GetSiloPositions(EResourceType resource) const;
	uint32_t GetSiloCount(EResourceType resource) const { return static_cast<uint32_t>(GetSiloPositions(resource).size()); }

	// The block of the first player power core, null until registration is
	// complete.
	const CWorldBlock* GetPowerCoreBlock() const { return m_pPowerCoreBlock; }
	// The first player power core. Asking before one is registered is a
	// critical error that ends the process.
	EntityPos GetPlayerPowerCorePos() const;

	// ---- resources ------------------------------------------------------
	static constexpr uint32_t kBaseStorageCapacity = 50;
	static constexpr uint32_t kStoragePerSilo = 150;
	// 50 + 150 per registered silo of the resource.
	uint32_t GetStorageCapacity(EResourceType resource) const;
	// Stores a gain in the player team, whoever gathered it, capped by the
	// silos; what does not fit is lost with an event-log warning. A stock
	// already at or above the capacity keeps what it holds. The gained
	// statistics count exactly what was stored.
	void AddResources(const ResourceAmounts& amounts);

	// ---- positions ------------------------------------------------------
	// "[x.y.z]", or "[INVALID]" when any coordinate is invalid.
	static std::string PositionToText(const EntityPos& pos);
	// Erases the first entry equal to the position; false when there is none.
	static bool RemovePosition(std::vector<EntityPos>& positions, const EntityPos& pos);
	// Appends the centre and then the rings at step distance 1 to radius - 1
	// around it, all on the centre's level, ring by ring in a fixed walk that
	// the rules picking from the list depend on. Rings are cut off at the top
	// and left edges of the world, so cells there can come twice; the right
	// and bottom edges are not tested. Rings beyond the world's furthest cell
	// (BoundReachToGrid of the extent) are not walked, so no radius makes
	// work beyond the world's size: past it a ring holds a cell of the world
	// only where the cut rings made the walk drift, and the rules' radii are
	// far below it.
	static void GetAreaPositions(const EntityPos& centre, uint32_t radius, const GridExtent& extent,
	                             std::vector<EntityPos>& out);
	// Replaces the output with the area around the centre and, unless
	// bSameLevelOnly, the areas one size smaller one level up and one level
	// down (levels outside the world are not filtered out).
	static void GetSurroundingPositions(const EntityPos& centre, uint32_t radius, const GridExtent& extent,
	                                    bool bSameLevelOnly, std::vector<EntityPos>& out);

	// ---- rules tick -----------------------------------------------------
	static constexpr uint32_t kNonPlayerUnitsForSpawning = 1500;
	static constexpr uint32_t kCoreHitAlertTicks = 32;
	static constexpr uint32_t kCoreAttackAlertTicks = 32;
	static constexpr uint32_t kTotemHealing = 20;
	static constexpr uint32_t kTotemRange = 4;

	// One tick of play; nothing before registration is complete. The game
	// screen calls it every unpaused tick, after CheckPlayerPowerCoreDestroyed.
	void Update();
	// True once the player's power core is gone. The first time it finds the
	// core block changed it reveals the map and sets off the final blasts;
	// the game ends when the explosion queue has run empty.
	bool CheckPlayerPowerCoreDestroyed();
	bool IsCoreLost() const { return m_bCoreLost; }
	// Below kCoreHitAlertTicks while the game screen shows its core alert.
	uint32_t GetTicksSinceCoreHit() const { return m_uiTicksSinceCoreHit; }
	uint32_t GetLastCoreIntegrity() const { return m_uiLastCoreIntegrity; }
	uint32_t GetCoreRepairCounter() const { return m_uiCoreRepairCounter; }
	bool IsCloseCallWatchOn() const { return m_bCloseCallWatch; }

	bool IsBaseAlarmActive(uint32_t baseColumn, uint32_t baseRow) const;
	// The cell's alarm runs 300 ticks from now.
	void RefreshBaseAlarm(uint32_t baseColumn, uint32_t baseRow);
	// Active alarms count down; one that has run out is dropped a tick later.
	void UpdateBaseAlarms();
	// An enemy is mining this portable power core: its alert starts again.
	void RaiseCoreAttackAlert(const EntityPos& pos);

	// The tree grows plants around it when its cell is lit; nothing when the
	// tree is no longer there.
	void SeedBiomassTree(const EntityPos& treePos);
	// Heals the injured player units the totem can see; nothing when the
	// totem is no longer there.
	void HealNearbyUnits(const EntityPos& totemPos);
	// The healing itself: every player-controlled unit of the list below its
	// maximum health gets the amount.
	static void HealInjuredPlayerUnits(const std::vector<VisibleEntity>& units, uint32_t amount);

	// The tips the tick posts; the progress screens pick theirs from tips of
	// their own.
	const CGameTips& GetGameTips() const { return m_GameTips; }

	// ---- day/night cycle ------------------------------------------------
	// Draws and initialises a new cycle.
	void RandomiseDayNightCycle(bool bAnnounce = true);
	// Stores the values as given; impossible ones get an Error entry. A tick
	// in the middle of the night darkens the world at once and, with
	// bAnnounce, tells the game screen. The saved-game reader passes false:
	// it runs on the load thread and the game screen announces the time of
	// day itself once the load is done.
	void InitialiseDayNightCycle(uint32_t dayLength, uint32_t cycleLength, uint32_t cycleTick, bool bAnnounce = true);
	// One tick: dusk and dawn ramp the world's ambient light; night falling
	// and day breaking are announced once each.
	void UpdateDayNightCycle();
	// The dial's world sprite, 210 to 217 by day and 218 to 225 by night.
	EWorldSprites GetDayNightDialSprite() const;

	uint32_t GetDayLength() const { return m_uiDayLength; }
	uint32_t GetCycleLength() const { return m_uiCycleLength; }
	uint32_t GetCycleTick() const { return m_uiCycleTick; }
	bool IsNight() const { return m_bNight; }
	bool IsDayTime() const { return m_uiCycleTick < m_uiDayLength; }

	// ---- supply ship ----------------------------------------------------
	enum ESupplyShipState : uint32_t
	{
		eSupplyShipAway = 0,
		eSupplyShipArriving = 1,
		eSupplyShipDocked = 2,
		eSupplyShipLeaving = 3,
	};
	static constexpr uint32_t kFewPlayerUnits = 3;

	// One tick of the schedule. The next visit's offers are made when the
	// ship leaves, with free reinforcements for a player short of units.
	void UpdateSupplyShip();
	// The current visit; empty before the first.
	std::shared_ptr<CSupplyShip> GetSupplyShip() const { return m_spSupplyShip; }
	uint32_t GetSupplyShipState() const { return m_uiSupplyShipState; }
	uint32_t GetSupplyShipCountdown() const { return m_uiSupplyShipCountdown; }
	// Carries out the 1-based offer of the current visit for the team and
	// charges it; false, with nothing charged, when the offer names none,
	// the team cannot pay or nothing could be delivered. The caller takes
	// the offer out of the visit after a success.
	bool ExecuteSupplyShipTrade(uint32_t index, CTeam& team);

	// ---- hot-key groups -------------------------------------------------
	// The list of group 1 to 9, for the game screen to read and change. Any
	// other key is a mistake of the program: a critical error that ends it.
	std::vector<std::shared_ptr<ICharacterEntity>>& GetGameHotKeyEntities(uint32_t key);
	// Empties the group (its units lose its number) and fills it with the
	// units, each taken out of any group it was in before.
	void AssignHotKeyGroup(uint32_t key, const std::vector<std::shared_ptr<ICharacterEntity>>& units);
	// The living units of the group in the order they were added; units that
	// have died are dropped from it on the way.
	std::vector<std::shared_ptr<ICharacterEntity>> RecallHotKeyGroup(uint32_t key);
	// Takes the unit out of the group it carries, if any.
	void RemoveFromHotKeyGroup(const std::shared_ptr<ICharacterEntity>& spEntity);
	// Appends the unit to the group it already carries (a mutated unit takes
	// over the group of the unit it replaced); nothing for group 0.
	void AddToCarriedHotKeyGroup(const std::shared_ptr<ICharacterEntity>& spEntity);
	// For the saved-game reader, whose numbers are outside input: a living
	// unit with a group 1 to 9 gets the number and joins the group, a dead
	// unit or group 0 joins none, and any other group is refused with an
	// Error entry and false.
	bool RestoreHotKeyGroup(uint32_t group, const std::shared_ptr<ICharacterEntity>& spEntity);

private:
	// ---- world notifications --------------------------------------------
	static constexpr uint32_t kBaseAlarmTicks = 300;
	// From this many units that are not the player's on, an alarm calls no help.
	static constexpr uint32_t kAlarmSpawnLimit = 1600;
	// A spawn point whose countdown is at most this answers an alarm at once.
	static constexpr uint32_t kAlarmSpawnReadyCountdown = 3000;

	// The texts of one resource's silo loss.
	struct SiloLossTexts
	{
		const char* pszNotFound; // Warning when the silo was not registered
		const char* pszDestroyed;
		const char* pszLost;     // follows the amount lost
	};
	// Forgets the silo and throws away what no longer fits in the silos left.
	void OnSiloDestroyed(EResourceType resource, const EntityPos& pos, const SiloLossTexts& texts);
	std::vector<EntityPos>& GetSiloList(EResourceType resource);
	// The unit whose own cell is this one, held while it reacts; empty when
	// none stands there or the cell lies outside the world.
	std::shared_ptr<ICharacterEntity> GetUnitStandingAt(const EntityPos& pos) const;
	// Calls help from every ready hostile spawn point of the base cell.
	void SpawnAlarmReinforcements(uint32_t baseColumn, uint32_t baseRow);

	// Day/night cycle, in ticks.
	uint32_t m_uiDayLength = 0;
	uint32_t m_uiCycleLength = 0;
	uint32_t m_uiCycleTick = 0;
	bool m_bNight = false;

	// Supply-ship schedule: state 0 away, 1 arriving, 2 docked, 3 leaving.
	uint32_t m_uiSupplyShipCountdown = 0;
	uint32_t m_uiSupplyShipState = 3;

	bool m_bRunning = false;
	bool m_bLoaded = false;
	EntityPos m_posLanding;

	std::vector<CountdownSite> m_lstHostileSpawnPoints;
	// Explosions that go off append to this queue while it is walked.
	std::list<QueuedExplosion> m_lstQueuedExplosions;
	std::vector<CountdownSite> m_lstHealingTotems;
	std::vector<CountdownSite> m_lstBiomassTrees;
	std::set<EntityPos> m_setEnemyControlCores;
	std::vector<EntityPos> m_lstEnemyAlarmCores;
	std::vector<EntityPos> m_lstFriendlySpawnPoints;
	std::vector<EntityPos> m_lstPlayerPowerCores;
	std::vector<EntityPos> m_lstPortablePowerCores;
	std::vector<EntityPos> m_lstLongRangeTransportPads;
	std::vector<EntityPos> m_lstSensorPlatforms;
	std::vector<EntityPos> m_lstHumanSensorPlatforms;

	// One entry per silo.
	std::vector<EntityPos> m_lstBiomassSilos;
	std::vector<EntityPos> m_lstDirtSilos;
	std::vector<EntityPos> m_lstSandSilos;
	std::vector<EntityPos> m_lstStoneSilos;
	std::vector<EntityPos> m_lstIceSilos;
	std::vector<EntityPos> m_lstMineralsSilos;
	std::vector<EntityPos> m_lstRareMineralsSilos;

	CWorldBlock* m_pPowerCoreBlock = nullptr;
	uint32_t m_uiLastCoreIntegrity = 100;

	CTeam* m_pPlayerTeam;
	CWorldMap* m_pWorldMap;
	CEntityManager* m_pEntityManager;
	ISFXInterface* m_pSFX = nullptr;

	std::shared_ptr<CSupplyShip> m_spSupplyShip;
	uint32_t m_uiCoreRepairCounter = 0;
	CGameTips m_GameTips;

	std::vector<std::shared_ptr<ICharacterEntity>> m_vecHotKeyGroups[kHotKeyGroupCount];
	std::vector<BaseAlarm> m_lstBaseAlarms;
	std::vector<CoreAttackAlert> m_lstCoreAttackAlerts;
	uint32_t m_uiTicksSinceCoreHit = 32; // counts up to 32 and stays there
	bool m_bCoreLost = false;
	bool m_bCloseCallWatch = false;

	// ---- rules tick, cycle and supply ship (helpers) ----------------------
	bool m_bCycleWarningLogged = false;

	void UpdateHostileSpawnPoints();
	void UpdateBiomassTrees();
	void UpdateHealingTotems();
	void UpdateQueuedExplosions();
	void UpdateCoreHitAlert();
	void UpdateCoreRepair();
	void UpdateGameTips();
	void UpdateCoreAttackAlerts();
	void UpdateCloseCallWatch();
	// A trooper, engineer or heavy, chosen at random, at the spawn point.
	void SpawnHumanUnit(const EntityPos& pos);
	uint32_t CountNonPlayerUnits() const;
	bool IsSpriteAt(const EntityPos& pos, EWorldSprites sprite) const;
	void SetAmbientLight(uint32_t level);
	void PostEventMessage(const std::string& text, uint32_t kind);
	// Beams the offer's units down at free friendly spawn points. False when
	// there is not room for all of them (the player is told) or not one of
	// them arrived.
	bool DeliverUnits(ESupplyOfferType type);
};
