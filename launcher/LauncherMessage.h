#pragma once
#include <gtk/gtk.h>

#include <string>

// A modal warning box over the dialog. Automated runs (TAVROK_HEADLESS or CI
// set, or no display) never block: the text goes to stderr instead.
void ShowLauncherMessage(GtkWindow* parent, const std::string& text);
