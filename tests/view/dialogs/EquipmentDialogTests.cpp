/*
 * Checks the equipment dialog from its weapon statistics rows and grid hit test up to clicks,
 * refusals and painted output. The dialog tests share a fixture that builds a view over a flat
 * world, puts a unit in it and moves the pointer to a grid button. A click acts on the stored
 * hover, so the pointer is placed and the hover refreshed before the release is sent. Results are
 * read back from the unit's weapon, the team's equipment counts, the event log, the recorded
 * statistics and the painter's recorded calls. Grid positions count from 0 here, while the view
 * reports the hovered button from 1 and keeps 0 for none.
 */
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "view/dialogs/DialogLayout.h"
#include "view/dialogs/WeaponStatistics.h"
#include "view/panels/PanelColours.h"

TEST(WeaponStatistics, TheBlockOfABlasterPistol)
{
	// The order matters as well as the text, because rows are compared index by index.
	const std::vector<std::pair<std::string, std::string>> expected = {
	    {"Type", "Light"},           {"Min Damage", "5"},       {"Max Damage", "9"},
	    {"Damage Type", "Blaster"},  {"Shots per blast", "1"},  {"Rate of Fire", "Fast"},
	    {"Accuracy", "Good"},        {"Magazine Size", "Medium (6)"}, {"Reload speed", "Fast"},
	};
	const auto rows = GetWeaponStatisticRows(LookupWeaponTypeDefinition(eWeaponBlasterPistol));
	// Fatal on purpose: the loop below indexes rows by the expected size, so a shorter result must
	// stop the test here.
	ASSERT_EQ(rows.size(), expected.size());
	for (size_t i = 0; i < rows.size(); ++i)
	{
		// The expected side is a std::string, so this compares characters and not pointers.
		EXPECT_EQ(rows[i].pszLabel, expected[i].first);
		EXPECT_EQ(rows[i].strValue, expected[i].second) << expected[i].first;
	}
}

// A button covers 128 x 50 pixels from its corner; the pointer test knows
// a fifth row that holds no weapon.
TEST(EquipmentDialogLayout, ButtonsAndTheirPointerZones)
{
	// A corner away from the origin shows that the hit test works relative to the dialog and not
	// to the display.
	const uint32_t cx = 32;
	const uint32_t cy = 144;
	struct Case
	{
		uint32_t x;
		uint32_t y;
		uint32_t uiPosition;
	};
	// Offsets from the dialog's corner. The first button starts at (30, 60) and is 128 by 50, so
	// its last pixel is (30 + 127, 60 + 49) = (157, 109), and x 158 or y 110 falls in a gap. The
	// fourth column starts at 444 = 30 + 3 * 138, and the fifth row ends at 300 + 49 = 349.
	const Case cases[] = {
	    {30, 60, 1},   {157, 109, 1}, {158, 60, 0},  {30, 110, 0},  {168, 60, 2},
	    {444, 240, 16}, {30, 300, 17}, {444, 349, 20}, {444, 350, 0}, {29, 60, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(HitTestEquipButtons(cx, cy, cx + c.x, cy + c.y), c.uiPosition) << c.x << ", " << c.y;
	// A pointer left of and above the dialog's corner must also give 0.
	EXPECT_EQ(HitTestEquipButtons(cx, cy, 0, 0), 0u);
}

namespace
{
class EquipmentDialogTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		m_uiCornerX = m_spView->GetLayout().m_uiStatisticsDialogX;
		m_uiCornerY = m_spView->GetLayout().m_uiStatisticsDialogY;
	}

	// Each call uses the next cell along through m_uiUnits, so units added in one test don't share
	// a place.
	std::shared_ptr<ICharacterEntity> Select(EMutation kind, EWeaponType weapon)
	{
		m_spView->GetSelection().Clear();
		std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, kind, 2 + m_uiUnits, 3, 2, true);
		++m_uiUnits;
		// A fatal assertion can't be used in a function that returns a value, so a failed
		// SetWeapon is reported but the test goes on.
		EXPECT_TRUE(spUnit->SetWeapon(weapon));
		return spUnit;
	}

	// The position of a weapon type in the grid, from 0.
	uint32_t PositionOf(EWeaponType type) const
	{
		const std::vector<EWeaponType>& order = m_spView->GetWeaponOrder();
		// A type that isn't in the order gives the list's size, not an error.
		return static_cast<uint32_t>(std::find(order.begin(), order.end(), type) - order.begin());
	}

	void PointAtPosition(uint32_t position)
	{
		const DialogRect rect = GetEquipButtonRect(m_uiCornerX, m_uiCornerY, position);
		// Half of 128 by 50, so the pointer lands in the middle of the button, clear of its edges.
		m_spView->SetPointer(rect.iLeft + 64, rect.iTop + 25);
		m_spView->UpdateDialogHover();
	}

	void ClickWeapon(EWeaponType type)
	{
		PointAtPosition(PositionOf(type));
		// The flags are the left and the right button. The release carries no coordinates, which
		// is why the hover has to be set first.
		m_spView->HandleDialogRelease(true, false);
	}

	void Draw()
	{
		// Drops the calls of earlier draws, so searches and counts see this frame alone.
		m_Painter.Clear();
		m_spView->DrawEquipmentDialog();
	}

	uint32_t Count(EWeaponType type) { return m_spView->GetPlayerTeam().GetEquipmentCount(type); }

	std::unique_ptr<CPanelTestView> m_spView;
	uint32_t m_uiCornerX = 0;
	uint32_t m_uiCornerY = 0;
	uint32_t m_uiUnits = 0;
};
}

TEST_F(EquipmentDialogTest, EachDrawnButtonIsItsPointerZone)
{
	Select(eMutationWarrior, eWeaponBlasterPistol);
	m_spView->OpenEquipmentDialog();
	// Only the first four rows hold weapons; the fifth is tried separately after the loop.
	for (uint32_t position = 0; position < 16; ++position)
	{
		PointAtPosition(position);
		ASSERT_EQ(m_spView->GetHoveredWeaponButton(), position + 1);
		Draw();
		// The hovered outline runs along the last pixels the pointer test takes.
		const DialogRect rect = GetEquipButtonRect(m_uiCornerX, m_uiCornerY, position);
		// Exactly one outline in the frame, so no button other than the hovered one is outlined.
		const auto outlines = m_Painter.Find(PaintCall::eOutline);
		ASSERT_EQ(outlines.size(), 1u) << position;
		EXPECT_EQ(outlines[0].iX, rect.iLeft);
		EXPECT_EQ(outlines[0].iY, rect.iTop);
		// iX2 and iY2 are inclusive: for position 0 they are the corner plus (157, 109), which
		// still hits, while one pixel further right or down must not.
		EXPECT_EQ(m_spView->HitTestEquipmentDialog(outlines[0].iX2, outlines[0].iY2), position + 1);
		EXPECT_NE(m_spView->HitTestEquipmentDialog(outlines[0].iX2 + 1, outlines[0].iY2), position + 1);
		EXPECT_NE(m_spView->HitTestEquipmentDialog(outlines[0].iX2, outlines[0].iY2 + 1), position + 1);
		// The icon at half size in the button's corner.
		const auto icons = m_Painter.Find(PaintCall::eImageScaled);
		// Relies on the icons being the first scaled images painted, in grid order, so that the
		// index equals the position.
		EXPECT_EQ(icons[position].iX, rect.iLeft);
		EXPECT_EQ(icons[position].iY, rect.iTop);
		EXPECT_FLOAT_EQ(icons[position].fOpacity, 0.5f);
	}
	// The fifth row hovers but shows nothing and takes no click.
	PointAtPosition(17);
	// Position 17 counted from 0 is the second place of the fifth row, reported as 18.
	EXPECT_EQ(m_spView->GetHoveredWeaponButton(), 18u);
	Draw();
	EXPECT_TRUE(m_Painter.Find(PaintCall::eOutline).empty());
	EXPECT_FALSE(m_Painter.HasText("Min Damage"));
	m_spView->HandleDialogRelease(true, false);
	// The release over the empty place must leave the pistol in hand.
	EXPECT_EQ(m_spView->GetSelection().GetUnit(0)->GetWeapon().m_eType, eWeaponBlasterPistol);
}

TEST_F(EquipmentDialogTest, ASwapGoesThroughTheStore)
{
	// It is passed to nothing, yet its counts follow the clicks, so it must exist before the first
	// one.
	CRecordingStatistics statistics;
	const std::shared_ptr<ICharacterEntity> spScout = Select(eMutationScout, eWeaponBlasterPistol);
	m_spView->GetPlayerTeam().AddEquipment(eWeaponBlasterRifle, 1);
	// Taken before the click, so the check below holds whatever stock the team starts with.
	const uint32_t pistols = Count(eWeaponBlasterPistol);
	m_spView->OpenEquipmentDialog();
	ClickWeapon(eWeaponBlasterRifle);
	EXPECT_TRUE(m_spView->IsEquipmentDialogShown());
	EXPECT_EQ(spScout->GetWeapon().m_eType, eWeaponBlasterRifle);
	// The old weapon goes back to the store and the new one leaves it: pistols rise by one, rifles
	// fall from 1 to 0.
	EXPECT_EQ(Count(eWeaponBlasterPistol), pistols + 1);
	EXPECT_EQ(Count(eWeaponBlasterRifle), 0u);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeChangedWeapon"), 1);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeEquippedHumanWeapons"), 0);

	Draw();
	const int dx = static_cast<int>(m_uiCornerX);
	// "Current weapon" names the rifle; the hovered rifle is named too.
	const auto names = m_Painter.FindTexts("Blaster Rifle");
	// The order of painting counts here: the current weapon's name comes first, then the hovered
	// one's.
	ASSERT_EQ(names.size(), 2u);
	EXPECT_EQ(names[0].iX, dx + 660);
	EXPECT_EQ(names[1].iX, dx + 767);
	// The rifle's button carries the current-weapon highlight.
	const DialogRect rifle = GetEquipButtonRect(m_uiCornerX, m_uiCornerY, PositionOf(eWeaponBlasterRifle));
	// Other buttons may be filled too, so the search needs corner, colour and opacity to match on
	// the same call.
	bool bHighlighted = false;
	for (const PaintCall& call : m_Painter.Find(PaintCall::eFill))
		bHighlighted = bHighlighted || (call.iX == rifle.iLeft && call.iY == rifle.iTop &&
		                                call.colour == PanelColours::kPaleBlue && call.fOpacity == 0.5f);
	EXPECT_TRUE(bHighlighted);

	// The same type again takes one out and puts one back.
	m_spView->GetPlayerTeam().AddEquipment(eWeaponBlasterRifle, 1);
	ClickWeapon(eWeaponBlasterRifle);
	// The store had 1, gave one out and got one back, so it still holds 1; the swap is counted as
	// a change all the same.
	EXPECT_EQ(Count(eWeaponBlasterRifle), 1u);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeChangedWeapon"), 2);
}

TEST_F(EquipmentDialogTest, RefusalsChangeNothing)
{
	const std::shared_ptr<ICharacterEntity> spWorker = Select(eMutationWorker, eWeaponBlasterPistol);
	m_spView->OpenEquipmentDialog();
	// Missing and too heavy: the store is asked first.
	ClickWeapon(eWeaponHeavyBlasterRifle);
	// With one in stock the first refusal no longer applies, so the same click now reaches the
	// check of what the unit can carry.
	m_spView->GetPlayerTeam().AddEquipment(eWeaponHeavyBlasterRifle, 1);
	ClickWeapon(eWeaponHeavyBlasterRifle);
	const auto& events = m_spView->GetEventLog().GetEvents();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0]->m_strText, "No free equipment of this type!");
	EXPECT_EQ(events[1]->m_strText, "Unit can't equip this weapon!");
	EXPECT_EQ(events[1]->m_uiKind, eEventKindRefusal);
	// Without the interface's sound.
	EXPECT_TRUE(m_spView->m_vecSamples.empty());
	EXPECT_EQ(spWorker->GetWeapon().m_eType, eWeaponBlasterPistol);
	// A refused swap must not use up the stored weapon.
	EXPECT_EQ(Count(eWeaponHeavyBlasterRifle), 1u);
	EXPECT_TRUE(m_spView->IsEquipmentDialogShown());
}

TEST_F(EquipmentDialogTest, TheHeavyHumanCannonCountsAsAHumanWeapon)
{
	CRecordingStatistics statistics;
	Select(eMutationWarrior, eWeaponBlasterPistol);
	m_spView->GetPlayerTeam().AddEquipment(eWeaponHumanBlasterAutoCannon, 1);
	m_spView->GetPlayerTeam().AddEquipment(eWeaponHumanBlasterRifle, 1);
	m_spView->OpenEquipmentDialog();
	// Both swaps count as a weapon change, giving 2 in the end, but the rifle leaves the human
	// weapon count at 0 and only the cannon raises it to 1.
	ClickWeapon(eWeaponHumanBlasterRifle);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeEquippedHumanWeapons"), 0);
	ClickWeapon(eWeaponHumanBlasterAutoCannon);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeEquippedHumanWeapons"), 1);
	EXPECT_EQ(statistics.Get("stat_numberOfTimeChangedWeapon"), 2);
}

// The too-heavy tint by capacity: twelve buttons for a worker, five for a
// scout, none for a warrior, all sixteen for a support unit.
TEST_F(EquipmentDialogTest, TooHeavyButtonsAreTintedByCapacity)
{
	struct Case
	{
		EMutation eKind;
		EWeaponType eWeapon;
		size_t uiTinted;
		const char* pszCapacity;
	};
	// Of the sixteen weapons, 16 - 12 = 4 are left untinted for the worker, 16 - 5 = 11 for the
	// scout, 16 for the warrior and none for the engineer.
	const Case cases[] = {
	    {eMutationWorker, eWeaponBlasterPistol, 12, "Light"},
	    {eMutationScout, eWeaponBlasterPistol, 5, "Medium"},
	    {eMutationWarrior, eWeaponBlasterPistol, 0, "Heavy"},
	    {eMutationEngineer, eWeaponUnarmed, 16, "None"},
	};
	for (const Case& c : cases)
	{
		const std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, c.eKind, 2 + m_uiUnits++, 3, 2, true);
		// The engineer can carry no weapon, so it is left as AddUnit made it and its eWeapon entry
		// is not used.
		if (c.eKind != eMutationEngineer)
		{
			ASSERT_TRUE(spUnit->SetWeapon(c.eWeapon));
		}
		m_spView->OpenEquipmentDialog();
		// Keeps the pointer off the grid, so nothing hovered affects the frame being counted.
		m_spView->SetPointer(0, 0);
		m_spView->UpdateDialogHover();
		Draw();
		size_t tinted = 0;
		// Colour and opacity together pick out the tint from the other fills, such as the pale
		// blue highlight of the current weapon.
		for (const PaintCall& call : m_Painter.Find(PaintCall::eFill))
			tinted += call.colour == PanelColours::kLightRed && call.fOpacity == 0.5f ? 1 : 0;
		EXPECT_EQ(tinted, c.uiTinted) << c.eKind;
		const PaintCall capacity = m_Painter.FindText(c.pszCapacity);
		EXPECT_EQ(capacity.iX, static_cast<int>(m_uiCornerX) + 410) << c.eKind;
	}
}

// The fault this guards against: the hovered button of an earlier visit
// stood until the pointer moved, so a click right after opening, on the
// change-weapon button's place, equipped that old choice.
TEST_F(EquipmentDialogTest, TheHoverIsTakenFromThePointerWhenTheDialogOpens)
{
	const std::shared_ptr<ICharacterEntity> spScout = Select(eMutationScout, eWeaponBlasterPistol);
	m_spView->GetPlayerTeam().AddEquipment(eWeaponBlasterRifle, 1);
	m_spView->OpenEquipmentDialog();
	PointAtPosition(PositionOf(eWeaponBlasterRifle));
	// Leaves with the rifle still hovered, the state that must not survive into the next visit.
	// The statistics dialog appears although this test never opened it.
	m_spView->HandleDialogRelease(false, true);
	EXPECT_TRUE(m_spView->IsUnitStatisticsDialogShown());

	const DialogRect button = GetChangeWeaponButtonRect(m_uiCornerX, m_uiCornerY);
	m_spView->SetPointer(button.iLeft + 5, button.iTop + 5);
	// This release opens the equipment dialog. No UpdateDialogHover follows, so the 0 checked
	// below can only come from the opening itself.
	m_spView->HandleDialogRelease(true, false);
	ASSERT_TRUE(m_spView->IsEquipmentDialogShown());
	EXPECT_EQ(m_spView->GetHoveredWeaponButton(), 0u);
	// A second click on the same spot, now with no weapon under the pointer, must equip nothing
	// and leave the rifle in the store.
	m_spView->HandleDialogRelease(true, false);
	EXPECT_EQ(spScout->GetWeapon().m_eType, eWeaponBlasterPistol);
	EXPECT_EQ(Count(eWeaponBlasterRifle), 1u);
}

TEST_F(EquipmentDialogTest, TheHoveredWeaponsStatisticsAndItsWarning)
{
	Select(eMutationWorker, eWeaponBlasterPistol);
	m_spView->OpenEquipmentDialog();
	PointAtPosition(PositionOf(eWeaponLancerSniperRifle));
	Draw();
	const int dx = static_cast<int>(m_uiCornerX);
	const int dy = static_cast<int>(m_uiCornerY);
	const PaintCall name = m_Painter.FindText("Lancer Sniper Rifle");
	EXPECT_EQ(name.iX, dx + 767);
	EXPECT_EQ(name.iY, dy + 190);
	EXPECT_TRUE(name.bFlag);
	EXPECT_EQ(m_Painter.FindText("Unit can't equip!").colour, PanelColours::kLightRed);
	const PaintCall label = m_Painter.FindText("Reload speed");
	EXPECT_EQ(label.iX, dx + 657);
	// Reload speed is the ninth row, index 8, with rows 25 apart: 240 + 200 = 440 below the
	// corner.
	EXPECT_EQ(label.iY, dy + 240 + 8 * 25);
	// Searches the unscaled images only; the grid's icons are recorded as scaled ones and can't
	// match by accident.
	bool bBigIcon = false;
	for (const PaintCall& call : m_Painter.Find(PaintCall::eImage))
		bBigIcon = bBigIcon || (call.iX == dx + 646 && call.iY == dy + 76);
	EXPECT_TRUE(bBigIcon);
}

TEST_F(EquipmentDialogTest, ARightClickOrAKeyReturnsToTheStatistics)
{
	Select(eMutationWorker, eWeaponBlasterPistol);
	m_spView->OpenUnitStatisticsDialog();
	m_spView->OpenEquipmentDialog();
	// Opening the equipment dialog hides the statistics dialog, so the two are not shown together.
	EXPECT_FALSE(m_spView->IsUnitStatisticsDialogShown());
	m_spView->HandleDialogRelease(false, true);
	EXPECT_FALSE(m_spView->IsEquipmentDialogShown());
	EXPECT_TRUE(m_spView->IsUnitStatisticsDialogShown());
	m_spView->OpenEquipmentDialog();
	// Closing goes one level at a time: the first call returns to the statistics, the second
	// leaves no dialog open.
	EXPECT_TRUE(m_spView->CloseTopDialog());
	EXPECT_TRUE(m_spView->IsUnitStatisticsDialogShown());
	EXPECT_TRUE(m_spView->CloseTopDialog());
	EXPECT_FALSE(m_spView->IsAnyDialogOpen());
}
