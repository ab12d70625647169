#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "tests/view/screen/display/ViewDisplayTest.h"

namespace
{
// The game screen drawn onto a bitmap of the display's size, with the fonts
// the game uses for its text.
class ViewDrawingTest : public ViewDisplayTest
{
protected:
	void SetUp() override
	{
		ViewDisplayTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Resources.m_uiFontLarge = m_engine.LoadFont(kFontPath, 18);
		m_Resources.m_uiFontMedium = m_engine.LoadFont(kFontPath, 14);
		m_pCanvas = al_create_bitmap(640, 480);
		ASSERT_NE(m_pCanvas, nullptr);
		al_set_target_bitmap(m_pCanvas);
		m_engine.ClearScreen(kColourBlack);
	}

	void TearDown() override
	{
		if (m_pCanvas != nullptr)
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

	ALLEGRO_BITMAP* m_pCanvas = nullptr;
};

TEST_F(ViewDrawingTest, TheLoadingScreenShowsAnEmptyBarOnWhiteWithATip)
{
	EXPECT_EQ(m_View.GetLayout().m_uiCentreX, 320u);
	m_View.Render(&m_engine);
	EXPECT_FALSE(m_View.GetTip().empty());
	EXPECT_EQ(Pixel(5, 5), kColourWhite);
	// The bar from (220, 300) to (420, 320): a black outline round white.
	EXPECT_EQ(Pixel(220, 310), kColourBlack);
	EXPECT_EQ(Pixel(320, 310), kColourWhite);
}

TEST_F(ViewDrawingTest, TheEventLogGrowsUpwardsFromAboveTheBottom)
{
	m_View.GetEventLog().AddEvent("first", 0);
	m_View.GetEventLog().AddEvent("second", 4);
	m_View.DrawEventLog();
	// Two lines: a strip from (45, 350) to (595, 390), dark grey at 80 %.
	const ColourRGB strip = Pixel(46, 352);
	EXPECT_EQ(strip.r, strip.g);
	EXPECT_NEAR(static_cast<int>(strip.r), 31, 2);
	EXPECT_EQ(Pixel(46, 348), kColourBlack);
	EXPECT_EQ(Pixel(46, 392), kColourBlack);
	// The newest line is red, its text somewhere in the lower half.
	bool bRed = false;
	for (int x = 55; x < 120 && !bRed; ++x)
		for (int y = 373; y < 390 && !bRed; ++y)
		{
			const ColourRGB pixel = Pixel(x, y);
			bRed = pixel.r > 150 && pixel.g < 60 && pixel.b < 60;
		}
	EXPECT_TRUE(bRed);
}
}
