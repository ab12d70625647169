#pragma once
#include <cstdint>

// The high-resolution performance counter: a steady clock read as ticks and
// the number of ticks per second.
int64_t QueryPerformanceCounterTicks();
int64_t QueryPerformanceFrequencyTicks();
