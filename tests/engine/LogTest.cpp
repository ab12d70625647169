#include "engine/KelvraLog.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <thread>

namespace
{
// A fresh process for each case, so that the log file is not open yet.
class LogTest : public ::testing::Test
{
protected:
	void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

std::string DatedName(const std::string& application, std::time_t when)
{
	std::tm local {};
	localtime_r(&when, &local);
	return FormatString("%s_%02u_%02u_%04u.txt", application.c_str(), static_cast<unsigned>(local.tm_mday),
	                    static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_year + 1900));
}

// The file of today, or of yesterday when midnight passed meanwhile.
std::string FindLogFile(const std::string& folder, const std::string& application, std::time_t started)
{
	for (const std::time_t when : {started, std::time(nullptr)})
	{
		const std::string path = folder + "/" + DatedName(application, when);
		if (FileExists(path))
			return path;
	}
	return {};
}

std::string ReadFile(const std::string& path)
{
	std::string text;
	ReadWholeFile(path, text);
	return text;
}

// The death tests run their statement in a fresh run of this program, which
// passes through the test body again; the folder is handed down through the
// environment so that both runs use the same one.
std::string SharedFolder(const std::string& name)
{
	const std::string variable = "KELVRA_LOG_TEST_" + name;
	if (const char* value = std::getenv(variable.c_str()))
		return value;
	const std::string folder = MakeTemporaryFolder(name);
	::setenv(variable.c_str(), folder.c_str(), 1);
	return folder;
}

const char* const kStamp = R"( \d\d:\d\d:\d\d \d\d/\d\d/\d{4}:\r\n)";
}

TEST_F(LogTest, NamesTheFileByApplicationAndDayAndCreatesItsFolders)
{
	const std::string root = SharedFolder("log-name");
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root + "/A/B/logs");
		    CKelvraLog::GetInstance()->SetApplicationName("Fendrik");
		    CKelvraLog::GetInstance()->Info("first line");
		    CKelvraLog::GetInstance()->Warning("second");
		    CKelvraLog::GetInstance()->Error("third");
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");

	const std::string path = FindLogFile(root + "/A/B/logs", "Fendrik", started);
	ASSERT_FALSE(path.empty()) << "no dated log file in " << root << "/A/B/logs";
	const std::regex layout(std::string("Info") + kStamp + "first line\r\n\r\n" + "Warning" + kStamp +
	                        "second\r\n\r\n" + "Error" + kStamp + "third\r\n\r\n");
	EXPECT_TRUE(std::regex_match(ReadFile(path), layout)) << ReadFile(path);
}

TEST_F(LogTest, EmptyApplicationNameGivesLogAsFileName)
{
	const std::string root = SharedFolder("log-unnamed");
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root);
		    CKelvraLog::GetInstance()->SetApplicationName("");
		    CKelvraLog::GetInstance()->Info("x");
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");
	EXPECT_FALSE(FindLogFile(root, "log", started).empty());
}

TEST_F(LogTest, FolderGetsATrailingBackslash)
{
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder("some\\folder");
		    CKelvraLog::GetInstance()->SetApplicationName("App");
		    const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
		    std::_Exit(path.rfind("some\\folder\\\\App_", 0) == 0 ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, EmptyFolderPutsTheFileNextToTheProgram)
{
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder("");
		    CKelvraLog::GetInstance()->SetApplicationName("Beside");
		    const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
		    std::_Exit(path.rfind(GetProgramFolder() + "\\Beside_", 0) == 0 ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, EntryLayoutPadsEveryField)
{
	EXPECT_EQ(CKelvraLog::FormatEntry("Warning", "msg", 7, 4, 9, 5, 3, 2027),
	          "Warning 07:04:09 05/03/2027:\r\nmsg\r\n\r\n");
}

TEST_F(LogTest, MessagesAreDataNotFormats)
{
	EXPECT_EQ(CKelvraLog::FormatEntry("Error", "100% %s %n done", 1, 2, 3, 4, 5, 2026),
	          "Error 01:02:03 04/05/2026:\r\n100% %s %n done\r\n\r\n");
}

TEST_F(LogTest, EntriesOfAnyLengthKeepTheirEndAndLineBreaks)
{
	for (const size_t length : {511u, 512u, 600u, 5000u, 100000u})
	{
		const std::string message(length, 'x');
		EXPECT_EQ(CKelvraLog::FormatEntry("Info", message, 0, 0, 0, 1, 1, 2026),
		          "Info 00:00:00 01/01/2026:\r\n" + message + "\r\n\r\n")
			<< length;
	}
}

TEST_F(LogTest, TwoThreadsWriteWholeEntries)
{
	const std::string root = SharedFolder("log-threads");
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root);
		    CKelvraLog::GetInstance()->SetApplicationName("Threads");
		    auto writer = [](const char* text) {
			    for (int i = 0; i < 200; ++i)
				    CKelvraLog::GetInstance()->Info(text);
		    };
		    std::thread first(writer, "from the first thread");
		    std::thread second(writer, "from the second thread");
		    first.join();
		    second.join();
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");
	const std::string path = FindLogFile(root, "Threads", started);
	ASSERT_FALSE(path.empty());
	// Entry by entry: the regex engine recurses once per character matched,
	// and the whole file in one match overflows the stack.
	const std::regex entry(std::string("Info") + kStamp + "from the (first|second) thread\r\n\r\n");
	const std::string text = ReadFile(path);
	size_t count = 0;
	std::string::const_iterator at = text.cbegin();
	std::smatch match;
	while (std::regex_search(at, text.cend(), match, entry, std::regex_constants::match_continuous))
	{
		at = match[0].second;
		++count;
	}
	EXPECT_TRUE(at == text.cend()) << "not a whole entry: " << std::string(at, text.cend()).substr(0, 80);
	EXPECT_EQ(count, 400u);
}

TEST_F(LogTest, CriticalErrorEndsTheProcessWithAFailureCode)
{
	const std::string root = SharedFolder("log-critical");
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root);
		    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
		    CKelvraLog::GetInstance()->CriticalError("ABC");
	    },
	    ::testing::ExitedWithCode(CKelvraLog::kFailureExitCode),
	    "A error has occured and Tavrok needs to close\\.\n\n\"ABC\"\n\nPlease consult the log file");
	EXPECT_NE(CKelvraLog::kFailureExitCode, 0);
	const std::string path = FindLogFile(root, "Tavrok", started);
	ASSERT_FALSE(path.empty());
	EXPECT_TRUE(std::regex_match(ReadFile(path), std::regex(std::string("Critical Error") + kStamp + "ABC\r\n\r\n")));
}

TEST_F(LogTest, CriticalErrorTextNamesTheApplication)
{
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetApplicationName("");
		    const std::string text = CKelvraLog::GetInstance()->FormatCriticalErrorText("ABC");
		    std::_Exit(text == "A error has occured and the application needs to close.\n\n\"ABC\"\n\n"
		                       "Please consult the log file for more information."
		                   ? 0
		                   : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, LogFileThatCannotBeCreatedEndsTheProcessWithAFailureCode)
{
	const std::string root = SharedFolder("log-blocked");
	// A plain file where the folder should be.
	ASSERT_TRUE(WriteFileAtomically(root + "/blocker", "x"));
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root + "/blocker/logs");
		    CKelvraLog::GetInstance()->Info("never written");
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(CKelvraLog::kFailureExitCode), "Unable to create log file!");
}
