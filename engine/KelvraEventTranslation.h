#pragma once
#include "engine/KelvraEventLoop.h"

#include <allegro5/allegro.h>

// The loop's view of one Allegro event. Timer events count only when they
// come from one of the two timers.
KelvraLoopEvent TranslateAllegroEvent(const ALLEGRO_EVENT& event, const ALLEGRO_TIMER* pRenderTimer,
                                      const ALLEGRO_TIMER* pLogicTimer);
