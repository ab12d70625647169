/*
 * Checks how units are drawn: body, arm and weapon pictures, corpse, shading, selection markers,
 * status bars, floating texts and effect animation. SetUp puts a player's worker on a stone block;
 * a test then changes the unit, its block or the camera, calls Draw and reads the calls kept by
 * m_Canvas. Draw empties the recording first, so a check sees the latest frame, and a call needed
 * from an earlier frame has to be copied out. Pictures are told apart by handle, which differ
 * throughout the catalogue, and often by their place on the screen too.
 */
#include <gtest/gtest.h>

#include "tests/view/drawing/DrawingTestSupport.h"
#include "units/manager/EntityEffects.h"
#include "view/drawing/GraphicsValues.h"
#include "view/resources/GameResourceLookups.h"

namespace
{
class EntityDrawingTest : public WorldDrawingTest
{
protected:
	void SetUp() override
	{
		BuildWorld(40, 120, 4);
		// The view layer is two above the unit's level. A unit on the view layer itself is cut
		// away, so placing the camera at layer 1 here would leave the other tests with no unit to
		// find.
		PlaceCamera(10, 40, 3);
		Put(kX, kY, kZ, eBlockStone);
		m_spUnit = AddUnit<CPosedWorker>(EntityPos(kX, kY, kZ), true);
	}

	static constexpr uint32_t kX = 12;
	static constexpr uint32_t kY = 50;
	static constexpr uint32_t kZ = 1;
	int UnitX() { return ScreenX(kX, kY); }
	int UnitY() { return ScreenY(kY, kZ); }

	// The worker's pictures are at index 4 of the catalogue; those of the trooper used as the
	// enemy are at index 0.
	const EntityGraphics& Worker() const { return m_Resources.m_arrEntityGraphics[4]; }
	uint32_t WeaponImage(uint32_t facing)
	{
		// A weapon without a resource gives 0. The canvas records no picture under 0, so the test
		// that looks for the weapon fails on its assertion instead of reading through a null
		// pointer.
		const WeaponResource* pWeapon = FindWeaponResource(m_Resources, m_spUnit->GetWeapon().m_eType);
		return pWeapon != nullptr ? GetWeaponFacingImage(*pWeapon, facing) : 0;
	}

	std::shared_ptr<CPosedWorker> m_spUnit;
};

// The layers of a live unit, bottom first, by facing.
struct LayerCase
{
	uint32_t uiFacing;
	const char* pszOrder; // b body, a arm, w weapon
};

const LayerCase kLayerCases[] = {
	{0, "awb"}, {1, "baw"}, {2, "awb"}, {3, "bwa"}, {4, "bwa"}, {5, "awb"}, {6, "bwa"}, {7, "awb"},
};

TEST_F(EntityDrawingTest, AUnitIsDrawnWithItsBodyArmAndWeaponInTheOrderItsFacingAsks)
{
	m_spUnit->GetWeapon().m_eType = eWeaponBlasterRifle;
	for (const LayerCase& test : kLayerCases)
	{
		m_spUnit->m_uiFacing = test.uiFacing;
		Draw();
		const int x = UnitX();
		// Unit pictures stand 40 pixels above the reference point of their block. Body, arm and
		// weapon share this one position, so the order of the calls alone decides what covers
		// what.
		const int y = UnitY() - 40;
		const int body = m_Canvas.IndexOf(GetEntityGraphicsHandle(test.uiFacing, Worker()), x, y);
		// The same function gives the arm when 10 is added to the facing: 2 is the body facing
		// east, 12 its arm.
		const int arm = m_Canvas.IndexOf(GetEntityGraphicsHandle(test.uiFacing + 10, Worker()), x, y);
		const int weapon = m_Canvas.IndexOf(WeaponImage(test.uiFacing), x, y);
		ASSERT_NE(body, -1) << test.uiFacing;
		ASSERT_NE(arm, -1) << test.uiFacing;
		ASSERT_NE(weapon, -1) << test.uiFacing;
		std::string order;
		// One letter is written for each layer when its index comes up, and nothing for other
		// calls such as the block's faces. With the arm at index 4, the weapon at 5 and the body
		// at 6, the result is "awb".
		for (int i = 0; i < static_cast<int>(m_Canvas.m_vecCalls.size()); ++i)
			order += i == body ? "b" : i == arm ? "a" : i == weapon ? "w" : "";
		EXPECT_EQ(order, test.pszOrder) << "facing " << test.uiFacing;
	}
}

TEST_F(EntityDrawingTest, TheHeavyLancerRifleIsDrawnWithItsOwnPictures)
{
	m_spUnit->GetWeapon().m_eType = eWeaponHeavyLancerRifle;
	// Facing 2 takes the east picture, so m_uiEast is the handle to count. The plain lancer rifle
	// is counted as well, because falling back to its picture would still show a rifle.
	m_spUnit->m_uiFacing = 2;
	Draw();
	const uint32_t heavy = m_Resources.m_arrWeapons[GetWeaponResourceIndex(eWeaponHeavyLancerRifle)].m_uiEast;
	const uint32_t lancer = m_Resources.m_arrWeapons[GetWeaponResourceIndex(eWeaponLancerRifle)].m_uiEast;
	EXPECT_EQ(m_Canvas.CountOf(heavy), 1u);
	EXPECT_EQ(m_Canvas.CountOf(lancer), 0u);
}

TEST_F(EntityDrawingTest, ADeadUnitIsOnlyItsCorpseLyingTheWayItFaced)
{
	m_spUnit->GetStats().m_uiCurrentHealth = 0;
	// A live selected unit gets status bars. Without the selection, the check for no rectangles
	// below would prove nothing about death.
	m_View.GetSelection().AddUnit(m_spUnit);
	// Facings 3 and 0 fall to the left, 2 and 7 to the right. The pair type has to be written out
	// on the first element, since a bare brace list gives the compiler nothing to deduce it from.
	for (const auto& facing : {std::pair<uint32_t, bool>{3, true}, {2, false}, {0, true}, {7, false}})
	{
		m_spUnit->m_uiFacing = facing.first;
		Draw();
		const uint32_t corpse = facing.second ? Worker().m_uiDeadLeft : Worker().m_uiDeadRight;
		EXPECT_NE(m_Canvas.IndexOf(corpse, UnitX(), UnitY() - 40), -1) << facing.first;
		EXPECT_EQ(m_Canvas.CountOf(GetEntityGraphicsHandle(facing.first, Worker())), 0u);
		// No bars for the dead.
		for (const DrawCall& call : m_Canvas.m_vecCalls)
			EXPECT_NE(call.eKind, DrawCall::EKind::eRectangle);
	}
}

TEST_F(EntityDrawingTest, AFiringUnitIsLitByItsMuzzleFlashAtNight)
{
	m_View.GetWorldMap().GetBlockAt(kZ, kX, kY)->SetOpenToSky(false);
	const uint32_t body = GetEntityGraphicsHandle(1, Worker());
	Draw();
	// A copy, because the next Draw clears the recording. If the body was not drawn, at(0) throws
	// and the test fails.
	const DrawCall dark = m_Canvas.CallsOf(body).at(0);
	EXPECT_EQ(dark.eKind, DrawCall::EKind::eTinted);
	EXPECT_EQ(dark.uiDarkness, 239u);
	m_spUnit->m_bFiring = true;
	Draw();
	// The flash removes the shading altogether: the body comes through the plain image call, not
	// through the tinted one with a smaller darkness.
	EXPECT_EQ(m_Canvas.CallsOf(body).at(0).eKind, DrawCall::EKind::eImage);
}

TEST_F(EntityDrawingTest, TheCurrentUnitShowsItsMarkerBarsAndHotKeyGroupAboveIt)
{
	// The first unit added to the selection is the current one, which has its own marker, distinct
	// from that of the rest of the group.
	m_View.GetSelection().AddUnit(m_spUnit);
	EntityStats& stats = m_spUnit->GetStats();
	stats.m_uiLevelHealth = 100;
	stats.m_uiCurrentHealth = 50;
	stats.m_uiLevelEnergy = 400;
	stats.m_uiCurrentEnergy = 100;
	m_spUnit->SetHotKeyGroup(3);
	// The step offsets must move marker, bars and text together, so the places expected below are
	// all built from the shifted x and y.
	m_spUnit->m_iOffsetX = 6;
	m_spUnit->m_iOffsetY = -2;
	Draw();
	const int x = UnitX() + 6;
	const int y = UnitY() - 2;
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiSelectedEntityMarkerAnim, x, y - 80), -1);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiSelectedGroupentityMarkerAnim), 0u);

	std::vector<DrawCall> bars;
	for (const DrawCall& call : m_Canvas.m_vecCalls)
		if (call.eKind == DrawCall::EKind::eRectangle)
			bars.push_back(call);
	ASSERT_EQ(bars.size(), 3u);
	// A full bar is 24 pixels wide. Health 50 of 100 gives 12, from x + 20 to x + 32, and energy
	// 100 of 400 gives 6, up to x + 26. The grey background is drawn first and reaches one pixel
	// beyond the full bars on each side.
	const struct
	{
		int x1, y1, x2, y2;
		ColourRGB colour;
	} kBars[] = {
		{x + 19, y - 43, x + 45, y - 36, {39, 39, 39}},
		{x + 20, y - 42, x + 32, y - 40, {255, 0, 0}},
		{x + 20, y - 39, x + 26, y - 37, {217, 159, 3}},
	};
	for (size_t i = 0; i < 3; ++i)
	{
		EXPECT_EQ(bars[i].iX, kBars[i].x1) << i;
		EXPECT_EQ(bars[i].iY, kBars[i].y1) << i;
		EXPECT_EQ(bars[i].iX2, kBars[i].x2) << i;
		EXPECT_EQ(bars[i].iY2, kBars[i].y2) << i;
		EXPECT_EQ(bars[i].colour, kBars[i].colour) << i;
	}

	// Found by its kind, because the canvas's lookups by handle skip texts: their handle is the
	// font.
	const auto text = std::find_if(m_Canvas.m_vecCalls.begin(), m_Canvas.m_vecCalls.end(),
	                               [](const DrawCall& call) { return call.eKind == DrawCall::EKind::eText; });
	ASSERT_NE(text, m_Canvas.m_vecCalls.end());
	EXPECT_EQ(text->strText, "3");
	EXPECT_EQ(text->iX, x + 10);
	EXPECT_EQ(text->iY, y - 45);
	EXPECT_EQ(text->colour, (ColourRGB{244, 164, 96}));
	EXPECT_EQ(text->uiHandle, m_Resources.m_uiFontMedium);
}

TEST_F(EntityDrawingTest, ALowEnergyBarBlinksWithTheTenTickCounterAndEmptyBarsAreNotDrawn)
{
	m_View.GetSelection().AddUnit(m_spUnit);
	EntityStats& stats = m_spUnit->GetStats();
	// Energy 50 of 500 comes to 2.4 of the 24 pixels and still shows, while health 1 of 100 comes
	// to 0.24 and leaves no bar.
	stats.m_uiLevelEnergy = 500;
	stats.m_uiCurrentEnergy = 50;
	stats.m_uiLevelHealth = 100;
	stats.m_uiCurrentHealth = 1;
	const auto countBars = [this] {
		return std::count_if(m_Canvas.m_vecCalls.begin(), m_Canvas.m_vecCalls.end(),
		                     [](const DrawCall& call) { return call.eKind == DrawCall::EKind::eRectangle; });
	};
	ASSERT_TRUE(m_spUnit->IsLowEnergy());
	// The background and the energy; one health point is less than a pixel.
	Draw();
	EXPECT_EQ(m_View.GetTickCycle(), 0u);
	EXPECT_EQ(countBars(), 2);
	// At 6 on the counter the low energy bar is in its dark phase, so the background is the one
	// rectangle left.
	for (int tick = 0; tick < 6; ++tick)
		m_View.Update();
	ASSERT_EQ(m_View.GetTickCycle(), 6u);
	Draw();
	EXPECT_EQ(countBars(), 1);
}

TEST_F(EntityDrawingTest, OtherSelectedUnitsGetTheGroupMarkerAndATargetItsOwn)
{
	Put(14, 50, 1, eBlockStone);
	Put(16, 50, 1, eBlockStone);
	auto spOther = AddUnit<CPosedWorker>(EntityPos(14, 50, 1), true);
	auto spEnemy = AddUnit<CPosedTrooper>(EntityPos(16, 50, 1), false);
	m_View.GetSelection().AddUnit(m_spUnit);
	m_View.GetSelection().AddUnit(spOther);
	// The target belongs to the second unit, which shows that a target is marked even when the
	// unit aiming at it is not the current one.
	spOther->SetAttackTarget(spEnemy);
	ASSERT_TRUE(spOther->HasAttackTarget());
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiSelectedGroupentityMarkerAnim, ScreenX(14, 50), ScreenY(50, 1) - 80), -1);
	EXPECT_NE(m_Canvas.IndexOf(m_Resources.m_uiSelectedTargetMarkerAnim, ScreenX(16, 50), ScreenY(50, 1) - 80), -1);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiSelectedEntityMarkerAnim), 1u);
}

TEST_F(EntityDrawingTest, FloatingTextsRiseThreePixelsATickInTheirStylesColour)
{
	FloatingTextList& texts = m_spUnit->GetFloatingTextList();
	texts.clear();
	// The first number is the age in ticks, the second the style. An entry is drawn 32 + 3 * age
	// pixels above the reference point: age 10 gives 62, 4 gives 44 and 7 gives 53. At age 0 it is
	// not drawn yet. The entry with an empty text and a weapon shows the weapon's icon instead.
	texts.push_back({10, 0, "+5", eWeaponUnarmed});
	texts.push_back({4, 2, "No!", eWeaponUnarmed});
	texts.push_back({7, 1, "", eWeaponBlasterRifle});
	texts.push_back({0, 1, "not yet", eWeaponUnarmed});
	Draw();
	std::vector<DrawCall> boxes;
	for (const DrawCall& call : m_Canvas.m_vecCalls)
		if (call.eKind == DrawCall::EKind::eTextBox)
			boxes.push_back(call);
	// Two boxes from four entries: the icon is a scaled picture and the entry of age 0 is still
	// waiting.
	ASSERT_EQ(boxes.size(), 2u);
	const int x = UnitX() + 32;
	const int y = UnitY();
	EXPECT_EQ(boxes[0].strText, "+5");
	EXPECT_EQ(boxes[0].iX, x);
	EXPECT_EQ(boxes[0].iY, y - 62);
	EXPECT_EQ(boxes[0].colour, (ColourRGB{123, 223, 216}));
	EXPECT_EQ(boxes[1].iY, y - 44);
	EXPECT_EQ(boxes[1].colour, (ColourRGB{255, 119, 119}));

	const uint32_t icon = m_Resources.m_arrWeapons[GetWeaponResourceIndex(eWeaponBlasterRifle)].m_uiIcon;
	const auto icons = m_Canvas.CallsOf(icon);
	ASSERT_EQ(icons.size(), 1u);
	EXPECT_EQ(icons[0].eKind, DrawCall::EKind::eScaled);
	EXPECT_FLOAT_EQ(icons[0].fScale, 0.2f);
	EXPECT_TRUE(icons[0].bCentred);
	EXPECT_EQ(icons[0].iX, x);
	EXPECT_EQ(icons[0].iY, y - 53);
}

TEST_F(EntityDrawingTest, AUnitsEffectAnimationPlaysAboveIt)
{
	// The number is made up. The canvas records any handle but 0, so no animation has to be
	// running; the handle goes back to 0 before the fixture is torn down.
	m_spUnit->GetEntityEffects()->m_uAnimationHandle = 777;
	Draw();
	EXPECT_NE(m_Canvas.IndexOf(777, UnitX(), UnitY() - 40), -1);
	m_spUnit->GetEntityEffects()->m_uAnimationHandle = 0;
}

TEST_F(EntityDrawingTest, EnemiesAreSeenOnlyOnKnownBlocksAndWhenTheyStandStillOrAreDead)
{
	Put(16, 50, 1, eBlockStone);
	auto spEnemy = AddUnit<CPosedTrooper>(EntityPos(16, 50, 1), false);
	const uint32_t body = GetEntityGraphicsHandle(1, m_Resources.m_arrEntityGraphics[0]);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(body), 1u);

	spEnemy->m_bStationary = false;
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(body), 0u);
	// The enemy still counts as moving here, so it is death alone that makes it visible again. Its
	// default facing of 1 falls to the right.
	spEnemy->GetStats().m_uiCurrentHealth = 0;
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_arrEntityGraphics[0].m_uiDeadRight), 1u);

	// Alive and standing still again, so that the hidden block is the one reason left for not
	// drawing it.
	spEnemy->GetStats().m_uiCurrentHealth = 10;
	spEnemy->m_bStationary = true;
	m_View.GetWorldMap().GetBlockAt(1, 16, 50)->SetHidden(true);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(body), 0u);
	m_View.RevealWholeMap();
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(body), 1u);
}

TEST_F(EntityDrawingTest, UnitsAndObjectsOnTheViewLayerAreCutAway)
{
	// The view layer now equals the unit's level, which cuts away both the unit and the crate on
	// its block. One layer higher, both are back.
	PlaceCamera(10, 40, 1);
	m_View.GetWorldMap().GetBlockAt(kZ, kX, kY)->SetSprite(eSpriteCrate1);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(GetEntityGraphicsHandle(1, Worker())), 0u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiSpriteCrate1), 0u);
	PlaceCamera(10, 40, 2);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(GetEntityGraphicsHandle(1, Worker())), 1u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_uiSpriteCrate1), 1u);
}
}
