/*
 * Checks the panel that describes the unit, object or block in the hovered cell while Shift is
 * held. The fixture puts a small flat world in a test view, and each drawing test sets the hover
 * and other state, draws once or more, and reads the text, fills and images back from the
 * recording painter. Lines are looked up by exact position, so a change to the panel's offsets or
 * row spacing shows up as missing text. One test skips the painter and inspects the yield lines
 * directly.
 */
#include <gtest/gtest.h>

#include "tests/view/panels/PanelTestSupport.h"
#include "view/panels/PanelColours.h"
#include "world/BlockTypes.h"
#include "world/WorldSprites.h"

namespace
{
// The view keeps its state between draws, so a test can change one thing and call Draw again. Draw
// empties the recording first, which means the finders below see the latest panel and nothing
// older.
class InformationPanelTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		// The sizes are 12 columns, 24 rows and 8 levels, with the ground on level 2. The world
		// must exist before a test calls SetHover, because that call looks up the block straight
		// away.
		BuildFlatWorld(*m_spView, 12, 24, 8, 2);
		// Looking at the open layer just above the ground.
		m_spView->SetViewLayer(3);
		m_spView->SetPointer(kMouseX, kMouseY);
		m_spView->SetShiftHeld(true);
	}

	void Draw()
	{
		m_Painter.Clear();
		m_spView->DrawHoverInformationPanel();
	}

	// The text of line k in the label or value column, empty when none.
	std::string Line(int k, bool bValue) const
	{
		// The box starts 20 pixels right of the pointer and its text 4 pixels further in, giving
		// 24 for labels; values start at 140. Row 2 is expected at y = 200 + 4 + 30 = 234. Centred
		// text is skipped because its x is not a left edge, so a centred line reads as empty here.
		const int x = kMouseX + (bValue ? 140 : 24);
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iX == x && call.iY == kMouseY + 4 + 15 * k && !call.bFlag)
				return call.strText;
		return {};
	}

	// Uses the same grid as Line but also accepts centred text. A row with no text gives a default
	// colour, so a colour check alone does not prove that the line was drawn.
	ColourRGB LineColour(int k, bool bValue) const
	{
		const int x = kMouseX + (bValue ? 140 : 24);
		for (const PaintCall& call : m_Painter.Find(PaintCall::eText))
			if (call.iX == x && call.iY == kMouseY + 4 + 15 * k)
				return call.colour;
		return {};
	}

	// Expects exactly one filled rectangle, which makes a second fill in the panel a failure. With
	// none recorded it returns a blank call, so the caller's comparisons fail instead of reading
	// past the end.
	PaintCall Box() const
	{
		const std::vector<PaintCall> fills = m_Painter.Find(PaintCall::eFill);
		EXPECT_EQ(fills.size(), 1u);
		return fills.empty() ? PaintCall{} : fills[0];
	}

	static constexpr int kMouseX = 300;
	static constexpr int kMouseY = 200;
	std::unique_ptr<CPanelTestView> m_spView;
};
}

TEST_F(InformationPanelTest, NothingWithoutShiftOrWithNothingUnderThePointer)
{
	// The hovered cell is valid here, so the released Shift key is the only thing that can keep
	// the panel away.
	m_spView->SetHover(4, 5);
	m_spView->SetShiftHeld(false);
	Draw();
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
	// A cell outside the world: no block, no unit, not even the box.
	m_spView->SetShiftHeld(true);
	m_spView->SetHover(500, 500);
	Draw();
	EXPECT_TRUE(m_Painter.m_vecCalls.empty());
}

TEST_F(InformationPanelTest, AFriendlyUnitsLines)
{
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(*m_spView, eMutationWorker, 4, 5, 2, false);
	spWorker->SetXPAndLevel(40, 3);
	m_spView->SetHover(4, 5);
	m_spView->SetTickCycle(8);
	Draw();
	// The expected texts are built from the unit's own stats, so they hold whatever health and
	// defence a worker is spawned with.
	const EntityStats& stats = spWorker->GetStats();
	EXPECT_EQ(Line(0, false), "Friendly Unit");
	EXPECT_EQ(LineColour(0, false), PanelColours::kPaleBlue);
	EXPECT_EQ(Line(1, true), spWorker->GetName());
	// The bar has one mark per level out of five: level 3 gives three hashes and two dashes.
	EXPECT_EQ(Line(2, true), "3 |###--|");
	EXPECT_EQ(Line(3, true), std::to_string(stats.m_uiCurrentHealth) + " / " + std::to_string(stats.m_uiLevelHealth));
	EXPECT_EQ(Line(5, true), std::to_string(stats.m_uiLevelDefense) + " %");
	EXPECT_EQ(Line(6, true), "40 / 300");
	EXPECT_EQ(Line(9, false), spWorker->GetWeapon().m_strName);
	EXPECT_EQ(Line(10, false), "Magazine");
	const PaintCall box = Box();
	EXPECT_EQ(box.iX, kMouseX + 20);
	EXPECT_EQ(box.iY, kMouseY);
	EXPECT_EQ(box.iX2, kMouseX + 20 + 220);
	// Row 10 is the last one and starts 4 + 150 pixels below the top; 23 more pixels close the
	// box, so it is 177 high and ends at y = 377.
	EXPECT_EQ(box.iY2, kMouseY + 4 + 15 * 10 + 23);
	EXPECT_FLOAT_EQ(box.fOpacity, 0.6f);
	// The box is drawn before the lines.
	EXPECT_EQ(m_Painter.m_vecCalls.front().eKind, PaintCall::eFill);
}

TEST_F(InformationPanelTest, LowValuesBlinkAndAZeroMaximumNeverDoes)
{
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(*m_spView, eMutationWorker, 4, 5, 2, false);
	m_spView->SetHover(4, 5);
	EntityStats& stats = spWorker->GetStats();
	// GetStats returns a reference, so the change reaches the unit itself and the next draw sees
	// it. The cast drops the fraction, keeping health at or just under 30 percent of the maximum.
	stats.m_uiCurrentHealth = static_cast<uint32_t>(stats.m_uiLevelHealth * 0.3);
	m_spView->SetTickCycle(5);
	Draw();
	EXPECT_EQ(LineColour(3, true), PanelColours::kLightRed);
	m_spView->SetTickCycle(6);
	Draw();
	EXPECT_EQ(LineColour(3, true), PanelColours::kNearWhite);

	// Zero of zero must not count as low. Tick 0 is in the red half of the blink, so a wrong ratio
	// would show as light red.
	stats.m_uiLevelEnergy = 0;
	stats.m_uiCurrentEnergy = 0;
	m_spView->SetTickCycle(0);
	Draw();
	EXPECT_EQ(LineColour(4, true), PanelColours::kNearWhite);
}

TEST_F(InformationPanelTest, UnarmedAndTopLevelUnits)
{
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(*m_spView, eMutationWorker, 4, 5, 2, false);
	ASSERT_TRUE(spWorker->SetWeapon(eWeaponUnarmed));
	// Level 5 is the top level, so there is no next threshold and the experience line shows 0 as
	// its maximum.
	spWorker->SetXPAndLevel(12, 5);
	m_spView->SetHover(4, 5);
	Draw();
	EXPECT_EQ(Line(6, true), "12 / 0");
	// This text is centred, so Line would not find it and it is looked up by its wording. Its x of
	// 134 is the label column at 24 plus 110, half the box's width.
	const PaintCall noWeapon = m_Painter.FindText(" - No weapon - ");
	EXPECT_TRUE(noWeapon.bFlag);
	EXPECT_EQ(noWeapon.iX, kMouseX + 134);
	EXPECT_EQ(Line(10, true), "N/A");
	EXPECT_TRUE(m_Painter.Find(PaintCall::eImageScaled).empty());
}

TEST_F(InformationPanelTest, AnOpenCellDescribesTheObjectBelowIt)
{
	m_spView->SetHover(4, 5);
	Draw();
	EXPECT_EQ(Line(0, false), "World object");
	EXPECT_EQ(Line(1, true), "Nothing");
	for (int k = 2; k <= 8; ++k)
		EXPECT_EQ(Line(k, true), "No") << k;
	// Without a yield the list and its heading are left out, and the box keeps the narrow width of
	// 220 instead of 270.
	EXPECT_EQ(Line(10, false), "");
	EXPECT_EQ(Box().iX2, kMouseX + 20 + 220);

	// A collectable object lists what it yields; the loot box keeps it secret.
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetSprite(eSpriteLootBox);
	// The hover still points at the open cell on layer 3. The sprite was set on the block at level
	// 2 below it, so the panel has to read that block anew at each draw.
	Draw();
	EXPECT_EQ(Line(1, true), GetWorldSpriteName(eSpriteLootBox));
	EXPECT_EQ(Line(8, true), "Yes");
	EXPECT_EQ(Line(10, false), "Yields");
	EXPECT_EQ(Line(11, false), "????");
	EXPECT_EQ(Box().iX2, kMouseX + 20 + 270);
}

TEST_F(InformationPanelTest, ABlockListsWhatItDrops)
{
	// The layer has to change before SetHover, which picks the block from the current layer. Now
	// the ground block itself is hovered, not the open cell above it.
	m_spView->SetViewLayer(2);
	m_spView->GetWorldMap().GetBlockAt(2, 4, 5)->SetIntegrity(64);
	m_spView->SetHover(4, 5);
	Draw();
	EXPECT_EQ(Line(0, false), "World block");
	EXPECT_EQ(Line(1, true), GetBlockTypeName(eBlockGrass));
	EXPECT_EQ(Line(2, true), "64 %");
	EXPECT_EQ(Line(4, false), "Drops");
	EXPECT_EQ(Box().iX2, kMouseX + 20 + 270);
}

// Ice before sand; a resource without a maximum is left out; nothing at all
// reads "Nothing".
TEST_F(InformationPanelTest, YieldLinesInTheirDisplayOrder)
{
	ResourceAmounts minimum;
	ResourceAmounts maximum;
	minimum[eResourceSand] = 1;
	maximum[eResourceSand] = 3;
	minimum[eResourceIce] = 2;
	maximum[eResourceIce] = 4;
	// No minimum is set for this one, so its line must read 0 - 1: a zero minimum does not hide a
	// resource.
	maximum[eResourceRareMinerals] = 1;
	std::vector<InfoPanelLine> lines;
	m_spView->AddYieldLines(10, 100, minimum, maximum, 50, lines);
	ASSERT_EQ(lines.size(), 6u);
	const std::vector<std::pair<std::string, int>> expected = {{"Ice", 50},     {"2 - 4", 50}, {"Sand", 65},
	                                                           {"1 - 3", 65},   {"Rare minerals", 80},
	                                                           {"0 - 1", 80}};
	// Each resource adds two entries on one row, the name at x 10 and then the amount at x 100.
	// Rows are 15 pixels apart from the starting y: 50, 65, 80.
	for (size_t i = 0; i < lines.size(); ++i)
	{
		EXPECT_EQ(lines[i].m_strText, expected[i].first);
		EXPECT_EQ(lines[i].m_iY, expected[i].second);
		EXPECT_EQ(lines[i].m_iX, i % 2 == 0 ? 10 : 100);
	}

	lines.clear();
	m_spView->AddYieldLines(10, 100, ResourceAmounts{}, ResourceAmounts{}, 50, lines);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0].m_strText, "Nothing");
	EXPECT_EQ(lines[0].GetColour(), PanelColours::kGrey);
}

TEST_F(InformationPanelTest, NearTheEdgesThePanelMovesOnToTheDisplayBetweenTheBars)
{
	AddUnit(*m_spView, eMutationWorker, 4, 5, 2, false);
	m_spView->SetHover(4, 5);
	// The unit's box is 220 wide and 4 + 150 + 23 high; the bars are 35 high.
	const int height = 4 + 15 * 10 + 23;
	struct Case
	{
		uint32_t uiX, uiY;
		int iLeft, iTop;
	};
	// The display is 1024 x 768. A pointer at x 1000 would put the right edge at 1240, so the left
	// edge becomes 804. A pointer at y 700 would end at 877, below the bar's edge at 733, so the
	// top becomes 733 - 177 = 556.
	const Case cases[] = {
	    {300, 200, 320, 200},                  // room enough: beside the pointer
	    {1000, 200, 1024 - 220, 200},          // at the right edge: moved left
	    {300, 700, 320, 768 - 35 - height},    // at the bottom: moved up above the bar
	    {1023, 767, 1024 - 220, 768 - 35 - height},
	    {300, 10, 320, 35},                    // under the top bar: moved down
	};
	for (const Case& c : cases)
	{
		// Only the mouse position changes; the hovered cell stays 4, 5, so each case draws the
		// same unit's panel.
		m_spView->SetPointer(c.uiX, c.uiY);
		Draw();
		const PaintCall box = Box();
		EXPECT_EQ(box.iX, c.iLeft) << c.uiX << ", " << c.uiY;
		EXPECT_EQ(box.iY, c.iTop) << c.uiX << ", " << c.uiY;
		EXPECT_EQ(box.iX2 - box.iX, 220);
		EXPECT_EQ(box.iY2 - box.iY, height);
		// The lines move with the box.
		const PaintCall title = m_Painter.FindText("Friendly Unit");
		EXPECT_EQ(title.iX, c.iLeft + 4) << c.uiX << ", " << c.uiY;
		EXPECT_EQ(title.iY, c.iTop + 4) << c.uiX << ", " << c.uiY;
	}
}

// With the small font's 14-pixel lines the 15 pixels between rows leave a
// single pixel between two lines; each row moves down so that 2 are left,
// and the box grows with them.
TEST_F(InformationPanelTest, RowsSpreadWhereTheFontsLinesLeaveNoGap)
{
	// Overrides only the measuring, so calls are still recorded as usual. It is declared before
	// the view that holds a pointer to it and therefore outlives that view.
	class CTallLinePainter : public CRecordingPainter
	{
	public:
		void MeasureText(uint32_t, const std::string& text, int& width, int& height) override
		{
			width = 6 * static_cast<int>(text.size());
			height = 14;
		}
	} painter;
	CPanelTestView view(&m_GameObject, &m_Resources, &painter);
	view.Initialise(&m_Engine, 1024, 768);
	BuildFlatWorld(view, 12, 24, 8, 2);
	view.SetViewLayer(3);
	view.SetShiftHeld(true);
	view.SetPointer(kMouseX, kMouseY);
	const std::shared_ptr<ICharacterEntity> spWorker = AddUnit(view, eMutationWorker, 4, 5, 2, false);
	view.SetHover(4, 5);
	view.DrawHoverInformationPanel();
	EXPECT_EQ(painter.FindText("Friendly Unit").iY, kMouseY + 4);
	EXPECT_EQ(painter.FindText("Name").iY, kMouseY + 4 + 16);
	EXPECT_EQ(painter.FindText("Magazine").iY, kMouseY + 4 + 16 * 10);
	const std::vector<PaintCall> icons = painter.Find(PaintCall::eImageScaled);
	ASSERT_EQ(icons.size(), 1u);
	EXPECT_EQ(icons[0].iY, kMouseY + 4 + 16 * 7) << "the weapon's picture keeps its row";
	const std::vector<PaintCall> fills = painter.Find(PaintCall::eFill);
	ASSERT_EQ(fills.size(), 1u);
	EXPECT_EQ(fills[0].iY2 - fills[0].iY, 4 + 16 * 10 + 23);
}
