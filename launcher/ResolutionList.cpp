#include "launcher/ResolutionList.h"

#include "engine/KelvraUtilities.h"

#include <allegro5/allegro.h>

#include <set>

std::vector<std::string> BuildResolutionList(const std::vector<DisplayModeSize>& modes)
{
	std::set<std::string> sizes;
	for (const DisplayModeSize& mode : modes)
	{
		if (mode.m_iWidth >= 1024 && mode.m_iHeight >= 768)
			sizes.insert(FormatString("%ux%u", static_cast<unsigned>(mode.m_iWidth), static_cast<unsigned>(mode.m_iHeight)));
	}
	return std::vector<std::string>(sizes.begin(), sizes.end());
}

std::vector<DisplayModeSize> QueryDisplayModes()
{
	std::vector<DisplayModeSize> modes;
	// The system part alone is enough to list the modes; it is shut down
	// again so that nothing of it stays running beside the dialog.
	const bool wasInstalled = al_is_system_installed();
	if (!wasInstalled && !al_install_system(ALLEGRO_VERSION_INT, nullptr))
		return modes;
	// The game's adapter (the first), named outright: left to its default,
	// Allegro finds the adapter by walking up from the window that has the
	// input focus, and the X library ends the process if it closes meanwhile.
	al_set_new_display_adapter(0);
	const int count = al_get_num_display_modes();
	for (int i = 0; i < count; ++i)
	{
		ALLEGRO_DISPLAY_MODE mode {};
		if (al_get_display_mode(i, &mode))
			modes.push_back({mode.width, mode.height});
	}
	if (!wasInstalled)
		al_uninstall_system();
	return modes;
}

std::vector<std::string> GetDisplayModeList()
{
	return BuildResolutionList(QueryDisplayModes());
}
