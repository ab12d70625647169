/*
 * Lays the listed images out as a grid of fixed cells on one memory bitmap, then saves that
 * bitmap. Each cell gets a checked backdrop, the scaled picture and a label, in that order,
 * because later drawing covers earlier. The sheet must be the current target while cells are
 * drawn, and the caller's target is put back before the sheet is destroyed.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "tools/assetgen/Manifest.h"

namespace
{
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 176;
constexpr int kPictureHeight = 150;
constexpr int kColumns = 20;

// The name under a picture; a name too wide for the cell is split in two
// lines at the underscore nearest its middle.
void DrawLabel(ALLEGRO_FONT* font, const std::string& name, int centreX, int top)
{
	const ALLEGRO_COLOR colour = al_map_rgb(235, 235, 235);
	if (al_get_text_width(font, name.c_str()) <= kCellWidth - 6)
	{
		al_draw_text(font, colour, centreX, top + 3, ALLEGRO_ALIGN_CENTRE, name.c_str());
		return;
	}
	// Finds the underscore nearest the middle; on a tie the earlier one stays.
	// "selection_box_left" has its middle at 9, so it splits into "selection_" and "box_left".
	size_t split = std::string::npos;
	for (size_t i = 0; i < name.size(); ++i)
		if (name[i] == '_' && (split == std::string::npos ||
								  std::abs(static_cast<int>(i) - static_cast<int>(name.size() / 2)) <
									  std::abs(static_cast<int>(split) - static_cast<int>(name.size() / 2))))
			split = i;
	// Without an underscore the name is cut in the middle.
	if (split == std::string::npos)
		split = name.size() / 2;
	const int lineHeight = al_get_font_line_height(font);
	al_draw_text(font, colour, centreX, top, ALLEGRO_ALIGN_CENTRE, name.substr(0, split + 1).c_str());
	al_draw_text(font, colour, centreX, top + lineHeight, ALLEGRO_ALIGN_CENTRE, name.substr(split + 1).c_str());
}
}

bool WriteContactSheet(const std::vector<std::string>& imagePaths, const std::string& fontPath,
	const std::string& outputPath)
{
	// Memory bitmaps need no display. Both settings also apply to the images loaded below.
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
	// Rounds up: 41 images need (41 + 19) / 20 = 3 rows. An empty list still gets one row, so the
	// bitmap has a height.
	const int rows = static_cast<int>((imagePaths.size() + kColumns - 1) / kColumns);
	ALLEGRO_BITMAP* sheet = al_create_bitmap(kColumns * kCellWidth, std::max(1, rows) * kCellHeight);
	ALLEGRO_FONT* font = al_load_ttf_font(fontPath.c_str(), 10, 0);
	if (!sheet || !font)
	{
		if (sheet)
			al_destroy_bitmap(sheet);
		if (font)
			al_destroy_font(font);
		return false;
	}
	ALLEGRO_BITMAP* previousTarget = al_get_target_bitmap();
	al_set_target_bitmap(sheet);
	al_clear_to_color(al_map_rgb(40, 44, 52));
	for (size_t i = 0; i < imagePaths.size(); ++i)
	{
		const int cx = static_cast<int>(i % kColumns) * kCellWidth;
		const int cy = static_cast<int>(i / kColumns) * kCellHeight;
		// Checked backdrop so that transparent parts and dark art show.
		for (int by = 0; by < kPictureHeight; by += 8)
			for (int bx = 0; bx < kCellWidth - 4; bx += 8)
			{
				const bool odd = ((bx + by) / 8) % 2;
				al_draw_filled_rectangle(cx + 2 + bx, cy + 2 + by, cx + 2 + std::min(bx + 8, kCellWidth - 4),
					cy + 2 + std::min(by + 8, kPictureHeight), odd ? al_map_rgb(92, 96, 104) : al_map_rgb(112, 116, 124));
			}
		ALLEGRO_BITMAP* image = al_load_bitmap(imagePaths[i].c_str());
		if (image)
		{
			const float w = static_cast<float>(al_get_bitmap_width(image));
			const float h = static_cast<float>(al_get_bitmap_height(image));
			// A 64 x 72 image could grow 2.08 times and is held at 2, a 128 x 128 one stays at 1,
			// and a 400 x 300 one shrinks to 0.49. Whole factors keep enlarged pixels even.
			float scale = std::min((kCellWidth - 4) / w, kPictureHeight / h);
			if (scale >= 2.0f)
				scale = 2.0f;
			else if (scale >= 1.0f)
				scale = 1.0f;
			const float dw = w * scale, dh = h * scale;
			al_draw_scaled_bitmap(image, 0, 0, w, h, cx + 2 + (kCellWidth - 4 - dw) / 2, cy + 2 + (kPictureHeight - dh) / 2,
				dw, dh, 0);
			al_destroy_bitmap(image);
		}
		// Drawn even if the image did not load, so the empty cell names the file.
		DrawLabel(font, ManifestBaseName(imagePaths[i]), cx + kCellWidth / 2, cy + kPictureHeight + 3);
	}
	al_set_target_bitmap(previousTarget);
	const bool saved = al_save_bitmap(outputPath.c_str(), sheet);
	al_destroy_font(font);
	al_destroy_bitmap(sheet);
	return saved;
}
