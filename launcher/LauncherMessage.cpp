/*
 * Shows a warning in a modal box, or on stderr when nobody can answer a box.
 */
#include "launcher/LauncherMessage.h"

#include "platform/MessageBox.h"

#include <cstdio>

void ShowLauncherMessage(GtkWindow* parent, const std::string& text)
{
	if (AreMessageBoxesHeadless())
	{
		std::fprintf(stderr, "[Tavrok Launcher] %s\n", text.c_str());
		std::fflush(stderr);
		return;
	}
	// The text goes through "%s" so that a percent sign in it stays literal.
	GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s",
	                                        text.c_str());
	gtk_window_set_title(GTK_WINDOW(box), "Tavrok Launcher");
	gtk_dialog_run(GTK_DIALOG(box));
	gtk_widget_destroy(box);
}
