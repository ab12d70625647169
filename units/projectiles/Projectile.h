#pragma once
#include <cstdint>
#include <memory>

#include "engine/KelvraAnimation.h"
#include "units/stats/WeaponTypes.h"
#include "world/EntityPos.h"

class ICharacterEntity;

// One shot: a bolt flying from the shooter's cell towards its target, a few
// pixels per tick, in the cell where units stand (one level above the block
// they stand on). Between cells it is kept as an offset in screen pixels from
// the cell's centre.
//
// Once it has struck something it stands still while the game screen plays
// its impact animation; the game screen starts that animation when it first
// draws the struck shot, with the shot as observer, and writes the handle
// here. Held by shared pointer so it can outlive its table entry until the
// animation has called back.
struct Projectile : public IKelvraAnimationObserver
{
	static constexpr uint32_t kLifetimeTicks = 100;

	Projectile() = default;
	Projectile(const Projectile&) = default;
	Projectile& operator=(const Projectile&) = default;
	// A shot that goes while its impact animation still plays (its game
	// screen goes) tells the engine to call it no more.
	~Projectile() override;

	void AnimationComplete(uint32_t animationHandle) override;

	EntityPos m_Position;        // the cell it is in
	EntityPos m_StartPosition;   // the cell it was fired from; it hits nothing there
	uint32_t m_uDamage = 0;      // rolled by the shooter
	double m_dOffsetX = 0.0;     // pixels from the cell's centre
	double m_dOffsetY = 0.0;
	double m_dOffsetZ = 0.0;     // positive downwards
	double m_dVelocityX = 0.0;   // pixels per tick
	double m_dVelocityY = 0.0;
	double m_dVelocityZ = 0.0;
	uint32_t m_uTicksLeft = kLifetimeTicks;
	bool m_bHit = false;            // struck something; stands still
	bool m_bImpactFinished = false; // its impact animation has ended
	uint32_t m_uImpactAnimation = 0; // 0 until the game screen starts one
	double m_dAngle = 0.0;          // radians, for drawing
	EWeaponProjectileSpriteType m_eSpriteType = eProjectileSpriteUnarmed;
	std::shared_ptr<ICharacterEntity> m_spOwner; // the shooter; may be empty
};
