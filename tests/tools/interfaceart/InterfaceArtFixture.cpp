/*
 * Starts Allegro for the interface art tests and gives them painting and pixel reading in one
 * form. Pixels are copied out of a locked bitmap into a plain vector, so they outlive the bitmap
 * and can be compared byte by byte.
 */
#include "tests/tools/interfaceart/InterfaceArtFixture.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "tools/assetgen/ui/InterfaceArt.h"

void InterfaceArtTest::SetUpTestSuite()
{
	// gtest calls this once per test suite, but the static runs the start-up only the first time.
	static const bool bReady = []() {
		return al_init() && al_init_image_addon() && al_init_font_addon() && al_init_ttf_addon() && al_init_primitives_addon();
	}();
	ASSERT_TRUE(bReady);
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
}

ALLEGRO_BITMAP* InterfaceArtTest::Paint(const std::string& strName)
{
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	return PaintInterfaceImage(strName, FontPath());
}

std::string InterfaceArtTest::FontPath()
{
	return TAVROK_TEST_FONT;
}

std::vector<uint8_t> InterfaceArtTest::Pixels(ALLEGRO_BITMAP* pBitmap)
{
	return InterfaceArtPixels(pBitmap);
}

std::vector<uint8_t> InterfaceArtPixels(ALLEGRO_BITMAP* pBitmap)
{
	std::vector<uint8_t> vecPixels;
	if (!pBitmap)
	{
		return vecPixels;
	}
	const int w = al_get_bitmap_width(pBitmap);
	const int h = al_get_bitmap_height(pBitmap);
	// This format puts the bytes in memory as R, G, B, A on any machine, whatever the bitmap's own
	// format.
	ALLEGRO_LOCKED_REGION* pRegion = al_lock_bitmap(pBitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
	if (!pRegion)
	{
		return vecPixels;
	}
	vecPixels.resize(static_cast<size_t>(w) * h * 4);
	for (int y = 0; y < h; ++y)
	{
		// Rows are pitch bytes apart, which may be more than w * 4 or even negative, so each row
		// is copied by itself.
		const uint8_t* pRow = static_cast<const uint8_t*>(pRegion->data) + y * pRegion->pitch;
		std::copy(pRow, pRow + w * 4, vecPixels.begin() + static_cast<size_t>(y) * w * 4);
	}
	al_unlock_bitmap(pBitmap);
	return vecPixels;
}
