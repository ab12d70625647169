// What a shot strikes in the cell it has reached.
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "units/entity/CharacterEntity.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "world/PlayStatistics.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"

namespace
{
// A unit's hit box around its drawn image, in pixels from its cell's centre.
constexpr int32_t kUnitHalfWidth = 16;
constexpr int32_t kUnitHalfHeight = 8;
// A shot this high in its cell may strike a unit's head.
constexpr double kHeadShotOffsetY = -4.0;
constexpr uint32_t kObjectToughness = 30;

void Stop(Projectile& projectile)
{
	projectile.m_dVelocityX = 0.0;
	projectile.m_dVelocityY = 0.0;
	projectile.m_dVelocityZ = 0.0;
	projectile.m_bHit = true;
}

// Shots break what explosions break: water and the world's unbreakable
// floor take nothing.
bool IsShotProof(const CWorldBlock& block)
{
	return block.IsWater() || block.GetType() == eBlockUnbreakableStone;
}

// The player's kill counters, told apart by the victim kind's name (the
// alien support unit is named like the human engineer and counts as one).
void RaiseKillStatistic(const std::string& victimName)
{
	if (victimName == HumanUnitNames.m_strEngineer)
		AddToPlayStatistic(PlayStatistic::kHumanEngineersKilled, 1);
	else if (victimName == HumanUnitNames.m_strHeavy)
		AddToPlayStatistic(PlayStatistic::kHumanHeaviesKilled, 1);
	else if (victimName == HumanUnitNames.m_strTrooper)
		AddToPlayStatistic(PlayStatistic::kEnemySoldiersKilled, 1);
}
}

void CProjectileManager::ResolveHit(Projectile& projectile)
{
	if (projectile.m_bHit || projectile.m_Position == projectile.m_StartPosition)
		return;
	// Units and objects stand on the block one level below the shot.
	const bool bHasBlockBelow = projectile.m_Position.z > 0 && projectile.m_Position.z != kInvalidCoordinate;
	const EntityPos below(projectile.m_Position.x, projectile.m_Position.y, projectile.m_Position.z - 1);
	if (bHasBlockBelow)
		HitUnit(projectile, below);
	HitWall(projectile);
	if (bHasBlockBelow)
		HitObject(projectile, below);
}

void CProjectileManager::HitUnit(Projectile& projectile, const EntityPos& below)
{
	if (m_pEntityManager == nullptr)
		return;
	std::shared_ptr<ICharacterEntity> spVictim;
	if (!m_pEntityManager->GetEntity(below, spVictim) || !spVictim)
		return;
	// The container also files a stepping unit under the cell it reserved; a
	// corpse is no target and the shot flies on over it.
	if (spVictim->GetPosition() != below || spVictim->IsDead())
		return;
	const int32_t drawX = spVictim->GetDrawOffsetX();
	const int32_t drawY = spVictim->GetDrawOffsetY();
	if (projectile.m_dOffsetX < drawX - kUnitHalfWidth || projectile.m_dOffsetX >= drawX + kUnitHalfWidth ||
	    projectile.m_dOffsetY < drawY - kUnitHalfHeight || projectile.m_dOffsetY >= drawY + kUnitHalfHeight)
		return;

	const bool bCritical = projectile.m_dOffsetY <= kHeadShotOffsetY && !RandomBool();
	const uint32_t defense = spVictim->GetStats().m_uiLevelDefense;
	// damage x (1 - defense / 100), floored, in whole numbers.
	const uint32_t damage = defense >= 100
		? 0
		: static_cast<uint32_t>(static_cast<uint64_t>(projectile.m_uDamage) * (100 - defense) / 100);
	spVictim->TakeHit(damage, bCritical);

	// Only the hit that turns a live unit into a corpse counts as its kill.
	if (spVictim->IsDead() && projectile.m_spOwner)
	{
		const uint32_t experience =
			ScaleKillExperience(spVictim->GetKillExperience(), spVictim->GetStats().m_uiLevel);
		if (projectile.m_spOwner->IsPlayerControlled())
			RaiseKillStatistic(spVictim->GetName());
		projectile.m_spOwner->AddKill(experience);
	}
	Stop(projectile);
}

void CProjectileManager::HitWall(Projectile& projectile)
{
	if (m_pWorldMap == nullptr)
		return;
	CWorldBlock* pBlock = m_pWorldMap->GetBlock(projectile.m_Position);
	if (pBlock == nullptr || pBlock->IsEmpty())
		return;
	if (!IsShotProof(*pBlock))
		m_pWorldMap->DamageBlock(pBlock, projectile.m_uDamage / 2, projectile.m_Position);
	Stop(projectile);
}

void CProjectileManager::HitObject(Projectile& projectile, const EntityPos& below)
{
	if (m_pWorldMap == nullptr)
		return;
	CWorldBlock* pBlock = m_pWorldMap->GetBlock(below);
	if (pBlock == nullptr || !HasBlockingSprite(*pBlock))
		return;
	// Low cover only stops a shot in the lower half of its cell.
	if (HasHalfHeightSprite(*pBlock) && !(projectile.m_dOffsetZ > 0.0))
		return;

	const EWorldSprites sprite = pBlock->GetSprite();
	if (static_cast<uint32_t>(Rand() % kObjectToughness + 1) <= projectile.m_uDamage)
	{
		if (IsExplosiveSprite(sprite) && m_pSFXInterface != nullptr)
			m_pSFXInterface->CreateExplosion(projectile.m_Position, GetSpriteExplosionStrength(sprite));
		// The blast may already have taken the object (or its block) away.
		if (pBlock->GetSprite() == sprite)
			m_pWorldMap->DeregisterSpecialBlock(pBlock, below, true);
	}
	Stop(projectile);
}
