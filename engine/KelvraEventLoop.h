#pragma once
#include "engine/KelvraCallbacks.h"

#include <set>

// The event loop's rules, apart from Allegro so that they can be driven by
// hand: input goes to the receiver at once; timer events only mark a tick or
// a frame as pending, so any number of them merge into one; a pending tick
// and then a pending frame run only when the event queue is empty.

enum EKelvraLoopEvent
{
	eLoopEventIgnored,
	eLoopEventRenderTimer,
	eLoopEventLogicTimer,
	eLoopEventDisplayClose,
	eLoopEventKeyDown,
	eLoopEventKeyUp,
	eLoopEventMouseMove,      // axes, enter (in display) and leave (not)
	eLoopEventMouseButtonDown,
	eLoopEventMouseButtonUp,
	eLoopEventMusicFinished,
};

struct KelvraLoopEvent
{
	EKelvraLoopEvent m_eType = eLoopEventIgnored;
	int m_iKeyCode = 0;
	int m_iX = 0;
	int m_iY = 0;
	int m_iZ = 0;
	bool m_bInDisplay = true;
	unsigned m_uiButton = 0;
};

// What the loop needs of the engine besides the receiver.
class IKelvraLoopHost
{
public:
	virtual ~IKelvraLoopHost() = default;
	virtual bool IsEventQueueEmpty() = 0;
	virtual double GetTime() = 0;
	// Seconds that the tick's Update took.
	virtual void RecordTickDuration(double seconds) = 0;
	virtual void AdvanceAnimations() = 0;
	virtual void StepMusicFade() = 0;
	// Clear, Render, overlay, flip.
	virtual void RenderFrame() = 0;
	virtual void StopMusic() = 0;
};

class CKelvraEventLoop
{
public:
	CKelvraEventLoop(IKelvraLoopHost& host, IKelvraCallbacks& callbacks);

	// One pass: handle the event, then run what is pending.
	void RunPass(const KelvraLoopEvent& event);

	bool IsTickPending() const { return m_bTickPending; }
	bool IsRenderPending() const { return m_bRenderPending; }
	const std::set<int>& GetHeldKeys() const { return m_setHeldKeys; }

private:
	void HandleEvent(const KelvraLoopEvent& event);
	void RunPendingWork();
	// Update, held-key repeat in ascending key order, animations, music fade.
	void RunTick();

	IKelvraLoopHost& m_host;
	IKelvraCallbacks& m_callbacks;
	bool m_bTickPending = false;
	bool m_bRenderPending = false;
	std::set<int> m_setHeldKeys;
};
