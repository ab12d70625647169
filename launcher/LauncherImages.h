#pragma once
#include <gtk/gtk.h>

// The launcher's own pictures, drawn rather than loaded so that the program
// needs no image files beside it.

constexpr int kBannerWidth = 306;
constexpr int kBannerHeight = 100;

// A drawing area of the banner's size that paints the banner.
GtkWidget* CreateBannerWidget();

// The program icon at the size; the caller owns the reference.
GdkPixbuf* CreateProgramIcon(int size);
