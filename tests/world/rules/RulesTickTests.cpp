/*
 * Runs the game rules tick by tick on small test worlds and checks what a tick does, when and in
 * which order. A fixture builds a running game around a power core; tests register sites, change
 * blocks, call Update a set number of times and compare the rules' queries and the recorded screen
 * calls. Countdowns hold random parts, so tests choose a seed right before a registration to make
 * them exact. The longest test records the rules' state inside each callback to show which steps
 * have already run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "RulesTestUnits.h"
#include "platform/Random.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/units/support/UnitTestWorld.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/manager/EntityManager.h"
#include "world/GridGeometry.h"
#include "world/PlayStatistics.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	constexpr uint32_t kSize = 24;

	// The size test comes first because the subtraction in the compare would wrap around for a
	// text shorter than the ending.
	bool EndsWith(const std::string& text, const std::string& end)
	{
		return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
	}

	// A running game on a small flat world: the player's power core in the
	// middle, no starting workers.
	class RulesTickTests : public ::testing::Test
	{
	protected:
		// SetLoaded must come before RegistrationComplete, or the spawn point at (2, 2) would get
		// a starting worker and the tests that expect an empty world would fail. The landing
		// position differs from the core's, so a test can tell which of the two a call reports.
		RulesTickTests()
		{
			m_World.SetBlock(12, 12, m_World.m_uGroundLevel, eBlockPowerCore);
			Logic().SetLoaded(true);
			Logic().SetLandingPosition(EntityPos(17, 16, m_World.m_uGroundLevel));
			Logic().RegisterPlayerPowerCore(Core());
			Logic().RegisterFriendlySpawnPoint(m_World.Ground(2, 2));
			Logic().RegistrationComplete();
		}

		CGameLogic& Logic() { return m_World.m_GameLogic; }
		CEntityManager& Manager() { return m_World.m_EntityManager; }
		CWorldMap& Map() { return m_World.m_WorldMap; }
		// Dereferences the map's answer without a check, so the position must lie inside the
		// world.
		CWorldBlock& Block(const EntityPos& pos) { return *Map().GetBlock(pos); }
		CWorldBlock& CoreBlock() { return Block(Core()); }
		EntityPos Core() const { return m_World.Ground(12, 12); }

		void Tick(uint32_t count = 1)
		{
			for (uint32_t i = 0; i < count; ++i)
				Logic().Update();
		}

		size_t HumanCount() const
		{
			return m_World.m_EntityManager.GetEntities().size() - m_World.m_EntityManager.GetPlayerEntities().size();
		}

		// Changes the map alone. The rules learn of a tree, totem or explosive through the
		// matching Register call, which lets tests register a site that has no sprite.
		void PlaceSprite(const EntityPos& pos, EWorldSprites sprite) { Block(pos).SetSprite(sprite); }

		CUnitTestWorld m_World{kSize, kSize};
	};

	// ---- the order of the steps ----------------------------------------------------

	// What the steps of a tick leave behind, read through the rules' own
	// queries. Every step of the tick changes one of these on the tick the
	// scenario below builds.
	struct RulesState
	{
		size_t uiHumans = 0;       // step 1 spawns
		uint32_t uiTree = 0;       // step 2 counts down
		uint32_t uiTotem = 0;      // step 3 counts down
		size_t uiExplosions = 0;   // step 4 sets off
		uint32_t uiShip = 0;       // step 5 counts down
		uint32_t uiRepair = 0;     // step 7 counts
		uint32_t uiTip = 0;        // step 8 counts down
		uint32_t uiCycle = 0;      // step 9 counts
		uint32_t uiAlertAge = 0;   // step 10 ages
		uint32_t uiSinceHit = 0;   // step 6 resets, step 11 counts
		uint32_t uiAlarm = 0;      // step 12 counts down
		bool bWatch = false;       // step 13 switches
	};

	// Reads the first entry of each registry and gives 0 for an empty one, so a 0 can mean either
	// no entry or a countdown that has run out. The scenario below therefore checks the values
	// before the decisive tick too.
	RulesState ReadState(CUnitTestWorld& world)
	{
		CGameLogic& logic = world.m_GameLogic;
		RulesState state;
		state.uiHumans = world.m_EntityManager.GetEntities().size() - world.m_EntityManager.GetPlayerEntities().size();
		state.uiTree = logic.GetBiomassTrees().empty() ? 0 : logic.GetBiomassTrees().front().m_uiCountdown;
		state.uiTotem = logic.GetHealingTotems().empty() ? 0 : logic.GetHealingTotems().front().m_uiCountdown;
		state.uiExplosions = logic.GetQueuedExplosions().size();
		state.uiShip = logic.GetSupplyShipCountdown();
		state.uiRepair = logic.GetCoreRepairCounter();
		state.uiTip = logic.GetGameTips().GetTicksToNextTip();
		state.uiCycle = logic.GetCycleTick();
		state.uiAlertAge = logic.GetCoreAttackAlerts().empty() ? 0 : logic.GetCoreAttackAlerts().front().m_uiAge;
		state.uiSinceHit = logic.GetTicksSinceCoreHit();
		state.uiAlarm = logic.GetBaseAlarms().empty() ? 0 : logic.GetBaseAlarms().front().m_uiCountdown;
		state.bWatch = logic.IsCloseCallWatchOn();
		return state;
	}

	struct StateCall
	{
		std::string strCall;
		RulesState state;
	};

	// Records the rules' state at each call of the steps that report to the
	// game screen, so that each call shows which steps have run before it.
	class CStateRecordingSFX : public CRecordingSFX
	{
	public:
		explicit CStateRecordingSFX(CUnitTestWorld& world) : CRecordingSFX(&world.m_WorldMap), m_World(world) {}

		void CreateResourceParticles(const EntityPos& pos) override { Note("CreateResourceParticles", pos); }
		void CreateExplosion(const EntityPos& pos, uint32_t) override { Note("CreateExplosion", pos); }
		void OnPowercoreUnderAttack(const EntityPos& pos) override { Note("OnPowercoreUnderAttack", pos); }
		void AddEventMessage(const std::string& text, uint32_t) override
		{
			// The text of a tip is drawn at random, so all tips are recorded under the one name
			// "Tip"; other messages keep their own text.
			m_vecStates.push_back({text.rfind("TIP: ", 0) == 0 ? "Tip" : text, ReadState(m_World)});
		}
		void OnDayNightChanged(bool bDay) override
		{
			m_vecStates.push_back({bDay ? "Day" : "Night", ReadState(m_World)});
		}

		std::vector<StateCall> m_vecStates;

	private:
		// The state is read while the rules are still inside the step that made the call. That is
		// what shows the order: earlier steps have left their mark, later ones have not.
		void Note(const char* pszCall, const EntityPos&) { m_vecStates.push_back({pszCall, ReadState(m_World)}); }

		// A reference to the fixture's world, which outlives the recorder because the recorder is
		// a local of the test body.
		CUnitTestWorld& m_World;
	};

	// The statistics raised by the last step, with the state at the time.
	class CStateRecordingStatistics : public CRecordingStatistics
	{
	public:
		explicit CStateRecordingStatistics(CUnitTestWorld& world) : m_World(world) {}
		void AddToStatistic(const char* szName, int32_t iAmount) override
		{
			// The base class still records the amount; the state is added on top of that.
			CRecordingStatistics::AddToStatistic(szName, iAmount);
			m_vecStates.push_back({szName, ReadState(m_World)});
		}
		std::vector<StateCall> m_vecStates;

	private:
		CUnitTestWorld& m_World;
	};

	// Joins calls of the same name that directly follow each other, so a tree that grows several
	// plants counts as one entry. A name that comes back after another one is listed again: A, A,
	// B, A gives A, B, A.
	std::vector<std::string> CallNames(const std::vector<StateCall>& calls)
	{
		std::vector<std::string> names;
		for (const StateCall& call : calls)
			if (names.empty() || names.back() != call.strCall)
				names.push_back(call.strCall);
		return names;
	}

	// Runs 11,999 quiet ticks, with the sites registered on the way so that they all come due
	// together, and then examines tick 12,000 alone. Moving a step of Update changes at least one
	// of the states compared here.
	TEST_F(RulesTickTests, TheStepsOfATickRunInTheirOrder)
	{
		constexpr uint32_t kTick = 12000; // the first tip of the game
		CStateRecordingSFX sfx(m_World);
		Logic().SetSFXInterface(&sfx);
		m_World.m_WorldMap.SetBiomeLookup([](uint32_t, uint32_t) { return eBiomeJungle; });
		// Dusk begins with tick kTick.
		Logic().InitialiseDayNightCycle(20000, 40000, 20000 - (kTick - 1));

		const EntityPos spawnPoint = m_World.Ground(3, 3);
		const EntityPos tree = m_World.Ground(6, 18);
		const EntityPos totem = m_World.Ground(20, 4);
		const EntityPos explosive = m_World.Ground(18, 18);
		const EntityPos marker = m_World.Ground(20, 20);
		PlaceSprite(tree, eSpriteBiomassTree);
		// Without light the tree would not seed, and the step would leave no call to observe.
		Block(tree).SetLampLight(1);
		PlaceSprite(totem, eSpriteHealingTotem);

		// Each site is registered so that it acts on kTick: the spawn point
		// with countdown 3000, the tree with 200, the explosive with its 100
		// ticks of delay; the totem is counting down then.
		for (uint32_t done = 0; done < kTick - 1; ++done)
		{
			// done counts the finished ticks, so a site registered here is first counted on tick
			// done + 1. For the spawn point that is 9001, and a countdown of 3000 then ends on
			// tick 12,000.
			if (done == kTick - 3000)
			{
				// The countdown is 3000 plus a draw modulo 2001; a remainder of 0 makes it exactly
				// 3000.
				SeedSoNextDrawGives(2001, 0);
				Logic().RegisterHostileSpawnPoint(spawnPoint);
			}
			if (done == kTick - 200)
			{
				SeedSoNextDrawGives(401, 0);
				Logic().RegisterBiomassTree(tree);
			}
			// One tick earlier than a countdown of 100 would need, because an explosive goes off
			// on the 101st tick after its registration: 11,899 + 101 = 12,000.
			if (done == kTick - 101)
				Logic().RegisterExplosive(explosive);
			// Still has time left on tick 12,000. It stays in the queue so that the count goes
			// from 2 to 1 when the other one has gone off.
			if (done == kTick - 50)
				Logic().RegisterExplosive(marker);
			if (done == kTick - 10)
			{
				// A remainder of 20 makes the totem's countdown 40 + 20 = 60. Nine more ticks
				// follow before the check, which leaves 51, the alert at age 9 and the alarm at
				// 300 - 9 = 291.
				SeedSoNextDrawGives(21, 20);
				Logic().RegisterHealingTotem(totem);
				Logic().RaiseCoreAttackAlert(Core());
				Logic().RefreshBaseAlarm(0, 0);
			}
			Tick();
		}
		// No call may have come earlier, so whatever is recorded from here on belongs to tick
		// 12,000.
		ASSERT_TRUE(sfx.m_vecStates.empty());
		// Set just before the decisive tick, so that the core step first sees the drop from 100 to
		// 90 on that tick.
		CoreBlock().SetIntegrity(90);
		// Fixes the draws of the tick. The tree has to grow at least one plant with them, or the
		// first expected call would not be made.
		SRand(4);

		const RulesState before = ReadState(m_World);
		EXPECT_EQ(before.uiHumans, 0u);
		EXPECT_EQ(before.uiTree, 1u);
		EXPECT_EQ(before.uiTotem, 51u);
		EXPECT_EQ(before.uiExplosions, 2u);
		EXPECT_EQ(before.uiShip, 1u);
		// The repair counter starts over every 20 ticks, and 11,999 leaves a remainder of 19, so
		// the next tick brings a refresh.
		EXPECT_EQ(before.uiRepair, 19u);
		EXPECT_EQ(before.uiTip, 1u);
		// The cycle was started at 20000 - 11,999 = 8001 and has advanced once per tick. It stands
		// on the last tick of the day, and the next one makes it night.
		EXPECT_EQ(before.uiCycle, 20000u);
		EXPECT_EQ(before.uiAlertAge, 9u);
		// The counter stops at 32, so this is its resting value when the core has not been hit
		// lately.
		EXPECT_EQ(before.uiSinceHit, 32u);
		EXPECT_EQ(before.uiAlarm, 291u);

		Tick();

		ASSERT_EQ(CallNames(sfx.m_vecStates), (std::vector<std::string>{"CreateResourceParticles", "CreateExplosion",
		                                                               "OnPowercoreUnderAttack", "Tip", "Night"}));
		// Gives the state at the first call of that name. The default state at the end is not
		// reached, since the assertion above has found all the names asked for.
		const auto stateAt = [&](const std::string& call) {
			for (const StateCall& c : sfx.m_vecStates)
				if (c.strCall == call)
					return c.state;
			return RulesState();
		};

		// Step 2: after the spawn, before the totem.
		const RulesState seeding = stateAt("CreateResourceParticles");
		EXPECT_EQ(seeding.uiHumans, 1u);
		// The tree's countdown has reached 0 but is not restarted until the seeding is over.
		EXPECT_EQ(seeding.uiTree, 0u);
		EXPECT_EQ(seeding.uiTotem, 51u);

		// Step 4: after the tree and the totem, before the ship.
		const RulesState blast = stateAt("CreateExplosion");
		EXPECT_GE(blast.uiTree, 200u);
		EXPECT_EQ(blast.uiTotem, 50u);
		// The explosive that is going off still stands in the queue during its own call, next to
		// the marker. By the alert below it has been removed.
		EXPECT_EQ(blast.uiExplosions, 2u);
		EXPECT_EQ(blast.uiShip, 1u);

		// Step 6: after the blast and the ship, before the repair.
		const RulesState alert = stateAt("OnPowercoreUnderAttack");
		EXPECT_EQ(alert.uiExplosions, 1u);
		EXPECT_EQ(alert.uiShip, 0u);
		EXPECT_EQ(alert.uiRepair, 19u);
		EXPECT_EQ(alert.uiTip, 1u);

		// Step 8: after the repair and the alert, before the cycle.
		const RulesState tip = stateAt("Tip");
		EXPECT_EQ(tip.uiRepair, 0u);
		// The hit was noticed in step 6, which set the counter to 0; step 11 has not raised it
		// yet.
		EXPECT_EQ(tip.uiSinceHit, 0u);
		EXPECT_EQ(tip.uiTip, 0u);
		EXPECT_EQ(tip.uiCycle, 20000u);

		// Step 9: after the tip, before the ageing of alerts and alarms.
		const RulesState night = stateAt("Night");
		// The tip countdown has already been restarted when night falls, whereas during the tip's
		// own call it still stood at 0.
		EXPECT_EQ(night.uiTip, 12000u);
		EXPECT_EQ(night.uiCycle, 20001u);
		EXPECT_EQ(night.uiAlertAge, 9u);
		EXPECT_EQ(night.uiSinceHit, 0u);
		EXPECT_EQ(night.uiAlarm, 291u);

		// Steps 10 to 12 at the end.
		const RulesState after = ReadState(m_World);
		EXPECT_EQ(after.uiAlertAge, 10u);
		EXPECT_EQ(after.uiSinceHit, 1u);
		EXPECT_EQ(after.uiAlarm, 290u);

		// Step 13 comes last: its statistic sees the others done. The core
		// falls to 5 and comes back whole.
		CStateRecordingStatistics statistics(m_World);
		// An integrity of 5 switches the watch on. Nothing is counted until the core is whole
		// again, so the fall and the recovery need a tick each.
		CoreBlock().SetIntegrity(5);
		Tick();
		EXPECT_TRUE(Logic().IsCloseCallWatchOn());
		CoreBlock().SetIntegrity(100);
		const RulesState beforeCloseCall = ReadState(m_World);
		Tick();
		ASSERT_EQ(CallNames(statistics.m_vecStates), (std::vector<std::string>{PlayStatistic::kCloseCalls}));
		const RulesState closeCall = statistics.m_vecStates.front().state;
		EXPECT_EQ(closeCall.uiTip, beforeCloseCall.uiTip - 1);
		EXPECT_EQ(closeCall.uiCycle, beforeCloseCall.uiCycle + 1);
		EXPECT_EQ(closeCall.uiAlertAge, beforeCloseCall.uiAlertAge + 1);
		EXPECT_EQ(closeCall.uiSinceHit, beforeCloseCall.uiSinceHit + 1);
		EXPECT_EQ(closeCall.uiAlarm, beforeCloseCall.uiAlarm - 1);
		// The statistic is raised while the watch is still on; it is switched off right after, as
		// the next line shows.
		EXPECT_TRUE(closeCall.bWatch);
		EXPECT_FALSE(Logic().IsCloseCallWatchOn());
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}

	TEST(RulesTickStartTests, NothingHappensBeforeRegistrationIsComplete)
	{
		CUnitTestWorld world(8, 8);
		world.m_GameLogic.RegisterExplosive(world.Ground(2, 2));
		world.m_GameLogic.RaiseCoreAttackAlert(world.Ground(2, 2));
		// 200 ticks would be enough to set off the explosive and to end the alert, so unchanged
		// values mean that Update does nothing at all before registration is complete.
		for (int tick = 0; tick < 200; ++tick)
			world.m_GameLogic.Update();
		EXPECT_EQ(world.m_GameLogic.GetQueuedExplosions().front().m_uiDelay, 100u);
		EXPECT_EQ(world.m_GameLogic.GetCoreAttackAlerts().front().m_uiAge, 0u);
		EXPECT_EQ(world.m_GameLogic.GetSupplyShipState(), 3u);
		EXPECT_FALSE(world.m_GameLogic.GetSupplyShip());
		EXPECT_TRUE(world.m_SFX.m_vecCalls.empty());
	}

	// ---- hostile spawn points ---------------------------------------------------------

	struct ArrivalCase
	{
		// The kind drawn as a number modulo 10 plus 1: 1 to 5 is a trooper, 6 to 9 an engineer, 10
		// a heavy. The rows take both ends of each range.
		uint32_t uiRoll; // 1 to 10
		EEntityType eType;
	};

	const ArrivalCase kArrivals[] = {
		{1, eEntityHumanTrooper}, {5, eEntityHumanTrooper}, {6, eEntityHumanEngineer},
		{9, eEntityHumanEngineer}, {10, eEntityHumanHeavy},
	};

	TEST(RulesTickSpawnTests, ASpawnPointSendsAHumanOnItsCountdownAndWaitsAgain)
	{
		for (const ArrivalCase& c : kArrivals)
		{
			CUnitTestWorld world(kSize, kSize);
			world.m_GameLogic.SetLoaded(true);
			world.m_GameLogic.RegisterPlayerPowerCore(world.Ground(12, 12));
			world.m_GameLogic.RegisterFriendlySpawnPoint(world.Ground(2, 2));
			world.m_GameLogic.RegistrationComplete();
			const EntityPos point = world.Ground(4, 5);
			SeedSoNextDrawGives(2001, 0);
			world.m_GameLogic.RegisterHostileSpawnPoint(point);
			for (uint32_t tick = 1; tick < 3000; ++tick)
				world.m_GameLogic.Update();
			EXPECT_TRUE(world.m_EntityManager.GetEntities().empty());

			// The countdown's new value is drawn first, then the kind.
			for (uint32_t seed = 1;; ++seed)
			{
				// Looks for a seed whose second draw gives the wanted roll. The first is thrown
				// away here because the rules spend it on the new countdown, and the seed is then
				// set again so that Update sees both draws.
				SRand(seed);
				Rand();
				if (static_cast<uint32_t>(Rand()) % 10 + 1 == c.uiRoll)
				{
					SRand(seed);
					break;
				}
			}
			world.m_GameLogic.Update();
			ASSERT_EQ(world.m_EntityManager.GetEntities().size(), 1u) << c.uiRoll;
			const auto& spHuman = world.m_EntityManager.GetEntities().front();
			EXPECT_EQ(spHuman->GetEntityType(), c.eType) << c.uiRoll;
			EXPECT_EQ(spHuman->GetPosition(), point);
			EXPECT_TRUE(world.m_EntityManager.GetPlayerEntities().empty());
			const uint32_t countdown = world.m_GameLogic.GetHostileSpawnPoints().front().m_uiCountdown;
			// 3000 plus a draw modulo 2001 lies between 3000 and 5000, both included.
			EXPECT_GE(countdown, 3000u);
			EXPECT_LE(countdown, 5000u);
			EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
		}
	}

	TEST_F(RulesTickTests, ASpawnThatFailsStillRestartsTheCountdown)
	{
		// Three levels above the ground there is nothing to stand on, so the spawn fails when the
		// countdown ends on the 3000th tick.
		const EntityPos inTheAir(4, 5, m_World.m_uGroundLevel + 3);
		SeedSoNextDrawGives(2001, 0);
		Logic().RegisterHostileSpawnPoint(inTheAir);
		Tick(3000);
		EXPECT_TRUE(Manager().GetEntities().empty());
		EXPECT_GE(Logic().GetHostileSpawnPoints().front().m_uiCountdown, 3000u);
	}

	TEST_F(RulesTickTests, ACrowdedWorldStopsTheSpawnPointClocks)
	{
		// Uses a world of its own, since the fixture's 24 by 24 cells give room for 576 units and
		// the limit under test is 1500 humans.
		CUnitTestWorld world(40, 40);
		world.m_GameLogic.SetLoaded(true);
		world.m_GameLogic.RegisterPlayerPowerCore(world.Ground(39, 39));
		world.m_GameLogic.RegisterFriendlySpawnPoint(world.Ground(38, 39));
		world.m_GameLogic.RegistrationComplete();
		world.m_GameLogic.RegisterHostileSpawnPoint(world.Ground(39, 38));
		// Fills the ground row by row. The last one, i = 1498, stands on (18, 37), which leaves
		// (19, 37) free for the 1500th and the bottom rows for the core and the spawn points.
		for (uint32_t i = 0; i < 1499; ++i)
			ASSERT_TRUE(world.m_EntityManager.SpawnHumanTrooper(world.Ground(i % 40, i / 40)));
		// A player unit does not count.
		ASSERT_TRUE(world.m_EntityManager.SpawnAlienWorker(10, 39, world.m_uGroundLevel));

		const uint32_t start = world.m_GameLogic.GetHostileSpawnPoints().front().m_uiCountdown;
		world.m_GameLogic.Update();
		EXPECT_EQ(world.m_GameLogic.GetHostileSpawnPoints().front().m_uiCountdown, start - 1);
		ASSERT_TRUE(world.m_EntityManager.SpawnHumanTrooper(world.Ground(19, 37)));
		world.m_GameLogic.Update();
		// With 1500 humans the clock stands still: two more ticks leave the countdown where the
		// single tick at 1499 had put it.
		world.m_GameLogic.Update();
		EXPECT_EQ(world.m_GameLogic.GetHostileSpawnPoints().front().m_uiCountdown, start - 1);
	}

	// ---- biomass trees ----------------------------------------------------------------

	TEST_F(RulesTickTests, ALitTreeGrowsPlantsOnOpenGroundAroundIt)
	{
		m_World.m_WorldMap.SetBiomeLookup([](uint32_t, uint32_t) { return eBiomeJungle; });
		const EntityPos tree = m_World.Ground(6, 8);
		PlaceSprite(tree, eSpriteBiomassTree);
		Block(tree).SetLampLight(1);
		std::vector<EntityPos> area;
		CGameLogic::GetSurroundingPositions(tree, 3, m_World.m_WorldMap.GetExtent(), true, area);
		// Some ground that grows nothing: stone, and a cell with stones on it.
		const EntityPos stone = area[3];
		const EntityPos stones = area[7];
		Block(stone).SetType(eBlockStone);
		PlaceSprite(stones, eSpriteStones1);
		// Eight cells from the tree in y, well outside the radius of 3.
		const EntityPos beyond = m_World.Ground(6, 16);

		SRand(8);
		// At a chance of 20 in 100, a cell grows about 40 times in 200 seasons, far more than the
		// four stages need. The surplus shows that a plant at stage 4 stays as it is.
		for (int season = 0; season < 200; ++season)
			Logic().SeedBiomassTree(tree);

		for (const EntityPos& pos : area)
		{
			EWorldSprites expected = eSpriteBiomassPlantStage4;
			if (pos == tree)
				expected = eSpriteBiomassTree;
			else if (pos == stone)
				expected = eSpriteNone;
			else if (pos == stones)
				expected = eSpriteStones1;
			EXPECT_EQ(Block(pos).GetSprite(), expected) << pos.x << "," << pos.y;
		}
		EXPECT_EQ(Block(beyond).GetSprite(), eSpriteNone);
		// Four growth stages on each of the 22 growing cells, each shown.
		size_t particles = 0;
		for (const std::string& call : m_World.m_SFX.m_vecCalls)
			if (call.rfind("CreateResourceParticles ", 0) == 0)
			{
				++particles;
				EXPECT_TRUE(EndsWith(call, FormatString(",%u", m_World.m_uGroundLevel + 1))) << call;
			}
		// The area has 25 cells; without the tree, the stone and the stones 22 are left. Four
		// stages on each make 88 calls, and a growth beyond stage 4 would raise the number.
		EXPECT_EQ(particles, 22u * 4);
	}

	struct BiomeCase
	{
		EBiome eBiome;
		// In percent: a cell grows when a roll from 1 to 100 is not above this value.
		uint32_t uiChance;
	};

	const BiomeCase kBiomes[] = {
		{eBiomeGrassland, 16}, {eBiomeDesert, 8}, {eBiomeSnow, 4}, {eBiomeJungle, 20},
	};

	// One roll per cell of the area in its order, against the biome's chance.
	TEST_F(RulesTickTests, EachCellAroundATreeRollsAgainstItsBiomesChance)
	{
		const EntityPos tree = m_World.Ground(6, 8);
		std::vector<EntityPos> area;
		CGameLogic::GetSurroundingPositions(tree, 3, m_World.m_WorldMap.GetExtent(), true, area);
		for (const BiomeCase& c : kBiomes)
			for (uint32_t seed = 1; seed <= 20; ++seed)
			{
				// Clears what the last run grew, so that a success always shows as stage 1. This
				// also wipes the tree's own sprite, which is why it is placed again.
				for (const EntityPos& pos : area)
					Block(pos).SetSprite(eSpriteNone);
				PlaceSprite(tree, eSpriteBiomassTree);
				Block(tree).SetLampLight(1);
				m_World.m_WorldMap.SetBiomeLookup([&c](uint32_t, uint32_t) { return c.eBiome; });

				SRand(seed);
				std::vector<bool> grows;
				// Predicts the result by drawing the same numbers as the rules will, one per cell.
				// The tree's own cell comes first in the area and uses up a roll too, so leaving
				// it out would shift all the later ones.
				for (size_t i = 0; i < area.size(); ++i)
					grows.push_back(static_cast<uint32_t>(Rand()) % 100 + 1 <= c.uiChance);
				SRand(seed);
				Logic().SeedBiomassTree(tree);
				// Starts at 1 because cell 0 is the tree itself, which keeps its sprite whatever
				// its roll says.
				for (size_t i = 1; i < area.size(); ++i)
					EXPECT_EQ(Block(area[i]).GetSprite(), grows[i] ? eSpriteBiomassPlantStage1 : eSpriteNone)
						<< c.eBiome << " seed " << seed << " cell " << i;
			}
	}

	TEST_F(RulesTickTests, ATreeInTheDarkDoesNotSeed)
	{
		const EntityPos tree = m_World.Ground(10, 10);
		PlaceSprite(tree, eSpriteBiomassTree);
		Block(tree).SetOpenToSky(true);
		// Under an open sky an ambient light of 16 still counts as dark. The lamp set further down
		// is the one change that makes the same tree seed.
		Map().SetAmbientLight(16);
		for (int season = 0; season < 100; ++season)
			Logic().SeedBiomassTree(tree);
		EXPECT_EQ(m_World.m_SFX.Count("CreateResourceParticles"), 0u);
		EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());

		// A lamp nearby lights it.
		Block(tree).SetLampLight(1);
		for (int season = 0; season < 100; ++season)
			Logic().SeedBiomassTree(tree);
		EXPECT_FALSE(m_World.m_SFX.m_vecCalls.empty());
	}

	TEST_F(RulesTickTests, ATreeThatIsGoneIsDroppedInsteadOfSeeding)
	{
		const EntityPos tree = m_World.Ground(10, 10);
		// This cell gets no tree sprite, so its registration stands for a tree that has vanished.
		// Its lamp rules out darkness as the reason why nothing grows.
		const EntityPos gone = m_World.Ground(4, 4);
		PlaceSprite(tree, eSpriteBiomassTree);
		Block(tree).SetLampLight(1);
		Block(gone).SetLampLight(1);
		SeedSoNextDrawGives(401, 0);
		Logic().RegisterBiomassTree(gone);
		// Both countdowns are 200 and end on the same tick. The dead entry comes first in the
		// registry, so dropping it in the middle of the walk must not skip the living tree behind
		// it.
		SeedSoNextDrawGives(401, 0);
		Logic().RegisterBiomassTree(tree);
		// The log may already hold such warnings, so the count is compared with this earlier one
		// rather than with 1.
		const size_t warningsBefore = CountInLog("is gone; dropped from the registry");
		Tick(200);
		ASSERT_EQ(Logic().GetBiomassTrees().size(), 1u);
		EXPECT_EQ(Logic().GetBiomassTrees().front().m_pos, tree);
		EXPECT_GE(Logic().GetBiomassTrees().front().m_uiCountdown, 200u);
		EXPECT_EQ(CountInLog("is gone; dropped from the registry"), warningsBefore + 1);
		// Nothing grew around the cell that lost its tree.
		std::vector<EntityPos> area;
		CGameLogic::GetSurroundingPositions(gone, 3, m_World.m_WorldMap.GetExtent(), true, area);
		for (const EntityPos& pos : area)
			EXPECT_EQ(Block(pos).GetSprite(), eSpriteNone);
		// Asked directly, a cell without a tree seeds nothing either.
		Logic().SeedBiomassTree(gone);
		for (const EntityPos& pos : area)
			EXPECT_EQ(Block(pos).GetSprite(), eSpriteNone);
	}

	// ---- healing totems ------------------------------------------------------------------

	TEST_F(RulesTickTests, ATotemHealsOnlyInjuredPlayerUnits)
	{
		auto spInjured = std::make_shared<CRecordingWorker>(m_World.Ground(1, 1), 40, 100);
		auto spWhole = std::make_shared<CRecordingWorker>(m_World.Ground(1, 2), 100, 100);
		auto spHuman = std::make_shared<CRecordingTrooper>(m_World.Ground(1, 3));
		// Four cases in one list: an injured player unit, a whole one, an injured human and an
		// empty pointer, which has to be skipped. The first alone is healed, by 20.
		const std::vector<VisibleEntity> seen = {{spInjured, 1}, {spWhole, 2}, {spHuman, 1}, {nullptr, 3}};
		CGameLogic::HealInjuredPlayerUnits(seen, CGameLogic::kTotemHealing);
		EXPECT_EQ(spInjured->m_vecHeals, (std::vector<uint32_t>{20}));
		EXPECT_TRUE(spWhole->m_vecHeals.empty());
		EXPECT_TRUE(spHuman->m_vecHeals.empty());
	}

	TEST_F(RulesTickTests, ATotemThatIsGoneIsDroppedAndALiveOneWaitsAgain)
	{
		const EntityPos totem = m_World.Ground(8, 8);
		const EntityPos gone = m_World.Ground(16, 8);
		PlaceSprite(totem, eSpriteHealingTotem);
		// A remainder of 0 gives the shortest countdown, 40. Both entries come due on the 40th
		// tick, so after 39 ticks the one without a totem is still listed.
		SeedSoNextDrawGives(21, 0);
		Logic().RegisterHealingTotem(gone);
		SeedSoNextDrawGives(21, 0);
		Logic().RegisterHealingTotem(totem);
		Tick(39);
		EXPECT_EQ(Logic().GetHealingTotems().size(), 2u);
		Tick();
		ASSERT_EQ(Logic().GetHealingTotems().size(), 1u);
		EXPECT_EQ(Logic().GetHealingTotems().front().m_pos, totem);
		EXPECT_GE(Logic().GetHealingTotems().front().m_uiCountdown, 40u);
		EXPECT_LE(Logic().GetHealingTotems().front().m_uiCountdown, 60u);
	}

	// ---- queued explosions -------------------------------------------------------------

	TEST_F(RulesTickTests, AnExplosiveGoesOffOnThe101stTickOneLevelAboveItsBlock)
	{
		const EntityPos charge = m_World.Ground(5, 9);
		const EntityPos bare = m_World.Ground(9, 5);
		PlaceSprite(charge, eSpriteTimedExplosive);
		Logic().RegisterExplosive(charge);
		// Has no explosive sprite on its block. The blast comes all the same, because the queue
		// entry decides and not the sprite, and the cell stays bare.
		Logic().RegisterExplosive(bare);
		Tick(100);
		// The delay of 100 has been counted down to 0 by now, but the blast waits for the next
		// tick. Ground lies on level 2, so the blast is expected on level 3.
		EXPECT_EQ(m_World.m_SFX.Count("CreateExplosion 40 " + CCallRecorder::Pos(EntityPos(5, 9, 3))), 0u);
		Tick();
		EXPECT_EQ(m_World.m_SFX.Count("CreateExplosion 40 " + CCallRecorder::Pos(EntityPos(5, 9, 3))), 1u);
		EXPECT_EQ(m_World.m_SFX.Count("CreateExplosion 40 " + CCallRecorder::Pos(EntityPos(9, 5, 3))), 1u);
		EXPECT_EQ(Block(charge).GetSprite(), GetDestroyedSprite(eSpriteTimedExplosive));
		EXPECT_EQ(Block(bare).GetSprite(), eSpriteNone);
		EXPECT_TRUE(Logic().GetQueuedExplosions().empty());
	}

	// Sets off another explosive with every blast, as the game screen's
	// explosions do.
	class CChainingSFX : public CRecordingSFX
	{
	public:
		std::function<void(const EntityPos&)> m_fnOnExplosion;
		void CreateExplosion(const EntityPos& pos, uint32_t power) override
		{
			// Records the blast before the callback runs, so that the call list stays in the order
			// of events.
			CRecordingSFX::CreateExplosion(pos, power);
			if (m_fnOnExplosion)
				m_fnOnExplosion(pos);
		}
	};

	TEST_F(RulesTickTests, AnExplosiveSetOffByABlastJoinsTheSameWalk)
	{
		CChainingSFX sfx;
		Logic().SetSFXInterface(&sfx);
		const EntityPos first = m_World.Ground(5, 9);
		const EntityPos second = m_World.Ground(6, 9);
		bool bChained = false;
		sfx.m_fnOnExplosion = [&](const EntityPos&) {
			// Without the flag the second explosive's own blast would register another one.
			if (!bChained)
				Logic().RegisterExplosive(second);
			bChained = true;
		};
		Logic().RegisterExplosive(first);
		Tick(101);
		// The walk goes over a std::list, where adding at the end leaves the current position
		// valid; that is what allows a registration from inside a blast.
		ASSERT_EQ(Logic().GetQueuedExplosions().size(), 1u);
		// Counted down in the walk that appended it.
		EXPECT_EQ(Logic().GetQueuedExplosions().front().m_uiDelay, 99u);
		EXPECT_EQ(Logic().GetQueuedExplosions().front().m_pos, second);
	}

	// ---- the power core's alert and repair --------------------------------------------

	TEST_F(RulesTickTests, AHitCoreRaisesTheAlertEveryTickUntilTheNextRefresh)
	{
		// The alert names the landing position and not the core's own.
		const std::string alert = "OnPowercoreUnderAttack " + CCallRecorder::Pos(Logic().GetLandingPosition());
		// After four quiet ticks the hit is seen on tick 5. The rules compare with the integrity
		// they took at the last refresh, here still 100.
		Tick(4);
		CoreBlock().SetIntegrity(90);
		Tick();
		EXPECT_EQ(m_World.m_SFX.Count(alert), 1u);
		EXPECT_EQ(Logic().GetTicksSinceCoreHit(), 1u);
		// Ticks 6 to 20 add 15 alerts to the one on tick 5. Tick 20 still raises one because the
		// alert step runs before the refresh, which then takes over 90 and ends the series.
		Tick(15); // up to the refresh on tick 20
		EXPECT_EQ(m_World.m_SFX.Count(alert), 16u);
		EXPECT_EQ(Logic().GetLastCoreIntegrity(), 90u);
		Tick(40);
		EXPECT_EQ(m_World.m_SFX.Count(alert), 16u);
		// The alert shows for 32 ticks after the last hit.
		EXPECT_EQ(Logic().GetTicksSinceCoreHit(), 32u);
		// Mended at the refreshes of ticks 40 and 60.
		EXPECT_EQ(CoreBlock().GetIntegrity(), 92u);
	}

	TEST_F(RulesTickTests, ADamagedCoreLeftAloneMendsOnePointEachRefreshUpToFull)
	{
		CoreBlock().SetIntegrity(60);
		Tick(20); // the refresh takes the new integrity; no repair yet
		EXPECT_EQ(CoreBlock().GetIntegrity(), 60u);
		Tick(20);
		EXPECT_EQ(CoreBlock().GetIntegrity(), 61u);
		// Up to tick 59, one short of the next refresh, so the integrity must not have moved.
		Tick(19);
		EXPECT_EQ(CoreBlock().GetIntegrity(), 61u);
		Tick();
		EXPECT_EQ(CoreBlock().GetIntegrity(), 62u);
		// 40 more refreshes, although 38 are enough to go from 62 to 100; the last two show that
		// the repair stops at full.
		Tick(20 * 40);
		EXPECT_EQ(CoreBlock().GetIntegrity(), 100u);
	}

	TEST_F(RulesTickTests, ACoreAtZeroDoesNotMend)
	{
		CoreBlock().SetIntegrity(0);
		// Ten refreshes pass, and a core at 0 gains nothing from any of them.
		Tick(200);
		EXPECT_EQ(CoreBlock().GetIntegrity(), 0u);
	}

	// ---- tips ------------------------------------------------------------------------------

	TEST_F(RulesTickTests, ATipIsPostedEveryTwelveThousandTicks)
	{
		const auto tips = [this] {
			size_t count = 0;
			for (const std::string& call : m_World.m_SFX.m_vecCalls)
				if (call.rfind("AddEventMessage 0 TIP: ", 0) == 0)
					++count;
			return count;
		};
		Tick(11999);
		EXPECT_EQ(tips(), 0u);
		Tick();
		EXPECT_EQ(tips(), 1u);
		// The second tip needs the full 12,000 ticks again, so the countdown restarts on the very
		// tick that posts the first.
		Tick(11999);
		EXPECT_EQ(tips(), 1u);
		Tick();
		EXPECT_EQ(tips(), 2u);
	}

	TEST_F(RulesTickTests, WithoutTheGameScreenTheTipsWait)
	{
		Logic().SetSFXInterface(nullptr);
		Tick(100);
		// Without a screen to post to the countdown does not run at all, so no ticks are lost
		// before a screen is attached.
		EXPECT_EQ(Logic().GetGameTips().GetTicksToNextTip(), 12000u);
	}

	// ---- alerts and alarms -------------------------------------------------------------

	TEST_F(RulesTickTests, ACoreAttackAlertLasts32Ticks)
	{
		const EntityPos portable = m_World.Ground(7, 7);
		Logic().RaiseCoreAttackAlert(portable);
		Tick(20);
		// The same position again: the alert already there goes back to age 0 instead of a second
		// one being added.
		Logic().RaiseCoreAttackAlert(portable);
		ASSERT_EQ(Logic().GetCoreAttackAlerts().size(), 1u);
		EXPECT_EQ(Logic().GetCoreAttackAlerts().front().m_uiAge, 0u);
		Tick(31);
		ASSERT_EQ(Logic().GetCoreAttackAlerts().size(), 1u);
		EXPECT_EQ(Logic().GetCoreAttackAlerts().front().m_uiAge, 31u);
		// The 32nd tick after the last raise takes the alert off the list; at age 31 it was still
		// there.
		Tick();
		EXPECT_TRUE(Logic().GetCoreAttackAlerts().empty());
	}

	TEST_F(RulesTickTests, ABaseAlarmRunsThreeHundredTicksFromItsLastTrigger)
	{
		Logic().RefreshBaseAlarm(2, 1);
		EXPECT_TRUE(Logic().IsBaseAlarmActive(2, 1));
		// The two numbers are not interchangeable: an alarm for (2, 1) says nothing about (1, 2).
		EXPECT_FALSE(Logic().IsBaseAlarmActive(1, 2));
		Tick(100);
		Logic().RefreshBaseAlarm(2, 1);
		ASSERT_EQ(Logic().GetBaseAlarms().size(), 1u);
		// The second trigger at tick 100 set the countdown back to 300. Had it kept running from
		// the first, the alarm would have ended during these ticks.
		Tick(299);
		EXPECT_TRUE(Logic().IsBaseAlarmActive(2, 1));
		Tick();
		EXPECT_FALSE(Logic().IsBaseAlarmActive(2, 1));
		// At 0 the alarm no longer counts as active, yet its entry stays in the list until the
		// next tick removes it.
		EXPECT_EQ(Logic().GetBaseAlarms().size(), 1u);
		Tick();
		EXPECT_TRUE(Logic().GetBaseAlarms().empty());
	}

	// ---- the close-call watch --------------------------------------------------------

	struct CloseCallStep
	{
		EBlockType eType;
		uint32_t uiIntegrity;
		bool bWatchAfter;
		int32_t iCloseCallsAfter;
	};

	// One tick per row, with the core block set as given first.
	const CloseCallStep kCloseCallSteps[] = {
		{eBlockPowerCore, 100, false, 0}, {eBlockPowerCore, 6, false, 0},  {eBlockPowerCore, 5, true, 0},
		{eBlockPowerCore, 99, true, 0},   {eBlockPowerCore, 100, false, 1}, {eBlockPowerCore, 100, false, 1},
		{eBlockPowerCore, 3, true, 1},    {eBlockPowerCore, 100, false, 2}, {eBlockStone, 100, true, 2},
		{eBlockPowerCore, 100, false, 3},
	};

	// Walks through the table with one tick per row. An integrity of 6 is not yet a close call and
	// 5 is; 99 is not yet a recovery and 100 is. A further tick at 100 counts nothing, because the
	// watch is off by then. A core position that holds stone also switches the watch on, even at
	// integrity 100, and the core's return counts as a recovery.
	TEST_F(RulesTickTests, ACloseCallCountsOnceForEachFallAndRecovery)
	{
		CRecordingStatistics statistics;
		for (const CloseCallStep& step : kCloseCallSteps)
		{
			CoreBlock().SetType(step.eType);
			CoreBlock().SetIntegrity(step.uiIntegrity);
			Tick();
			EXPECT_EQ(Logic().IsCloseCallWatchOn(), step.bWatchAfter) << step.uiIntegrity;
			EXPECT_EQ(statistics.Get(PlayStatistic::kCloseCalls), step.iCloseCallsAfter) << step.uiIntegrity;
		}
	}

	// ---- losing the power core ---------------------------------------------------------

	TEST_F(RulesTickTests, LosingThePowerCoreSetsOffTheFinalBlastsOnce)
	{
		// Waits in the queue when the core is lost; the final blasts must replace it and not join
		// it, hence exactly 20 entries below.
		Logic().RegisterExplosive(m_World.Ground(3, 3));
		EXPECT_FALSE(Logic().CheckPlayerPowerCoreDestroyed());
		EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());

		CoreBlock().SetType(eBlockEmpty);
		EXPECT_TRUE(Logic().CheckPlayerPowerCoreDestroyed());
		EXPECT_TRUE(Logic().IsCoreLost());
		EXPECT_EQ(m_World.m_SFX.m_vecCalls,
		          (std::vector<std::string>{"RevealWholeMap", "CreateExplosion 120 " + CCallRecorder::Pos(Core()),
		                                    "CentreOnPlayerPowerCore"}));

		// The queue held the explosive; now it holds the twenty blasts.
		const std::list<QueuedExplosion> blasts = Logic().GetQueuedExplosions();
		ASSERT_EQ(blasts.size(), 20u);
		// Delays run 0, 5, 10 and so on up to 95, in the order of the queue.
		uint32_t delay = 0;
		for (const QueuedExplosion& blast : blasts)
		{
			EXPECT_EQ(blast.m_uiDelay, delay);
			delay += 5;
			EXPECT_GE(blast.m_uiStrength, 20u);
			EXPECT_LE(blast.m_uiStrength, 80u);
			// Stored one level below the core because a queued blast goes off one level above its
			// position, which brings it to the core's own level.
			EXPECT_EQ(blast.m_pos.z, Core().z - 1);
			// On one of the eight lines out of the core, 2 to 4 steps away.
			bool bOnALine = false;
			for (uint32_t direction = 0; direction < 8; ++direction)
			{
				EntityPos pos(Core().x, Core().y, Core().z - 1);
				for (uint32_t steps = 1; steps <= 4; ++steps)
				{
					// Walks each line from the core outwards and accepts a match from the second
					// step on; a blast right beside the core would fail.
					StepInDirection(pos, direction);
					bOnALine = bOnALine || (steps >= 2 && pos == blast.m_pos);
				}
			}
			EXPECT_TRUE(bOnALine) << blast.m_pos.x << "," << blast.m_pos.y;
		}

		// Asked again, the answer stays and nothing more is set off.
		m_World.m_SFX.m_vecCalls.clear();
		// The loss is remembered, and even putting the core block back a few lines down does not
		// take it away.
		EXPECT_TRUE(Logic().CheckPlayerPowerCoreDestroyed());
		EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
		EXPECT_EQ(Logic().GetQueuedExplosions().size(), 20u);
		CoreBlock().SetType(eBlockPowerCore);
		EXPECT_TRUE(Logic().CheckPlayerPowerCoreDestroyed());

		// The rules go on until the last blast, 96 ticks later, one level up.
		Tick(95);
		// The blast with delay 90 went off on tick 91, so after 95 ticks the one with delay 95 is
		// left for the 96th.
		EXPECT_EQ(Logic().GetQueuedExplosions().size(), 1u);
		Tick();
		EXPECT_TRUE(Logic().GetQueuedExplosions().empty());
		size_t blastsGoneOff = 0;
		for (const std::string& call : m_World.m_SFX.m_vecCalls)
			if (call.rfind("CreateExplosion ", 0) == 0)
			{
				++blastsGoneOff;
				EXPECT_TRUE(EndsWith(call, FormatString(",%u", Core().z))) << call;
			}
		EXPECT_EQ(blastsGoneOff, 20u);
	}

	TEST_F(RulesTickTests, TheCoreLossBlastsFollowTheirDraws)
	{
		// Another block type than in the test above: the core counts as lost when its block is no
		// longer a power core, not just when it is empty.
		CoreBlock().SetType(eBlockDirt);
		SRand(21);
		std::vector<QueuedExplosion> expected;
		for (uint32_t i = 0; i < 20; ++i)
		{
			EntityPos pos(Core().x, Core().y, Core().z - 1);
			// Each blast takes three draws in a fixed order: the steps (2 plus 0 to 2), the
			// direction (0 to 7) and then the strength (20 plus 0 to 60). Swapping two of them in
			// the rules would change every later blast.
			const uint32_t steps = 2 + static_cast<uint32_t>(Rand()) % 3;
			const uint32_t direction = static_cast<uint32_t>(Rand()) & 7;
			for (uint32_t step = 0; step < steps; ++step)
				StepInDirection(pos, direction);
			expected.push_back({i * 5, 20 + static_cast<uint32_t>(Rand()) % 61, pos});
		}
		// Rewinds the generator so that the rules get the numbers the prediction has used; a
		// further draw before the first blast would break the match.
		SRand(21);
		ASSERT_TRUE(Logic().CheckPlayerPowerCoreDestroyed());
		size_t i = 0;
		for (const QueuedExplosion& blast : Logic().GetQueuedExplosions())
		{
			EXPECT_EQ(blast.m_pos, expected[i].m_pos) << i;
			EXPECT_EQ(blast.m_uiStrength, expected[i].m_uiStrength) << i;
			++i;
		}
	}

	TEST(RulesTickLossTests, NoLossBeforeRegistration)
	{
		CUnitTestWorld world(8, 8);
		// No core has been registered, so there is none to be found missing, and neither the map
		// is revealed nor a blast set off.
		EXPECT_FALSE(world.m_GameLogic.CheckPlayerPowerCoreDestroyed());
		EXPECT_TRUE(world.m_SFX.m_vecCalls.empty());
	}
}
