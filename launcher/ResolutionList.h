#pragma once
#include <string>
#include <vector>

struct DisplayModeSize
{
	int m_iWidth = 0;
	int m_iHeight = 0;
};

// The sizes of at least 1024 by 768 as "WIDTHxHEIGHT", each once, in byte
// order ("1280x1024" before "1280x720").
std::vector<std::string> BuildResolutionList(const std::vector<DisplayModeSize>& modes);

// The display modes the system offers.
std::vector<DisplayModeSize> QueryDisplayModes();

// BuildResolutionList of QueryDisplayModes.
std::vector<std::string> GetDisplayModeList();
