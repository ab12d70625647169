#pragma once
#include <cstdint>
#include <vector>

// Told when a one-shot running copy of an animation has passed its last
// frame. The engine does not own observers: an observer must stay alive until
// its AnimationComplete has been called, since a running copy cannot be
// cancelled. It may start new copies from inside the call.
class IKelvraAnimationObserver
{
public:
	virtual ~IKelvraAnimationObserver() = default;
	virtual void AnimationComplete(uint32_t animationHandle) = 0;
};

// A list of image handles shown one after the other, a fixed number of logic
// ticks each. Owned by the engine.
struct Animation
{
	bool m_bOneShot = false;        // plays once and stays on its last frame
	bool m_bFinished = false;       // a one-shot animation passed its last frame
	IKelvraAnimationObserver* m_pObserver = nullptr;
	uint32_t m_uiCurrentFrame = 0;  // index into m_vecFrames
	uint32_t m_uiTickCounter = 0;   // ticks spent on the current frame
	uint32_t m_uiTicksPerFrame = 0; // 0 keeps the animation on its first frame
	uint32_t m_uiHandle = 0;        // a running copy's own handle; 0 when registered
	std::vector<uint32_t> m_vecFrames;
};

// What CreateAnimation hands back: the new handle and the record to fill
// with frames and ticks per frame.
struct AnimationRegistration
{
	uint32_t m_uiHandle = 0;
	Animation* m_pAnimation = nullptr;
};

// Advances the animation by one logic tick. A one-shot animation that passes
// its last frame tells its observer, is marked finished and stays on its last
// frame; a looping one starts again at frame 0. An animation without frames
// does not move.
void AdvanceAnimation(Animation& animation);
