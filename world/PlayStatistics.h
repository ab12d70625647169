#pragma once
#include <cstdint>

// Play statistics that the simulation raises (blocks mined, alarms tripped,
// corpses looted ...). The game program installs the reporter that keeps and
// stores them; with none installed, as in most tests, a raise goes nowhere.
// Raises happen on the main thread.
class IPlayStatisticsSink
{
public:
	virtual ~IPlayStatisticsSink() = default;
	virtual void AddToStatistic(const char* szName, int32_t iAmount) = 0;
	virtual void SetStatistic(const char* szName, int32_t iValue) = 0;
};

// The sink is not owned; pass null to detach it.
void SetPlayStatisticsSink(IPlayStatisticsSink* pSink);
IPlayStatisticsSink* GetPlayStatisticsSink();

void AddToPlayStatistic(const char* szName, int32_t iAmount);
void SetPlayStatistic(const char* szName, int32_t iValue);

// The names the simulation and the game screen raise, as the statistics
// store keeps them.
namespace PlayStatistic
{
constexpr const char* kBlocksMined = "stat_numberOfBlocksMined";
constexpr const char* kObjectsBuilt = "stat_numberofObjectsBuilt";
constexpr const char* kBiomassTreesBuilt = "stat_numberOfBiomassTreesBuild";
constexpr const char* kProximityMinesPlanted = "stat_numberOfProximityMinesPlanted";
constexpr const char* kAlarmsTripped = "stat_numberOfAlarmsTripped";
constexpr const char* kHumanEngineersKilled = "stat_numberOfHumanEngineersKilled";
constexpr const char* kHumanHeaviesKilled = "stat_numberOfHumanHeaviesKilled";
constexpr const char* kEnemySoldiersKilled = "stat_numberOfEnemySoldiersKilled";
constexpr const char* kEnemyBasesDisabled = "stat_numberOfEnemyBasesDisabled";
constexpr const char* kFriendlyUnitsDrowned = "stat_numberOfFriendlyUnitsDrowned";
constexpr const char* kBiomassLootedFromTrees = "stat_numberOfBiomassLootedFromTrees";
constexpr const char* kCorpsesLooted = "stat_numberOfCorpsesLooted";
constexpr const char* kWeaponsLooted = "stat_numberOfWeaponsLooted";
constexpr const char* kEnemyUnitsPickingUpAlienWeapons = "stat_numberOfEnemyUnitsPickingUpAlienWeapons";
constexpr const char* kRareMineralsCollected = "stat_numberOfRareMineralsCollected";
constexpr const char* kLootCratesInBasesFound = "stat_numberOfLootCratesInBasesFound";
constexpr const char* kResourceStashLootCrates = "stat_numberOfResourceStashLootCrates";
constexpr const char* kRevealWorldCrates = "stat_numberOfRevealWorldCrates";
constexpr const char* kPromotionCrates = "stat_numberOfPromotionCrates";
constexpr const char* kTrappedCrates = "stat_numberOfTrappedCrates";
constexpr const char* kSecondaryExplosions = "stat_numberOfSecondaryExplosions";
constexpr const char* kEnemyUnitsKilledByProximityMines = "stat_numberOfEnemyUnitsKilledByProximityMines";
constexpr const char* kReachedBottomOfTheWorld = "stat_hasPlayerReachedBottomOfTheWorld";
constexpr const char* kPlayerUnitsReachedTopRank = "stat_numberOfPlayerUnitsReachedTopRank";
constexpr const char* kCloseCalls = "stat_numberOfCloseCalls";
// Raised by the game screen's dialogs.
constexpr const char* kMutations = "stat_numberOfMutations";
constexpr const char* kTimeChangedWeapon = "stat_numberOfTimeChangedWeapon";
constexpr const char* kTimeEquippedHumanWeapons = "stat_numberOfTimeEquippedHumanWeapons";
}
