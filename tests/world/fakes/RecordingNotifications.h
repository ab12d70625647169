/*
 * Stands in for the special block registry and the game logic listener at once, so a test can hand
 * one object to both and read what it was told. Both interfaces write through Record into the
 * single list m_vecCalls, in call order, so a registration and a later notification can be
 * compared by their place in the list. The overrides do nothing else and return no answer. Lines
 * add up until a test clears the list.
 */
#pragma once
#include "tests/world/fakes/CallRecorder.h"
#include "world/GameLogicNotifications.h"
#include "world/SpecialBlockRegistration.h"

// Records every notification and registration as one line of text, e.g.
// "OnBlockFlooded 3,4,5".
class CRecordingNotifications : public CCallRecorder, public ISpecialBlockRegistration, public IGameLogicNotifications
{
public:
	// The text before the position repeats the method's own name, and Count matches whole lines,
	// so a test has to ask for the full text: position 3, 4, 5 gives "RegisterHostileSpawnPoint
	// 3,4,5".
	void RegisterHostileSpawnPoint(const EntityPos& p) override { Record("RegisterHostileSpawnPoint", p); }
	void RegisterFriendlySpawnPoint(const EntityPos& p) override { Record("RegisterFriendlySpawnPoint", p); }
	void RegisterPlayerPowerCore(const EntityPos& p) override { Record("RegisterPlayerPowerCore", p); }
	void RegisterPortablePowerCore(const EntityPos& p) override { Record("RegisterPortablePowerCore", p); }
	void RegisterLongRangeTransportPad(const EntityPos& p) override { Record("RegisterLongRangeTransportPad", p); }
	void RegisterEnemyControlPoint(const EntityPos& p) override { Record("RegisterEnemyControlPoint", p); }
	void RegisterEnemyAlarmPoint(const EntityPos& p) override { Record("RegisterEnemyAlarmPoint", p); }
	void RegisterExplosive(const EntityPos& p) override { Record("RegisterExplosive", p); }
	void RegisterBiomassTree(const EntityPos& p) override { Record("RegisterBiomassTree", p); }
	void RegisterHealingTotem(const EntityPos& p) override { Record("RegisterHealingTotem", p); }
	void RegisterSensorPlatform(const EntityPos& p) override { Record("RegisterSensorPlatform", p); }
	void RegisterBiomassVat(const EntityPos& p) override { Record("RegisterBiomassVat", p); }
	void RegisterDirtVat(const EntityPos& p) override { Record("RegisterDirtVat", p); }
	void RegisterSandVat(const EntityPos& p) override { Record("RegisterSandVat", p); }
	void RegisterSnowVat(const EntityPos& p) override { Record("RegisterSnowVat", p); }
	void RegisterStoneVat(const EntityPos& p) override { Record("RegisterStoneVat", p); }
	void RegisterMineralsVat(const EntityPos& p) override { Record("RegisterMineralsVat", p); }
	void RegisterRareMineralsVat(const EntityPos& p) override { Record("RegisterRareMineralsVat", p); }
	void RegisterHumanSensorPlatform(const EntityPos& p) override { Record("RegisterHumanSensorPlatform", p); }
	// Takes no position, so the line is the bare name with no space after it. Its place in the
	// list shows whether any registration came later.
	void RegistrationComplete() override { Record("RegistrationComplete"); }

	void OnEnemyControlPointDestroyed(const EntityPos& p) override { Record("OnEnemyControlPointDestroyed", p); }
	void OnEnemyAlarmPointDestroyed(const EntityPos& p) override { Record("OnEnemyAlarmPointDestroyed", p); }
	// The side goes between the name and the position, as in "OnSpawnPointDestroyed friendly
	// 3,4,5"; a search for the name and position alone finds nothing.
	void OnSpawnPointDestroyed(const EntityPos& p, bool bFriendly) override { Record(bFriendly ? "OnSpawnPointDestroyed friendly" : "OnSpawnPointDestroyed hostile", p); }
	void OnBlockRemovedUnderUnit(const EntityPos& p) override { Record("OnBlockRemovedUnderUnit", p); }
	void OnBiomassTreeDestroyed(const EntityPos& p) override { Record("OnBiomassTreeDestroyed", p); }
	void OnHealingTotemDestroyed(const EntityPos& p) override { Record("OnHealingTotemDestroyed", p); }
	// The strength comes before the position: strength 40 at 3, 4, 5 gives "OnExplosiveDestroyed
	// 40 3,4,5".
	void OnExplosiveDestroyed(const EntityPos& p, uint32_t strength) override { Record(FormatString("OnExplosiveDestroyed %u", strength), p); }
	void OnBlockFlooded(const EntityPos& p) override { Record("OnBlockFlooded", p); }
	void OnPortablePowerCoreDestroyed(const EntityPos& p) override { Record("OnPortablePowerCoreDestroyed", p); }
	void OnLongRangeTransportPadDestroyed(const EntityPos& p) override { Record("OnLongRangeTransportPadDestroyed", p); }
	void OnSensorPlatformDestroyed(const EntityPos& p) override { Record("OnSensorPlatformDestroyed", p); }
	void OnBiomassVatDestroyed(const EntityPos& p) override { Record("OnBiomassVatDestroyed", p); }
	void OnDirtVatDestroyed(const EntityPos& p) override { Record("OnDirtVatDestroyed", p); }
	void OnSandVatDestroyed(const EntityPos& p) override { Record("OnSandVatDestroyed", p); }
	void OnStoneVatDestroyed(const EntityPos& p) override { Record("OnStoneVatDestroyed", p); }
	void OnSnowVatDestroyed(const EntityPos& p) override { Record("OnSnowVatDestroyed", p); }
	void OnMineralsVatDestroyed(const EntityPos& p) override { Record("OnMineralsVatDestroyed", p); }
	void OnRareMineralsVatDestroyed(const EntityPos& p) override { Record("OnRareMineralsVatDestroyed", p); }
	void OnPortablePowerCoreAttacked(const EntityPos& p) override { Record("OnPortablePowerCoreAttacked", p); }
	// Gets a column and a row instead of an EntityPos, so the line ends in two numbers, as in
	// "OnEnemyBaseAlarmTriggered 7,2".
	void OnEnemyBaseAlarmTriggered(uint32_t column, uint32_t row) override { Record(FormatString("OnEnemyBaseAlarmTriggered %u,%u", column, row)); }
	void OnHumanSensorPlatformDestroyed(const EntityPos& p) override { Record("OnHumanSensorPlatformDestroyed", p); }
};
