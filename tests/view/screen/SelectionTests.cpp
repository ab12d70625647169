/*
 * Checks the rules of CSelectedGroupCollection against units in a small test world: its size
 * limit, what becomes of the current unit when others die, and when regeneration is offered. The
 * fixture spawns nine workers, one more than a selection takes, and each test adds the ones it
 * needs. Stats are changed directly on the units, and the selection must reflect that at its next
 * query or RemoveDeadUnits call.
 */
#include <gtest/gtest.h>

#include "tests/units/support/UnitTestWorld.h"
#include "tests/view/screen/ViewTestSupport.h"
#include "view/SelectedGroupCollection.h"

namespace
{
class SelectionTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (uint32_t x = 1; x <= 9; ++x)
			ASSERT_TRUE(m_World.m_EntityManager.SpawnAlienWorker(x, 4, m_World.m_uGroundLevel));
		for (const auto& spUnit : m_World.m_EntityManager.GetPlayerEntities())
			m_vecUnits.push_back(spUnit);
	}

	CUnitTestWorld m_World{20, 20};
	std::vector<std::shared_ptr<ICharacterEntity>> m_vecUnits;
};

TEST_F(SelectionTest, AtMostEightUnitsAreSelected)
{
	CSelectedGroupCollection selection;
	const size_t errors = CountInLog("Attempting to add more than 8 units to selected group collection!");
	for (const auto& spUnit : m_vecUnits)
		selection.AddUnit(spUnit);
	EXPECT_EQ(selection.GetCount(), 8u);
	EXPECT_EQ(CountInLog("Attempting to add more than 8 units to selected group collection!"), errors + 1);
	EXPECT_TRUE(selection.CanMine());
	EXPECT_TRUE(selection.CanBuild());
	selection.Clear();
	EXPECT_TRUE(selection.IsEmpty());
	EXPECT_FALSE(selection.CanMine());
}

TEST_F(SelectionTest, DeadUnitsLeaveAndTheCurrentUnitStaysCurrent)
{
	CSelectedGroupCollection selection;
	for (size_t i = 0; i < 4; ++i)
		selection.AddUnit(m_vecUnits[i]);
	// The current unit sits at index 2 with two units in front of it. Once those are removed it is
	// at index 0, so the index has to follow the unit rather than stay at 2.
	ASSERT_TRUE(selection.SelectUnit(m_vecUnits[2]));
	m_vecUnits[0]->GetStats().m_uiCurrentHealth = 0;
	m_vecUnits[1]->GetStats().m_uiCurrentHealth = 0;
	selection.RemoveDeadUnits();
	ASSERT_EQ(selection.GetCount(), 2u);
	EXPECT_EQ(selection.GetCurrentUnit(), m_vecUnits[2]);
	// When the current unit itself dies, the first one becomes current.
	m_vecUnits[2]->GetStats().m_uiCurrentHealth = 0;
	selection.RemoveDeadUnits();
	EXPECT_EQ(selection.GetCurrentIndex(), 0u);
	EXPECT_EQ(selection.GetCurrentUnit(), m_vecUnits[3]);
	EXPECT_FALSE(selection.SelectUnit(m_vecUnits[5]));
}

TEST_F(SelectionTest, AHurtUnitWithEnergyCanRegenerate)
{
	CSelectedGroupCollection selection;
	selection.AddUnit(m_vecUnits[0]);
	EXPECT_FALSE(selection.CanAnyUnitRegenerate());
	EntityStats& stats = m_vecUnits[0]->GetStats();
	stats.m_uiCurrentHealth -= 1;
	stats.m_uiCurrentEnergy = 300;
	EXPECT_TRUE(selection.CanAnyUnitRegenerate());
	// The unit is still hurt here, so the one missing point of energy alone changes the answer:
	// 300 is enough, 299 is not.
	stats.m_uiCurrentEnergy = 299;
	EXPECT_FALSE(selection.CanAnyUnitRegenerate());
}
}
