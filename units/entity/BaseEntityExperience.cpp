/*
 * Turns kills and experience into rank. AddKill goes through AddExperience, which adds to the
 * team's score, raises the level if enough has been gathered and then shows the result.
 * SetXPAndLevel writes both values directly, with no score, text or effect. Both recalculate the
 * derived stats after changing the level, so the stats follow the rank.
 */
#include "units/entity/BaseEntity.h"

#include <algorithm>
#include <string>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/entity/ExperienceRules.h"
#include "units/manager/EntityEffects.h"
#include "units/manager/EntityManager.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/rules/Team.h"

namespace
{
constexpr uint32_t kAlertThinks = 20;
constexpr uint32_t kEventInformation = 1;
constexpr uint32_t kTextGain = 0;
}

void CBaseEntity::AddExperience(uint32_t amount)
{
	if (IsDead())
		return;
	if (m_pTeam && m_pTeam->GetStats())
		(*m_pTeam->GetStats())[ePlayerStatScore] += amount;

	// Experience goes on growing at the top rank; it stops at the largest
	// value rather than wrap back to nothing.
	m_Stats.m_uiExperience = static_cast<uint32_t>(
		std::min<uint64_t>(static_cast<uint64_t>(m_Stats.m_uiExperience) + amount, 0xFFFFFFFFu));
	const uint32_t oldLevel = m_Stats.m_uiLevel;
	const uint32_t need = GetExperienceForNextLevel(m_Stats.m_uiLevel);
	// One level at most per call. If the next level needs 100 and the unit has 250, it rises once
	// and keeps 150, which counts at the next gain.
	if (m_Stats.m_uiLevel < kMaxUnitLevel && m_Stats.m_uiExperience >= need)
	{
		++m_Stats.m_uiLevel;
		m_Stats.m_uiExperience -= need;
		CalculateDerivedStats(m_Stats, true);
	}

	const bool bPlayer = IsPlayerControlled();
	if (bPlayer)
		AddFloatingTextMessage(m_lstFloatingTexts, "+" + std::to_string(amount) + " XP", kTextGain);
	if (m_Stats.m_uiLevel == oldLevel)
		return;
	PlayLevelEffect();
	if (!bPlayer)
		return;
	if (ISFXInterface* pSFX = m_pEntityManager ? m_pEntityManager->GetSFXInterface() : nullptr)
	{
		pSFX->AddEventMessageAt(m_strName + " has been promoted to level " + std::to_string(m_Stats.m_uiLevel),
		                        GetPosition(), kEventInformation);
		pSFX->PlaySoundEffect(eGameSoundLevelUp, GetPosition());
	}
	if (m_Stats.m_uiLevel == kMaxUnitLevel)
		AddToPlayStatistic(PlayStatistic::kPlayerUnitsReachedTopRank, 1);
}

void CBaseEntity::PlayLevelEffect()
{
	if (!m_pEntityEffects)
		return;
	m_pEntityEffects->m_uAnimationHandle = 0;
	m_pEntityEffects->PlayEffect(GetLevelEffectKind(m_Stats.m_uiLevel));
}

// A shooter that has died meanwhile gains no experience, since AddExperience returns early, but
// the kill is still counted.
void CBaseEntity::AddKill(uint32_t experience)
{
	AddExperience(experience);
	++m_Stats.m_uiKills;
	if (IsPlayerControlled() && m_pTeam && m_pTeam->GetStats())
		++(*m_pTeam->GetStats())[ePlayerStatKills];
}

// A level outside 1..5 (from a damaged saved file or a wrong caller) is held
// at the nearest rank, with an Error entry; the experience is taken as given.
void CBaseEntity::SetXPAndLevel(uint32_t experience, uint32_t level)
{
	const uint32_t heldLevel = std::clamp(level, kMinUnitLevel, kMaxUnitLevel);
	if (heldLevel != level)
		CKelvraLog::GetInstance()->Error(
			FormatString("SetXPAndLevel: level %u is outside 1 to 5, set to %u", level, heldLevel));
	m_Stats.m_uiExperience = experience;
	m_Stats.m_uiLevel = heldLevel;
	CalculateDerivedStats(m_Stats, false);
}

void CBaseEntity::SetAlerted(bool bAlerted)
{
	// Alerting again restarts the full count instead of adding to it, and false ends the alert at
	// once.
	m_uAlertTimer = bAlerted ? kAlertThinks : 0;
}
