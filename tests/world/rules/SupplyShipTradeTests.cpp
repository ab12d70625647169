/*
 * Runs CGameLogic's supply ship through its visit schedule and its trades, checking what each
 * trade takes and delivers. Most tests use one fixture: DockWith makes a visit if there is none
 * and swaps its offers for known ones, then ExecuteSupplyShipTrade picks an offer by its number,
 * counted from 1. The outcome is read from the team's amounts and equipment store, the messages
 * recorded by the world's sound interface, and the entity manager. Random draws come from the
 * shared SRand and Rand, so a test that depends on them seeds right before the call it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "RulesTestUnits.h"
#include "platform/Random.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/units/support/UnitTestWorld.h"
#include "units/manager/EntityManager.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SupplyShip.h"
#include "world/rules/Team.h"

namespace
{
	class SupplyShipTests : public ::testing::Test
	{
	protected:
		CGameLogic& Logic() { return m_World.m_GameLogic; }
		CEntityManager& Manager() { return m_World.m_EntityManager; }
		CTeam& Team() { return m_World.m_PlayerTeam; }

		// Workers stand side by side from x = 10, so a count of 3 fills x = 10 to 12 in a world 16
		// wide. A failed ASSERT_TRUE here only leaves this helper; the calling test goes on.
		void SpawnWorkers(uint32_t count)
		{
			for (uint32_t i = 0; i < count; ++i)
				ASSERT_TRUE(Manager().SpawnAlienWorker(10 + i, 12, m_World.m_uGroundLevel));
		}

		// A visit holding just these offers.
		void DockWith(const std::vector<SupplyOffer>& offers)
		{
			// One update is enough to make a visit. Trades in these tests are then made one tick
			// into state 0; a second call in the same test reuses the ship.
			if (!Logic().GetSupplyShip())
				Logic().UpdateSupplyShip();
			const std::shared_ptr<CSupplyShip> spShip = Logic().GetSupplyShip();
			// Offer numbers start at 1 and the rest move up when the first is removed, so taking
			// offer 1 until RemoveOffer returns false empties the list of the offers the visit
			// came with.
			while (spShip->RemoveOffer(1))
			{
			}
			for (const SupplyOffer& offer : offers)
				spShip->AddOffer(offer);
		}

		// Keeps the event messages in call order and drops other recorded calls; rfind with
		// position 0 matches only at the start of the string.
		std::vector<std::string> Messages() const
		{
			std::vector<std::string> messages;
			for (const std::string& call : m_World.m_SFX.m_vecCalls)
				if (call.rfind("AddEventMessage ", 0) == 0)
					messages.push_back(call);
			return messages;
		}

		std::vector<EEntityType> PlayerUnitTypes() const
		{
			std::vector<EEntityType> types;
			for (const auto& spUnit : m_World.m_EntityManager.GetPlayerEntities())
				types.push_back(spUnit->GetEntityType());
			return types;
		}

		CUnitTestWorld m_World{16, 16};
	};

	// ---- schedule -----------------------------------------------------------

	struct ScheduleCase
	{
		// The number of updates made so far when the case is checked. The test only steps forward,
		// so the table has to stay in rising tick order.
		uint32_t uiTick;
		uint32_t uiState;
		uint32_t uiCountdown;
	};

	// With fewer than three living units: away 150 ticks, arriving and leaving
	// 75, docked 450, each counting the tick of the change.
	const ScheduleCase kQuickSchedule[] = {
		{1, 0, 149},   {150, 0, 0},   {151, 1, 74}, {225, 1, 0}, {226, 2, 449},
		{675, 2, 0},   {676, 3, 74},  {750, 3, 0},  {751, 0, 149},
	};

	TEST_F(SupplyShipTests, AShipForAPlayerShortOfUnitsComesBackQuickly)
	{
		SpawnWorkers(2);
		uint32_t tick = 0;
		std::shared_ptr<CSupplyShip> spFirstVisit;
		// The countdown reads 0 on the last tick of a state and the change comes on the next one:
		// tick 150 is state 0 with 0 left, tick 151 is state 1 with 74 left. The later changes
		// fall at 150 + 75 + 1 = 226, 225 + 450 + 1 = 676 and 675 + 75 + 1 = 751.
		for (const ScheduleCase& c : kQuickSchedule)
		{
			while (tick < c.uiTick)
			{
				Logic().UpdateSupplyShip();
				++tick;
				// Holding the pointer keeps the first ship alive after the logic drops it, so the
				// second ship cannot be given the same address and be mistaken for it below.
				if (tick == 1)
					spFirstVisit = Logic().GetSupplyShip();
			}
			EXPECT_EQ(Logic().GetSupplyShipState(), c.uiState) << "tick " << tick;
			EXPECT_EQ(Logic().GetSupplyShipCountdown(), c.uiCountdown) << "tick " << tick;
			// One ship serves the whole round, states 0 to 3; tick 751 begins the next round with
			// a new one.
			if (tick < 751)
			{
				EXPECT_EQ(Logic().GetSupplyShip(), spFirstVisit) << "tick " << tick;
			}
		}
		ASSERT_TRUE(spFirstVisit);
		EXPECT_NE(Logic().GetSupplyShip(), spFirstVisit);
		EXPECT_EQ(spFirstVisit->GetOffers().front().m_eType, eSupplyOfferReinforcements);
		EXPECT_EQ(Logic().GetSupplyShip()->GetOffers().front().m_eType, eSupplyOfferReinforcements);
	}

	// A new logic starts in state 3 with nothing left to count, just as the schedule stands at
	// tick 750, so its first update begins a visit.
	TEST_F(SupplyShipTests, NoVisitIsMadeBeforeTheFirstTick)
	{
		EXPECT_FALSE(Logic().GetSupplyShip());
		EXPECT_EQ(Logic().GetSupplyShipState(), 3u);
		EXPECT_EQ(Logic().GetSupplyShipCountdown(), 0u);
	}

	// Three living units are the least that count as enough. The countdown is already one tick
	// down when read, so 899 to 3599 stands for a wait of 900 to 3600 ticks.
	TEST_F(SupplyShipTests, AShipForAPlayerWithEnoughUnitsTakesItsTime)
	{
		SpawnWorkers(3);
		for (uint32_t seed = 1; seed <= 40; ++seed)
		{
			// Each seed gets a logic of its own, because the first update of a logic is the one
			// that draws a new wait and new offers.
			CGameLogic logic(&m_World.m_WorldMap, &Manager(), &Team());
			SRand(seed);
			logic.UpdateSupplyShip();
			EXPECT_EQ(logic.GetSupplyShipState(), 0u);
			EXPECT_GE(logic.GetSupplyShipCountdown(), 899u);
			EXPECT_LE(logic.GetSupplyShipCountdown(), 3599u);
			ASSERT_TRUE(logic.GetSupplyShip());
			const auto& offers = logic.GetSupplyShip()->GetOffers();
			EXPECT_GE(offers.size(), 2u);
			EXPECT_NE(offers.front().m_eType, eSupplyOfferReinforcements);
		}
	}

	TEST_F(SupplyShipTests, DeadUnitsDoNotCountTowardsEnough)
	{
		SpawnWorkers(3);
		// The unit stays in the manager's list with health 0, so three are listed but two are
		// living, and the quick schedule applies.
		Manager().GetPlayerEntities().front()->GetStats().m_uiCurrentHealth = 0;
		Logic().UpdateSupplyShip();
		EXPECT_EQ(Logic().GetSupplyShipCountdown(), 149u);
		EXPECT_EQ(Logic().GetSupplyShip()->GetOffers().front().m_eType, eSupplyOfferReinforcements);
	}

	// ---- trades -------------------------------------------------------------

	TEST_F(SupplyShipTests, NoTradeWithoutAVisit)
	{
		EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_TRUE(Messages().empty());
	}

	TEST_F(SupplyShipTests, AnOfferNumberThatNamesNoOfferIsRefusedWithoutCharge)
	{
		SetSettledAmounts(Team(), AllAmounts(200));
		DockWith({{eSupplyOfferLightWeapons, AmountsOf(eResourceBiomass, 30)}});
		const size_t errorsBefore = CountInLog("ExecuteSupplyShipTrade called with offer");
		// With a single offer, 0 lies below the first number and 2 just past the last. Each
		// refusal writes one error to the log and shows the player no message.
		for (const uint32_t index : {0u, 2u, 99u})
			EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(index, Team())) << index;
		EXPECT_EQ(CountInLog("ExecuteSupplyShipTrade called with offer"), errorsBefore + 3);
		EXPECT_TRUE(Messages().empty());
		EXPECT_EQ(Team().GetAvailableAmount(eResourceBiomass), 200u);
		EXPECT_TRUE(Team().GetEquipmentStore().empty());
	}

	TEST_F(SupplyShipTests, AnOfferThePlayerCannotPayIsRefused)
	{
		ResourceAmounts settled = AllAmounts(200);
		// One mineral short while the biomass is covered: neither may be charged, so the whole
		// cost has to be checked before any of it is taken.
		settled[eResourceMinerals] = 9;
		SetSettledAmounts(Team(), settled);
		ResourceAmounts cost;
		cost[eResourceBiomass] = 30;
		cost[eResourceMinerals] = 10;
		// Gives the warrior a place to land, so that the missing mineral is the only reason left
		// to refuse.
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(3, 3));
		DockWith({{eSupplyOfferWarrior, cost}});
		EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Messages(), (std::vector<std::string>{"AddEventMessage 2 Insufficient funds for supplyship trade"}));
		EXPECT_TRUE(Manager().GetEntities().empty());
		EXPECT_EQ(Team().GetAvailableAmount(eResourceBiomass), 200u);
		EXPECT_EQ(Team().GetAvailableAmount(eResourceMinerals), 9u);
	}

	TEST_F(SupplyShipTests, ATradePaidWithExactlyWhatIsThereLeavesNothing)
	{
		SetSettledAmounts(Team(), AmountsOf(eResourceBiomass, 30));
		DockWith({{eSupplyOfferLightWeapons, AmountsOf(eResourceBiomass, 30)}});
		EXPECT_TRUE(Logic().ExecuteSupplyShipTrade(1, Team()));
		// A payment by the player first shows in the pending delta, so the settled amount reads 0
		// only once the team has been settled.
		SettleTeam(Team());
		EXPECT_EQ(Team().GetSettledAmount(eResourceBiomass), 0u);
		EXPECT_EQ((*Team().GetStats())[SpentStat(eResourceBiomass)], 30u);
	}

	TEST_F(SupplyShipTests, AResourceTradeStoresItsAmountUpToTheSilos)
	{
		// The vat gives the logic room for the full 40 stone; the second half of the test shows
		// how much fits without one.
		Logic().RegisterStoneVat(m_World.Ground(1, 1));
		ResourceAmounts settled;
		settled[eResourceSand] = 100;
		SetSettledAmounts(Team(), settled);
		DockWith({{eSupplyOfferStone40, AmountsOf(eResourceSand, 60)}, {eSupplyOfferStone40, AmountsOf(eResourceSand, 10)}});
		EXPECT_TRUE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Team().GetAvailableAmount(eResourceStone), 40u);
		EXPECT_EQ(Team().GetAvailableAmount(eResourceSand), 40u);
		EXPECT_EQ(Messages(), (std::vector<std::string>{"AddEventMessage 1 Resource trade complete"}));

		// Without a stone silo the same trade is still made, though only 10
		// of its stone fit.
		CGameLogic noSilos(&m_World.m_WorldMap, &Manager(), &Team());
		noSilos.SetSFXInterface(&m_World.m_SFX);
		noSilos.UpdateSupplyShip();
		noSilos.GetSupplyShip()->AddOffer({eSupplyOfferStone40, AmountsOf(eResourceSand, 10)});
		// The visit keeps the offers it was made with, so the added one is last and its number
		// equals the offer count. The stone stops at 40 + 10 = 50, yet the full 10 sand are paid,
		// leaving 30.
		EXPECT_TRUE(noSilos.ExecuteSupplyShipTrade(noSilos.GetSupplyShip()->GetOfferCount(), Team()));
		EXPECT_EQ(Team().GetAvailableAmount(eResourceStone), 50u);
		EXPECT_EQ(m_World.m_SFX.Count("AddEventMessage 2 Unable to store more stone resources! Build more storage silos"), 1u);
		EXPECT_EQ(Team().GetAvailableAmount(eResourceSand), 30u);
	}

	TEST_F(SupplyShipTests, ACrateFillsTheEquipmentStoreAndSkipsEmptyPairs)
	{
		// Shows at the end that the seeds did reach the empty pair; without it the skip could go
		// untested unnoticed.
		bool bSawEmptyPair = false;
		for (uint32_t seed = 1; seed <= 20; ++seed)
		{
			// A new team for each seed, so the counts compared below come from one crate alone.
			CTeam team(true);
			SetSettledAmounts(team, AllAmounts(100));
			m_World.m_SFX.m_vecCalls.clear();
			DockWith({{eSupplyOfferLightWeapons, AmountsOf(eResourceBiomass, 25)}});
			// The crate's contents are drawn at random. Seeding, drawing a copy, then seeding
			// again makes the trade draw the same crate, provided that nothing else draws in
			// between; DockWith therefore has to come first, since making a visit can draw too.
			SRand(seed);
			const std::vector<WeaponCountPair> crate = CSupplyShip::GetEquipmentTransfer(eSupplyOfferLightWeapons);
			SRand(seed);
			ASSERT_TRUE(Logic().ExecuteSupplyShipTrade(1, team));

			std::vector<std::string> expected;
			for (const WeaponCountPair& pair : crate)
			{
				EXPECT_EQ(team.GetEquipmentCount(pair.m_eWeapon), pair.m_uiCount);
				// A pair with count 0 gets no message, so the expected list leaves it out; the
				// count check above still holds, as an unstored type reads as 0.
				if (pair.m_uiCount == 0)
				{
					bSawEmptyPair = true;
					continue;
				}
				expected.push_back(FormatString("AddEventMessage 0 %s (x%u) added to equipment store",
				                                LookupWeaponTypeDefinition(pair.m_eWeapon).m_strName.c_str(),
				                                pair.m_uiCount));
			}
			EXPECT_EQ(Messages(), expected) << seed;
			EXPECT_EQ(team.GetAvailableAmount(eResourceBiomass), 75u);
		}
		EXPECT_TRUE(bSawEmptyPair);
	}

	TEST_F(SupplyShipTests, CrateMessagesNameTheWeapon)
	{
		SetSettledAmounts(Team(), AllAmounts(100));
		DockWith({{eSupplyOfferLightWeapons, {}}});
		// An even first draw picks the pistols-first variant; 4 % 3 + 1 pistols.
		for (uint32_t seed = 1;; ++seed)
		{
			SRand(seed);
			const int variant = Rand();
			const int pistols = Rand();
			const int scatter = Rand();
			// The three draws are taken in the order in which the crate uses them. Draws of 6, 4
			// and 9 would fit: 6 is even, 4 % 3 + 1 gives two pistols, and 9 % 3 = 0 leaves the
			// second pair empty, so just one message follows.
			if ((variant & 1) == 0 && pistols % 3 == 1 && scatter % 3 == 0)
			{
				// Winds the generator back so that the trade meets the three draws just tested.
				SRand(seed);
				break;
			}
		}
		ASSERT_TRUE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Messages(), (std::vector<std::string>{"AddEventMessage 0 Blaster Pistol (x2) added to equipment store"}));
	}

	struct UnitOfferCase
	{
		ESupplyOfferType eType;
		// The types expected in the order they are spawned; the test compares the list as a whole,
		// so the order counts.
		std::vector<EEntityType> units;
	};

	const UnitOfferCase kUnitOffers[] = {
		{eSupplyOfferWorker, {eEntityAlienWorker}},
		{eSupplyOfferThreeWorkers, {eEntityAlienWorker, eEntityAlienWorker, eEntityAlienWorker}},
		{eSupplyOfferTwoWarriors, {eEntityAlienWarrior, eEntityAlienWarrior}},
		{eSupplyOfferScout, {eEntityAlienScout}},
		{eSupplyOfferTwoEngineers, {eEntityAlienSupport, eEntityAlienSupport}},
		{eSupplyOfferReinforcements, {eEntityAlienWorker, eEntityAlienWorker}},
	};

	TEST_F(SupplyShipTests, UnitOffersBeamTheirUnitsDownAtTheSpawnPointsInOrder)
	{
		for (const UnitOfferCase& c : kUnitOffers)
		{
			// A world for each case, so that units and spawn points of one offer cannot take room
			// from the next.
			CUnitTestWorld world(16, 16);
			CGameLogic& logic = world.m_GameLogic;
			const std::vector<EntityPos> points = {world.Ground(2, 2), world.Ground(5, 6), world.Ground(8, 3),
			                                      world.Ground(11, 9)};
			for (const EntityPos& pos : points)
				logic.RegisterFriendlySpawnPoint(pos);
			SetSettledAmounts(world.m_PlayerTeam, AllAmounts(100));
			logic.UpdateSupplyShip();
			logic.GetSupplyShip()->AddOffer({c.eType, AmountsOf(eResourceBiomass, 40)});
			ASSERT_TRUE(logic.ExecuteSupplyShipTrade(logic.GetSupplyShip()->GetOfferCount(), world.m_PlayerTeam))
				<< c.eType;
			std::vector<EEntityType> types;
			std::vector<EntityPos> positions;
			for (const auto& spUnit : world.m_EntityManager.GetPlayerEntities())
			{
				types.push_back(spUnit->GetEntityType());
				positions.push_back(spUnit->GetPosition());
			}
			EXPECT_EQ(types, c.units) << c.eType;
			// Unit n stands on the n-th registered point. Four points are registered and no offer
			// brings more than three units, so the last point stays empty.
			EXPECT_EQ(positions, std::vector<EntityPos>(points.begin(), points.begin() + c.units.size())) << c.eType;
			EXPECT_EQ(world.m_SFX.Count("AddEventMessage 1 Reinforcements have arrived"), 1u) << c.eType;
			EXPECT_EQ(world.m_PlayerTeam.GetAvailableAmount(eResourceBiomass), 60u) << c.eType;
			EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "");
		}
	}

	// One point for two workers: the trade is refused as a whole, with no single worker sent down
	// and nothing charged.
	TEST_F(SupplyShipTests, AUnitOfferWithoutRoomForAllIsRefusedWithoutCharge)
	{
		SetSettledAmounts(Team(), AllAmounts(100));
		Logic().RegisterFriendlySpawnPoint(m_World.Ground(2, 2));
		DockWith({{eSupplyOfferTwoWorkers, AmountsOf(eResourceBiomass, 40)}});
		EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Messages(), (std::vector<std::string>{"AddEventMessage 2 Not enough space to beam down reinforcements"}));
		EXPECT_TRUE(Manager().GetEntities().empty());
		EXPECT_EQ(Team().GetAvailableAmount(eResourceBiomass), 100u);
	}

	// The points that take a unit: standable, and holding nobody or only a
	// corpse.
	TEST_F(SupplyShipTests, OnlyStandablePointsWithoutALivingUnitAreFree)
	{
		SetSettledAmounts(Team(), AllAmounts(100));
		const EntityPos inTheAir(3, 3, m_World.m_uGroundLevel + 2);
		const EntityPos roofed = m_World.Ground(4, 4);
		m_World.SetBlock(4, 4, m_World.m_uGroundLevel + 1, eBlockStone);
		const EntityPos taken = m_World.Ground(6, 6);
		const EntityPos free = m_World.Ground(9, 9);
		ASSERT_TRUE(PlaceUnit(Manager(), std::make_shared<CRecordingWorker>(taken), &Team(), true));
		// Five registrations leave one usable place: the first three points are ruled out, and the
		// same free point registered twice still holds one unit.
		for (const EntityPos& pos : {inTheAir, roofed, taken, free, free})
			Logic().RegisterFriendlySpawnPoint(pos);

		DockWith({{eSupplyOfferTwoWorkers, AmountsOf(eResourceBiomass, 40)},
		          {eSupplyOfferWorker, AmountsOf(eResourceBiomass, 10)}});
		// Two workers do not fit the one free place, so the first offer is refused; the single
		// worker of the second offer does fit and costs 10.
		EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Team().GetAvailableAmount(eResourceBiomass), 100u);
		EXPECT_EQ(Manager().GetEntities().size(), 1u);

		EXPECT_TRUE(Logic().ExecuteSupplyShipTrade(2, Team()));
		EXPECT_EQ(Team().GetAvailableAmount(eResourceBiomass), 90u);
		ASSERT_EQ(Manager().GetPlayerEntities().size(), 2u);
		EXPECT_EQ(Manager().GetPlayerEntities().back()->GetPosition(), free);
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}

	TEST_F(SupplyShipTests, ACorpseOnASpawnPointIsClearedForTheNewUnit)
	{
		SetSettledAmounts(Team(), AllAmounts(100));
		const EntityPos point = m_World.Ground(5, 5);
		auto spCorpse = std::make_shared<CRecordingWorker>(point);
		ASSERT_TRUE(PlaceUnit(Manager(), spCorpse, &Team(), true));
		// The dead unit stays on its block and in the manager, so the point is still occupied when
		// the trade is made.
		spCorpse->Die();
		Logic().RegisterFriendlySpawnPoint(point);
		DockWith({{eSupplyOfferScout, AmountsOf(eResourceBiomass, 10)}});
		EXPECT_TRUE(Logic().ExecuteSupplyShipTrade(1, Team()));
		ASSERT_EQ(Manager().GetEntities().size(), 1u);
		const auto& spNew = Manager().GetEntities().front();
		// The test still holds the corpse, so its address cannot have been reused, and a differing
		// pointer proves a new unit. The size of 1 above shows that the corpse left the manager.
		EXPECT_NE(spNew.get(), spCorpse.get());
		EXPECT_EQ(spNew->GetEntityType(), eEntityAlienScout);
		EXPECT_EQ(Manager().GetEntityPointer(point), spNew.get());
		EXPECT_EQ(PlayerUnitTypes(), (std::vector<EEntityType>{eEntityAlienScout}));
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}

	TEST_F(SupplyShipTests, ACorpseStaysWhenTheTradeIsRefused)
	{
		SetSettledAmounts(Team(), AllAmounts(100));
		const EntityPos point = m_World.Ground(5, 5);
		auto spCorpse = std::make_shared<CRecordingWorker>(point);
		ASSERT_TRUE(PlaceUnit(Manager(), spCorpse, &Team(), true));
		spCorpse->Die();
		Logic().RegisterFriendlySpawnPoint(point);
		// Two scouts need two points and there is one. Corpses may therefore be cleared only after
		// the room for the whole offer has been found, or a refused trade would still change the
		// world.
		DockWith({{eSupplyOfferTwoScouts, AmountsOf(eResourceBiomass, 10)}});
		EXPECT_FALSE(Logic().ExecuteSupplyShipTrade(1, Team()));
		EXPECT_EQ(Manager().GetEntityPointer(point), spCorpse.get());
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}
}
