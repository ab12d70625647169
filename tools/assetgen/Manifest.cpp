/*
 * Parses the asset list line by line into entries and splits asset paths into base name and
 * extension. Reading stops at the first bad line, and entries appended before it stay in the
 * caller's vector.
 */
#include "tools/assetgen/Manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>

bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error)
{
	std::ifstream in(path);
	if (!in)
	{
		error = "Unable to open the asset list " + path;
		return false;
	}
	std::string line;
	int lineNumber = 0;
	while (std::getline(in, line))
	{
		++lineNumber;
		const size_t hash = line.find('#');
		if (hash != std::string::npos)
			line.erase(hash);
		std::istringstream fields(line);
		ManifestEntry entry;
		// Blank and comment-only lines yield no path and are skipped, but still count in
		// lineNumber.
		if (!(fields >> entry.strPath))
			continue;
		std::string width, height, extra;
		if (fields >> width)
		{
			if (!(fields >> height) || (fields >> extra))
			{
				error = "Asset list line " + std::to_string(lineNumber) + " needs a path and optionally a width and a height";
				return false;
			}
			const auto w = std::from_chars(width.data(), width.data() + width.size(), entry.iWidth);
			const auto h = std::from_chars(height.data(), height.data() + height.size(), entry.iHeight);
			// Both numbers must be used up completely: "64px" parses as 64 but stops at "p", so
			// the width is zeroed to fail the next check.
			if (w.ec != std::errc() || h.ec != std::errc() || w.ptr != width.data() + width.size() ||
				h.ptr != height.data() + height.size())
				entry.iWidth = 0;
			if (entry.iWidth <= 0 || entry.iHeight <= 0)
			{
				error = "Asset list line " + std::to_string(lineNumber) + " has an invalid size";
				return false;
			}
		}
		// Refuses ".." anywhere, even inside a file name such as "a..b.png".
		if (entry.strPath.find("..") != std::string::npos || entry.strPath[0] == '/')
		{
			error = "Asset list line " + std::to_string(lineNumber) + " leaves the stage folder";
			return false;
		}
		entries.push_back(entry);
	}
	return true;
}

std::string ManifestBaseName(const std::string& path)
{
	// The folder goes first, so a dot in it cannot count: "v1.2/readme" gives "readme".
	const size_t slash = path.find_last_of('/');
	std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
	const size_t dot = name.find_last_of('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return name;
}

std::string ManifestExtension(const std::string& path)
{
	const size_t dot = path.find_last_of('.');
	const size_t slash = path.find_last_of('/');
	// A dot before the last slash belongs to a folder, not to an extension.
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return std::string();
	return path.substr(dot);
}
