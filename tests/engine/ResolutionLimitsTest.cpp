#include "engine/KelvraResolutionLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The modes of a desktop driver, smallest first. 720x400 has the smallest
// height but not the smallest width; 2560x1080 the largest width but not the
// largest height.
const std::vector<ListedModeSize> kDesktopModes = {
    {640, 480}, {720, 400}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1200}, {2560, 1080},
};

struct ResolutionCase
{
	uint32_t m_uiWidth;
	uint32_t m_uiHeight;
	EResolutionFit m_eFit;
};

// Sizes inside, at and beyond each bound of the desktop modes, including the
// two sizes every start logged as too low when the largest mode came first.
const ResolutionCase kResolutionCases[] = {
    {1024, 768, eResolutionWithinModes},  {1920, 1080, eResolutionWithinModes}, {640, 400, eResolutionWithinModes},
    {2560, 1200, eResolutionWithinModes}, {1366, 768, eResolutionWithinModes},  {639, 480, eResolutionTooLow},
    {800, 399, eResolutionTooLow},        {0, 0, eResolutionTooLow},            {2561, 1080, eResolutionTooHigh},
    {1920, 1201, eResolutionTooHigh},     {65535, 65535, eResolutionTooHigh},   {100, 5000, eResolutionTooLow},
};

std::string Describe(const ResolutionCase& c)
{
	return std::to_string(c.m_uiWidth) + "x" + std::to_string(c.m_uiHeight);
}
}

TEST(ResolutionLimits, SizesAreJudgedByTheListsBoundsInEitherOrder)
{
	std::vector<ListedModeSize> largestFirst = kDesktopModes;
	std::reverse(largestFirst.begin(), largestFirst.end());
	std::vector<ListedModeSize> mixed = kDesktopModes;
	std::rotate(mixed.begin(), mixed.begin() + 3, mixed.end());
	for (const ResolutionCase& c : kResolutionCases)
	{
		EXPECT_EQ(JudgeResolution(kDesktopModes, c.m_uiWidth, c.m_uiHeight), c.m_eFit) << "smallest first " << Describe(c);
		EXPECT_EQ(JudgeResolution(largestFirst, c.m_uiWidth, c.m_uiHeight), c.m_eFit) << "largest first " << Describe(c);
		EXPECT_EQ(JudgeResolution(mixed, c.m_uiWidth, c.m_uiHeight), c.m_eFit) << "mixed " << Describe(c);
	}
}

TEST(ResolutionLimits, EveryListedModeIsWithin)
{
	for (const ListedModeSize& mode : kDesktopModes)
		EXPECT_EQ(JudgeResolution(kDesktopModes, mode.m_uiWidth, mode.m_uiHeight), eResolutionWithinModes)
		    << mode.m_uiWidth << "x" << mode.m_uiHeight;
}

TEST(ResolutionLimits, OneModeOrNoneAtAll)
{
	const std::vector<ListedModeSize> oneMode = {{1920, 1200}};
	EXPECT_EQ(JudgeResolution(oneMode, 1920, 1200), eResolutionWithinModes);
	EXPECT_EQ(JudgeResolution(oneMode, 1920, 1080), eResolutionTooLow);
	EXPECT_EQ(JudgeResolution(oneMode, 2560, 1200), eResolutionTooHigh);
	EXPECT_EQ(JudgeResolution({}, 65535, 1), eResolutionWithinModes);
}

namespace
{
struct BitmapLimitCase
{
	uint32_t m_uiWidth;
	uint32_t m_uiHeight;
	int m_iMaxBitmapSize;
	bool m_bFits;
};

// Each side at and just above the limit, the sizes that crashed the first
// flip, and drivers that name no limit.
const BitmapLimitCase kBitmapLimitCases[] = {
    {1024, 768, 16384, true},    {16384, 16384, 16384, true},  {16385, 768, 16384, false},
    {1024, 16385, 16384, false}, {32767, 32767, 16384, false}, {65535, 65535, 16384, false},
    {16384, 16384, 8192, false}, {8192, 8192, 8192, true},     {65535, 65535, 0, true},
    {65535, 65535, -1, true},
};
}

TEST(ResolutionLimits, BackBufferMustFitTheLargestBitmap)
{
	for (const BitmapLimitCase& c : kBitmapLimitCases)
		EXPECT_EQ(FitsLargestBitmap(c.m_uiWidth, c.m_uiHeight, c.m_iMaxBitmapSize), c.m_bFits)
		    << c.m_uiWidth << "x" << c.m_uiHeight << " limit " << c.m_iMaxBitmapSize;
}
