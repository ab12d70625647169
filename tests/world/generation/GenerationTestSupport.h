/*
 * Declares the helpers of the generation tests and a registration double that turns callbacks into
 * a plain list. Code under test calls the interface; each position callback goes through Record,
 * which appends a kind text and the position. A test then reads the list directly or filters it by
 * kind. Nothing clears the list or the completion flag, so a test that needs a clean count uses a
 * new object.
 */
#pragma once
#include <string>
#include <vector>

#include "world/EntityPos.h"
#include "world/SpecialBlockRegistration.h"

// The repository's data folder (where "maps\..." lives), with a trailing '/'.
std::string GetDataFolder();

// A fresh folder under the temporary folder for one test's files.
std::string MakeScratchFolder(const std::string& strName);

// The text the log has written so far (the log goes to a scratch folder).
std::string ReadLogText();

// Records every registration call in order.
class CRecordingRegistration : public ISpecialBlockRegistration
{
public:
	struct Call
	{
		std::string strKind;
		EntityPos pos;
	};
	std::vector<Call> m_vecCalls;
	// Set by RegistrationComplete, which adds no entry to m_vecCalls.
	bool m_bComplete = false;

	// Compares the exact kind text and keeps call order; an unknown kind gives an empty list.
	std::vector<EntityPos> Positions(const std::string& strKind) const;

	void RegisterHostileSpawnPoint(const EntityPos& pos) override { Record("hostile spawn", pos); }
	void RegisterFriendlySpawnPoint(const EntityPos& pos) override { Record("friendly spawn", pos); }
	void RegisterPlayerPowerCore(const EntityPos& pos) override { Record("power core", pos); }
	void RegisterPortablePowerCore(const EntityPos& pos) override { Record("portable core", pos); }
	void RegisterLongRangeTransportPad(const EntityPos& pos) override { Record("transport pad", pos); }
	void RegisterEnemyControlPoint(const EntityPos& pos) override { Record("control core", pos); }
	void RegisterEnemyAlarmPoint(const EntityPos& pos) override { Record("alarm core", pos); }
	void RegisterExplosive(const EntityPos& pos) override { Record("explosive", pos); }
	void RegisterBiomassTree(const EntityPos& pos) override { Record("biomass tree", pos); }
	void RegisterHealingTotem(const EntityPos& pos) override { Record("healing totem", pos); }
	void RegisterSensorPlatform(const EntityPos& pos) override { Record("sensor platform", pos); }
	// All seven vat callbacks share the kind "silo", so Positions returns them together and the
	// vat's content can't be told from the record.
	void RegisterBiomassVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterDirtVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterSandVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterSnowVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterStoneVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterMineralsVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterRareMineralsVat(const EntityPos& pos) override { Record("silo", pos); }
	void RegisterHumanSensorPlatform(const EntityPos& pos) override { Record("alarm sensor", pos); }
	void RegistrationComplete() override { m_bComplete = true; }

private:
	void Record(const char* pszKind, const EntityPos& pos) { m_vecCalls.push_back({pszKind, pos}); }
};
