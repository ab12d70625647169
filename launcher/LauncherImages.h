#pragma once
#include <gtk/gtk.h>

#include <string>

// The launcher's banner and icon, made by the asset generator and staged in
// the res folder beside the program.

constexpr int kBannerWidth = 306;
constexpr int kBannerHeight = 100;

// The banner picture, or an empty space of the banner's size (with a
// Warning entry) when its file cannot be read.
GtkWidget* CreateBannerWidget(const std::string& resourceFolder);

// The program icon scaled to the size, or null (with a Warning entry) when
// its file cannot be read; the caller owns the reference.
GdkPixbuf* CreateProgramIcon(const std::string& resourceFolder, int size);
