#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The names of the entries of a folder, sorted, read without the code under
// test.
inline std::vector<std::string> EntryNames(const std::string& folder)
{
	std::vector<std::string> names;
	for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}
