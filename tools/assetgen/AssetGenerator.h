#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

struct AssetGeneratorOptions
{
	std::string strManifestPath;
	std::string strStageFolder;
	std::string strFontSource;
	std::string strContactSheetPath; // empty: no contact sheet
	std::vector<std::string> vecOnly; // when not empty, only paths containing one of these
	unsigned uiThreads = 0;           // 0: one per processor
	bool bStrict = false;
};

// Makes every file of the asset list in the stage folder. Returns the
// process exit code: 0 on success; 1 when a file could not be made, or in
// strict mode when any file is a placeholder or has the wrong size.
int RunAssetGenerator(const AssetGeneratorOptions& options);
