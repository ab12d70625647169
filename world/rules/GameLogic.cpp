/*
 * Fills the registry of the world's special blocks and opens play on it. Registration calls append
 * positions to a list per kind, in the order they arrive, except that enemy control points go into
 * a set; hostile spawn points, explosives, trees and totems also get a starting countdown.
 * RegistrationComplete must come after them, because it reads the lists to find the core block and
 * the places for the first workers. The lookups at the end read the same lists.
 */
#include "world/rules/GameLogic.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"

namespace
{
	constexpr uint32_t kExplosiveDelay = 100;
	constexpr uint32_t kExplosiveStrength = 40;

	// Both ends are included: base 200 with spread 400 gives 200 to 600. The added 1 also keeps
	// the modulus above zero when the spread is 0.
	uint32_t RandomCountdown(uint32_t base, uint32_t spread)
	{
		return base + static_cast<uint32_t>(Rand()) % (spread + 1);
	}
}

CGameLogic::CGameLogic(CWorldMap* pWorldMap, CEntityManager* pEntityManager, CTeam* pPlayerTeam)
	: m_pPlayerTeam(pPlayerTeam), m_pWorldMap(pWorldMap), m_pEntityManager(pEntityManager)
{
}

CGameLogic::~CGameLogic() = default;

void CGameLogic::RegisterHostileSpawnPoint(const EntityPos& pos)
{
	// Starts at 3000 to 5000. SpawnAlarmReinforcements passes over a point above 3000, so a fresh
	// one rarely answers an alarm before it has counted down.
	m_lstHostileSpawnPoints.push_back({RandomCountdown(3000, 2000), pos});
}

void CGameLogic::RegisterFriendlySpawnPoint(const EntityPos& pos)
{
	m_lstFriendlySpawnPoints.push_back(pos);
}

void CGameLogic::RegisterPlayerPowerCore(const EntityPos& pos)
{
	m_lstPlayerPowerCores.push_back(pos);
}

void CGameLogic::RegisterPortablePowerCore(const EntityPos& pos)
{
	m_lstPortablePowerCores.push_back(pos);
}

void CGameLogic::RegisterLongRangeTransportPad(const EntityPos& pos)
{
	m_lstLongRangeTransportPads.push_back(pos);
}

void CGameLogic::RegisterEnemyControlPoint(const EntityPos& pos)
{
	m_setEnemyControlCores.insert(pos);
}

void CGameLogic::RegisterEnemyAlarmPoint(const EntityPos& pos)
{
	m_lstEnemyAlarmCores.push_back(pos);
}

void CGameLogic::RegisterExplosive(const EntityPos& pos)
{
	// Shares the queue with the blasts from OnExplosiveDestroyed, but with a fixed delay instead
	// of a random one.
	m_lstQueuedExplosions.push_back({kExplosiveDelay, kExplosiveStrength, pos});
}

void CGameLogic::RegisterBiomassTree(const EntityPos& pos)
{
	m_lstBiomassTrees.push_back({RandomCountdown(200, 400), pos});
}

void CGameLogic::RegisterHealingTotem(const EntityPos& pos)
{
	m_lstHealingTotems.push_back({RandomCountdown(40, 20), pos});
}

void CGameLogic::RegisterSensorPlatform(const EntityPos& pos)
{
	m_lstSensorPlatforms.push_back(pos);
}

void CGameLogic::RegisterBiomassVat(const EntityPos& pos)
{
	m_lstBiomassSilos.push_back(pos);
}

void CGameLogic::RegisterDirtVat(const EntityPos& pos)
{
	m_lstDirtSilos.push_back(pos);
}

void CGameLogic::RegisterSandVat(const EntityPos& pos)
{
	m_lstSandSilos.push_back(pos);
}

void CGameLogic::RegisterSnowVat(const EntityPos& pos)
{
	// Snow vats count as ice silos; OnSnowVatDestroyed has to look in the same list.
	m_lstIceSilos.push_back(pos);
}

void CGameLogic::RegisterStoneVat(const EntityPos& pos)
{
	m_lstStoneSilos.push_back(pos);
}

void CGameLogic::RegisterMineralsVat(const EntityPos& pos)
{
	m_lstMineralsSilos.push_back(pos);
}

void CGameLogic::RegisterRareMineralsVat(const EntityPos& pos)
{
	m_lstRareMineralsSilos.push_back(pos);
}

void CGameLogic::RegisterHumanSensorPlatform(const EntityPos& pos)
{
	m_lstHumanSensorPlatforms.push_back(pos);
}

void CGameLogic::RegistrationComplete()
{
	m_bRunning = true;

	if (m_lstFriendlySpawnPoints.empty())
		CKelvraLog::GetInstance()->CriticalError(
			"RegistrationComplete: the world has no friendly spawn point, it cannot be played");
	if (m_lstPlayerPowerCores.empty())
		CKelvraLog::GetInstance()->CriticalError(
			"RegistrationComplete: the world has no player power core, it cannot be played");

	// Only the first registered core is taken. Calling front() relies on CriticalError above not
	// returning when the list is empty.
	m_pPowerCoreBlock = m_pWorldMap != nullptr ? m_pWorldMap->GetBlock(m_lstPlayerPowerCores.front()) : nullptr;

	// The core block is looked up before this return, so a loaded game has it too.
	if (m_bLoaded)
		return;
	if (m_pEntityManager == nullptr)
	{
		// Not fatal: the game is already marked as running and goes on without workers.
		CKelvraLog::GetInstance()->Error("RegistrationComplete: no entity manager to spawn the starting workers");
		return;
	}
	// A point where the spawn fails (not standable, or taken) gets no worker.
	for (const EntityPos& pos : m_lstFriendlySpawnPoints)
		m_pEntityManager->SpawnAlienWorker(pos.x, pos.y, pos.z);
}

const std::vector<EntityPos>& CGameLogic::GetSiloPositions(EResourceType resource) const
{
	switch (resource)
	{
	case eResourceBiomass: return m_lstBiomassSilos;
	case eResourceDirt: return m_lstDirtSilos;
	case eResourceSand: return m_lstSandSilos;
	case eResourceIce: return m_lstIceSilos;
	case eResourceStone: return m_lstStoneSilos;
	case eResourceMinerals: return m_lstMineralsSilos;
	case eResourceRareMinerals: return m_lstRareMineralsSilos;
	}
	CKelvraLog::GetInstance()->Error(FormatString("GetSiloPositions called for unknown resource %u", resource));
	// The result is a reference, so the empty list must outlive the call; GetSiloCount then gives
	// 0.
	static const std::vector<EntityPos> s_lstNone;
	return s_lstNone;
}

EntityPos CGameLogic::GetPlayerPowerCorePos() const
{
	if (m_lstPlayerPowerCores.empty())
		CKelvraLog::GetInstance()->CriticalError("GetPlayerPowerCorePos called but m_lstPlayerPowerCores was empty!");
	return m_lstPlayerPowerCores.front();
}
