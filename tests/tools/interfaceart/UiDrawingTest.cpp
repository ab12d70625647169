/*
 * Checks the drawing helpers at single pixels and sample points: the alpha form of a finished
 * canvas, polygon filling and the period of the noise. The canvas tests create a canvas, draw,
 * call FinishCanvas and only then read pixels, and they destroy the canvas themselves.
 */
#include <allegro5/allegro_primitives.h>

#include "tests/tools/interfaceart/InterfaceArtFixture.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	// Pixel (x, y) of the canvas as R, G, B, A bytes.
	std::vector<int> PixelOf(ALLEGRO_BITMAP* pCanvas, int x, int y)
	{
		const std::vector<uint8_t> vecPixels = InterfaceArtPixels(pCanvas);
		// Rows follow each other without padding, four bytes to a pixel: (1, 1) on a canvas 4 wide
		// is pixel 5, at byte 20.
		const size_t i = (static_cast<size_t>(y) * al_get_bitmap_width(pCanvas) + x) * 4;
		return {vecPixels[i], vecPixels[i + 1], vecPixels[i + 2], vecPixels[i + 3]};
	}
}

TEST_F(InterfaceArtTest, FinishedCanvasHoldsStraightAlpha)
{
	ALLEGRO_BITMAP* pCanvas = CreateCanvas(4, 4);
	ASSERT_NE(pCanvas, nullptr);
	al_draw_filled_rectangle(0, 0, 4, 4, UiColour(UiRgb{255, 0, 0}, 0.5f));
	FinishCanvas(pCanvas);
	const std::vector<int> p = PixelOf(pCanvas, 1, 1);
	// A half-transparent red must stay full red in the file, or it darkens
	// once the game premultiplies it on load.
	EXPECT_NEAR(p[0], 255, 1);
	EXPECT_EQ(p[1], 0);
	EXPECT_EQ(p[2], 0);
	EXPECT_NEAR(p[3], 128, 1);
	al_destroy_bitmap(pCanvas);
}

TEST_F(InterfaceArtTest, PolygonsFillInEitherWinding)
{
	ALLEGRO_BITMAP* pCanvas = CreateCanvas(20, 10);
	ASSERT_NE(pCanvas, nullptr);
	const float clockwise[] = {1, 1, 9, 1, 9, 9, 1, 9};
	// The same square shifted by 10, with its corners listed the other way round.
	const float anticlockwise[] = {11, 1, 11, 9, 19, 9, 19, 1};
	FillPolygon(clockwise, 4, UiColour(UiPalette::White));
	FillPolygon(anticlockwise, 4, UiColour(UiPalette::White));
	FinishCanvas(pCanvas);
	EXPECT_EQ(PixelOf(pCanvas, 5, 5)[3], 255);
	EXPECT_EQ(PixelOf(pCanvas, 15, 5)[3], 255);
	// The column between the squares, which end at 9 and start at 11, must stay empty.
	EXPECT_EQ(PixelOf(pCanvas, 10, 5)[3], 0);
	al_destroy_bitmap(pCanvas);
}

TEST_F(InterfaceArtTest, PeriodicNoiseRepeatsAfterItsPeriod)
{
	for (float fX : {0.0f, 0.25f, 3.7f, 7.9f})
	{
		for (float fY : {0.0f, 1.5f, 6.2f})
		{
			EXPECT_NEAR(ValueNoise(9, fX, fY, 8), ValueNoise(9, fX + 8.0f, fY, 8), 1e-4);
			// Going back a period also covers negative coordinates, such as 1.5 - 8 = -6.5.
			EXPECT_NEAR(ValueNoise(9, fX, fY, 8), ValueNoise(9, fX, fY - 8.0f, 8), 1e-4);
			const float n = ValueNoise(9, fX, fY, 8);
			EXPECT_GE(n, 0.0f);
			EXPECT_LT(n, 1.0f);
		}
	}
}
