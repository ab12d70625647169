/*
 * Compares a requested display size with what the graphics driver offers, in two independent ways.
 * The listed display modes only lead to warnings, and the caller learns the outcome from the
 * return value. The largest bitmap size is a hard limit that is logged as an Error; it is read
 * either from the real display or, before that exists, from a small temporary one, and both ways
 * end in ReportFit.
 */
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
std::vector<ListedModeSize> ReadDisplayModeSizes()
{
	std::vector<ListedModeSize> sizes;
	const int modeCount = al_get_num_display_modes();
	for (int index = 0; index < modeCount; ++index)
	{
		ALLEGRO_DISPLAY_MODE mode {};
		// A mode that cannot be read is left out, so the result may be shorter than the driver's
		// count.
		if (al_get_display_mode(index, &mode))
			sizes.push_back({static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height)});
	}
	return sizes;
}
}

EResolutionFit WarnAboutUnsupportedResolution(uint32_t width, uint32_t height)
{
	const EResolutionFit fit = JudgeResolution(ReadDisplayModeSizes(), width, height);
	switch (fit)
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
	return fit;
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
		// Format and refresh rate play no part: 1920x1080 matches whether the driver lists it at
		// 60 or at 144 Hz. The loop goes on after a match, but the collected texts are logged only
		// when there was none.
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

namespace
{
bool ReportFit(uint32_t width, uint32_t height, int maxBitmapSize)
{
	// One side over the limit is enough to refuse: with a limit of 16384, 20000x600 fails on its
	// width alone.
	if (FitsLargestBitmap(width, height, maxBitmapSize))
		return true;
	CKelvraLog::GetInstance()->Error(
	    FormatString("The supplied resolution (%ux%u) is larger than the graphics driver's largest bitmap size (%d).",
	                 width, height, maxBitmapSize));
	return false;
}
}

bool CheckDisplayFitsDriver(ALLEGRO_DISPLAY* pDisplay, uint32_t width, uint32_t height)
{
	if (!pDisplay)
	{
		CKelvraLog::GetInstance()->Error("CheckDisplayFitsDriver: no display");
		return false;
	}
	return ReportFit(width, height, al_get_display_option(pDisplay, ALLEGRO_MAX_BITMAP_SIZE));
}

bool CheckSizeFitsDriver(uint32_t width, uint32_t height)
{
	constexpr int kProbeSize = 64;
	// Allegro applies the new-display flags to whichever display is created next. They are put
	// back straight after the probe, before its result is looked at, so the real display gets the
	// caller's flags even when the probe fails.
	const int savedFlags = al_get_new_display_flags();
	al_set_new_display_flags(ALLEGRO_WINDOWED);
	ALLEGRO_DISPLAY* pProbe = al_create_display(kProbeSize, kProbeSize);
	al_set_new_display_flags(savedFlags);
	// No probe, no answer: the check on the real display still follows.
	if (!pProbe)
		return true;
	// The option belongs to the probe display, so it has to be read before that is destroyed.
	const int maxBitmapSize = al_get_display_option(pProbe, ALLEGRO_MAX_BITMAP_SIZE);
	al_destroy_display(pProbe);
	return ReportFit(width, height, maxBitmapSize);
}
