#pragma once
#include <cstdint>
#include <memory>

#include "engine/KelvraAnimation.h"

class ISFXInterface;

// The effect animation kinds a unit plays through the game screen.
constexpr uint32_t kEffectSpawn = 1;
constexpr uint32_t kEffectHealing = 2;
constexpr uint32_t kEffectTransportation = 3;
constexpr uint32_t kEffectLevelUpFirst = 4; // 4..7: promoted to levels 2..5

// A unit's tracker of its running one-shot effect animation. The engine calls
// the tracker, not the unit, when the animation ends, so a unit may die while
// its effect still plays: the unit's destructor only marks the tracker, and
// the manager drops a marked tracker once no animation runs on it.
//
// The manager and the unit share the tracker, so either may go first (units
// outlive the manager in the selection and hot-key groups). A tracker that
// goes while its animation still runs detaches itself from the engine.
class CEntityEffects : public IKelvraAnimationObserver, public std::enable_shared_from_this<CEntityEffects>
{
public:
	explicit CEntityEffects(ISFXInterface* pSFXInterface) : m_pSFXInterface(pSFXInterface) {}
	~CEntityEffects() override;
	CEntityEffects(const CEntityEffects&) = delete;
	CEntityEffects& operator=(const CEntityEffects&) = delete;

	void AnimationComplete(uint32_t handle) override;

	// Starts an effect animation of the kind with this tracker as its observer.
	void PlayEffect(uint32_t kind);

	bool CanBeFreed() const { return m_bOwnerGone && m_uAnimationHandle == 0; }

	bool m_bOwnerGone = false;
	uint32_t m_uAnimationHandle = 0; // 0 when none runs
	ISFXInterface* m_pSFXInterface = nullptr;
};
