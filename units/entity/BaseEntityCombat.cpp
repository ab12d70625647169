// A unit's attack: its target, the attack and force-fire steps, one blast and
// the reload.
#include <algorithm>
#include <cmath>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/entity/BaseEntity.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "world/GridGeometry.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"

namespace
{
constexpr uint32_t kBlastEnergy = 10;
constexpr uint32_t kDarkestBrightness = 16;
constexpr uint32_t kSpottedNoticeKind = 1;
constexpr uint32_t kReloadTextStyle = 1;

// The cell a unit's body fills, where its shots start and end: one level
// above the block it stands on.
EntityPos BodyCell(const EntityPos& pos)
{
	return EntityPos(pos.x, pos.y, pos.z + 1);
}
}

// ---- attack target --------------------------------------------------------------

void CBaseEntity::SetAttackTarget(std::shared_ptr<ICharacterEntity> spTargetEntity)
{
	if (!spTargetEntity)
		CKelvraLog::GetInstance()->CriticalError("SetAttackTarget called with invalid spTargetEntity");
	// Naming the same target again changes nothing, so the queued tasks and the last seen position
	// survive repeated orders.
	if (spTargetEntity == m_spAttackTarget)
		return;
	// A human unit drops what it was doing; the player's orders stay queued.
	if (!IsPlayerControlled())
		CancelTasks();
	m_spAttackTarget = std::move(spTargetEntity);
	// Where the last target stood says nothing about the new one.
	m_LastSeenTargetPosition = EntityPos();
}

void CBaseEntity::AddForceFireTarget(const EntityPos& target)
{
	// ExecuteForceFire reads the front of this list, so targets are worked through in the order
	// they were added.
	m_lstForceFireTargets.push_back(target);
}

// Without a target this gives the default position, the same value that marks an unknown place in
// m_LastSeenTargetPosition.
EntityPos CBaseEntity::GetAttackTargetPosition() const
{
	if (!m_spAttackTarget)
		return EntityPos();
	return *m_spAttackTarget->GetSharedPosition();
}

bool CBaseEntity::HasAttackTarget() const
{
	return static_cast<bool>(m_spAttackTarget);
}

bool CBaseEntity::IsFiring() const
{
	return m_bFiring;
}

bool CBaseEntity::HasAimingLineOfSight(const EntityPos& from, const EntityPos& to, bool bObjectsBlock) const
{
	// Without an SFX interface nothing counts as visible, so ExecuteAttack ends the attack at its
	// next sight test.
	ISFXInterface* pSFX = m_pEntityManager ? m_pEntityManager->GetSFXInterface() : nullptr;
	if (pSFX == nullptr)
		return false;
	return pSFX->HasLineOfSight(from, to, true, 0, 0, 0, 0, true, bObjectsBlock);
}

bool CBaseEntity::CanSeeAttackTarget()
{
	// Cleared first, so a failed test leaves no position behind and ExecuteAttack has to test
	// again.
	m_LastSeenTargetPosition = EntityPos();
	if (!m_spAttackTarget)
		return false;
	const EntityPos targetPos = m_spAttackTarget->GetPosition();
	// Objects block the view of human units but not that of the player's units.
	if (!HasAimingLineOfSight(GetPosition(), targetPos, !IsPlayerControlled()))
		return false;
	m_LastSeenTargetPosition = targetPos;
	return true;
}

void CBaseEntity::RememberFacing()
{
	// Only the first facing is kept. A second turn during the same attack would otherwise
	// overwrite it with an aiming direction.
	if (!IsPlayerControlled() || m_bRestoreFacing)
		return;
	m_uSavedFacing = m_uFacing;
	m_bRestoreFacing = true;
}

// ---- attack and force-fire steps ------------------------------------------------

void CBaseEntity::ExecuteAttack()
{
	// Each call does one thing at most: end the attack, turn, wait, reload or fire. The tests
	// below stand in that order.
	if (!m_spAttackTarget || m_spAttackTarget->IsDead())
	{
		EndAttack();
		return;
	}
	const EntityPos targetPos = m_spAttackTarget->GetPosition();
	const GridDistance distance = GetGridDistance(targetPos, GetPosition(), false);

	// Sight is tested again only once the target has moved.
	if (!IsValidEntityPos(m_LastSeenTargetPosition) || m_LastSeenTargetPosition != targetPos)
	{
		// Success also records the target's position, which lets the next call skip this block
		// while the target stands still.
		if (!CanSeeAttackTarget())
		{
			EndAttack();
			return;
		}
		// A human gives up a target beyond twice its sight; the player's units
		// keep any target they see.
		if (!IsPlayerControlled() && distance.m_uiDistance > 2 * m_Stats.m_uiLevelPerception)
		{
			// With a perception of 12, a target 24 away is kept and one 25 away is dropped.
			EndAttack();
			return;
		}
	}

	// Tested before the delay, so a unit can follow its target round while the weapon is not
	// ready.
	if (distance.m_uiDirection != m_uFacing)
	{
		RememberFacing();
		TurnToFace(distance.m_uiDirection, true);
		return;
	}
	if (m_uActionDelay > 0)
		return;

	if (!IsPlayerControlled() && m_pEntityManager != nullptr)
	{
		// The player sees who is shooting.
		if (CWorldMap* pWorld = m_pEntityManager->GetWorldMap())
			pWorld->RevealBlock(GetPosition());
		ISFXInterface* pSFX = m_pEntityManager->GetSFXInterface();
		// SnapshotPosition stands first so that it runs even when there is no interface to show
		// the message.
		if (SnapshotPosition() && pSFX != nullptr)
			pSFX->AddEventMessageAt("Enemy " + GetName() + " spotted", GetPosition(), kSpottedNoticeKind);
	}

	if (m_Weapon.m_uiRoundsLoaded == 0)
		Reload();
	else
		FireAtTarget(targetPos, m_spAttackTarget);
}

// True means the order is finished, by a shot or by refusal. False means the unit is still
// turning, waiting or reloading and the step must be run again.
bool CBaseEntity::ExecuteForceFire()
{
	if (m_lstForceFireTargets.empty())
	{
		EndAttack();
		return true;
	}
	const EntityPos target = m_lstForceFireTargets.front();
	if (!IsValidEntityPos(target))
	{
		CKelvraLog::GetInstance()->Error("Force fire target not valid");
		EndAttack();
		return true;
	}
	if (!IsPlayerControlled())
	{
		CKelvraLog::GetInstance()->Error("Force fire instruction for nonplayer controlled unit");
		EndAttack();
		return true;
	}

	const GridDistance distance = GetGridDistance(target, GetPosition(), false);
	if (distance.m_uiDirection != m_uFacing)
	{
		RememberFacing();
		TurnToFace(distance.m_uiDirection, true);
		return false;
	}
	if (m_uActionDelay > 0)
		return false;
	if (m_Weapon.m_uiRoundsLoaded == 0)
	{
		Reload();
		return false;
	}
	// Ground is the target here, so there is no unit to be told of a miss.
	FireAtTarget(target, nullptr);
	return true;
}

// ---- one blast ------------------------------------------------------------------

double CBaseEntity::GetHitChance(const EntityPos& target) const
{
	const uint32_t steps = GetGridDistance(target, GetPosition(), false).m_uiDistance;
	// The chance falls with distance: at accuracy 80 it is 0.8 at 5 steps and 0.64 at 10. At 10
	// steps a tired unit has 0.48, and 0.24 if the target's cell is also at the darkest
	// brightness.
	double chance = std::pow(m_Stats.m_uiLevelAccuracy / 100.0, steps * 0.2);
	// Below a fifth of its energy a unit aims worse.
	if (5ull * m_Stats.m_uiCurrentEnergy < m_Stats.m_uiLevelEnergy)
		chance *= 0.75;
	// The light at the target counts, not the light at the shooter. Without a world this factor is
	// left out.
	const CWorldMap* pWorld = m_pEntityManager ? m_pEntityManager->GetWorldMap() : nullptr;
	const CWorldBlock* pBlock = pWorld ? pWorld->GetBlock(target) : nullptr;
	if (pBlock != nullptr &&
	    GetBlockBrightness(*pBlock, m_pEntityManager->GetWorldAmbientLightingLevel()) == kDarkestBrightness)
		chance *= 0.5;
	return chance;
}

void CBaseEntity::FireAtTarget(const EntityPos& target, const std::shared_ptr<ICharacterEntity>& spTarget)
{
	if (m_Weapon.m_uiRoundsLoaded > 0)
		--m_Weapon.m_uiRoundsLoaded;
	m_bFiring = true;
	SetActionDelay(m_Weapon.m_uiRateOfFire);

	uint32_t& energy = m_Stats.m_uiCurrentEnergy;
	// Energy of 10 or less drops to 0, so the unsigned subtraction cannot wrap.
	energy = energy <= kBlastEnergy ? 0 : std::min(energy - kBlastEnergy, m_Stats.m_uiLevelEnergy);

	// Worked out after the energy is paid, so the blast that tires a unit already suffers: 25 of
	// 100 becomes 15, which is below a fifth.
	const double chance = GetHitChance(target);
	// The roll runs from 1 to 100, so a chance of 0.5 hits on 1 to 50.
	const bool bHit = Rand() % 100 + 1 <= chance * 100.0;
	// A miss is reported at once; for a hit, the flag and the damage travel with the projectile.
	if (spTarget && !bHit)
		spTarget->OnAttacked();
	const uint32_t damage = RandomInRange(m_Weapon.m_uiMinDamage, m_Weapon.m_uiMaxDamage);

	// The projectile wants a shared pointer, so the unit looks itself up by its position. It stays
	// empty without a manager.
	std::shared_ptr<ICharacterEntity> spShooter;
	if (m_pEntityManager != nullptr)
		m_pEntityManager->GetEntity(GetPosition(), spShooter);
	if (m_pProjectileManager != nullptr)
		m_pProjectileManager->FireProjectile(BodyCell(GetPosition()), BodyCell(target), m_uFacing,
		                                     m_Weapon.m_eProjectileSprite, damage, bHit,
		                                     m_Weapon.m_uiShotsPerBlast, spShooter);

	if (ISFXInterface* pSFX = m_pEntityManager ? m_pEntityManager->GetSFXInterface() : nullptr)
		pSFX->PlaySoundEffect(m_Weapon.m_eFiringSound, GetPosition());
}

void CBaseEntity::Reload()
{
	// The reload takes its full time even when the unit is tired.
	m_uActionDelay = m_Weapon.m_uiReloadTime;
	// The magazine counts as full at once; it is the delay that keeps both firing steps from
	// shooting until the reload is over.
	m_Weapon.m_uiRoundsLoaded = m_Weapon.m_uiMagazineSize;
	if (IsPlayerControlled())
		AddFloatingTextMessage(m_lstFloatingTexts, "Reloading!", kReloadTextStyle);
}
