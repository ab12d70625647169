/*
 * Shows a native dialog, or prints to stderr where a dialog would block or has nowhere to appear.
 * The environment is read anew at each call.
 */
#include "platform/MessageBox.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// The comparison is exact: "0", "false" and an empty value count as unset, while "FALSE" or "no"
// count as set.
bool IsSet(const char* name)
{
	const char* value = std::getenv(name);
	return value && *value && std::string(value) != "0" && std::string(value) != "false";
}
}

bool IsAutomatedRun()
{
	return IsSet("TAVROK_HEADLESS") || IsSet("CI");
}

bool AreMessageBoxesHeadless()
{
	if (IsAutomatedRun())
		return true;
	const char* display = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	// Either variable is enough for a display; an empty one counts as missing.
	return !(display && *display) && !(wayland && *wayland);
}

void ShowPlatformMessageBox(const std::string& caption, const std::string& text, bool warning)
{
	if (AreMessageBoxesHeadless())
	{
		std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
		std::fflush(stderr);
		return;
	}
	// The box can be shown before Allegro is initialised; it is owned by the
	// current display when there is one.
	ALLEGRO_DISPLAY* display = al_is_system_installed() ? al_get_current_display() : nullptr;
	const int flags = warning ? ALLEGRO_MESSAGEBOX_WARN : ALLEGRO_MESSAGEBOX_ERROR;
	al_show_native_message_box(display, caption.c_str(), "", text.c_str(), nullptr, flags);
}
