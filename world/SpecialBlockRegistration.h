#pragma once
#include "world/EntityPos.h"

// How the world map reports its special blocks to the rules once a world is
// ready. The declaration order is the slot order and must not change (note
// the snow silo before the stone silo).
class ISpecialBlockRegistration
{
public:
	virtual ~ISpecialBlockRegistration() = default;

	virtual void RegisterHostileSpawnPoint(const EntityPos& pos) = 0;     // 0
	virtual void RegisterFriendlySpawnPoint(const EntityPos& pos) = 0;    // 1
	virtual void RegisterPlayerPowerCore(const EntityPos& pos) = 0;       // 2
	virtual void RegisterPortablePowerCore(const EntityPos& pos) = 0;     // 3
	virtual void RegisterLongRangeTransportPad(const EntityPos& pos) = 0; // 4
	virtual void RegisterEnemyControlPoint(const EntityPos& pos) = 0;     // 5
	virtual void RegisterEnemyAlarmPoint(const EntityPos& pos) = 0;       // 6
	virtual void RegisterExplosive(const EntityPos& pos) = 0;             // 7
	virtual void RegisterBiomassTree(const EntityPos& pos) = 0;           // 8
	virtual void RegisterHealingTotem(const EntityPos& pos) = 0;          // 9
	virtual void RegisterSensorPlatform(const EntityPos& pos) = 0;        // 10
	virtual void RegisterBiomassVat(const EntityPos& pos) = 0;            // 11
	virtual void RegisterDirtVat(const EntityPos& pos) = 0;               // 12
	virtual void RegisterSandVat(const EntityPos& pos) = 0;               // 13
	virtual void RegisterSnowVat(const EntityPos& pos) = 0;               // 14
	virtual void RegisterStoneVat(const EntityPos& pos) = 0;              // 15
	virtual void RegisterMineralsVat(const EntityPos& pos) = 0;           // 16
	virtual void RegisterRareMineralsVat(const EntityPos& pos) = 0;       // 17
	virtual void RegisterHumanSensorPlatform(const EntityPos& pos) = 0;   // 18
	virtual void RegistrationComplete() = 0;                              // 19: starts play
};
