/*
 * Checks how a game comes to start: the power core and the friendly spawn points are registered,
 * RegistrationComplete begins play, and a new game then has a Worker on each point where the spawn
 * succeeds. The fixture does this by hand on a 16 by 16 test world, while the last test uses a
 * generated map where RegisterSpecialBlocks makes the registrations. Results are read back from
 * the entity manager's player list, whose order must follow the order of registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RulesTestSupport.h"
#include "tests/units/support/UnitTestWorld.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "units/manager/EntityManager.h"
#include "world/WorldMap.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	std::vector<EntityPos> PlayerUnitPositions(const CEntityManager& manager)
	{
		std::vector<EntityPos> positions;
		for (const auto& spEntity : manager.GetPlayerEntities())
			positions.push_back(spEntity->GetPosition());
		return positions;
	}

	class GameLogicSpawnTests : public ::testing::Test
	{
	protected:
		CUnitTestWorld m_World{16, 16};
		CGameLogic& Logic() { return m_World.m_GameLogic; }
		CEntityManager& Manager() { return m_World.m_EntityManager; }
	};

	TEST_F(GameLogicSpawnTests, ANewGameGetsAWorkerAtEachFriendlySpawnPoint)
	{
		Logic().RegisterPlayerPowerCore(m_World.Ground(8, 8));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(3, 4));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(5, 7));
		Logic().RegistrationComplete();
		EXPECT_TRUE(Logic().IsRunning());
		EXPECT_EQ(PlayerUnitPositions(Manager()), (std::vector<EntityPos>{m_World.Ground(3, 4), m_World.Ground(5, 7)}));
		for (const auto& spEntity : Manager().GetPlayerEntities())
			EXPECT_EQ(spEntity->GetName(), "Worker");
		EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatUnitsGained], 2u);
	}

	TEST_F(GameLogicSpawnTests, ALoadedGameGetsNoStartingWorkers)
	{
		// The loaded flag has to be set before RegistrationComplete, the step that would hand out
		// workers. The core and the points match the test above, so the flag alone makes the
		// difference.
		Logic().SetLoaded(true);
		Logic().RegisterPlayerPowerCore(m_World.Ground(8, 8));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(3, 4));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(5, 7));
		Logic().RegistrationComplete();
		EXPECT_TRUE(Logic().IsRunning());
		EXPECT_TRUE(Manager().GetEntities().empty());
	}

	TEST_F(GameLogicSpawnTests, APointWhereTheSpawnFailsGetsNoWorker)
	{
		Logic().RegisterPlayerPowerCore(m_World.Ground(8, 8));
		Logic().RegisterFriendlySpawnPoint(EntityPos(3, 4, 6)); // thin air
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(5, 7));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(5, 7)); // taken by then
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(6, 2));
		Logic().RegistrationComplete();
		// Four points give two workers: the one at level 6 and the repeat of (5, 7) fail, and
		// neither failure keeps the later points from being served.
		EXPECT_EQ(PlayerUnitPositions(Manager()), (std::vector<EntityPos>{m_World.Ground(5, 7), m_World.Ground(6, 2)}));
	}

	// The way into play of a new world: generated, the drop ship placed, its
	// special blocks registered.
	TEST(GameLogicGeneratedWorldTests, RegisteringANewWorldStartsPlayWithAWorkerPerSpawnPoint)
	{
		constexpr uint32_t kLevels = 24;
		constexpr uint32_t kColumns = 256;
		constexpr uint32_t kRows = 512;
		CWorldMap world;
		world.SetWorldSize(kLevels, kColumns, kRows);
		CWorldGenerator generator(world, GetDataFolder());
		generator.GenerateFromSeed(kLevels, kColumns, kRows, 4242, 1);
		uint32_t level = 0;
		ASSERT_TRUE(PlaceDropship(world, kColumns / 2, kRows / 2, level, GetDataFolder()));

		// Wired as the game screen wires them.
		struct GameObjects
		{
			// Members are built in this order, so rules gets the address of a manager that is not
			// constructed yet and can do no more than store it. manager comes last and receives
			// finished teams and rules.
			CTeam player{true};
			CTeam humans{false};
			CGameLogic rules;
			CEntityManager manager;
			explicit GameObjects(CWorldMap* pWorld)
				: rules(pWorld, &manager, &player), manager(pWorld, &player, &humans, &rules, nullptr)
			{
			}
		} game(&world);
		// Workers are stored in this container as soon as registration ends, so it must have the
		// map's size before RegisterSpecialBlocks runs.
		game.manager.GetEntityContainer().Initialise(kColumns, kRows);
		CGameLogic& rules = game.rules;
		world.RegisterSpecialBlocks(&rules);

		EXPECT_TRUE(rules.IsRunning());
		ASSERT_EQ(rules.GetPlayerPowerCores().size(), 1u);
		EXPECT_EQ(rules.GetPowerCoreBlock(), world.GetBlock(rules.GetPlayerPowerCorePos()));
		EXPECT_EQ(rules.GetPowerCoreBlock()->GetType(), eBlockPowerCore);
		EXPECT_GE(rules.GetFriendlySpawnPoints().size(), 3u);
		// Equal lists mean that no spawn point of the generated map was blocked and that the
		// workers were made in the order of the points.
		EXPECT_EQ(PlayerUnitPositions(game.manager), rules.GetFriendlySpawnPoints());
		EXPECT_FALSE(rules.GetHostileSpawnPoints().empty());
		EXPECT_FALSE(rules.GetEnemyControlCores().empty());
	}
}
