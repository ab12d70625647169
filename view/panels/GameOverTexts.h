#pragma once
#include <cstdint>
#include <string>

// The texts and the fade of the game-over screen that follow from numbers
// alone.

// "%u days %u hours %u mins" of game time: a day is one day/night cycle of
// cycleLength ticks, an hour a 24th of it, a minute a 60th of an hour. A
// cycle of 0 ticks (no cycle set up) reads as no time at all.
std::string FormatTimePlayed(uint32_t ticksPlayed, uint32_t cycleLength);

// How dark the scene behind the game-over texts is, 0 to 85 percent: it
// darkens as the delay counts down from 50 and stays at 85 from delay 7 on.
uint32_t GetGameOverFadePercent(uint32_t gameOverDelay);
