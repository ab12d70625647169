/*
 * Checks the strip of build cards through the calls that a recording painter keeps. Draw sets the
 * build mode and the item, empties the painter and draws the strip, so the checks after it read
 * one strip alone; the selection and refusal tests call the view directly. Places are counted from
 * m_iY0, the top of the selected card, with the other cards 85 pixels apart above and below it.
 * Prices are judged against the player team's resources, which a test of their colour must set
 * before it draws.
 */
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/PanelColours.h"
#include "world/BuildItems.h"

namespace
{
class BuildCardTest : public CPanelTest
{
protected:
	void SetUp() override { m_spView = MakeView(); }

	void Draw(uint32_t item)
	{
		m_spView->SetBuildMode(true, item);
		// Without the clearing, a second Draw in the same test would add to the first: the 2
		// sprites of item 12's strip and the 5 of item 16's would be found as 7.
		m_Painter.Clear();
		m_spView->DrawBuildCards();
	}

	// The tops of the cards drawn, by card image.
	std::vector<int> CardTops(uint32_t image) const
	{
		// Column and opacity are the same for the selected and the plain cards, so they are
		// checked here and the callers compare just the tops.
		std::vector<int> tops;
		for (const PaintCall& call : m_Painter.FindImages(image))
		{
			EXPECT_EQ(call.iX, 11);
			EXPECT_FLOAT_EQ(call.fOpacity, 0.9f);
			tops.push_back(call.iY);
		}
		return tops;
	}

	std::unique_ptr<CPanelTestView> m_spView;
	// 685 / 2 drops the half and gives 342.
	const int m_iY0 = (768 - 83) / 2;
};
}

// The strip around the selected item: which cards, where, and the arrows.
TEST_F(BuildCardTest, TheStripShowsTwoItemsEitherSideWithoutWrapping)
{
	struct Case
	{
		uint32_t uiItem;
		std::vector<int> plainOffsets; // from y0, in drawing order
		bool bUpArrow;
		bool bDownArrow;
	};
	// A step of 85 is one item, and a neighbour outside 0 to 40 gets no card. At item 1, -85 is
	// item 0, 85 is item 2 and 170 is item 3, while -170 would be item -1 and is left out.
	const Case cases[] = {
	    {0, {85, 170}, false, true},
	    {1, {-85, 85, 170}, true, true},
	    {20, {-170, -85, 85, 170}, true, true},
	    {39, {-170, -85, 85}, true, true},
	    {40, {-170, -85}, true, false},
	};
	EXPECT_EQ(m_iY0, 342);
	for (const Case& c : cases)
	{
		Draw(c.uiItem);
		EXPECT_EQ(CardTops(m_Resources.m_uiHudBuildoptionsBuildcardSelected), std::vector<int>{m_iY0}) << c.uiItem;
		std::vector<int> expected;
		for (int offset : c.plainOffsets)
			expected.push_back(m_iY0 + offset);
		EXPECT_EQ(CardTops(m_Resources.m_uiHudBuildoptionsBuildcard), expected) << c.uiItem;
		const auto up = m_Painter.FindImages(m_Resources.m_uiHudBuildoptionsBuildcardArrowup);
		const auto down = m_Painter.FindImages(m_Resources.m_uiHudBuildoptionsBuildcardArrowdown);
		ASSERT_EQ(up.size(), c.bUpArrow ? 1u : 0u) << c.uiItem;
		ASSERT_EQ(down.size(), c.bDownArrow ? 1u : 0u) << c.uiItem;
		if (c.bUpArrow)
		{
			// The arrows keep to the selected card, not to the ends of the strip: 342 - 27 = 315
			// and 342 + 85 = 427 for each item that has them.
			EXPECT_EQ(up[0].iY, m_iY0 - 27);
		}
		if (c.bDownArrow)
		{
			EXPECT_EQ(down[0].iY, m_iY0 + 85);
		}
	}
}

TEST_F(BuildCardTest, PicturesAreBlockTilesThenObjectSprites)
{
	Draw(12);
	// Items 10, 11, 12 are blocks, 13 and 14 the two explosives.
	const auto tiles = m_Painter.Find(PaintCall::eTile);
	// The selected card's picture is drawn first, so tiles[0] is item 12 in the middle of the
	// strip, ahead of items 10 and 11.
	ASSERT_EQ(tiles.size(), 3u);
	EXPECT_EQ(tiles[0].uiHandle, static_cast<uint32_t>(eBlockPureRareMinerals));
	EXPECT_EQ(tiles[0].iX, 17);
	EXPECT_EQ(tiles[0].iY, m_iY0 + 6);
	const auto sprites = m_Painter.Find(PaintCall::eSprite);
	ASSERT_EQ(sprites.size(), 2u);
	EXPECT_EQ(sprites[0].uiHandle, 60u);
	EXPECT_EQ(sprites[0].iY, m_iY0 + 85 + 46);
	EXPECT_EQ(sprites[1].uiHandle, 61u);
	EXPECT_EQ(sprites[1].iY, m_iY0 + 170 + 46);

	// The Time Orb shows the dial of the moment.
	Draw(16);
	const auto orb = m_Painter.Find(PaintCall::eSprite);
	ASSERT_EQ(orb.size(), 5u);
	EXPECT_EQ(orb[0].uiHandle, static_cast<uint32_t>(m_spView->GetGameLogic().GetDayNightDialSprite()));
}

// Only the selected card names its item and its price; each price entry is
// blue when settled plus pending covers it.
TEST_F(BuildCardTest, TheSelectedCardShowsNameAndPriceInTwoColumns)
{
	ResourceAmounts plenty;
	for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		plenty[i] = 500;
	SetResources(m_spView->GetPlayerTeam(), plenty);
	Draw(eStructureTimedExplosive);
	const PaintCall name = m_Painter.FindText(GetBuildItemName(eStructureTimedExplosive));
	EXPECT_EQ(name.iX, 87);
	EXPECT_EQ(name.iY, m_iY0 + 8);
	EXPECT_EQ(name.colour, PanelColours::kBlue);
	EXPECT_FALSE(m_Painter.HasText(GetBuildItemName(eStructureProximityExplosive)));

	const ResourceAmounts price = GetStructureBuildCost(eStructureTimedExplosive);
	// Entries fill the left column from the top, then the right one: the third cost that is not
	// zero goes to (153, 372). There are four places, so an item tested here may have at most four
	// such costs.
	const int places[4][2] = {{87, m_iY0 + 30}, {87, m_iY0 + 54}, {153, m_iY0 + 30}, {153, m_iY0 + 54}};
	const uint32_t icons[kResourceTypeCount] = {
	    m_Resources.m_uiHudIconResourceBiomass, m_Resources.m_uiHudIconResourceCommonDirt,
	    m_Resources.m_uiHudIconResourceCommonSand, m_Resources.m_uiHudIconResourceCommonFrozen,
	    m_Resources.m_uiHudIconResourceStone, m_Resources.m_uiHudIconResourceMineral,
	    m_Resources.m_uiHudIconResourceRaremineral};
	uint32_t portion = 0;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// A zero cost takes no place: portion moves on only for a cost that is drawn, so the
		// entries close up without gaps.
		if (price[resource] == 0)
			continue;
		const auto icon = m_Painter.FindImages(icons[resource]);
		ASSERT_EQ(icon.size(), 1u) << resource;
		EXPECT_EQ(icon[0].iX, places[portion][0]);
		EXPECT_EQ(icon[0].iY, places[portion][1]);
		++portion;
	}
	EXPECT_GE(portion, 1u);
}

TEST_F(BuildCardTest, AnAmountIsAffordableWithWhatIsStillPending)
{
	// An item whose price has a minerals entry.
	uint32_t item = 0;
	// The range is tested before the cost is looked up, so no value past eStructureLast is cast.
	// If no item cost minerals, the loop would end one past the last and the assertion below would
	// stop the test.
	while (item <= eStructureLast && GetStructureBuildCost(static_cast<EStructureType>(item))[eResourceMinerals] == 0)
		++item;
	ASSERT_LE(item, static_cast<uint32_t>(eStructureLast));
	const uint32_t price = GetStructureBuildCost(static_cast<EStructureType>(item))[eResourceMinerals];
	ASSERT_GE(price, 1u);
	// Draws anew at each call, so the colour answers to the team's resources at that moment.
	const auto mineralsColour = [&]() {
		Draw(item);
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.strText == std::to_string(price) && call.uiHandle == m_Resources.m_uiFontLarge)
				return call.colour;
		ADD_FAILURE() << "no amount drawn";
		return ColourRGB{};
	};
	// Settled one short of the price, then the missing one pending.
	ResourceAmounts amounts;
	for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		amounts[i] = 500;
	amounts[eResourceMinerals] = price - 1;
	SetResources(m_spView->GetPlayerTeam(), amounts);
	EXPECT_EQ(mineralsColour(), PanelColours::kRed);
	ResourceAmounts one;
	one[eResourceMinerals] = 1;
	m_spView->GetPlayerTeam().AddResources(one);
	// The added unit must still be pending here; had it settled, the blue below would prove
	// nothing about pending amounts.
	ASSERT_EQ(m_spView->GetPlayerTeam().GetSettledAmount(eResourceMinerals), price - 1);
	EXPECT_EQ(mineralsColour(), PanelColours::kBlue);
}

TEST_F(BuildCardTest, ZAndXMoveWithinTheListOnlyInBuildMode)
{
	m_spView->SetBuildMode(false, 5);
	m_spView->SelectNextBuildItem();
	m_spView->SelectPreviousBuildItem();
	EXPECT_EQ(m_spView->GetSelectedBuildItem(), 5u);
	m_Painter.Clear();
	m_spView->DrawBuildCards();
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());

	// The second step meets the end of the list: from 1 the selection goes to 0 and stays, from 39
	// it goes to 40 and stays.
	m_spView->SetBuildMode(true, 1);
	m_spView->SelectPreviousBuildItem();
	m_spView->SelectPreviousBuildItem();
	EXPECT_EQ(m_spView->GetSelectedBuildItem(), 0u);
	m_spView->SetBuildMode(true, 39);
	m_spView->SelectNextBuildItem();
	m_spView->SelectNextBuildItem();
	EXPECT_EQ(m_spView->GetSelectedBuildItem(), 40u);
}

TEST_F(BuildCardTest, AFifthPriceEntryIsRefusedWithAnError)
{
	m_Painter.Clear();
	m_spView->DrawBuildCardCostPortion(5, 77, 3, true, m_iY0);
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	EXPECT_EQ(CountInLog("More than four costs portions passed to DrawBuildCardCostPortion which is not supported"),
	          1u);
}
