/*
 * Starts a unit's one-shot effects and keeps the latest handle until its animation ends, zero
 * meaning none.
 */
#include "units/manager/EntityEffects.h"

#include "engine/KelvraAnimationTable.h"
#include "world/SFXInterface.h"

CEntityEffects::~CEntityEffects()
{
	if (m_uAnimationHandle != 0)
		CKelvraAnimationTable::DetachObserverFromAll(this);
}

void CEntityEffects::AnimationComplete(uint32_t handle)
{
	// An older effect that ends late must not clear a newer handle.
	if (handle == m_uAnimationHandle)
		m_uAnimationHandle = 0;
}

void CEntityEffects::PlayEffect(uint32_t kind)
{
	if (m_pSFXInterface)
		m_uAnimationHandle = m_pSFXInterface->PlayEffectAnimation(kind, this);
}
