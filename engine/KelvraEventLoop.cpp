#include "engine/KelvraEventLoop.h"

namespace
{
// Button 1 is the left one, 2 the right one; the receiver hears of no other.
bool IsLeftOrRightButton(unsigned button)
{
	return button == 1 || button == 2;
}
}

CKelvraEventLoop::CKelvraEventLoop(IKelvraLoopHost& host, IKelvraCallbacks& callbacks)
    : m_host(host), m_callbacks(callbacks)
{
}

void CKelvraEventLoop::RunPass(const KelvraLoopEvent& event)
{
	HandleEvent(event);
	RunPendingWork();
}

void CKelvraEventLoop::HandleEvent(const KelvraLoopEvent& event)
{
	switch (event.m_eType)
	{
	case eLoopEventRenderTimer:
		m_bRenderPending = true;
		break;
	case eLoopEventLogicTimer:
		m_bTickPending = true;
		break;
	case eLoopEventDisplayClose:
		m_callbacks.Close();
		break;
	case eLoopEventKeyDown:
		m_callbacks.KeyDown(event.m_iKeyCode, false);
		m_setHeldKeys.insert(event.m_iKeyCode);
		break;
	case eLoopEventKeyUp:
		m_callbacks.KeyUp(event.m_iKeyCode);
		m_setHeldKeys.erase(event.m_iKeyCode);
		break;
	case eLoopEventMouseMove:
		m_callbacks.MouseMove(event.m_iX, event.m_iY, event.m_iZ, event.m_bInDisplay);
		break;
	case eLoopEventMouseButtonDown:
		if (IsLeftOrRightButton(event.m_uiButton))
			m_callbacks.MouseDown(event.m_uiButton == 1, event.m_uiButton == 2);
		break;
	case eLoopEventMouseButtonUp:
		if (IsLeftOrRightButton(event.m_uiButton))
			m_callbacks.MouseUp(event.m_uiButton == 1, event.m_uiButton == 2);
		break;
	case eLoopEventMusicFinished:
		m_host.StopMusic();
		m_callbacks.OnMusicFinished();
		break;
	case eLoopEventIgnored:
		break;
	}
}

void CKelvraEventLoop::RunPendingWork()
{
	// Input is never held up by game work: a tick or a frame runs only when
	// nothing else waits, and the queue is asked again after the tick.
	if (m_bTickPending && m_host.IsEventQueueEmpty())
	{
		m_bTickPending = false;
		RunTick();
	}
	if (m_bRenderPending && m_host.IsEventQueueEmpty())
	{
		m_bRenderPending = false;
		m_host.RenderFrame();
	}
}

void CKelvraEventLoop::RunTick()
{
	const double start = m_host.GetTime();
	m_callbacks.Update();
	const double duration = m_host.GetTime() - start;

	// A copy, since a receiver may not change the set while it is walked.
	const std::set<int> heldKeys = m_setHeldKeys;
	for (const int keyCode : heldKeys)
		m_callbacks.KeyDown(keyCode, true);

	m_host.RecordTickDuration(duration);
	m_host.AdvanceAnimations();
	m_host.StepMusicFade();
}
