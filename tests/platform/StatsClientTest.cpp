#include "platform/StatsClient.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// A store the test can look into and make fail.
	class CFakeStatsStore : public IStatsStore
	{
	public:
		struct Shared
		{
			StatsRecord m_record;
			bool m_bFailLoad = false;
			bool m_bFailSave = false;
			int m_iSaves = 0;
		};

		explicit CFakeStatsStore(Shared& shared) : m_shared(shared) {}
		bool Load(StatsRecord& record) override
		{
			if (m_shared.m_bFailLoad)
				return false;
			record = m_shared.m_record;
			return true;
		}
		bool Save(const StatsRecord& record) override
		{
			++m_shared.m_iSaves;
			if (m_shared.m_bFailSave)
				return false;
			m_shared.m_record = record;
			return true;
		}

	private:
		Shared& m_shared;
	};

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

		CFakeStatsStore::Shared m_store;
		CRecordingReceiver m_receiver;
		CStatsCallback<CRecordingReceiver, UserStatsReceived> m_received{&m_receiver, &CRecordingReceiver::OnReceived};
		CStatsCallback<CRecordingReceiver, UserStatsStored> m_stored{&m_receiver, &CRecordingReceiver::OnStored};
	};
}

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
	EXPECT_FALSE(pStats->GetStat("stat_numberOfBlocksMined", &value)) << "readable before the answer came";
	EXPECT_EQ(value, -1);

	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecReceived.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecReceived[0].m_eResult, eStatsResultOK);
	EXPECT_EQ(m_receiver.m_vecReceived[0].m_ullGameID, StatsClientGetAppID() & 0xFFFFFFu);
	ASSERT_TRUE(pStats->GetStat("stat_numberOfBlocksMined", &value));
	EXPECT_EQ(value, 41);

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
	EXPECT_EQ(m_store.m_record.m_mapStats["stat_numberOfMutations"], 3);

	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecStored.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecStored[0].m_eResult, eStatsResultOK);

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
	EXPECT_FALSE(pStats->GetStat("stat_numberOfMutations", &value));

	m_store.m_bFailLoad = false;
	pStats->RequestCurrentStats();
	StatsClientRunCallbacks();
	m_store.m_bFailSave = true;
	ASSERT_TRUE(pStats->StoreStats());
	StatsClientRunCallbacks();
	ASSERT_EQ(m_receiver.m_vecStored.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecStored[0].m_eResult, eStatsResultFail);
}

TEST_F(StatsClientTest, GoneReceiversAndShutDownClientsGetNothing)
{
	CRecordingReceiver other;
	{
		CStatsCallback<CRecordingReceiver, UserStatsReceived> temporary(&other, &CRecordingReceiver::OnReceived);
		StatsClientUserStats()->RequestCurrentStats();
	}
	StatsClientRunCallbacks();
	EXPECT_TRUE(other.m_vecReceived.empty());
	EXPECT_EQ(m_receiver.m_vecReceived.size(), 1u);

	StatsClientUserStats()->RequestCurrentStats();
	StatsClientShutdown();
	ASSERT_TRUE(StatsClientInit());
	StatsClientRunCallbacks();
	EXPECT_EQ(m_receiver.m_vecReceived.size(), 1u) << "a request of the old client was answered";
}
