#include "units/projectiles/Projectile.h"

void Projectile::AnimationComplete(uint32_t animationHandle)
{
	if (animationHandle != 0 && animationHandle == m_uImpactAnimation)
		m_bImpactFinished = true;
}
