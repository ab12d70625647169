/*
 * Replaces global operator new and delete with malloc and free, and makes one chosen allocation of
 * a thread throw.
 */
#include "tests/world/saves/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace
{
// Trivial thread-locals: usable in any allocation, even at thread exit.
thread_local uint64_t t_uCountdown = 0;
thread_local bool t_bFailed = false;
}

void FailAllocationAfter(uint64_t count)
{
	t_bFailed = false;
	t_uCountdown = count;
}

bool StopFailingAllocation()
{
	t_uCountdown = 0;
	return t_bFailed;
}

void* operator new(std::size_t size)
{
	// Zero means disarmed. With a count of 3 two allocations pass and the third throws, leaving
	// the countdown at zero again.
	if (t_uCountdown != 0 && --t_uCountdown == 0)
	{
		t_bFailed = true;
		throw std::bad_alloc();
	}
	if (void* p = std::malloc(size != 0 ? size : 1))
		return p;
	throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
	std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}
