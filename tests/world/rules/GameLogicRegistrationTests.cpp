/*
 * Checks how CGameLogic collects the special positions of a world and when play may start.
 * Registration calls fill separate lists, which ListsOf copies into one map so that a test can see
 * both the list that changed and those that must not. Sites with a countdown draw it from the
 * shared random generator, so their test replays the same seed. RegistrationComplete comes after
 * the registrations: it needs a friendly spawn point and a player power core, and ends the process
 * with exit code 3 if either is absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "platform/Random.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	// Drops the countdowns, which are random, so that the sites can be compared by position like
	// the plain lists.
	std::vector<EntityPos> PositionsOf(const std::vector<CountdownSite>& sites)
	{
		std::vector<EntityPos> positions;
		for (const CountdownSite& site : sites)
			positions.push_back(site.m_pos);
		return positions;
	}

	// Every registry list by name.
	std::map<std::string, std::vector<EntityPos>> ListsOf(const CGameLogic& logic)
	{
		std::map<std::string, std::vector<EntityPos>> lists;
		lists["hostile spawn"] = PositionsOf(logic.GetHostileSpawnPoints());
		lists["friendly spawn"] = logic.GetFriendlySpawnPoints();
		lists["power core"] = logic.GetPlayerPowerCores();
		lists["portable core"] = logic.GetPortablePowerCores();
		lists["transport pad"] = logic.GetLongRangeTransportPads();
		// Copied through iterators because this container is not a vector; it keeps its entries
		// sorted and without duplicates, unlike the lists around it.
		lists["control core"] = std::vector<EntityPos>(logic.GetEnemyControlCores().begin(), logic.GetEnemyControlCores().end());
		lists["alarm core"] = logic.GetEnemyAlarmCores();
		for (const QueuedExplosion& explosion : logic.GetQueuedExplosions())
			lists["explosive"].push_back(explosion.m_pos);
		// Indexing a map creates the entry, so the name is present even when no explosion is
		// queued. Without it the loops over the map would skip this list, and a registration that
		// added nothing would go unnoticed.
		lists["explosive"];
		lists["biomass tree"] = PositionsOf(logic.GetBiomassTrees());
		lists["healing totem"] = PositionsOf(logic.GetHealingTotems());
		lists["sensor platform"] = logic.GetSensorPlatforms();
		lists["biomass silo"] = logic.GetSiloPositions(eResourceBiomass);
		lists["dirt silo"] = logic.GetSiloPositions(eResourceDirt);
		lists["sand silo"] = logic.GetSiloPositions(eResourceSand);
		lists["ice silo"] = logic.GetSiloPositions(eResourceIce);
		lists["stone silo"] = logic.GetSiloPositions(eResourceStone);
		lists["minerals silo"] = logic.GetSiloPositions(eResourceMinerals);
		lists["rare minerals silo"] = logic.GetSiloPositions(eResourceRareMinerals);
		lists["human sensor"] = logic.GetHumanSensorPlatforms();
		return lists;
	}

	using RegisterFunction = void (CGameLogic::*)(const EntityPos&);

	// The name must equal a key used in ListsOf. With a name that matches none, the list that was
	// filled is taken for a foreign one and fails the check for emptiness.
	struct RegistrationCase
	{
		RegisterFunction fnRegister;
		const char* pszList;
	};

	// Each registration operation and the one list it fills (the snow silo
	// fills the ice silos).
	const RegistrationCase kRegistrationCases[] = {
		{&CGameLogic::RegisterHostileSpawnPoint, "hostile spawn"},
		{&CGameLogic::RegisterFriendlySpawnPoint, "friendly spawn"},
		{&CGameLogic::RegisterPlayerPowerCore, "power core"},
		{&CGameLogic::RegisterPortablePowerCore, "portable core"},
		{&CGameLogic::RegisterLongRangeTransportPad, "transport pad"},
		{&CGameLogic::RegisterEnemyControlPoint, "control core"},
		{&CGameLogic::RegisterEnemyAlarmPoint, "alarm core"},
		{&CGameLogic::RegisterExplosive, "explosive"},
		{&CGameLogic::RegisterBiomassTree, "biomass tree"},
		{&CGameLogic::RegisterHealingTotem, "healing totem"},
		{&CGameLogic::RegisterSensorPlatform, "sensor platform"},
		{&CGameLogic::RegisterBiomassVat, "biomass silo"},
		{&CGameLogic::RegisterDirtVat, "dirt silo"},
		{&CGameLogic::RegisterSandVat, "sand silo"},
		{&CGameLogic::RegisterSnowVat, "ice silo"},
		{&CGameLogic::RegisterStoneVat, "stone silo"},
		{&CGameLogic::RegisterMineralsVat, "minerals silo"},
		{&CGameLogic::RegisterRareMineralsVat, "rare minerals silo"},
		{&CGameLogic::RegisterHumanSensorPlatform, "human sensor"},
	};

	TEST(GameLogicRegistrationTests, EachRegistrationAppendsToItsOwnList)
	{
		const EntityPos first(7, 9, 3);
		// Sorts ahead of the first position by its smaller x, 2 against 7, although its y and
		// level are larger. That makes position order the reverse of registration order, so the
		// sorted control cores can be told from a list that appends.
		const EntityPos second(2, 30, 5);
		for (const RegistrationCase& c : kRegistrationCases)
		{
			SCOPED_TRACE(c.pszList);
			// A new team and rules object for every case, so that entries of an earlier
			// registration cannot show up in the lists checked here.
			CTeam team(true);
			CGameLogic logic(nullptr, nullptr, &team);
			(logic.*c.fnRegister)(first);
			(logic.*c.fnRegister)(second);
			for (const auto& list : ListsOf(logic))
			{
				SCOPED_TRACE(list.first);
				if (list.first != c.pszList)
					EXPECT_TRUE(list.second.empty());
				else if (list.first == "control core")
					EXPECT_EQ(list.second, (std::vector<EntityPos>{second, first})); // in position order
				else
					EXPECT_EQ(list.second, (std::vector<EntityPos>{first, second}));
			}
		}
	}

	TEST(GameLogicRegistrationTests, OnlyTheEnemyControlCoresRefuseDuplicates)
	{
		CTeam team(true);
		CGameLogic logic(nullptr, nullptr, &team);
		const EntityPos pos(4, 4, 4);
		logic.RegisterEnemyControlPoint(pos);
		logic.RegisterEnemyControlPoint(pos);
		logic.RegisterStoneVat(pos);
		logic.RegisterStoneVat(pos);
		logic.RegisterFriendlySpawnPoint(pos);
		logic.RegisterFriendlySpawnPoint(pos);
		EXPECT_EQ(logic.GetEnemyControlCores().size(), 1u);
		EXPECT_EQ(logic.GetSiloCount(eResourceStone), 2u);
		// Two vats on the same cell count as two silos: 50 + 2 * 150 = 350. Registering a cell
		// twice therefore raises the capacity twice.
		EXPECT_EQ(logic.GetStorageCapacity(eResourceStone), 350u);
		EXPECT_EQ(logic.GetFriendlySpawnPoints().size(), 2u);
	}

	// The countdown lies between uiBase and uiBase + uiSpread, both included: 3000 to 5000 for
	// hostile spawn points, 200 to 600 for biomass trees, 40 to 60 for healing totems.
	struct CountdownCase
	{
		RegisterFunction fnRegister;
		std::function<const std::vector<CountdownSite>&(const CGameLogic&)> fnList;
		uint32_t uiBase;
		uint32_t uiSpread;
	};

	TEST(GameLogicRegistrationTests, SitesStartWithARandomCountdown)
	{
		const CountdownCase kCases[] = {
			{&CGameLogic::RegisterHostileSpawnPoint, &CGameLogic::GetHostileSpawnPoints, 3000, 2000},
			{&CGameLogic::RegisterBiomassTree, &CGameLogic::GetBiomassTrees, 200, 400},
			{&CGameLogic::RegisterHealingTotem, &CGameLogic::GetHealingTotems, 40, 20},
		};
		for (const CountdownCase& c : kCases)
		{
			SCOPED_TRACE(c.uiBase);
			CTeam team(true);
			CGameLogic logic(nullptr, nullptr, &team);
			// Seeded after the rules object is built, so that the first number drawn belongs to
			// the first registration.
			SRand(77);
			for (uint32_t i = 0; i < 50; ++i)
				(logic.*c.fnRegister)(EntityPos(i, 0, 1));
			// Replays the same sequence against the stored sites. This works while a registration
			// draws exactly one number and the list keeps registration order; an additional draw
			// would shift the countdowns that follow.
			SRand(77);
			for (const CountdownSite& site : c.fnList(logic))
				EXPECT_EQ(site.m_uiCountdown, c.uiBase + static_cast<uint32_t>(Rand()) % (c.uiSpread + 1));
		}
	}

	TEST(GameLogicRegistrationTests, ExplosivesWaitOneHundredTicksWithStrengthForty)
	{
		CTeam team(true);
		CGameLogic logic(nullptr, nullptr, &team);
		logic.RegisterExplosive({3, 4, 5});
		// Stops the test here if the queue is empty, since front() on an empty container is
		// undefined.
		ASSERT_EQ(logic.GetQueuedExplosions().size(), 1u);
		EXPECT_EQ(logic.GetQueuedExplosions().front().m_uiDelay, 100u);
		EXPECT_EQ(logic.GetQueuedExplosions().front().m_uiStrength, 40u);
	}

	TEST(GameLogicRegistrationTests, ANewRulesObjectIsIdle)
	{
		CTeam team(true);
		CGameLogic logic(nullptr, nullptr, &team);
		EXPECT_FALSE(logic.IsRunning());
		EXPECT_FALSE(logic.IsLoaded());
		// Until a landing position is set the getter returns an invalid one, so callers have to
		// test it with IsValidEntityPos.
		EXPECT_FALSE(IsValidEntityPos(logic.GetLandingPosition()));
		EXPECT_EQ(logic.GetPowerCoreBlock(), nullptr);
		EXPECT_EQ(logic.GetSFXInterface(), nullptr);
		for (const auto& list : ListsOf(logic))
			EXPECT_TRUE(list.second.empty()) << list.first;
	}

	TEST(GameLogicRegistrationTests, CompletionStartsPlayAndFindsThePowerCoreBlock)
	{
		// A real world is needed here because completion looks up the block of the power core; the
		// tests that just register pass a null world.
		CWorldMap world;
		ASSERT_TRUE(world.AllocateWorld(6, 16, 16));
		CTeam team(true);
		CGameLogic logic(&world, nullptr, &team);
		logic.SetLoaded(true);
		logic.RegisterFriendlySpawnPoint({1, 1, 2});
		logic.RegisterPlayerPowerCore({5, 6, 3});
		logic.RegisterPlayerPowerCore({8, 8, 3});
		logic.RegistrationComplete();
		EXPECT_TRUE(logic.IsRunning());
		// The first registered core counts, not the later one at (8,8,3). GetBlockAt takes the
		// level first, so position (5,6,3) becomes (3, 5, 6).
		EXPECT_EQ(logic.GetPowerCoreBlock(), world.GetBlockAt(3, 5, 6));
		EXPECT_EQ(logic.GetPlayerPowerCorePos(), EntityPos(5, 6, 3));
	}

	class GameLogicDeathTests : public ::testing::Test
	{
	protected:
		// The threadsafe style starts the test program anew for the child process instead of
		// carrying on from a bare fork, which is unreliable once other threads are running.
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(GameLogicDeathTests, AWorldWithoutAFriendlySpawnPointCannotBePlayed)
	{
		// The statement runs in a child process, so the exit does not end the test run. The power
		// core is registered to leave the spawn point as the one thing lacking; the text is
		// matched against the child's error output.
		EXPECT_EXIT(
			{
				CTeam team(true);
				CGameLogic logic(nullptr, nullptr, &team);
				logic.RegisterPlayerPowerCore({5, 6, 3});
				logic.RegistrationComplete();
			},
			::testing::ExitedWithCode(3), "no friendly spawn point");
	}

	TEST_F(GameLogicDeathTests, AWorldWithoutAPlayerPowerCoreCannotBePlayed)
	{
		EXPECT_EXIT(
			{
				CTeam team(true);
				CGameLogic logic(nullptr, nullptr, &team);
				logic.RegisterFriendlySpawnPoint({5, 6, 3});
				logic.RegistrationComplete();
			},
			::testing::ExitedWithCode(3), "no player power core");
	}

	// Unlike GetPowerCoreBlock, which returns null on a new object, this getter has no value for
	// "none" and exits. The message is compared with its member name, so renaming that in the text
	// breaks the test.
	TEST_F(GameLogicDeathTests, AskingForThePowerCoreBeforeOneIsRegisteredEndsTheProcess)
	{
		EXPECT_EXIT(
			{
				CTeam team(true);
				const CGameLogic logic(nullptr, nullptr, &team);
				logic.GetPlayerPowerCorePos();
			},
			::testing::ExitedWithCode(3), "GetPlayerPowerCorePos called but m_lstPlayerPowerCores was empty!");
	}
}
