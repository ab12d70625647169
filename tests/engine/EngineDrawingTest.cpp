/*
 * Draws through the engine onto an off-screen canvas of 400 by 300 and checks single pixels
 * against positions and colours worked out by hand. SetUp starts the engine, makes the canvas
 * Allegro's target and clears it to black, so a pixel that stays black was not painted or was
 * painted black. Tests that need an image write a PNG first and load it. Edges are checked by
 * sampling just inside and just outside them. Blended colours are compared with a tolerance of 2,
 * opaque ones exactly.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/KelvraFrameRateOverlay.h"

namespace
{
// Draws onto a canvas of its own and reads its pixels back.
class EngineDrawingTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		EngineDisplayTest::SetUp();
		// The skip in the base SetUp only returns from that function, so this one has to stop by
		// itself before it touches the engine.
		if (IsSkipped())
			return;
		m_strFolder = MakeTemporaryFolder("drawing");
		ASSERT_TRUE(StartEngine());
		m_pCanvas = al_create_bitmap(400, 300);
		ASSERT_NE(m_pCanvas, nullptr);
		al_set_target_bitmap(m_pCanvas);
		m_engine.ClearScreen(kColourBlack);
	}

	void TearDown() override
	{
		// TearDown also runs after a skip or a failed start, when there is no canvas. Otherwise
		// the canvas is the drawing target, so the target moves to the back buffer before the
		// canvas is destroyed.
		if (m_pCanvas)
		{
			al_set_target_backbuffer(m_engine.GetDisplay());
			al_destroy_bitmap(m_pCanvas);
		}
	}

	ColourRGB Pixel(int x, int y) const
	{
		unsigned char r = 0, g = 0, b = 0;
		al_unmap_rgb(al_get_pixel(m_pCanvas, x, y), &r, &g, &b);
		return {r, g, b};
	}

	uint32_t LoadImage(int width, int height, ColourRGB colour)
	{
		const std::string name = "image" + std::to_string(++m_iImages) + ".png";
		return m_engine.LoadResource(WriteTestImage(m_strFolder, name, width, height, colour));
	}

	std::string m_strFolder;
	ALLEGRO_BITMAP* m_pCanvas = nullptr;
	int m_iImages = 0;
};

const ColourRGB kRed {255, 0, 0};
}

TEST_F(EngineDrawingTest, ImageAlignedOnItsCentre)
{
	// Alignment 3 centres the image: 64 by 32 around (100, 100) starts at (100 - 32, 100 - 16) =
	// (68, 84) and its last pixel is (131, 115).
	const uint32_t image = LoadImage(64, 32, kRed);
	EXPECT_TRUE(m_engine.DrawImage(image, 100, 100, 1.0f, 3));
	EXPECT_EQ(Pixel(68, 84), kRed);
	EXPECT_EQ(Pixel(131, 115), kRed);
	EXPECT_EQ(Pixel(67, 84), kColourBlack);
	EXPECT_EQ(Pixel(68, 83), kColourBlack);
	EXPECT_EQ(Pixel(132, 100), kColourBlack);
}

TEST_F(EngineDrawingTest, UnknownAlignmentDrawsFromTheTopLeft)
{
	const uint32_t image = LoadImage(64, 32, kRed);
	EXPECT_TRUE(m_engine.DrawImage(image, 100, 100, 1.0f, 5));
	EXPECT_EQ(Pixel(100, 100), kRed);
	EXPECT_EQ(Pixel(99, 100), kColourBlack);
}

TEST_F(EngineDrawingTest, ImageWithoutBitmapDrawsNothing)
{
	EXPECT_FALSE(m_engine.DrawImage(7, 10, 10));
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineDrawingTest, FadedImageIsScaledByItsOpacity)
{
	const uint32_t image = LoadImage(10, 10, {200, 100, 50});
	m_engine.DrawImage(image, 0, 0, 0.5f);
	const ColourRGB pixel = Pixel(5, 5);
	// Half of 200, 100 and 50 over black gives 100, 50 and 25.
	EXPECT_NEAR(static_cast<int>(pixel.r), 100, 2);
	EXPECT_NEAR(static_cast<int>(pixel.g), 50, 2);
	EXPECT_NEAR(static_cast<int>(pixel.b), 25, 2);
}

TEST_F(EngineDrawingTest, DarknessMultipliesTheImage)
{
	const uint32_t image = LoadImage(10, 10, kColourWhite);
	EXPECT_TRUE(m_engine.DrawImageTinted(image, 0, 0, 128, 1.0f));
	// The image is scaled by 255 minus the darkness: 128 leaves 127 of white's 255, 0 leaves it
	// unchanged and 255 leaves black.
	EXPECT_NEAR(static_cast<int>(Pixel(5, 5).r), 127, 2);
	EXPECT_TRUE(m_engine.DrawImageTinted(image, 20, 0, 0, 1.0f));
	EXPECT_EQ(Pixel(25, 5), kColourWhite);
	EXPECT_TRUE(m_engine.DrawImageTinted(image, 40, 0, 255, 1.0f));
	EXPECT_EQ(Pixel(45, 5), kColourBlack);
}

TEST_F(EngineDrawingTest, ScaledImageCentredOnItsTopEdge)
{
	const uint32_t image = LoadImage(64, 8, kRed);
	// Alignment 2 centres across only. Twice 64 by 8 is 128 by 16, so it covers x from 200 - 64 =
	// 136 to 263 and y from 10 to 25.
	EXPECT_TRUE(m_engine.DrawImageScaled(image, 200, 10, 2.0f, 2));
	EXPECT_EQ(Pixel(136, 10), kRed);
	EXPECT_EQ(Pixel(263, 25), kRed);
	EXPECT_EQ(Pixel(135, 10), kColourBlack);
	EXPECT_EQ(Pixel(264, 10), kColourBlack);
	EXPECT_EQ(Pixel(200, 26), kColourBlack);
}

TEST_F(EngineDrawingTest, RotatedImageIsCentredOnThePoint)
{
	const uint32_t image = LoadImage(20, 10, kRed);
	EXPECT_TRUE(m_engine.DrawImageRotated(image, 100, 100, 1.5707963267948966));
	// A quarter turn stands it upright: 10 wide, 20 high around (100, 100).
	EXPECT_EQ(Pixel(100, 91), kRed);
	EXPECT_EQ(Pixel(100, 108), kRed);
	// Unturned, the image would reach x = 109 and cover this point.
	EXPECT_EQ(Pixel(108, 100), kColourBlack);
}

TEST_F(EngineDrawingTest, MissingImageInTheOtherDrawersRaisesTheFatalErrorPath)
{
	// The lookup has already raised the path, which acts once per run.
	EXPECT_FALSE(m_engine.DrawImageScaled(3, 0, 0, 1.0f, 0));
	EXPECT_FALSE(m_engine.DrawImageRotated(3, 0, 0, 1.0));
	EXPECT_FALSE(m_engine.DrawImageTinted(3, 0, 0, 0, 1.0f));
	EXPECT_NE(ReadLogText().find("[Requested invalid graphics resource]"), std::string::npos);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
}

TEST_F(EngineDrawingTest, TiledImageFillsColumnsAndRows)
{
	const uint32_t image = LoadImage(10, 5, kRed);
	// Three columns of 10 and two rows of 5 cover x 50 to 79 and y 60 to 69.
	m_engine.DrawTiledImage(image, 50, 60, 3, 2, 1.0f);
	EXPECT_EQ(Pixel(50, 60), kRed);
	EXPECT_EQ(Pixel(79, 69), kRed);
	EXPECT_EQ(Pixel(80, 60), kColourBlack);
	EXPECT_EQ(Pixel(50, 70), kColourBlack);
}

TEST_F(EngineDrawingTest, RectangleAtAndAboveFullOpacityIsOpaque)
{
	m_engine.DrawRectangle(10, 10, 20, 20, 1, true, {30, 60, 90}, 100);
	m_engine.DrawRectangle(30, 10, 40, 20, 1, true, {30, 60, 90}, 150);
	EXPECT_EQ(Pixel(15, 15), (ColourRGB {30, 60, 90}));
	EXPECT_EQ(Pixel(35, 15), (ColourRGB {30, 60, 90}));
	// Opacity is a percentage: 50 percent of 200 over black gives 100.
	m_engine.DrawRectangle(50, 10, 60, 20, 1, true, {200, 200, 200}, 50);
	EXPECT_NEAR(static_cast<int>(Pixel(55, 15).r), 100, 2);
}

TEST_F(EngineDrawingTest, ProgressBarFillLeavesItsMargins)
{
	m_engine.DrawProgressBar(10, 10, 110, 30, 50);
	// At 50 percent the bar from 10 to 110 splits near x = 60: black to the left, white from there
	// on.
	EXPECT_EQ(Pixel(30, 20), kColourBlack);
	EXPECT_EQ(Pixel(57, 20), kColourBlack);
	EXPECT_EQ(Pixel(60, 20), kColourWhite);
	EXPECT_EQ(Pixel(100, 20), kColourWhite);
}

TEST_F(EngineDrawingTest, DiamondFillsTheTileShape)
{
	m_engine.DrawDiamond(100, 100, 164, 132, 100, kRed);
	EXPECT_EQ(Pixel(132, 116), kRed);
	// Both points lie inside the bounding box but beyond the diamond's slanted edges.
	EXPECT_EQ(Pixel(102, 102), kColourBlack);
	EXPECT_EQ(Pixel(162, 130), kColourBlack);
}

TEST_F(EngineDrawingTest, LineIsWhite)
{
	m_engine.DrawLine(10, 50, 100, 50, 3.0f, 100);
	EXPECT_EQ(Pixel(50, 50), kColourWhite);
}

TEST_F(EngineDrawingTest, TextAndTextBox)
{
	const uint32_t font = m_engine.LoadFont(kFontPath, 20);
	ASSERT_EQ(font, 1u);
	uint32_t width = 0;
	uint32_t height = 0;
	m_engine.GetTextSize(font, "WWWW", width, height);
	EXPECT_GT(width, 20u);
	EXPECT_GT(height, 10u);
	m_engine.DrawTextBox(font, "WWWW", 200, 100, kColourWhite, {0, 0, 250});
	// The box is drawn at 40 percent just outside the text.
	const ColourRGB corner = Pixel(200 - static_cast<int>(width / 2) - 1, 99);
	// 250 at 40 percent is 100. The text is centred on x = 200, so the sample lies one pixel left
	// of and above its top left corner.
	EXPECT_NEAR(static_cast<int>(corner.b), 100, 2);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineDrawingTest, TextWithAFailedFontDrawsNothingAndRaisesTheFatalErrorPathOnce)
{
	// A font that fails to load still takes handle 1, so the later calls use a known handle with
	// no font behind it.
	EXPECT_EQ(m_engine.LoadFont(m_strFolder + "/none.ttf", 12), 1u);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	m_engine.DrawText(1, "text", 10, 10, false, kColourWhite);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	// Odd starting values show that GetTextSize leaves both outputs alone when there is no font.
	uint32_t width = 7;
	uint32_t height = 9;
	m_engine.GetTextSize(1, "text", width, height);
	EXPECT_EQ(width, 7u);
	EXPECT_EQ(height, 9u);
}

TEST_F(EngineDrawingTest, MissingFontIsReportedWithItsHandle)
{
	m_engine.DrawText(4, "text", 10, 10, true, kColourWhite);
	EXPECT_NE(ReadLogText().find("[Requested invalid font resource]"), std::string::npos);
}

TEST_F(EngineDrawingTest, FrameRateOverlayDrawsTwoRightAlignedRows)
{
	// The engine's display is 320 wide: the frame rate 30 sits in cells at
	// 275 and 297, the longest tick 0 in one cell at 297 of the second row.
	DrawFrameRateOverlay(m_engine, true, false, 30, 0);
	// The right edge comes from the 320 wide display, not from the 400 wide canvas the rows are
	// drawn on.
	const ColourRGB red {255, 0, 0};
	const ColourRGB brown {112, 60, 20};
	EXPECT_EQ(Pixel(276, 1), red);           // top bar of the 3
	EXPECT_EQ(Pixel(281, 8), kColourBlack);  // inside the 3's open left side
	EXPECT_EQ(Pixel(298, 34), brown);        // top bar of the 0
	EXPECT_EQ(Pixel(306, 45), kColourBlack); // inside the 0
	EXPECT_EQ(Pixel(274, 1), kColourBlack);
	EXPECT_EQ(Pixel(317, 1), kColourBlack);
}

TEST_F(EngineDrawingTest, ScreenNamesDrawTheSameShapes)
{
	const uint32_t image = LoadImage(10, 5, kRed);
	m_engine.DrawImageFaded(image, 2, 0, 0, 3, 1.0f);
	EXPECT_EQ(Pixel(19, 14), kRed);
	EXPECT_EQ(Pixel(20, 0), kColourBlack);
	EXPECT_EQ(Pixel(0, 15), kColourBlack);
	m_engine.DrawPolygon(100, 100, 164, 132, 100, kRed);
	EXPECT_EQ(Pixel(132, 116), kRed);
	EXPECT_EQ(Pixel(102, 102), kColourBlack);
}
