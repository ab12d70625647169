/*
 * Reads the steady clock in nanoseconds, so one second is 1000000000 ticks.
 */
#include "platform/Clock.h"

#include <chrono>

int64_t QueryPerformanceCounterTicks()
{
	using namespace std::chrono;
	return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t QueryPerformanceFrequencyTicks()
{
	return 1000000000;
}
