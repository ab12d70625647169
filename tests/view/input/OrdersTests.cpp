/*
 * Drives clicks, drags and order keys through a loaded game screen and checks the orders that
 * reach the units: selection, force fire, attack, move, mining, building and turning. A typical
 * test spawns workers, selects them, switches a mode on if the order needs one, and then clicks or
 * drags. The orders are read from the units straight afterwards, before any update could carry
 * them out. The order of the selected units matters, because formation places and shares of
 * dragged cells are handed out by position in that list. The view layer is normally 3 and the
 * ground 2, so a click on air yields a target one level lower.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/view/input/InputTestSupport.h"
#include "view/input/KeyCodes.h"
#include "world/GridGeometry.h"
#include "world/rules/Team.h"

namespace
{
using UnitList = std::vector<std::shared_ptr<ICharacterEntity>>;

// Copies the targets into a vector, so that a comparison checks their order as well as their
// number.
std::vector<EntityPos> MiningTargets(const ICharacterEntity& unit)
{
	return std::vector<EntityPos>(unit.GetMiningTargets().begin(), unit.GetMiningTargets().end());
}

// Keeps only the cells. Tests that care about the structure read it from the building target
// itself.
std::vector<EntityPos> BuildingCells(const ICharacterEntity& unit)
{
	std::vector<EntityPos> cells;
	for (const BuildingTarget& target : unit.GetBuildingTargets())
		cells.push_back(target.position);
	return cells;
}

// Takes the half-open range from start up to but not including end: 3 and 5 give the cells at
// index 3 and 4. The caller must keep start <= end <= cells.size(), as nothing is checked here.
std::vector<EntityPos> Slice(const std::vector<EntityPos>& cells, size_t start, size_t end)
{
	return std::vector<EntityPos>(cells.begin() + static_cast<std::ptrdiff_t>(start),
	                              cells.begin() + static_cast<std::ptrdiff_t>(end));
}

// Looks for an exact match anywhere in the log, so earlier messages do no harm.
bool HasEvent(const std::vector<std::string>& texts, const std::string& text)
{
	return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}

// Adds the two setups that the order tests share: a row of workers, and a checked mining drag over
// five known cells.
class OrdersTest : public CInputTest
{
protected:
	// Fills columns firstColumn to firstColumn + count - 1 from left to right. The returned order
	// becomes the selection order, so units[0] takes the first formation place or the first share.
	UnitList SpawnWorkersInRow(uint32_t count, uint32_t firstColumn, uint32_t row)
	{
		UnitList units;
		for (uint32_t i = 0; i < count; ++i)
			units.push_back(SpawnWorker(firstColumn + i, row));
		return units;
	}

	// The five cells from (14, 20) down-right to (16, 24) as a mining drag.
	void DragFiveCells(const UnitList& miners)
	{
		// The selection comes before the key, because M does nothing unless the selected units can
		// mine.
		Select(miners);
		Press(GameKeys::kM);
		ASSERT_TRUE(m_spView->IsMiningMode());
		// Going down-right, the column stays when leaving an even row and grows by one when
		// leaving an odd row: (14, 20), (14, 21), (15, 22), (15, 23), (16, 24). The cursor is on
		// layer 3, but these cells hold air there, so the preview lies on the ground at 2.
		DragCells(14, 20, 16, 24);
		const uint32_t z = kGround;
		ASSERT_EQ(m_spView->GetOrderPreview(),
		          (std::vector<EntityPos>{{14, 20, z}, {14, 21, z}, {15, 22, z}, {15, 23, z}, {16, 24, z}}));
	}
};

// ---- selection by click ------------------------------------------------------------

TEST_F(OrdersTest, ClickingOwnUnitsChangesTheSelection)
{
	const auto a = SpawnWorker(12, 20);
	const auto b = SpawnWorker(14, 20);
	ClickCell(12, 20);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (UnitList{a}));
	ClickCell(12, 20);
	EXPECT_TRUE(m_spView->GetSelection().IsEmpty()) << "clicking the one selected unit deselects it";
	ClickCell(12, 20);
	ClickCell(14, 20);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (UnitList{b}));

	// With Alt held, a click on a unit that is already selected keeps the group and makes that
	// unit the current one, here index 1.
	Select({a, b});
	Press(GameKeys::kAlt);
	ClickCell(14, 20);
	Release(GameKeys::kAlt);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (UnitList{a, b}));
	EXPECT_EQ(m_spView->GetSelection().GetCurrentIndex(), 1u);
	ClickCell(14, 20);
	EXPECT_EQ(m_spView->GetSelection().GetUnits(), (UnitList{b})) << "without Alt the unit is the selection";
}

// ---- force fire and attack -----------------------------------------------------------

TEST_F(OrdersTest, CtrlClicksForceFireAtTheCellBelowTheCursor)
{
	// Recording workers note each target and still pass it on to the real worker, so the whole
	// sequence of shots can be compared, not just the last one.
	const auto shooter = PlaceRecordingWorker(16, 20);
	const auto other = PlaceRecordingWorker(18, 20);
	Select({shooter, other});
	Press(GameKeys::kLeftCtrl);
	ClickCell(18, 20); // an own unit is fired at, not selected
	ClickCell(22, 26); // an empty cell
	ClickCell(20, 30); // the cursor cell holds a stone block
	Release(GameKeys::kLeftCtrl);
	const uint32_t z = kGround;
	// The target lies one level below the cursor even at (20, 30), where the cursor cell itself
	// holds a block. Mining differs here: it aims at such a block directly.
	const std::vector<EntityPos> expected{{18, 20, z}, {22, 26, z}, {20, 30, z}};
	EXPECT_EQ(shooter->m_vecForceFireTargets, expected);
	EXPECT_EQ(other->m_vecForceFireTargets, expected);
	EXPECT_EQ(m_spView->GetSelection().GetCount(), 2u);

	// Without Ctrl the block is no place to go.
	ClickCell(20, 30);
	EXPECT_TRUE(HasEvent(EventTexts(), "Not a valid movement target, position blocked"));
}

TEST_F(OrdersTest, OnViewLayerZeroThereIsNoCellBelowToFireAt)
{
	const auto shooter = PlaceRecordingWorker(16, 20);
	Select({shooter});
	// Three presses lower the layer from 3 to 0, where one level less would wrap the unsigned z.
	for (int i = 0; i < 3; ++i)
		Press(GameKeys::kMinus);
	ASSERT_EQ(m_spView->GetViewLayer(), 0u);
	Press(GameKeys::kLeftCtrl);
	ClickCell(22, 26);
	// Called directly as well, so that the check is tested without the click handling in front of
	// it.
	m_spView->IssueForceFire();
	Release(GameKeys::kLeftCtrl);
	EXPECT_TRUE(shooter->m_vecForceFireTargets.empty());
}

TEST_F(OrdersTest, ClickingAnEnemyOrdersEverySelectedUnitToAttackIt)
{
	const auto units = SpawnWorkersInRow(2, 12, 30);
	ASSERT_NE(SpawnHuman(16, 30), nullptr);
	// Gives one unit earlier work, to show that an attack order clears its mining targets.
	units[0]->AddMiningTargets({EntityPos(5, 5, kGround)});
	ASSERT_TRUE(units[0]->HasMiningTargets());
	Select(units);
	ClickCell(16, 30);
	for (const auto& spUnit : units)
	{
		EXPECT_TRUE(spUnit->HasAttackTarget());
		EXPECT_EQ(spUnit->GetAttackTargetPosition(), EntityPos(16, 30, kGround));
	}
	EXPECT_FALSE(units[0]->HasMiningTargets());
	EXPECT_EQ(m_spView->GetSelection().GetCount(), 2u);
}

// ---- moves -------------------------------------------------------------------------------

TEST_F(OrdersTest, SelectedUnitsMoveInFormation)
{
	// Lists the expected places in selection order. Two units, for example, stand up-left and
	// down-right of the click: from the even row 50 that is (24, 49) and (25, 51).
	struct FormationCase
	{
		uint32_t count;
		std::vector<EntityPos> targets; // on the ground, around a click on (25, 50)
	};
	const uint32_t z = kGround;
	const FormationCase cases[] = {
	    {1, {{25, 50, z}}},
	    {2, {{24, 49, z}, {25, 51, z}}},
	    {3, {{24, 50, z}, {26, 50, z}, {25, 52, z}}},
	    {4, {{24, 49, z}, {25, 49, z}, {24, 51, z}, {25, 51, z}}},
	    {5, {{24, 49, z}, {25, 49, z}, {23, 51, z}, {26, 51, z}, {25, 52, z}}},
	    {7, {{24, 50, z}, {25, 48, z}, {25, 52, z}, {26, 50, z}, {24, 48, z}, {26, 52, z}, {25, 50, z}}},
	    {8, {{23, 52, z}, {24, 50, z}, {25, 48, z}, {26, 46, z}, {24, 54, z}, {25, 52, z}, {26, 50, z}, {27, 48, z}}},
	};
	for (const FormationCase& test : cases)
	{
		// Each group starts on a row of its own, from 22 for one unit to 36 for eight, because the
		// earlier groups are still standing in the world.
		UnitList units = SpawnWorkersInRow(test.count, 12, 20 + 2 * test.count);
		Select(units);
		ClickCell(25, 50);
		// Checked before the loop, which uses the same index for both lists.
		ASSERT_EQ(units.size(), test.targets.size());
		for (size_t i = 0; i < units.size(); ++i)
		{
			ASSERT_TRUE(units[i]->HasMoveTarget()) << test.count << " units, place " << i + 1;
			EXPECT_EQ(units[i]->GetMoveTarget(), test.targets[i]) << test.count << " units, place " << i + 1;
		}
	}
}

TEST_F(OrdersTest, AUnitWhoseFormationPlaceIsRefusedHeadsForTheClickedCell)
{
	// At column 0 the left step is refused: the first unit keeps the column.
	UnitList units = SpawnWorkersInRow(3, 12, 30);
	Select(units);
	// The cell is passed at the view layer, as a click would pass it, and the targets come out one
	// level lower on the ground. With three units the first place is one step left and the second
	// one step right.
	m_spView->MoveSelectedUnits(EntityPos(0, 50, kGround + 1));
	EXPECT_EQ(units[0]->GetMoveTarget(), EntityPos(0, 50, kGround));
	EXPECT_EQ(units[1]->GetMoveTarget(), EntityPos(1, 50, kGround));

	// Water where the first unit would stand: it aims at the clicked cell.
	m_spView->GetWorldMap().GetBlockAt(kGround, 24, 50)->SetType(eBlockWater);
	ClickCell(25, 50);
	EXPECT_EQ(units[0]->GetMoveTarget(), EntityPos(25, 50, kGround));
	EXPECT_EQ(units[1]->GetMoveTarget(), EntityPos(26, 50, kGround));
}

TEST_F(OrdersTest, AMoveToWhereNoUnitCanStandIsRefused)
{
	CWorldMap& world = m_spView->GetWorldMap();
	const auto spUnit = SpawnWorker(12, 30);
	Select({spUnit});
	// Three kinds of ground that cannot be stood on, side by side: water, a crate, and a column
	// emptied from level 0 up to the ground.
	world.GetBlockAt(kGround, 23, 50)->SetType(eBlockWater);
	world.SetBlockSprite(EntityPos(24, 50, kGround), eSpriteCrate1, false);
	for (uint32_t z = 0; z <= kGround; ++z)
		world.GetBlockAt(z, 25, 50)->SetType(eBlockEmpty);
	for (const uint32_t x : {23u, 24u, 25u})
	{
		// The count is taken before each click, so exactly one new entry is required and back() is
		// sure to belong to this click.
		const size_t before = m_spView->GetEventLog().GetEventCount();
		ClickCell(x, 50);
		EXPECT_FALSE(spUnit->HasMoveTarget()) << x;
		ASSERT_EQ(m_spView->GetEventLog().GetEventCount(), before + 1) << x;
		const auto& spEntry = m_spView->GetEventLog().GetEvents().back();
		EXPECT_EQ(spEntry->m_strText, "Invalid movement position");
		// The entry carries the clicked cell at the view layer, z = 3, and not the ground below
		// it.
		EXPECT_EQ(spEntry->m_Source, EntityPos(x, 50, kGround + 1));
		EXPECT_EQ(spEntry->m_uiKind, eEventKindRefusal);
	}
}

TEST_F(OrdersTest, AUnitThatCannotMoveSaysSo)
{
	UnitList units = SpawnWorkersInRow(2, 12, 30);
	// A speed level of 0 makes the unit unable to move. The other selected unit must still get its
	// order, so one such unit does not stop the group.
	units[0]->GetStats().m_uiLevelSpeed = 0;
	Select(units);
	ClickCell(25, 50);
	EXPECT_FALSE(units[0]->HasMoveTarget());
	EXPECT_TRUE(units[1]->HasMoveTarget());
	EXPECT_TRUE(HasEvent(EventTexts(), "Unit is unable to move!"));
	ASSERT_FALSE(units[0]->GetFloatingTextList().empty());
	EXPECT_EQ(units[0]->GetFloatingTextList().front().m_strText, "Unable to move!");
	EXPECT_EQ(units[0]->GetFloatingTextList().front().m_uiStyle, 2u);
}

TEST_F(OrdersTest, TheFormationStepsFollowTheStaggeredGrid)
{
	// Each step looks at the row the previous step reached.
	EntityPos pos(25, 50, 3);
	// Place 1 of 8 from (25, 50): left to (24, 50), down-left from an even row to (23, 51),
	// down-left from an odd row to (23, 52). From (25, 51) the parities swap: (24, 51), (24, 52),
	// (23, 53).
	CIsometricView::StepFormationOffset(pos, 1, 8); // left, down-left, down-left
	EXPECT_EQ(pos, EntityPos(23, 52, 3));
	pos = EntityPos(25, 51, 3);
	CIsometricView::StepFormationOffset(pos, 1, 8);
	EXPECT_EQ(pos, EntityPos(23, 53, 3));
	pos = EntityPos(0, 0, 3);
	CIsometricView::StepFormationOffset(pos, 1, 2); // up-left is refused at row 0
	EXPECT_EQ(pos, EntityPos(0, 0, 3));
	pos = EntityPos(4, 4, 3);
	// Places count from 1, and the seventh of seven is the middle of the formation, so it has no
	// offset.
	CIsometricView::StepFormationOffset(pos, 7, 7);
	EXPECT_EQ(pos, EntityPos(4, 4, 3));
	CIsometricView::StepFormationOffset(pos, 1, 1); // one unit has no place to keep
	EXPECT_EQ(pos, EntityPos(4, 4, 3));
}

// ---- mining and building ---------------------------------------------------------------------

TEST_F(OrdersTest, MiningSharesTheDraggedCellsOutACeilingShareEach)
{
	// Holds one half-open index range into the five dragged cells for each miner, in selection
	// order.
	struct ShareCase
	{
		uint32_t miners;
		std::vector<std::pair<size_t, size_t>> slices; // of the five cells
	};
	// The share is the cell count divided by the miners, rounded up: 5 cells for 2 miners give 3,
	// so the ranges are 0 to 3 and 3 to 5. Miners left over once the cells have run out repeat an
	// earlier range, as the fourth of four does with 2 to 4.
	const ShareCase cases[] = {
	    {1, {{0, 5}}},
	    {2, {{0, 3}, {3, 5}}},
	    {3, {{0, 2}, {2, 4}, {4, 5}}},
	    {4, {{0, 2}, {2, 4}, {4, 5}, {2, 4}}},
	    {5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
	    {7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {0, 1}, {1, 2}}},
	};
	uint32_t row = 30;
	for (const ShareCase& test : cases)
	{
		UnitList miners = SpawnWorkersInRow(test.miners, 12, row);
		// Moves on by two rows, so the next group does not spawn on top of this one.
		row += 2;
		DragFiveCells(miners);
		EXPECT_FALSE(m_spView->IsMiningMode()) << "the order switches its mode off";
		// The preview outlives the order, so the dragged cells can still be read after the
		// release.
		const std::vector<EntityPos> cells = m_spView->GetOrderPreview();
		for (size_t i = 0; i < miners.size(); ++i)
			EXPECT_EQ(MiningTargets(*miners[i]), Slice(cells, test.slices[i].first, test.slices[i].second))
			    << test.miners << " miners, miner " << i + 1;
	}
}

TEST_F(OrdersTest, TwoCellsAmongThreeMinersAndAClickForAll)
{
	UnitList miners = SpawnWorkersInRow(3, 12, 30);
	Select(miners);
	Press(GameKeys::kM);
	DragCells(14, 20, 14, 21);
	const uint32_t z = kGround;
	// Two cells for three miners round up to one cell each, and the third miner starts again at
	// the first cell.
	EXPECT_EQ(MiningTargets(*miners[0]), (std::vector<EntityPos>{{14, 20, z}}));
	EXPECT_EQ(MiningTargets(*miners[1]), (std::vector<EntityPos>{{14, 21, z}}));
	EXPECT_EQ(MiningTargets(*miners[2]), (std::vector<EntityPos>{{14, 20, z}}));

	// A click without motion is a one-cell drag: every miner gets the cell.
	Press(GameKeys::kM);
	ClickCell(17, 25);
	// Each list holds just the new cell, so a new mining order replaces the old targets and does
	// not add to them.
	for (const auto& spMiner : miners)
		EXPECT_EQ(MiningTargets(*spMiner), (std::vector<EntityPos>{{17, 25, z}}));
}

TEST_F(OrdersTest, MiningAimsAtTheCursorBlockOrTheOneBelowIt)
{
	const auto spMiner = SpawnWorker(12, 30);
	Select({spMiner});
	Press(GameKeys::kM);
	ClickCell(20, 30); // the stone block at the view layer
	// The target keeps z = 3, since the cursor cell holds a block. Over air, the level below would
	// be taken.
	EXPECT_EQ(MiningTargets(*spMiner), (std::vector<EntityPos>{{20, 30, kGround + 1}}));
}

TEST_F(OrdersTest, ASelectionWithoutMinersIsToldAndTheModeGoesOff)
{
	const auto spWorker = SpawnWorker(12, 30);
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWarrior(EntityPos(13, 30, kGround)));
	const auto spWarrior = UnitAt(13, 30);
	ASSERT_FALSE(spWarrior->HasMiningAbility());
	Select({spWarrior});
	Press(GameKeys::kM);
	EXPECT_FALSE(m_spView->IsMiningMode()) << "a selection that cannot mine has no mining mode";
	// The mode is switched on with a worker and the selection is then changed under it. That is
	// the way to have a mining drag arrive at a selection without miners.
	Select({spWorker});
	Press(GameKeys::kM);
	Select({spWarrior});
	DragCells(14, 20, 16, 24);
	EXPECT_TRUE(HasEvent(EventTexts(), "No entities with mining ability!"));
	EXPECT_FALSE(m_spView->IsMiningMode());
}

TEST_F(OrdersTest, OneBuildCellGoesToTheFirstBuilderAndMoreAreShared)
{
	UnitList builders = SpawnWorkersInRow(2, 12, 30);
	Select(builders);
	Press(GameKeys::kB);
	ASSERT_TRUE(m_spView->IsBuildMode());
	ClickCell(17, 25);
	EXPECT_FALSE(m_spView->IsBuildMode());
	// A single build cell goes to one builder only, whereas a single mining cell goes to every
	// miner.
	EXPECT_EQ(BuildingCells(*builders[0]), (std::vector<EntityPos>{{17, 25, kGround}}));
	EXPECT_TRUE(BuildingCells(*builders[1]).empty());
	ASSERT_FALSE(builders[0]->GetBuildingTargets().empty());
	EXPECT_EQ(builders[0]->GetBuildingTargets().front().structure, static_cast<EStructureType>(0));

	Press(GameKeys::kB);
	// Three steps move the chosen item from 0 to 3, and the targets below must carry that
	// structure.
	for (int i = 0; i < 3; ++i)
		Press(GameKeys::kX);
	DragCells(14, 20, 15, 22);
	const uint32_t z = kGround;
	// Three cells for two builders round up to a share of two, which leaves one cell for the
	// second builder.
	EXPECT_EQ(BuildingCells(*builders[0]), (std::vector<EntityPos>{{14, 20, z}, {14, 21, z}}));
	EXPECT_EQ(BuildingCells(*builders[1]), (std::vector<EntityPos>{{15, 22, z}}));
	ASSERT_FALSE(builders[1]->GetBuildingTargets().empty());
	EXPECT_EQ(builders[1]->GetBuildingTargets().front().structure, static_cast<EStructureType>(3));
}

// A drag over the player's power core: the miners share the whole area out
// as before, but none of them takes the core, so no drag can end the game.
TEST_F(OrdersTest, AMiningDragLeavesThePlayersPowerCoreOut)
{
	const EntityPos core(15, 22, kGround); // the middle of the five cells
	// Only the block type is changed, which is enough to make the cell count as a core. The
	// fixture's usual core at (5, 6) lies outside the drag.
	m_spView->GetWorldMap().GetBlock(core)->SetType(eBlockPowerCore);
	UnitList miners = SpawnWorkersInRow(3, 12, 30);
	DragFiveCells(miners);
	const std::vector<EntityPos> cells = m_spView->GetOrderPreview();
	ASSERT_EQ(cells[2], core);
	// The shares are cut from all five cells before the core is dropped: 0 to 2, 2 to 4 and 4 to
	// 5. The second miner therefore keeps only cell 3. Dropping the core first would leave four
	// cells and give that miner cells 3 and 4.
	EXPECT_EQ(MiningTargets(*miners[0]), Slice(cells, 0, 2));
	EXPECT_EQ(MiningTargets(*miners[1]), Slice(cells, 3, 4)) << "the core is left out of its slice";
	EXPECT_EQ(MiningTargets(*miners[2]), Slice(cells, 4, 5));

	// A one-cell click on the core gives no miner anything to do.
	Press(GameKeys::kM);
	ClickCell(core.x, core.y);
	for (const auto& spMiner : miners)
		EXPECT_TRUE(MiningTargets(*spMiner).empty());
	EXPECT_EQ(m_spView->GetWorldMap().GetBlock(core)->GetType(), eBlockPowerCore);
}

// Each order the player gives while a worker's paid build waits calls the
// build off, and the payment goes straight back to the team: the stock is
// what it was and neither the gained nor the spent statistics count it.
TEST_F(OrdersTest, OrdersThatCallAPaidBuildOffGiveItsPaymentBack)
{
	const auto spWorker = PlaceRecordingWorker(12, 30);
	ASSERT_NE(SpawnHuman(16, 34), nullptr);
	CTeam& team = m_spView->GetPlayerTeam();
	// Pairs a name for the failure output with a function that gives the order through the same
	// keys and clicks a player would use.
	const struct
	{
		const char* pszOrder;
		std::function<void()> fnOrder;
	} kOrders[] = {
		{"move", [&] { ClickCell(14, 36); }},
		{"mining drag", [&] { Press(GameKeys::kM); DragCells(14, 20, 16, 24); }},
		{"building drag", [&] { Press(GameKeys::kB); DragCells(14, 20, 15, 22); }},
		{"building click", [&] { Press(GameKeys::kB); ClickCell(17, 25); }},
		{"attack", [&] { ClickCell(16, 34); }},
		{"turn", [&] { ClickCell(16, 20, false); }},
	};
	for (const auto& order : kOrders)
	{
		SCOPED_TRACE(order.pszOrder);
		// Each pass starts from an empty team, so an amount left by the order before cannot hide a
		// missing refund.
		team.Reset();
		ResourceAmounts start;
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			start[resource] = 50;
		team.AddResources(start);
		// The counters get time to settle on the 50 units of each resource before the build is
		// paid for.
		for (int tick = 0; tick < 100; ++tick)
			team.UpdateResourceCounters();
		// Cleared after the stock has been filled, so that filling it cannot show up among the
		// gained amounts.
		team.GetStats()->Clear();
		Select({spWorker});
		// The cell lies straight up the screen from the worker at (12, 30), which fits the
		// direction that PayForFrontBuild passes on.
		spWorker->AddBuildingTargets({EntityPos(12, 28, kGround)}, eStructureMutationPad);
		ASSERT_EQ(spWorker->PayForFrontBuild(), eTaskInProgress);
		ASSERT_TRUE(spWorker->IsBuildPaid());
		// The pad takes 15 biomass out of 50. This proves that something was paid, so the later
		// check for 50 really tests a refund.
		ASSERT_EQ(team.GetAvailableAmount(eResourceBiomass), 35u);

		order.fnOrder();
		// No counter update runs between the order and these checks, so the refund has to be
		// available at once.
		EXPECT_FALSE(spWorker->IsBuildPaid());
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		{
			const EResourceType eResource = static_cast<EResourceType>(resource);
			EXPECT_EQ(team.GetAvailableAmount(eResource), 50u) << "resource " << resource;
			EXPECT_EQ((*team.GetStats())[GainedStat(eResource)], 0u) << "resource " << resource;
			EXPECT_EQ((*team.GetStats())[SpentStat(eResource)], 0u) << "resource " << resource;
		}
	}
}

TEST_F(OrdersTest, BuildingOverWaterAnchorsALevelLower)
{
	const auto spBuilder = SpawnWorker(12, 30);
	Select({spBuilder});
	// The water fills the cursor cell itself at layer 3, so the anchor has to drop to the ground
	// at 2.
	m_spView->GetWorldMap().GetBlockAt(kGround + 1, 17, 25)->SetType(eBlockWater);
	Press(GameKeys::kB);
	MoveToCell(17, 25);
	m_spView->MouseDown(true, false);
	ASSERT_NE(m_spView->GetOrderAnchor(), nullptr);
	EXPECT_EQ(*m_spView->GetOrderAnchor(), EntityPos(17, 25, kGround));
	m_spView->MouseUp(true, false);
	// The release above finished a one-cell build order, which switched the mode off, so B is
	// needed again.
	Press(GameKeys::kB);
	MoveToCell(20, 30);
	m_spView->MouseDown(true, false);
	ASSERT_NE(m_spView->GetOrderAnchor(), nullptr);
	EXPECT_EQ(*m_spView->GetOrderAnchor(), EntityPos(20, 30, kGround + 1)) << "a solid block is built on";
	m_spView->MouseUp(true, false);
}

// ---- the faults of an order without a place --------------------------------------------------

TEST_F(OrdersTest, APressWithoutACellToAnchorOnGivesNoOrder)
{
	// Scrolls to the left edge, so that the strip left of column 0 is on the screen and a press
	// can miss the world.
	m_spView->CentreViewOnPosition(EntityPos(0, 0, kGround));
	for (uint32_t tick = 0; tick < 60 && m_spView->IsPanning(); ++tick)
		m_spView->Update();
	ASSERT_EQ(m_spView->GetViewColumn(), 0u);
	const auto spMiner = SpawnWorker(6, 20);
	Select({spMiner});
	Press(GameKeys::kM);
	// Pressed left of the world, released on it.
	Drag(2, 2, CellCentreX(3, 6), CellCentreY(6));
	EXPECT_EQ(m_spView->GetOrderAnchor(), nullptr);
	EXPECT_TRUE(m_spView->GetOrderPreview().empty());
	EXPECT_TRUE(MiningTargets(*spMiner).empty());
	EXPECT_TRUE(m_spView->IsMiningMode()) << "no order was given";

	// On view layer 0 an empty cell has nothing below to anchor on.
	for (int i = 0; i < 3; ++i)
		Press(GameKeys::kMinus);
	// Empties the only level that the cursor can reach on layer 0. Mining mode is still on,
	// because none of the presses so far has given an order.
	m_spView->GetWorldMap().GetBlockAt(0, 3, 6)->SetType(eBlockEmpty);
	ClickCell(3, 6);
	EXPECT_EQ(m_spView->GetOrderAnchor(), nullptr);
	EXPECT_TRUE(MiningTargets(*spMiner).empty());
	// The next press on a block does anchor.
	ClickCell(4, 6);
	// The block lies on the cursor's own level, so the target has z = 0 and no level below is
	// needed.
	EXPECT_EQ(MiningTargets(*spMiner), (std::vector<EntityPos>{{4, 6, 0}}));
}

TEST_F(OrdersTest, ADragOffTheWorldKeepsItsLastPreview)
{
	m_spView->CentreViewOnPosition(EntityPos(0, 0, kGround));
	for (uint32_t tick = 0; tick < 60 && m_spView->IsPanning(); ++tick)
		m_spView->Update();
	const auto spMiner = SpawnWorker(6, 20);
	Select({spMiner});
	Press(GameKeys::kM);
	MoveToCell(3, 6);
	m_spView->MouseDown(true, false);
	MoveToCell(4, 10);
	const std::vector<EntityPos> preview = m_spView->GetOrderPreview();
	// More than one cell is needed, or keeping the preview could not be told from falling back to
	// the anchor alone.
	ASSERT_GT(preview.size(), 1u);
	// Left of the first column: the last preview stays, and coming back to
	// the same cell changes nothing.
	MoveTo(2, 320);
	ASSERT_FALSE(IsValidEntityPos(m_spView->GetCursorCell()));
	EXPECT_EQ(m_spView->GetOrderPreview(), preview);
	MoveToCell(4, 10);
	EXPECT_EQ(m_spView->GetOrderPreview(), preview);
	m_spView->MouseUp(true, false);
	// The cursor is back on the world at the release, so the miner gets the whole preview.
	EXPECT_EQ(MiningTargets(*spMiner), preview);

	// Released off the world, a drag gives no order.
	Press(GameKeys::kM);
	// The log may already hold this warning, so the test compares the growth by one and not the
	// total.
	const size_t warnings = CountInLog("Unable to look up block at left click command position");
	Drag(CellCentreX(3, 6), CellCentreY(6), 2, 320);
	EXPECT_EQ(CountInLog("Unable to look up block at left click command position"), warnings + 1);
	// The miner keeps the targets of the first drag, so an order that fails does not clear the
	// earlier one.
	EXPECT_EQ(MiningTargets(*spMiner), preview);
}

TEST_F(OrdersTest, ThePreviewStopsAtTheWorldsEdge)
{
	// Scrolls to the right edge, so that columns 38 and 39, the last two of the 40, can be reached
	// with the mouse.
	m_spView->CentreViewOnPosition(EntityPos(39, 0, kGround));
	for (uint32_t tick = 0; tick < 60 && m_spView->IsPanning(); ++tick)
		m_spView->Update();
	const uint32_t columns = m_spView->GetWorldMap().GetColumns();
	ASSERT_EQ(m_spView->GetViewColumn(), columns - m_spView->GetVisibleColumns());
	const auto spMiner = SpawnWorker(30, 20);
	Select({spMiner});
	Press(GameKeys::kM);
	MoveToCell(38, 20);
	m_spView->MouseDown(true, false);
	MoveToCell(38, 30);
	// Serves as the yardstick: the area between the same two corners before cells outside the
	// world are left out.
	const std::vector<EntityPos> whole = GetGridArea(EntityPos(38, 30, kGround), EntityPos(38, 20, kGround));
	const std::vector<EntityPos>& preview = m_spView->GetOrderPreview();
	ASSERT_FALSE(preview.empty());
	EXPECT_LT(preview.size(), whole.size()) << "the area reaches past the last column";
	for (const EntityPos& cell : preview)
		EXPECT_LT(cell.x, columns);
	m_spView->MouseUp(true, false);
}

// ---- the right button -------------------------------------------------------------------------

TEST_F(OrdersTest, ARightReleaseTurnsTheSelectionOrEndsTheOrderModes)
{
	const auto spUnit = PlaceRecordingWorker(16, 20);
	Select({spUnit});
	Press(GameKeys::kM);
	// The first right click only ends the mode. The unit must not turn until the next one, when no
	// mode is on.
	ClickCell(16, 30, false);
	EXPECT_FALSE(m_spView->IsMiningMode());
	EXPECT_FALSE(m_spView->IsBuildMode());
	EXPECT_TRUE(spUnit->m_vecTurns.empty());
	ClickCell(16, 30, false);
	EXPECT_EQ(spUnit->m_vecTurns, (std::vector<uint32_t>{eGridDirectionDown}));
	// The direction comes from the unit's own cell at (16, 20): a click in the same column further
	// down is down, and one in the same row further right is right.
	ClickCell(25, 20, false);
	EXPECT_EQ(spUnit->m_vecTurns.back(), static_cast<uint32_t>(eGridDirectionRight));
}
