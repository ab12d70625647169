// units-bench [--smoke] [--seed N] [--scenario NAME] [--units N] [--ticks N] [SECTION...]
//
// Times the units subsystem on a generated world. Each named section prints
// its own measurements; without names every section runs. --smoke makes a
// brief run on a small world, for the test run. Timings are printed, never
// judged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSections.h"

namespace
{
struct Section
{
	const char* pszName;
	const char* pszWhat;
	int (*run)(const BenchOptions&);
};

const Section kSections[] = {
	{"pathfinder", "path searches: success and failure at each limit, with and without digging", RunPathfinderSection},
	{"scenarios", "ticks of play: idle humans, a march, a mining crowd and a battle, 100 to 2000 units",
	 RunScenarioSection},
};

void PrintUsage()
{
	std::fprintf(stderr, "usage: units-bench [--smoke] [--seed N] [--scenario NAME] [--units N] [--ticks N] "
	                     "[SECTION...]\nsections:\n");
	for (const Section& section : kSections)
		std::fprintf(stderr, "  %-12s %s\n", section.pszName, section.pszWhat);
}
}

int main(int argc, char** argv)
{
	BenchOptions options;
	std::vector<const Section*> vecChosen;
	for (int i = 1; i < argc; ++i)
	{
		const std::string strArg = argv[i];
		if (strArg == "--smoke")
			options.bSmoke = true;
		else if (strArg == "--seed" && i + 1 < argc)
			options.uSeed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
		else if (strArg == "--scenario" && i + 1 < argc)
			options.strScenario = argv[++i];
		else if (strArg == "--units" && i + 1 < argc)
			options.uUnits = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
		else if (strArg == "--ticks" && i + 1 < argc)
			options.uTicks = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
		else
		{
			const Section* pFound = nullptr;
			for (const Section& section : kSections)
				if (strArg == section.pszName)
					pFound = &section;
			if (pFound == nullptr)
			{
				std::fprintf(stderr, "units-bench: unknown argument %s\n", strArg.c_str());
				PrintUsage();
				return 2;
			}
			vecChosen.push_back(pFound);
		}
	}
	if (vecChosen.empty())
		for (const Section& section : kSections)
			vecChosen.push_back(&section);

	for (const Section* pSection : vecChosen)
	{
		std::printf("== %s\n", pSection->pszName);
		const int result = pSection->run(options);
		if (result != 0)
			return result;
	}
	return 0;
}
