/*
 * Sends fresh keys, held keys and releases into a loaded game screen and checks how it scrolls,
 * closes dialogs, switches order modes, picks units, reads the event log, pauses and leaves for
 * the title. Press and Hold both end in KeyDown and differ only in the flag for a repeated key, so
 * the choice between them is part of what a test checks. Results are read back through the view's
 * getters, the event log and the calls that m_GameState records. Apart from the test that builds a
 * view without a world, the expected numbers rest on the fixture's start: column 10, row 12, view
 * layer 3.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/view/input/InputTestSupport.h"
#include "view/input/KeyCodes.h"

namespace
{
using UnitList = std::vector<std::shared_ptr<ICharacterEntity>>;
}

// Adds two helpers to the input fixture: one reads the event log, the other brings up the
// statistics dialog by a real click instead of a direct call.
class KeyTest : public CInputTest
{
protected:
	// Counts the log entries that equal the text exactly, so a test can tell one message from a
	// repeated one.
	size_t Count(const std::string& text) const
	{
		const auto texts = EventTexts();
		return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
	}

	// The group panel's top strip opens the statistics dialog.
	void OpenStatistics()
	{
		// The panel is taller for more than four units. The click lands 10 pixels below its top
		// edge: for two units that is 768 - 96 + 10 = 682.
		const int panelHeight = m_spView->GetSelection().GetCount() > 4 ? 134 : 96;
		ClickAt(50, static_cast<int>(kHeight) - panelHeight + 10);
		ASSERT_TRUE(m_spView->IsUnitStatisticsDialogShown());
	}
};

TEST_F(KeyTest, HeldWASDScrollWithinTheWorldFromTheSecondCall)
{
	CInputTestView& view = *m_spView;
	Press(GameKeys::kW);
	EXPECT_EQ(view.GetViewRow(), 12u) << "the first call does not scroll";
	// Ten calls have to cover the twelve rows above the camera, so a call moves more than one row.
	// The row is unsigned, so scrolling must stop at 0 and not wrap.
	for (int i = 0; i < 10; ++i)
		Hold(GameKeys::kW);
	EXPECT_EQ(view.GetViewRow(), 0u);
	Hold(GameKeys::kA);
	EXPECT_EQ(view.GetViewColumn(), 9u);
	// One call moves one column, as the step from 10 to 9 showed, so 40 calls are enough to reach
	// the limit in a world of 40 columns.
	for (int i = 0; i < 40; ++i)
		Hold(GameKeys::kD);
	EXPECT_EQ(view.GetViewColumn(), view.GetWorldMap().GetColumns() - view.GetVisibleColumns());
	for (int i = 0; i < 40; ++i)
		Hold(GameKeys::kS);
	EXPECT_EQ(view.GetViewRow(), view.GetWorldMap().GetRows() - view.GetVisibleRows());
	// Neighbouring rows are staggered against each other, so the camera has to stop on an even row
	// at the bottom limit too.
	EXPECT_EQ(view.GetViewRow() % 2, 0u);
	Hold(GameKeys::kM);
	EXPECT_FALSE(view.IsMiningMode()) << "other held keys do nothing";
}

TEST_F(KeyTest, HeldKeysDoNotScrollWhileAPanRunsOrADialogIsOpen)
{
	CInputTestView& view = *m_spView;
	view.CentreViewOnPosition(EntityPos(30, 40, kGround));
	Hold(GameKeys::kA);
	EXPECT_EQ(view.GetViewColumn(), 10u);
	// The tick limit turns a pan that never ends into a failed assertion instead of an endless
	// loop.
	for (uint32_t tick = 0; tick < 60 && view.IsPanning(); ++tick)
		view.Update();
	ASSERT_FALSE(view.IsPanning());

	Select({SpawnWorker(12, 20), SpawnWorker(13, 20)});
	OpenStatistics();
	const uint32_t column = view.GetViewColumn();
	Hold(GameKeys::kA);
	EXPECT_EQ(view.GetViewColumn(), column);
	EXPECT_TRUE(view.IsUnitStatisticsDialogShown()) << "a held key is no fresh key";
}

TEST_F(KeyTest, AFreshKeyClosesADialogAndOnlyF5GoesOn)
{
	CInputTestView& view = *m_spView;
	Select({SpawnWorker(12, 20), SpawnWorker(13, 20)});
	OpenStatistics();
	// The state is noted and compared, not assumed, so the test does not depend on whether the
	// loaded game starts paused.
	const bool bPaused = view.IsPaused();
	Press(GameKeys::kSpace);
	EXPECT_FALSE(view.IsUnitStatisticsDialogShown());
	EXPECT_EQ(view.IsPaused(), bPaused) << "Space only closed the dialog";
	Press(GameKeys::kSpace);
	EXPECT_NE(view.IsPaused(), bPaused);

	OpenStatistics();
	Press(GameKeys::k0 + 1);
	EXPECT_FALSE(view.IsUnitStatisticsDialogShown());
	EXPECT_EQ(view.GetSelection().GetCount(), 2u) << "the digit only closed the dialog";

	// F5 closes the dialog and goes on to the screenshot, which needs a
	// display this screen has not got.
	OpenStatistics();
	Press(GameKeys::kF5);
	EXPECT_FALSE(view.IsUnitStatisticsDialogShown());
	EXPECT_EQ(Count("Screenshot saved"), 0u);

	// The equipment dialog gives way to the statistics dialog.
	OpenStatistics();
	// Opened on top of the statistics dialog. The first N closes only the equipment dialog and the
	// second closes the statistics dialog. The selection stays at two units because neither press
	// goes on to pick the next unit.
	view.OpenEquipmentDialog();
	ASSERT_TRUE(view.IsEquipmentDialogShown());
	Press(GameKeys::kN);
	EXPECT_FALSE(view.IsEquipmentDialogShown());
	EXPECT_TRUE(view.IsUnitStatisticsDialogShown());
	EXPECT_EQ(view.GetSelection().GetCount(), 2u);
	Press(GameKeys::kN);
	EXPECT_FALSE(view.IsUnitStatisticsDialogShown());

	// The mutation dialog is closed first.
	view.m_bCanMutate = true;
	// The mutation dialog is opened for a single unit, so the selection is cut down to its first
	// one. The hook that decides whether the unit may mutate has just been set to agree.
	Select({view.GetSelection().GetUnit(0)});
	ClickAt(460, kHeight - 30);
	ASSERT_TRUE(view.IsMutationDialogShown());
	Press(GameKeys::kM);
	EXPECT_FALSE(view.IsMutationDialogShown());
	EXPECT_FALSE(view.IsMiningMode());
}

TEST_F(KeyTest, MAndBSwitchTheOrderModesForASelectionThatCan)
{
	CInputTestView& view = *m_spView;
	Press(GameKeys::kM);
	EXPECT_FALSE(view.IsMiningMode()) << "nothing selected";
	Select({SpawnWorker(12, 20)});
	Press(GameKeys::kM);
	EXPECT_TRUE(view.IsMiningMode());
	Press(GameKeys::kM);
	EXPECT_FALSE(view.IsMiningMode());
	Press(GameKeys::kM);
	// Mining mode is still on from the line before, so B has to switch it off while it turns build
	// mode on.
	Press(GameKeys::kB);
	EXPECT_TRUE(view.IsBuildMode());
	EXPECT_FALSE(view.IsMiningMode()) << "the modes are never on together";
	Press(GameKeys::kM);
	EXPECT_TRUE(view.IsMiningMode());
	EXPECT_FALSE(view.IsBuildMode());
}

TEST_F(KeyTest, XAndZStepThroughTheBuildItemsInBuildModeOnly)
{
	CInputTestView& view = *m_spView;
	Select({SpawnWorker(12, 20)});
	Press(GameKeys::kX);
	EXPECT_EQ(view.GetSelectedBuildItem(), 0u);
	Press(GameKeys::kB);
	Press(GameKeys::kZ);
	EXPECT_EQ(view.GetSelectedBuildItem(), 0u);
	// More presses than there are items: the index has to stop at 40 and not run on or start again
	// at 0.
	for (int i = 0; i < 45; ++i)
		Press(GameKeys::kX);
	EXPECT_EQ(view.GetSelectedBuildItem(), 40u);
	Press(GameKeys::kZ);
	EXPECT_EQ(view.GetSelectedBuildItem(), 39u);
	// The second B leaves build mode, so the Z that follows must leave the index at 39.
	Press(GameKeys::kB);
	Press(GameKeys::kZ);
	EXPECT_EQ(view.GetSelectedBuildItem(), 39u);
}

TEST_F(KeyTest, NGAndHPickAndCentre)
{
	CInputTestView& view = *m_spView;
	// Copied before the worker is spawned, so front() remains the unit that N should reach when it
	// steps on from the new worker at the end of the list.
	const UnitList players(view.GetEntityManager().GetPlayerEntities().begin(),
	                       view.GetEntityManager().GetPlayerEntities().end());
	ASSERT_GE(players.size(), 2u);
	Select({SpawnWorker(12, 20)});
	Press(GameKeys::kM);
	Press(GameKeys::kN);
	ASSERT_EQ(view.GetSelection().GetCount(), 1u);
	EXPECT_EQ(view.GetSelection().GetUnit(0), players.front()) << "after the last unit comes the first";
	EXPECT_FALSE(view.IsMiningMode());
	EXPECT_TRUE(view.IsPanning());
	Press(GameKeys::kN);
	EXPECT_NE(view.GetSelection().GetUnit(0), players.front());

	Press(GameKeys::kH);
	EntityPos core = view.GetGameLogic().GetPlayerPowerCorePos();
	EXPECT_TRUE(view.IsPanning());
	// The target of H is kept because G is pressed while that pan is still running and has to
	// replace its target.
	const EntityPos target = view.GetPanTarget();
	Press(GameKeys::kG);
	EXPECT_NE(view.GetPanTarget(), target);
	EXPECT_EQ(core, EntityPos(5, 6, kGround));

	// With every player unit dead, N empties the selection.
	for (const auto& spUnit : view.GetEntityManager().GetPlayerEntities())
		spUnit->GetStats().m_uiCurrentHealth = 0;
	// Only the health was set and no update has run since, so N has to judge the units by their
	// health.
	Press(GameKeys::kM);
	Press(GameKeys::kN);
	EXPECT_TRUE(view.GetSelection().IsEmpty());
	EXPECT_FALSE(view.IsMiningMode());
}

TEST_F(KeyTest, TheLayerKeysStayWithinTheWorld)
{
	CInputTestView& view = *m_spView;
	// Three presses take the layer from 3 to 0. The fourth must leave it there, since the unsigned
	// value would otherwise wrap. Both minus keys are used, and both plus keys below.
	Press(GameKeys::kPadMinus);
	Press(GameKeys::kMinus);
	Press(GameKeys::kMinus);
	Press(GameKeys::kMinus);
	EXPECT_EQ(view.GetViewLayer(), 0u);
	for (int i = 0; i < 10; ++i)
		Press(i % 2 == 0 ? GameKeys::kEquals : GameKeys::kPadPlus);
	EXPECT_EQ(view.GetViewLayer(), view.GetWorldMap().GetLevels() - 1);
}

TEST_F(KeyTest, TabNeedsASensorPlatform)
{
	CInputTestView& view = *m_spView;
	Press(GameKeys::kTab);
	Press(GameKeys::kTab);
	EXPECT_FALSE(view.IsMapViewShown());
	// Each refused press logs its own entry, so two presses give two.
	EXPECT_EQ(Count("You must build a sensor platform to access the map"), 2u);
	EXPECT_EQ(view.GetEventLog().GetEvents().back()->m_uiKind, eEventKindRefusal);

	// Registered directly with the game logic, which is enough to open the map without building
	// anything.
	view.GetGameLogic().RegisterSensorPlatform(EntityPos(20, 20, kGround));
	Press(GameKeys::kTab);
	EXPECT_TRUE(view.IsMapViewShown());
	Press(GameKeys::kTab);
	EXPECT_FALSE(view.IsMapViewShown());
}

TEST_F(KeyTest, EnterJumpsToTheOldestEventWithAPlace)
{
	CInputTestView& view = *m_spView;
	CEventLog& log = view.GetEventLog();
	// Emptied first, so that the entries added below are the only ones and their order is known.
	while (!log.IsEmpty())
		log.RemoveOldestEvent();
	Press(GameKeys::kEnter);
	EXPECT_FALSE(view.IsPanning());

	view.AddEventMessage("no place", eEventKindNotice);
	view.AddEventMessageAt("a place", EntityPos(35, 60, kGround), eEventKindNotice);
	Press(GameKeys::kEnter);
	// Enter removes the oldest entry even when it has no place to show: two entries become one
	// without a pan, and the next press takes the last one and pans.
	EXPECT_EQ(log.GetEventCount(), 1u);
	EXPECT_FALSE(view.IsPanning()) << "the first entry has no place";
	Press(GameKeys::kEnter);
	EXPECT_TRUE(log.IsEmpty());
	EXPECT_TRUE(view.IsPanning());
}

TEST_F(KeyTest, SpacePausesAndTheModifiersFollowTheirKeys)
{
	CInputTestView& view = *m_spView;
	const bool bPaused = view.IsPaused();
	Press(GameKeys::kSpace);
	EXPECT_NE(view.IsPaused(), bPaused);
	EXPECT_EQ(EventTexts().back(), view.IsPaused() ? "Game paused" : "Game unpaused");

	// Pairs a key with the getter that reports it. Both Shift keys share one getter, while only
	// the left Ctrl key counts as Ctrl.
	struct ModifierCase
	{
		int key;
		bool (CIsometricView::*pHeld)() const;
	};
	const ModifierCase cases[] = {
	    {GameKeys::kLeftCtrl, &CIsometricView::IsCtrlHeld},
	    {GameKeys::kAlt, &CIsometricView::IsAltHeld},
	    {GameKeys::kLeftShift, &CIsometricView::IsShiftHeld},
	    {GameKeys::kRightShift, &CIsometricView::IsShiftHeld},
	};
	for (const ModifierCase& test : cases)
	{
		Press(test.key);
		EXPECT_TRUE((view.*test.pHeld)()) << test.key;
		Release(test.key);
		EXPECT_FALSE((view.*test.pHeld)()) << test.key;
	}
	Press(GameKeys::kLeftCtrl + 1); // the right Ctrl key
	EXPECT_FALSE(view.IsCtrlHeld());
}

TEST_F(KeyTest, EscapeGoesToTheTitleAndTheHeldKeysAreLetGoOnReturn)
{
	CInputTestView& view = *m_spView;
	Press(GameKeys::kLeftCtrl);
	Press(GameKeys::kAlt);
	Press(GameKeys::kLeftShift);
	m_GameState.m_vecCalls.clear();
	Press(GameKeys::kEscape);
	EXPECT_EQ(m_GameState.m_vecCalls, (std::vector<std::string>{"ChangeGameState 1 same"}));
	// The keys are released while the title screen is shown; back on the game
	// screen none of them is held any more.
	MoveTo(500, 400);
	// No KeyUp reaches the view here, so the modifiers must be down again by the first mouse move
	// after Escape.
	EXPECT_FALSE(view.IsCtrlHeld());
	EXPECT_FALSE(view.IsAltHeld());
	EXPECT_FALSE(view.IsShiftHeld());
	// A drag that began before Escape is over too.
	Select({SpawnWorker(12, 20)});
	// The button is pressed and not released before Escape. If the press survived, the move to
	// (700, 500) would be taken for a drag and could change the selection.
	view.MouseDown(true, false);
	Press(GameKeys::kEscape);
	MoveTo(700, 500);
	EXPECT_FALSE(view.IsDragging());
	EXPECT_EQ(view.GetSelection().GetCount(), 1u);
}

TEST_F(KeyTest, NoKeyActsWhileNoWorldIsSetUp)
{
	// Initialised with a display size but without a world, so KeyDown has to return before it acts
	// on any key or notes a modifier.
	CInputTestView fresh(&m_GameState, &m_Resources);
	fresh.Initialise(&m_Engine, kWidth, kHeight);
	m_GameState.m_vecCalls.clear();
	fresh.KeyDown(GameKeys::kEscape, false);
	fresh.KeyDown(GameKeys::kLeftCtrl, false);
	EXPECT_TRUE(m_GameState.m_vecCalls.empty());
	EXPECT_FALSE(fresh.IsCtrlHeld());
}

TEST_F(KeyTest, AfterTheCoreIsLostAKeyOrAPressLeavesOnceTheDelayHasRunOut)
{
	CInputTestView& view = *m_spView;
	// Emptying the block at (5, 6), where the power core stands, is what loses the game.
	view.GetWorldMap().GetBlockAt(kGround, 5, 6)->SetType(eBlockEmpty);
	m_GameState.m_vecCalls.clear();
	Press(GameKeys::kSpace);
	view.MouseDown(true, false);
	EXPECT_TRUE(m_GameState.m_vecCalls.empty());
	// While the delay runs, neither key nor press may leave the screen. The loop has an upper
	// limit, so a delay that never ends fails the assertion below.
	for (uint32_t tick = 0; tick < 5000 && view.GetGameOverDelay() > 0; ++tick)
		view.Update();
	ASSERT_EQ(view.GetGameOverDelay(), 0u);
	// A held key is enough to leave here, unlike for closing a dialog.
	Hold(GameKeys::kW);
	EXPECT_EQ(m_GameState.m_vecCalls, (std::vector<std::string>{"ChangeGameState 1 new"}));
	EXPECT_TRUE(view.GetTip().empty());
	view.MouseDown(true, false);
	// The recorder only notes the state change and the view stays in place, so a further press
	// asks again and makes the second call.
	EXPECT_EQ(m_GameState.m_vecCalls.size(), 2u);
	view.MouseUp(true, false);
	EXPECT_EQ(m_GameState.m_vecCalls.size(), 2u) << "the release does nothing";
}
