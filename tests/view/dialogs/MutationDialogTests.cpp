/*
 * Checks the mutation dialog on three levels: the lines that compare each kind with a worker, the
 * hit test over the card geometry, and the whole course of opening, hovering, drawing and buying.
 * The fixture's view holds one selected worker standing on a mutation pad. Most dialog tests call
 * OpenMutationDialog, then PointAt, then Draw or HandleDialogRelease. That order matters because a
 * click buys the card hovered at the last update. Drawing goes to m_Painter, whose recorded calls
 * are searched by kind, position, colour or text.
 */
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"

namespace
{
// The lines of the three cards, as the worker's template compares with
// each kind's.
struct ComparisonCase
{
	// The flag is true for 100% or more, so an equal value such as the warrior's 100% Speed counts
	// with the gains. The percentages are cut, not rounded: a scout's perception of 10 against a
	// worker's 7 is 142.86%, written as 142%. The order of the lines is part of the expectation,
	// since whole vectors are compared.
	EMutation eKind;
	std::vector<std::pair<bool, std::string>> lines;
};
const ComparisonCase kComparisonCases[] = {
    {eMutationScout,
     {{true, "140% Health"}, {true, "109% Energy"}, {true, "140% Stamina"}, {true, "175% Speed"},
      {true, "116% Accuracy"}, {false, "71% Defense"}, {true, "142% Perception"}, {false, "50% Mining + Building"}}},
    {eMutationWarrior,
     {{true, "180% Health"}, {false, "72% Energy"}, {true, "120% Stamina"}, {true, "100% Speed"},
      {true, "125% Accuracy"}, {true, "114% Defense"}, {true, "114% Perception"}, {false, "0% Mining + Building"}}},
    {eMutationEngineer,
     {{true, "120% Health"}, {true, "145% Energy"}, {true, "140% Stamina"}, {true, "125% Speed"},
      {false, "83% Accuracy"}, {false, "57% Defense"}, {true, "100% Perception"}, {true, "150% Mining + Building"}}},
};
}

TEST(MutationComparison, EachCardComparesItsKindWithAWorker)
{
	for (const ComparisonCase& c : kComparisonCases)
		EXPECT_EQ(CIsometricView::BuildStatDifferenceLines(c.eKind), c.lines) << c.eKind;
	// No kind chosen must give an empty list, not eight lines of zeros.
	EXPECT_TRUE(CIsometricView::BuildStatDifferenceLines(eMutationNone).empty());
}

TEST(MutationDialogLayout, CardsTakeTheirInsidesAndTheGapToTheirRight)
{
	// An arbitrary corner away from the origin, so that a hit test which ignored the corner would
	// fail. The cases below are offsets from it.
	const uint32_t cx = 39;
	const uint32_t cy = 124;
	struct Case
	{
		uint32_t x;
		uint32_t y;
		EMutation eKind;
	};
	// The first card answers for x 18 to 326: its inside and the gap up to the next card's edge at
	// 327. That edge belongs to no card, and the second card starts at 328. The last card has no
	// neighbour and so no gap, and ends at 936. Down the cards, 51 to 449 hit, while 50 and 450
	// miss.
	const Case cases[] = {
	    {17, 200, eMutationNone},     {18, 200, eMutationScout},    {318, 200, eMutationScout},
	    {326, 200, eMutationScout},   {327, 200, eMutationNone},    {328, 200, eMutationWarrior},
	    {637, 200, eMutationNone},    {638, 200, eMutationEngineer}, {936, 200, eMutationEngineer},
	    {937, 200, eMutationNone},    {100, 50, eMutationNone},     {100, 51, eMutationScout},
	    {100, 449, eMutationScout},   {100, 450, eMutationNone},
	};
	for (const Case& c : cases)
		EXPECT_EQ(HitTestMutationCards(cx, cy, cx + c.x, cy + c.y), c.eKind) << c.x << ", " << c.y;
	// Left of and above the corner is no card (the test is unsigned).
	EXPECT_EQ(HitTestMutationCards(cx, cy, 0, 0), eMutationNone);
}

namespace
{
// Gives each test a fresh view with a worker that can mutate and pay. The dialog corner is kept so
// that expected positions can be written as offsets in the dialog.
class MutationDialogTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		// GetBlockAt takes the level first, then column and row, while AddUnit and EntityPos take
		// the level last. Both lines mean column 4, row 5, level 2, so the pad lies where the
		// worker stands. Without the pad the dialog refuses to open.
		m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteMutationPad);
		m_spWorker = AddUnit(*m_spView, eMutationWorker, 4, 5, 2, true);
		ResourceAmounts plenty;
		// 200 of every resource covers each mutation bought here, so a test about missing funds
		// has to lower an amount itself.
		for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			plenty[i] = 200;
		SetResources(m_spView->GetPlayerTeam(), plenty);
		m_uiCornerX = m_spView->GetLayout().m_uiMutationDialogX;
		m_uiCornerY = m_spView->GetLayout().m_uiMutationDialogY;
		// The pointer on the mutate button of the unit panel.
		m_spView->SetPointer(GetUnitPanelButtonX(4) + 30, 768 - 30);
	}

	// The pointer over the middle of a card.
	void PointAt(uint32_t card)
	{
		// The card's place comes from the layout function, not from numbers repeated here, so a
		// moved card moves the pointer too.
		const DialogRect rect = GetMutationCardRect(m_uiCornerX, m_uiCornerY, card);
		m_spView->SetPointer(static_cast<uint32_t>(rect.iLeft + 150), static_cast<uint32_t>(rect.iTop + 200));
		// The click and the drawing use the stored hover, so it is brought up to date before
		// either is called.
		m_spView->UpdateDialogHover();
	}

	void Draw()
	{
		// Emptied first, so that counts such as "exactly one outline" refer to this frame alone.
		m_Painter.Clear();
		m_spView->DrawMutationDialog();
	}

	// The colour of the n-th amount of the cost row.
	ColourRGB CostAmountColour(int n) const
	{
		// Each entry of the row is 60 wide and its amount stands 32 right of its icon. The second
		// amount (n = 1) is therefore at 327 + 60 + 32 = 419 from the dialog's left edge. The
		// entry is found by place because n counts only the resources that are charged.
		const int x = static_cast<int>(m_uiCornerX) + 327 + 60 * n + 32;
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iX == x && call.iY == static_cast<int>(m_uiCornerY) + 481)
				return call.colour;
		// An ASSERT cannot be used in a function that returns a value. The failure is recorded and
		// a default colour lets the test run on.
		ADD_FAILURE() << "no amount " << n;
		return {};
	}

	uint32_t Available(EResourceType resource) const { return m_spView->GetPlayerTeam().GetAvailableAmount(resource); }

	std::unique_ptr<CPanelTestView> m_spView;
	std::shared_ptr<ICharacterEntity> m_spWorker;
	uint32_t m_uiCornerX = 0;
	uint32_t m_uiCornerY = 0;
};
}

// The drawn card outline is exactly the card the pointer test picks.
TEST_F(MutationDialogTest, TheHoveredCardsOutlineIsItsHitZone)
{
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
	{
		PointAt(card);
		EXPECT_EQ(m_spView->GetHoveredMutationOption(), kMutationCardKinds[card]);
		Draw();
		// Pale blue marks the hovered card's outline. Exactly one is expected, so a highlight left
		// on another card would fail as well.
		std::vector<PaintCall> outlines;
		for (const PaintCall& call : m_Painter.Find(PaintCall::eOutline))
			if (call.colour == PanelColours::kPaleBlue)
				outlines.push_back(call);
		ASSERT_EQ(outlines.size(), 1u) << card;
		const DialogRect rect = GetMutationCardRect(m_uiCornerX, m_uiCornerY, card);
		EXPECT_EQ(outlines[0].iX, rect.iLeft);
		EXPECT_EQ(outlines[0].iY, rect.iTop);
		EXPECT_EQ(outlines[0].iX2, rect.iRight);
		EXPECT_EQ(outlines[0].iY2, rect.iBottom);
		// The pointer test takes the points strictly inside that outline.
		EXPECT_EQ(m_spView->HitTestMutationDialog(rect.iLeft + 1, rect.iTop + 1), kMutationCardKinds[card]);
		// The left edge itself misses although the outline is drawn on it; one pixel further in
		// hits.
		EXPECT_EQ(m_spView->HitTestMutationDialog(rect.iLeft, rect.iTop + 1), eMutationNone);
		// The tile top and the unit stand where the card's picture goes.
		const auto tiles = m_Painter.Find(PaintCall::eTile);
		// Every card draws its tile whichever one is hovered, so the tiles can be indexed by card.
		// The ASSERT guards that indexing.
		ASSERT_EQ(tiles.size(), 3u);
		EXPECT_EQ(tiles[card].iX, rect.iLeft + 118);
		EXPECT_EQ(tiles[card].iY, rect.iTop + 40);
		EXPECT_TRUE(tiles[card].bFlag);
		EXPECT_EQ(tiles[card].uiHandle, static_cast<uint32_t>(eBlockSand));
	}
	// These read the frame left by the last round of the loop, with the third card hovered. 637 is
	// that card's left edge, so "None" stands 180 inside it.
	EXPECT_EQ(m_Painter.FindText("Mutation options").iX, static_cast<int>(m_uiCornerX) + 473);
	const PaintCall none = m_Painter.FindText("None");
	EXPECT_EQ(none.colour, PanelColours::kLightRed);
	EXPECT_EQ(none.iX, static_cast<int>(m_uiCornerX) + 637 + 180);
}

TEST_F(MutationDialogTest, AMutationCostsItsPriceAndReplacesTheWorker)
{
	// Created before the purchase, because the count is read from it afterwards.
	CRecordingStatistics statistics;
	// The hot key group is held in two places, on the unit and in the game logic's list. Both are
	// filled here so that the handover to the new unit can be checked in both.
	m_spWorker->SetHotKeyGroup(3);
	m_spView->GetGameLogic().GetGameHotKeyEntities(3).push_back(m_spWorker);
	// Taken before the purchase, so that the check is on the increase and not on a fixed total.
	const uint32_t mutatedBefore = (*m_spView->GetPlayerTeam().GetStats())[ePlayerStatUnitsMutated];
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(1);
	m_spView->HandleDialogRelease(true, false);

	EXPECT_FALSE(m_spView->IsMutationDialogShown());
	// Every resource is compared, including those with no price, which must still be at 200.
	const ResourceAmounts cost = GetMutationCost(eMutationWarrior);
	for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		EXPECT_EQ(Available(static_cast<EResourceType>(i)), 200 - cost[i]) << i;
	// The selection must have passed to the new unit before GetUnit(0) can be read as the warrior.
	ASSERT_EQ(m_spView->GetSelection().GetCount(), 1u);
	const std::shared_ptr<ICharacterEntity> spWarrior = m_spView->GetSelection().GetUnit(0);
	EXPECT_EQ(spWarrior->GetAlienType(), eMutationWarrior);
	EXPECT_EQ(spWarrior->GetPosition(), EntityPos(4, 5, 2));
	// The mutation does not change the worker in place: the old entity dies and a new one stands
	// on its cell.
	EXPECT_TRUE(m_spWorker->IsDead());
	EXPECT_EQ(spWarrior->GetHotKeyGroup(), 3u);
	const auto& group = m_spView->GetGameLogic().GetGameHotKeyEntities(3);
	EXPECT_NE(std::find(group.begin(), group.end(), spWarrior), group.end());
	EXPECT_EQ((*m_spView->GetPlayerTeam().GetStats())[ePlayerStatUnitsMutated], mutatedBefore + 1);
	EXPECT_EQ(statistics.Get("stat_numberOfMutations"), 1);

	// A warrior has no mutations to offer.
	EXPECT_FALSE(m_spView->OpenMutationDialog());
}

TEST_F(MutationDialogTest, WithoutTheFundsNothingIsSpentAndTheDialogStays)
{
	ResourceAmounts amounts;
	for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		amounts[i] = 200;
	// One less than the scout's price of 20, the nearest amount that must still be refused.
	amounts[eResourceBiomass] = 19;
	SetResources(m_spView->GetPlayerTeam(), amounts);
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(0);
	Draw();
	// The biomass amount 20 in red, after the first icon at dialog x 327;
	// the sand amount after it in blue.
	EXPECT_EQ(CostAmountColour(0), PanelColours::kRed);
	EXPECT_EQ(CostAmountColour(1), PanelColours::kBlue);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_TRUE(m_spView->IsMutationDialogShown());
	EXPECT_EQ(Available(eResourceBiomass), 19u);
	EXPECT_EQ(Available(eResourceSand), 200u);
	EXPECT_EQ(m_spView->GetSelection().GetUnit(0), m_spWorker);
	// Stops the test here if nothing was logged, since back() on an empty container is undefined.
	ASSERT_FALSE(m_spView->GetEventLog().IsEmpty());
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_strText, "Insufficient funds for mutation!");
	// The whole list of samples is compared, so the refusal plays this one sound and no other.
	EXPECT_EQ(m_spView->m_vecSamples, std::vector<uint32_t>{m_Resources.m_uiSoundUINegative});
}

// The row shows the counters' settled amounts; the purchase counts what is
// still pending as well.
TEST_F(MutationDialogTest, ThePriceShowsRedWhileStillCountingUpButIsPaid)
{
	ResourceAmounts amounts;
	for (uint32_t i = 0; i < kResourceTypeCount; ++i)
		amounts[i] = 200;
	amounts[eResourceBiomass] = 10;
	SetResources(m_spView->GetPlayerTeam(), amounts);
	// Added after SetResources and with no update before the click, so 10 are settled and 40
	// pending. The row compares 10 with the price of 20 and shows red, while the purchase counts
	// 50 and succeeds.
	ResourceAmounts gain;
	gain[eResourceBiomass] = 40;
	m_spView->GetPlayerTeam().AddResources(gain);
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(0);
	Draw();
	EXPECT_EQ(CostAmountColour(0), PanelColours::kRed);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_FALSE(m_spView->IsMutationDialogShown());
	EXPECT_EQ(m_spView->GetSelection().GetUnit(0)->GetAlienType(), eMutationScout);
	EXPECT_LT(Available(eResourceBiomass), 50u);
}

TEST_F(MutationDialogTest, TheCostRowListsOnlyWhatIsCharged)
{
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(1);
	Draw();
	const uint32_t icons[] = {m_Resources.m_uiHudIconResourceBiomass, m_Resources.m_uiHudIconResourceCommonDirt,
	                          m_Resources.m_uiHudIconResourceStone, m_Resources.m_uiHudIconResourceMineral,
	                          m_Resources.m_uiHudIconResourceRaremineral};
	// Charged resources close up without holes: the five icons stand at 327, 387, 447, 507 and
	// 567. Sand costs a warrior nothing and so takes no place in the row.
	int x = 327;
	for (const uint32_t icon : icons)
	{
		const auto drawn = m_Painter.FindImages(icon);
		ASSERT_EQ(drawn.size(), 1u);
		EXPECT_EQ(drawn[0].iX, static_cast<int>(m_uiCornerX) + x);
		EXPECT_EQ(drawn[0].iY, static_cast<int>(m_uiCornerY) + 478);
		x += 60;
	}
	EXPECT_TRUE(m_Painter.FindImages(m_Resources.m_uiHudIconResourceCommonSand).empty());
	EXPECT_EQ(m_Painter.FindText("Mutation Cost:").iX, static_cast<int>(m_uiCornerX) + 167);

	// No card under the pointer: no cost row.
	m_spView->SetPointer(m_uiCornerX + 322, m_uiCornerY + 20);
	// The height decides here: 20 is above the cards, which begin below 50, although x 322 is
	// within the first card's range.
	m_spView->UpdateDialogHover();
	Draw();
	EXPECT_FALSE(m_Painter.HasText("Mutation Cost:"));
}

// The fault this guards against: the hover of the last opening stood until
// the pointer moved, so the second click of a double click on the mutate
// button bought the card chosen the time before.
TEST_F(MutationDialogTest, TheHoverIsTakenFromThePointerWhenTheDialogOpens)
{
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(0);
	EXPECT_EQ(m_spView->GetHoveredMutationOption(), eMutationScout);
	// The right click closes the dialog while the scout is still hovered, which is the state that
	// must not survive into the next opening.
	m_spView->HandleDialogRelease(false, true);
	EXPECT_FALSE(m_spView->IsMutationDialogShown());

	// Back on the mutate button: the dialog opens with no card chosen, and a
	// click at once buys nothing.
	m_spView->SetPointer(GetUnitPanelButtonX(4) + 30, 768 - 30);
	// UpdateDialogHover is deliberately not called between SetPointer and the check, because
	// opening has to take the hover itself.
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	EXPECT_EQ(m_spView->GetHoveredMutationOption(), eMutationNone);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_TRUE(m_spView->IsMutationDialogShown());
	EXPECT_EQ(m_spView->GetSelection().GetUnit(0), m_spWorker);
	EXPECT_EQ(Available(eResourceBiomass), 200u);

	// Opened with the pointer already over a card, that card is chosen.
	m_spView->CloseTopDialog();
	const DialogRect engineer = GetMutationCardRect(m_uiCornerX, m_uiCornerY, 2);
	m_spView->SetPointer(engineer.iLeft + 10, engineer.iTop + 10);
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	EXPECT_EQ(m_spView->GetHoveredMutationOption(), eMutationEngineer);
}

TEST_F(MutationDialogTest, OpeningNeedsAWorkerOnAPadAndCancelsItsTasks)
{
	// Takes the pad from under the worker, so the selected unit is right and only the place is
	// wrong.
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteNone);
	EXPECT_FALSE(m_spView->OpenMutationDialog());
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_strText, "Units can only be mutated on mutation pads!");
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteMutationPad);
	// The target is set before the opening, which must drop it so that the worker does not walk
	// off its pad while the dialog is open.
	m_spWorker->SetMoveTarget(EntityPos(8, 9, 2));
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	EXPECT_FALSE(m_spWorker->HasMoveTarget());
}

TEST_F(MutationDialogTest, RightClickKeysAndAChangedUnitCloseIt)
{
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	PointAt(0);
	m_spView->HandleDialogRelease(false, true);
	EXPECT_FALSE(m_spView->IsMutationDialogShown());
	EXPECT_EQ(Available(eResourceBiomass), 200u);

	ASSERT_TRUE(m_spView->OpenMutationDialog());
	// The result tells whether a dialog was there to close: true for this call, false for the
	// second one with none left.
	EXPECT_TRUE(m_spView->CloseTopDialog());
	EXPECT_FALSE(m_spView->IsMutationDialogShown());
	EXPECT_FALSE(m_spView->CloseTopDialog());

	// A second unit in the selection: a click on a card does nothing.
	ASSERT_TRUE(m_spView->OpenMutationDialog());
	// Added without being selected, then joined to the selection by hand, so that the worker and
	// the scout are selected together.
	const std::shared_ptr<ICharacterEntity> spOther = AddUnit(*m_spView, eMutationScout, 7, 9, 2, false);
	m_spView->GetSelection().AddUnit(spOther);
	PointAt(0);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_TRUE(m_spView->IsMutationDialogShown());
	EXPECT_EQ(Available(eResourceBiomass), 200u);

	// The current unit is no longer a worker: the next frame closes it.
	m_spView->GetSelection().SelectUnit(spOther);
	// Drawing also checks the unit. It closes the dialog and logs the reason before anything is
	// painted, so the list of calls stays empty.
	Draw();
	EXPECT_FALSE(m_spView->IsMutationDialogShown());
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_strText, "No further mutation options for current unit");
	EXPECT_EQ(m_spView->GetEventLog().GetEvents().back()->m_uiKind, eEventKindInformation);
}
