/*
 * Reduces an Allegro event to the few fields the event loop works with, so that the loop itself
 * needs no Allegro types. The result starts as eLoopEventIgnored, and an event no case recognises,
 * or a tick from some other timer, keeps that type.
 */
#include "engine/KelvraEventTranslation.h"

#include <allegro5/allegro_audio.h>

KelvraLoopEvent TranslateAllegroEvent(const ALLEGRO_EVENT& event, const ALLEGRO_TIMER* pRenderTimer,
                                      const ALLEGRO_TIMER* pLogicTimer)
{
	KelvraLoopEvent translated;
	switch (event.type)
	{
	case ALLEGRO_EVENT_TIMER:
		if (event.timer.source == pRenderTimer)
			translated.m_eType = eLoopEventRenderTimer;
		else if (event.timer.source == pLogicTimer)
			translated.m_eType = eLoopEventLogicTimer;
		break;
	case ALLEGRO_EVENT_DISPLAY_CLOSE:
		translated.m_eType = eLoopEventDisplayClose;
		break;
	// Allegro's own repeating character events fall to the default case, because the loop makes
	// its own key repeat once per tick.
	case ALLEGRO_EVENT_KEY_DOWN:
		translated.m_eType = eLoopEventKeyDown;
		translated.m_iKeyCode = event.keyboard.keycode;
		break;
	case ALLEGRO_EVENT_KEY_UP:
		translated.m_eType = eLoopEventKeyUp;
		translated.m_iKeyCode = event.keyboard.keycode;
		break;
	case ALLEGRO_EVENT_MOUSE_AXES:
	case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
	case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
		translated.m_eType = eLoopEventMouseMove;
		translated.m_iX = event.mouse.x;
		translated.m_iY = event.mouse.y;
		translated.m_iZ = event.mouse.z;
		translated.m_bInDisplay = event.type != ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY;
		break;
	case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
		translated.m_eType = eLoopEventMouseButtonDown;
		// Passed on unfiltered; the loop drops buttons other than 1 and 2.
		translated.m_uiButton = event.mouse.button;
		break;
	case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
		translated.m_eType = eLoopEventMouseButtonUp;
		translated.m_uiButton = event.mouse.button;
		break;
	case ALLEGRO_EVENT_AUDIO_STREAM_FINISHED:
		translated.m_eType = eLoopEventMusicFinished;
		break;
	default:
		break;
	}
	return translated;
}
