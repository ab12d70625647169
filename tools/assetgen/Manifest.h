#pragma once
#include <string>
#include <vector>

// One file of the asset list: its path relative to the stage folder and,
// for images whose size the drawing geometry fixes, that size (0 = free).
struct ManifestEntry
{
	std::string strPath;
	int iWidth = 0;
	int iHeight = 0;
};

// Reads the asset list. Blank lines and '#' comments are skipped; a line is
// "path [width height]". False (with a message in error) when the file
// cannot be read or a line is malformed.
bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);

// "res/tile0.png" -> "tile0".
std::string ManifestBaseName(const std::string& path);
// "res/tile0.png" -> ".png".
std::string ManifestExtension(const std::string& path);
