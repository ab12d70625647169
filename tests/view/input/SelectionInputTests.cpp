/*
 * Drags boxes, clicks cells and presses digit keys, then checks which units the view has selected
 * and in what order. The order matters because a box is walked cell by cell from the corner where
 * the drag began and stops at eight units. For hot keys, Ctrl with a digit binds the selection to
 * a group kept by the game logic, and the digit alone recalls that group as the selection.
 */
#include <gtest/gtest.h>

#include "tests/view/input/InputTestSupport.h"
#include "view/input/KeyCodes.h"

namespace
{
// Where the selected units stand, in selection order.
std::vector<EntityPos> Positions(const CSelectedGroupCollection& selection)
{
	std::vector<EntityPos> positions;
	for (const auto& spUnit : selection.GetUnits())
		positions.push_back(spUnit->GetPosition());
	return positions;
}
}

class SelectionInputTest : public CInputTest
{
protected:
	// Twelve workers: columns 12 to 15, rows 20, 22 and 24.
	void PlaceTwelveWorkers()
	{
		// Odd rows stay empty, which gives the short-drag test a free cell at (13, 23) between the
		// workers.
		for (uint32_t x = 12; x <= 15; ++x)
			for (uint32_t y = 20; y <= 24; y += 2)
				ASSERT_NE(SpawnWorker(x, y), nullptr);
	}
};

TEST_F(SelectionInputTest, CellsBetweenTwoCornersRunColumnByColumnFromTheFirst)
{
	// Both corners are included, and the layer comes from the first one alone: the 9 is ignored.
	EXPECT_EQ(CIsometricView::GetTilePositionsInBox({3, 4, 2}, {3, 4, 9}), (std::vector<EntityPos>{{3, 4, 2}}));
	// Columns run up from 3 to 4 and, within each, rows run down from 4 to 2, giving 2 * 3 = 6
	// cells. Each axis takes its own direction from the two corners.
	EXPECT_EQ(CIsometricView::GetTilePositionsInBox({3, 4, 2}, {4, 2, 7}),
	          (std::vector<EntityPos>{{3, 4, 2}, {3, 3, 2}, {3, 2, 2}, {4, 4, 2}, {4, 3, 2}, {4, 2, 2}}));
	EXPECT_EQ(CIsometricView::GetTilePositionsInBox({5, 0, 1}, {3, 1, 1}).size(), 6u);
}

TEST_F(SelectionInputTest, ADragBoxSelectsTheFirstEightUnitsFromTheCornerItStartedAt)
{
	PlaceTwelveWorkers();
	const size_t errors = CountInLog("Attempting to add more than 8 units to selected group collection!");
	// Twelve workers stand in the box: columns 12 and 13 give six, and column 14 adds rows 20 and
	// 22 to reach the limit of eight. The unchanged error count shows that the box stops by itself
	// before trying a ninth.
	DragCells(12, 20, 15, 24);
	const uint32_t z = kGround;
	EXPECT_EQ(Positions(m_spView->GetSelection()),
	          (std::vector<EntityPos>{{12, 20, z}, {12, 22, z}, {12, 24, z}, {13, 20, z}, {13, 22, z}, {13, 24, z},
	                                  {14, 20, z}, {14, 22, z}}));
	EXPECT_EQ(CountInLog("Attempting to add more than 8 units to selected group collection!"), errors);

	DragCells(15, 24, 12, 20);
	EXPECT_EQ(Positions(m_spView->GetSelection()),
	          (std::vector<EntityPos>{{15, 24, z}, {15, 22, z}, {15, 20, z}, {14, 24, z}, {14, 22, z}, {14, 20, z},
	                                  {13, 24, z}, {13, 22, z}}));
}

TEST_F(SelectionInputTest, TheBoxSelectsAsThePointerMovesAndOverEmptyGroundSelectsNothing)
{
	PlaceTwelveWorkers();
	MoveTo(CellCentreX(12, 20) - 10, CellCentreY(20));
	m_spView->MouseDown(true, false);
	MoveTo(CellCentreX(12, 24) + 10, CellCentreY(24));
	EXPECT_EQ(m_spView->GetSelection().GetCount(), 3u) << "the box selects while it is dragged";
	m_spView->MouseUp(true, false);

	DragCells(20, 30, 24, 36);
	EXPECT_TRUE(m_spView->GetSelection().IsEmpty());
}

TEST_F(SelectionInputTest, AShortDragIsAClick)
{
	PlaceTwelveWorkers();
	const auto spUnit = UnitAt(13, 22);
	// 4 pixels across and 23 down: no box, so the release clicks the cell
	// (13, 23) between the units.
	Drag(CellCentreX(13, 23), CellCentreY(23) - 20, CellCentreX(13, 23) + 4, CellCentreY(23) + 3);
	EXPECT_TRUE(m_spView->GetSelection().IsEmpty()) << "the release was over empty ground";
	const int x = CellCentreX(13, 22);
	const int y = CellCentreY(22);
	// Four pixels by two is under 5 on both axes, so this is a click on the worker's cell.
	Drag(x - 2, y - 1, x + 2, y + 1);
	ASSERT_EQ(m_spView->GetSelection().GetCount(), 1u);
	EXPECT_EQ(m_spView->GetSelection().GetUnit(0), spUnit);
	// 5 pixels both ways is a box, though a small one.
	Drag(x + 100, y + 100, x + 105, y + 105);
	EXPECT_TRUE(m_spView->GetSelection().IsEmpty());
}

TEST_F(SelectionInputTest, ABoxThatLeavesTheWorldStopsAtItsEdge)
{
	m_spView->CentreViewOnPosition(EntityPos(0, 0, kGround));
	// The cap keeps a pan that does not end from hanging the test; the asserts below check where
	// the view arrived.
	for (uint32_t tick = 0; tick < 60 && m_spView->IsPanning(); ++tick)
		m_spView->Update();
	ASSERT_EQ(m_spView->GetViewColumn(), 0u);
	ASSERT_EQ(m_spView->GetViewRow(), 0u);
	ASSERT_NE(SpawnWorker(1, 2), nullptr);
	ASSERT_NE(SpawnWorker(3, 6), nullptr);
	// From the display's corner, left of and above the world's first cell.
	Drag(0, 0, CellCentreX(3, 6), CellCentreY(6));
	EXPECT_EQ(Positions(m_spView->GetSelection()), (std::vector<EntityPos>{{1, 2, kGround}, {3, 6, kGround}}));
}

TEST_F(SelectionInputTest, HotKeyGroupsBindRecallCentreAndClear)
{
	const auto a = SpawnWorker(12, 20);
	const auto b = SpawnWorker(13, 20);
	const auto c = SpawnWorker(14, 20);
	CGameLogic& rules = m_spView->GetGameLogic();

	Select({a, b, c});
	Press(GameKeys::kLeftCtrl);
	Press(GameKeys::k0 + 1);
	Select({b});
	// Ctrl is still held, so this binds too. A unit belongs to one group at a time: b leaves group
	// 1, which keeps a and c.
	Press(GameKeys::k0 + 2);
	Release(GameKeys::kLeftCtrl);
	EXPECT_EQ(rules.GetGameHotKeyEntities(1), (std::vector<std::shared_ptr<ICharacterEntity>>{a, c}));
	EXPECT_EQ(rules.GetGameHotKeyEntities(2), (std::vector<std::shared_ptr<ICharacterEntity>>{b}));
	EXPECT_EQ(b->GetHotKeyGroup(), 2u);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (std::vector<std::shared_ptr<ICharacterEntity>>{b}))
	    << "binding leaves the selection as it is";

	Press(GameKeys::k0 + 1);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (std::vector<std::shared_ptr<ICharacterEntity>>{a, c}));
	EXPECT_FALSE(m_spView->IsPanning());

	// Alt also centres on the group's current unit.
	Press(GameKeys::kAlt);
	Press(GameKeys::k0 + 2);
	Release(GameKeys::kAlt);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (std::vector<std::shared_ptr<ICharacterEntity>>{b}));
	EXPECT_TRUE(m_spView->IsPanning());

	// A dead unit is not recalled.
	c->GetStats().m_uiCurrentHealth = 0;
	Press(GameKeys::k0 + 1);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (std::vector<std::shared_ptr<ICharacterEntity>>{a}));

	// 0 takes the selected units out of their groups.
	Press(GameKeys::k0);
	EXPECT_EQ(a->GetHotKeyGroup(), 0u);
	EXPECT_EQ(m_spView->GetSelection().GetCount(), 1u);
	// a was just taken out and c is dead, so group 1 has no one left to recall.
	Press(GameKeys::k0 + 1);
	EXPECT_TRUE(m_spView->GetSelection().IsEmpty()) << "an empty group empties the selection";

	// Binding an empty selection empties the group and its units' numbers.
	Press(GameKeys::kLeftCtrl);
	// The selection is empty after the last recall, so this overwrites group 2 with nothing and
	// sets b's number back to 0.
	Press(GameKeys::k0 + 2);
	Release(GameKeys::kLeftCtrl);
	EXPECT_TRUE(rules.GetGameHotKeyEntities(2).empty());
	EXPECT_EQ(b->GetHotKeyGroup(), 0u);
}

TEST_F(SelectionInputTest, AKeyOutsideTheGroupsIsRefused)
{
	// Counted before and compared after, as the log may already hold this message.
	const size_t errors = CountInLog("Invalid key number [10] passed to ProcessGroupSelectionKeys!");
	Select({SpawnWorker(12, 20)});
	m_spView->ProcessGroupSelectionKeys(10);
	EXPECT_EQ(CountInLog("Invalid key number [10] passed to ProcessGroupSelectionKeys!"), errors + 1);
	EXPECT_EQ(m_spView->GetSelection().GetCount(), 1u);
}
