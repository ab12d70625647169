/*
 * Checks the unit statistics dialog by drawing it for units of chosen kind, level and experience
 * and reading the bars back from the recorded paint calls. Show prepares the unit, opens the
 * dialog and draws one frame; Bar then finds a bar in that frame by its distance from the dialog's
 * top. The expected widths follow from a full bar of 275 pixels, with fractions cut off. The
 * remaining tests cover the change weapon button, closing, an empty selection and the weapon
 * block.
 */
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"

namespace
{
class UnitStatisticsDialogTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		m_iX = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogX);
		m_iY = static_cast<int>(m_spView->GetLayout().m_uiStatisticsDialogY);
	}

	// Each call adds another selected unit one column further on, so a test can call it several
	// times and look at the newest unit. The painter is cleared just before drawing, so Bar sees
	// only that frame.
	std::shared_ptr<ICharacterEntity> Show(EMutation kind, uint32_t level = 1, uint32_t experience = 0)
	{
		const std::shared_ptr<ICharacterEntity> spUnit = AddUnit(*m_spView, kind, 2 + m_uiUnits++, 3, 2, true);
		// SetXPAndLevel takes the experience first, while Show takes the level first. Both are
		// uint32_t, so the compiler would not notice a swap.
		spUnit->SetXPAndLevel(experience, level);
		m_spView->OpenUnitStatisticsDialog();
		m_Painter.Clear();
		m_spView->DrawUnitStatisticsDialog();
		return spUnit;
	}

	// One bar as drawn: the widths of its base and bonus parts and the text
	// written on it (or beside it), found by the bar's top.
	struct DrawnBar
	{
		// -1 means that no such part was drawn, while 0 means one was drawn with no width. The
		// tests tell the two apart.
		int iBase = -1;
		int iBonus = -1;
		std::string strText;
	};
	DrawnBar Bar(int top) const
	{
		DrawnBar bar;
		// A bar is known by its top alone; the colour of a fill then tells the base part from the
		// bonus part. Fills in other colours are skipped.
		const int y = m_iY + top;
		for (const PaintCall& call : m_Painter.Find(PaintCall::eFill))
		{
			if (call.iY != y)
				continue;
			if (call.colour == PanelColours::kBlue)
				bar.iBase = call.iX2 - call.iX;
			else if (call.colour == PanelColours::kPaleBlue)
				bar.iBonus = call.iX2 - call.iX;
		}
		// The text stands 3 below the bar's top. The limit of 300 leaves out text further left in
		// the same row, and if several texts match, the last one drawn counts.
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iY == y + 3 && call.iX > m_iX + 300)
				bar.strText = call.strText;
		return bar;
	}

	std::unique_ptr<CPanelTestView> m_spView;
	int m_iX = 0;
	int m_iY = 0;
	uint32_t m_uiUnits = 0;
};
}

TEST_F(UnitStatisticsDialogTest, AFreshWorkersBarsHaveNoBonus)
{
	Show(eMutationWorker);
	// Health, Energy (a tenth), Stamina, Speed, Accuracy, Defense,
	// Perception (of 10), Mining, Building, Bio Recovery.
	const int values[] = {50, 55, 50, 40, 60, 35, 7, 50, 50, 25};
	for (int i = 0; i < 10; ++i)
	{
		// The bars are 25 apart, so perception (i = 6) is at 160 + 150 = 310. It is measured
		// against 10: 7 gives 192.5, cut to 192. Health of 50 against 100 gives 137.5, cut to 137.
		const DrawnBar bar = Bar(160 + 25 * i);
		const double maximum = i == 6 ? 10.0 : 100.0;
		EXPECT_EQ(bar.iBase, static_cast<int>(values[i] / maximum * 275.0)) << i;
		EXPECT_EQ(bar.iBonus, 0) << i;
		EXPECT_EQ(bar.strText, std::to_string(values[i])) << i;
	}
	EXPECT_EQ(m_Painter.FindText("Level 1").iY, m_iY + 40);
	// The badges are indexed from zero, so level 1 uses the first.
	ASSERT_EQ(m_Painter.FindImages(m_Resources.m_vecUnitLevelBadges[0]).size(), 1u);
	EXPECT_EQ(m_Painter.FindImages(m_Resources.m_vecUnitLevelBadges[0])[0].iX, m_iX + 197);
	EXPECT_EQ(m_Painter.FindImages(m_Resources.m_uiScreenUnitstatsWorker).size(), 1u);
}

TEST_F(UnitStatisticsDialogTest, ALevelAddsTheBonusPart)
{
	Show(eMutationWorker, 3);
	// The level leaves the base part alone and adds a second part, while the number shows the sum,
	// 50 + 10 = 60. Each part is cut by itself: 137 + 27 is 164, though 60 in one piece would be
	// 165.
	const DrawnBar health = Bar(160);
	EXPECT_EQ(health.iBase, 137);
	EXPECT_EQ(health.iBonus, 27); // 10 of 100
	EXPECT_EQ(health.strText, "60");
	const DrawnBar energy = Bar(185);
	EXPECT_EQ(energy.iBonus, 13); // 5 of 100
	EXPECT_EQ(energy.strText, "60");
	EXPECT_TRUE(m_Painter.HasText("Level 3"));
}

TEST_F(UnitStatisticsDialogTest, AWarriorHasNoWorkingAbilities)
{
	Show(eMutationWarrior);
	// The rows of mining, building and bio recovery. The text replaces the number at the same
	// place, and no base part is drawn at all.
	for (const int top : {335, 360, 385})
	{
		const DrawnBar bar = Bar(top);
		EXPECT_EQ(bar.iBase, -1) << top;
		EXPECT_EQ(bar.strText, " -- No ability -- ") << top;
	}
	EXPECT_EQ(m_Painter.FindImages(m_Resources.m_uiScreenUnitstatsWarrior).size(), 1u);
}

TEST_F(UnitStatisticsDialogTest, TheExperienceBar)
{
	Show(eMutationScout, 2, 50);
	// 50 / 200 * 275 is 68.75, cut to 68.
	EXPECT_EQ(Bar(435).iBase, 68); // 50 of 200
	EXPECT_EQ(Bar(435).strText, "50");
	EXPECT_EQ(Bar(310).iBase, 275); // a scout's perception fills its bar

	Show(eMutationScout, 5, 900);
	// At level 5 the base part is drawn with no width whatever the 900 points are, and the number
	// is still written.
	EXPECT_EQ(Bar(435).iBase, 0);
	EXPECT_EQ(Bar(435).strText, "900");

	Show(eMutationScout, 1, 0);
	// Without experience the base part is not drawn at all, hence -1 and not 0.
	EXPECT_EQ(Bar(435).iBase, -1);
	EXPECT_EQ(Bar(435).strText, "0");
}

// The number on a bar is written in the empty part's colour, which over an
// empty bar would hide it: there it takes the bonus colour.
TEST_F(UnitStatisticsDialogTest, TheNumberOnAnEmptyBarStaysReadable)
{
	// Every return must have the same type for the lambda's own type to be deduced, so the
	// fallback is written as ColourRGB{} and not as {}.
	const auto numberColour = [this](const std::string& text) {
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iY == m_iY + 435 + 3 && call.strText == text)
				return call.colour;
		ADD_FAILURE() << "no number " << text;
		return ColourRGB{};
	};
	// Both kinds of empty bar are tried, the one without a fill and the one with a fill of no
	// width. The partly filled bar then shows that the usual colour is kept.
	Show(eMutationScout, 1, 0);
	EXPECT_EQ(numberColour("0"), PanelColours::kPaleBlue);
	Show(eMutationScout, 5, 900);
	EXPECT_EQ(numberColour("900"), PanelColours::kPaleBlue);
	Show(eMutationScout, 2, 50);
	EXPECT_EQ(numberColour("50"), PanelColours::kNavy);
}

TEST_F(UnitStatisticsDialogTest, TheChangeWeaponButtonLeadsToTheEquipment)
{
	Show(eMutationWorker);
	const DialogRect button = GetChangeWeaponButtonRect(m_iX, m_iY);
	EXPECT_EQ(button.iLeft, m_iX + 707);
	EXPECT_EQ(button.iRight - button.iLeft, 176);
	struct Case
	{
		int x;
		int y;
		bool bOn;
	};
	// The button takes its left edge but not its right: 707 to 882 hit, which are its 176 columns,
	// while 706 and 883 miss. Downwards 461 is the last row that hits.
	const Case cases[] = {{707, 430, true}, {882, 461, true}, {883, 430, false}, {707, 462, false}, {706, 440, false}};
	for (const Case& c : cases)
	{
		m_spView->SetPointer(m_iX + c.x, m_iY + c.y);
		EXPECT_EQ(m_spView->IsMouseOverChangeWeaponButton(), c.bOn) << c.x << ", " << c.y;
		m_Painter.Clear();
		m_spView->DrawUnitStatisticsDialog();
		// The picture must change together with the pointer test, so each case looks for the image
		// that fits its expected answer.
		const uint32_t image =
		    c.bOn ? m_Resources.m_uiScreenButtonChangeweaponMouseover : m_Resources.m_uiScreenButtonChangeweapon;
		ASSERT_EQ(m_Painter.FindImages(image).size(), 1u);
		EXPECT_EQ(m_Painter.FindImages(image)[0].iX, button.iLeft);
		EXPECT_EQ(m_Painter.FindImages(image)[0].iY, button.iTop);
	}
	// A left click elsewhere does nothing; on the button the equipment
	// dialog replaces this one.
	m_spView->SetPointer(m_iX + 100, m_iY + 100);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_TRUE(m_spView->IsUnitStatisticsDialogShown());
	m_spView->SetPointer(m_iX + 800, m_iY + 440);
	m_spView->HandleDialogRelease(true, false);
	EXPECT_FALSE(m_spView->IsUnitStatisticsDialogShown());
	EXPECT_TRUE(m_spView->IsEquipmentDialogShown());
}

TEST_F(UnitStatisticsDialogTest, ARightClickClosesItAndAnEmptySelectionDrawsNothing)
{
	Show(eMutationWorker);
	m_spView->HandleDialogRelease(false, true);
	EXPECT_FALSE(m_spView->IsUnitStatisticsDialogShown());

	// The selection is emptied before opening. The dialog then counts as shown but paints nothing;
	// it does not close itself.
	m_spView->GetSelection().Clear();
	m_spView->OpenUnitStatisticsDialog();
	m_Painter.Clear();
	m_spView->DrawUnitStatisticsDialog();
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	EXPECT_TRUE(m_spView->IsUnitStatisticsDialogShown());
}

TEST_F(UnitStatisticsDialogTest, TheWeaponBlockSitsBesideTheBars)
{
	const std::shared_ptr<ICharacterEntity> spWorker = Show(eMutationWorker);
	const PaintCall type = m_Painter.FindText("Type");
	EXPECT_EQ(type.iX, m_iX + 687);
	EXPECT_EQ(type.iY, m_iY + 180);
	// The name is looked up from the unit's own weapon, so the test does not depend on what a
	// worker carries. It stands 110 right of the "Type" label.
	const PaintCall name = m_Painter.FindText(spWorker->GetWeapon().m_strName);
	EXPECT_EQ(name.iX, m_iX + 797);
	EXPECT_TRUE(name.bFlag);
}
