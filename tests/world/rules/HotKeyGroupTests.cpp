/*
 * Tests the nine hot-key groups of the game rules. Membership is held twice, as a list per key in
 * CGameLogic and as a number on the unit, and the tests check that binding, clearing, restoring
 * and recalling keep the two in step. A number of 0 means no group, and a unit belongs to one
 * group at most. Dead units leave a list when the group is recalled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RulesTestSupport.h"
#include "RulesTestUnits.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	using UnitList = std::vector<std::shared_ptr<ICharacterEntity>>;

	class HotKeyGroupTests : public ::testing::Test
	{
	protected:
		// Builds a living player worker that no entity manager knows of; x tells the units of a
		// test apart.
		std::shared_ptr<CRecordingWorker> Unit(uint32_t x)
		{
			return std::make_shared<CRecordingWorker>(EntityPos(x, 1, 2));
		}

		CTeam m_Team{true};
		// The rules get neither a world nor an entity manager, so the group operations tested here
		// have to work without them.
		CGameLogic m_Logic{nullptr, nullptr, &m_Team};
	};

	TEST_F(HotKeyGroupTests, ANewGameHasNineEmptyGroups)
	{
		for (uint32_t key = 1; key <= 9; ++key)
			EXPECT_TRUE(m_Logic.GetGameHotKeyEntities(key).empty()) << key;
		// Each key has a list of its own.
		m_Logic.GetGameHotKeyEntities(1).push_back(Unit(1));
		m_Logic.GetGameHotKeyEntities(9).push_back(Unit(9));
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(1).front()->GetPosition().x, 1u);
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(9).front()->GetPosition().x, 9u);
		for (uint32_t key = 2; key <= 8; ++key)
			EXPECT_TRUE(m_Logic.GetGameHotKeyEntities(key).empty()) << key;
	}

	TEST_F(HotKeyGroupTests, BindingReplacesTheGroupAndMovesUnitsFromTheirOldGroups)
	{
		const auto a = Unit(1), b = Unit(2), c = Unit(3);
		m_Logic.AssignHotKeyGroup(2, {a, b});
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(2), (UnitList{a, b}));
		EXPECT_EQ(a->GetHotKeyGroup(), 2u);
		EXPECT_EQ(b->GetHotKeyGroup(), 2u);

		// b moves to group 5; a loses its number with the rebinding of 2.
		m_Logic.AssignHotKeyGroup(5, {b, c});
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(2), (UnitList{a}));
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(5), (UnitList{b, c}));
		// Taking c for key 2 also removes it from group 5, which keeps b, while a drops out of
		// every group.
		m_Logic.AssignHotKeyGroup(2, {c});
		EXPECT_EQ(a->GetHotKeyGroup(), 0u);
		EXPECT_EQ(c->GetHotKeyGroup(), 2u);
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(2), (UnitList{c}));
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(5), (UnitList{b}));
	}

	TEST_F(HotKeyGroupTests, RebindingAGroupToItsOwnUnitsKeepsThemOnce)
	{
		const auto a = Unit(1), b = Unit(2);
		m_Logic.AssignHotKeyGroup(3, {a, b});
		// The request names b twice and puts it first, yet the result stays {a, b}: members
		// already in the group keep their places and are not added again.
		m_Logic.AssignHotKeyGroup(3, {b, a, b});
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(3), (UnitList{a, b}));
		EXPECT_EQ(a->GetHotKeyGroup(), 3u);
		EXPECT_EQ(b->GetHotKeyGroup(), 3u);
	}

	TEST_F(HotKeyGroupTests, RecallingGivesTheLivingUnitsAndDropsTheDead)
	{
		const auto a = Unit(1), b = Unit(2), c = Unit(3);
		m_Logic.AssignHotKeyGroup(4, {a, b, c});
		// Die() just sets the health to 0 and tells the rules nothing, so it is the recall that
		// has to notice the dead unit and take it off the list.
		b->Die();
		EXPECT_EQ(m_Logic.RecallHotKeyGroup(4), (UnitList{a, c}));
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(4), (UnitList{a, c}));
		EXPECT_TRUE(m_Logic.RecallHotKeyGroup(6).empty());
	}

	TEST_F(HotKeyGroupTests, ClearingTakesAUnitOutOfItsGroupOnly)
	{
		const auto a = Unit(1), b = Unit(2), loose = Unit(3);
		m_Logic.AssignHotKeyGroup(7, {a, b});
		m_Logic.RemoveFromHotKeyGroup(a);
		// This unit carries number 0; removing it must leave the other groups alone.
		m_Logic.RemoveFromHotKeyGroup(loose);
		EXPECT_EQ(a->GetHotKeyGroup(), 0u);
		EXPECT_EQ(b->GetHotKeyGroup(), 7u);
		EXPECT_EQ(m_Logic.GetGameHotKeyEntities(7), (UnitList{b}));
	}

	TEST_F(HotKeyGroupTests, AMutatedUnitJoinsTheGroupItCarries)
	{
		const auto old = Unit(1), mutated = Unit(1);
		m_Logic.AssignHotKeyGroup(8, {old});
		old->Die();
		// Sets the number on the unit without touching a list, as with a mutated unit that took
		// over its predecessor's number. AddToCarriedHotKeyGroup then adds it to list 8, and the
		// second call must not add it twice.
		mutated->SetHotKeyGroup(8);
		m_Logic.AddToCarriedHotKeyGroup(mutated);
		m_Logic.AddToCarriedHotKeyGroup(mutated);
		EXPECT_EQ(m_Logic.RecallHotKeyGroup(8), (UnitList{mutated}));
		const auto ungrouped = Unit(2);
		m_Logic.AddToCarriedHotKeyGroup(ungrouped);
		for (uint32_t key = 1; key <= 7; ++key)
			EXPECT_TRUE(m_Logic.GetGameHotKeyEntities(key).empty());
	}

	struct RestoreCase
	{
		uint32_t uiGroup;
		bool bDead;
		// What RestoreHotKeyGroup returns. Being accepted does not mean joining: the dead unit
		// saved with group 4 is accepted but ends with number 0 and in no list.
		bool bAccepted;
		uint32_t uiGroupAfter; // the unit's number afterwards
	};

	// Saved numbers are outside input.
	const RestoreCase kRestoreCases[] = {
		{1, false, true, 1}, {9, false, true, 9}, {0, false, true, 0},
		{4, true, true, 0},  {10, false, false, 0}, {4000000000u, false, false, 0},
	};

	TEST_F(HotKeyGroupTests, TheSavedGameReaderRestoresGroupsAndRefusesBadNumbers)
	{
		for (const RestoreCase& c : kRestoreCases)
		{
			// Each row gets fresh rules, so a unit restored by an earlier row cannot turn up in
			// the lists checked below.
			CGameLogic logic(nullptr, nullptr, &m_Team);
			const auto unit = Unit(1);
			if (c.bDead)
				unit->Die();
			EXPECT_EQ(logic.RestoreHotKeyGroup(c.uiGroup, unit), c.bAccepted) << c.uiGroup;
			EXPECT_EQ(unit->GetHotKeyGroup(), c.uiGroupAfter) << c.uiGroup;
			for (uint32_t key = 1; key <= 9; ++key)
			{
				// When the number afterwards is 0 no key from 1 to 9 matches, so all nine lists
				// are expected to be empty.
				const UnitList expected = key == c.uiGroupAfter ? UnitList{unit} : UnitList{};
				EXPECT_EQ(logic.GetGameHotKeyEntities(key), expected) << c.uiGroup << " key " << key;
			}
		}
	}

	TEST_F(HotKeyGroupTests, RestoredGroupsKeepTheOrderOfTheSavedUnits)
	{
		const auto a = Unit(1), b = Unit(2), c = Unit(3);
		for (const auto& unit : {a, b, c})
			EXPECT_TRUE(m_Logic.RestoreHotKeyGroup(6, unit));
		EXPECT_EQ(m_Logic.RecallHotKeyGroup(6), (UnitList{a, b, c}));
	}

	using HotKeyGroupDeathTests = HotKeyGroupTests;

	TEST_F(HotKeyGroupDeathTests, AKeyOutsideOneToNineEndsTheProgram)
	{
		// EXPECT_EXIT runs the call in a child process, so the exit with code 3 does not end the
		// test run. The brackets are escaped because the message is matched as a regular
		// expression.
		EXPECT_EXIT(m_Logic.GetGameHotKeyEntities(0), ::testing::ExitedWithCode(3),
		            "Invalid key number \\[0\\] passed to GetGameHotKeyEntities!");
		EXPECT_EXIT(m_Logic.GetGameHotKeyEntities(10), ::testing::ExitedWithCode(3),
		            "Invalid key number \\[10\\] passed to GetGameHotKeyEntities!");
	}
}
