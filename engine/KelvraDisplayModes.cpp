#include "engine/KelvraDisplayModes.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/MessageBox.h"

#include <allegro5/allegro.h>

#include <string>
#include <vector>

void WarnAboutUnsupportedResolution(uint32_t width, uint32_t height)
{
	const int modeCount = al_get_num_display_modes();
	if (modeCount <= 0)
		return;
	ALLEGRO_DISPLAY_MODE first {};
	ALLEGRO_DISPLAY_MODE last {};
	if (!al_get_display_mode(0, &first) || !al_get_display_mode(modeCount - 1, &last))
		return;
	if (width < static_cast<uint32_t>(first.width) || height < static_cast<uint32_t>(first.height))
		CKelvraLog::GetInstance()->Warning(FormatString(
		    "The supplied resolution (%ux%u) appears to be too low and not supported on this system.", width, height));
	else if (width > static_cast<uint32_t>(last.width) || height > static_cast<uint32_t>(last.height))
		CKelvraLog::GetInstance()->Warning(FormatString(
		    "The supplied resolution (%ux%u) appears to be too high and not supported on this system.", width, height));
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
