#pragma once
#include <cstdint>

// The world's repeating cycle of light, in logic ticks: a day at full light,
// a dusk ramp down to the night level, the night and a dawn ramp back up.
// The rules object runs it; the saved-game files keep its three values.
struct DayNightCycle
{
	uint32_t m_uiDayLength = 0;
	uint32_t m_uiCycleLength = 0; // day and night together
	uint32_t m_uiCycleTick = 0;   // 0 to the cycle length
};

constexpr uint32_t kDayNightTransitionTicks = 675;
constexpr uint32_t kNightLight = 16;
constexpr uint32_t kDayLight = 255;

// A new world's cycle: a day of 10 to 20 spans of 900 ticks, a night of 8 to
// 15 spans plus one transition, and a random tick within it. Three draws.
DayNightCycle DrawRandomDayNightCycle();

// Whether saved values make a cycle that runs: a day and a night of some
// length, and a tick within the cycle. A reader falls back to a random cycle
// otherwise.
bool IsValidDayNightCycle(uint32_t dayLength, uint32_t cycleLength, uint32_t cycleTick);
