/*
 * Runs CSteamAchievements against a statistics client whose store is either a fake in memory or a
 * real file in a temporary folder. Values raised through the play statistics sink wait in the
 * reporter; Update asks the client for the stored values or hands changed ones over, and
 * StatsClientRunCallbacks brings the answers back. The tests step these two calls by hand, set
 * faults between the steps, and check the reporter's flags, the stored record and the log text.
 * The log is one growing file for the whole process, so checks on it look only at what was added
 * after a remembered length.
 */
#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "platform/StatsClient.h"
#include "platform/StatsFileStore.h"
#include "tests/platform/fakes/FakeStatsStore.h"
#include "view/statistics/SteamAchievements.h"
#include "world/PlayStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// Each test process logs into a folder of its own: the tests read the log
	// back, and tests running beside them write entries of their own.
	struct CPrivateLogFolder : ::testing::Environment
	{
		void SetUp() override
		{
			// An unset and an empty TMPDIR both lead to /tmp. The process ID at the end of the
			// name keeps test processes running at the same time in separate folders.
			const char* szTmp = std::getenv("TMPDIR");
			const std::string folder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/tavrok-reporter-log-" +
			                           std::to_string(::getpid());
			std::filesystem::create_directories(folder);
			CKelvraLog::GetInstance()->SetLogFolder(folder);
		}
	};
	// The variable exists so that its initialiser runs before main: GoogleTest has to know an
	// environment before RUN_ALL_TESTS to call its SetUp ahead of the first test. GoogleTest takes
	// ownership of the object and deletes it, so it must not be deleted here.
	const auto* const g_pPrivateLogFolder = ::testing::AddGlobalTestEnvironment(new CPrivateLogFolder);

	std::string ReadLog()
	{
		// A log that cannot be opened reads as an empty string, so a missing file shows up as a
		// failed search in a test and not as an error here.
		std::ifstream file(MapPath(CKelvraLog::GetInstance()->GetLogFilePath()), std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	size_t CountOf(const std::string& text, const std::string& what)
	{
		// Counts matches that do not overlap, since the search goes on behind the end of the last
		// one. The text looked for must not be empty: the position would then never advance and
		// the loop would not end.
		size_t count = 0;
		for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
			++count;
		return count;
	}

	// A reporter of the test's own over a client with a store the test
	// looks into; the reporter is the statistics sink while the test runs.
	class SteamAchievementsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The entry is written before the length is taken, so m_logStart lies behind it and
			// behind everything earlier tests logged. LogSinceStart cuts there, which lets a test
			// expect exactly one entry even if another test caused the same message.
			CKelvraLog::GetInstance()->Info("statistics reporter test");
			m_logStart = ReadLog().size();
			ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
			SetPlayStatisticsSink(&m_reporter);
		}
		void TearDown() override
		{
			// The sink goes first because m_reporter is destroyed with the fixture; a raise after
			// that would reach a dead object.
			SetPlayStatisticsSink(nullptr);
			StatsClientShutdown();
		}

		// One tick of the game screen as far as the statistics go.
		void Tick(int count = 1)
		{
			// Update comes before the callbacks, so a request made in a tick is answered in the
			// same tick. One tick therefore makes the values valid, and raises that waited for
			// them are stored by the Update of the second.
			for (int i = 0; i < count; ++i)
			{
				m_reporter.Update();
				StatsClientRunCallbacks();
			}
		}

		int32_t Value(const char* szName) const
		{
			// The -1 stays in place if the lookup fails, so the comparison in the calling test
			// fails as well and is not satisfied by a chance 0.
			int32_t value = -1;
			EXPECT_TRUE(m_reporter.GetStatistic(szName, value)) << szName;
			return value;
		}

		std::string LogSinceStart() const { return ReadLog().substr(m_logStart); }

		// Belongs to the fixture and not to the client, so the record and the load and save
		// counters carry on when a test shuts the client down and starts another one over the same
		// data.
		CFakeStatsStore::Shared m_store;
		CSteamAchievements m_reporter;
		size_t m_logStart = 0;
	};
}

// The statistics in the order they are read and written, and the
// achievements in theirs, exactly as the stored values name them.
TEST_F(SteamAchievementsTest, KeepsTheStatisticsAndAchievementsInTheirOrder)
{
	// The names are the keys of the stored record, so their uneven spelling counts, as in the
	// small "of" of stat_numberofObjectsBuilt. A tidied name would no longer find the value stored
	// under the old one.
	const std::vector<std::string> kStatistics = {
		"stat_numberOfBlocksMined", "stat_numberofObjectsBuilt", "stat_numberOfAlarmsTripped",
		"stat_numberOfMutations", "stat_numberOfHumanEngineersKilled", "stat_numberOfHumanHeaviesKilled",
		"stat_numberOfEnemySoldiersKilled", "stat_numberOfEnemyBasesDisabled", "stat_numberOfFriendlyUnitsDrowned",
		"stat_numberOfBiomassTreesBuild", "stat_numberOfBiomassLootedFromTrees", "stat_numberOfCorpsesLooted",
		"stat_numberOfWeaponsLooted", "stat_numberOfEnemyUnitsPickingUpAlienWeapons",
		"stat_numberOfRareMineralsCollected", "stat_numberOfLootCratesInBasesFound",
		"stat_numberOfResourceStashLootCrates", "stat_numberOfRevealWorldCrates", "stat_numberOfPromotionCrates",
		"stat_numberOfTrappedCrates", "stat_numberOfSecondaryExplosions", "stat_numberOfProximityMinesPlanted",
		"stat_numberOfEnemyUnitsKilledByProximityMines", "stat_hasPlayerReachedBottomOfTheWorld",
		"stat_numberOfPlayerUnitsReachedTopRank", "stat_numberOfTimeChangedWeapon",
		"stat_numberOfTimeEquippedHumanWeapons", "stat_numberOfCloseCalls", "stat_numberOfEnemyAlarmsDisabled",
	};
	// Positions matter as well as names: another test reaches ach_ding as element 14 of this
	// order.
	const std::vector<std::string> kAchievements = {
		"ach_notsotough", "ach_terraforming", "ach_harvester", "ach_watchstep", "ach_lightsout",
		"ach_humanEngineerKills", "ach_rareMinCollection", "ach_glug", "ach_grimBusiness", "ach_weaponsLooted",
		"ach_didYouSeeThat", "ach_whatsAllThisThen", "ach_recession", "ach_alliedTechCenter", "ach_ding",
		"ach_nuts", "ach_pyromaniac", "ach_warCrimes", "ach_puttingTheBootIn", "ach_splunking", "ach_5star",
		"ach_knify", "ach_aimAwayFromFace", "ach_redShirts", "ach_notsotough_2", "ach_redShirts_2",
		"ach_humanEngineerKills_2", "ach_goingCritical", "ach_lackingInSubtlety", "ach_disableAlarms",
	};

	std::vector<std::string> statistics;
	for (const SteamStatistic& statistic : m_reporter.GetStatistics())
	{
		statistics.push_back(statistic.m_szApiName);
		EXPECT_EQ(statistic.m_iValue, 0);
	}
	EXPECT_EQ(statistics, kStatistics);
	std::vector<std::string> achievements;
	for (const SteamAchievement& achievement : m_reporter.GetAchievements())
	{
		achievements.push_back(achievement.m_strApiName);
		EXPECT_FALSE(achievement.m_bAchieved);
	}
	EXPECT_EQ(achievements, kAchievements);
	// The game ID is the app ID cut to its low 24 bits. The reporter compares it with the ID in
	// incoming records to tell its own from those of another game.
	EXPECT_EQ(m_reporter.GetGameID(), StatsClientGetAppID() & 0xFFFFFFu);
}

TEST_F(SteamAchievementsTest, StoredValuesArriveOnlyInsideRunCallbacks)
{
	m_store.m_record.m_mapStats["stat_numberOfBlocksMined"] = 40;
	m_store.m_record.m_mapAchievements["ach_ding"] = true;

	m_reporter.Update();
	EXPECT_TRUE(m_reporter.AreStatsRequested());
	// Two more updates while the answer is outstanding must not ask again. The load count is
	// already 1 before any callbacks have run, so the store is read at the request and just the
	// delivery waits.
	m_reporter.Update();
	m_reporter.Update();
	EXPECT_FALSE(m_reporter.AreStatsValid()) << "values arrived outside the run of callbacks";
	EXPECT_EQ(Value("stat_numberOfBlocksMined"), 0);
	EXPECT_EQ(m_store.m_iLoads, 1) << "asked again while the answer was on its way";

	StatsClientRunCallbacks();
	EXPECT_TRUE(m_reporter.AreStatsValid());
	EXPECT_EQ(Value("stat_numberOfBlocksMined"), 40);
	EXPECT_TRUE(m_reporter.GetAchievements()[14].m_bAchieved); // ach_ding
	EXPECT_FALSE(m_reporter.GetAchievements()[0].m_bAchieved);
	EXPECT_FALSE(m_reporter.AreStatsDirty()) << "arriving values are no change";
	Tick(5);
	EXPECT_EQ(m_store.m_iLoads, 1);
	EXPECT_EQ(m_store.m_iSaves, 0) << "stored without a change";
}

TEST_F(SteamAchievementsTest, RaisesThroughTheSinkAreStoredOnceInTheNextTick)
{
	// Never raised in this test, so its 6 shows that storing writes back the received value of an
	// untouched statistic. The record starts with this one entry and holds kStatisticCount of them
	// after the store, because a store writes the full set and not just the changes.
	m_store.m_record.m_mapStats["stat_numberOfEnemyAlarmsDisabled"] = 6;
	Tick();
	ASSERT_TRUE(m_reporter.AreStatsValid());

	AddToPlayStatistic(PlayStatistic::kBlocksMined, 1);
	AddToPlayStatistic(PlayStatistic::kRareMineralsCollected, 12);
	EXPECT_TRUE(m_reporter.AreStatsDirty());
	EXPECT_EQ(m_store.m_iSaves, 0) << "stored before the tick";
	Tick();
	EXPECT_EQ(m_store.m_iSaves, 1);
	EXPECT_FALSE(m_reporter.AreStatsDirty());
	EXPECT_EQ(m_store.m_record.m_mapStats.size(), CSteamAchievements::kStatisticCount) << "not all were written";
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfBlocksMined"], 1);
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfRareMineralsCollected"], 12);
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfEnemyAlarmsDisabled"], 6);
	Tick(3);
	EXPECT_EQ(m_store.m_iSaves, 1) << "stored again without a change";
}

TEST_F(SteamAchievementsTest, RaisesBeforeTheStoredValuesArriveAreAddedToThem)
{
	m_store.m_record.m_mapStats["stat_numberOfBlocksMined"] = 10;
	m_store.m_record.m_mapStats["stat_numberOfCloseCalls"] = 2;
	// The stored 0 is there to collide with the 1 set below: an arriving value must not undo one
	// that was set while the reporter waited.
	m_store.m_record.m_mapStats["stat_hasPlayerReachedBottomOfTheWorld"] = 0;

	AddToPlayStatistic(PlayStatistic::kBlocksMined, 3);
	SetPlayStatistic(PlayStatistic::kReachedBottomOfTheWorld, 1);
	m_reporter.Update(); // asks
	AddToPlayStatistic(PlayStatistic::kBlocksMined, 1); // while the answer is on its way
	StatsClientRunCallbacks();

	// 10 stored, 3 raised before the request and 1 raised during it make 14. The sum is still
	// unknown to the store, so the reporter is dirty right after the arrival and the next tick
	// writes it.
	EXPECT_EQ(Value("stat_numberOfBlocksMined"), 14);
	EXPECT_EQ(Value("stat_numberOfCloseCalls"), 2);
	EXPECT_EQ(Value("stat_hasPlayerReachedBottomOfTheWorld"), 1);
	EXPECT_TRUE(m_reporter.AreStatsDirty());
	Tick();
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfBlocksMined"], 14);
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_hasPlayerReachedBottomOfTheWorld"], 1);
}

TEST_F(SteamAchievementsTest, TheBottomOfTheWorldIsReachedOnce)
{
	Tick();
	for (int i = 0; i < 5; ++i)
	{
		// The first round changes 0 to 1 and causes the one save. The other four set the value it
		// already has, which must not mark the reporter dirty.
		SetPlayStatistic(PlayStatistic::kReachedBottomOfTheWorld, 1);
		Tick();
	}
	EXPECT_EQ(Value("stat_hasPlayerReachedBottomOfTheWorld"), 1);
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_hasPlayerReachedBottomOfTheWorld"], 1);
	EXPECT_EQ(m_store.m_iSaves, 1) << "setting it again was taken for a change";
}

TEST_F(SteamAchievementsTest, AddsStopAtTheLimitsOfTheValue)
{
	// The stored maximum less 5 and the waiting 4 give the maximum less 1 on arrival. The next 4
	// would pass the limit by 3 and stops at it, and adding the maximum on top changes nothing.
	// Close calls go from 0 straight to the minimum, where a further -1 has to stay instead of
	// wrapping round to a positive number.
	m_store.m_record.m_mapStats["stat_numberOfBiomassLootedFromTrees"] = std::numeric_limits<int32_t>::max() - 5;
	AddToPlayStatistic(PlayStatistic::kBiomassLootedFromTrees, 4);
	Tick();
	AddToPlayStatistic(PlayStatistic::kBiomassLootedFromTrees, 4);
	AddToPlayStatistic(PlayStatistic::kBiomassLootedFromTrees, std::numeric_limits<int32_t>::max());
	AddToPlayStatistic(PlayStatistic::kCloseCalls, std::numeric_limits<int32_t>::min());
	AddToPlayStatistic(PlayStatistic::kCloseCalls, -1);
	EXPECT_EQ(Value("stat_numberOfBiomassLootedFromTrees"), std::numeric_limits<int32_t>::max());
	EXPECT_EQ(Value("stat_numberOfCloseCalls"), std::numeric_limits<int32_t>::min());
}

TEST_F(SteamAchievementsTest, AnUnknownStatisticIsAnErrorAndChangesNothing)
{
	// With the values received and nothing raised the reporter is clean, so a dirty flag further
	// down could only come from the two calls with unknown names. The null name must end in a
	// logged error too.
	Tick();
	AddToPlayStatistic("stat_numberOfThingsNobodyCounts", 1);
	SetPlayStatistic(nullptr, 1);
	EXPECT_FALSE(m_reporter.AreStatsDirty());
	const std::string log = LogSinceStart();
	EXPECT_NE(log.find("CSteamAchievements::AddToStatistic: unknown statistic stat_numberOfThingsNobodyCounts"),
	          std::string::npos);
	EXPECT_NE(log.find("CSteamAchievements::SetStatistic: unknown statistic"), std::string::npos);
}

TEST_F(SteamAchievementsTest, ARefusedRequestIsRepeatedEveryTickAndLoggedOnce)
{
	StatsClientFaults faults;
	faults.m_bRefuseRequest = true;
	StatsClientSetFaults(faults);
	AddToPlayStatistic(PlayStatistic::kCorpsesLooted, 1);
	// A refused request never counts as made, so AreStatsRequested stays false and each tick tries
	// again without a delay. Ten refusals leave a single log entry.
	Tick(10);
	EXPECT_FALSE(m_reporter.AreStatsRequested());
	EXPECT_EQ(CountOf(LogSinceStart(), "Stats request for current user from Steam failed.. trying again."), 1u);

	StatsClientSetFaults(StatsClientFaults());
	Tick();
	EXPECT_TRUE(m_reporter.AreStatsValid());
	// The tick before this one fetched the values and added the waiting raise; this one's Update
	// hands the sum to the store.
	Tick();
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfCorpsesLooted"], 1) << "the raise was lost";
}

TEST_F(SteamAchievementsTest, AFailedReceiveIsAskedAgainLater)
{
	m_store.m_record.m_mapStats["stat_numberOfWeaponsLooted"] = 3;
	StatsClientFaults faults;
	faults.m_bFailReceive = true;
	StatsClientSetFaults(faults);
	AddToPlayStatistic(PlayStatistic::kWeaponsLooted, 1);
	Tick();
	EXPECT_FALSE(m_reporter.AreStatsValid());
	EXPECT_FALSE(m_reporter.AreStatsRequested());
	EXPECT_EQ(CountOf(LogSinceStart(), "Requesting user stats from Steam failed!"), 1u);

	StatsClientSetFaults(StatsClientFaults());
	// Unlike a refused request, a failed answer starts a wait of kRetryDelayTicks. A single tick
	// without faults must therefore not ask yet.
	Tick();
	EXPECT_FALSE(m_reporter.AreStatsRequested()) << "asked again at once";
	Tick(CSteamAchievements::kRetryDelayTicks);
	// The load count is 1 although two requests were made: the failed one never reached the store.
	// The value is the stored 3 plus the raise of 1 that survived the failure.
	EXPECT_EQ(m_store.m_iLoads, 1);
	EXPECT_TRUE(m_reporter.AreStatsValid());
	EXPECT_EQ(Value("stat_numberOfWeaponsLooted"), 4);
	Tick();
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfWeaponsLooted"], 4);
}

// The answer is asked for again every few seconds for as long as it fails;
// the log hears of it once a run of failures, not at every try.
TEST_F(SteamAchievementsTest, AnAnswerThatKeepsFailingIsLoggedOnceARun)
{
	StatsClientFaults faults;
	faults.m_bFailReceive = true;
	StatsClientSetFaults(faults);
	const int kTries = 4;
	// A try takes one tick and is followed by kRetryDelayTicks of waiting, so this span covers
	// four failing tries.
	Tick(kTries * (CSteamAchievements::kRetryDelayTicks + 1));
	EXPECT_FALSE(m_reporter.AreStatsValid());
	EXPECT_EQ(CountOf(LogSinceStart(), "Requesting user stats from Steam failed!"), 1u);

	StatsClientSetFaults(StatsClientFaults());
	Tick(CSteamAchievements::kRetryDelayTicks + 1);
	ASSERT_TRUE(m_reporter.AreStatsValid());

	// A new run of the client that fails too is a new run of failures.
	StatsClientShutdown();
	ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
	StatsClientSetFaults(faults);
	Tick(kTries * (CSteamAchievements::kRetryDelayTicks + 1));
	// The count runs from the start of the test: one entry from the first run of failures and one
	// from the run under the new client.
	EXPECT_EQ(CountOf(LogSinceStart(), "Requesting user stats from Steam failed!"), 2u);
	StatsClientSetFaults(StatsClientFaults());
}

TEST_F(SteamAchievementsTest, ARefusedStoreIsRepeatedOnTheNextTick)
{
	Tick();
	StatsClientFaults faults;
	faults.m_bRefuseStore = true;
	StatsClientSetFaults(faults);
	AddToPlayStatistic(PlayStatistic::kTrappedCrates, 1);
	// A refused store leaves the reporter dirty, which alone makes the next Update try again.
	// There is no wait here, so one tick is enough once the fault is gone.
	Tick(3);
	EXPECT_TRUE(m_reporter.AreStatsDirty());
	EXPECT_EQ(m_store.m_iSaves, 0);

	StatsClientSetFaults(StatsClientFaults());
	Tick();
	EXPECT_FALSE(m_reporter.AreStatsDirty());
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfTrappedCrates"], 1);
}

// A store that the client took but could not carry out is logged by its
// result and handed over again a little later.
TEST_F(SteamAchievementsTest, AFailedStoreResultIsLoggedAndStoredAgainLater)
{
	struct Case
	{
		EStatsResult m_eResult;
		const char* m_szLogged;
	};
	const Case kCases[] = {
		{eStatsResultInvalidParam, "Unable to update user stats with Steam. Validation problem!"},
		{eStatsResultFail, "Unknown error occured storing user stats with Steam!"},
	};
	Tick();
	for (const Case& failure : kCases)
	{
		SCOPED_TRACE(failure.m_szLogged);
		StatsClientFaults faults;
		faults.m_eStoreResult = failure.m_eResult;
		StatsClientSetFaults(faults);
		// Indexing the map creates a missing entry as 0, so the first case goes from 0 to 1 and
		// the second from 1 to 2.
		const int32_t before = m_store.m_record.m_mapStats["stat_numberOfPromotionCrates"];
		AddToPlayStatistic(PlayStatistic::kPromotionCrates, 1);
		const size_t logged = CountOf(LogSinceStart(), failure.m_szLogged);
		// Update hands the values over and the callbacks of the same tick bring the bad result.
		// That has to make the reporter dirty again, or the raise would never be sent a second
		// time.
		Tick();
		EXPECT_EQ(CountOf(LogSinceStart(), failure.m_szLogged), logged + 1);
		EXPECT_TRUE(m_reporter.AreStatsDirty());

		StatsClientSetFaults(StatsClientFaults());
		// The wait of kRetryDelayTicks has to run out before the values are handed over again, and
		// the extra tick is the one that does it. The raise must then be in the record once,
		// neither lost nor doubled.
		Tick(CSteamAchievements::kRetryDelayTicks + 1);
		EXPECT_FALSE(m_reporter.AreStatsDirty());
		EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfPromotionCrates"], before + 1);
	}
}

TEST_F(SteamAchievementsTest, RecordsForAnotherGameOrNoneChangeNothing)
{
	// A raise waiting for its stored value, to show that foreign and null records leave it alone.
	// The handlers are called directly, as the client would not deliver such records by itself
	// here.
	AddToPlayStatistic(PlayStatistic::kMutations, 2);
	UserStatsReceived other;
	other.m_ullGameID = m_reporter.GetGameID() + 1;
	other.m_eResult = eStatsResultOK;
	m_reporter.OnUserStatsReceived(&other);
	m_reporter.OnUserStatsReceived(nullptr);
	UserStatsStored otherStored;
	otherStored.m_ullGameID = other.m_ullGameID;
	otherStored.m_eResult = eStatsResultFail;
	m_reporter.OnUserStatsStored(&otherStored);
	UserAchievementStored otherAchievement;
	otherAchievement.m_ullGameID = other.m_ullGameID;
	m_reporter.OnAchievementStored(&otherAchievement);

	EXPECT_FALSE(m_reporter.AreStatsValid());
	EXPECT_EQ(Value("stat_numberOfMutations"), 2);
	const std::string log = LogSinceStart();
	EXPECT_NE(log.find("Received user stats for a different game ID from Steam. Ignoring"), std::string::npos);
	EXPECT_NE(log.find("UserStatsReceived_t was invalid in OnUserStatsReceived."), std::string::npos);
	EXPECT_NE(log.find("Received OnUserStatsStored for a different game ID from Steam. Ignoring"), std::string::npos);
	EXPECT_NE(log.find("Received OnAchievementStored for a different game ID from Steam. Ignoring"),
	          std::string::npos);
	// The foreign record carries a failed result, yet no store error is logged: the game ID is
	// checked before the result is looked at.
	EXPECT_EQ(log.find("Unknown error occured storing"), std::string::npos);
}

TEST_F(SteamAchievementsTest, WithoutAClientRaisesWaitForTheNextOne)
{
	StatsClientShutdown();
	AddToPlayStatistic(PlayStatistic::kSecondaryExplosions, 2);
	Tick(3);
	EXPECT_FALSE(m_reporter.AreStatsRequested());
	// The ID and the result are both right, so the absent client is the one reason left for
	// turning this record down.
	UserStatsReceived record;
	record.m_ullGameID = m_reporter.GetGameID();
	record.m_eResult = eStatsResultOK;
	m_reporter.OnUserStatsReceived(&record);
	EXPECT_NE(LogSinceStart().find("OnUserStatsReceived but the m_pSteamUserStats is not valid"), std::string::npos);

	m_store.m_record.m_mapStats["stat_numberOfSecondaryExplosions"] = 5;
	ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
	// The first tick asks and receives, making 5 + 2 = 7, and the second stores it.
	Tick(2);
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfSecondaryExplosions"], 7);
}

// A new run of the client is asked afresh, and what was already handed to
// the last run is not counted twice.
TEST_F(SteamAchievementsTest, ANewRunOfTheClientIsAskedAfresh)
{
	Tick();
	AddToPlayStatistic(PlayStatistic::kEnemyBasesDisabled, 2);
	Tick();
	AddToPlayStatistic(PlayStatistic::kEnemyBasesDisabled, 1); // not handed over yet
	StatsClientShutdown();
	ASSERT_EQ(m_store.m_record.m_mapStats["stat_numberOfEnemyBasesDisabled"], 2);

	ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
	Tick();
	EXPECT_TRUE(m_reporter.AreStatsValid());
	EXPECT_EQ(m_store.m_iLoads, 2);
	// The new run delivers the 2 already stored and only the 1 not handed over is added, giving 3.
	// Adding the whole old total again would have given 5.
	EXPECT_EQ(Value("stat_numberOfEnemyBasesDisabled"), 3);
	Tick();
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfEnemyBasesDisabled"], 3);
}

// The whole way, as the game runs it: values raised in one run of the
// program reach the file, the last of them at shut-down, and the next run
// starts from them.
TEST(SteamAchievementsFileTest, StatisticsOutliveTheProgram)
{
	const char* szTmp = std::getenv("TMPDIR");
	std::string folder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/tavrok-reporter-XXXXXX";
	// mkdtemp replaces the six X's inside the string itself, so folder holds the real name
	// afterwards and has to be a writable string.
	ASSERT_NE(::mkdtemp(folder.data()), nullptr);
	double dNow = 50.0;
	// Both runs build their store on the same path, which is how the second finds what the first
	// wrote. The clock is captured by reference so the test can move time itself.
	auto makeStore = [&]() {
		StatsFileStoreOptions options;
		options.m_strPath = folder + "\\Tavrok\\stats.dat";
		options.m_fnNowSeconds = [&dNow]() { return dNow; };
		return CreateFileStatsStore(std::move(options));
	};

	{
		ASSERT_TRUE(StatsClientInit(makeStore()));
		CSteamAchievements reporter;
		reporter.AddToStatistic(PlayStatistic::kBlocksMined, 2);
		reporter.Update();
		StatsClientRunCallbacks();
		reporter.Update(); // stores and writes: the first write goes out at once
		StatsClientRunCallbacks();
		dNow += 0.1;
		reporter.AddToStatistic(PlayStatistic::kBlocksMined, 3); // raised in the last tick
		// No Update follows the last raise, so this call is what hands the 3 over. It must come
		// before StatsClientShutdown, while there is still a client to take it; the next run then
		// reads 2 + 3 = 5.
		reporter.StoreBeforeShutdown();
		StatsClientShutdown();
	}
	{
		ASSERT_TRUE(StatsClientInit(makeStore()));
		CSteamAchievements reporter;
		reporter.Update();
		StatsClientRunCallbacks();
		int32_t value = 0;
		ASSERT_TRUE(reporter.GetStatistic(PlayStatistic::kBlocksMined, value));
		EXPECT_EQ(value, 5);
		StatsClientShutdown();
	}
	std::error_code ignored;
	std::filesystem::remove_all(folder, ignored);
}

// A statistics file that cannot be read (here a folder in its place) fails
// every answer while a game runs: the store and the reporter each say so once.
TEST(SteamAchievementsFileTest, AnUnreadableFileIsLoggedOnceWhileTheGameRuns)
{
	const char* szTmp = std::getenv("TMPDIR");
	std::string folder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/tavrok-reporter-XXXXXX";
	ASSERT_NE(::mkdtemp(folder.data()), nullptr);
	const std::string path = folder + "\\Tavrok\\stats.dat";
	ASSERT_TRUE(CreateFolderPath(path));
	size_t problems = 0;
	StatsFileStoreOptions options;
	options.m_strPath = path;
	options.m_fnReportProblem = [&problems](const std::string&) { ++problems; };
	// The store's clock stands still, so the retries are driven by the ticks alone.
	options.m_fnNowSeconds = []() { return 10.0; };
	ASSERT_TRUE(StatsClientInit(CreateFileStatsStore(std::move(options))));
	const size_t logStart = ReadLog().size();
	{
		CSteamAchievements reporter;
		const uint32_t kTwentySeconds = 4 * CSteamAchievements::kRetryDelayTicks;
		for (uint32_t tick = 0; tick < kTwentySeconds; ++tick)
		{
			reporter.Update();
			StatsClientRunCallbacks();
		}
		EXPECT_FALSE(reporter.AreStatsValid());
		EXPECT_EQ(CountOf(ReadLog().substr(logStart), "Requesting user stats from Steam failed!"), 1u);
		EXPECT_EQ(problems, 1u);

		// Once the way is clear the values come.
		ASSERT_TRUE(DeletePathRecursively(path));
		// Runs kRetryDelayTicks + 1 times, because a wait may have only just begun when the folder
		// is removed.
		for (uint32_t tick = 0; tick <= CSteamAchievements::kRetryDelayTicks; ++tick)
		{
			reporter.Update();
			StatsClientRunCallbacks();
		}
		EXPECT_TRUE(reporter.AreStatsValid());
	}
	StatsClientShutdown();
	std::error_code ignored;
	std::filesystem::remove_all(folder, ignored);
}

// Last: the instance stays registered for the rest of the process.
TEST(SteamAchievementsInstanceTest, TheGameUsesOneReporterForTheWholeRun)
{
	CSteamAchievements* pInstance = CSteamAchievements::GetInstance();
	ASSERT_NE(pInstance, nullptr);
	// Two different objects would split the raised values between them.
	EXPECT_EQ(CSteamAchievements::GetInstance(), pInstance);
}
