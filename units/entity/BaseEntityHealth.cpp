/*
 * Changes a unit's health and energy and carries out its death. Zero health is what marks a unit
 * as dead, and hits, falls and healing all test for it first, so a corpse is neither hurt nor
 * revived here. TakeHit and ApplyFallDamage call Die once the damage reaches the remaining health,
 * then add the messages and the sound themselves. Gains in health and energy stop at the unit's
 * maximum.
 */
#include "units/entity/BaseEntity.h"

#include <algorithm>
#include <string>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/manager/EntityEffects.h"
#include "units/manager/EntityManager.h"
#include "world/SFXInterface.h"
#include "world/rules/Team.h"

namespace
{
constexpr uint32_t kFallDamagePerLevel = 15;
constexpr uint32_t kRegenerationEnergyCost = 300;
constexpr uint32_t kRegenerationBiomassCost = 2;

// Event-log kinds of the game screen.
constexpr uint32_t kEventWarning = 2;
constexpr uint32_t kEventQuietWarning = 3;

// Floating-text styles.
constexpr uint32_t kTextGain = 0;
constexpr uint32_t kTextNotice = 1;
constexpr uint32_t kTextWarning = 2;

ISFXInterface* SFXOf(const CEntityManager* pManager)
{
	return pManager ? pManager->GetSFXInterface() : nullptr;
}

// A sum held at the maximum; amounts may be as large as the type allows.
uint32_t AddHeldAt(uint32_t value, uint64_t amount, uint32_t maximum)
{
	// The 64-bit amount makes the sum 64-bit too, so even the largest amount cannot wrap. A value
	// already over the maximum is brought down to it.
	return static_cast<uint32_t>(std::min<uint64_t>(value + amount, maximum));
}
}

// ---- death ----------------------------------------------------------------------

void CBaseEntity::Die()
{
	// Set first, so IsDead already answers true while the rest of the cleanup runs.
	m_Stats.m_uiCurrentHealth = 0;
	CancelTasks();
	ReleaseReservedPosition();
	// A corpse aims at nobody and heals nobody.
	ReleaseUnitReferences();
	m_dStepVelocityX = 0.0;
	m_dStepVelocityY = 0.0;
	m_dDrawOffsetX = 0.0;
	m_dDrawOffsetY = 0.0;
	m_bStepUp = false;
	m_bStepDown = false;
}

bool CBaseEntity::IsDead() const
{
	return m_Stats.m_uiCurrentHealth == 0;
}

// Explosions and floods hit corpses too: a dead unit is left alone, so its
// death, sound and count happen once.
void CBaseEntity::TakeHit(uint32_t damage, bool bCritical)
{
	if (IsDead())
		return;
	OnUnderFire();
	m_uSinceHitCount = 0;
	if (!IsPlayerControlled())
		m_uSnapshotCounter = 0;

	// Kept in 64 bits because a critical hit can exceed what the damage type holds.
	uint64_t dealt = damage;
	if (damage == 0)
	{
		// A blocked hit costs no health but still resets the counters above and leads to
		// ReactToThreat.
		AddFloatingTextMessage(m_lstFloatingTexts, "Blocked!", kTextNotice);
	}
	else
	{
		if (bCritical)
		{
			// Half as much again, rounded down: 25 becomes 37.
			dealt = static_cast<uint64_t>(damage) + damage / 2;
			AddFloatingTextMessage(m_lstFloatingTexts, "CRITICAL!", kTextWarning);
		}
		// Damage equal to the health kills. Past this test the damage is smaller than the health,
		// so the cast and the subtraction below lose nothing.
		if (m_Stats.m_uiCurrentHealth <= dealt)
		{
			Die();
			ISFXInterface* pSFX = SFXOf(m_pEntityManager);
			if (IsPlayerControlled())
			{
				if (pSFX)
					pSFX->AddEventMessageAt(m_strName + " was killed!", GetPosition(), kEventQuietWarning);
				if (m_pTeam && m_pTeam->GetStats())
					++(*m_pTeam->GetStats())[ePlayerStatUnitsLost];
			}
			if (pSFX)
				pSFX->PlaySoundEffect(m_eDeathSound, GetPosition());
			return;
		}
		m_Stats.m_uiCurrentHealth = std::min(m_Stats.m_uiCurrentHealth - static_cast<uint32_t>(dealt),
		                                     m_Stats.m_uiLevelHealth);
	}
	// Only survivors get here; a killed unit has returned above.
	ReactToThreat();
}

void CBaseEntity::ApplyFallDamage(uint32_t levels)
{
	if (IsDead())
		return;
	// A fall of 3 levels does 45 damage, which kills a unit at 45 health and leaves one at 46 with
	// 1.
	const uint64_t damage = static_cast<uint64_t>(levels) * kFallDamagePerLevel;
	m_uSinceHitCount = 0;
	ISFXInterface* pSFX = SFXOf(m_pEntityManager);
	if (m_Stats.m_uiCurrentHealth <= damage)
	{
		// A fall is no loss to the enemy: the units-lost count stays.
		Die();
		if (pSFX && IsPlayerControlled())
			pSFX->AddEventMessageAt(m_strName + " fell to their death!", GetPosition(), kEventQuietWarning);
		if (pSFX)
			pSFX->PlaySoundEffect(m_eDeathSound, GetPosition());
		return;
	}
	if (pSFX && IsPlayerControlled())
		pSFX->AddEventMessageAt(m_strName + " fell and took damage", GetPosition(), kEventQuietWarning);
	m_Stats.m_uiCurrentHealth = std::min(m_Stats.m_uiCurrentHealth - static_cast<uint32_t>(damage),
	                                     m_Stats.m_uiLevelHealth);
}

// Used where a unit is taken out of play (a mutation replaces it): silent,
// and once only like every death.
void CBaseEntity::Kill()
{
	if (IsDead())
		return;
	Die();
}

// ---- healing ----------------------------------------------------------------------

void CBaseEntity::PlayHealingEffect()
{
	if (!m_pEntityEffects)
		return;
	m_pEntityEffects->m_uAnimationHandle = 0;
	m_pEntityEffects->PlayEffect(kEffectHealing);
}

void CBaseEntity::Heal(uint32_t amount)
{
	if (IsDead())
		return;
	m_uSinceHitCount = 0;
	m_Stats.m_uiCurrentHealth = AddHeldAt(m_Stats.m_uiCurrentHealth, amount, m_Stats.m_uiLevelHealth);
	PlayHealingEffect();
	AddFloatingTextMessage(m_lstFloatingTexts, FormatString("+%u HP", amount), kTextGain);
}

// Works on the unit passed in, through its stats. Unlike Heal it plays no effect and leaves the
// since-hit count alone.
void CBaseEntity::ApplyHealing(ICharacterEntity& unit, uint32_t amount)
{
	if (unit.IsDead())
		return;
	EntityStats& stats = unit.GetStats();
	stats.m_uiCurrentHealth = AddHeldAt(stats.m_uiCurrentHealth, amount, stats.m_uiLevelHealth);
	AddFloatingTextMessage(unit.GetFloatingTextList(), "+" + std::to_string(amount) + " HP", kTextGain);
}

void CBaseEntity::RegenerateHealth()
{
	// Energy of exactly 300 is enough, 299 is not.
	if (IsDead() || m_Stats.m_uiCurrentHealth >= m_Stats.m_uiLevelHealth ||
	    m_Stats.m_uiCurrentEnergy < kRegenerationEnergyCost)
		return;
	if (!m_pTeam)
	{
		CKelvraLog::GetInstance()->Error("RegenerateHealth called for a unit without a team");
		return;
	}
	if (m_pTeam->GetAvailableAmount(eResourceBiomass) < kRegenerationBiomassCost)
	{
		if (ISFXInterface* pSFX = SFXOf(m_pEntityManager))
			pSFX->AddEventMessageAt("Insufficient biomass to use health regeneration!", GetPosition(), kEventWarning);
		return;
	}
	// Paid only after every check has passed, so a refused regeneration costs neither biomass nor
	// energy.
	m_pTeam->SpendBiomass(kRegenerationBiomassCost);
	AddFloatingTextMessage(m_lstFloatingTexts, FormatString("-%u Biomass", kRegenerationBiomassCost), kTextWarning);
	AddFloatingTextMessage(m_lstFloatingTexts, FormatString("-%u Energy", kRegenerationEnergyCost), kTextWarning);
	m_Stats.m_uiCurrentEnergy = std::min(m_Stats.m_uiCurrentEnergy - kRegenerationEnergyCost, m_Stats.m_uiLevelEnergy);
	// Grows with rank: 25 at level 1 and 35 at level 3.
	Heal(m_Stats.m_uiLevel * 5 + 20);
}

// ---- energy -----------------------------------------------------------------------

void CBaseEntity::ConsumeEnergy(uint32_t amount)
{
	// Asking for more than is left empties the store instead of wrapping the unsigned value.
	if (amount >= m_Stats.m_uiCurrentEnergy)
		m_Stats.m_uiCurrentEnergy = 0;
	else
		m_Stats.m_uiCurrentEnergy = std::min(m_Stats.m_uiCurrentEnergy - amount, m_Stats.m_uiLevelEnergy);
}

// At most a fifth of the maximum; exact, so 20 % itself counts.
bool CBaseEntity::IsLowEnergy() const
{
	return static_cast<uint64_t>(m_Stats.m_uiCurrentEnergy) * 5 <= m_Stats.m_uiLevelEnergy;
}

// A tenth of the stamina, rounded up, per think.
void CBaseEntity::RegenerateEnergy()
{
	// Energy above the maximum is left as it is here, while ConsumeEnergy would cut it back.
	if (m_Stats.m_uiCurrentEnergy >= m_Stats.m_uiLevelEnergy)
		return;
	// Adding 9 does the rounding up: a stamina of 40 gives 4 and 41 gives 5.
	const uint64_t regained = (static_cast<uint64_t>(m_Stats.m_uiLevelStamina) + 9) / 10;
	m_Stats.m_uiCurrentEnergy = AddHeldAt(m_Stats.m_uiCurrentEnergy, regained, m_Stats.m_uiLevelEnergy);
}
