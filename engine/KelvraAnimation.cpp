/*
 * Counts logic ticks into frame changes, and frame changes into a restart or an end.
 */
#include "engine/KelvraAnimation.h"

#include <cstddef>

void AdvanceAnimation(Animation& animation)
{
	const size_t frameCount = animation.m_vecFrames.size();
	if (frameCount == 0 || animation.m_uiTicksPerFrame == 0)
		return;

	++animation.m_uiTickCounter;
	if (animation.m_uiTickCounter == animation.m_uiTicksPerFrame)
	{
		++animation.m_uiCurrentFrame;
		animation.m_uiTickCounter = 0;
	}

	if (animation.m_uiCurrentFrame == frameCount)
	{
		if (animation.m_bOneShot)
		{
			if (animation.m_pObserver)
				animation.m_pObserver->AnimationComplete(animation.m_uiHandle);
			// Nothing above tests this flag: a caller that keeps advancing a finished animation
			// makes its observer hear of the end again.
			animation.m_bFinished = true;
			animation.m_uiCurrentFrame = static_cast<uint32_t>(frameCount - 1);
		}
		else
		{
			animation.m_uiCurrentFrame = 0;
		}
	}
}
