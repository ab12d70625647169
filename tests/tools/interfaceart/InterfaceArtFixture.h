#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <allegro5/allegro.h>

// Starts Allegro and the add-ons the interface painters use, once for the
// whole test program, with memory bitmaps as the generator uses them.
class InterfaceArtTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite();

	// Paints the image; the test owns it.
	static ALLEGRO_BITMAP* Paint(const std::string& strName);
	static std::string FontPath();
	// The pixels as R, G, B, A bytes, row by row.
	static std::vector<uint8_t> Pixels(ALLEGRO_BITMAP* pBitmap);
};

// The pixels of a bitmap as R, G, B, A bytes, row by row.
std::vector<uint8_t> InterfaceArtPixels(ALLEGRO_BITMAP* pBitmap);

// Owns a painted bitmap for the length of a test.
class CPaintedImage
{
public:
	explicit CPaintedImage(ALLEGRO_BITMAP* pBitmap) : m_pBitmap(pBitmap) {}
	~CPaintedImage()
	{
		if (m_pBitmap)
		{
			al_destroy_bitmap(m_pBitmap);
		}
	}
	CPaintedImage(const CPaintedImage&) = delete;
	CPaintedImage& operator=(const CPaintedImage&) = delete;
	ALLEGRO_BITMAP* Get() const { return m_pBitmap; }

private:
	ALLEGRO_BITMAP* m_pBitmap;
};
