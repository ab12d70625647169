#pragma once
#include <cstdint>

// The game's random numbers: the classic C library generator with 15-bit
// results (0..32767) and one state per thread. World generation reseeds its
// own thread's state with the world's seed, so a seed gives the same world
// whatever other threads draw meanwhile. Nothing in the program calls ::rand.

constexpr int kRandMax = 0x7FFF;

// Next value of this thread's generator, 0..kRandMax.
int Rand();

// Reseeds this thread's generator; a thread that never seeds starts at seed 1.
void SRand(uint32_t seed);
