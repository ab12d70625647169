#pragma once
#include <cstdint>
#include <string>

struct BenchOptions
{
	// A brief run on a small world, only to show that the section works.
	bool bSmoke = false;
	uint32_t uSeed = 20240611;
};

// Each section prints its own measurements and gives the process's exit
// code (0 when it ran).
int RunPathfinderSection(const BenchOptions& options);
