#pragma once
#include <cstdint>
#include <string>

struct BenchOptions
{
	// A brief run on a small world, only to show that the section works.
	bool bSmoke = false;
	uint32_t uSeed = 20240611;
	// The scenarios section's choice: one scenario by name, one unit count,
	// a number of ticks; empty or 0 for the defaults.
	std::string strScenario;
	uint32_t uUnits = 0;
	uint32_t uTicks = 0;
};

// Each section prints its own measurements and gives the process's exit
// code (0 when it ran).
int RunPathfinderSection(const BenchOptions& options);
int RunScenarioSection(const BenchOptions& options);
