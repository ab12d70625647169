/*
 * Steps a 32-bit state per thread; seed 1 gives 41 first.
 */
#include "platform/Random.h"

namespace
{
thread_local uint32_t t_uiRandState = 1;
}

int Rand()
{
	t_uiRandState = t_uiRandState * 214013u + 2531011u;
	return static_cast<int>((t_uiRandState >> 16) & kRandMax);
}

void SRand(uint32_t seed)
{
	t_uiRandState = seed;
}
