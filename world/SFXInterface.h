#pragma once
#include <cstdint>
#include <string>

#include "world/GameSound.h"
#include "world/EntityPos.h"
#include "world/ResourceAmounts.h"

class IKelvraAnimationObserver;

// The game screen's services to the world, the rules, the units and the
// projectiles: sounds, effects, particles, event-log lines and line of sight.
// The declaration order is the slot order and must not change.
class ISFXInterface
{
public:
	virtual ~ISFXInterface() = default;

	// Slot 0. eGameSoundNone plays nothing.
	virtual void PlaySoundEffect(EGameSound sound, const EntityPos& pos) = 0;
	// Slot 1. The blast is applied before the call returns.
	virtual void CreateExplosion(const EntityPos& pos, uint32_t power) = 0;
	// Slot 2.
	virtual void PlayBlockRemoveEffectAt(const EntityPos& pos) = 0;
	// Slot 3. Runs on the block one level below the position.
	virtual void PlayBlockDestroyedEffectAt(const EntityPos& pos) = 0;
	// Slot 4. Kinds 1 spawn, 2 healing, 3 transportation, 4..7 level-up 2..5;
	// any other kind starts nothing and gives 0.
	virtual uint32_t PlayEffectAnimation(uint32_t kind, IKelvraAnimationObserver* pObserver) = 0;
	// Slot 5. The aim values shift the line's ends in screen pixels.
	virtual bool HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock,
	                            int iFromAimX, int iFromAimY, int iToAimX, int iToAimY,
	                            bool bSeeThroughBlocksBlock, bool bObjectsBlock) = 0;
	// Slots 6 and 7. Kinds: 0 plain, 1 information, 2 warning, 3 warning
	// without a sound, 4 alert.
	virtual void AddEventMessage(const std::string& text, uint32_t kind) = 0;
	virtual void AddEventMessageAt(const std::string& text, const EntityPos& source, uint32_t kind) = 0;
	// Slot 8.
	virtual void OnPowercoreUnderAttack(const EntityPos& pos) = 0;
	// Slot 9. The caller sets the block's mining-flash flag itself.
	virtual void FlashMinedBlock(const EntityPos& pos) = 0;
	// Slot 10.
	virtual void CentreOnPlayerPowerCore() = 0;
	// Slot 11.
	virtual void OnDayNightChanged(bool bDay) = 0;
	// Slot 12.
	virtual void FlashBlock(const EntityPos& pos) = 0;
	// Slot 13. Offsets in pixels, velocities in pixels per tick, colour 0..255.
	virtual void CreateParticle(const EntityPos& cell, double dOffsetX, double dOffsetY, double dOffsetZ,
	                            double dVelocityX, double dVelocityY, double dVelocityZ,
	                            uint32_t red, uint32_t green, uint32_t blue) = 0;
	// Slots 14 to 17.
	virtual void CreateDebrisParticles(const EntityPos& pos) = 0;
	virtual void CreateResourceParticles(const EntityPos& pos) = 0;
	virtual void CreateYieldParticles(const EntityPos& pos, const ResourceAmounts& counts) = 0;
	virtual void CreateHitParticles(const EntityPos& pos) = 0;
	// Slot 18.
	virtual void RevealWholeMap() = 0;
	// Slot 19. Starts the emergency save and returns at once.
	virtual void OnErrorAttemptControlledShutdown() = 0;
	// Slot 20.
	virtual bool IsPositionOnScreen(const EntityPos& pos) = 0;
};
