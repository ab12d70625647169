#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"

namespace
{
// Units A.. in list order; every think is written down as "tick:name", and
// each think may cost time on the fake clock.
class UpdateSlicingTest : public ::testing::Test
{
protected:
	void AddUnits(uint32_t count, int64_t thinkCostMs)
	{
		for (uint32_t i = 0; i < count; ++i)
		{
			const std::string name(1, static_cast<char>('A' + i));
			auto spUnit = m_World.AddUnit(2 * i + 1, 4, true, name);
			spUnit->m_fnOnThink = [this, thinkCostMs](CProbeUnit& unit)
			{
				m_vecThinks.push_back(std::to_string(m_uTick) + ":" + unit.GetName());
				m_World.m_Clock.m_iNow += thinkCostMs;
			};
			m_vecUnits.push_back(spUnit);
		}
	}

	void Tick(bool bTimeLeft = true)
	{
		++m_uTick;
		if (bTimeLeft)
			m_World.Tick();
		else
			m_World.TickWithoutTime();
		EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "") << "tick " << m_uTick;
		for (const auto& spUnit : m_vecUnits)
			EXPECT_EQ(spUnit->m_uMovements, m_uTick) << spUnit->GetName() << " did not move in tick " << m_uTick;
	}

	CSteppingWorld m_World;
	std::vector<std::shared_ptr<CProbeUnit>> m_vecUnits;
	std::vector<std::string> m_vecThinks;
	uint32_t m_uTick = 0;
};
}

// With time to spare every unit thinks on every third tick, all on that tick,
// and nobody before the first round.
TEST_F(UpdateSlicingTest, EveryUnitThinksOnEveryThirdTick)
{
	AddUnits(3, 0);
	for (int i = 0; i < 6; ++i)
		Tick();
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"3:A", "3:B", "3:C", "6:A", "6:B", "6:C"}));
}

// A think costs 40 ms of a 62.5 ms budget: the test comes before each think,
// so two units think per tick. A round started on a third tick goes on over
// the next two ticks; on the next third tick the old round goes on first as
// far as time allows, then a new round starts from the head, and whoever the
// old round did not reach misses it (I in the first round, G to I in the
// second).
TEST_F(UpdateSlicingTest, ShortTimeSpreadsARoundOverTicksAndRestartsEveryThirdTick)
{
	AddUnits(9, 40);
	for (int i = 0; i < 10; ++i)
	{
		Tick();
		m_World.m_Clock.m_iNow += 1000; // the next tick starts later
	}
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"3:A", "3:B", "4:C", "4:D", "5:E", "5:F", "6:G", "6:H",
	                                                  "7:A", "7:B", "8:C", "8:D", "9:E", "9:F", "10:A", "10:B"}));
}

// A single think longer than the whole budget still runs, one per tick.
TEST_F(UpdateSlicingTest, ASlowThinkRunsAloneInItsTick)
{
	AddUnits(3, 500);
	for (int i = 0; i < 5; ++i)
	{
		Tick();
		m_World.m_Clock.m_iNow += 1000;
	}
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"3:A", "4:B", "5:C"}));
}

// Budget spent before the units' turn: nobody thinks, everybody moves and the
// tick counter still runs. The round that started unthought goes on in the
// next tick, and the next round starts on time.
TEST_F(UpdateSlicingTest, SpentBudgetThinksNobodyButMovesEverybody)
{
	AddUnits(3, 0);
	Tick();
	Tick();
	Tick(false);
	EXPECT_TRUE(m_vecThinks.empty());
	Tick();
	Tick();
	Tick();
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"4:A", "4:B", "4:C", "6:A", "6:B", "6:C"}));
}

// A think that removes the thinking unit (as a mutation does) leaves the
// round intact: the next unit thinks next.
TEST_F(UpdateSlicingTest, AThinkThatRemovesItsOwnUnitKeepsTheRound)
{
	AddUnits(3, 0);
	CSteppingWorld& world = m_World;
	m_vecUnits[1]->m_fnAI = [&world](CProbeUnit& unit)
	{
		const EntityPos pos = unit.GetPosition();
		world.m_EntityManager.GetEntityContainer().RemoveEntity(pos);
		world.m_EntityManager.RemoveEntity(pos, true);
	};
	std::weak_ptr<CProbeUnit> wpRemoved = m_vecUnits[1];
	m_vecUnits.erase(m_vecUnits.begin() + 1);
	for (int i = 0; i < 6; ++i)
		Tick();
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"3:A", "3:B", "3:C", "6:A", "6:C"}));
	EXPECT_TRUE(wpRemoved.expired());
}

// A think may also remove the unit after it; that unit does not think.
TEST_F(UpdateSlicingTest, AThinkThatRemovesTheNextUnitSkipsIt)
{
	AddUnits(3, 0);
	CSteppingWorld& world = m_World;
	const EntityPos victim = m_vecUnits[1]->GetPosition();
	m_vecUnits[0]->m_fnAI = [&world, victim](CProbeUnit&)
	{
		if (world.m_EntityManager.GetEntityContainer().RemoveEntity(victim))
			world.m_EntityManager.RemoveEntity(victim, true);
	};
	m_vecUnits.erase(m_vecUnits.begin() + 1);
	for (int i = 0; i < 3; ++i)
		Tick();
	EXPECT_EQ(m_vecThinks, (std::vector<std::string>{"3:A", "3:C"}));
}
