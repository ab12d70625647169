/*
 * Drives the stats client from start to shutdown, with requests, stores and switched-on faults
 * between. The fixture starts it on a fake store tied to m_store, through which a case sets what
 * is stored or what fails, and sees what was written. Results come back by a second path:
 * StatsClientRunCallbacks hands them to the fixture's callback objects, which record them in
 * m_receiver. Values can be read or set only once a request was answered with success, so cases
 * that set them request and run callbacks first.
 */
#include "platform/StatsClient.h"
#include "tests/platform/fakes/FakeStatsStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Keeps a copy of each record handed over, so that a case can count and inspect the answers
	// after the callbacks have run.
	class CRecordingReceiver
	{
	public:
		void OnReceived(UserStatsReceived* pRecord) { m_vecReceived.push_back(*pRecord); }
		void OnStored(UserStatsStored* pRecord) { m_vecStored.push_back(*pRecord); }

		std::vector<UserStatsReceived> m_vecReceived;
		std::vector<UserStatsStored> m_vecStored;
	};

	class StatsClientTest : public ::testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store))); }
		void TearDown() override { StatsClientShutdown(); }

		// Lives in the fixture and not in the client, so it can be changed while the client runs
		// and still be read after a shutdown.
		CFakeStatsStore::Shared m_store;
		CRecordingReceiver m_receiver;
		// Declared after m_receiver, so both callback objects are destroyed before the receiver
		// they point to.
		CStatsCallback<CRecordingReceiver, UserStatsReceived> m_received{&m_receiver, &CRecordingReceiver::OnReceived};
		CStatsCallback<CRecordingReceiver, UserStatsStored> m_stored{&m_receiver, &CRecordingReceiver::OnStored};
	};
}

// Uses no fixture, because SetUp would already have started the client and the state before a
// start could not be seen.
TEST(StatsClientLifetime, RunsFromInitUntilShutdown)
{
	EXPECT_FALSE(StatsClientIsRunning());
	EXPECT_EQ(StatsClientUserStats(), nullptr);
	StatsClientRunCallbacks(); // harmless while not running

	ASSERT_TRUE(StatsClientInit());
	EXPECT_TRUE(StatsClientIsRunning());
	EXPECT_NE(StatsClientUserStats(), nullptr);

	StatsClientShutdown();
	EXPECT_FALSE(StatsClientIsRunning());
	EXPECT_EQ(StatsClientUserStats(), nullptr);
}

TEST_F(StatsClientTest, AnswersArriveOnlyInsideRunCallbacks)
{
	m_store.m_record.m_mapStats["stat_numberOfBlocksMined"] = 41;
	IStatsUserStats* pStats = StatsClientUserStats();
	int32_t value = -1;

	ASSERT_TRUE(pStats->RequestCurrentStats());
	EXPECT_TRUE(m_receiver.m_vecReceived.empty());
	// The request was accepted, but its values become readable only with the answer. The -1 shows
	// that a refused read leaves the output alone.
	EXPECT_FALSE(pStats->GetStat("stat_numberOfBlocksMined", &value)) << "readable before the answer came";
	EXPECT_EQ(value, -1);

	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecReceived.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecReceived[0].m_eResult, eStatsResultOK);
	// The record carries only the low 24 bits of the application id, so the id is masked before
	// comparing.
	EXPECT_EQ(m_receiver.m_vecReceived[0].m_ullGameID, StatsClientGetAppID() & 0xFFFFFFu);
	ASSERT_TRUE(pStats->GetStat("stat_numberOfBlocksMined", &value));
	EXPECT_EQ(value, 41);

	// An answer leaves the queue once delivered; a run with nothing new adds no record.
	StatsClientRunCallbacks();
	EXPECT_EQ(m_receiver.m_vecReceived.size(), 1u) << "delivered twice";
}

TEST_F(StatsClientTest, StoredValuesGoToTheStoreAndAreAnsweredLater)
{
	IStatsUserStats* pStats = StatsClientUserStats();
	EXPECT_FALSE(pStats->SetStat("stat_numberOfMutations", 3)) << "set before the stored values arrived";
	EXPECT_FALSE(pStats->StoreStats());

	pStats->RequestCurrentStats();
	StatsClientRunCallbacks();
	ASSERT_TRUE(pStats->SetStat("stat_numberOfMutations", 3));
	ASSERT_TRUE(pStats->StoreStats());
	EXPECT_TRUE(m_receiver.m_vecStored.empty());
	// The value is in the store as soon as StoreStats returns. Only the answer waits for the next
	// run of callbacks.
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfMutations"], 3);

	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecStored.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecStored[0].m_eResult, eStatsResultOK);

	// Starts as true, so the false below must have been written by the call.
	bool bAchieved = true;
	ASSERT_TRUE(pStats->GetAchievement("ach_ding", &bAchieved));
	EXPECT_FALSE(bAchieved) << "an achievement never stored reads as not achieved";
}

TEST_F(StatsClientTest, StoreFailuresAreReportedAsFailures)
{
	IStatsUserStats* pStats = StatsClientUserStats();
	m_store.m_bFailLoad = true;
	pStats->RequestCurrentStats();
	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecReceived.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecReceived[0].m_eResult, eStatsResultFail);
	int32_t value = 0;
	// A failed answer does arrive, but it brings no values, so reads stay refused.
	EXPECT_FALSE(pStats->GetStat("stat_numberOfMutations", &value));

	// Loading has to succeed once before the saving can be tested, since a store without received
	// values is refused outright.
	m_store.m_bFailLoad = false;
	pStats->RequestCurrentStats();
	StatsClientRunCallbacks();
	m_store.m_bFailSave = true;
	// A failing save is not visible in the return value; the call is accepted and the failure
	// comes with the answer.
	ASSERT_TRUE(pStats->StoreStats());
	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecStored.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecStored[0].m_eResult, eStatsResultFail);
}

TEST_F(StatsClientTest, GoneReceiversAndShutDownClientsGetNothing)
{
	CRecordingReceiver other;
	{
		// Leaves its scope after the request and before the answer is delivered. Its destruction
		// must end the registration, while the fixture's own receiver still gets the answer.
		CStatsCallback<CRecordingReceiver, UserStatsReceived> temporary(&other, &CRecordingReceiver::OnReceived);
		StatsClientUserStats()->RequestCurrentStats();
	}
	StatsClientRunCallbacks();
	EXPECT_TRUE(other.m_vecReceived.empty());
	EXPECT_EQ(m_receiver.m_vecReceived.size(), 1u);

	// This request is still unanswered when the client shuts down. The count staying at 1 after
	// the restart shows that the pending answer went with the old client.
	StatsClientUserStats()->RequestCurrentStats();
	StatsClientShutdown();
	ASSERT_TRUE(StatsClientInit());
	StatsClientRunCallbacks();
	EXPECT_EQ(m_receiver.m_vecReceived.size(), 1u) << "a request of the old client was answered";
}

// Each fault switch, with the client's answers to a request and a store
// while it is on. The stored values are there and the store works; only the
// switch makes anything fail.
namespace
{
	struct FaultCase
	{
		const char* m_szName;
		StatsClientFaults m_faults;
		bool m_bRequestAccepted;
		EStatsResult m_eReceived;    // when the request was accepted
		bool m_bStoreAccepted;
		EStatsResult m_eStored;      // when the store was accepted
		// Whether the changed value is found in the store afterwards. It differs from
		// m_bStoreAccepted in the failed rows, where the call is accepted but nothing is written.
		bool m_bReachesStore;
	};

	StatsClientFaults Faults(bool bRefuseRequest, bool bFailReceive, bool bRefuseStore, EStatsResult eStoreResult)
	{
		StatsClientFaults faults;
		faults.m_bRefuseRequest = bRefuseRequest;
		faults.m_bFailReceive = bFailReceive;
		faults.m_bRefuseStore = bRefuseStore;
		faults.m_eStoreResult = eStoreResult;
		return faults;
	}

	// Refused and failed are different outcomes: a refused call returns false and gets no answer,
	// a failed one returns true and is answered with an error result.
	const FaultCase kFaultCases[] = {
		{"none", Faults(false, false, false, eStatsResultOK), true, eStatsResultOK, true, eStatsResultOK, true},
		{"refused request", Faults(true, false, false, eStatsResultOK), false, eStatsResultOK, true, eStatsResultOK, true},
		{"failed receive", Faults(false, true, false, eStatsResultOK), true, eStatsResultFail, true, eStatsResultOK, true},
		{"refused store", Faults(false, false, true, eStatsResultOK), true, eStatsResultOK, false, eStatsResultOK, false},
		{"failed store", Faults(false, false, false, eStatsResultFail), true, eStatsResultOK, true, eStatsResultFail, false},
		{"invalid parameter", Faults(false, false, false, eStatsResultInvalidParam), true, eStatsResultOK, true,
		 eStatsResultInvalidParam, false},
	};
}

TEST_F(StatsClientTest, EachFaultSwitchFailsItsOwnCallOnly)
{
	for (const FaultCase& fault : kFaultCases)
	{
		SCOPED_TRACE(fault.m_szName);
		// SetUp or the round before left a client running. It is shut down before m_store is
		// replaced, so that the old client cannot touch the new round's values.
		StatsClientShutdown();
		m_store = CFakeStatsStore::Shared();
		m_store.m_record.m_mapStats["stat_numberOfBlocksMined"] = 7;
		// Assigned in place, so the receiver keeps the address that the callback objects hold.
		m_receiver = CRecordingReceiver();
		ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
		IStatsUserStats* pStats = StatsClientUserStats();

		// The request first, with its switch on.
		StatsClientFaults requestFaults;
		// Only the request's switches are taken from the row; the store's are left for the second
		// half, so each half sees its own fault.
		requestFaults.m_bRefuseRequest = fault.m_faults.m_bRefuseRequest;
		requestFaults.m_bFailReceive = fault.m_faults.m_bFailReceive;
		StatsClientSetFaults(requestFaults);
		EXPECT_EQ(pStats->RequestCurrentStats(), fault.m_bRequestAccepted);
		StatsClientRunCallbacks();
		if (fault.m_bRequestAccepted)
		{
			ASSERT_EQ(m_receiver.m_vecReceived.size(), 1u);
			EXPECT_EQ(m_receiver.m_vecReceived[0].m_eResult, fault.m_eReceived);
		}
		else
		{
			EXPECT_TRUE(m_receiver.m_vecReceived.empty()) << "a refused request was answered";
		}
		int32_t value = 0;
		// Values are readable only if the request was both accepted and answered with success; a
		// refused request leaves none, as does a failed one.
		EXPECT_EQ(pStats->GetStat("stat_numberOfBlocksMined", &value),
		          fault.m_bRequestAccepted && fault.m_eReceived == eStatsResultOK);

		// Then the store, with the values in hand.
		StatsClientSetFaults(StatsClientFaults());
		// Asked again with all switches off, since the rows that refuse or fail the first request
		// have no values yet and SetStat would be refused.
		pStats->RequestCurrentStats();
		StatsClientRunCallbacks();
		ASSERT_TRUE(pStats->SetStat("stat_numberOfBlocksMined", 8));
		StatsClientFaults storeFaults;
		storeFaults.m_bRefuseStore = fault.m_faults.m_bRefuseStore;
		storeFaults.m_eStoreResult = fault.m_faults.m_eStoreResult;
		StatsClientSetFaults(storeFaults);
		m_receiver.m_vecStored.clear();
		EXPECT_EQ(pStats->StoreStats(), fault.m_bStoreAccepted);
		StatsClientRunCallbacks();
		if (fault.m_bStoreAccepted)
		{
			ASSERT_EQ(m_receiver.m_vecStored.size(), 1u);
			EXPECT_EQ(m_receiver.m_vecStored[0].m_eResult, fault.m_eStored);
		}
		else
		{
			EXPECT_TRUE(m_receiver.m_vecStored.empty()) << "a refused store was answered";
		}
		// The store began the round with 7 and the case set 8, so 7 means that the write never
		// arrived.
		EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfBlocksMined"], fault.m_bReachesStore ? 8 : 7);
	}
}

// A switch left on would otherwise reach into the next case, as TearDown does no more than shut
// the client down.
TEST_F(StatsClientTest, ShutdownTurnsTheFaultSwitchesOff)
{
	StatsClientFaults faults;
	faults.m_bRefuseRequest = true;
	StatsClientSetFaults(faults);
	EXPECT_FALSE(StatsClientUserStats()->RequestCurrentStats());

	StatsClientShutdown();
	ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
	EXPECT_TRUE(StatsClientUserStats()->RequestCurrentStats());
}

TEST_F(StatsClientTest, EveryStartIsANewSession)
{
	const uint64_t first = StatsClientGetSession();
	EXPECT_NE(first, 0u);
	StatsClientShutdown();
	// Zero stands for no session, which is why a running client must never have it.
	EXPECT_EQ(StatsClientGetSession(), 0u);
	ASSERT_TRUE(StatsClientInit(std::make_unique<CFakeStatsStore>(m_store)));
	EXPECT_NE(StatsClientGetSession(), first);
}

TEST_F(StatsClientTest, NamesThatNoFileCouldHoldAreRefused)
{
	IStatsUserStats* pStats = StatsClientUserStats();
	// Values are received first, so that a refusal below is due to the name and not to a missing
	// answer.
	pStats->RequestCurrentStats();
	StatsClientRunCallbacks();

	// One character over the limit; the longest allowed name is tried as well, so the bound is
	// checked from both sides.
	const std::string tooLong(kMaxStatNameLength + 1, 'a');
	const std::string longest(kMaxStatNameLength, 'a');
	for (const char* szName : {"", "stat=1", "stat\nend=0", "stat name", "stat.x", tooLong.c_str()})
	{
		SCOPED_TRACE(szName);
		int32_t value = 0;
		bool bAchieved = false;
		EXPECT_FALSE(pStats->SetStat(szName, 1));
		EXPECT_FALSE(pStats->GetStat(szName, &value));
		EXPECT_FALSE(pStats->GetAchievement(szName, &bAchieved));
	}
	EXPECT_FALSE(pStats->SetStat(nullptr, 1));
	EXPECT_TRUE(pStats->SetStat(longest.c_str(), 1));
	// Letters, digits and underscores pass, in contrast to the '=', line break, space and dot
	// refused above.
	EXPECT_TRUE(pStats->SetStat("stat_numberOfCloseCalls_2", 1));
}

TEST_F(StatsClientTest, TheStoreMayWriteAfterEachRunOfCallbacksAndMustAtShutdown)
{
	StatsClientRunCallbacks();
	StatsClientRunCallbacks();
	// Each run of callbacks offers the store one ordinary flush, even with no request pending.
	EXPECT_EQ(m_store.m_iFlushes, 2);
	EXPECT_EQ(m_store.m_iFinalFlushes, 0);
	StatsClientShutdown();
	EXPECT_EQ(m_store.m_iFinalFlushes, 1);
	// Without a running client there is no store to flush, so the count stays at 1. TearDown
	// relies on this too when it shuts down once more.
	StatsClientShutdown(); // nothing left to shut down
	EXPECT_EQ(m_store.m_iFinalFlushes, 1);
}
