/*
 * Turns the command line into AssetGeneratorOptions and returns RunAssetGenerator's result as the
 * exit code, or 2 with the usage text when the arguments do not fit.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assetgen/AssetGenerator.h"

namespace
{
void PrintUsage()
{
	std::fprintf(stderr,
		"usage: assetgen --manifest FILE --stage FOLDER --font FILE [--contact-sheet FILE] [--strict]\n"
		"                [--threads N] [--only TEXT]...\n");
}
}

int main(int argc, char** argv)
{
	AssetGeneratorOptions options;
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		// An option that needs a value but comes last fails its test and ends in the usage branch,
		// so argv[++i] stays within argc.
		const bool hasValue = i + 1 < argc;
		if (arg == "--strict")
			options.bStrict = true;
		else if (arg == "--manifest" && hasValue)
			options.strManifestPath = argv[++i];
		else if (arg == "--stage" && hasValue)
			options.strStageFolder = argv[++i];
		else if (arg == "--font" && hasValue)
			options.strFontSource = argv[++i];
		else if (arg == "--contact-sheet" && hasValue)
			options.strContactSheetPath = argv[++i];
		else if (arg == "--only" && hasValue)
			options.vecOnly.push_back(argv[++i]);
		else if (arg == "--threads" && hasValue)
			options.uiThreads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
		else
		{
			PrintUsage();
			return 2;
		}
	}
	// Checked after the loop because options may come in any order; an empty value counts as
	// missing.
	if (options.strManifestPath.empty() || options.strStageFolder.empty() || options.strFontSource.empty())
	{
		PrintUsage();
		return 2;
	}
	return RunAssetGenerator(options);
}
