#include "launcher/LauncherImages.h"

namespace
{
// Stacked isometric blocks, the game's building material, with their top,
// left and right faces lit differently.
void DrawBlock(cairo_t* cr, double x, double y, double size, double r, double g, double b)
{
	const double h = size * 0.5;
	cairo_move_to(cr, x, y);
	cairo_line_to(cr, x + size, y + h);
	cairo_line_to(cr, x, y + size);
	cairo_line_to(cr, x - size, y + h);
	cairo_close_path(cr);
	cairo_set_source_rgb(cr, r, g, b);
	cairo_fill(cr);

	cairo_move_to(cr, x - size, y + h);
	cairo_line_to(cr, x, y + size);
	cairo_line_to(cr, x, y + size * 1.8);
	cairo_line_to(cr, x - size, y + h + size * 0.8);
	cairo_close_path(cr);
	cairo_set_source_rgb(cr, r * 0.7, g * 0.7, b * 0.7);
	cairo_fill(cr);

	cairo_move_to(cr, x + size, y + h);
	cairo_line_to(cr, x, y + size);
	cairo_line_to(cr, x, y + size * 1.8);
	cairo_line_to(cr, x + size, y + h + size * 0.8);
	cairo_close_path(cr);
	cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
	cairo_fill(cr);
}

gboolean OnDrawBanner(GtkWidget* widget, cairo_t* cr, gpointer)
{
	const double width = gtk_widget_get_allocated_width(widget);
	const double height = gtk_widget_get_allocated_height(widget);
	cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
	cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.04, 0.06, 0.16);
	cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.10, 0.22, 0.40);
	cairo_rectangle(cr, 0, 0, width, height);
	cairo_set_source(cr, sky);
	cairo_fill(cr);
	cairo_pattern_destroy(sky);

	DrawBlock(cr, width - 70, height - 52, 18, 0.45, 0.75, 0.30);
	DrawBlock(cr, width - 52, height - 43, 18, 0.60, 0.45, 0.28);
	DrawBlock(cr, width - 34, height - 52, 18, 0.55, 0.55, 0.60);
	DrawBlock(cr, width - 52, height - 70, 18, 0.62, 0.80, 0.95);

	cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
	cairo_set_font_size(cr, 34);
	cairo_move_to(cr, 18, height * 0.5 + 6);
	cairo_set_source_rgb(cr, 50 / 255.0, 151 / 255.0, 1.0);
	cairo_show_text(cr, "TAVROK");
	cairo_set_font_size(cr, 13);
	cairo_move_to(cr, 20, height * 0.5 + 28);
	cairo_set_source_rgb(cr, 157 / 255.0, 198 / 255.0, 241 / 255.0);
	cairo_show_text(cr, "Launcher");
	return FALSE;
}
}

GtkWidget* CreateBannerWidget()
{
	GtkWidget* area = gtk_drawing_area_new();
	gtk_widget_set_size_request(area, kBannerWidth, kBannerHeight);
	g_signal_connect(area, "draw", G_CALLBACK(OnDrawBanner), nullptr);
	return area;
}

GdkPixbuf* CreateProgramIcon(int size)
{
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
	cairo_t* cr = cairo_create(surface);
	const double s = size / 48.0;
	cairo_scale(cr, s, s);
	DrawBlock(cr, 24, 4, 20, 0.45, 0.75, 0.30);
	cairo_destroy(cr);
	GdkPixbuf* icon = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size);
	cairo_surface_destroy(surface);
	return icon;
}
