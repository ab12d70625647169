/*
 * Checks how CGameLogic stores resource gains for a team. The capacity of a resource is 50 plus
 * 150 for each of its silos; a gain fills the room left, the stored part goes to the team and its
 * gained statistic, and a remainder posts a warning through the effects interface. The tests put
 * stock straight into the team, which bypasses the cap, then send gains through the rules object
 * and compare stock, statistics and recorded messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	using RegisterFunction = void (CGameLogic::*)(const EntityPos&);

	// The row order is part of the test: stone comes before ice, and the messages of a gain in
	// several resources are expected in this order.
	struct SiloKind
	{
		RegisterFunction fnRegister;
		EResourceType eResource;
		const char* pszFullMessage;
	};

	// In the order a gain is stored.
	const SiloKind kSiloKinds[] = {
		{&CGameLogic::RegisterBiomassVat, eResourceBiomass, "Unable to store more biomass resource! Build more storage silos"},
		{&CGameLogic::RegisterDirtVat, eResourceDirt, "Unable to store more dirt resources! Build more storage silos"},
		{&CGameLogic::RegisterSandVat, eResourceSand, "Unable to store more sand resources! Build more storage silos"},
		{&CGameLogic::RegisterStoneVat, eResourceStone, "Unable to store more stone resources! Build more storage silos"},
		{&CGameLogic::RegisterSnowVat, eResourceIce, "Unable to store more ice resources! Build more storage silos"},
		{&CGameLogic::RegisterMineralsVat, eResourceMinerals, "Unable to store more mineral resources! Build more storage silos"},
		{&CGameLogic::RegisterRareMineralsVat, eResourceRareMinerals, "Unable to store more rare mineral resources! Build more storage silos"},
	};

	// The rules object over a player team holding exactly this much of every
	// resource, all of it pending, with the gained counters cleared.
	struct Fixture
	{
		// Declared before the rules object, which is given its address and must not outlive it;
		// members are built in this order and destroyed in reverse.
		CTeam team{true};
		CRecordingSFX sfx;
		CGameLogic logic{nullptr, nullptr, &team};

		explicit Fixture(uint32_t available)
		{
			// A new team already holds 150 of each resource, so it is emptied before the wanted
			// amount goes in.
			team.Reset();
			team.AddResources(AllAmounts(available));
			// Adding the stock counts as a gain too; clearing afterwards leaves the counters at
			// zero for the gain under test.
			team.GetStats()->Clear();
			logic.SetSFXInterface(&sfx);
		}
	};

	TEST(GameLogicResourcesTests, EachSiloAddsOneHundredAndFiftyToItsResource)
	{
		for (const SiloKind& kind : kSiloKinds)
		{
			SCOPED_TRACE(kind.eResource);
			CTeam team(true);
			CGameLogic logic(nullptr, nullptr, &team);
			const uint32_t kSilos[] = {0, 1, 2, 5};
			// Carried from one step to the next, so 0, 1, 1 and 3 silos are added and the expected
			// capacities are 50, 200, 350 and 800.
			uint32_t registered = 0;
			for (const uint32_t silos : kSilos)
			{
				for (; registered < silos; ++registered)
					(logic.*kind.fnRegister)(EntityPos(registered, 3, 2));
				EXPECT_EQ(logic.GetSiloCount(kind.eResource), silos);
				EXPECT_EQ(logic.GetStorageCapacity(kind.eResource), 50 + 150 * silos);
				for (const SiloKind& other : kSiloKinds)
				{
					if (other.eResource == kind.eResource)
						continue;
					EXPECT_EQ(logic.GetStorageCapacity(other.eResource), 50u);
				}
			}
		}
	}

	// With one silo the capacity is 200, so a stock of 199 offered 5 stores 1 and warns. The huge
	// amounts guard the arithmetic: 10 + 0xFFFFFFFF wraps to 9 in 32 bits and would seem to fit,
	// while capacity less stock wraps when the stock is the larger.
	struct StoreCase
	{
		uint32_t uiSilos;
		uint32_t uiAvailable;
		uint32_t uiIncoming;
		uint32_t uiAvailableAfter;
		uint32_t uiStored; // also what the gained statistic rises by
		// True when part of the gain was turned away, not when the store is merely at capacity: 49
		// + 1 ends at exactly 50 without a warning.
		bool bFull;
	};

	// A gain is stored up to the capacity; a stock at or above it keeps what
	// it holds and takes nothing; whatever does not fit posts the resource's
	// warning line.
	const StoreCase kStoreCases[] = {
		{0, 0, 40, 40, 40, false},
		{0, 40, 40, 50, 10, true},
		{0, 49, 1, 50, 1, false},
		{0, 50, 1, 50, 0, true},
		{0, 150, 1, 150, 0, true},
		{0, 150, 500, 150, 0, true},
		{1, 150, 50, 200, 50, false},
		{1, 199, 5, 200, 1, true},
		{1, 200, 1, 200, 0, true},
		{1, 260, 30, 260, 0, true},
		{2, 0, 350, 350, 350, false},
		{2, 0, 351, 350, 350, true},
		{0, 10, 0xFFFFFFFFu, 50, 40, true},
		{0, 0xFFFFFFF0u, 0xFFFFFFFFu, 0xFFFFFFF0u, 0, true},
	};

	TEST(GameLogicResourcesTests, GainsAreCappedByTheSilos)
	{
		for (const StoreCase& c : kStoreCases)
		{
			for (const SiloKind& kind : kSiloKinds)
			{
				SCOPED_TRACE(testing::Message() << "resource " << kind.eResource << ", " << c.uiSilos << " silos, "
				                                << c.uiAvailable << " + " << c.uiIncoming);
				Fixture f(c.uiAvailable);
				for (uint32_t i = 0; i < c.uiSilos; ++i)
					(f.logic.*kind.fnRegister)(EntityPos(i, 1, 1));
				// The other resources arrive as zero amounts. Even where their stock is at or
				// above capacity, a zero gain must post no warning, so one line at most is
				// expected below.
				f.logic.AddResources(AmountsOf(kind.eResource, c.uiIncoming));

				for (const SiloKind& other : kSiloKinds)
				{
					const bool bThis = other.eResource == kind.eResource;
					EXPECT_EQ(f.team.GetAvailableAmount(other.eResource), bThis ? c.uiAvailableAfter : c.uiAvailable);
					EXPECT_EQ((*f.team.GetStats())[GainedStat(other.eResource)], bThis ? c.uiStored : 0u);
				}
				std::vector<std::string> expectedCalls;
				if (c.bFull)
					expectedCalls.push_back(std::string("AddEventMessage 2 ") + kind.pszFullMessage);
				EXPECT_EQ(f.sfx.m_vecCalls, expectedCalls);
			}
		}
	}

	TEST(GameLogicResourcesTests, StoringFortyTwiceWithoutASiloStoresFortyThenTen)
	{
		Fixture f(0);
		f.logic.AddResources(AmountsOf(eResourceDirt, 40));
		f.logic.AddResources(AmountsOf(eResourceDirt, 40));
		EXPECT_EQ(f.team.GetAvailableAmount(eResourceDirt), 50u);
		EXPECT_EQ((*f.team.GetStats())[GainedStat(eResourceDirt)], 50u);
		// The first 40 fit without a message; the second call finds room for 10 and posts the
		// single line.
		EXPECT_EQ(f.sfx.m_vecCalls,
		          (std::vector<std::string>{"AddEventMessage 2 Unable to store more dirt resources! Build more storage silos"}));
	}

	// A new game starts with 150 of each resource, above the 50 a store
	// without silos holds: a gain keeps the stock and stores nothing.
	TEST(GameLogicResourcesTests, ANewGamesStartingStockIsKeptByTheFirstGain)
	{
		CTeam team(true);
		CRecordingSFX sfx;
		CGameLogic logic(nullptr, nullptr, &team);
		logic.SetSFXInterface(&sfx);
		logic.AddResources(AmountsOf(eResourceBiomass, 5));
		EXPECT_EQ(team.GetAvailableAmount(eResourceBiomass), 150u);
		// These 150 are the starting stock itself, which the team counted as gained; the 5 offered
		// add nothing.
		EXPECT_EQ((*team.GetStats())[GainedStat(eResourceBiomass)], 150u);
		EXPECT_EQ(team.GetAvailableAmount(eResourceSand), 150u);
		EXPECT_EQ(sfx.m_vecCalls,
		          (std::vector<std::string>{"AddEventMessage 2 Unable to store more biomass resource! Build more storage silos"}));
	}

	TEST(GameLogicResourcesTests, EveryResourceThatDoesNotFitPostsItsLineInStoreOrder)
	{
		Fixture f(0);
		// One more than the capacity of 50, so every resource stores 50 and has 1 left over to
		// warn about.
		f.logic.AddResources(AllAmounts(51));
		std::vector<std::string> expected;
		for (const SiloKind& kind : kSiloKinds)
			expected.push_back(std::string("AddEventMessage 2 ") + kind.pszFullMessage);
		EXPECT_EQ(f.sfx.m_vecCalls, expected);
		for (const SiloKind& kind : kSiloKinds)
			EXPECT_EQ(f.team.GetAvailableAmount(kind.eResource), 50u);
	}

	TEST(GameLogicResourcesTests, StoringWorksBeforeTheEffectsAreHandedOver)
	{
		CTeam team(true);
		team.Reset();
		CGameLogic logic(nullptr, nullptr, &team);
		// Of the 70 offered 20 do not fit, which would post a warning; with no effects interface
		// set the message must be skipped and the 50 still stored.
		logic.AddResources(AmountsOf(eResourceStone, 70));
		EXPECT_EQ(team.GetAvailableAmount(eResourceStone), 50u);
	}

	TEST(GameLogicResourcesTests, RareMineralsStoredRaiseTheCollectedStatistic)
	{
		// Not passed to the rules object, yet it receives the counts, so it has to exist before
		// the first gain.
		CRecordingStatistics statistics;
		Fixture f(0);
		f.logic.AddResources(AmountsOf(eResourceRareMinerals, 30));
		EXPECT_EQ(statistics.Get(PlayStatistic::kRareMineralsCollected), 30);
		f.logic.AddResources(AmountsOf(eResourceRareMinerals, 30));
		// Rises by what was stored, not by what was offered: 30, then the 20 that still fit, then
		// nothing. Ordinary minerals leave it alone.
		EXPECT_EQ(statistics.Get(PlayStatistic::kRareMineralsCollected), 50);
		f.logic.AddResources(AmountsOf(eResourceRareMinerals, 30));
		EXPECT_EQ(statistics.Get(PlayStatistic::kRareMineralsCollected), 50);
		f.logic.AddResources(AmountsOf(eResourceMinerals, 30));
		EXPECT_EQ(statistics.Get(PlayStatistic::kRareMineralsCollected), 50);

		// A stock above the capacity takes nothing, which collects nothing.
		CTeam fresh(true);
		// The same recorder goes on counting for this second rules object, so the total must stay
		// at 50.
		CGameLogic logic(nullptr, nullptr, &fresh);
		logic.AddResources(AmountsOf(eResourceRareMinerals, 1));
		EXPECT_EQ(fresh.GetAvailableAmount(eResourceRareMinerals), 150u);
		EXPECT_EQ(statistics.Get(PlayStatistic::kRareMineralsCollected), 50);
	}
}
