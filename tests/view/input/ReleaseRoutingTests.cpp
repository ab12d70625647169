/*
 * Clicks at chosen display positions and checks who takes the release: the top bar, the unit or
 * group panel, an open dialog, the supply ship's offers, or else the world. The tests drive the
 * fixture's view with ClickAt or ClickCell, then read the outcome from the view, the units, the
 * event log or the hooks the test view records. Selection, modes and dialogs carry over from one
 * click to the next within a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "tests/view/input/InputTestSupport.h"
#include "view/input/KeyCodes.h"
#include "world/rules/SupplyShip.h"

namespace
{
using UnitList = std::vector<std::shared_ptr<ICharacterEntity>>;
}

class ReleaseRoutingTest : public CInputTest
{
protected:
	UnitList SpawnWorkers(uint32_t count)
	{
		UnitList units;
		for (uint32_t i = 0; i < count; ++i)
			units.push_back(SpawnWorker(12 + i, 30));
		return units;
	}

	uint32_t TopX() const { return m_spView->GetLayout().m_uiHudTopButtonsX; }

	// Brings the supply ship in and gives it the offers.
	void DockSupplyShip(const std::vector<SupplyOffer>& offers)
	{
		CGameLogic& rules = m_spView->GetGameLogic();
		// Waits for both the docked state and the ship object, as the code below dereferences the
		// ship. The cap of 20000 ticks makes a ship that never docks fail the assertion instead of
		// hanging the test.
		for (uint32_t tick = 0; tick < 20000 && (rules.GetSupplyShipState() != CGameLogic::eSupplyShipDocked ||
		                                          !rules.GetSupplyShip());
		     ++tick)
			rules.UpdateSupplyShip();
		ASSERT_EQ(rules.GetSupplyShipState(), CGameLogic::eSupplyShipDocked);
		CSupplyShip& ship = *rules.GetSupplyShip();
		// Offers count from 1, and the next one moves up when the first is removed, so this
		// empties whatever the ship brought.
		while (ship.GetOfferCount() > 0)
			ship.RemoveOffer(1);
		for (const SupplyOffer& offer : offers)
			ship.AddOffer(offer);
	}
};

// ---- the top bar ---------------------------------------------------------------------

TEST_F(ReleaseRoutingTest, TheTopBarButtonsRunTheirCommands)
{
	CInputTestView& view = *m_spView;
	// Pause is a toggle, so the next three clicks are compared with this first value: a later
	// click that hit the button would bring it back and fail.
	const bool bPaused = view.IsPaused();
	ClickAt(50, 40);
	EXPECT_NE(view.IsPaused(), bPaused);
	ClickAt(50, 16);
	EXPECT_NE(view.IsPaused(), bPaused) << "the bar's buttons start below y 16";
	ClickAt(100, 40);
	EXPECT_NE(view.IsPaused(), bPaused) << "the ranges exclude their ends";

	// The buttons clicked here lie on a 60 pixel grid from the layout's x: 25, 85 and 145, then
	// 265, 325 and 385. The click at 55 falls in a gap.
	const int tx = static_cast<int>(TopX());
	ClickAt(tx + 25, 40);
	EXPECT_EQ(view.GetSelection().GetCount(), 1u) << "next unit";
	view.GetSelection().Clear();
	ClickAt(tx + 55, 40);
	EXPECT_TRUE(view.GetSelection().IsEmpty()) << "between two buttons";
	const size_t events = view.GetEventLog().GetEventCount();
	ClickAt(tx + 85, 40);
	EXPECT_EQ(view.GetEventLog().GetEventCount(), events + 1) << "next unit in combat: none";
	EXPECT_EQ(view.GetEventLog().GetEvents().back()->m_strText, "No units currently under fire or attacking");
	ClickAt(tx + 145, 40);
	EXPECT_EQ(view.GetSelection().GetCount(), 1u) << "next idle unit";
	ClickAt(tx + 265, 40);
	EXPECT_TRUE(view.IsPanning()) << "centre on the power core";
	// One layer down from the fixture's start at kGround + 1 gives kGround; the two clicks up then
	// reach kGround + 2.
	ClickAt(tx + 385, 40);
	EXPECT_EQ(view.GetViewLayer(), kGround) << "layer down";
	ClickAt(tx + 325, 40);
	ClickAt(tx + 325, 40);
	EXPECT_EQ(view.GetViewLayer(), kGround + 2) << "layer up";
}

// ---- the unit panel ------------------------------------------------------------------

TEST_F(ReleaseRoutingTest, TheUnitPanelButtonsActOnTheSelection)
{
	CInputTestView& view = *m_spView;
	const auto spWorker = PlaceRecordingWorker(12, 30);
	const int y = static_cast<int>(kHeight) - 30;
	ClickAt(280, y);
	EXPECT_EQ(spWorker->m_uiRegenerations, 0u) << "nothing selected";

	Select({spWorker});
	ClickAt(280, y);
	EXPECT_EQ(spWorker->m_uiRegenerations, 0u);
	EXPECT_EQ(view.GetEventLog().GetEvents().back()->m_strText,
	          "Entity at full health or not enough energy for regeneration");
	EXPECT_EQ(view.GetEventLog().GetEvents().back()->m_uiKind, eEventKindDanger);
	EntityStats& stats = spWorker->GetStats();
	// Half health and 300 energy remove both reasons named in the refusal, so the same click now
	// reaches the worker.
	stats.m_uiCurrentHealth = stats.m_uiLevelHealth / 2;
	stats.m_uiCurrentEnergy = 300;
	ClickAt(280, y);
	EXPECT_EQ(spWorker->m_uiRegenerations, 1u);

	ClickAt(340, y);
	EXPECT_TRUE(view.IsMiningMode());
	ClickAt(400, y);
	EXPECT_TRUE(view.IsBuildMode());
	EXPECT_FALSE(view.IsMiningMode());
	ClickAt(400, y);
	EXPECT_FALSE(view.IsBuildMode());
	ClickAt(310, y);
	EXPECT_FALSE(view.IsMiningMode()) << "the ranges exclude their ends";

	ClickAt(220, y);
	EXPECT_TRUE(view.IsUnitStatisticsDialogShown());
	Press(GameKeys::kSpace);
	ClickAt(100, y);
	EXPECT_TRUE(view.IsUnitStatisticsDialogShown()) << "the panel's frame opens the statistics too";
	Press(GameKeys::kSpace);
	ClickAt(100, static_cast<int>(kHeight) - 64);
	EXPECT_FALSE(view.IsUnitStatisticsDialogShown()) << "the buttons lie below H - 64";
}

// The unit panel's buttons lie in the bottom edge band: a dialog they open
// must not leave the view scrolling behind it, nor once it is closed.
TEST_F(ReleaseRoutingTest, ADialogOpenedFromTheBottomRowStopsTheEdgeScroll)
{
	CInputTestView& view = *m_spView;
	const auto spWorker = PlaceRecordingWorker(12, 30);
	Select({spWorker});
	// Ten pixels above the bottom is both on the buttons and in the band that scrolls the view
	// down, so the click that opens the dialog also leaves the pointer at the edge.
	const int y = static_cast<int>(kHeight) - 10;
	ClickAt(220, y);
	ASSERT_TRUE(view.IsUnitStatisticsDialogShown());
	const uint32_t row = view.GetViewRow();
	view.Update();
	EXPECT_EQ(view.GetViewRow(), row) << "no scroll while the dialog is open, before the pointer moves";

	// The scroll flag must be off even though a dialog is open, or the update after closing it
	// would still scroll.
	MoveTo(512, 300);
	EXPECT_FALSE(view.IsScrollingDown());
	Press(GameKeys::kSpace); // a key with a dialog open only closes it
	ASSERT_FALSE(view.IsUnitStatisticsDialogShown());
	view.Update();
	EXPECT_EQ(view.GetViewRow(), row) << "nor after it closed";
}

TEST_F(ReleaseRoutingTest, TheMutateButtonOpensTheDialogForOneWorkerThatMay)
{
	CInputTestView& view = *m_spView;
	const auto spWorker = PlaceRecordingWorker(12, 30);
	const auto spOther = PlaceRecordingWorker(13, 30);
	const int y = static_cast<int>(kHeight) - 30;
	Select({spWorker});
	ClickAt(460, y);
	EXPECT_FALSE(view.IsMutationDialogShown());
	EXPECT_EQ(view.m_vecHooks.back(), "CanMutate told") << "the player is told why not";

	view.m_bCanMutate = true;
	const uint32_t cancels = spWorker->m_uiCancels;
	ClickAt(460, y);
	EXPECT_TRUE(view.IsMutationDialogShown());
	EXPECT_EQ(spWorker->m_uiCancels, cancels + 1);
	Press(GameKeys::kSpace);

	// The group panel has no mutate button.
	Select({spWorker, spOther});
	// m_bCanMutate is still true, so it is the second selected unit that keeps the dialog shut.
	ClickAt(460, y);
	EXPECT_FALSE(view.IsMutationDialogShown());
}

// ---- the group panel -------------------------------------------------------------------

TEST_F(ReleaseRoutingTest, TheGroupPanelPicksTheCurrentUnitOrNarrowsTheSelection)
{
	CInputTestView& view = *m_spView;
	const UnitList units = SpawnWorkers(6);
	Select(units);
	const int top = static_cast<int>(kHeight) - 134;
	ClickAt(6, top + 100); // the second row's first slot
	EXPECT_EQ(view.GetSelection().GetCurrentIndex(), 4u);
	EXPECT_EQ(view.GetSelection().GetCount(), 6u);
	// Slots are 42 pixels wide from x 5, so 175 gives (175 - 5) / 42 = 4, one column too far.
	// Counted as a first-row slot it would be index 4, the current unit, and would narrow the
	// selection; the count of 6 below rules that out.
	ClickAt(175, top + 70);
	ClickAt(175, top + 100);
	EXPECT_EQ(view.GetSelection().GetCurrentIndex(), 4u) << "right of the slots";
	// (100 - 5) / 42 = 2 in the second row gives index 4 + 2 = 6, past the last index of 5, so
	// nothing changes.
	ClickAt(100, top + 100); // slot 7 of 6
	EXPECT_EQ(view.GetSelection().GetCurrentIndex(), 4u);
	EXPECT_EQ(view.GetSelection().GetCount(), 6u);
	ClickAt(50, top + 70);
	EXPECT_EQ(view.GetSelection().GetCurrentIndex(), 1u);
	// Index 1 is current here, so the first click only makes index 4 current; the second hits the
	// current slot and narrows the selection.
	ClickAt(6, top + 100);
	ClickAt(6, top + 100);
	EXPECT_EQ(view.GetSelection().GetUnits(), (UnitList{units[4]})) << "the current slot again: that unit alone";

	Select({units[0], units[1], units[2]});
	const int smallTop = static_cast<int>(kHeight) - 96;
	ClickAt(5 + 42 * 3 + 10, smallTop + 70);
	EXPECT_EQ(view.GetSelection().GetCurrentIndex(), 0u) << "slot 4 of 3";
	EXPECT_EQ(view.GetSelection().GetCount(), 3u);
	ClickAt(50, smallTop + 20);
	EXPECT_TRUE(view.IsUnitStatisticsDialogShown()) << "the panel's top strip";
}

// ---- the dialogs ---------------------------------------------------------------------------

TEST_F(ReleaseRoutingTest, AnOpenDialogTakesEveryReleaseAndNoClickReachesTheWorld)
{
	CInputTestView& view = *m_spView;
	const UnitList units = SpawnWorkers(2);
	Select(units);
	ClickAt(50, static_cast<int>(kHeight) - 96 + 20);
	ASSERT_TRUE(view.IsUnitStatisticsDialogShown());
	view.m_vecHooks.clear();
	ClickCell(25, 50);
	ClickCell(25, 50, false);
	EXPECT_EQ(view.m_vecHooks, (std::vector<std::string>{"StatisticsRelease left", "StatisticsRelease right"}));
	EXPECT_FALSE(units[0]->HasMoveTarget());
	EXPECT_FALSE(view.IsDragging()) << "no drag starts while a dialog is open";

	// The mutation dialog comes before the statistics and hears the pointer.
	view.m_bCanMutate = true;
	// The statistics must be closed first, as they would take the next click, and the mutate
	// button needs a single selected unit.
	Press(GameKeys::kSpace);
	Select({units[0]});
	ClickAt(460, static_cast<int>(kHeight) - 30);
	ASSERT_TRUE(view.IsMutationDialogShown());
	view.m_vecHooks.clear();
	ClickAt(300, 300);
	EXPECT_EQ(view.m_vecHooks, (std::vector<std::string>{"MutationHover", "MutationRelease left"}));
}

// ---- the supply ship -------------------------------------------------------------------------

TEST_F(ReleaseRoutingTest, AReleaseOnAnOffersBuyStripTradesIt)
{
	CInputTestView& view = *m_spView;
	SupplyOffer stone;
	stone.m_eType = eSupplyOfferStone20;
	stone.m_Cost[eResourceBiomass] = 10;
	SupplyOffer costly;
	costly.m_eType = eSupplyOfferMinerals40;
	costly.m_Cost[eResourceRareMinerals] = 60000;
	// The affordable offer sits between two costly ones: if both that remain after the trade are
	// minerals, the middle one was bought and the rows closed up.
	DockSupplyShip({costly, stone, costly});
	CTeam& team = view.GetPlayerTeam();
	const uint32_t biomass = team.GetAvailableAmount(eResourceBiomass);
	const uint32_t trades = (*team.GetStats())[ePlayerStatSupplyShipTrades];

	const int buyX = static_cast<int>(kWidth) - 234 + 20;
	// Rows are 66 pixels high from y 68: (164 - 68) / 66 = 1, counted from 0, which is offer 2.
	ClickAt(buyX, 68 + 66 + 30); // the second offer
	const CSupplyShip& ship = *view.GetGameLogic().GetSupplyShip();
	ASSERT_EQ(ship.GetOfferCount(), 2u);
	EXPECT_EQ(ship.GetOffer(1)->m_eType, eSupplyOfferMinerals40);
	EXPECT_EQ(ship.GetOffer(2)->m_eType, eSupplyOfferMinerals40);
	EXPECT_EQ(team.GetAvailableAmount(eResourceBiomass), biomass - 10);
	EXPECT_EQ((*team.GetStats())[ePlayerStatSupplyShipTrades], trades + 1);

	// A trade the player cannot pay for keeps its offer.
	ClickAt(buyX, 68 + 10);
	EXPECT_EQ(ship.GetOfferCount(), 2u);
	EXPECT_EQ((*team.GetStats())[ePlayerStatSupplyShipTrades], trades + 1);

	// Below the rows and right of the buy strip the release goes to the world.
	const auto spUnit = SpawnWorker(12, 30);
	Select({spUnit});
	// Two offers are left, so their rows end at 68 + 132 = 200 and y 205 belongs to the world,
	// although a third row lay there before the trade.
	ClickAt(buyX, 68 + 2 * 66 + 5);
	EXPECT_EQ(ship.GetOfferCount(), 2u);
	EXPECT_TRUE(spUnit->HasMoveTarget());
	ClickAt(static_cast<int>(kWidth) - 184, 68 + 10);
	EXPECT_EQ(ship.GetOfferCount(), 2u);
}

TEST_F(ReleaseRoutingTest, OffersAreOnlyBoughtWhileTheShipIsDockedOrLeaving)
{
	CInputTestView& view = *m_spView;
	SupplyOffer stone;
	stone.m_eType = eSupplyOfferStone20;
	DockSupplyShip({stone});
	CGameLogic& rules = view.GetGameLogic();
	// The ship is docked at this point, so the loop carries it through the rest of this visit to
	// its next arrival.
	while (rules.GetSupplyShipState() != CGameLogic::eSupplyShipArriving)
		rules.UpdateSupplyShip();
	CSupplyShip& ship = *rules.GetSupplyShip();
	while (ship.GetOfferCount() > 0)
		ship.RemoveOffer(1);
	ship.AddOffer(stone);
	ClickAt(static_cast<int>(kWidth) - 234 + 20, 68 + 10);
	EXPECT_EQ(ship.GetOfferCount(), 1u);
}
