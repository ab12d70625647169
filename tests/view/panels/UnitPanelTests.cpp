#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/PanelColours.h"

namespace
{
class UnitPanelTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		m_uiPlaced = 0;
	}

	// Units on the ground of the first row's columns, all selected.
	void SelectWorkers(uint32_t count)
	{
		m_spView->GetSelection().Clear();
		for (uint32_t i = 0; i < count; ++i)
		{
			// Each unit on a cell of its own, never one used before.
			const uint32_t cell = m_uiPlaced++;
			m_spView->GetSelection().AddUnit(AddUnit(*m_spView, eMutationWorker, cell % 12, 2 * (cell / 12) + 1, 2, false));
		}
	}

	void Draw()
	{
		m_Painter.Clear();
		m_spView->DrawUnitPanel();
	}

	// The button pictures drawn at the places of the action buttons, by place.
	std::vector<uint32_t> ButtonPictures() const
	{
		std::vector<uint32_t> pictures(kUnitPanelButtonCount, 0);
		const int y = 768 - 64;
		for (const PaintCall& call : m_Painter.Find(PaintCall::eImage))
			if (call.iY == y && call.uiHandle != m_Resources.m_uiHudMainButtonBackground)
				for (uint32_t k = 0; k < kUnitPanelButtonCount; ++k)
					if (call.iX == static_cast<int>(GetUnitPanelButtonX(k)))
						pictures[k] = call.uiHandle;
		return pictures;
	}

	std::unique_ptr<CPanelTestView> m_spView;
	uint32_t m_uiPlaced = 0;
};
}

// The click zones of the HUD and the group panel against the places the
// panels draw their parts, on both displays the game is laid out for.
TEST_F(UnitPanelTest, EveryDrawnPartIsWhereItsClickZoneIs)
{
	for (const uint32_t height : {768u, 1080u})
	{
		m_spView = MakeView(height == 768 ? 1024 : 1920, height);
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		m_uiPlaced = 0;
		SelectWorkers(6);
		m_Painter.Clear();
		m_spView->DrawUnitPanel();
		// Two rows: the frame at H - 134 and eight slots whose boxes the slot
		// zones cover.
		const int top = static_cast<int>(height) - 134;
		ASSERT_EQ(m_Painter.FindImages(m_Resources.m_uiHudFrameUnitstatsMultiselected2row).size(), 1u);
		EXPECT_EQ(m_Painter.FindImages(m_Resources.m_uiHudFrameUnitstatsMultiselected2row)[0].iY, top);
		for (uint32_t slot = 1; slot <= 8; ++slot)
		{
			const int x = GetGroupSlotX(slot);
			const int y = GetGroupSlotY(top, slot);
			// Inside the slot's box, one pixel in from its corners.
			const GroupPanelHit hit = m_spView->HitTestGroupPanel(x + 6, y + 1);
			EXPECT_EQ(hit.eZone, slot <= 6 ? eGroupPanelSlot : eGroupPanelInert) << "slot " << slot;
			EXPECT_EQ(hit.uiSlot, slot <= 6 ? slot : 0u) << "slot " << slot;
			EXPECT_EQ(m_spView->HitTestGroupPanel(x + 40, y + 31).uiSlot, slot <= 6 ? slot : 0u) << "slot " << slot;
		}
		// The information bar along the top opens the statistics.
		EXPECT_EQ(m_spView->HitTestGroupPanel(85, top + 20).eZone, eGroupPanelStatistics);
		// The buttons: each drawn 60 wide from 190 + 60 k; its zone is the
		// inside of that, below H - 64.
		for (uint32_t k = 0; k < 4; ++k)
		{
			const uint32_t left = GetUnitPanelButtonX(k);
			const EUnitPanelButton expected = GetUnitPanelButton(k, {6, true, true, true});
			EXPECT_EQ(m_spView->HitTestUnitPanel(left + 1, height - 63), expected);
			EXPECT_EQ(m_spView->HitTestUnitPanel(left + 59, height - 1), expected);
			EXPECT_EQ(m_spView->HitTestUnitPanel(left + 30, height - 64), eUnitPanelButtonNone);
		}
	}
}

// Which button each place shows, and whether a click there acts.
TEST_F(UnitPanelTest, TheMutateZoneActsOnlyWhereTheMutateButtonIsDrawn)
{
	const uint32_t mutateX = GetUnitPanelButtonX(4) + 30;
	const uint32_t y = 768 - 30;

	SelectWorkers(1);
	Draw();
	EXPECT_NE(ButtonPictures()[4], 0u);
	EXPECT_EQ(m_spView->HitTestUnitPanel(mutateX, y), eUnitPanelButtonMutate);

	// Two workers: the group panel draws no mutate button, and its place
	// takes no click.
	SelectWorkers(2);
	Draw();
	EXPECT_EQ(ButtonPictures()[4], 0u);
	EXPECT_EQ(m_spView->HitTestUnitPanel(mutateX, y), eUnitPanelButtonNone);

	// A warrior alone has no mutate button either.
	m_spView->GetSelection().Clear();
	AddUnit(*m_spView, eMutationWarrior, 8, 9, 2, true);
	Draw();
	EXPECT_EQ(ButtonPictures()[4], 0u);
	EXPECT_EQ(m_spView->HitTestUnitPanel(mutateX, y), eUnitPanelButtonNone);
	// It cannot mine or build either: those places stay empty and dead.
	EXPECT_EQ(ButtonPictures()[2], 0u);
	EXPECT_EQ(m_spView->HitTestUnitPanel(GetUnitPanelButtonX(2) + 30, y), eUnitPanelButtonNone);
	EXPECT_EQ(m_spView->HitTestUnitPanel(GetUnitPanelButtonX(0) + 30, y), eUnitPanelButtonStatistics);
	EXPECT_EQ(m_spView->HitTestUnitPanel(100, y), eUnitPanelButtonStatistics);
}

TEST_F(UnitPanelTest, TheMutateButtonIsActiveOnAPadAndNotWhileStepping)
{
	const std::shared_ptr<CSteppingWorker> spWorker = AddSteppingWorker(*m_spView, 4, 5, 2, true);
	Draw();
	EXPECT_EQ(ButtonPictures()[4], m_Resources.m_uiHudMainUnitMutateInactive);
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteMutationPad);
	Draw();
	EXPECT_EQ(ButtonPictures()[4], m_Resources.m_uiHudMainUnitMutateActive);
	spWorker->m_bStepping = true;
	Draw();
	EXPECT_EQ(ButtonPictures()[4], m_Resources.m_uiHudMainUnitMutateInactive);
	// The panel's test says nothing to the player.
	EXPECT_TRUE(m_spView->GetEventLog().IsEmpty());

	// The click's test tells why not: the moving unit on the pad that it
	// moves, the same unit off the pad only that it needs a pad.
	EXPECT_FALSE(m_spView->CanMutateUnit(spWorker, true));
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteNone);
	EXPECT_FALSE(m_spView->CanMutateUnit(spWorker, true));
	const auto& events = m_spView->GetEventLog().GetEvents();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0]->m_strText, "Only stationary units can be mutated!");
	EXPECT_EQ(events[1]->m_strText, "Units can only be mutated on mutation pads!");
	EXPECT_EQ(events[1]->m_uiKind, eEventKindRefusal);
	EXPECT_EQ(events[1]->m_Source, EntityPos(4, 5, 2));
}

TEST_F(UnitPanelTest, ButtonsShowTheSelectionsAbilitiesAndModes)
{
	SelectWorkers(1);
	m_spView->SetMiningMode(true);
	Draw();
	std::vector<uint32_t> pictures = ButtonPictures();
	EXPECT_EQ(pictures[0], m_Resources.m_uiHudMainUnitStatsActive);
	// Full health: nothing to regenerate.
	EXPECT_EQ(pictures[1], m_Resources.m_uiHudMainUnitRegenInactive);
	EXPECT_EQ(pictures[2], m_Resources.m_uiHudMainUnitMineSelected);
	EXPECT_EQ(pictures[3], m_Resources.m_uiHudMainUnitBuildActive);

	EntityStats& stats = m_spView->GetSelection().GetUnit(0)->GetStats();
	stats.m_uiCurrentHealth = stats.m_uiLevelHealth - 10;
	stats.m_uiCurrentEnergy = 299;
	Draw();
	EXPECT_EQ(ButtonPictures()[1], m_Resources.m_uiHudMainUnitRegenInactive);
	stats.m_uiCurrentEnergy = 300;
	Draw();
	EXPECT_EQ(ButtonPictures()[1], m_Resources.m_uiHudMainUnitRegenActive);
}

// One row of slots up to four units, two rows above; the current slot and
// a unit under fire are filled at half opacity.
TEST_F(UnitPanelTest, GroupSlotsAndOutlines)
{
	struct Case
	{
		uint32_t uiUnits;
		int iTopFromBottom;
		size_t uiOutlinedEmptySlots;
	};
	const Case cases[] = {{2, 96, 2}, {4, 96, 0}, {5, 134, 3}, {8, 134, 0}};
	for (const Case& c : cases)
	{
		SetUp();
		SelectWorkers(c.uiUnits);
		Draw();
		const int top = 768 - c.iTopFromBottom;
		const uint32_t frame = c.uiUnits > 4 ? m_Resources.m_uiHudFrameUnitstatsMultiselected2row
		                                     : m_Resources.m_uiHudFrameUnitstatsMultiselected1row;
		ASSERT_EQ(m_Painter.FindImages(frame).size(), 1u) << c.uiUnits;
		EXPECT_EQ(m_Painter.FindImages(frame)[0].iY, top);
		size_t emptyOutlines = 0;
		for (const PaintCall& call : m_Painter.Find(PaintCall::eOutline))
			if (call.colour == PanelColours::kGrey)
			{
				++emptyOutlines;
				EXPECT_EQ(call.iX2 - call.iX, 41);
				EXPECT_EQ(call.iY2 - call.iY, 32);
			}
		EXPECT_EQ(emptyOutlines, c.uiOutlinedEmptySlots) << c.uiUnits;
		// The previews, one per unit, in its slot.
		EXPECT_EQ(m_Painter.FindImages(m_Resources.m_uiHudUnitPreviewWorker).size(), c.uiUnits);
		EXPECT_EQ(m_Painter.FindImages(m_Resources.m_uiHudUnitPreviewWorker)[0].iY, top + 58 - 1);
	}

	const std::vector<PaintCall> fills = m_Painter.Find(PaintCall::eFill);
	const auto orangeFills = std::count_if(fills.begin(), fills.end(), [](const PaintCall& call) {
		return call.colour == PanelColours::kOrange && call.fOpacity == 0.5f;
	});
	EXPECT_EQ(orangeFills, 1);
}

// The bars: a unit at half health draws 21 pixels in the information bar
// and 15 in its slot; a zero maximum draws an empty bar, not garbage.
TEST_F(UnitPanelTest, BarsFollowTheStatisticsAndAZeroMaximumDrawsEmpty)
{
	SelectWorkers(2);
	EntityStats& stats = m_spView->GetSelection().GetUnit(0)->GetStats();
	stats.m_uiCurrentHealth = stats.m_uiLevelHealth / 2;
	Draw();
	const int top = 768 - 96;
	const auto findFill = [&](int x, int y, ColourRGB colour) {
		for (const PaintCall& call : m_Painter.Find(PaintCall::eFill))
			if (call.iX == x && call.iY == y && call.colour == colour && call.fOpacity == 1.0f)
				return call;
		ADD_FAILURE() << "no fill at " << x << ", " << y;
		return PaintCall{};
	};
	EXPECT_EQ(findFill(33, top + 26, PanelColours::kRed).iX2, 54);
	EXPECT_EQ(findFill(33, top + 41, PanelColours::kAmber).iX2, 76);
	const int slotY = top + 58;
	EXPECT_EQ(findFill(GetGroupSlotX(1) + 6, slotY + 30, PanelColours::kRed).iY2, slotY + 15);

	stats.m_uiLevelHealth = 0;
	stats.m_uiLevelEnergy = 0;
	Draw();
	EXPECT_EQ(findFill(33, top + 26, PanelColours::kRed).iX2, 33);
	EXPECT_EQ(findFill(33, top + 41, PanelColours::kAmber).iX2, 33);
	EXPECT_EQ(findFill(GetGroupSlotX(1) + 6, slotY + 30, PanelColours::kRed).iY2, slotY + 30);
	EXPECT_EQ(findFill(GetGroupSlotX(1) + 10, slotY + 30, PanelColours::kOrange).iY2, slotY + 30);
}

TEST_F(UnitPanelTest, TheInformationBarShowsNameBadgeAndWeapon)
{
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(*m_spView, eMutationWorker, 4, 5, 2, true);
	spWorker->SetXPAndLevel(0, 3);
	Draw();
	const int top = 768 - 63;
	ASSERT_EQ(m_Painter.FindImages(m_Resources.m_vecUnitLevelBadgesSmall[2]).size(), 1u);
	EXPECT_EQ(m_Painter.FindImages(m_Resources.m_vecUnitLevelBadgesSmall[2])[0].iX, 145);
	const PaintCall name = m_Painter.FindText(spWorker->GetName());
	EXPECT_EQ(name.iX, 85);
	EXPECT_EQ(name.iY, top + 6);
	EXPECT_TRUE(name.bFlag);
	EXPECT_EQ(m_Painter.Find(PaintCall::eImageScaled).size(), spWorker->GetWeapon().m_eType == eWeaponUnarmed ? 0u : 1u);
	ASSERT_TRUE(spWorker->SetWeapon(eWeaponUnarmed));
	Draw();
	EXPECT_TRUE(m_Painter.Find(PaintCall::eImageScaled).empty());
}

TEST_F(UnitPanelTest, GroupPanelClicksTable)
{
	SelectWorkers(6);
	const uint32_t h = 768;
	const int64_t top = h - 134;
	struct Case
	{
		uint32_t x;
		int64_t y;
		EGroupPanelZone eZone;
		uint32_t uiSlot;
	};
	const Case cases[] = {
	    {6, top + 97, eGroupPanelSlot, 5},        // second row, first column
	    {6, top + 59, eGroupPanelSlot, 1},
	    {175, top + 70, eGroupPanelInert, 0},     // right of the slots
	    {90, top + 59, eGroupPanelSlot, 3},
	    {90, top + 58, eGroupPanelInert, 0},      // the line between bar and slots
	    {90, top + 100, eGroupPanelInert, 0},     // slot 7 of six units
	    {182, top + 70, eGroupPanelOutside, 0},
	    {50, top, eGroupPanelOutside, 0},
	    {50, top + 1, eGroupPanelStatistics, 0},
	};
	for (const Case& c : cases)
	{
		const GroupPanelHit hit = m_spView->HitTestGroupPanel(c.x, static_cast<uint32_t>(c.y));
		EXPECT_EQ(hit.eZone, c.eZone) << c.x << ", " << c.y;
		EXPECT_EQ(hit.uiSlot, c.uiSlot) << c.x << ", " << c.y;
	}
	// With three units the fourth slot takes no click.
	SetUp();
	SelectWorkers(3);
	EXPECT_EQ(m_spView->HitTestGroupPanel(GetGroupSlotX(4) + 10, h - 96 + 70).eZone, eGroupPanelInert);
	// One unit shows no group panel at all.
	SetUp();
	SelectWorkers(1);
	EXPECT_EQ(m_spView->HitTestGroupPanel(10, h - 10).eZone, eGroupPanelOutside);
}
