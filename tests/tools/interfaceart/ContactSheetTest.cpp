/*
 * Paints the interface images into PNG files for a person to look at; the checks only make sure
 * that painting and saving work. The first test fills one sheet bitmap cell by cell, saves it
 * whenever a page is full or the images run out, and then reuses it for the next page. The second,
 * disabled by default, saves single images named in an environment variable. Both print the paths
 * they wrote.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "tests/tools/interfaceart/InterfaceArtFixture.h"
#include "tools/assetgen/ui/InterfaceArt.h"

namespace
{
	// One cell per image: small images enlarged twice, large ones shrunk to
	// the cell, all over a checker so that transparency shows.
	// Pages of 8 x 4 cells keep each sheet small enough to look at whole.
	constexpr int kCell = 260;
	constexpr int kColumns = 8;
	constexpr int kRowsPerPage = 4;

	// Beside the stage folder of the build that runs the test, else in the
	// temporary folder; TAVROK_INTERFACE_SHEET_FOLDER chooses another.
	std::filesystem::path SheetPath(int iPage)
	{
		std::filesystem::path folder = std::filesystem::temp_directory_path();
		const char* szFolder = std::getenv("TAVROK_INTERFACE_SHEET_FOLDER");
		const char* szStage = std::getenv("TAVROK_STAGE_DIR");
		// An empty variable counts as unset. The chosen folder is taken as it is and must already
		// exist, or saving the sheet fails.
		if (szFolder && *szFolder)
		{
			folder = szFolder;
		}
		else if (szStage && *szStage && std::filesystem::is_directory(std::filesystem::path(szStage).parent_path()))
		{
			folder = std::filesystem::path(szStage).parent_path();
		}
		return folder / ("tavrok-interface-sheet-" + std::to_string(iPage) + ".png");
	}
}

TEST_F(InterfaceArtTest, WritesAContactSheetOfEveryImage)
{
	const std::vector<std::string> vecNames = ListInterfaceImages();
	ASSERT_FALSE(vecNames.empty());
	const size_t uiPerPage = kColumns * kRowsPerPage;
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	// A page is 2080 x 1040 pixels and holds 32 images.
	ALLEGRO_BITMAP* pSheet = al_create_bitmap(kColumns * kCell, kRowsPerPage * kCell);
	ASSERT_NE(pSheet, nullptr);
	ALLEGRO_FONT* pFont = al_load_ttf_font(FontPath().c_str(), 12, 0);
	ASSERT_NE(pFont, nullptr);
	for (size_t i = 0; i < vecNames.size(); ++i)
	{
		// Image 32 gets slot 0 again and starts page 1. The sheet is cleared there, after the page
		// before it has been saved.
		const size_t uiSlot = i % uiPerPage;
		if (uiSlot == 0)
		{
			al_set_target_bitmap(pSheet);
			al_clear_to_color(al_map_rgb(40, 40, 44));
		}
		const int cx = static_cast<int>(uiSlot % kColumns) * kCell;
		const int cy = static_cast<int>(uiSlot / kColumns) * kCell;
		// The checker covers 256 x 240 pixels of the cell and leaves the strip below it for the
		// caption. The last column is cut to 6 pixels to stay inside.
		for (int y = 0; y < kCell - 20; y += 10)
		{
			for (int x = 0; x < kCell - 4; x += 10)
			{
				const bool bDark = ((x + y) / 10) % 2 == 0;
				al_draw_filled_rectangle(cx + 2 + x, cy + 2 + y, cx + 2 + std::min(x + 10, kCell - 4), cy + 2 + y + 10,
					bDark ? al_map_rgb(96, 96, 100) : al_map_rgb(150, 150, 154));
			}
		}
		ALLEGRO_BITMAP* pImage = PaintInterfaceImage(vecNames[i], FontPath());
		ASSERT_NE(pImage, nullptr) << vecNames[i];
		// Makes sure the drawing below lands on the sheet, whatever target was in use during
		// painting.
		al_set_target_bitmap(pSheet);
		const float w = static_cast<float>(al_get_bitmap_width(pImage));
		const float h = static_cast<float>(al_get_bitmap_height(pImage));
		// The image must fit 252 x 232 pixels, then the cap limits enlarging. A 1024 x 1024 image
		// is scaled by about 0.227 to 232 x 232, a 24 x 24 icon by 4 to 96 x 96, and a 60 x 64 one
		// by 2.
		float fScale = std::min((kCell - 8) / w, (kCell - 28) / h);
		fScale = std::min(fScale, w <= 32 && h <= 32 ? 4.0f : (w <= 64 && h <= 64 ? 2.0f : 1.0f));
		// The images hold straight alpha, as their files will.
		al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
		al_draw_scaled_bitmap(pImage, 0, 0, w, h, cx + (kCell - w * fScale) / 2, cy + 4 + (kCell - 24 - h * fScale) / 2, w * fScale, h * fScale, 0);
		// Back to Allegro's default blender for premultiplied alpha, which the font's glyphs need
		// to get smooth edges.
		al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
		al_draw_textf(pFont, al_map_rgb(255, 255, 255), cx + kCell / 2.0f, cy + kCell - 18, ALLEGRO_ALIGN_CENTRE, "%s (%dx%d)", vecNames[i].c_str(),
			static_cast<int>(w), static_cast<int>(h));
		al_destroy_bitmap(pImage);
		// The second condition saves the last page when it is only partly filled.
		if (uiSlot + 1 == uiPerPage || i + 1 == vecNames.size())
		{
			const std::filesystem::path path = SheetPath(static_cast<int>(i / uiPerPage));
			EXPECT_TRUE(al_save_bitmap(path.string().c_str(), pSheet));
			EXPECT_TRUE(std::filesystem::exists(path));
			std::printf("contact sheet: %s\n", path.string().c_str());
		}
	}
	// The sheet is still the drawing target, so it is released before it is destroyed.
	al_set_target_bitmap(nullptr);
	al_destroy_font(pFont);
	al_destroy_bitmap(pSheet);
}

// For looking at single images at their own size: run with
// --gtest_also_run_disabled_tests and TAVROK_INTERFACE_PREVIEW="name name ...".
TEST_F(InterfaceArtTest, DISABLED_WritesNamedImagesForPreview)
{
	// Names are split at white space. Without the variable the loop never runs and the test passes
	// without writing a file.
	const char* szNames = std::getenv("TAVROK_INTERFACE_PREVIEW");
	std::istringstream names(szNames ? szNames : "");
	std::string strName;
	while (names >> strName)
	{
		ALLEGRO_BITMAP* pImage = Paint(strName);
		ASSERT_NE(pImage, nullptr) << strName;
		const std::filesystem::path path = std::filesystem::temp_directory_path() / ("tavrok-preview-" + strName + ".png");
		EXPECT_TRUE(al_save_bitmap(path.string().c_str(), pImage));
		std::printf("preview: %s\n", path.string().c_str());
		al_destroy_bitmap(pImage);
	}
}
