/*
 * Advances the rules of a running game one tick at a time. Update is the entry point and calls the
 * steps in a fixed order; spawn points, trees and totems share one pattern, a countdown per site
 * that acts at zero and is then drawn afresh at random. Explosions, base alarms and core alerts
 * live in lists that their own steps age and prune, while other methods add to them or renew their
 * entries. The power core steps share m_uiLastCoreIntegrity, which the hit alert compares against
 * and the repair refreshes. The manager, map, effects and core block pointers may be null, and the
 * steps here check for that.
 */
#include <algorithm>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/manager/EntityManager.h"
#include "world/GridGeometry.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"

namespace
{
	constexpr uint32_t kPlainMessage = 0;

	constexpr uint32_t kCoreRepairInterval = 20;
	constexpr uint32_t kCloseCallIntegrity = 5;

	// The final blasts around a lost power core.
	constexpr uint32_t kCoreLossBlastPower = 120;
	constexpr uint32_t kCoreLossExplosions = 20;
	constexpr uint32_t kCoreLossExplosionInterval = 5;

	uint32_t Draw() { return static_cast<uint32_t>(Rand()); }

	// Both ends are included: a base of 40 and an extra of 20 draw from % 21, giving 40 to 60. The
	// extra must stay below the largest uint32_t, or extra + 1 wraps to 0 and the modulo divides
	// by zero.
	uint32_t RandomCountdown(uint32_t base, uint32_t extra) { return base + Draw() % (extra + 1); }

	// The chance in a hundred that a tree seeds a cell of the biome.
	uint32_t GetSeedingChance(EBiome biome)
	{
		switch (biome)
		{
		case eBiomeDesert: return 8;
		case eBiomeSnow: return 4;
		case eBiomeJungle: return 20;
		default: return 16;
		}
	}

	bool IsPlantableGround(EBlockType type)
	{
		return type == eBlockDirt || type == eBlockGrass || type == eBlockSand || type == eBlockSnow;
	}

	// What a seeded cell grows into; the same sprite when nothing grows.
	EWorldSprites GetSeededSprite(const CWorldBlock& block)
	{
		// Growth moves one stage per successful seeding. Stage 4 and unrelated sprites, the tree's
		// own among them, fall to the default and come back unchanged, which SeedBiomassTree reads
		// as nothing to do.
		switch (block.GetSprite())
		{
		case eSpriteBiomassPlantStage1: return eSpriteBiomassPlantStage2;
		case eSpriteBiomassPlantStage2: return eSpriteBiomassPlantStage3;
		case eSpriteBiomassPlantStage3: return eSpriteBiomassPlantStage4;
		case eSpriteNone: return IsPlantableGround(block.GetType()) ? eSpriteBiomassPlantStage1 : eSpriteNone;
		default: return block.GetSprite();
		}
	}

	EntityPos OneLevelUp(const EntityPos& pos) { return EntityPos(pos.x, pos.y, pos.z + 1); }
}

// ---- the tick ---------------------------------------------------------------

void CGameLogic::Update()
{
	// While the game is not running no countdown moves, so everything resumes where it stood.
	if (!m_bRunning)
		return;
	UpdateHostileSpawnPoints();
	UpdateBiomassTrees();
	UpdateHealingTotems();
	UpdateQueuedExplosions();
	UpdateSupplyShip();
	// The hit alert has to come before the repair: the repair overwrites the last known integrity,
	// and a drop on that very tick would otherwise become the new baseline without an alert.
	UpdateCoreHitAlert();
	UpdateCoreRepair();
	UpdateGameTips();
	UpdateDayNightCycle();
	UpdateCoreAttackAlerts();
	// Stops at the limit, so the counter cannot wrap round and look like a fresh hit. A hit found
	// earlier in this tick set it to 0, so it leaves this line as 1.
	if (m_uiTicksSinceCoreHit < kCoreHitAlertTicks)
		++m_uiTicksSinceCoreHit;
	UpdateBaseAlarms();
	UpdateCloseCallWatch();
}

uint32_t CGameLogic::CountNonPlayerUnits() const
{
	if (m_pEntityManager == nullptr)
		return 0;
	return static_cast<uint32_t>(m_pEntityManager->GetEntities().size() -
	                             m_pEntityManager->GetPlayerEntities().size());
}

void CGameLogic::SpawnHumanUnit(const EntityPos& pos)
{
	if (m_pEntityManager == nullptr)
		return;
	// A spawn that fails (the cell is not standable or is taken) simply
	// brings no one.
	const uint32_t kind = Draw() % 10 + 1;
	// The draw is 1 to 10: 1 to 5 bring a trooper, 6 to 9 an engineer and 10 a heavy.
	if (kind <= 5)
		m_pEntityManager->SpawnHumanTrooper(pos);
	else if (kind <= 9)
		m_pEntityManager->SpawnHumanEngineer(pos);
	else
		m_pEntityManager->SpawnHumanHeavy(pos);
}

void CGameLogic::UpdateHostileSpawnPoints()
{
	// A crowded world stops the clocks rather than skipping arrivals.
	if (CountNonPlayerUnits() >= kNonPlayerUnitsForSpawning)
		return;
	// The crowd limit is tested once before the walk, so several sites that fall due on the same
	// tick all get their arrival, even if the first one reaches the limit.
	for (CountdownSite& site : m_lstHostileSpawnPoints)
	{
		if (site.m_uiCountdown > 0)
			--site.m_uiCountdown;
		if (site.m_uiCountdown > 0)
			continue;
		// The clock restarts before the spawn and whatever its outcome, so a blocked site waits
		// another 3000 to 5000 ticks instead of trying again every tick.
		site.m_uiCountdown = RandomCountdown(3000, 2000);
		SpawnHumanUnit(site.m_pos);
	}
}

bool CGameLogic::IsSpriteAt(const EntityPos& pos, EWorldSprites sprite) const
{
	const CWorldBlock* pBlock = m_pWorldMap != nullptr ? m_pWorldMap->GetBlock(pos) : nullptr;
	return pBlock != nullptr && pBlock->GetSprite() == sprite;
}

void CGameLogic::UpdateBiomassTrees()
{
	// The index advances only past entries that stay. After an erase the next tree has moved into
	// slot i, and stepping on would skip its tick.
	for (size_t i = 0; i < m_lstBiomassTrees.size();)
	{
		CountdownSite& site = m_lstBiomassTrees[i];
		if (site.m_uiCountdown > 0)
			--site.m_uiCountdown;
		if (site.m_uiCountdown > 0)
		{
			++i;
			continue;
		}
		// The world reports a tree it takes away; one that went without a
		// report must not go on seeding from an empty cell.
		if (!IsSpriteAt(site.m_pos, eSpriteBiomassTree))
		{
			CKelvraLog::GetInstance()->Warning("Biomass tree at " + PositionToText(site.m_pos) +
			                                   " is gone; dropped from the registry");
			m_lstBiomassTrees.erase(m_lstBiomassTrees.begin() + static_cast<std::ptrdiff_t>(i));
			continue;
		}
		// site still refers into the list after this call, so nothing reached from the seeding may
		// add to or remove from m_lstBiomassTrees.
		SeedBiomassTree(site.m_pos);
		site.m_uiCountdown = RandomCountdown(200, 400);
		++i;
	}
}

void CGameLogic::UpdateHealingTotems()
{
	for (size_t i = 0; i < m_lstHealingTotems.size();)
	{
		CountdownSite& site = m_lstHealingTotems[i];
		if (site.m_uiCountdown > 0)
			--site.m_uiCountdown;
		if (site.m_uiCountdown > 0)
		{
			++i;
			continue;
		}
		if (!IsSpriteAt(site.m_pos, eSpriteHealingTotem))
		{
			CKelvraLog::GetInstance()->Warning("Healing totem at " + PositionToText(site.m_pos) +
			                                   " is gone; dropped from the registry");
			m_lstHealingTotems.erase(m_lstHealingTotems.begin() + static_cast<std::ptrdiff_t>(i));
			continue;
		}
		HealNearbyUnits(site.m_pos);
		// A totem heals once every 40 to 60 ticks. As with the trees, site must still be a valid
		// reference here, so healing may not change m_lstHealingTotems.
		site.m_uiCountdown = RandomCountdown(40, 20);
		++i;
	}
}

void CGameLogic::UpdateQueuedExplosions()
{
	// A blast can set off other explosives, which join the end of the queue
	// and are reached in this same walk; list iterators survive that.
	for (auto it = m_lstQueuedExplosions.begin(); it != m_lstQueuedExplosions.end();)
	{
		// An entry with delay 2 is passed over by two walks and goes off in the third. One
		// appended during this walk is counted down in it too, or goes off at once if its delay is
		// 0.
		if (it->m_uiDelay > 0)
		{
			--it->m_uiDelay;
			++it;
			continue;
		}
		const QueuedExplosion explosion = *it;
		if (m_pWorldMap != nullptr)
		{
			CWorldBlock* pBlock = m_pWorldMap->GetBlock(explosion.m_pos);
			if (pBlock != nullptr && pBlock->HasSprite())
				m_pWorldMap->DeregisterSpecialBlock(pBlock, explosion.m_pos, true);
		}
		if (m_pSFX != nullptr)
			m_pSFX->CreateExplosion(OneLevelUp(explosion.m_pos), explosion.m_uiStrength);
		// The next entry is taken only now, so that one the blast appended
		// behind the last is not missed.
		it = m_lstQueuedExplosions.erase(it);
	}
}

void CGameLogic::UpdateCoreHitAlert()
{
	if (m_pPowerCoreBlock == nullptr || m_pSFX == nullptr)
		return;
	// The last integrity is only refreshed with the repair, so the alert
	// repeats every tick until then.
	if (m_pPowerCoreBlock->GetIntegrity() < m_uiLastCoreIntegrity)
	{
		m_pSFX->OnPowercoreUnderAttack(m_posLanding);
		m_uiTicksSinceCoreHit = 0;
	}
}

void CGameLogic::UpdateCoreRepair()
{
	// Acts on every twentieth call. An integrity that fell from 40 to 37 is only recorded at the
	// first refresh; if it is still 37 at the next, it becomes 38. A core at 0 never mends.
	if (++m_uiCoreRepairCounter < kCoreRepairInterval)
		return;
	m_uiCoreRepairCounter = 0;
	if (m_pPowerCoreBlock == nullptr)
		return;
	const uint32_t integrity = m_pPowerCoreBlock->GetIntegrity();
	// Only a core left alone since the last refresh mends.
	if (integrity > 0 && integrity < CWorldBlock::kFullIntegrity && integrity == m_uiLastCoreIntegrity)
		m_pPowerCoreBlock->SetIntegrity(integrity + 1);
	m_uiLastCoreIntegrity = m_pPowerCoreBlock->GetIntegrity();
}

void CGameLogic::UpdateGameTips()
{
	if (m_pSFX == nullptr)
		return;
	// The countdown stays at 0 once due, so it must be restarted after posting, or a tip would
	// appear every tick. Without an effects interface the clock does not move at all.
	if (!m_GameTips.CountDown())
		return;
	m_pSFX->AddEventMessage(m_GameTips.ChooseTip(), kPlainMessage);
	m_GameTips.RestartCountdown();
}

void CGameLogic::UpdateCoreAttackAlerts()
{
	for (auto it = m_lstCoreAttackAlerts.begin(); it != m_lstCoreAttackAlerts.end();)
	{
		if (++it->m_uiAge >= kCoreAttackAlertTicks)
			it = m_lstCoreAttackAlerts.erase(it);
		else
			++it;
	}
}

// A two-state watch: it is armed when the integrity is 5 or less, or when no intact core is there,
// and it scores one close call when an intact core reaches full integrity. Scoring disarms it, so
// a core that stays full counts once.
void CGameLogic::UpdateCloseCallWatch()
{
	const bool bCoreIntact = m_pPowerCoreBlock != nullptr && m_pPowerCoreBlock->GetType() == eBlockPowerCore;
	if (!m_bCloseCallWatch)
	{
		if (!bCoreIntact || m_pPowerCoreBlock->GetIntegrity() <= kCloseCallIntegrity)
			m_bCloseCallWatch = true;
		return;
	}
	if (bCoreIntact && m_pPowerCoreBlock->GetIntegrity() == CWorldBlock::kFullIntegrity)
	{
		AddToPlayStatistic(PlayStatistic::kCloseCalls, 1);
		m_bCloseCallWatch = false;
	}
}

// ---- the power core -----------------------------------------------------------

bool CGameLogic::CheckPlayerPowerCoreDestroyed()
{
	// bCoreLost latches: the first call that finds another block type in the core's place runs the
	// sequence below, and later calls return here with the stored answer.
	if (m_bCoreLost || !m_bRunning || m_pPowerCoreBlock == nullptr ||
	    m_pPowerCoreBlock->GetType() == eBlockPowerCore)
		return m_bCoreLost;

	m_bCoreLost = true;
	if (m_pSFX != nullptr)
		m_pSFX->RevealWholeMap();
	// Drops pending blasts so that only the final series remains. This invalidates iterators into
	// the list, so it must not happen inside the walk of UpdateQueuedExplosions.
	m_lstQueuedExplosions.clear();
	const EntityPos core = GetPlayerPowerCorePos();
	if (m_pSFX != nullptr)
		m_pSFX->CreateExplosion(core, kCoreLossBlastPower);

	// Each blast lands 2 to 4 steps from the core on one of the eight
	// straight lines; they stand on the level below the core, so they go off
	// on its level.
	for (uint32_t i = 0; i < kCoreLossExplosions; ++i)
	{
		EntityPos pos(core.x, core.y, core.z - 1);
		const uint32_t steps = 2 + Draw() % 3;
		const uint32_t direction = Draw() & 7;
		for (uint32_t step = 0; step < steps; ++step)
			StepInDirection(pos, direction);
		const uint32_t strength = 20 + Draw() % 61;
		// Delays run 0, 5, 10 and so on up to 95, which spreads the blasts over time; strengths
		// lie between 20 and 80.
		m_lstQueuedExplosions.push_back({i * kCoreLossExplosionInterval, strength, pos});
	}

	if (m_pSFX != nullptr)
		m_pSFX->CentreOnPlayerPowerCore();
	return m_bCoreLost;
}

// ---- base alarms and core alerts ------------------------------------------------

bool CGameLogic::IsBaseAlarmActive(uint32_t baseColumn, uint32_t baseRow) const
{
	// An alarm that has reached 0 stays listed until the next UpdateBaseAlarms erases it, so the
	// countdown has to be tested as well as the base.
	return std::any_of(m_lstBaseAlarms.begin(), m_lstBaseAlarms.end(), [&](const BaseAlarm& alarm) {
		return alarm.m_uiBaseColumn == baseColumn && alarm.m_uiBaseRow == baseRow && alarm.m_uiCountdown > 0;
	});
}

// Keeps at most one entry per base: a repeated alarm restarts the full countdown instead of adding
// a second.
void CGameLogic::RefreshBaseAlarm(uint32_t baseColumn, uint32_t baseRow)
{
	for (BaseAlarm& alarm : m_lstBaseAlarms)
		if (alarm.m_uiBaseColumn == baseColumn && alarm.m_uiBaseRow == baseRow)
		{
			alarm.m_uiCountdown = kBaseAlarmTicks;
			return;
		}
	m_lstBaseAlarms.push_back({baseColumn, baseRow, kBaseAlarmTicks});
}

void CGameLogic::UpdateBaseAlarms()
{
	for (auto it = m_lstBaseAlarms.begin(); it != m_lstBaseAlarms.end();)
	{
		if (it->m_uiCountdown == 0)
		{
			it = m_lstBaseAlarms.erase(it);
			continue;
		}
		--it->m_uiCountdown;
		++it;
	}
}

void CGameLogic::RaiseCoreAttackAlert(const EntityPos& pos)
{
	// A renewed alert at the same position goes back to age 0, so it lasts kCoreAttackAlertTicks
	// from the latest attack and is never listed twice.
	for (CoreAttackAlert& alert : m_lstCoreAttackAlerts)
		if (alert.m_pos == pos)
		{
			alert.m_uiAge = 0;
			return;
		}
	m_lstCoreAttackAlerts.push_back({pos, 0});
}

// ---- trees and totems -----------------------------------------------------------

void CGameLogic::SeedBiomassTree(const EntityPos& treePos)
{
	if (m_pWorldMap == nullptr)
		return;
	const CWorldBlock* pTree = m_pWorldMap->GetBlock(treePos);
	if (pTree == nullptr || pTree->GetSprite() != eSpriteBiomassTree)
		return;
	// Unlit trees do not seed.
	if (GetBlockBrightness(*pTree, m_pWorldMap->GetAmbientLight()) <= kNightLight)
		return;

	std::vector<EntityPos> area;
	// Radius 3 covers the centre and rings 1 and 2, at most 1 + 8 + 16 = 25 cells, all on the
	// tree's own level.
	GetSurroundingPositions(treePos, 3, m_pWorldMap->GetExtent(), true, area);
	for (const EntityPos& pos : area)
	{
		CWorldBlock* pBlock = m_pWorldMap->GetBlock(pos);
		if (pBlock == nullptr)
			continue;
		const uint32_t roll = Draw() % 100 + 1;
		// The roll is 1 to 100 and passes when it does not exceed the chance, so a chance of 8
		// passes on 1 to 8.
		if (roll > GetSeedingChance(m_pWorldMap->GetBiomeAt(pos.x, pos.y)))
			continue;
		const EWorldSprites grown = GetSeededSprite(*pBlock);
		if (grown == pBlock->GetSprite())
			continue;
		pBlock->SetSprite(grown);
		if (m_pSFX != nullptr)
			m_pSFX->CreateResourceParticles(OneLevelUp(pos));
	}
}

void CGameLogic::HealNearbyUnits(const EntityPos& totemPos)
{
	if (m_pEntityManager == nullptr || !IsSpriteAt(totemPos, eSpriteHealingTotem))
		return;
	HealInjuredPlayerUnits(m_pEntityManager->GetVisibleEntitiesInRange(totemPos, kTotemRange, true), kTotemHealing);
}

void CGameLogic::HealInjuredPlayerUnits(const std::vector<VisibleEntity>& units, uint32_t amount)
{
	for (const VisibleEntity& visible : units)
	{
		ICharacterEntity* pUnit = visible.spEntity.get();
		if (pUnit == nullptr || !pUnit->IsPlayerControlled())
			continue;
		const EntityStats& stats = pUnit->GetStats();
		if (stats.m_uiCurrentHealth < stats.m_uiLevelHealth)
			pUnit->Heal(amount);
	}
}
