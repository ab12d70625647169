/*
 * Tests the helpers for text, random numbers, user folders, file listings and times. The random
 * tests learn the expected draws from PeekRand, then seed again and compare both the result and
 * the next draw, which shows how many draws a helper used up. The folder tests change environment
 * variables of the whole process, so they put them back or set up a new temporary folder at the
 * end. Output lists are often filled beforehand to show whether a helper clears them.
 */
#include "engine/KelvraUtilities.h"

#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/UserFolders.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/platform/ScratchFolderTest.h"
#include "tests/platform/UserFolderVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

TEST(FormatString, FormatsLikePrintf)
{
	EXPECT_EQ(FormatString("Mode %u: %ux%u", 2u, 800u, 600u), "Mode 2: 800x600");
}

// Results around the sizes a fixed buffer would cut at, and far beyond.
const size_t kFormatLengths[] = {0, 1, 511, 512, 513, 700, 4095, 4096, 4097, 100000};

TEST(FormatString, KeepsAResultOfAnyLengthWhole)
{
	for (const size_t length : kFormatLengths)
	{
		// Length 0 is included, where the formatted result is an empty string and not a failure.
		const std::string text(length, 'b');
		EXPECT_EQ(FormatString("%s", text.c_str()), text) << length;
		// Values after a long one, and the text around them, are all there.
		EXPECT_EQ(FormatString("[%s] %u:%s.", text.c_str(), 42u, "end"), "[" + text + "] 42:end.") << length;
	}
}

TEST(FormatString, PathsLongerThanAnyBufferKeepTheirEnd)
{
	// The folder is 506 characters long, so "/My Games" fills places 507 to 515 and a cut near 512
	// would fall inside it, losing the file name altogether.
	const std::string folder = "/" + std::string(505, 'd');
	EXPECT_EQ(FormatString("%s%s_%02u_%02u_%04u.txt", (folder + "/My Games\\Tavrok\\logs\\").c_str(), "Tavrok", 5u,
	                       3u, 2027u),
	          folder + "/My Games\\Tavrok\\logs\\Tavrok_05_03_2027.txt");
}

namespace
{
struct SplitCase
{
	const char* m_szText;
	std::vector<std::string> m_vecPieces;
};
}

class SplitStringTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTest, SplitsAtEverySeparator)
{
	// The old content must be gone afterwards, since the result is compared as a whole.
	std::vector<std::string> pieces {"left over"};
	SplitString(pieces, GetParam().m_szText, ',');
	EXPECT_EQ(pieces, GetParam().m_vecPieces);
}

// Empty pieces are kept at the start and in the middle, but a separator at the very end adds none:
// "a,,b" gives three pieces, ",a" two, "a," one, and "," a single empty one.
INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest,
                         ::testing::Values(SplitCase {"a,,b", {"a", "", "b"}}, SplitCase {"a,", {"a"}},
                                           SplitCase {",a", {"", "a"}}, SplitCase {",", {""}},
                                           SplitCase {"abc", {"abc"}}, SplitCase {"x", {"x"}},
                                           SplitCase {"1|2", {"1|2"}}, SplitCase {"a,b,c", {"a", "b", "c"}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SplitString, EmptyTextLeavesTheOutputAsItWas)
{
	// The exception to the clearing seen above: with empty text the old entry stays, so a caller
	// that reuses a list has to clear it.
	std::vector<std::string> pieces {"x"};
	SplitString(pieces, "", ',');
	EXPECT_EQ(pieces, (std::vector<std::string> {"x"}));
}

namespace
{
// The value the generator gives next, without disturbing the sequence the
// caller checks afterwards.
int PeekRand(uint32_t seed, int skip)
{
	// Leaves the generator skip + 1 draws past the seed, so callers seed again before the calls
	// they check. PeekRand(5, 1) gives the second draw after seed 5.
	SRand(seed);
	for (int i = 0; i < skip; ++i)
		Rand();
	return Rand();
}
}

TEST(RandomInRange, HiOfZeroGivesZeroWithoutDrawing)
{
	// If RandomInRange had drawn, the next Rand would give the second value instead of this first
	// one. The result is 0 even though the lower bound is 5.
	const int expected = PeekRand(5, 0);
	SRand(5);
	EXPECT_EQ(RandomInRange(5, 0), 0u);
	EXPECT_EQ(Rand(), expected);
}

TEST(RandomInRange, EqualBoundsDrawOnce)
{
	// Only one result is possible, yet a draw is still used up, so the next Rand gives the second
	// value. Skipping the draw would shift every later number of a seeded sequence.
	const int expected = PeekRand(5, 1);
	SRand(5);
	EXPECT_EQ(RandomInRange(3, 3), 3u);
	EXPECT_EQ(Rand(), expected);
}

TEST(RandomInRange, IsLoPlusRandModuloTheSpan)
{
	for (uint32_t draw = 0; draw < 50; ++draw)
	{
		const int expected = PeekRand(11, static_cast<int>(draw));
		SRand(11);
		for (uint32_t i = 0; i < draw; ++i)
			Rand();
		// The span is 19 - 10 + 1 = 10, so a draw of 57 would give 10 + 57 % 10 = 17.
		EXPECT_EQ(RandomInRange(10, 19), 10u + static_cast<uint32_t>(expected) % 10u);
	}
}

TEST(RandomInRange, StaysInsideTheRange)
{
	SRand(3);
	// The result is unsigned, so the upper bound is the only one left to check.
	for (int i = 0; i < 1000; ++i)
		EXPECT_LE(RandomInRange(0, 9), 9u);
}

TEST(RandomInRange, SpanThatWrapsToZeroDrawsOnceInsteadOfFailing)
{
	struct Bounds
	{
		uint32_t m_uiLo;
		uint32_t m_uiHi;
	};
	// In 32 bits both spans wrap to 0: 0xFFFFFFFF - 0 + 1 and 5 - 6 + 1. A modulo by 0 is
	// undefined, so the whole draw is added to the lower bound instead; with bounds 6 and 5 a draw
	// of 100 gives 106, which lies outside them.
	for (const Bounds bounds : {Bounds {0u, 0xFFFFFFFFu}, Bounds {6u, 5u}})
	{
		const int value = PeekRand(21, 0);
		const int next = PeekRand(21, 1);
		SRand(21);
		EXPECT_EQ(RandomInRange(bounds.m_uiLo, bounds.m_uiHi), bounds.m_uiLo + static_cast<uint32_t>(value));
		EXPECT_EQ(Rand(), next);
	}
}

TEST(RandomBool, IsTrueForAnEvenDrawAndDrawsOnce)
{
	// Each round starts one draw later, so that both even and odd draws can turn up.
	for (int skip = 0; skip < 20; ++skip)
	{
		const int value = PeekRand(8, skip);
		const int next = PeekRand(8, skip + 1);
		SRand(8);
		for (int i = 0; i < skip; ++i)
			Rand();
		EXPECT_EQ(RandomBool(), value % 2 == 0);
		EXPECT_EQ(Rand(), next);
	}
}

TEST(HomeFolder, IsBelowMyGamesInTheDocumentsFolder)
{
	const std::string documents = UseTemporaryDocumentsFolder();
	EXPECT_EQ(GetDocumentsFolder(), documents);
	// The documents folder keeps its own form, while the parts added below it are parted by
	// backslashes.
	EXPECT_EQ(GetHomeFolder("Tavrok"), documents + "/My Games\\Tavrok\\");
	// Asking for the path must not create the folder.
	EXPECT_FALSE(FolderExists(GetHomeFolder("Tavrok")));
}

// The system's folders are used as they are, so a backslash in a folder's
// name (legal here) stays part of that name; only the game's own parts are
// mapped. Both ways the documents folder is found are covered.
TEST(HomeFolder, StaysInsideASystemFolderNamedWithABackslash)
{
	const std::string root = MakeTemporaryFolder("backslash");
	std::vector<std::pair<const char*, const char*>> previous;
	// The values are copied because setenv may invalidate what getenv returned. A null pointer
	// records that the variable was not set, which is different from being empty.
	for (const char* szName : {"HOME", "XDG_CONFIG_HOME"})
		previous.push_back({szName, std::getenv(szName) ? ::strdup(std::getenv(szName)) : nullptr});
	const struct
	{
		// With the variable unset and the configuration folder missing, the lookup falls back to
		// Documents in the home folder.
		const char* m_szDocumentsVariable; // nullptr: from the home folder
		const char* m_szHome;
		const char* m_szDocuments;
	} cases[] = {
	    {"/x\\y", "/home", "/x\\y"},
	    {nullptr, "/h\\ome", "/h\\ome/Documents"},
	};
	for (const auto& test : cases)
	{
		SCOPED_TRACE(test.m_szDocuments);
		if (test.m_szDocumentsVariable)
			::setenv("XDG_DOCUMENTS_DIR", (root + test.m_szDocumentsVariable).c_str(), 1);
		else
			::unsetenv("XDG_DOCUMENTS_DIR");
		::setenv("HOME", (root + test.m_szHome).c_str(), 1);
		::setenv("XDG_CONFIG_HOME", (root + "/no-config").c_str(), 1);
		const std::string documents = root + test.m_szDocuments;
		EXPECT_EQ(GetDocumentsFolder(), documents);
		ASSERT_TRUE(CreateFolderPath(GetHomeFolder("Tavrok") + "Saves\\1\\"));
		ASSERT_TRUE(WriteFileDurably(GetHomeFolder("Tavrok") + "stats.dat", "kept"));
		struct stat st {};
		// stat is called directly with forward slashes, so it sees the real names on disk and not
		// what the helpers make of a path.
		EXPECT_EQ(::stat((documents + "/My Games/Tavrok/Saves/1").c_str(), &st), 0);
		EXPECT_EQ(::stat((documents + "/My Games/Tavrok/stats.dat").c_str(), &st), 0);
		EXPECT_TRUE(FileExists(GetHomeFolder("Tavrok") + "stats.dat"));
	}
	// Nothing was made where the backslash would have been a separator.
	struct stat st {};
	// Had "/x\y" been mapped, it would have become "/x/y" and left a folder "x" under the root.
	EXPECT_NE(::stat((root + "/x").c_str(), &st), 0);
	EXPECT_NE(::stat((root + "/h").c_str(), &st), 0);
	for (const auto& [szName, szValue] : previous)
	{
		if (szValue)
			::setenv(szName, szValue, 1);
		else
			::unsetenv(szName);
		std::free(const_cast<char*>(szValue));
	}
	// XDG_DOCUMENTS_DIR is not among the variables saved above; this replaces the value left by
	// the last case.
	UseTemporaryDocumentsFolder();
}

namespace
{
// A home folder and a configuration folder of the test's own; the variables
// are put back afterwards.
class DocumentsLookupTest : public ScratchFolderTest
{
protected:
	void SetUp() override
	{
		ScratchFolderTest::SetUp();
		std::filesystem::create_directory(Sub("config"));
		CSavedUserFolderVariables::UseHomeFolder(Sub("home"), Sub("config"));
	}

	void WriteUserDirs(const std::string& folder)
	{
		// $HOME is written as it stands and filled in at lookup, so a later change of HOME moves
		// the folder although the file is the same.
		Write(Sub("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/" + folder + "\"\n");
	}

	CSavedUserFolderVariables m_variables;
};

// Each step names another folder in the user folders file, then changes one
// variable the documents folder is found by (nullptr: unsets it).
const struct
{
	// The steps build on one another, so their order matters: the last row still expects the HOME
	// set by the second.
	const char* m_szInFile;
	const char* m_szVariable;
	// "/config/" is the folder already in use, spelt differently; the changed text alone is enough
	// to cause a new lookup.
	const char* m_szValue;    // below the scratch folder
	const char* m_szExpected; // below the scratch folder
} kDocumentsLookupSteps[] = {
    {"Second", "XDG_CONFIG_HOME", "/config/", "/home/Second"},
    {"Third", "HOME", "/other", "/other/Third"},
    {"Fourth", "XDG_DOCUMENTS_DIR", "/papers", "/papers"},
    {"Fifth", "XDG_DOCUMENTS_DIR", nullptr, "/other/Fifth"},
};
}

TEST_F(DocumentsLookupTest, TheUserFoldersFileIsReadAgainOnlyWhenAVariableChanges)
{
	WriteUserDirs("First");
	std::string expected = Sub("home/First");
	EXPECT_EQ(GetDocumentsFolder(), expected);
	for (const auto& step : kDocumentsLookupSteps)
	{
		SCOPED_TRACE(step.m_szInFile);
		WriteUserDirs(step.m_szInFile);
		// The file already names the new folder here, so an unchanged answer shows that the
		// earlier lookup is still in use.
		EXPECT_EQ(GetDocumentsFolder(), expected) << "the file was read again with no variable changed";
		EXPECT_EQ(GetHomeFolder("Tavrok"), expected + "/My Games\\Tavrok\\");
		if (step.m_szValue)
			::setenv(step.m_szVariable, (m_strFolder + step.m_szValue).c_str(), 1);
		else
			::unsetenv(step.m_szVariable);
		expected = m_strFolder + step.m_szExpected;
		EXPECT_EQ(GetDocumentsFolder(), expected);
	}
}

// The reason a refused file gave is kept with the folder it led to.
TEST_F(DocumentsLookupTest, TheProblemIsThatOfTheLookupTheFolderCameFrom)
{
	// A FIFO stands where the file should be. Opening one to read it can block until a writer
	// comes, so the lookup has to refuse it and fall back to Documents in the home folder.
	ASSERT_EQ(::mkfifo(Sub("config/user-dirs.dirs").c_str(), 0644), 0);
	std::string problem;
	EXPECT_EQ(GetUserDocumentsFolder(&problem), Sub("home/Documents"));
	// An empty reason would let the comparisons below pass without proving anything.
	ASSERT_FALSE(problem.empty());
	EXPECT_EQ(GetDocumentsFolder(), Sub("home/Documents"));
	EXPECT_EQ(GetDocumentsFolderProblem(), problem);

	std::filesystem::remove(Sub("config/user-dirs.dirs"));
	WriteUserDirs("Papers");
	// The file is readable by now, but no variable has changed, so both the folder and its problem
	// stay as they were.
	EXPECT_EQ(GetDocumentsFolderProblem(), problem);
	EXPECT_EQ(GetDocumentsFolder(), Sub("home/Documents"));
	::setenv("HOME", Sub("other").c_str(), 1);
	// The problem is asked for before the folder, so this call has to notice the changed HOME by
	// itself.
	EXPECT_EQ(GetDocumentsFolderProblem(), "");
	EXPECT_EQ(GetDocumentsFolder(), Sub("other/Papers"));
}

namespace
{
class FilesWithExtensionTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_strFolder = MakeTemporaryFolder("listing");
		// "pfb" has no dot and "archive.pfb.bak" has the extension in the middle; neither may
		// match. The folder made below has the right ending but is not a file.
		for (const char* name : {"tower.pfb", "bridge.pfb", "notes.txt", "pfb", "archive.pfb.bak"})
			ASSERT_TRUE(WriteFileAtomically(m_strFolder + "/" + name, "x"));
		ASSERT_TRUE(CreateFolderPath(m_strFolder + "/folder.pfb"));
	}

	std::vector<std::string> List(const std::string& folder, const std::string& extension)
	{
		// The stale entry must vanish, and sorting is needed because a folder's listing comes in
		// no fixed order.
		std::vector<std::string> names {"stale"};
		EXPECT_TRUE(ListFilesWithExtension(folder, names, extension));
		std::sort(names.begin(), names.end());
		return names;
	}

	std::string m_strFolder;
};
}

TEST_F(FilesWithExtensionTest, ListsMatchingFileNamesWithoutFolders)
{
	EXPECT_EQ(List(m_strFolder, "pfb"), (std::vector<std::string> {"bridge.pfb", "tower.pfb"}));
}

TEST_F(FilesWithExtensionTest, TrailingSeparatorsMakeNoDifference)
{
	EXPECT_EQ(List(m_strFolder + "/", "pfb"), List(m_strFolder, "pfb"));
	EXPECT_EQ(List(m_strFolder + "\\", "pfb"), List(m_strFolder, "pfb"));
}

TEST_F(FilesWithExtensionTest, EmptyExtensionListsEveryFile)
{
	EXPECT_EQ(List(m_strFolder, ""),
	          (std::vector<std::string> {"archive.pfb.bak", "bridge.pfb", "notes.txt", "pfb", "tower.pfb"}));
}

TEST_F(FilesWithExtensionTest, MissingFolderGivesAnEmptyList)
{
	// List also expects true from the call, so a missing folder counts as an empty one and not as
	// an error.
	EXPECT_TRUE(List(m_strFolder + "/missing", "pfb").empty());
}

TEST(FilesWithExtension, EmptyFolderNameIsRefused)
{
	std::vector<std::string> names {"stale"};
	// An empty name does fail, unlike a missing folder, but the list is cleared all the same.
	EXPECT_FALSE(ListFilesWithExtension("", names, "pfb"));
	EXPECT_TRUE(names.empty());
}

TEST(FileModifiedTime, ReadsTheLastWriteTime)
{
	const std::string path = MakeTemporaryFolder("mtime") + "/file.txt";
	ASSERT_TRUE(WriteFileAtomically(path, "x"));
	// The first value is the access time, the second the modification time read back below.
	const utimbuf times {946684800, 946684800};
	ASSERT_EQ(::utime(path.c_str(), &times), 0);
	EXPECT_EQ(GetFileModifiedTime(path), 946684800);
}

TEST(FileModifiedTime, MissingFileGivesZero)
{
	// 0 doubles as the answer for a missing file, so it cannot be told from a file dated 1 January
	// 1970.
	EXPECT_EQ(GetFileModifiedTime(MakeTemporaryFolder("mtime") + "/missing.txt"), 0);
}

TEST(TimeToString, UsesTheAsctimeLayoutWithoutNewline)
{
	// The text is copied before setenv changes the variable; afterwards the pointer only tells
	// whether TZ was set at all.
	const char* saved = std::getenv("TZ");
	const std::string previous = saved ? saved : "";
	::setenv("TZ", "UTC", 1);
	::tzset();
	// The layout pads the day with a space, hence the two spaces before the 1, and the result
	// depends on TZ being UTC.
	EXPECT_EQ(TimeToString(946684800), "Sat Jan  1 00:00:00 2000");
	EXPECT_EQ(TimeToString(1805000000).size(), 24u);
	EXPECT_EQ(TimeToString(1805000000), "Sun Mar 14 04:53:20 2027");
	if (saved)
		::setenv("TZ", previous.c_str(), 1);
	else
		::unsetenv("TZ");
	::tzset();
}
