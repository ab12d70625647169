/*
 * Judges a requested size by plain comparisons, first against the span of a mode list, then
 * against a bitmap limit.
 */
#include "engine/KelvraResolutionLimits.h"

#include <algorithm>

EResolutionFit JudgeResolution(const std::vector<ListedModeSize>& modes, uint32_t width, uint32_t height)
{
	if (modes.empty())
		return eResolutionWithinModes;
	// Width and height are bounded separately, so the bounds may mix modes: 800x1200 and 1920x600
	// allow 800x600 up to 1920x1200.
	ListedModeSize smallest = modes.front();
	ListedModeSize largest = modes.front();
	for (const ListedModeSize& mode : modes)
	{
		smallest.m_uiWidth = std::min(smallest.m_uiWidth, mode.m_uiWidth);
		smallest.m_uiHeight = std::min(smallest.m_uiHeight, mode.m_uiHeight);
		largest.m_uiWidth = std::max(largest.m_uiWidth, mode.m_uiWidth);
		largest.m_uiHeight = std::max(largest.m_uiHeight, mode.m_uiHeight);
	}
	if (width < smallest.m_uiWidth || height < smallest.m_uiHeight)
		return eResolutionTooLow;
	if (width > largest.m_uiWidth || height > largest.m_uiHeight)
		return eResolutionTooHigh;
	return eResolutionWithinModes;
}

bool FitsLargestBitmap(uint32_t width, uint32_t height, int maxBitmapSize)
{
	if (maxBitmapSize <= 0)
		return true;
	// The limit is positive here, so the cast keeps its value.
	const uint32_t limit = static_cast<uint32_t>(maxBitmapSize);
	return width <= limit && height <= limit;
}
