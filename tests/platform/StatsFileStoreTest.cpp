#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/StatsClient.h"
#include "platform/StatsFileStore.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FolderEntryNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	// A fresh folder for the test's files, removed afterwards.
	class CStatsFolder
	{
	public:
		CStatsFolder()
		{
			const char* szTmp = std::getenv("TMPDIR");
			std::string pattern = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/tavrok-stats-XXXXXX";
			if (!::mkdtemp(pattern.data()))
				std::abort();
			m_strPath = pattern;
		}
		~CStatsFolder()
		{
			std::error_code ignored;
			std::filesystem::remove_all(m_strPath, ignored);
		}
		std::string Sub(const std::string& name) const { return m_strPath + "/" + name; }

	private:
		std::string m_strPath;
	};

	std::string ReadText(const std::string& path)
	{
		std::string contents;
		ReadWholeFile(path, contents);
		return contents;
	}

	StatsRecord Record(int32_t blocksMined, bool bDing = false)
	{
		StatsRecord record;
		record.m_mapStats["stat_numberOfBlocksMined"] = blocksMined;
		record.m_mapAchievements["ach_ding"] = bDing;
		return record;
	}

	// The blocks mined as the file on disk holds them; -1 when the file is
	// missing or not ours.
	int32_t BlocksMinedOnDisk(const std::string& path)
	{
		StatsRecord record;
		std::string problem;
		if (!ParseStatsFile(ReadText(path), record, problem))
			return -1;
		return record.m_mapStats["stat_numberOfBlocksMined"];
	}

	class StatsFileStoreTest : public ::testing::Test
	{
	protected:
		std::unique_ptr<IStatsStore> MakeStore()
		{
			StatsFileStoreOptions options;
			options.m_strPath = m_strPath;
			options.m_fnReportProblem = [this](const std::string& problem) { m_vecProblems.push_back(problem); };
			options.m_fnNowSeconds = [this]() { return m_dNow; };
			return CreateFileStatsStore(std::move(options));
		}

		CStatsFolder m_folder;
		std::string m_strPath = m_folder.Sub("My Games/Tavrok/stats.dat");
		double m_dNow = 100.0;
		std::vector<std::string> m_vecProblems;
	};
}

TEST_F(StatsFileStoreTest, FormatAndParseKeepEveryValue)
{
	StatsRecord record;
	record.m_mapStats["stat_a"] = std::numeric_limits<int32_t>::max();
	record.m_mapStats["stat_b"] = std::numeric_limits<int32_t>::min();
	record.m_mapStats["stat_c"] = 0;
	record.m_mapAchievements["ach_x"] = true;
	record.m_mapAchievements["ach_y"] = false;
	record.m_mapAchievements["stat_a"] = true; // the two kinds have names of their own

	StatsRecord parsed;
	std::string problem;
	ASSERT_TRUE(ParseStatsFile(FormatStatsFile(record), parsed, problem)) << problem;
	EXPECT_EQ(parsed, record);

	StatsRecord empty;
	ASSERT_TRUE(ParseStatsFile(FormatStatsFile(empty), parsed, problem)) << problem;
	EXPECT_EQ(parsed, empty);
}

TEST_F(StatsFileStoreTest, AMissingFileIsAnEmptyRecord)
{
	auto spStore = MakeStore();
	StatsRecord record = Record(5);
	ASSERT_TRUE(spStore->Load(record));
	EXPECT_EQ(record, StatsRecord());
	EXPECT_TRUE(m_vecProblems.empty());
	EXPECT_FALSE(FileExists(m_strPath)) << "loading created the file";
}

// Saves and flushes on the store's clock, with the value the file holds
// after each step: the first save goes out at once, a save within a second
// of the last write waits for a save or a flush a second after it, and a
// flush with bNow writes at once.
TEST_F(StatsFileStoreTest, WritesAtMostOnceASecondAndAllAtTheEnd)
{
	struct Step
	{
		double m_dNow;
		enum { eSave, eFlush, eFlushNow } m_eAction;
		int32_t m_iValue;    // for a save
		int32_t m_iOnDisk;
	};
	const Step kSteps[] = {
		{100.0, Step::eSave, 1, 1},
		{100.2, Step::eSave, 2, 1},
		{100.5, Step::eSave, 3, 1},
		{100.9, Step::eFlush, 0, 1},
		{101.0, Step::eFlush, 0, 3},
		{101.0, Step::eFlush, 0, 3},
		{101.4, Step::eSave, 4, 3},
		{102.0, Step::eSave, 5, 5},
		{102.1, Step::eSave, 6, 5},
		{102.2, Step::eFlushNow, 0, 6},
		{102.3, Step::eSave, 6, 6},
		{110.0, Step::eSave, 7, 7},
	};

	auto spStore = MakeStore();
	for (const Step& step : kSteps)
	{
		SCOPED_TRACE(testing::Message() << "at " << step.m_dNow << ", value " << step.m_iValue);
		m_dNow = step.m_dNow;
		switch (step.m_eAction)
		{
		case Step::eSave: EXPECT_TRUE(spStore->Save(Record(step.m_iValue))); break;
		case Step::eFlush: EXPECT_TRUE(spStore->Flush(false)); break;
		case Step::eFlushNow: EXPECT_TRUE(spStore->Flush(true)); break;
		}
		EXPECT_EQ(BlocksMinedOnDisk(m_strPath), step.m_iOnDisk);
	}
	EXPECT_TRUE(m_vecProblems.empty());
}

TEST_F(StatsFileStoreTest, AWriteReplacesTheFileRatherThanWritingIntoIt)
{
	{
		auto spStore = MakeStore();
		ASSERT_TRUE(spStore->Save(Record(1)));
	}
	// A second name for the old file: written into, it would change too.
	const std::string oldName = m_folder.Sub("old-stats.dat");
	ASSERT_EQ(::link(MapPath(m_strPath).c_str(), oldName.c_str()), 0);

	auto spStore = MakeStore();
	StatsRecord record;
	ASSERT_TRUE(spStore->Load(record));
	ASSERT_TRUE(spStore->Save(Record(2)));
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 2);
	EXPECT_EQ(BlocksMinedOnDisk(oldName), 1);
	EXPECT_FALSE(FileExists(m_strPath + ".tmp")) << "the temporary was left behind";
}

// Through the client, as the game uses it: values stored in one run and held
// back at its end are read by the next run.
TEST_F(StatsFileStoreTest, TheNextRunReadsWhatTheLastOneStored)
{
	ASSERT_TRUE(StatsClientInit(MakeStore()));
	IStatsUserStats* pStats = StatsClientUserStats();
	ASSERT_TRUE(pStats->RequestCurrentStats());
	StatsClientRunCallbacks();
	ASSERT_TRUE(pStats->SetStat("stat_numberOfBlocksMined", 10));
	ASSERT_TRUE(pStats->StoreStats());
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 10);

	// Held back, then written by the client's own run of callbacks once a
	// second has passed.
	m_dNow += 0.5;
	ASSERT_TRUE(pStats->SetStat("stat_numberOfBlocksMined", 11));
	ASSERT_TRUE(pStats->StoreStats());
	StatsClientRunCallbacks();
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 10);
	m_dNow += 0.5;
	StatsClientRunCallbacks();
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 11);

	// Held back and written at shut-down.
	ASSERT_TRUE(pStats->SetStat("stat_numberOfBlocksMined", 12));
	ASSERT_TRUE(pStats->SetStat("stat_numberOfCloseCalls", -3));
	ASSERT_TRUE(pStats->StoreStats());
	StatsClientShutdown();
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 12);

	ASSERT_TRUE(StatsClientInit(MakeStore()));
	pStats = StatsClientUserStats();
	ASSERT_TRUE(pStats->RequestCurrentStats());
	StatsClientRunCallbacks();
	int32_t value = 0;
	ASSERT_TRUE(pStats->GetStat("stat_numberOfBlocksMined", &value));
	EXPECT_EQ(value, 12);
	ASSERT_TRUE(pStats->GetStat("stat_numberOfCloseCalls", &value));
	EXPECT_EQ(value, -3);
	StatsClientShutdown();
	EXPECT_TRUE(m_vecProblems.empty());
}

// Files that are not a whole statistics file of ours.
namespace
{
	struct DamagedCase
	{
		const char* m_szName;
		std::string m_strContents;
	};

	const std::string kGood = "TavrokStatistics=1\nstat.stat_a=4\nachievement.ach_b=1\nend=2\n";

	const DamagedCase kDamagedCases[] = {
		{"empty", ""},
		{"not ours", "\x89PNG\r\n\x1a\n"},
		{"another heading", "TavrokStatistics=2\nend=0\n"},
		{"heading only", "TavrokStatistics=1\n"},
		{"cut short", kGood.substr(0, kGood.size() - 7)},
		{"count too low", "TavrokStatistics=1\nstat.stat_a=4\nachievement.ach_b=1\nend=1\n"},
		{"count not a number", "TavrokStatistics=1\nend=x\n"},
		{"line after the end", kGood + "stat.stat_c=1\n"},
		{"blank line", "TavrokStatistics=1\n\nend=0\n"},
		{"unknown kind", "TavrokStatistics=1\nscore.stat_a=4\nend=1\n"},
		{"no equals", "TavrokStatistics=1\nstat.stat_a\nend=1\n"},
		{"empty name", "TavrokStatistics=1\nstat.=4\nend=1\n"},
		{"name with a blank", "TavrokStatistics=1\nstat.stat a=4\nend=1\n"},
		{"value too large", "TavrokStatistics=1\nstat.stat_a=2147483648\nend=1\n"},
		{"value too small", "TavrokStatistics=1\nstat.stat_a=-2147483649\nend=1\n"},
		{"value with a sign", "TavrokStatistics=1\nstat.stat_a=+4\nend=1\n"},
		{"value empty", "TavrokStatistics=1\nstat.stat_a=\nend=1\n"},
		{"lone minus", "TavrokStatistics=1\nstat.stat_a=-\nend=1\n"},
		{"achievement not a flag", "TavrokStatistics=1\nachievement.ach_b=2\nend=1\n"},
		{"repeated name", "TavrokStatistics=1\nstat.stat_a=4\nstat.stat_a=5\nend=2\n"},
		{"zero byte", std::string("TavrokStatistics=1\nstat.stat_a=4") + '\0' + "\nend=1\n"},
		{"too large", "TavrokStatistics=1\n" + std::string(kMaxStatsFileSize, '#')},
	};
}

TEST_F(StatsFileStoreTest, ADamagedFileIsReportedKeptAsideAndStartsFromZero)
{
	for (const DamagedCase& damaged : kDamagedCases)
	{
		SCOPED_TRACE(damaged.m_szName);
		m_vecProblems.clear();
		DeleteFilePath(m_strPath + ".damaged"); // each case is kept under the first name
		ASSERT_TRUE(CreateFolderPath(m_folder.Sub("My Games/Tavrok")));
		ASSERT_TRUE(WriteFileAtomically(m_strPath, damaged.m_strContents));

		auto spStore = MakeStore();
		StatsRecord record = Record(9);
		ASSERT_TRUE(spStore->Load(record)) << "a damaged file must not keep the statistics from starting";
		EXPECT_EQ(record, StatsRecord());
		ASSERT_EQ(m_vecProblems.size(), 1u);
		EXPECT_NE(m_vecProblems[0].find("is damaged"), std::string::npos) << m_vecProblems[0];
		EXPECT_EQ(ReadText(m_strPath + ".damaged"), damaged.m_strContents) << "the damaged file was not kept";

		ASSERT_TRUE(spStore->Save(Record(1)));
		EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 1);
	}

	StatsRecord good;
	std::string problem;
	EXPECT_TRUE(ParseStatsFile(kGood, good, problem)) << "the cases' good file is refused: " << problem;
	EXPECT_TRUE(ParseStatsFile("TavrokStatistics=1\r\nstat.stat_a=-4\r\nend=1", good, problem)) << problem;
	EXPECT_EQ(good.m_mapStats["stat_a"], -4);
}

TEST_F(StatsFileStoreTest, EveryDamagedFileIsKeptBesideTheOnesBefore)
{
	ASSERT_TRUE(CreateFolderPath(m_folder.Sub("My Games/Tavrok")));
	const char* const kDamaged[] = {"first damage", "second damage", "third damage"};
	const char* const kAside[] = {".damaged", ".damaged.2", ".damaged.3"};
	for (size_t i = 0; i < 3; ++i)
	{
		ASSERT_TRUE(WriteFileAtomically(m_strPath, kDamaged[i]));
		StatsRecord record;
		ASSERT_TRUE(MakeStore()->Load(record));
		ASSERT_EQ(m_vecProblems.size(), i + 1);
		EXPECT_NE(m_vecProblems[i].find("it is kept as " + m_strPath + kAside[i] + " and"), std::string::npos)
		    << m_vecProblems[i];
	}
	for (size_t i = 0; i < 3; ++i)
		EXPECT_EQ(ReadText(m_strPath + kAside[i]), kDamaged[i]);
}

TEST_F(StatsFileStoreTest, AFileThatCannotBeReadFailsTheLoadAndIsLeftAlone)
{
	ASSERT_TRUE(CreateFolderPath(m_strPath)); // a folder where the file should be
	auto spStore = MakeStore();
	StatsRecord record = Record(9);
	EXPECT_FALSE(spStore->Load(record));
	EXPECT_FALSE(spStore->Load(record));
	EXPECT_EQ(record, Record(9)) << "a failed load changed the record";
	EXPECT_EQ(m_vecProblems.size(), 1u) << "the same failure was reported again";
	EXPECT_TRUE(FolderExists(m_strPath));
	EXPECT_FALSE(FileExists(m_strPath + ".damaged"));
}

TEST_F(StatsFileStoreTest, AFailedWriteIsReportedOnceAndTriedAgain)
{
	// A file where the store's folder should be.
	ASSERT_TRUE(WriteFileAtomically(m_folder.Sub("My Games"), "in the way"));
	auto spStore = MakeStore();
	EXPECT_FALSE(spStore->Save(Record(1)));
	m_dNow += 0.5;
	EXPECT_TRUE(spStore->Flush(false)) << "tried again within the second";
	m_dNow += 0.5;
	EXPECT_FALSE(spStore->Flush(false));
	EXPECT_FALSE(spStore->Flush(true));
	EXPECT_EQ(m_vecProblems.size(), 1u);

	ASSERT_TRUE(DeleteFilePath(m_folder.Sub("My Games")));
	EXPECT_TRUE(spStore->Flush(true));
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 1) << "the held values were not written once the way was clear";
	EXPECT_TRUE(spStore->Flush(true));
	EXPECT_EQ(m_vecProblems.size(), 1u);
}

// Under a file-size limit the file cannot take, with the limit's signal
// ignored as the programs ignore it, a write is reported and the process
// goes on; the values on the disk stay the last whole ones.
TEST_F(StatsFileStoreTest, AWritePastTheFileSizeLimitIsReportedAndTheProcessGoesOn)
{
	ASSERT_TRUE(MakeStore()->Save(Record(1)));
	constexpr int kReportedOnce = 0;
	constexpr int kNotReported = 1;
	constexpr int kLimitNotSet = 2;
	const int status = WaitStatusOfChild([&] {
		if (!LimitFileSizeOfThisProcess(16))
			return kLimitNotSet;
		IgnoreFileSizeLimitSignal();
		auto spStore = MakeStore();
		const bool bSaved = spStore->Save(Record(2));
		return !bSaved && m_vecProblems.size() == 1 &&
		               m_vecProblems[0] == "The statistics could not be written to " + m_strPath +
		                                       "; they are tried again."
		           ? kReportedOnce
		           : kNotReported;
	});
	ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
	EXPECT_EQ(WEXITSTATUS(status), kReportedOnce);
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 1);
	EXPECT_EQ(EntryNames(m_folder.Sub("My Games/Tavrok")), std::vector<std::string> {"stats.dat"});
}

// The first block mined writes the file; a link planted at the temporary's
// name beside it must not carry that write to a file outside the game's.
TEST_F(StatsFileStoreTest, ALinkAtTheTemporaryNameIsNotWrittenThrough)
{
	const std::string outside = m_folder.Sub("outside.txt");
	const std::string kOutside = "the player's own file\n";
	ASSERT_TRUE(WriteFileDurably(outside, kOutside));
	ASSERT_TRUE(CreateFolderPath(m_folder.Sub("My Games/Tavrok")));
	std::filesystem::create_symlink(outside, m_strPath + ".tmp");

	auto spStore = MakeStore();
	ASSERT_TRUE(spStore->Save(Record(1)));
	EXPECT_EQ(ReadText(outside), kOutside);
	EXPECT_EQ(BlocksMinedOnDisk(m_strPath), 1);
	EXPECT_FALSE(std::filesystem::is_symlink(m_strPath));
	EXPECT_TRUE(std::filesystem::is_symlink(m_strPath + ".tmp"));
	EXPECT_TRUE(m_vecProblems.empty());
}
