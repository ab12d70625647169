#include "world/rules/GameLogic.h"

// Placeholders: the behaviour arrives with the world notifications work.

void CGameLogic::OnEnemyControlPointDestroyed(const EntityPos&)
{
}

void CGameLogic::OnEnemyAlarmPointDestroyed(const EntityPos&)
{
}

void CGameLogic::OnSpawnPointDestroyed(const EntityPos&, bool)
{
}

void CGameLogic::OnBlockRemovedUnderUnit(const EntityPos&)
{
}

void CGameLogic::OnBiomassTreeDestroyed(const EntityPos&)
{
}

void CGameLogic::OnHealingTotemDestroyed(const EntityPos&)
{
}

void CGameLogic::OnExplosiveDestroyed(const EntityPos&, uint32_t)
{
}

void CGameLogic::OnBlockFlooded(const EntityPos&)
{
}

void CGameLogic::OnPortablePowerCoreDestroyed(const EntityPos&)
{
}

void CGameLogic::OnLongRangeTransportPadDestroyed(const EntityPos&)
{
}

void CGameLogic::OnSensorPlatformDestroyed(const EntityPos&)
{
}

void CGameLogic::OnBiomassVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnDirtVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnSandVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnStoneVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnSnowVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnMineralsVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnRareMineralsVatDestroyed(const EntityPos&)
{
}

void CGameLogic::OnPortablePowerCoreAttacked(const EntityPos&)
{
}

void CGameLogic::OnEnemyBaseAlarmTriggered(uint32_t, uint32_t)
{
}

void CGameLogic::OnHumanSensorPlatformDestroyed(const EntityPos&)
{
}
