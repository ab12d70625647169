#pragma once
#include "engine/KelvraAnimation.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

// The registered animations and their running copies, with the handle ranges
// that tell them apart from still images: registered handles count down from
// 0xFFFFFFFF (every value from kFirstAnimationHandle up is read as one),
// running copies take handles from kFirstTransientHandle to
// kTransientHandleLimit - 1.
class CKelvraAnimationTable
{
public:
	static constexpr uint32_t kFirstAnimationHandle = 0xFFFF;
	static constexpr uint32_t kFirstTransientHandle = 10000;
	static constexpr uint32_t kTransientHandleLimit = 20000; // exclusive

	static bool IsRegisteredHandle(uint32_t handle) { return handle >= kFirstAnimationHandle; }
	static bool IsTransientHandle(uint32_t handle)
	{
		return handle >= kFirstTransientHandle && handle < kTransientHandleLimit;
	}

	CKelvraAnimationTable();
	~CKelvraAnimationTable();
	CKelvraAnimationTable(const CKelvraAnimationTable&) = delete;
	CKelvraAnimationTable& operator=(const CKelvraAnimationTable&) = delete;

	// Registers a new, empty animation; one-shot when loop is false.
	AnimationRegistration CreateAnimation(bool loop);

	// Starts a running copy of a registered animation from its first frame.
	// The copy takes the next handle of its range that no running copy holds;
	// 0 (nothing started) when the registered handle is unknown or every
	// handle of the range is in use.
	uint32_t StartTransientAnimation(uint32_t registeredHandle, IKelvraAnimationObserver* pObserver);

	Animation* FindRegistered(uint32_t handle);
	const Animation* FindTransient(uint32_t handle) const;

	// A registered animation that was drawn advances once at the next tick,
	// however often it was drawn.
	void MarkDrawn(Animation* pAnimation);

	// One logic tick: the registered animations drawn since the last tick,
	// then every running copy in ascending handle order; a finished copy is
	// removed right after its observer has been told.
	void AdvanceAll();

	// The running copies that report to the observer report to nobody from
	// now on; the copies themselves play on.
	void DetachObserver(const IKelvraAnimationObserver* pObserver);
	// The same for every live table: for an observer that goes away while an
	// animation it started may still run. Main thread only.
	static void DetachObserverFromAll(const IKelvraAnimationObserver* pObserver);

	size_t GetTransientCount() const { return m_mapTransientAnimations.size(); }
	size_t GetRegisteredCount() const { return m_mapAnimations.size(); }

private:
	std::map<uint32_t, std::unique_ptr<Animation>> m_mapAnimations;
	uint32_t m_uiNextAnimationHandle = 0xFFFFFFFF;
	std::set<Animation*> m_setAnimationsToAdvance;
	std::map<uint32_t, std::unique_ptr<Animation>> m_mapTransientAnimations;
	uint32_t m_uiNextTransientHandle = kFirstTransientHandle;
};
