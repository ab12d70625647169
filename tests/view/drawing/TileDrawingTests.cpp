/*
 * Checks how single blocks are drawn: the place and order of their three faces, shading, cracks,
 * edges, transparency, the undiscovered look, flashes, culling and the fill pictures of silos.
 * Most tests put one block into an otherwise empty world, so the calls recorded by Draw belong to
 * it and can be checked by number and index. Some call DrawBlock or DrawTile directly; these
 * bypass the clearing done by Draw, so the test must empty the canvas itself between cases.
 */
#include <gtest/gtest.h>

#include "tests/view/drawing/DrawingTestSupport.h"

namespace
{
class TileDrawingTest : public WorldDrawingTest
{
protected:
	void SetUp() override
	{
		BuildWorld(40, 120, 4);
		PlaceCamera(10, 40, 3);
	}

	// A lone block in the middle of the view, two levels below the view
	// layer, with nothing around it.
	static constexpr uint32_t kX = 12;
	static constexpr uint32_t kY = 50;
	static constexpr uint32_t kZ = 1;
	int BlockX() { return ScreenX(kX, kY); }
	int BlockY() { return ScreenY(kY, kZ); }
};

TEST_F(TileDrawingTest, ALoneBlockInDaylightShowsItsThreeFacesPlainAtItsReferencePoint)
{
	Put(kX, kY, kZ, eBlockStone);
	Draw();
	const TileGraphics& stone = m_Resources.m_tile2;
	ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u);
	const int x = BlockX();
	const int y = BlockY();
	// Fixed numbers, so that the ScreenX and ScreenY helpers used for the other expected places
	// are themselves checked here.
	EXPECT_EQ(x, 112);
	EXPECT_EQ(y, 240);
	const struct
	{
		uint32_t uiImage;
		int iX;
		int iY;
	} kFaces[] = {{stone.m_uiTop, x, y}, {stone.m_uiLeft, x, y + 16}, {stone.m_uiRight, x + 32, y + 16}};
	// The order counts too: top, left, right. Both side faces start 16 pixels below the reference
	// point, the right one 32 pixels further across.
	for (size_t i = 0; i < 3; ++i)
	{
		const DrawCall& call = m_Canvas.m_vecCalls[i];
		EXPECT_EQ(call.uiHandle, kFaces[i].uiImage) << i;
		EXPECT_EQ(call.iX, kFaces[i].iX) << i;
		EXPECT_EQ(call.iY, kFaces[i].iY) << i;
		EXPECT_EQ(call.eKind, DrawCall::EKind::eImage) << i;
		EXPECT_FLOAT_EQ(call.fOpacity, 1.0f) << i;
		EXPECT_FALSE(call.bTinted) << i;
	}
}

// The block's own light and the world's ambient light, and the darkness each
// face is drawn with. A side face that daylight reaches is never darker than
// the daylight.
struct LightCase
{
	const char* pszName;
	bool bOpenToSky;
	uint32_t uiDaylight;
	uint32_t uiLamp;
	uint32_t uiAmbient;
	bool bLeftSunlit;
	uint32_t uiTop;
	uint32_t uiLeft;
	uint32_t uiRight;
};

// In the second row daylight reaches the left face alone, which drops to 56 while the others stay
// at 207. In the third the daylight is so weak that the block's own light is the brighter, and the
// left face keeps 195. The last row shows that the darkest block is drawn at 239, short of a full
// 255.
const LightCase kLightCases[] = {
	{"open to the sky at dusk", true, 0, 0, 128, false, 127, 127, 127},
	{"a lamp in the dark, left face in daylight", false, 0, 1, 200, true, 207, 56, 207},
	{"night, lamp and little daylight, left face in daylight", false, 7, 1, 16, true, 195, 195, 195},
	{"deep underground", false, 0, 0, 255, false, 239, 239, 239},
};

TEST_F(TileDrawingTest, EachFaceIsDarkenedByTheBlocksLight)
{
	for (const LightCase& test : kLightCases)
	{
		// The same cell is used for each row, so every light value of the row is set again; one
		// left out would carry over from the row before.
		CWorldBlock& block = Put(kX, kY, kZ, eBlockStone);
		block.SetOpenToSky(test.bOpenToSky);
		block.SetDaylightLevel(test.uiDaylight);
		block.SetLampLight(test.uiLamp);
		block.SetLeftFaceSunlit(test.bLeftSunlit);
		m_View.GetWorldMap().SetAmbientLight(test.uiAmbient);
		Draw();
		ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u) << test.pszName;
		const uint32_t expected[] = {test.uiTop, test.uiLeft, test.uiRight};
		for (size_t i = 0; i < 3; ++i)
		{
			const DrawCall& call = m_Canvas.m_vecCalls[i];
			// Shaded faces come through the tinted call even though no tint colour is given; a
			// face in full daylight uses the plain image call.
			EXPECT_EQ(call.eKind, DrawCall::EKind::eTinted) << test.pszName << " face " << i;
			EXPECT_EQ(call.uiDarkness, expected[i]) << test.pszName << " face " << i;
			EXPECT_FLOAT_EQ(call.fOpacity, 1.0f) << test.pszName << " face " << i;
		}
	}
}

TEST_F(TileDrawingTest, ADamagedBlockCarriesItsCracksOnEveryFaceAndItsEdgesFaintly)
{
	CWorldBlock& block = Put(kX, kY, kZ, eBlockStone);
	// Integrity 25 selects overlay 4, the one looked up below. Integrity 50 selects overlay 2 in
	// the mining flash test.
	block.SetIntegrity(25);
	block.SetExposureUpLeft(true);
	block.SetExposureDownRight(true);
	Draw();
	const int x = BlockX();
	const int y = BlockY();
	const TileDamageOverlay& cracks = m_Resources.m_arrTileDamageOverlays[4];
	EXPECT_NE(m_Canvas.IndexOf(cracks.m_uiTop, x, y), -1);
	EXPECT_NE(m_Canvas.IndexOf(cracks.m_uiLeft, x, y + 16), -1);
	EXPECT_NE(m_Canvas.IndexOf(cracks.m_uiRight, x + 32, y + 16), -1);
	// Each face's cracks come right after the face.
	EXPECT_EQ(m_Canvas.IndexOf(cracks.m_uiTop), m_Canvas.IndexOf(m_Resources.m_tile2.m_uiTop) + 1);

	// Exposure up-left draws the left edge and down-right the right bottom edge, at opacity 0.4.
	// The other two edges stay out because their sides are not exposed.
	const auto upLeft = m_Canvas.CallsOf(m_Resources.m_uiTileEdgeLeft);
	ASSERT_EQ(upLeft.size(), 1u);
	EXPECT_EQ(upLeft[0].iX, x);
	EXPECT_EQ(upLeft[0].iY, y);
	EXPECT_FLOAT_EQ(upLeft[0].fOpacity, 0.4f);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiTileEdgeRightBottom), 1u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiTileEdgeRight), 0u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiTileEdgeLeftBottom), 0u);

	// At 81 the block is still too whole for cracks: not even the first overlay is drawn.
	block.SetIntegrity(81);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_arrTileDamageOverlays[0].m_uiTop), 0u);
	EXPECT_EQ(m_Canvas.CountOf(cracks.m_uiTop), 0u);
}

TEST_F(TileDrawingTest, AHiddenBlockShowsTheUndiscoveredLookWithoutCracksOrEdgesEvenWhenItIsWater)
{
	CWorldBlock& block = Put(kX, kY, kZ, eBlockWater);
	block.SetHidden(true);
	// Integrity, exposure and darkness would each change the picture of a known block. With all of
	// them set, exactly three plain calls prove that hiding overrides them.
	block.SetIntegrity(20);
	block.SetExposureUpLeft(true);
	block.SetOpenToSky(false); // dark: the undiscovered look is never shaded
	Draw();
	ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u);
	EXPECT_EQ(m_Canvas.m_vecCalls[0].uiHandle, m_Resources.m_tile0.m_uiTop);
	EXPECT_EQ(m_Canvas.m_vecCalls[1].uiHandle, m_Resources.m_tile0.m_uiLeft);
	EXPECT_EQ(m_Canvas.m_vecCalls[2].uiHandle, m_Resources.m_tile0.m_uiRight);
	for (const DrawCall& call : m_Canvas.m_vecCalls)
	{
		EXPECT_EQ(call.eKind, DrawCall::EKind::eImage);
		EXPECT_FLOAT_EQ(call.fOpacity, 1.0f);
	}

	// Revealing the whole map shows it as it is: see-through water.
	m_View.RevealWholeMap();
	Draw();
	// Taken by handle and not by index, because the revealed block may now have cracks and edges
	// among its calls.
	EXPECT_EQ(m_Canvas.CallsOf(m_Resources.m_tile4.m_uiTop).at(0).fOpacity, 0.6f);
}

TEST_F(TileDrawingTest, SeeThroughBlocksAreDrawnAtSixTenths)
{
	for (const EBlockType type : {eBlockWater, eBlockGlass, eBlockHumanGlass})
	{
		Put(kX, kY, kZ, type);
		Draw();
		ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u) << type;
		for (const DrawCall& call : m_Canvas.m_vecCalls)
			EXPECT_FLOAT_EQ(call.fOpacity, 0.6f) << type;
	}
}

TEST_F(TileDrawingTest, AFlashedBlockFadesOutOfTheUndiscoveredLookInHalfASecond)
{
	Put(kX, kY, kZ, eBlockStone).SetSprite(eSpriteLongGrass1);
	const EntityPos pos(kX, kY, kZ);
	m_View.FlashBlock(pos);
	// The start is read back from the view, so the test does not depend on which clock stamped the
	// flash. Only the draw clock is then moved by hand.
	const double start = m_View.GetBlockFlashTimes().at(pos);

	m_View.m_dDrawClock = start + 0.25;
	Draw();
	// The block's faces, then the undiscovered faces over them at half
	// opacity; the grass on it fades in with the block.
	ASSERT_EQ(m_Canvas.m_vecCalls.size(), 7u);
	EXPECT_EQ(m_Canvas.m_vecCalls[0].uiHandle, m_Resources.m_tile2.m_uiTop);
	EXPECT_EQ(m_Canvas.m_vecCalls[3].uiHandle, m_Resources.m_tile0.m_uiTop);
	EXPECT_NEAR(m_Canvas.m_vecCalls[3].fOpacity, 0.5f, 1e-4);
	EXPECT_NEAR(m_Canvas.m_vecCalls[5].fOpacity, 0.5f, 1e-4);
	EXPECT_EQ(m_Canvas.m_vecCalls[6].uiHandle, m_Resources.m_uiSpriteGrass1);
	EXPECT_NEAR(m_Canvas.m_vecCalls[6].fOpacity, 0.5f, 1e-4);

	m_View.m_dDrawClock = start + 0.1;
	Draw();
	// 0.1 of 0.5 seconds is a fifth of the fade, hence 0.2.
	EXPECT_NEAR(m_Canvas.CallsOf(m_Resources.m_uiSpriteGrass1).at(0).fOpacity, 0.2f, 1e-4);

	m_View.m_dDrawClock = start + 0.501;
	Draw();
	// The three undiscovered faces are gone, leaving the block and its grass. Drawing after the
	// end also removes the flash from the view's table.
	EXPECT_EQ(m_Canvas.m_vecCalls.size(), 4u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_tile0.m_uiTop), 0u);
	EXPECT_TRUE(m_View.GetBlockFlashTimes().empty());
}

TEST_F(TileDrawingTest, AMiningFlashedBlockIsGreyWhateverTheLightButItsCracksAreNot)
{
	CWorldBlock& block = Put(kX, kY, kZ, eBlockStone);
	block.SetMiningFlash(true);
	block.SetIntegrity(50);
	Draw();
	const DrawCall top = m_Canvas.CallsOf(m_Resources.m_tile2.m_uiTop).at(0);
	EXPECT_TRUE(top.bTinted);
	EXPECT_EQ(top.colour, (ColourRGB{127, 127, 127}));
	// Integrity 50 selects overlay 2. The cracks are drawn over the grey face without the tint, so
	// they stand out during the flash.
	EXPECT_FALSE(m_Canvas.CallsOf(m_Resources.m_arrTileDamageOverlays[2].m_uiTop).at(0).bTinted);

	block.SetOpenToSky(false);
	Draw();
	const DrawCall dark = m_Canvas.CallsOf(m_Resources.m_tile2.m_uiLeft).at(0);
	EXPECT_EQ(dark.eKind, DrawCall::EKind::eTinted);
	// A block out of daylight keeps the grey tint and is drawn at 127, much lighter than the 239
	// of the deep underground row in kLightCases.
	EXPECT_EQ(dark.uiDarkness, 127u);
	EXPECT_TRUE(dark.bTinted);
}

TEST_F(TileDrawingTest, BlocksAreCulledOnlyWhenTheirReferencePointLiesAboveMinusFortyOrBelowTheDisplay)
{
	const CWorldBlock& block = Put(kX, kY, kZ, eBlockStone);
	// The display is 768 high, so 767 is its last row and 768 lies just past it. The faces hang
	// down from the reference point, which is why there is a margor of 40 above and none below.
	const struct
	{
		int iY;
		bool bDrawn;
	} kCases[] = {{-41, false}, {-40, true}, {767, true}, {768, false}};
	for (const auto& test : kCases)
	{
		m_Canvas.Clear();
		m_View.DrawBlock(&block, 0, test.iY, true, true, true, false, false, false, 1.0f);
		EXPECT_EQ(!m_Canvas.m_vecCalls.empty(), test.bDrawn) << test.iY;
	}
}

TEST_F(TileDrawingTest, TypesPastTheLastAreDrawnWithTheDirtTilesAndEmptyOnlyAsAHighlight)
{
	TileLook look;
	// A value with no tile set of its own must not index past the catalogue; it falls back to the
	// dirt tiles, m_tile1.
	look.eType = static_cast<EBlockType>(27);
	m_View.DrawTile(look, 5, 6);
	ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u);
	EXPECT_EQ(m_Canvas.m_vecCalls[0].uiHandle, m_Resources.m_tile1.m_uiTop);

	m_Canvas.Clear();
	look.eType = eBlockEmpty;
	m_View.DrawTile(look, 5, 6);
	EXPECT_TRUE(m_Canvas.m_vecCalls.empty());
	// The same look is reused, so the flag alone makes the difference: an empty cell has its own
	// tile set, m_tile17, for highlighting.
	look.bHighlight = true;
	m_View.DrawTile(look, 5, 6);
	ASSERT_EQ(m_Canvas.m_vecCalls.size(), 3u);
	EXPECT_EQ(m_Canvas.m_vecCalls[0].uiHandle, m_Resources.m_tile17.m_uiTop);
}

TEST_F(TileDrawingTest, ATileSetWithoutAnImageDrawsNothing)
{
	// One image missing from the sand tiles suppresses all three faces. The canvas would refuse
	// just the left one, so an empty recording shows that DrawTile checks the set before drawing
	// any of it. The second call must give the same result.
	m_Resources.m_tile7.m_uiLeft = 0;
	TileLook look;
	look.eType = eBlockSand;
	m_View.DrawTile(look, 0, 0);
	m_View.DrawTile(look, 0, 0);
	EXPECT_TRUE(m_Canvas.m_vecCalls.empty());
}

// How full the player's store is against the silos' capacity, and the fill
// picture a silo shows (the offset from its base sprite).
struct SiloCase
{
	uint32_t uiSilos;
	uint32_t uiStored;
	uint32_t uiOffset;
};

// Without silos the picture changes above 5, 15, 30 and 40 stored. With two silos the first step
// lies above 35, seven times as high, because the fill is measured against the capacity and not as
// a plain amount.
const SiloCase kSiloCases[] = {
	{0, 0, 0}, {0, 5, 0}, {0, 6, 1}, {0, 15, 1}, {0, 16, 2}, {0, 30, 2}, {0, 31, 3}, {0, 40, 3}, {0, 41, 4},
	{2, 35, 0}, {2, 36, 1}, {2, 350, 4},
};

TEST_F(TileDrawingTest, ASiloShowsHowFullThePlayersStoreOfItsResourceIs)
{
	for (const SiloCase& test : kSiloCases)
	{
		// A new view for each row, as silos registered for one row would otherwise raise the
		// capacity of the next.
		CIsometricView view(nullptr, &m_Resources);
		// Each silo gets a cell of its own, so that two silos do not share a position.
		for (uint32_t silo = 0; silo < test.uiSilos; ++silo)
			view.GetGameLogic().RegisterBiomassVat(EntityPos(silo, 0, 1));
		view.GetPlayerTeam().Reset();
		ResourceAmounts stored;
		stored[eResourceBiomass] = test.uiStored;
		view.GetPlayerTeam().AddResources(stored);
		// The fill pictures follow the base sprite in the enumeration, so the offset is simply
		// added to its ID.
		EXPECT_EQ(view.GetSiloSpriteID(eSpriteBiomassSilo), eSpriteBiomassSilo + test.uiOffset)
		    << test.uiSilos << " silos, " << test.uiStored << " stored";
		// Other resources have their own store.
		EXPECT_EQ(view.GetSiloSpriteID(eSpriteDirtSilo), eSpriteDirtSilo);
	}
}
}
