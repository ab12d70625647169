/*
 * Tests the log's file naming, entry layout, thread handling and behaviour when its file cannot be
 * used. Most cases set the folder and application name on the single log instance inside a death
 * test's child process, write entries there and leave through std::_Exit. The parent process then
 * looks up the dated file and matches its whole text against a regex built around kStamp. Both
 * processes agree on the folder through SharedFolder, which therefore has to be called before the
 * EXPECT_EXIT. The cases that only call FormatEntry need no child and compare the exact string.
 */
#include "engine/KelvraLog.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/LogCount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

namespace
{
// A fresh process for each case, so that the log file is not open yet.
class LogTest : public ::testing::Test
{
protected:
	// The "threadsafe" style starts the program again for the child instead of only forking, so
	// the code ahead of an EXPECT_EXIT runs in both processes and has to bear being repeated.
	void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Builds the name a log file is expected to have on the local day of the given time.
std::string DatedName(const std::string& application, std::time_t when)
{
	// tm_mon counts from 0 and tm_year from 1900: 5 March 2027 is held as 5, 2 and 127, and gives
	// "Tavrok_05_03_2027.txt" for the application "Tavrok".
	std::tm local {};
	localtime_r(&when, &local);
	return FormatString("%s_%02u_%02u_%04u.txt", application.c_str(), static_cast<unsigned>(local.tm_mday),
	                    static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_year + 1900));
}

// The file of today, or of yesterday when midnight passed meanwhile.
std::string FindLogFile(const std::string& folder, const std::string& application, std::time_t started)
{
	// The child names its file at some moment between these two times, so one of the two dates
	// fits even if the day changes once in between.
	for (const std::time_t when : {started, std::time(nullptr)})
	{
		const std::string path = folder + "/" + DatedName(application, when);
		if (FileExists(path))
			return path;
	}
	// An empty string means that no file was found; callers check for it before they read.
	return {};
}

std::string ReadFile(const std::string& path)
{
	// A failed read is not reported here; it has to show in the caller's comparison of the text.
	std::string text;
	ReadWholeFile(path, text);
	return text;
}

// The death tests run their statement in a fresh run of this program, which
// passes through the test body again; the folder is handed down through the
// environment so that both runs use the same one.
std::string SharedFolder(const std::string& name)
{
	// The name is part of the variable, so each name leads to one folder; two tests using the same
	// name would share their files.
	const std::string variable = "KELVRA_LOG_TEST_" + name;
	// Found in the child, which inherits the variable, and also on a second call with the same
	// name in one process.
	if (const char* value = std::getenv(variable.c_str()))
		return value;
	const std::string folder = MakeTemporaryFolder(name);
	::setenv(variable.c_str(), folder.c_str(), 1);
	return folder;
}

// Matches the rest of an entry's first line after its kind, such as " 07:04:09 05/03/2027:" and
// the line break. In this raw literal \r\n reaches the regex as escapes, while the ordinary
// literals joined to it hold the characters themselves; both match the same two bytes. Only the
// digits' layout is checked, not the time they give.
const char* const kStamp = R"( \d\d:\d\d:\d\d \d\d/\d\d/\d{4}:\r\n)";
}

TEST_F(LogTest, NamesTheFileByApplicationAndDayAndCreatesItsFolders)
{
	const std::string root = SharedFolder("log-name");
	const std::time_t started = std::time(nullptr);
	// std::_Exit runs no destructors of static objects, so the three entries must have reached the
	// file by the time each call returned. SetLogFolder names folders that do not exist yet, which
	// the log has to create.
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
	// regex_match has to cover the whole file, so this also rules out a header, a missing blank
	// line or anything after the third entry.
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
	// With no application name the file is called "log" plus the date, as in "log_05_03_2027.txt".
	EXPECT_FALSE(FindLogFile(root, "log", started).empty());
}

TEST_F(LogTest, FolderGetsATrailingBackslash)
{
	// Expectations that fail in the child would not be counted by the parent, so the verdict
	// travels as the exit code: 0 for a match, 1 otherwise. rfind with position 0 can only match
	// at the start, which makes it a test for a prefix.
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder("some\\folder");
		    CKelvraLog::GetInstance()->SetApplicationName("App");
		    const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
		    std::_Exit(path.rfind("some\\folder\\App_", 0) == 0 ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, EmptyFolderPutsTheFileNextToTheProgram)
{
	// The program folder and the file name are compared with nothing put between them, so
	// GetProgramFolder has to bring its own trailing separator for the file to lie inside it.
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder("");
		    CKelvraLog::GetInstance()->SetApplicationName("Beside");
		    const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
		    std::_Exit(path.rfind(GetProgramFolder() + "Beside_", 0) == 0 ? 0 : 1);
	    },
	    ::testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, EntryLayoutPadsEveryField)
{
	// The numbers are hour, minute, second, day, month and year. The one-digit values show the
	// padding: 7, 4, 9 becomes "07:04:09" and 5, 3 becomes "05/03".
	EXPECT_EQ(CKelvraLog::FormatEntry("Warning", "msg", 7, 4, 9, 5, 3, 2027),
	          "Warning 07:04:09 05/03/2027:\r\nmsg\r\n\r\n");
}

TEST_F(LogTest, MessagesAreDataNotFormats)
{
	// A message used as a format would lose its percent signs or read arguments that were not
	// passed; here it has to come out character for character.
	EXPECT_EQ(CKelvraLog::FormatEntry("Error", "100% %s %n done", 1, 2, 3, 4, 5, 2026),
	          "Error 01:02:03 04/05/2026:\r\n100% %s %n done\r\n\r\n");
}

TEST_F(LogTest, EntriesOfAnyLengthKeepTheirEndAndLineBreaks)
{
	// 511 and 512 lie on either side of a common buffer size, the others well beyond it; a cut
	// entry would lose its closing line breaks first.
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
			    // Both threads write without pausing, 200 entries each, so that their calls
			    // overlap and a missing lock has many chances to mix two entries.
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
	// The loop walks the file from entry to entry. match_continuous lets a match begin only at the
	// current position, so a torn entry ends the loop instead of being skipped. The match holds
	// iterators into text, which therefore has to stay unchanged meanwhile.
	size_t count = 0;
	std::string::const_iterator at = text.cbegin();
	std::smatch match;
	while (std::regex_search(at, text.cend(), match, entry, std::regex_constants::match_continuous))
	{
		// An entry is never empty, so each round moves forward and the loop ends.
		at = match[0].second;
		++count;
	}
	// Stopping short of the end means that a broken entry starts here; its first 80 characters are
	// shown.
	EXPECT_TRUE(at == text.cend()) << "not a whole entry: " << std::string(at, text.cend()).substr(0, 80);
	// Whole entries alone do not prove that none was lost: two threads with 200 each must leave
	// 400.
	EXPECT_EQ(count, 400u);
}

TEST_F(LogTest, CriticalErrorEndsTheProcessWithAFailureCode)
{
	const std::string root = SharedFolder("log-critical");
	const std::time_t started = std::time(nullptr);
	// The statement has no _Exit of its own, so CriticalError itself must end the process; if it
	// returned, the death test would fail. The pattern is searched for in what the child wrote to
	// standard error.
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root);
		    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
		    CKelvraLog::GetInstance()->CriticalError("ABC");
	    },
	    ::testing::ExitedWithCode(CKelvraLog::kFailureExitCode),
	    "A error has occured and Tavrok needs to close\\.\n\n\"ABC\"\n\nPlease consult the log file");
	// Matching the constant alone would also pass if it were 0, which callers read as success.
	EXPECT_NE(CKelvraLog::kFailureExitCode, 0);
	const std::string path = FindLogFile(root, "Tavrok", started);
	ASSERT_FALSE(path.empty());
	EXPECT_TRUE(std::regex_match(ReadFile(path), std::regex(std::string("Critical Error") + kStamp + "ABC\r\n\r\n")));
}

TEST_F(LogTest, CriticalErrorTextNamesTheApplication)
{
	// With no name set, the words "the application" stand where the name would be.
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

namespace
{
// The name the log gives the day's file in the folder, as the system sees it.
std::string MappedDayFile(const std::string& folder, const std::string& application, std::time_t when)
{
	// One separator between the folder and the name, as the Warning prints it.
	return MapPath(folder + "\\" + DatedName(application, when));
}

// 6 + 700 + 4 = 710 characters. The words at both ends show whether either end was cut off.
const std::string kLongMessage = "begin " + std::string(700, 'm') + " end";
}

TEST_F(LogTest, ALongFolderAndALongMessageAreWrittenWhole)
{
	// The folder has to be built from the shared one in both processes, or the parent would look
	// in a place the child did not write to.
	const std::string folder = LongFolder(SharedFolder("log-long"), 700);
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(folder);
		    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
		    CKelvraLog::GetInstance()->Info(kLongMessage);
		    CKelvraLog::GetInstance()->Info("next");
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");
	const std::string path = FindLogFile(folder, "Tavrok", started);
	ASSERT_FALSE(path.empty()) << "no log file at the whole folder";
	// The second, short entry shows that the long one ended properly and left the log usable.
	EXPECT_TRUE(std::regex_match(ReadFile(path), std::regex(std::string("Info") + kStamp + kLongMessage +
	                                                        "\r\n\r\n" + "Info" + kStamp + "next\r\n\r\n")));
	// Nothing was made at a shorter name on the way.
	size_t files = 0;
	// The variable set by the first call makes SharedFolder return the same root again, so the
	// walk starts above the long folder and would also meet a file left at a shortened path.
	for (const auto& entry : std::filesystem::recursive_directory_iterator(SharedFolder("log-long")))
		files += entry.is_regular_file() ? 1 : 0;
	EXPECT_EQ(files, 1u);
}

namespace
{
// What a link or another thing at the day's name leaves: the entries in a
// new file of a fresh number beside it, whose first entry says why.
enum EPlantedAtLogName
{
	eLinkToPlayersFile,
	eHardLinkToPlayersFile,
	// The link's target is left uncreated, so a write through the link would bring it into being.
	eLinkToNowhere,
	eFolderAtName,
	eLinkAndTheFirstFreshNameTaken,
};

// One row for each thing planted, with the reason and the file number expected from the log.
const struct
{
	EPlantedAtLogName m_ePlanted;
	// Also part of the shared folder's name, so it must differ from row to row.
	const char* m_szName;
	// Goes into the regex below unescaped, so it must not hold characters with a meaning there.
	const char* m_szWhy;
	// Fresh numbers start at 2; the row where 2 is already taken expects 3.
	unsigned m_uiFreshNumber;
} kPlantedLogCases[] = {
    {eLinkToPlayersFile, "link-to-file", "is a link, which the log never writes through", 2},
    {eHardLinkToPlayersFile, "hard-link-to-file", "has another link to it, which the log never writes through", 2},
    {eLinkToNowhere, "link-to-nowhere", "is a link, which the log never writes through", 2},
    {eFolderAtName, "folder", "is not a regular file", 2},
    {eLinkAndTheFirstFreshNameTaken, "link-fresh-taken", "is a link, which the log never writes through", 3},
};

const char* const kPlayersText = "the player's own notes\n";

std::string NumberedDayFile(const std::string& folder, std::time_t when, unsigned number)
{
	// Cuts the four characters of ".txt" and puts the number before them: "Tavrok_05_03_2027.txt"
	// with 2 becomes "Tavrok_05_03_2027.2.txt".
	const std::string name = DatedName("Tavrok", when);
	return folder + "/" + name.substr(0, name.size() - 4) + "." + std::to_string(number) + ".txt";
}
}

TEST_F(LogTest, ALinkOrFolderAtTheDaysNameIsNeverWrittenThroughAndTheEntriesGoBesideIt)
{
	namespace fs = std::filesystem;
	for (const auto& test : kPlantedLogCases)
	{
		const std::string root = SharedFolder(std::string("log-planted-") + test.m_szName);
		const std::string folder = root + "/logs";
		const std::string target = root + "/players-file.txt";
		const std::time_t started = std::time(nullptr);
		const std::string dayFile = folder + "/" + DatedName("Tavrok", started);
		// The death test's fresh run passes here again; what is there stays.
		std::error_code ignored;
		// On the repeated pass the folder and the links exist already; the error codes keep that
		// from throwing. If planting failed for another reason, the regex at the end would not
		// find the Warning it expects.
		fs::create_directories(folder, ignored);
		switch (test.m_ePlanted)
		{
		case eLinkToPlayersFile:
			// The file is written only once, so the child's pass does not replace what the parent
			// planted.
			if (!fs::exists(target))
			{
				ASSERT_TRUE(WriteFileAtomically(target, kPlayersText));
			}
			fs::create_symlink(target, dayFile, ignored);
			break;
		case eHardLinkToPlayersFile:
			if (!fs::exists(target))
			{
				ASSERT_TRUE(WriteFileAtomically(target, kPlayersText));
			}
			// A hard link needs an existing file, so the target is written first.
			fs::create_hard_link(target, dayFile, ignored);
			break;
		case eLinkToNowhere: fs::create_symlink(target, dayFile, ignored); break;
		case eFolderAtName: fs::create_directory(dayFile, ignored); break;
		case eLinkAndTheFirstFreshNameTaken:
			fs::create_symlink(target, dayFile, ignored);
			// Number 2 is occupied before the log starts, so it has to go on to 3 and leave this
			// file as it is.
			if (!fs::exists(NumberedDayFile(folder, started, 2)))
			{
				ASSERT_TRUE(WriteFileAtomically(NumberedDayFile(folder, started, 2), "an earlier run\n"));
			}
			break;
		}

		EXPECT_EXIT(
		    {
			    CKelvraLog::GetInstance()->SetLogFolder(folder);
			    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
			    CKelvraLog::GetInstance()->Info("after the planted name");
			    std::_Exit(0);
		    },
		    ::testing::ExitedWithCode(0), "")
			<< test.m_szName;
		if (std::time(nullptr) / 86400 != started / 86400)
			GTEST_SKIP() << "the day changed meanwhile";

		if (test.m_ePlanted == eLinkToPlayersFile || test.m_ePlanted == eHardLinkToPlayersFile)
		{
			// Had the log appended through either kind of link, its entries would now stand in
			// this file.
			std::string text;
			EXPECT_TRUE(ReadWholeFile(target, text));
			EXPECT_EQ(text, kPlayersText) << test.m_szName;
		}
		if (test.m_ePlanted == eLinkToNowhere || test.m_ePlanted == eLinkAndTheFirstFreshNameTaken)
		{
			// Opening a dangling link for writing would have created the target.
			EXPECT_FALSE(fs::exists(target)) << test.m_szName;
		}
		if (test.m_ePlanted == eLinkAndTheFirstFreshNameTaken)
		{
			EXPECT_EQ(ReadFile(NumberedDayFile(folder, started, 2)), "an earlier run\n");
		}
		const std::string fresh = NumberedDayFile(folder, started, test.m_uiFreshNumber);
		// The path may hold characters that mean something in a regex, so a backslash is put
		// before each: "2027.txt" becomes "2027\.txt". The Warning must come first and the entry
		// that caused the file to be opened second, with nothing else in the file.
		const std::regex layout(std::string("Warning") + kStamp + "The log file \\[" +
		                        std::regex_replace(MappedDayFile(folder, "Tavrok", started),
		                                           std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
		                        "\\] " + test.m_szWhy +
		                        "; the entries of this run are written to this file instead\\.\r\n\r\n" + "Info" +
		                        kStamp + "after the planted name\r\n\r\n");
		EXPECT_TRUE(std::regex_match(ReadFile(fresh), layout)) << test.m_szName << ": " << ReadFile(fresh);
	}
}

TEST_F(LogTest, ALinkedFolderAboveTheDaysFileIsFollowed)
{
	namespace fs = std::filesystem;
	// Only a link at the day's own file name is refused. A link higher up, such as a Documents
	// folder kept elsewhere, is an ordinary set-up and has to work.
	const std::string root = SharedFolder("log-linked-folder");
	std::error_code ignored;
	fs::create_directories(root + "/elsewhere/logs", ignored);
	fs::create_directory_symlink(root + "/elsewhere", root + "/Documents", ignored);
	const std::time_t started = std::time(nullptr);
	EXPECT_EXIT(
	    {
		    CKelvraLog::GetInstance()->SetLogFolder(root + "/Documents/logs");
		    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
		    CKelvraLog::GetInstance()->Info("through the linked folder");
		    std::_Exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");
	// The file is looked for at the real folder, which shows that the link was followed and not
	// replaced by a new folder.
	const std::string path = FindLogFile(root + "/elsewhere/logs", "Tavrok", started);
	ASSERT_FALSE(path.empty());
	EXPECT_TRUE(std::regex_match(ReadFile(path), std::regex(std::string("Info") + kStamp +
	                                                        "through the linked folder\r\n\r\n")));
}

namespace
{
// Log folders no file can be made in, and the reason the system gives.
const struct
{
	// Chooses the branch in UnusableFolder as well as naming the case.
	const char* m_szName;
	// The system's own wording for ENOTDIR and ENAMETOOLONG.
	const char* m_szReason;
} kUnusableFolderCases[] = {
    {"under-a-file", "Not a directory"},
    {"too-long", "File name too long"},
};

std::string UnusableFolder(const std::string& name)
{
	const std::string root = SharedFolder(std::string("log-unusable-") + name);
	if (name == "under-a-file")
	{
		// A plain file where the folder should be.
		if (!FileExists(root + "/blocker"))
			WriteFileAtomically(root + "/blocker", "x");
		// A path that leads through a plain file cannot be created, whatever the rights of the
		// user.
		return root + "/blocker/logs";
	}
	// 5000 is beyond the 4096 bytes that Linux accepts for one path.
	return LongFolder(root, 5000) + "/logs";
}
}

TEST_F(LogTest, WithoutALogFileTheEntriesGoToStandardErrorAndTheProgramGoesOn)
{
	for (const auto& test : kUnusableFolderCases)
	{
		const std::string folder = UnusableFolder(test.m_szName);
		const std::time_t started = std::time(nullptr);
		// Judges everything the child wrote to standard error. Two entries are logged, but the
		// notice about the file may appear only once, so the log must remember the failure.
		// "Warning" is counted too, because the notice must not be written as an entry of that
		// kind beside the real one. The name is tried with both dates in case midnight passed.
		auto toldOnce = [&](const std::string& text) {
			const std::string why = "]: " + std::string(test.m_szReason) + ". Log entries go to standard error instead.\n";
			// The whole path is named, never a shorter one.
			const bool bNamed = text.find("Unable to create log file [" + MappedDayFile(folder, "Tavrok", started) + why) !=
			                        std::string::npos ||
			                    text.find("Unable to create log file [" + MappedDayFile(folder, "Tavrok", std::time(nullptr)) +
			                              why) != std::string::npos;
			return bNamed && CountOccurrences(text, "Unable to create log file") == 1 &&
			       CountOccurrences(text, "Warning") == 1 && CountOccurrences(text, kLongMessage + "\r\n\r\n") == 1 &&
			       CountOccurrences(text, "still running\r\n\r\n") == 1;
		};
		// Exit code 0 shows that the missing file did not end the program; Truly hands the text of
		// standard error to the predicate.
		EXPECT_EXIT(
		    {
			    CKelvraLog::GetInstance()->SetLogFolder(folder);
			    CKelvraLog::GetInstance()->SetApplicationName("Tavrok");
			    CKelvraLog::GetInstance()->Warning(kLongMessage);
			    CKelvraLog::GetInstance()->Info("still running");
			    std::_Exit(0);
		    },
		    ::testing::ExitedWithCode(0), ::testing::Truly(toldOnce))
			<< test.m_szName;
	}
}
