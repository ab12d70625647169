/*
 * Draws tiles and a small world through the real engine onto a 640 by 480 bitmap and compares
 * single pixels with the source images or fixed colours. SetUp directs drawing to that bitmap, the
 * tests load the images they need and put the handles into the shared resources, and Pixel reads
 * the result back. The animation test looks at the frame counter instead, because drawing and
 * AdvanceAnimations together decide whether it moves. Without a display or a stage directory the
 * tests are skipped.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "tests/engine/EngineTestSupport.h"
#include "tests/view/drawing/DrawingTestSupport.h"

namespace
{
// The world drawn through the engine onto a bitmap of the display size,
// with the staged images it needs loaded for real.
class WorldDrawingDisplayTest : public WorldDrawingTest
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		const char* pszStage = std::getenv("TAVROK_STAGE_DIR");
		if (pszStage == nullptr)
			GTEST_SKIP() << "no staged data";
		m_strStage = pszStage;
		UseTemporaryDocumentsFolder();
		// Only the images loaded below: anything else names nothing.
		NumberHandles(m_Resources, 0);
		m_config.m_uiWidth = 640;
		m_config.m_uiHeight = 480;
		m_config.m_strGameName = "Tavrok Drawing Test";
		m_config.m_uiMusicVolume = 0;
		m_config.m_uiSFXVolume = 0;
		m_config.m_pCallbacks = &m_View;
		ASSERT_TRUE(m_Engine.Initialise(m_config));
		m_View.SetWorldCanvas(nullptr);
		m_pCanvas = al_create_bitmap(640, 480);
		ASSERT_NE(m_pCanvas, nullptr);
		// Drawing goes to the current Allegro target, so it has to be this bitmap before the first
		// draw, the bitmap Pixel reads from.
		al_set_target_bitmap(m_pCanvas);
		m_Engine.ClearScreen(kColourBlack);
	}

	void TearDown() override
	{
		// GoogleTest runs TearDown even after a skip or a failed assertion in SetUp, when no
		// bitmap may exist yet.
		if (m_pCanvas != nullptr)
		{
			// The bitmap must stop being the drawing target before it is destroyed.
			al_set_target_backbuffer(m_Engine.GetDisplay());
			al_destroy_bitmap(m_pCanvas);
		}
	}

	uint32_t Load(const std::string& name)
	{
		const uint32_t handle = m_Engine.LoadResource(m_strStage + "/res/" + name + ".png");
		EXPECT_NE(handle, 0u) << name;
		return handle;
	}

	void LoadStone()
	{
		m_Resources.m_tile2.m_uiTop = Load("tile2");
		m_Resources.m_tile2.m_uiLeft = Load("tile2_left");
		m_Resources.m_tile2.m_uiRight = Load("tile2_right");
	}

	ColourRGB Pixel(int x, int y) const
	{
		unsigned char r = 0, g = 0, b = 0;
		al_unmap_rgb(al_get_pixel(m_pCanvas, x, y), &r, &g, &b);
		return {r, g, b};
	}

	std::string m_strStage;
	CKelvraEngineConfig m_config;
	ALLEGRO_BITMAP* m_pCanvas = nullptr;
};

void ExpectNear(ColourRGB actual, double r, double g, double b, const char* pszWhere)
{
	// Two steps of tolerance per channel absorb the rounding of scaled and blended colours.
	EXPECT_NEAR(static_cast<double>(actual.r), r, 2.0) << pszWhere;
	EXPECT_NEAR(static_cast<double>(actual.g), g, 2.0) << pszWhere;
	EXPECT_NEAR(static_cast<double>(actual.b), b, 2.0) << pszWhere;
}

TEST_F(WorldDrawingDisplayTest, AFacesPixelsAreTheTilesOwnInDaylightAndDarkenedByTheBlocksLight)
{
	LoadStone();
	const ColourRGB top = m_Engine.GetPixelColour(m_Resources.m_tile2.m_uiTop, 32, 16);
	const ColourRGB left = m_Engine.GetPixelColour(m_Resources.m_tile2.m_uiLeft, 16, 28);
	TileLook look;
	look.eType = eBlockStone;
	m_View.DrawTile(look, 100, 100);
	// With the tile at (100, 100), pixel (32, 16) of the top lands at (132, 116). The left face
	// starts 16 lower, so its pixel (16, 28) lands at 100 + 16 + 28 = 144 down.
	ExpectNear(Pixel(132, 116), top.r, top.g, top.b, "top in daylight");
	ExpectNear(Pixel(116, 144), left.r, left.g, left.b, "left in daylight");

	look.uiBrightness = 128;
	m_View.DrawTile(look, 300, 100);
	// Brightness is a share of 255: 128 gives about 0.502, so a channel of 200 is expected near
	// 100.
	const double k = 128.0 / 255.0;
	ExpectNear(Pixel(332, 116), top.r * k, top.g * k, top.b * k, "top at half light");
	ExpectNear(Pixel(316, 144), left.r * k, left.g * k, left.b * k, "left at half light");
}

TEST_F(WorldDrawingDisplayTest, AUnitsHealthBarIsDrawnOverItAtItsPlace)
{
	BuildWorld(40, 120, 4);
	PlaceCamera(10, 40, 3);
	LoadStone();
	Put(12, 50, 1, eBlockStone);
	auto spUnit = AddUnit<CPosedWorker>(EntityPos(12, 50, 1), true);
	m_View.GetSelection().AddUnit(spUnit);
	spUnit->GetStats().m_uiLevelHealth = 100;
	spUnit->GetStats().m_uiCurrentHealth = 50;
	m_View.DrawWorld();
	const int x = ScreenX(12, 50);
	const int y = ScreenY(50, 1);
	// Allegro returns a blank colour for a pixel outside the bitmap, which would pass the black
	// check at y - 46 without proving anything.
	ASSERT_GT(y - 45, 0);
	EXPECT_EQ(Pixel(x + 25, y - 41), (ColourRGB{255, 0, 0}));
	EXPECT_EQ(Pixel(x + 40, y - 41), (ColourRGB{39, 39, 39}));
	EXPECT_EQ(Pixel(x + 40, y - 46), kColourBlack);
	// The block itself below it.
	EXPECT_NE(Pixel(x + 32, y + 16), kColourBlack);
}

TEST_F(WorldDrawingDisplayTest, AnAnimationAdvancesOnceATickWhenDrawnAndNotAtAllWhenNot)
{
	BuildWorld(40, 120, 4);
	PlaceCamera(10, 40, 3);
	LoadStone();
	const AnimationRegistration loot = m_Engine.CreateAnimation(true);
	loot.m_pAnimation->m_uiTicksPerFrame = 1;
	const uint32_t first = Load("sprite_loot_1");
	loot.m_pAnimation->m_vecFrames = {first, Load("sprite_loot_2"), first};
	m_Resources.m_uiSpriteLootAnim = loot.m_uiHandle;
	Put(12, 50, 1, eBlockStone).SetSprite(eSpriteLootBox);

	// Drawn twice, it still moves on by one frame only.
	m_View.DrawWorld();
	m_View.DrawWorld();
	m_Engine.AdvanceAnimations();
	// An advance per draw call would have brought the counter to 2 here.
	EXPECT_EQ(loot.m_pAnimation->m_uiCurrentFrame, 1u);
	m_Engine.AdvanceAnimations();
	m_Engine.AdvanceAnimations();
	// Neither of these two advances had a draw before it since the last one, so the frame stays.
	EXPECT_EQ(loot.m_pAnimation->m_uiCurrentFrame, 1u);

	// Out of the view it is not drawn and does not move either.
	PlaceCamera(20, 40, 3);
	m_View.DrawWorld();
	m_Engine.AdvanceAnimations();
	EXPECT_EQ(loot.m_pAnimation->m_uiCurrentFrame, 1u);
	PlaceCamera(10, 40, 3);
	m_View.DrawWorld();
	m_Engine.AdvanceAnimations();
	EXPECT_EQ(loot.m_pAnimation->m_uiCurrentFrame, 2u);
}
}
