#pragma once
#include <cstdint>

#include "world/EntityPos.h"

// What the world map (and the explosions, mining and movement) tell the rules
// when tracked blocks disappear, a block vanishes under a unit or water floods
// a cell. The declaration order is the slot order and must not change (note
// the stone silo before the snow silo).
class IGameLogicNotifications
{
public:
	virtual ~IGameLogicNotifications() = default;

	virtual void OnEnemyControlPointDestroyed(const EntityPos& pos) = 0;          // 0
	virtual void OnEnemyAlarmPointDestroyed(const EntityPos& pos) = 0;            // 1
	virtual void OnSpawnPointDestroyed(const EntityPos& pos, bool bFriendly) = 0; // 2
	virtual void OnBlockRemovedUnderUnit(const EntityPos& pos) = 0;               // 3
	virtual void OnBiomassTreeDestroyed(const EntityPos& pos) = 0;                // 4
	virtual void OnHealingTotemDestroyed(const EntityPos& pos) = 0;               // 5
	virtual void OnExplosiveDestroyed(const EntityPos& pos, uint32_t strength) = 0; // 6
	virtual void OnBlockFlooded(const EntityPos& pos) = 0;                        // 7
	virtual void OnPortablePowerCoreDestroyed(const EntityPos& pos) = 0;          // 8
	virtual void OnLongRangeTransportPadDestroyed(const EntityPos& pos) = 0;      // 9
	virtual void OnSensorPlatformDestroyed(const EntityPos& pos) = 0;             // 10
	virtual void OnBiomassVatDestroyed(const EntityPos& pos) = 0;                 // 11
	virtual void OnDirtVatDestroyed(const EntityPos& pos) = 0;                    // 12
	virtual void OnSandVatDestroyed(const EntityPos& pos) = 0;                    // 13
	virtual void OnStoneVatDestroyed(const EntityPos& pos) = 0;                   // 14
	virtual void OnSnowVatDestroyed(const EntityPos& pos) = 0;                    // 15
	virtual void OnMineralsVatDestroyed(const EntityPos& pos) = 0;                // 16
	virtual void OnRareMineralsVatDestroyed(const EntityPos& pos) = 0;            // 17
	virtual void OnPortablePowerCoreAttacked(const EntityPos& pos) = 0;           // 18
	virtual void OnEnemyBaseAlarmTriggered(uint32_t baseColumn, uint32_t baseRow) = 0; // 19
	virtual void OnHumanSensorPlatformDestroyed(const EntityPos& pos) = 0;        // 20
};
