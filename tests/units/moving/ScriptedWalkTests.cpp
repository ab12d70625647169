#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
// Writes down, tick by tick, what a unit does that others can see: its turns,
// the cells it reserves and the cells it enters, each with the number of
// cells the container then stores it at.
class CWalkRecorder
{
public:
	CWalkRecorder(const CSteppingWorld& world, const CProbeUnit& unit)
		: m_World(world), m_Unit(unit), m_uFacing(unit.GetDirection()), m_Position(unit.GetPosition())
	{
	}

	void Observe()
	{
		const size_t cells = m_World.CellsOf(m_Unit).size();
		if (m_Unit.GetDirection() != m_uFacing)
		{
			m_uFacing = m_Unit.GetDirection();
			m_vecEvents.push_back("turn " + std::to_string(m_uFacing));
		}
		if (m_Unit.GetPosition() != m_Position)
		{
			m_Position = m_Unit.GetPosition();
			m_vecEvents.push_back("enter " + CellText(m_Position) + " cells=" + std::to_string(cells));
		}
		const std::shared_ptr<EntityPos> spReserved = m_Unit.GetReservedPosition();
		if (spReserved && (!m_spReserved || *spReserved != *m_spReserved))
			m_vecEvents.push_back("reserve " + CellText(*spReserved) + " cells=" + std::to_string(cells));
		m_spReserved = spReserved;
	}

	std::vector<std::string> m_vecEvents;

private:
	const CSteppingWorld& m_World;
	const CProbeUnit& m_Unit;
	uint32_t m_uFacing;
	EntityPos m_Position;
	std::shared_ptr<EntityPos> m_spReserved;
};
}

// A worker walks over a hill one level high, diagonally up, across and down,
// onto a transport pad, jumps to the pad paired with it, turns round and
// takes one more step. Every step reserves its cell first and holds two
// cells until it enters the new one.
TEST(ScriptedWalkTest, AWorkerCrossesAHillAndJumpsBetweenPads)
{
	CSteppingWorld world(24, 24, 8, 2);
	world.SetBlock(4, 9, 3, eBlockDirt);
	world.SetBlock(5, 10, 3, eBlockDirt);
	world.m_WorldMap.GetBlockAt(2, 6, 12)->SetSprite(eSpriteTransportPad);
	world.m_WorldMap.GetBlockAt(2, 16, 12)->SetSprite(eSpriteTransportPad);

	auto spWorker = world.AddUnit(4, 8, true, "Worker");
	spWorker->m_uFacing = eGridDirectionDownRight;
	spWorker->AddTask(MakeQueueTask(eActionMove, eGridDirectionDownRight, true, false));
	spWorker->AddTask(MakeQueueTask(eActionMove, eGridDirectionDownRight));
	spWorker->AddTask(MakeQueueTask(eActionMove, eGridDirectionDownRight, false, true));
	spWorker->AddTask(MakeQueueTask(eActionMove, eGridDirectionDownRight));
	EntityTask jump = MakeQueueTask(eActionMoveTransporter, eGridDirectionDownRight);
	jump.target = std::make_shared<EntityPos>(16, 12, 2);
	spWorker->AddTask(jump);
	spWorker->AddTask(MakeQueueTask(eActionMove, eGridDirectionUp));

	CWalkRecorder recorder(world, *spWorker);
	for (int tick = 0; tick < 400 && (spWorker->HasTasks() || spWorker->IsStepAnimating()); ++tick)
	{
		world.Tick();
		recorder.Observe();
		ASSERT_EQ(CheckEntityInvariants(world.m_EntityManager), "") << "tick " << tick;
		ASSERT_LE(std::abs(spWorker->GetDrawOffsetX()), 32);
		ASSERT_LE(std::abs(spWorker->GetDrawOffsetY()), 16);
	}

	const std::vector<std::string> expected = {
		"reserve 4,9,3 cells=2",  "enter 4,9,3 cells=1",   "reserve 5,10,3 cells=2", "enter 5,10,3 cells=1",
		"reserve 5,11,2 cells=2", "enter 5,11,2 cells=1",  "reserve 6,12,2 cells=2", "enter 6,12,2 cells=1",
		"enter 16,12,2 cells=1",  "turn 2",                "turn 5",                 "turn 0",
		"reserve 16,10,2 cells=2", "enter 16,10,2 cells=1",
	};
	EXPECT_EQ(recorder.m_vecEvents, expected);
	EXPECT_FALSE(spWorker->HasTasks());
	EXPECT_EQ(spWorker->GetPosition(), EntityPos(16, 10, 2));
	EXPECT_EQ(world.m_SFX.Count("PlaySoundEffect 5 16,12,2"), 1u);
}
