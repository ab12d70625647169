#pragma once
#include <cstdint>
#include <vector>

// The rules that judge a requested display size against what the graphics
// driver reports. They take the driver's answers as plain values, so any
// mode list can be tried; KelvraDisplayModes asks the driver and applies
// them.

struct ListedModeSize
{
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
};

// Where a requested size lies against the driver's display modes.
enum EResolutionFit
{
	eResolutionWithinModes, // between the smallest and the largest mode, or no mode listed
	eResolutionTooLow,      // narrower or lower than every mode
	eResolutionTooHigh,     // wider or higher than every mode (and not too low)
};

// Drivers list their modes in no agreed order (X's list need not start with
// the smallest), so the bounds are the smallest and the largest width and height of any
// mode, wherever it stands in the list. A listed size is always within.
EResolutionFit JudgeResolution(const std::vector<ListedModeSize>& modes, uint32_t width, uint32_t height);

// True when the driver can give a back buffer of the size: neither side is
// above its largest bitmap size. A driver that names no limit (0 or less)
// is taken at its word.
bool FitsLargestBitmap(uint32_t width, uint32_t height, int maxBitmapSize);
