#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/support/BehaviourProbe.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

// What each human class does when its think step finds nothing else to do.
namespace
{
constexpr uint32_t g = 2;
const EntityPos kHome(16, 24, g);
const EntityPos kCore(22, 36, g);

template <typename TUnit>
std::shared_ptr<CBehaviourProbe<TUnit>> Idler(CUnitTestWorld& world, const EntityPos& pos)
{
	auto spUnit = PlaceProbe<TUnit>(world, pos);
	spUnit->GetStats().m_uiCurrentEnergy = spUnit->GetStats().m_uiLevelEnergy;
	spUnit->m_fnPassable = [](const EntityPos& cell) { return cell.z == g; };
	return spUnit;
}

// A human unit that a power core comes within reach of goes for it instead of
// idling.
template <typename TUnit>
void ExpectSeeksTheCore()
{
	CUnitTestWorld world(32, 48);
	auto spUnit = Idler<TUnit>(world, kHome);
	spUnit->m_Core = PowerCoreTarget{true, kCore};
	spUnit->RunAIBehaviour();
	EXPECT_TRUE(spUnit->Called("AddMiningTargets 22,36,2"));
	EXPECT_EQ(spUnit->CountStartingWith("FindPowerCore"), 1u);
	EXPECT_TRUE(spUnit->Tasks().empty());
	EXPECT_EQ(spUnit->ActionDelay(), 0u);
}

// Left alone, a human unit idles: it turns, steps forward and wanders, and
// waits 5 thinks after each choice. It looks for the power core only once,
// as it never moves here.
template <typename TUnit>
void ExpectIdlesWhenLeftAlone()
{
	CUnitTestWorld world(32, 48);
	auto spUnit = Idler<TUnit>(world, kHome);
	spUnit->Facing() = 2;
	size_t turns = 0;
	size_t walks = 0;
	SRand(77);
	for (int think = 0; think < 60; ++think)
	{
		spUnit->Tasks().clear();
		spUnit->ActionDelay() = 0;
		spUnit->RunAIBehaviour();
		EXPECT_EQ(spUnit->ActionDelay(), 5u);
		for (const EntityTask& task : spUnit->Tasks())
			if (task.action == eActionTurnLeft || task.action == eActionTurnRight)
				++turns;
	}
	walks = spUnit->CountStartingWith("SetMoveTarget");
	EXPECT_GT(turns, 0u);
	EXPECT_GT(walks, 0u);
	EXPECT_EQ(spUnit->CountStartingWith("FindPowerCore"), 1u);
	EXPECT_EQ(spUnit->CountStartingWith("AddMiningTargets"), 0u);
}
}

TEST(HumanBehaviourTest, TroopersAndHeaviesSeekAPowerCoreInReach)
{
	ExpectSeeksTheCore<CTestEntity>();
	ExpectSeeksTheCore<CHumanHeavyEntity>();
	ExpectSeeksTheCore<CHumanEngineerEntity>();
}

TEST(HumanBehaviourTest, HumansLeftAloneIdle)
{
	ExpectIdlesWhenLeftAlone<CTestEntity>();
	ExpectIdlesWhenLeftAlone<CHumanHeavyEntity>();
	ExpectIdlesWhenLeftAlone<CHumanEngineerEntity>();
}

// The engineer's first care is an injured ally in sight, before any core.
TEST(HumanBehaviourTest, TheEngineerHealsBeforeItAttacks)
{
	CUnitTestWorld world(32, 48);
	LightAndRevealGround(world);
	auto spEngineer = Idler<CHumanEngineerEntity>(world, EntityPos(6, 20, g));
	spEngineer->GetStats().m_uiLevelPerception = 10;
	spEngineer->m_Core = PowerCoreTarget{true, kCore};
	spEngineer->m_bAllyPathFound = true;
	auto spAlly = PlaceProbe<CTestEntity>(world, EntityPos(9, 20, g));
	spAlly->GetStats().m_uiCurrentHealth = spAlly->GetStats().m_uiLevelHealth / 2;

	spEngineer->RunAIBehaviour();
	EXPECT_TRUE(spEngineer->Called("PlanPathToAlly 9,20,2"));
	ASSERT_EQ(spEngineer->Tasks().size(), 1u);
	EXPECT_EQ(spEngineer->Tasks().back().action, eActionHealAlly);
	EXPECT_EQ(spEngineer->CountStartingWith("FindPowerCore"), 0u);
	EXPECT_EQ(spAlly->m_vecCalls, std::vector<std::string>{"SetAlerted on"});
	EXPECT_EQ(spEngineer->ActionDelay(), 0u);
}

// An ally it cannot reach does not hold the engineer back in that think.
TEST(HumanBehaviourTest, AnEngineerThatCannotReachItsAllySeeksTheCore)
{
	CUnitTestWorld world(32, 48);
	LightAndRevealGround(world);
	auto spEngineer = Idler<CHumanEngineerEntity>(world, EntityPos(6, 20, g));
	spEngineer->GetStats().m_uiLevelPerception = 10;
	spEngineer->m_Core = PowerCoreTarget{true, kCore};
	auto spAlly = PlaceProbe<CTestEntity>(world, EntityPos(9, 20, g));
	spAlly->GetStats().m_uiCurrentHealth = 1;

	spEngineer->RunAIBehaviour();
	EXPECT_EQ(spEngineer->m_vecCalls,
	          (std::vector<std::string>{"PlanPathToAlly 9,20,2", "FindPowerCore 6,20,2 10", "AddMiningTargets 22,36,2"}));
	EXPECT_TRUE(spAlly->m_vecCalls.empty());
}

// The player's units do nothing on their own.
TEST(HumanBehaviourTest, AlienUnitsHaveNoBehaviourOfTheirOwn)
{
	CUnitTestWorld world(32, 48);
	const EntityPos at(16, 24, g);
	std::vector<std::shared_ptr<CBaseEntity>> aliens = {
		std::make_shared<CBehaviourProbe<CAlienWorkerEntity>>(at), std::make_shared<CBehaviourProbe<CAlienScoutEntity>>(at),
		std::make_shared<CBehaviourProbe<CAlienWarriorEntity>>(at), std::make_shared<CBehaviourProbe<CAlienSupportEntity>>(at)};
	for (const auto& spAlien : aliens)
	{
		world.m_EntityManager.AddEntity(spAlien, &world.m_PlayerTeam, false);
		spAlien->RunAIBehaviour();
		EXPECT_FALSE(spAlien->HasTasks()) << spAlien->GetName();
		EXPECT_FALSE(spAlien->IsActionTimerRunning()) << spAlien->GetName();
	}
}
