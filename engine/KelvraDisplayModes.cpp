#include "engine/KelvraDisplayModes.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraResolutionLimits.h"
#include "engine/KelvraUtilities.h"
#include "platform/MessageBox.h"

#include <allegro5/allegro.h>

#include <string>
#include <vector>

namespace
{
std::vector<DisplayModeSize> ReadDisplayModeSizes()
{
	std::vector<DisplayModeSize> sizes;
	const int modeCount = al_get_num_display_modes();
	for (int index = 0; index < modeCount; ++index)
	{
		ALLEGRO_DISPLAY_MODE mode {};
		if (al_get_display_mode(index, &mode))
			sizes.push_back({static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height)});
	}
	return sizes;
}
}

void WarnAboutUnsupportedResolution(uint32_t width, uint32_t height)
{
	switch (JudgeResolution(ReadDisplayModeSizes(), width, height))
	{
	case eResolutionTooLow:
		CKelvraLog::GetInstance()->Warning(FormatString(
		    "The supplied resolution (%ux%u) appears to be too low and not supported on this system.", width, height));
		break;
	case eResolutionTooHigh:
		CKelvraLog::GetInstance()->Warning(FormatString(
		    "The supplied resolution (%ux%u) appears to be too high and not supported on this system.", width, height));
		break;
	case eResolutionWithinModes:
		break;
	}
}

bool CheckFullscreenMode(uint32_t width, uint32_t height)
{
	bool supported = false;
	std::vector<std::string> modeTexts;
	const int modeCount = al_get_num_display_modes();
	for (int index = 0; index < modeCount; ++index)
	{
		ALLEGRO_DISPLAY_MODE mode {};
		if (!al_get_display_mode(index, &mode))
			continue;
		if (static_cast<uint32_t>(mode.width) == width && static_cast<uint32_t>(mode.height) == height)
			supported = true;
		modeTexts.push_back(FormatString("Mode %u: %ux%u Format %u Refresh Rate %u", static_cast<unsigned>(index),
		                                 static_cast<unsigned>(mode.width), static_cast<unsigned>(mode.height),
		                                 static_cast<unsigned>(mode.format),
		                                 static_cast<unsigned>(mode.refresh_rate)));
	}
	if (supported)
		return true;
	const std::string warning =
	    FormatString("Requested graphics mode [%ux%u] does not appear to be supported by the driver.", width, height);
	CKelvraLog::GetInstance()->Warning(warning);
	ShowPlatformMessageBox("Warning", warning, true);
	for (const std::string& text : modeTexts)
		CKelvraLog::GetInstance()->Info(text);
	return false;
}

bool CheckDisplayFitsDriver(ALLEGRO_DISPLAY* pDisplay, uint32_t width, uint32_t height)
{
	if (!pDisplay)
	{
		CKelvraLog::GetInstance()->Error("CheckDisplayFitsDriver: no display");
		return false;
	}
	const int maxBitmapSize = al_get_display_option(pDisplay, ALLEGRO_MAX_BITMAP_SIZE);
	if (FitsLargestBitmap(width, height, maxBitmapSize))
		return true;
	CKelvraLog::GetInstance()->Error(
	    FormatString("The supplied resolution (%ux%u) is larger than the graphics driver's largest bitmap size (%d).",
	                 width, height, maxBitmapSize));
	return false;
}
