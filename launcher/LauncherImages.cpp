/*
 * Loads the banner and icon through LoadScaled, which logs a failure and returns null.
 */
#include "launcher/LauncherImages.h"

#include "engine/KelvraLog.h"

namespace
{
GdkPixbuf* LoadScaled(const std::string& path, int width, int height)
{
	GError* error = nullptr;
	// FALSE drops the aspect ratio, so the picture fills exactly the given width and height.
	GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), width, height, FALSE, &error);
	if (!pixbuf)
	{
		CKelvraLog::GetInstance()->Warning("Unable to load launcher image [" + path + "]: " +
		                                   (error ? error->message : "unknown error"));
		if (error)
			g_error_free(error);
	}
	return pixbuf;
}
}

GtkWidget* CreateBannerWidget(const std::string& resourceFolder)
{
	GdkPixbuf* banner = LoadScaled(resourceFolder + "launcher_banner.png", kBannerWidth, kBannerHeight);
	if (!banner)
	{
		GtkWidget* space = gtk_drawing_area_new();
		gtk_widget_set_size_request(space, kBannerWidth, kBannerHeight);
		return space;
	}
	GtkWidget* image = gtk_image_new_from_pixbuf(banner);
	// The image widget holds its own reference, so the one from loading is released here or the
	// pixbuf would leak.
	g_object_unref(banner);
	return image;
}

GdkPixbuf* CreateProgramIcon(const std::string& resourceFolder, int size)
{
	return LoadScaled(resourceFolder + "launcher_icon.png", size, size);
}
