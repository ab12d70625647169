#pragma once
#include <string>
#include <vector>

// Writes one large PNG showing every image file of the list with its name
// below it, for looking over the whole set at once. Small images are shown
// enlarged, large ones shrunk to fit their cell.
bool WriteContactSheet(const std::vector<std::string>& imagePaths, const std::string& fontPath,
	const std::string& outputPath);
