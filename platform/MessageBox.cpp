#include "platform/MessageBox.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

#include <cstdio>
#include <cstdlib>

bool AreMessageBoxesHeadless()
{
	const char* headless = std::getenv("TAVROK_HEADLESS");
	if (headless && *headless && *headless != '0')
		return true;
	const char* ci = std::getenv("CI");
	if (ci && *ci && *ci != '0' && std::string(ci) != "false")
		return true;
	const char* display = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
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
