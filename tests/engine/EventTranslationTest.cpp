/*
 * Builds Allegro events by hand and checks what TranslateAllegroEvent makes of them for the event
 * loop. No Allegro start-up is needed, since the events are plain data and the two timers are told
 * apart by address. Events the loop has no use for must come out as eLoopEventIgnored.
 */
#include "engine/KelvraEventTranslation.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

namespace
{
// Stand-ins for the two timers; only their addresses are compared.
int s_iRenderTimer = 0;
int s_iLogicTimer = 0;
int s_iOtherTimer = 0;
// These pointers must not be passed to Allegro's timer functions, as no timer lies behind them.
ALLEGRO_TIMER* const kRender = reinterpret_cast<ALLEGRO_TIMER*>(&s_iRenderTimer);
ALLEGRO_TIMER* const kLogic = reinterpret_cast<ALLEGRO_TIMER*>(&s_iLogicTimer);

KelvraLoopEvent Translate(const ALLEGRO_EVENT& event)
{
	return TranslateAllegroEvent(event, kRender, kLogic);
}
}

TEST(EventTranslation, TimersAreToldApartBySource)
{
	ALLEGRO_EVENT event {};
	event.type = ALLEGRO_EVENT_TIMER;
	event.timer.source = kRender;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventRenderTimer);
	event.timer.source = kLogic;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventLogicTimer);
	// A timer that is neither of the two must not pass for a tick or a frame.
	event.timer.source = reinterpret_cast<ALLEGRO_TIMER*>(&s_iOtherTimer);
	EXPECT_EQ(Translate(event).m_eType, eLoopEventIgnored);
}

TEST(EventTranslation, KeysCarryTheirCode)
{
	ALLEGRO_EVENT event {};
	event.type = ALLEGRO_EVENT_KEY_DOWN;
	event.keyboard.keycode = ALLEGRO_KEY_F5;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventKeyDown);
	EXPECT_EQ(Translate(event).m_iKeyCode, ALLEGRO_KEY_F5);
	event.type = ALLEGRO_EVENT_KEY_UP;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventKeyUp);
	// Allegro sends this for typed characters and repeats them while a key is held. The loop makes
	// its own repeats on each tick, so it is dropped.
	event.type = ALLEGRO_EVENT_KEY_CHAR;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventIgnored);
}

TEST(EventTranslation, MouseEventsCarryPositionWheelAndButton)
{
	ALLEGRO_EVENT event {};
	// ALLEGRO_EVENT is a union with the type at the front of each member, so these fields stay in
	// place while the type changes below.
	event.mouse.x = 3;
	event.mouse.y = 4;
	event.mouse.z = 5;
	event.mouse.button = 2;
	for (const ALLEGRO_EVENT_TYPE type : {ALLEGRO_EVENT_MOUSE_AXES, ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY})
	{
		event.type = type;
		const KelvraLoopEvent translated = Translate(event);
		EXPECT_EQ(translated.m_eType, eLoopEventMouseMove);
		EXPECT_EQ(translated.m_iX, 3);
		EXPECT_EQ(translated.m_iY, 4);
		EXPECT_EQ(translated.m_iZ, 5);
		EXPECT_TRUE(translated.m_bInDisplay);
	}
	// Leaving the window is still a mouse move, told apart by this flag.
	event.type = ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY;
	EXPECT_FALSE(Translate(event).m_bInDisplay);
	event.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventMouseButtonDown);
	EXPECT_EQ(Translate(event).m_uiButton, 2u);
	event.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventMouseButtonUp);
}

TEST(EventTranslation, WindowAndMusicEvents)
{
	ALLEGRO_EVENT event {};
	event.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventDisplayClose);
	event.type = ALLEGRO_EVENT_AUDIO_STREAM_FINISHED;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventMusicFinished);
	event.type = ALLEGRO_EVENT_DISPLAY_RESIZE;
	EXPECT_EQ(Translate(event).m_eType, eLoopEventIgnored);
}
