/*
 * Tracks whether a struck shot's impact animation has ended, so the destructor detaches only from
 * one still pending.
 */
#include "units/projectiles/Projectile.h"

#include "engine/KelvraAnimationTable.h"

Projectile::~Projectile()
{
	if (m_uImpactAnimation != 0 && !m_bImpactFinished)
		CKelvraAnimationTable::DetachObserverFromAll(this);
}

void Projectile::AnimationComplete(uint32_t animationHandle)
{
	if (animationHandle != 0 && animationHandle == m_uImpactAnimation)
		m_bImpactFinished = true;
}
