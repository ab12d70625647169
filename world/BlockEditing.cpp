/*
 * Changes single blocks and the sprites standing on them while keeping light, exposed faces, water
 * and the listener in step. Mining runs from MineBlock through DamageBlock to DestroyBlock, which
 * DestroyBlockAt also uses to remove a block at once. A sprite's light is withdrawn while the old
 * sprite is still known, and the sources around a block are withdrawn before its type changes and
 * restored afterwards. Listener and effects are optional, so calls to them depend on a null check.
 */
#include "engine/KelvraLog.h"
#include "world/SFXInterface.h"
#include "world/GameLogicNotifications.h"
#include "world/WorldMap.h"

// Only tells the listener; the caller removes the light and the sprite. Disabled sensors and spawn
// points have sprites of their own that fall to the default case, so their loss is not reported.
void CWorldMap::ReportSpriteGone(EWorldSprites sprite, const EntityPos& pos)
{
	// Without a listener (a prefab map, or a world whose rules are not
	// attached yet) there is nobody to tell.
	if (m_pListener == nullptr)
		return;
	switch (sprite)
	{
	case eSpriteBiomassTree: m_pListener->OnBiomassTreeDestroyed(pos); break;
	case eSpriteHealingTotem: m_pListener->OnHealingTotemDestroyed(pos); break;
	case eSpriteEnemySpawnPoint: m_pListener->OnSpawnPointDestroyed(pos, false); break;
	case eSpriteSpawnPoint: m_pListener->OnSpawnPointDestroyed(pos, true); break;
	case eSpriteHumanAlarmSensor1:
	case eSpriteHumanAlarmSensor2: m_pListener->OnHumanSensorPlatformDestroyed(pos); break;
	case eSpriteTransportPad: m_pListener->OnLongRangeTransportPadDestroyed(pos); break;
	case eSpriteSensorPlatform: m_pListener->OnSensorPlatformDestroyed(pos); break;
	case eSpriteBiomassSilo: m_pListener->OnBiomassVatDestroyed(pos); break;
	case eSpriteDirtSilo: m_pListener->OnDirtVatDestroyed(pos); break;
	case eSpriteSandSilo: m_pListener->OnSandVatDestroyed(pos); break;
	case eSpriteStoneSilo: m_pListener->OnStoneVatDestroyed(pos); break;
	case eSpriteSnowSilo: m_pListener->OnSnowVatDestroyed(pos); break;
	case eSpriteMineralsSilo: m_pListener->OnMineralsVatDestroyed(pos); break;
	case eSpriteRareMineralsSilo: m_pListener->OnRareMineralsVatDestroyed(pos); break;
	default: break;
	}
}

// Takes the sprite off but leaves the block standing. The old sprite is read first because both
// the report and the light withdrawal need it after the block has changed.
void CWorldMap::DeregisterSpecialBlock(CWorldBlock* pBlock, const EntityPos& pos, bool bToDestroyedForm)
{
	if (pBlock == nullptr)
		return;
	const EWorldSprites sprite = pBlock->GetSprite();
	ReportSpriteGone(sprite, pos);
	if (IsLightEmittingSprite(sprite))
		UpdateBlockAndAbove(pos, false, sprite);
	pBlock->SetSprite(bToDestroyedForm ? GetDestroyedSprite(sprite) : eSpriteNone);
}

bool CWorldMap::DestroyBlock(CWorldBlock* pBlock, const EntityPos& pos, bool bRelight)
{
	if (pBlock == nullptr)
		return false;
	const EWorldSprites sprite = pBlock->GetSprite();
	if (IsLightEmittingSprite(sprite))
		UpdateBlockAndAbove(pos, false, sprite);

	// Must come before SetType(eBlockEmpty) below, which wipes the type this switch depends on.
	if (m_pListener != nullptr)
	{
		switch (pBlock->GetType())
		{
		case eBlockEnemyControlCore: m_pListener->OnEnemyControlPointDestroyed(pos); break;
		case eBlockEnemyAlarmCore: m_pListener->OnEnemyAlarmPointDestroyed(pos); break;
		case eBlockMiniPowerCore: m_pListener->OnPortablePowerCoreDestroyed(pos); break;
		default: break;
		}
	}
	// Whatever the block was, a special object standing on it goes with it
	// (its light is already gone).
	ReportSpriteGone(sprite, pos);
	pBlock->SetSprite(eSpriteNone);

	// Breaking a working sensor also sets off the alarm of its base. Bases are addressed in cells
	// of 32 columns by 64 rows, so position 70, 130 belongs to base 2, 2. A disabled sensor has
	// another sprite and raises nothing.
	if ((sprite == eSpriteHumanAlarmSensor1 || sprite == eSpriteHumanAlarmSensor2) && m_pListener != nullptr)
		m_pListener->OnEnemyBaseAlarmTriggered(pos.x / 32, pos.y / 64);

	// Withdrawn while the block still has its old shape and restored once type and exposure are
	// updated, so the light is spread again around the changed block.
	const std::vector<LightSource> sources = FindLightSourcesAround(pos);
	WithdrawLightSources(sources);

	pBlock->SetType(eBlockEmpty);
	pBlock->SetIntegrity(CWorldBlock::kFullIntegrity);

	// Queued only now that the block is empty and gives neighbouring water somewhere to go.
	QueueAdjacentWater(pos);

	pBlock->SetExposureUpLeft(false);
	pBlock->SetExposureUpRight(false);
	UpdateBlockExposureAround(pos.x, pos.y, pos.z);

	RestoreLightSources(sources);

	if (bRelight && pos.z != 0)
		RelightColumn(pos);
	return true;
}

// Takes the level first, whereas EntityPos takes it last. Empty blocks are turned away here
// because DestroyBlock itself checks only for null.
bool CWorldMap::DestroyBlockAt(uint32_t level, uint32_t column, uint32_t row, bool bRelight)
{
	CWorldBlock* pBlock = GetBlockAt(level, column, row);
	if (pBlock == nullptr || pBlock->IsEmpty())
		return false;
	return DestroyBlock(pBlock, EntityPos(column, row, level), bRelight);
}

// Replaces whatever type was there without telling the listener, and leaves a sprite on the block
// untouched.
void CWorldMap::PlaceBlock(EBlockType type, uint32_t level, uint32_t column, uint32_t row)
{
	CWorldBlock* pBlock = GetBlockAt(level, column, row);
	if (pBlock == nullptr)
		return;
	const EntityPos pos(column, row, level);
	const std::vector<LightSource> sources = FindLightSourcesAround(pos);
	WithdrawLightSources(sources);

	pBlock->SetType(type);
	pBlock->SetIntegrity(CWorldBlock::kFullIntegrity);
	UpdateBlockExposureAround(column, row, level);
	RelightColumn(pos);
	if (type == eBlockWater)
		QueueWater(pos);

	RestoreLightSources(sources);
}

// True means there is nothing left to mine, which includes a position without a block. Damage is
// scaled by block type here only; DamageBlock takes its amount as given.
bool CWorldMap::MineBlock(uint32_t level, uint32_t column, uint32_t row, uint32_t damage)
{
	CWorldBlock* pBlock = GetBlockAt(level, column, row);
	if (pBlock == nullptr || pBlock->IsEmpty())
		return true;
	const EntityPos pos(column, row, level);
	const uint32_t scaled = ScaleBlockDamage(pBlock->GetType(), damage);
	if (m_pEffects != nullptr)
	{
		pBlock->SetMiningFlash(true);
		m_pEffects->FlashMinedBlock(pos);
		m_pEffects->PlaySoundEffect(eGameSoundMineHit, pos);
	}
	return DamageBlock(pBlock, scaled, pos);
}

bool CWorldMap::DamageBlock(CWorldBlock* pBlock, uint32_t damage, const EntityPos& pos)
{
	if (pBlock == nullptr || pBlock->IsEmpty())
		return true;
	const uint32_t integrity = pBlock->GetIntegrity();
	// Compared before subtracting because the values are unsigned: 50 damage on an integrity of 30
	// gives 0 instead of wrapping to a huge number.
	pBlock->SetIntegrity(damage >= integrity ? 0 : integrity - damage);
	if (pBlock->GetIntegrity() > 0)
		return false;

	// The block is emptied before the listener hears of it, so a handler that looks at the map
	// finds the gap already there.
	DestroyBlock(pBlock, pos, true);
	if (m_pListener != nullptr)
		m_pListener->OnBlockRemovedUnderUnit(pos);
	if (m_pEffects != nullptr)
		m_pEffects->PlayBlockDestroyedEffectAt(pos);
	return true;
}

void CWorldMap::SetBlockSprite(const EntityPos& pos, EWorldSprites sprite, bool bApplyLight)
{
	CWorldBlock* pBlock = GetBlock(pos);
	if (pBlock == nullptr)
		return;
	// The old sprite is reported gone and its light withdrawn before the new one overwrites it,
	// even when both are the same.
	if (pBlock->HasSprite())
		DeregisterSpecialBlock(pBlock, pos, false);
	pBlock->SetSprite(sprite);
	if (IsLightEmittingSprite(sprite))
	{
		// Needed here for callers that pass bApplyLight as false, since they do not reach the same
		// call in UpdateBlockAndAbove.
		NoteLightSourcesPlaced();
		if (bApplyLight)
			UpdateBlockAndAbove(pos, true, sprite);
	}
}

// Adds or withdraws one sprite's light at its own level and the one above. A withdrawal needs the
// sprite that was added, so call it before the sprite is changed.
void CWorldMap::UpdateBlockAndAbove(const EntityPos& pos, bool bAdd, EWorldSprites sprite)
{
	if (bAdd && IsLightEmittingSprite(sprite))
		NoteLightSourcesPlaced();
	ApplyLightSourceAtLevel(pos, bAdd, sprite, false);
	ApplyLightSourceAtLevel(EntityPos(pos.x, pos.y, pos.z + 1), bAdd, sprite, true);
}

void CWorldMap::DisableHumanSensorPoint(const EntityPos& pos)
{
	CWorldBlock* pBlock = GetBlock(pos);
	// A missing block counts as having no sprite, so the check below also guards the later use of
	// pBlock.
	const EWorldSprites sprite = pBlock != nullptr ? pBlock->GetSprite() : eSpriteNone;
	if (sprite != eSpriteHumanAlarmSensor1 && sprite != eSpriteHumanAlarmSensor2)
	{
		CKelvraLog::GetInstance()->Error("Unable to disable human sensor point");
		return;
	}
	// The light goes while the old sprite is known. The sprite is swapped directly, not through
	// DeregisterSpecialBlock, so the listener does not hear of a destroyed sensor.
	UpdateBlockAndAbove(pos, false, sprite);
	pBlock->SetSprite(sprite == eSpriteHumanAlarmSensor1 ? eSpriteHumanAlarmSensorDisabled1 : eSpriteHumanAlarmSensorDisabled2);
}

void CWorldMap::DisableHumanSpawnPoint(const EntityPos& pos)
{
	CWorldBlock* pBlock = GetBlock(pos);
	const EWorldSprites sprite = pBlock != nullptr ? pBlock->GetSprite() : eSpriteNone;
	if (sprite != eSpriteEnemySpawnPoint && sprite != eSpriteSpawnPoint)
	{
		CKelvraLog::GetInstance()->Error("Unable to disable human spawn point");
		return;
	}
	UpdateBlockAndAbove(pos, false, sprite);
	// Both kinds of spawn point end in the same disabled sprite, so which one it was can no longer
	// be told from the block.
	pBlock->SetSprite(eSpriteDisabledSpawnPoint);
}
