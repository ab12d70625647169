/*
 * Plants files, links, folders and pipes at a name and checks that creating, appending and
 * rewriting write only to plain files that have no other name. The table kPlantedCases drives the
 * first three tests: Plant lays out a row's entry, the result of the open is compared with the
 * row, and ExpectTargetUntouched looks at what a link leads to. The rows share one target file, so
 * each turn of a loop has to remove it before the next. The remaining tests cover creating for
 * appending, the system's reasons for a refusal and MakeWritableFolder.
 */
#include "platform/ExclusiveFile.h"
#include "platform/SystemError.h"

#include "platform/WritableFolder.h"
#include "tests/platform/ScratchFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// What a name can hold before the program writes to it.
enum EPlanted
{
	eNothing,
	eRegularFile,
	eLinkToFile,    // a link to a file of the player's outside our folders
	eLinkToNowhere, // a link whose target does not exist yet
	eHardLinkToFile, // a second name of a file of the player's
	eFolder,
	ePipe,
};

const char* const kTargetText = "the player's own file\n";

class ExclusiveFileTest : public ScratchFolderTest
{
protected:
	void SetUp() override
	{
		ScratchFolderTest::SetUp();
		// A fatal failure in the base SetUp returns from that method alone, so without this check
		// the setup would go on with no scratch folder.
		if (HasFatalFailure())
			return;
		fs::create_directory(Sub("elsewhere"));
	}

	std::string Target() const { return Sub("elsewhere/target.txt"); }

	// Expects nothing at the path yet, and no target left by an earlier row. It returns void
	// because ASSERT_EQ can only be used in such a function.
	void Plant(EPlanted planted, const std::string& path)
	{
		switch (planted)
		{
		case eNothing: break;
		case eRegularFile: Write(path, "earlier\n"); break;
		case eLinkToFile:
			Write(Target(), kTargetText);
			fs::create_symlink(Target(), path);
			break;
		// The target is deliberately not written: opening through this link with leave to create
		// would make the file, which ExpectTargetUntouched would then find.
		case eLinkToNowhere: fs::create_symlink(Target(), path); break;
		case eHardLinkToFile:
			// A hard link can only be made to a file that exists, so the target is written first.
			Write(Target(), kTargetText);
			fs::create_hard_link(Target(), path);
			break;
		case eFolder: fs::create_directory(path); break;
		case ePipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
		}
	}

	// The target of a planted link is as it was: byte for byte, or still
	// missing.
	void ExpectTargetUntouched(EPlanted planted, const std::string& context)
	{
		if (planted == eLinkToFile || planted == eHardLinkToFile)
		{
			EXPECT_EQ(Read(Target()), kTargetText) << context;
		}
		if (planted == eLinkToNowhere)
		{
			EXPECT_FALSE(fs::exists(Target())) << context;
		}
	}
};

// For each thing planted at the name: whether a new file can be made there,
// and what opening it for appending gives.
const struct
{
	EPlanted m_ePlanted;
	const char* m_szName;
	bool m_bCreated;
	// Rewriting is held to the same results as appending.
	EWriteOpen m_eAppend;
} kPlantedCases[] = {
    {eNothing, "nothing", true, eWriteOpened},
    {eRegularFile, "a regular file", false, eWriteOpened},
    {eLinkToFile, "a link to a file", false, eWriteNameIsLink},
    {eLinkToNowhere, "a link to nowhere", false, eWriteNameIsLink},
    {eHardLinkToFile, "a hard link to a file", false, eWriteHasOtherLinks},
    {eFolder, "a folder", false, eWriteNotAFile},
    {ePipe, "a pipe", false, eWriteNotAFile},
};
}

TEST_F(ExclusiveFileTest, ANewFileIsMadeOnlyWhereNothingIs)
{
	for (const auto& test : kPlantedCases)
	{
		// The enum's value keeps the names apart, so eLinkToFile gets "new-2" and no row meets
		// another's entry.
		const std::string path = Sub(std::string("new-") + std::to_string(test.m_ePlanted));
		Plant(test.m_ePlanted, path);
		int error = 0;
		const int handle = CreateFileExclusively(path, error);
		EXPECT_EQ(handle >= 0, test.m_bCreated) << test.m_szName;
		if (handle >= 0)
		{
			EXPECT_TRUE(WriteToFile(handle, "new\n", error));
			EXPECT_TRUE(CloseFile(handle));
			EXPECT_EQ(Read(path), "new\n");
		}
		else
		{
			// A link to nowhere counts as taken too: the name itself exists, though its target
			// does not.
			EXPECT_EQ(error, EEXIST) << test.m_szName;
		}
		ExpectTargetUntouched(test.m_ePlanted, test.m_szName);
		std::error_code ignored;
		// A target left here would turn the next row's link to nowhere into a link to a file.
		// Where the row made no target, this does nothing.
		fs::remove_all(Target(), ignored);
	}
}

TEST_F(ExclusiveFileTest, AppendingNeverGoesThroughALinkOrIntoAnythingButAFile)
{
	for (const auto& test : kPlantedCases)
	{
		const std::string path = Sub(std::string("append-") + std::to_string(test.m_ePlanted));
		Plant(test.m_ePlanted, path);
		// No row expects eWriteFailed, so a call that forgot to set the result would show up.
		EWriteOpen result = eWriteFailed;
		int error = 0;
		// A plain open of a pipe for writing waits for a reader, and there is none here, so the
		// pipe's row would hang if the call did not avoid that wait.
		const int handle = OpenFileForAppending(path, result, error);
		EXPECT_EQ(result, test.m_eAppend) << test.m_szName;
		EXPECT_EQ(handle >= 0, test.m_eAppend == eWriteOpened) << test.m_szName;
		if (handle >= 0)
		{
			EXPECT_TRUE(WriteToFile(handle, "appended\n", error));
			EXPECT_TRUE(CloseFile(handle));
			// The row with nothing planted expects the file to be made by the open itself and to
			// hold the new text alone.
			EXPECT_EQ(Read(path), test.m_ePlanted == eRegularFile ? "earlier\nappended\n" : "appended\n");
		}
		ExpectTargetUntouched(test.m_ePlanted, test.m_szName);
		std::error_code ignored;
		fs::remove_all(Target(), ignored);
	}
}

TEST_F(ExclusiveFileTest, RewritingRefusesWhatAppendingRefusesAndLeavesTheContentsToTheCaller)
{
	for (const auto& test : kPlantedCases)
	{
		const std::string path = Sub(std::string("rewrite-") + std::to_string(test.m_ePlanted));
		Plant(test.m_ePlanted, path);
		EWriteOpen result = eWriteFailed;
		int error = 0;
		const int handle = OpenFileForRewriting(path, result, error);
		EXPECT_EQ(result, test.m_eAppend) << test.m_szName;
		EXPECT_EQ(handle >= 0, test.m_eAppend == eWriteOpened) << test.m_szName;
		// A refusal has to come with a nonzero error, also for links and hard links, and a success
		// must leave it at zero.
		EXPECT_EQ(error != 0, test.m_eAppend != eWriteOpened) << test.m_szName;
		if (handle >= 0)
		{
			EXPECT_TRUE(WriteToFile(handle, "new", error));
			EXPECT_TRUE(CloseFile(handle));
			// The open does not empty the file: "new" covers the first three bytes of "earlier\n"
			// and leaves "lier\n" behind it, which gives "newlier\n". A caller that wants only its
			// own text has to cut the file itself.
			EXPECT_EQ(Read(path), test.m_ePlanted == eRegularFile ? "newlier\n" : "new") << test.m_szName;
		}
		ExpectTargetUntouched(test.m_ePlanted, test.m_szName);
		std::error_code ignored;
		fs::remove_all(Target(), ignored);
	}
}

TEST_F(ExclusiveFileTest, CreatingForAppendingRefusesWhatIsThere)
{
	Plant(eLinkToNowhere, Sub("log.txt"));
	int error = 0;
	EXPECT_LT(CreateFileForAppending(Sub("log.txt"), error), 0);
	EXPECT_EQ(error, EEXIST);
	ExpectTargetUntouched(eLinkToNowhere, "link");

	const int handle = CreateFileForAppending(Sub("log.2.txt"), error);
	ASSERT_GE(handle, 0);
	EXPECT_TRUE(WriteToFile(handle, "one\n", error));
	// The second write must land after the first, not over it.
	EXPECT_TRUE(WriteToFile(handle, "two\n", error));
	EXPECT_TRUE(CloseFile(handle));
	EXPECT_EQ(Read(Sub("log.2.txt")), "one\ntwo\n");
}

TEST_F(ExclusiveFileTest, AFolderUnderAFileOrTooLongANameIsRefusedWithTheSystemsReason)
{
	Write(Sub("file"), "x");
	// A single name of 300 bytes is over the 255 that Linux file systems commonly allow.
	const std::string tooLong = Sub(std::string(300, 'n'));
	int error = 0;
	EXPECT_LT(CreateFileExclusively(Sub("file/inside"), error), 0);
	EXPECT_EQ(error, ENOTDIR);
	EXPECT_LT(CreateFileExclusively(tooLong, error), 0);
	EXPECT_EQ(error, ENAMETOOLONG);
	EXPECT_EQ(DescribeSystemError(ENOTDIR), "Not a directory");
	EXPECT_EQ(DescribeSystemError(ENAMETOOLONG), "File name too long");
}

TEST_F(ExclusiveFileTest, AWritableFolderIsMadeAndLeftWithoutItsTestFile)
{
	int error = 0;
	// Backslashes count as separators beside slashes, and one at the end is accepted, so this path
	// makes a, a/b and a/b/c.
	ASSERT_TRUE(MakeWritableFolder(Sub("a/b\\c\\"), error)) << DescribeSystemError(error);
	EXPECT_TRUE(fs::is_directory(Sub("a/b/c")));
	EXPECT_TRUE(fs::is_empty(Sub("a/b/c")));
	// A second check of the same folder finds it as the first left it.
	EXPECT_TRUE(MakeWritableFolder(Sub("a/b\\c\\"), error));
	EXPECT_TRUE(fs::is_empty(Sub("a/b/c")));
}

TEST_F(ExclusiveFileTest, AFolderThatCannotBeMadeSaysWhy)
{
	Write(Sub("file"), "x");
	// In turn: a file where the folder should be, a file in the middle of the path, a part that is
	// too long, and an empty path. Each must give the system's own error code.
	const struct
	{
		std::string m_strPath;
		int m_iError;
	} cases[] = {
	    {Sub("file"), ENOTDIR},
	    {Sub("file/My Games\\Tavrok\\"), ENOTDIR},
	    {Sub(std::string(300, 'n') + "/inside"), ENAMETOOLONG},
	    {"", ENOENT},
	};
	for (const auto& test : cases)
	{
		int error = 0;
		EXPECT_FALSE(MakeWritableFolder(test.m_strPath, error)) << test.m_strPath;
		EXPECT_EQ(error, test.m_iError) << test.m_strPath << ": " << DescribeSystemError(error);
	}
	// The file that stood in the way must come through the failed attempts with its contents
	// whole.
	EXPECT_EQ(Read(Sub("file")), "x");
}
