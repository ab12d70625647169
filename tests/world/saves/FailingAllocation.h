#pragma once
#include <cstdint>

// Memory that runs out on cue, for the tests of a save or a load whose
// allocation fails. This test program replaces the global operator new; armed
// on a thread, the count-th allocation of that thread from then on throws
// std::bad_alloc, once, as a full address space would. Other threads, and
// this one when disarmed, allocate as usual.
void FailAllocationAfter(uint64_t count);

// Disarms; true when the armed allocation did fail.
bool StopFailingAllocation();
