#pragma once
#include <string>
#include <vector>

#include "view/resources/GameResourceLoader.h"

// The list of every load the resource catalogue must make,
// data/assets/catalogue-names.txt, one load a line in the list's own form
// ("image <name>", "anim <ticks> <loop|once> <frames>..." and so on).
struct CatalogueNames
{
	std::vector<std::string> m_vecCatalogueLoads; // in load order
	std::vector<std::string> m_vecSplashImages;
	std::vector<std::string> m_vecLauncherImages;
};

// False (with a test failure) when the list cannot be read.
bool ReadCatalogueNames(CatalogueNames& names);

// A load as the list writes it.
std::string DescribeLoad(const ResourceLoad& load);

// Every file (relative to the stage folder) a list line names.
std::vector<std::string> FilesOfLine(const std::string& line);

// The path of a file of the source tree, from the test environment.
std::string SourcePath(const std::string& relative);
