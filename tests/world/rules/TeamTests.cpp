/*
 * Checks how CTeam keeps its resources, statistics and equipment store. An amount has two parts, a
 * settled stock and a signed pending delta; gains and payments change the delta,
 * UpdateResourceCounters moves it into the stock, and the available amount is their sum. A
 * non-player team settles at once, the player's team in steps, and of the two only the player's
 * has statistics. Tables of cases drive the counter, spending and equipment text tests, with log
 * lines counted before and after a call to see whether it was refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "world/rules/Team.h"

namespace
{
	// The starting 150 is pending, not settled, and counts as gained in the player's statistics.
	// Later tests either settle it or replace it through SetSettledAmounts.
	TEST(TeamTests, EveryTeamStartsWith150OfEachResourcePending)
	{
		CTeam player(true);
		CTeam enemy(false);
		ASSERT_NE(player.GetStats(), nullptr);
		EXPECT_EQ(enemy.GetStats(), nullptr);
		for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		{
			const auto resource = static_cast<EResourceType>(r);
			EXPECT_EQ(player.GetSettledAmount(resource), 0u);
			EXPECT_EQ(player.GetPendingDelta(resource), 150);
			EXPECT_EQ((*player.GetStats())[GainedStat(resource)], 150u);
			EXPECT_EQ(enemy.GetPendingDelta(resource), 150);
		}
	}

	TEST(TeamTests, NonPlayerTeamSettlesAGainOnTheNextTick)
	{
		CTeam enemy(false);
		enemy.AddResources(AmountsOf(eResourceStone, 1234));
		enemy.UpdateResourceCounters();
		// The starting 150 and the 1234 added arrive together in one tick; dirt, which got no
		// gain, settles its 150.
		EXPECT_EQ(enemy.GetSettledAmount(eResourceStone), 1384u);
		EXPECT_EQ(enemy.GetPendingDelta(eResourceStone), 0);
		EXPECT_EQ(enemy.GetSettledAmount(eResourceDirt), 150u);
	}

	// A delta of 250 takes 100 twice to reach 50, then 10 four times to reach 10, then 1 ten
	// times. Exactly 100 starts with a step of 10, and exactly 10 with a step of 1.
	struct CounterCase
	{
		int32_t iDelta;              // the pending delta on a settled stock of 500
		std::vector<int32_t> vecSteps; // what each tick adds to the settled amount
	};

	// The player's counters roll in steps of 100, 10 and 1, down as well as up,
	// with each band's limit itself taken by the smaller step.
	const CounterCase kCounterCases[] = {
		{250, {100, 100, 10, 10, 10, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
		{-15, {-10, -1, -1, -1, -1, -1}},
		{101, {100, 1}},
		{100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
		{-101, {-100, -1}},
		{11, {10, 1}},
		{10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
		{-1, {-1}},
	};

	TEST(TeamTests, PlayerCountersMoveInStepsTowardTheTarget)
	{
		for (const CounterCase& c : kCounterCases)
		{
			SCOPED_TRACE(c.iDelta);
			CTeam player(true);
			// This also drops the starting 150 pending; otherwise the delta asserted below would
			// be 150 too high.
			SetSettledAmounts(player, AmountsOf(eResourceMinerals, 500));
			if (c.iDelta > 0)
				player.AddResources(AmountsOf(eResourceMinerals, static_cast<uint32_t>(c.iDelta)));
			else
				player.SpendMinerals(static_cast<uint32_t>(-c.iDelta));
			ASSERT_EQ(player.GetPendingDelta(eResourceMinerals), c.iDelta);

			std::vector<int32_t> steps;
			// The cap of 100 steps turns a counter that stops moving into a failed comparison
			// instead of an endless loop.
			while (player.GetPendingDelta(eResourceMinerals) != 0 && steps.size() < 100)
			{
				const uint32_t before = player.GetSettledAmount(eResourceMinerals);
				const uint32_t availableBefore = player.GetAvailableAmount(eResourceMinerals);
				player.UpdateResourceCounters();
				// The subtraction is unsigned and wraps when the counter rolls down; the cast
				// turns it back, so 490 - 500 is recorded as -10.
				steps.push_back(static_cast<int32_t>(player.GetSettledAmount(eResourceMinerals) - before));
				// Rolling only moves an amount from pending to settled, so what the team can spend
				// must not change from tick to tick.
				EXPECT_EQ(player.GetAvailableAmount(eResourceMinerals), availableBefore);
			}
			EXPECT_EQ(steps, c.vecSteps);
			EXPECT_EQ(player.GetSettledAmount(eResourceMinerals), static_cast<uint32_t>(500 + c.iDelta));
		}
	}

	struct SpendCase
	{
		uint32_t uiSettled;
		uint32_t uiPending;
		uint32_t uiCost;
		// With 30 settled, 60 pending and a cost of 50, the 30 are taken, leaving 60 - 30 = 30
		// pending and nothing counted. With 80 and 20 and a cost of 30, the full cost is taken and
		// pending falls to -10.
		int32_t iPendingAfter;
		uint32_t uiSpentCounted;
	};

	// Only the settled amount pays; a cost it does not cover takes all that is
	// settled and counts nothing; a cost above what the team has is refused.
	const SpendCase kSpendCases[] = {
		{0, 60, 30, 60, 0},
		{30, 60, 50, 30, 0},
		{30, 0, 30, -30, 30},
		{80, 20, 30, -10, 30},
		{100, 0, 0, 0, 0},
		{10, 0, 20, 0, 0}, // refused
		{0, 0, 1, 0, 0},   // refused
	};

	// The case's sand, settled and pending, in a player team.
	void GiveSandOfCase(CTeam& player, const SpendCase& c)
	{
		// The order matters: setting the settled amounts clears what is pending, so the case's
		// pending sand has to be added afterwards.
		SetSettledAmounts(player, AmountsOf(eResourceSand, c.uiSettled));
		player.AddResources(AmountsOf(eResourceSand, c.uiPending));
	}

	testing::Message DescribeCase(const SpendCase& c)
	{
		return testing::Message() << c.uiSettled << " settled, " << c.uiPending << " pending, cost " << c.uiCost;
	}

	TEST(TeamTests, SpendingTakesOnlyWhatIsSettled)
	{
		for (const SpendCase& c : kSpendCases)
		{
			SCOPED_TRACE(DescribeCase(c));
			CTeam player(true);
			GiveSandOfCase(player, c);
			const size_t refusalsBefore = CountInLog("CTeam::Spend refused");
			player.SpendSand(c.uiCost);
			// Spending leaves the settled stock as it is until the next counter update; the
			// payment shows in the pending delta alone.
			EXPECT_EQ(player.GetSettledAmount(eResourceSand), c.uiSettled);
			EXPECT_EQ(player.GetPendingDelta(eResourceSand), c.iPendingAfter);
			EXPECT_EQ((*player.GetStats())[SpentStat(eResourceSand)], c.uiSpentCounted);
			// A refusal depends on settled and pending together: a cost of 50 against 30 settled
			// and 60 pending is not refused, although the stock alone cannot cover it.
			const bool bRefused = c.uiCost > c.uiSettled + c.uiPending;
			EXPECT_EQ(CountInLog("CTeam::Spend refused") > refusalsBefore, bRefused);
		}
	}

	// A payment keeps what it took and what it counted, by the same spend
	// rule; returning it leaves the stock and every statistic as they were
	// before it was made.
	TEST(TeamTests, AReturnedPaymentLeavesNoTrace)
	{
		for (const SpendCase& c : kSpendCases)
		{
			SCOPED_TRACE(DescribeCase(c));
			CTeam player(true);
			GiveSandOfCase(player, c);
			// Copied after the sand was given, so the gain itself is part of the state that has to
			// come back.
			const PlayerStats before = *player.GetStats();

			const TeamPayment payment = player.Pay(AmountsOf(eResourceSand, c.uiCost));
			// What was taken is the drop in the pending delta, worked out signed because the delta
			// may end below zero: 20 - (-10) = 30. It can differ from what was counted, as when 30
			// are taken and 0 counted, so a payment keeps both.
			const uint32_t taken = static_cast<uint32_t>(static_cast<int32_t>(c.uiPending) - c.iPendingAfter);
			EXPECT_EQ(payment.m_Taken, AmountsOf(eResourceSand, taken));
			EXPECT_EQ(payment.m_Counted, AmountsOf(eResourceSand, c.uiSpentCounted));

			player.ReturnPayment(payment);
			EXPECT_EQ(player.GetSettledAmount(eResourceSand), c.uiSettled);
			EXPECT_EQ(player.GetPendingDelta(eResourceSand), static_cast<int32_t>(c.uiPending));
			for (uint32_t stat = 0; stat < kPlayerStatCount; ++stat)
				EXPECT_EQ(player.GetStats()->m_uiCounters[stat], before.m_uiCounters[stat]) << "statistic " << stat;
		}
	}

	TEST(TeamTests, AReturnedPaymentNeverTakesTheSpentCountersBelowZero)
	{
		CTeam player(true);
		SetSettledAmounts(player, AllAmounts(40));
		const TeamPayment payment = player.Pay(AllAmounts(25));
		EXPECT_EQ(payment.m_Counted, AllAmounts(25));
		(*player.GetStats())[SpentStat(eResourceDirt)] = 10; // reset since, and spent again
		player.ReturnPayment(payment);
		EXPECT_EQ(player.GetAvailableAmount(eResourceDirt), 40u);
		// Taking back 25 from a counter of 10 stops at 0; the counter is unsigned and would
		// otherwise wrap to a huge number. The stock still gets its full 25 back.
		EXPECT_EQ((*player.GetStats())[SpentStat(eResourceDirt)], 0u);

		// A team without statistics gets its amounts back all the same.
		CTeam enemy(false);
		// Settles the starting 150 first, since a payment takes only from what is settled.
		enemy.UpdateResourceCounters();
		const TeamPayment enemyPayment = enemy.Pay(AmountsOf(eResourceStone, 7));
		EXPECT_EQ(enemy.GetAvailableAmount(eResourceStone), 143u);
		enemy.ReturnPayment(enemyPayment);
		EXPECT_EQ(enemy.GetAvailableAmount(eResourceStone), 150u);
	}

	// Runs each spend method through a member pointer on a new team holding 40 of everything. The
	// named resource must fall to 40 - 25 = 15 and the others stay at 40, which catches a method
	// that pays from the wrong resource.
	TEST(TeamTests, EachSpendOperationPaysFromItsOwnResource)
	{
		using SpendFunction = void (CTeam::*)(uint32_t);
		const struct
		{
			SpendFunction fnSpend;
			EResourceType eResource;
		} kOperations[] = {
			{&CTeam::SpendBiomass, eResourceBiomass}, {&CTeam::SpendDirt, eResourceDirt},
			{&CTeam::SpendSand, eResourceSand}, {&CTeam::SpendIce, eResourceIce},
			{&CTeam::SpendStone, eResourceStone}, {&CTeam::SpendMinerals, eResourceMinerals},
			{&CTeam::SpendRareMinerals, eResourceRareMinerals},
		};
		for (const auto& operation : kOperations)
		{
			SCOPED_TRACE(operation.eResource);
			CTeam player(true);
			SetSettledAmounts(player, AllAmounts(40));
			(player.*operation.fnSpend)(25);
			for (uint32_t r = 0; r < kResourceTypeCount; ++r)
			{
				const auto resource = static_cast<EResourceType>(r);
				const bool bPaid = resource == operation.eResource;
				EXPECT_EQ(player.GetAvailableAmount(resource), bPaid ? 15u : 40u);
				EXPECT_EQ((*player.GetStats())[SpentStat(resource)], bPaid ? 25u : 0u);
			}
		}
	}

	TEST(TeamTests, ResetClearsAmountsAndStatisticsButKeepsTheStore)
	{
		CTeam player(true);
		// Settling first and then adding 7 gives Reset both a settled and a pending part to clear.
		// The starting 150 is not handed out again.
		SettleTeam(player);
		player.AddResources(AllAmounts(7));
		(*player.GetStats())[ePlayerStatKills] = 9;
		player.AddEquipment(Weapon(4), 2);
		player.Reset();
		for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		{
			EXPECT_EQ(player.GetSettledAmount(static_cast<EResourceType>(r)), 0u);
			EXPECT_EQ(player.GetPendingDelta(static_cast<EResourceType>(r)), 0);
		}
		for (uint32_t counter : player.GetStats()->m_uiCounters)
			EXPECT_EQ(counter, 0u);
		EXPECT_EQ(player.SerialiseEquipmentStore(), "4,2/");
	}

	TEST(TeamTests, TeamScoreIsTheScoreStatistic)
	{
		CTeam player(true);
		(*player.GetStats())[ePlayerStatScore] = 4321;
		EXPECT_EQ(player.GetTeamScore(), 4321u);
		const CTeam enemy(false);
		const size_t warningsBefore = CountInLog("Unable to get team score!");
		// A team without statistics has no score to read; it answers 0 and logs one warning.
		EXPECT_EQ(enemy.GetTeamScore(), 0u);
		EXPECT_EQ(CountInLog("Unable to get team score!"), warningsBefore + 1);
	}

	TEST(TeamTests, EquipmentCountsNeverGoBelowZero)
	{
		CTeam player(true);
		player.AddEquipment(Weapon(2), 3);
		player.AddEquipment(Weapon(2), 1);
		player.RemoveEquipment(Weapon(2));
		EXPECT_EQ(player.GetEquipmentCount(Weapon(2)), 3u);
		// Removing a type that was never stored leaves an entry with count 0, which then appears
		// in the written text.
		player.RemoveEquipment(Weapon(9));
		EXPECT_EQ(player.GetEquipmentCount(Weapon(9)), 0u);
		EXPECT_EQ(player.SerialiseEquipmentStore(), "2,3/9,0/");
	}

	// Reading a count changes the store: the type asked for is entered and written out from then
	// on, so a query can alter the saved text.
	TEST(TeamTests, AskingForAnUnstoredTypeEntersItWithCountZero)
	{
		CTeam player(true);
		EXPECT_EQ(player.SerialiseEquipmentStore(), "");
		EXPECT_EQ(player.GetEquipmentCount(Weapon(5)), 0u);
		EXPECT_EQ(player.SerialiseEquipmentStore(), "5,0/");
	}

	TEST(TeamTests, EquipmentStoreTextRoundTrips)
	{
		CTeam player(true);
		player.AddEquipment(Weapon(12), 1);
		player.AddEquipment(Weapon(2), 3);
		// This count is above the signed 32-bit limit of 2147483647, so it comes back whole only
		// if it is written and read as unsigned.
		player.AddEquipment(Weapon(0), 4000000000u);
		player.AddEquipment(Weapon(16), 7);
		const std::string text = player.SerialiseEquipmentStore();
		// Entries are written in order of weapon number, not in the order they were added.
		EXPECT_EQ(text, "0,4000000000/2,3/12,1/16,7/");

		CTeam loaded(true);
		ASSERT_TRUE(loaded.DeserialiseEquipmentStore(text));
		EXPECT_EQ(loaded.GetEquipmentStore(), player.GetEquipmentStore());
	}

	struct EquipmentTextCase
	{
		const char* pszText;
		bool bAccepted;
		// A repeated type keeps its last count, so "3,1/3,5/" ends as 5, not 6. Type 16 is
		// accepted and 17 refused, and 4294967296 is one more than a 32-bit count can hold.
		// Reading stops at the first bad element: in "3,1//4,2/" the empty one ends it and 4,2 is
		// not stored.
		const char* pszStoreAfter; // as written out again
	};

	// Saved text is outside input: anything but "number,number/" elements with
	// a known weapon type is refused, keeping the elements read before it.
	const EquipmentTextCase kEquipmentTextCases[] = {
		{"", true, ""},
		{"2,3/12,1/", true, "2,3/12,1/"},
		{"3,1", true, "3,1/"},
		{"3,1/3,5/", true, "3,5/"},
		{" 3, 4 /16,2\r", true, "3,4/16,2/"},
		{"3,1/bad/", false, "3,1/"},
		{"3,1/4/", false, "3,1/"},
		{"3,1//4,2/", false, "3,1/"},
		{"3,1,2/", false, ""},
		{",1/", false, ""},
		{"3,/", false, ""},
		{"3,x/", false, ""},
		{"x,3/", false, ""},
		{"3,7z/", false, ""},
		{"17,1/", false, ""},
		{"-1,1/", false, ""},
		{"3,-1/", false, ""},
		{"3,4294967296/", false, ""},
		{"99999999999,1/", false, ""},
	};

	TEST(TeamTests, EquipmentTextIsReadOrRefused)
	{
		for (const EquipmentTextCase& c : kEquipmentTextCases)
		{
			SCOPED_TRACE(c.pszText);
			CTeam player(true);
			const size_t errorsBefore = CountInLog("Error decoding serialised equipment blob element");
			EXPECT_EQ(player.DeserialiseEquipmentStore(c.pszText), c.bAccepted);
			EXPECT_EQ(player.SerialiseEquipmentStore(), c.pszStoreAfter);
			// One error for each refused text, because nothing after the bad element is read.
			EXPECT_EQ(CountInLog("Error decoding serialised equipment blob element"), errorsBefore + (c.bAccepted ? 0 : 1));
		}
	}

	TEST(TeamTests, ReadingEquipmentPurgesWhatTheStoreHeld)
	{
		CTeam player(true);
		player.AddEquipment(Weapon(1), 5);
		const size_t purgesBefore = CountInLog("Player team equipment store is not empty! Purging");
		EXPECT_TRUE(player.DeserialiseEquipmentStore("7,2/"));
		EXPECT_EQ(CountInLog("Player team equipment store is not empty! Purging"), purgesBefore + 1);
		EXPECT_EQ(player.SerialiseEquipmentStore(), "7,2/");
		// Empty text is accepted and still purges the store, so the 7,2 read just before is gone.
		EXPECT_TRUE(player.DeserialiseEquipmentStore(""));
		EXPECT_EQ(player.SerialiseEquipmentStore(), "");
	}
}
