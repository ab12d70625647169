/*
 * Turns collected objects, loot boxes and corpses into resources, experience, healing or map
 * knowledge. A pick-up clears the block's sprite, then either stores a resource bundle or, for a
 * loot box, rolls a number whose outcome one switch applies. Bundles reach the rules object
 * through a shared helper, while texts and particles are separate calls, so a missing effects
 * interface does not stop the storing. The last method reveals what a player unit sees and
 * remembers position and facing to skip repeats.
 */
#include "units/entity/BaseEntity.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/entity/LootTable.h"
#include "units/manager/EntityManager.h"
#include "world/BlockTypes.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldBlock.h"
#include "world/WorldMap.h"
#include "world/WorldSprites.h"
#include "world/rules/GameLogic.h"

namespace
{
constexpr uint32_t kTrapExplosionPower = 20;
constexpr uint32_t kEventInformation = 1;
constexpr uint32_t kTextGain = 0;
constexpr uint32_t kTextWarning = 2;

ISFXInterface* SFXOf(const CEntityManager* pManager)
{
	return pManager ? pManager->GetSFXInterface() : nullptr;
}

// A unit's position names the solid block it stands on, so effects meant for the unit itself go
// one level higher.
EntityPos OneLevelUp(const EntityPos& pos)
{
	return EntityPos(pos.x, pos.y, pos.z + 1);
}

// Every gain goes to the rules object, which stores it in the player's silos.
void StoreResources(const CEntityManager* pManager, const ResourceAmounts& amounts, const char* szCaller)
{
	// A missing manager is treated like missing rules: the amounts are dropped, the error names
	// the caller, and the caller goes on.
	CGameLogic* pGameLogic = pManager ? pManager->GetGameLogic() : nullptr;
	if (!pGameLogic)
	{
		CKelvraLog::GetInstance()->Error(std::string(szCaller) + " has no rules object to store resources in");
		return;
	}
	pGameLogic->AddResources(amounts);
}

// One of three mixes, each of three amounts of 10 to 30, drawn in the order
// listed.
ResourceAmounts RollResourceCache()
{
	static constexpr EResourceType kMixes[3][3] = {
		{eResourceStone, eResourceMinerals, eResourceRareMinerals},
		{eResourceIce, eResourceBiomass, eResourceSand},
		{eResourceDirt, eResourceBiomass, eResourceStone},
	};
	ResourceAmounts bundle;
	const uint32_t mix = static_cast<uint32_t>(Rand()) % 3;
	for (const EResourceType resource : kMixes[mix])
		bundle[resource] = static_cast<uint32_t>(Rand()) % 21 + 10;
	return bundle;
}
}

// ---- pick-ups -------------------------------------------------------------------

void CBaseEntity::PickUpObject(CWorldBlock* pBlock)
{
	if (!pBlock || !IsCollectableObjectType(pBlock->GetSprite()))
		return;
	const EWorldSprites sprite = pBlock->GetSprite();
	// Cleared before anything is granted, so the same object cannot be collected twice; the copy
	// above keeps its kind.
	pBlock->SetSprite(eSpriteNone);

	if (sprite == eSpriteLootBox)
	{
		// Only the first of the two human base codes counts as a base here.
		if (IsPlayerControlled() && pBlock->GetType() == eBlockHumanBase)
			AddToPlayStatistic(PlayStatistic::kLootCratesInBasesFound, 1);
		// RollLoot returns at once for a human unit, which therefore uses up the box and gains
		// nothing.
		RollLoot();
		return;
	}

	const ResourceAmounts bundle = RollSpriteYield(sprite);
	StoreResources(m_pEntityManager, bundle, "PickUpObject");
	if (ISFXInterface* pSFX = SFXOf(m_pEntityManager))
		pSFX->CreateYieldParticles(OneLevelUp(GetPosition()), bundle);
	if (IsPlayerControlled())
		ShowResourceGains(bundle, *this);
}

// ---- loot -----------------------------------------------------------------------

void CBaseEntity::RollLoot()
{
	if (!IsPlayerControlled())
		return;
	if (ISFXInterface* pSFX = SFXOf(m_pEntityManager))
		pSFX->CreateHitParticles(OneLevelUp(GetPosition()));
	ApplyLootOutcome(static_cast<uint32_t>(Rand()) % kLootRollMax + 1);
}

void CBaseEntity::ApplyLootOutcome(uint32_t roll)
{
	if (roll < 1 || roll > kLootRollMax)
	{
		CKelvraLog::GetInstance()->Error(FormatString("ApplyLootOutcome: roll %u is outside 1 to 100", roll));
		return;
	}
	ISFXInterface* pSFX = SFXOf(m_pEntityManager);
	CWorldMap* pWorldMap = m_pEntityManager ? m_pEntityManager->GetWorldMap() : nullptr;
	const ELootOutcome outcome = GetLootOutcome(roll);
	switch (outcome)
	{
	case eLootTrap:
		// No health is taken here; without an effects interface the trap leaves just the text and
		// the statistic.
		if (pSFX)
			pSFX->CreateExplosion(GetPosition(), kTrapExplosionPower);
		AddFloatingTextMessage(m_lstFloatingTexts, "Trapped!!", kTextWarning);
		AddToPlayStatistic(PlayStatistic::kTrappedCrates, 1);
		break;
	case eLootRevealLocal:
		if (pWorldMap)
			pWorldMap->RevealArea(GetPosition());
		break;
	case eLootRevealWorld:
		AddToPlayStatistic(PlayStatistic::kRevealWorldCrates, 1);
		if (pWorldMap)
			pWorldMap->RevealAll();
		break;
	case eLootHealUnit:
		m_Stats.m_uiCurrentHealth = m_Stats.m_uiLevelHealth;
		AddFloatingTextMessage(m_lstFloatingTexts, "Healed!", kTextGain);
		break;
	case eLootHealAll:
		if (m_pEntityManager)
			m_pEntityManager->HealAllPlayerUnits();
		break;
	case eLootResourceCache:
	{
		// Rolled once and kept, so the stored amounts, the texts and the particles agree. The
		// braces give the variable a scope that later case labels do not jump into.
		const ResourceAmounts bundle = RollResourceCache();
		StoreResources(m_pEntityManager, bundle, "ApplyLootOutcome");
		ShowResourceGains(bundle, *this);
		if (pSFX)
			pSFX->CreateYieldParticles(OneLevelUp(GetPosition()), bundle);
		AddToPlayStatistic(PlayStatistic::kResourceStashLootCrates, 1);
		break;
	}
	case eLootExperience:
		AddExperience(static_cast<uint32_t>(Rand()) % 21 + 20);
		AddFloatingTextMessage(m_lstFloatingTexts, "XP gained!", kTextGain);
		break;
	case eLootPromotion:
		// Level x 100 is what a level needs for the next one; at the top rank,
		// where no next level exists, the unit gets the same 500 as plain
		// experience.
		AddExperience(m_Stats.m_uiLevel * 100);
		AddFloatingTextMessage(m_lstFloatingTexts, "Promoted!", kTextGain);
		AddToPlayStatistic(PlayStatistic::kPromotionCrates, 1);
		break;
	}
	// Shared by the outcomes, so a case has to leave the switch with break; a return would lose
	// the message.
	if (pSFX)
		pSFX->AddEventMessageAt(GetLootEventText(outcome), GetPosition(), kEventInformation);
}

// ---- resources ------------------------------------------------------------------

void CBaseEntity::CollectResources(const ResourceAmounts& amounts)
{
	StoreResources(m_pEntityManager, amounts, "CollectResources");
	if (IsPlayerControlled())
	{
		ShowResourceGains(amounts, *this);
		AddExperience(1);
	}
	// The level test also guards the unsigned amount below: level 3 heals 5 and level 4 heals 10,
	// but level 1 would compute 5 - 10 and wrap to a huge number.
	if (!IsDead() && m_Stats.m_uiCurrentHealth < m_Stats.m_uiLevelHealth && m_Stats.m_uiLevel >= 3)
	{
		ApplyHealing(*this, m_Stats.m_uiLevel * 5 - 10);
		PlayHealingEffect();
	}
}

// The alien yield, which the trooper shares: some biomass, then one of dirt,
// minerals or rare minerals.
ResourceAmounts CBaseEntity::GenerateCorpseResources()
{
	ResourceAmounts bundle;
	bundle[eResourceBiomass] = static_cast<uint32_t>(Rand()) % 10 + 1;
	switch (static_cast<uint32_t>(Rand()) % 3 + 1)
	{
	// The masks give 0 to 3 for dirt and rare minerals, so either may come to nothing, while
	// minerals run from 1 to 8.
	case 1: bundle[eResourceDirt] = static_cast<uint32_t>(Rand()) & 3; break;
	case 2: bundle[eResourceMinerals] = (static_cast<uint32_t>(Rand()) & 7) + 1; break;
	default: bundle[eResourceRareMinerals] = static_cast<uint32_t>(Rand()) & 3; break;
	}
	return bundle;
}

// ---- detection ------------------------------------------------------------------

void CBaseEntity::DetectEnemyCoresAround(bool bForce)
{
	if (!IsPlayerControlled() || IsDead() || !m_pEntityManager)
		return;
	// Perception is not compared, so a change in it on the same spot takes effect through bForce
	// or after the next move or turn.
	if (!bForce && GetPosition() == m_RevealedPosition && m_uFacing == m_uRevealedFacing)
		return;
	m_RevealedPosition = GetPosition();
	m_uRevealedFacing = m_uFacing;
	m_pEntityManager->RevealVisibleArea(m_RevealedPosition, m_uFacing, m_Stats.m_uiLevelPerception);
}
