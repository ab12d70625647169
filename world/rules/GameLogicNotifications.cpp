/*
 * Keeps the registry in step with blocks the world has lost and plays out what follows from each
 * loss. Most handlers just take the position out of the list that registration filled. Some go
 * further: a lost silo cuts the player's stock to the remaining capacity, a lost control core
 * silences its whole base, and a lost explosive queues a blast for later. Handlers that affect a
 * unit find it through GetUnitStandingAt, and a tripped alarm draws reinforcements from the
 * hostile spawn points still registered in its base cell.
 */
#include <algorithm>
#include <string>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/entity/CharacterEntity.h"
#include "units/manager/EntityManager.h"
#include "world/CellErrorTally.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

// The world map reports tracked blocks that are gone; the registry may already
// have lost the entry (a block destroyed twice, a sprite replaced after its
// object was taken off), so every mismatch is logged and otherwise ignored.

namespace
{
	constexpr uint32_t kMessagePlain = 0;
	constexpr uint32_t kMessageWarning = 2;
	constexpr uint32_t kMessageAlert = 4;

	constexpr uint32_t kSecondaryExplosionDelay = 6;
	constexpr uint32_t kSecondaryExplosionSpread = 9; // delays 6 to 14 ticks

	// Used as a modulus, so it adds 0 to 2000; a point that has answered an alarm gets 3000 to
	// 5000, the same range as at registration.
	constexpr uint32_t kAlarmSpawnCountdownSpread = 2001;

	// A missing team, or a team without statistics, counts nothing. The play statistics are
	// separate, and callers raise them on their own.
	void RaisePlayerStat(CTeam* pTeam, EPlayerStat stat)
	{
		if (pTeam == nullptr)
			return;
		if (PlayerStats* pStats = pTeam->GetStats())
			++(*pStats)[stat];
	}

	// Integer division maps columns 0 to kBaseCellColumns - 1 to base column 0, and rows likewise.
	// The level is ignored, so everything above or below one another belongs to the same base.
	bool IsInBaseCell(const EntityPos& pos, uint32_t baseColumn, uint32_t baseRow)
	{
		return pos.x / kBaseCellColumns == baseColumn && pos.y / kBaseCellRows == baseRow;
	}

	// The counterpart of RemovePosition for entries that carry a countdown. One call erases one
	// entry, so a position registered twice keeps its second entry.
	template <typename TSite>
	bool RemoveFirstSite(std::vector<TSite>& sites, const EntityPos& pos)
	{
		auto it = std::find_if(sites.begin(), sites.end(), [&pos](const TSite& site) { return site.m_pos == pos; });
		if (it == sites.end())
			return false;
		sites.erase(it);
		return true;
	}
}

std::shared_ptr<ICharacterEntity> CGameLogic::GetUnitStandingAt(const EntityPos& pos) const
{
	std::shared_ptr<ICharacterEntity> spEntity;
	// The container treats a cell outside its grid as a fault that shuts the
	// game down, so only cells of the world are asked about.
	if (m_pEntityManager == nullptr || m_pWorldMap == nullptr || m_pWorldMap->GetBlock(pos) == nullptr)
		return spEntity;
	// A unit is also filed under the cell it is stepping into; only the one
	// whose own cell this is stands here.
	if (!m_pEntityManager->GetEntity(pos, spEntity) || spEntity->GetPosition() != pos)
		spEntity.reset();
	return spEntity;
}

void CGameLogic::OnEnemyControlPointDestroyed(const EntityPos& pos)
{
	// Looked up before anything is counted, so a core reported twice scores and is announced only
	// once.
	auto itCore = m_setEnemyControlCores.find(pos);
	if (itCore == m_setEnemyControlCores.end())
	{
		CKelvraLog::GetInstance()->Warning("OnEnemyControlPointDestroyed called but no enemy control core registered!");
		return;
	}
	RaisePlayerStat(m_pPlayerTeam, ePlayerStatEnemyBasesNeutralised);
	AddToPlayStatistic(PlayStatistic::kEnemyBasesDisabled, 1);
	if (m_pSFX != nullptr)
		m_pSFX->AddEventMessageAt("Enemy building disabled!", pos, kMessagePlain);
	// The iterator is dead from here on. The base cell is worked out from pos below, so pos must
	// not refer to the erased element.
	m_setEnemyControlCores.erase(itCore);

	// The base around the core falls silent: its spawn points and alarm
	// sensors are switched off and forgotten.
	const uint32_t baseColumn = pos.x / kBaseCellColumns;
	const uint32_t baseRow = pos.y / kBaseCellRows;
	// Both loops step forward only past entries they keep, because erase already returns the next
	// one. The map is told before the erase, while the position can still be read from the entry,
	// and that call must not change the list being walked. Other control cores in the same base
	// cell are not consulted: losing one is enough.
	for (auto it = m_lstHostileSpawnPoints.begin(); it != m_lstHostileSpawnPoints.end();)
	{
		if (!IsInBaseCell(it->m_pos, baseColumn, baseRow))
		{
			++it;
			continue;
		}
		if (m_pWorldMap != nullptr)
			m_pWorldMap->DisableHumanSpawnPoint(it->m_pos);
		it = m_lstHostileSpawnPoints.erase(it);
	}
	// Only the sensor platforms go; m_lstEnemyAlarmCores is left as it is.
	for (auto it = m_lstHumanSensorPlatforms.begin(); it != m_lstHumanSensorPlatforms.end();)
	{
		if (!IsInBaseCell(*it, baseColumn, baseRow))
		{
			++it;
			continue;
		}
		if (m_pWorldMap != nullptr)
			m_pWorldMap->DisableHumanSensorPoint(*it);
		it = m_lstHumanSensorPlatforms.erase(it);
	}
}

void CGameLogic::OnEnemyAlarmPointDestroyed(const EntityPos& pos)
{
	const size_t before = m_lstEnemyAlarmCores.size();
	// Removes every equal entry, unlike RemovePosition, which stops at the first. An unchanged
	// size therefore means that nothing matched.
	m_lstEnemyAlarmCores.erase(std::remove(m_lstEnemyAlarmCores.begin(), m_lstEnemyAlarmCores.end(), pos),
	                           m_lstEnemyAlarmCores.end());
	if (m_lstEnemyAlarmCores.size() == before)
		CKelvraLog::GetInstance()->Warning("OnEnemyAlarmPointDestroyed called but no enemy alarm core registered!");
}

void CGameLogic::OnSpawnPointDestroyed(const EntityPos& pos, bool bFriendly)
{
	// Friendly points are plain positions while hostile ones carry a countdown, hence the two
	// helpers.
	const bool bRemoved =
		bFriendly ? RemovePosition(m_lstFriendlySpawnPoints, pos) : RemoveFirstSite(m_lstHostileSpawnPoints, pos);
	if (bRemoved)
		return;
	// Structures stamped over one another during generation replace spawn
	// points that are registered only once the world is ready; the
	// generation counts these and writes them once, not an Error a cell.
	const char* pszSide = bFriendly ? "friendly" : "hostile";
	// The first text leaves the position out, so it is the same for each cell of one side; the
	// second names the cell.
	LogCellError(FormatString("Unable to match %s spawn point", pszSide),
	             FormatString("Unable to match %s spawn point (%s) to list of active spawn points in world!", pszSide,
	                          PositionToText(pos).c_str()));
}

void CGameLogic::OnBlockRemovedUnderUnit(const EntityPos& pos)
{
	// Corpses fall too; the fall check hurts only live units.
	if (std::shared_ptr<ICharacterEntity> spEntity = GetUnitStandingAt(pos))
		spEntity->CheckFall();
}

void CGameLogic::OnBiomassTreeDestroyed(const EntityPos& pos)
{
	// The result is dropped: a tree that was not registered leaves no log entry. Totems below are
	// handled the same way.
	RemoveFirstSite(m_lstBiomassTrees, pos);
}

void CGameLogic::OnHealingTotemDestroyed(const EntityPos& pos)
{
	RemoveFirstSite(m_lstHealingTotems, pos);
}

void CGameLogic::OnExplosiveDestroyed(const EntityPos& pos, uint32_t strength)
{
	AddToPlayStatistic(PlayStatistic::kSecondaryExplosions, 1);
	// A draw of 20 gives 20 % 9 = 2 and so a delay of 8.
	const uint32_t delay = kSecondaryExplosionDelay + static_cast<uint32_t>(Rand()) % kSecondaryExplosionSpread;
	// Queued rather than set off here, since this can be reached while the queue is being walked;
	// appending to a list leaves the walk's iterators valid.
	m_lstQueuedExplosions.push_back({delay, strength, pos});
}

void CGameLogic::OnBlockFlooded(const EntityPos& pos)
{
	// Levels count downwards, so a unit on a block stands at z - 1: flooding a block on level 5
	// drowns the unit on level 4. Level 0 has nothing above it.
	if (pos.z == 0)
	{
		CKelvraLog::GetInstance()->Error("OnBlockFlooded notification with invalid Z level");
		return;
	}
	std::shared_ptr<ICharacterEntity> spEntity = GetUnitStandingAt(EntityPos(pos.x, pos.y, pos.z - 1));
	// A corpse has died already: drowning it again would report a second death.
	if (!spEntity || spEntity->IsDead())
		return;
	const bool bPlayerUnit = spEntity->IsPlayerControlled();
	// The hit equals the health the unit has left, so one with 35 health takes 35. Units of either
	// side are hit, but only the player's are counted below.
	spEntity->TakeHit(spEntity->GetStats().m_uiCurrentHealth, false);
	if (bPlayerUnit)
		AddToPlayStatistic(PlayStatistic::kFriendlyUnitsDrowned, 1);
}

void CGameLogic::OnPortablePowerCoreDestroyed(const EntityPos& pos)
{
	if (!RemovePosition(m_lstPortablePowerCores, pos))
		CKelvraLog::GetInstance()->Warning("OnPortablePowerCoreDestroyed called, but location not found in collection");
}

void CGameLogic::OnLongRangeTransportPadDestroyed(const EntityPos& pos)
{
	if (!RemovePosition(m_lstLongRangeTransportPads, pos))
		CKelvraLog::GetInstance()->Warning(
			"OnLongRangeTransportPadDestroyed called, but location not found in collection");
}

void CGameLogic::OnSensorPlatformDestroyed(const EntityPos& pos)
{
	if (!RemovePosition(m_lstSensorPlatforms, pos))
		CKelvraLog::GetInstance()->Warning("OnSensorPlatformDestroyed called, but location not found in collection");
}

// The changeable counterpart of GetSiloPositions, for taking silos out. It logs nothing: a value
// that no case names ends up at the rare minerals list, so callers must pass a real resource.
std::vector<EntityPos>& CGameLogic::GetSiloList(EResourceType resource)
{
	switch (resource)
	{
	case eResourceBiomass: return m_lstBiomassSilos;
	case eResourceDirt: return m_lstDirtSilos;
	case eResourceSand: return m_lstSandSilos;
	case eResourceIce: return m_lstIceSilos;
	case eResourceStone: return m_lstStoneSilos;
	case eResourceMinerals: return m_lstMineralsSilos;
	case eResourceRareMinerals: break;
	}
	return m_lstRareMineralsSilos;
}

// A silo that was not registered only adds a warning; the stock check and the message still
// follow.
void CGameLogic::OnSiloDestroyed(EResourceType resource, const EntityPos& pos, const SiloLossTexts& texts)
{
	if (!RemovePosition(GetSiloList(resource), pos))
		CKelvraLog::GetInstance()->Warning(texts.pszNotFound);

	// Must be read after the removal, so that the lost silo no longer counts. With two silos the
	// capacity is 350 and with one left it is 200, so a stock of 320 loses 120 and a stock of 180
	// loses nothing.
	const uint32_t capacity = GetStorageCapacity(resource);
	std::string message = texts.pszDestroyed;
	uint32_t kind = kMessageWarning;
	if (m_pPlayerTeam != nullptr)
	{
		const uint32_t available = m_pPlayerTeam->GetAvailableAmount(resource);
		if (available > capacity)
		{
			const uint32_t lost = available - capacity;
			message += " " + std::to_string(lost) + texts.pszLost;
			m_pPlayerTeam->Spend(resource, lost);
			// The message is raised from a warning to an alert only when stock was really thrown
			// away.
			kind = kMessageAlert;
		}
	}
	if (m_pSFX != nullptr)
		m_pSFX->AddEventMessage(message, kind);
}

void CGameLogic::OnBiomassVatDestroyed(const EntityPos& pos)
{
	// The texts follow the field order of SiloLossTexts. The last one starts with a space because
	// the amount is put straight in front of it, as in "Biomass Silo destroyed!! 120 biomass
	// lost!".
	OnSiloDestroyed(eResourceBiomass, pos,
	                {"OnBiomassVatDestroyed called, but location not found in collection", "Biomass Silo destroyed!!",
	                 " biomass lost!"});
}

void CGameLogic::OnDirtVatDestroyed(const EntityPos& pos)
{
	OnSiloDestroyed(eResourceDirt, pos,
	                {"OnDirtVatDestroyed called, but location not found in collection", "Dirt Silo destroyed!!",
	                 " dirt lost!"});
}

void CGameLogic::OnSandVatDestroyed(const EntityPos& pos)
{
	OnSiloDestroyed(eResourceSand, pos,
	                {"OnSandVatDestroyed called, but location not found in collection", "Sand Silo destroyed!!",
	                 " sand lost!"});
}

void CGameLogic::OnStoneVatDestroyed(const EntityPos& pos)
{
	OnSiloDestroyed(eResourceStone, pos,
	                {"OnStoneVatDestroyed called, but location not found in collection", "Stone Silo destroyed!!",
	                 " stone lost!"});
}

void CGameLogic::OnSnowVatDestroyed(const EntityPos& pos)
{
	// Snow vats are registered in the ice list, so the ice stock is the one that shrinks.
	OnSiloDestroyed(eResourceIce, pos,
	                {"OnSnowVatDestroyed called, but location not found in collection", "Ice Silo destroyed!!",
	                 " ice lost!"});
}

void CGameLogic::OnMineralsVatDestroyed(const EntityPos& pos)
{
	OnSiloDestroyed(eResourceMinerals, pos,
	                {"OnMineralsVatDestroyed called, but location not found in collection",
	                 "Minerals Silo destroyed!!", " minerals lost!"});
}

void CGameLogic::OnRareMineralsVatDestroyed(const EntityPos& pos)
{
	OnSiloDestroyed(eResourceRareMinerals, pos,
	                {"OnRareMineralsVatDestroyed called, but location not found in collection",
	                 "Rare Minerals Silo destroyed!!", " rare minerals lost!"});
}

void CGameLogic::OnPortablePowerCoreAttacked(const EntityPos& pos)
{
	RaiseCoreAttackAlert(pos);
}

void CGameLogic::OnEnemyBaseAlarmTriggered(uint32_t baseColumn, uint32_t baseRow)
{
	// An alarm that is still ringing is not tripped again: it only rings on.
	if (!IsBaseAlarmActive(baseColumn, baseRow))
	{
		RaisePlayerStat(m_pPlayerTeam, ePlayerStatAlarmsTriggered);
		AddToPlayStatistic(PlayStatistic::kAlarmsTripped, 1);
	}
	// Has to come after the test above: refreshed first, the alarm would already look active and
	// no new alarm would be counted.
	RefreshBaseAlarm(baseColumn, baseRow);
	// Called on each trigger, even while the alarm rings; what holds back repeated help is the
	// countdown of each spawn point.
	SpawnAlarmReinforcements(baseColumn, baseRow);
}

void CGameLogic::SpawnAlarmReinforcements(uint32_t baseColumn, uint32_t baseRow)
{
	if (m_pEntityManager == nullptr)
		return;
	// The subtraction is unsigned and relies on the player's units being part of the full list.
	const size_t enemies = m_pEntityManager->GetEntities().size() - m_pEntityManager->GetPlayerEntities().size();
	// Tested once, before the loop, so a single alarm can pass the limit by as many units as the
	// base has ready points.
	if (enemies >= kAlarmSpawnLimit)
		return;
	for (CountdownSite& site : m_lstHostileSpawnPoints)
	{
		if (!IsInBaseCell(site.m_pos, baseColumn, baseRow) || site.m_uiCountdown > kAlarmSpawnReadyCountdown)
			continue;
		// Reset before the spawn is tried, so a blocked point has to wait again as well. A draw of
		// 4500 gives 4500 % 2001 = 498 and a countdown of 3498, which must fall by 498 before the
		// point answers again.
		site.m_uiCountdown = kAlarmSpawnReadyCountdown + static_cast<uint32_t>(Rand()) % kAlarmSpawnCountdownSpread;
		// Gives 1 to 10: five in ten are troopers, four engineers and one a heavy.
		const uint32_t kind = static_cast<uint32_t>(Rand()) % 10 + 1;
		// A point where nobody can stand just calls no one.
		if (kind <= 5)
			m_pEntityManager->SpawnHumanTrooper(site.m_pos);
		else if (kind <= 9)
			m_pEntityManager->SpawnHumanEngineer(site.m_pos);
		else
			m_pEntityManager->SpawnHumanHeavy(site.m_pos);
	}
}

void CGameLogic::OnHumanSensorPlatformDestroyed(const EntityPos& pos)
{
	// Sensors of a base whose control core fell first have already been dropped, so a later report
	// for one of them ends in this warning.
	if (!RemovePosition(m_lstHumanSensorPlatforms, pos))
		CKelvraLog::GetInstance()->Warning(
			"OnHumanSensorPlatformDestroyed called, but location not found in collection");
}
