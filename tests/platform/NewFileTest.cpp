#include "platform/NewFile.h"
#include "tests/platform/ScratchFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

class NewFileTest : public ScratchFolderTest
{
};
}

TEST_F(NewFileTest, WritesItsPiecesAndFlushesThem)
{
	CNewFile file;
	ASSERT_TRUE(file.Create(Sub("new.txt")));
	EXPECT_TRUE(file.Write("first "));
	EXPECT_TRUE(file.Write(""));
	EXPECT_TRUE(file.Write(std::string(100000, 'x')));
	EXPECT_TRUE(file.Finish());
	EXPECT_EQ(file.GetError(), 0);
	EXPECT_EQ(Read(Sub("new.txt")), "first " + std::string(100000, 'x'));
}

// A name already taken is refused whatever stands there, and what stands
// there is left as it was: a file, a link to a file, a link to nowhere.
TEST_F(NewFileTest, NeverWritesThroughWhatAlreadyStandsAtItsName)
{
	Write(Sub("victim.txt"), "keep me");
	Write(Sub("taken.txt"), "taken");
	fs::create_symlink(Sub("victim.txt"), Sub("link.txt"));
	fs::create_symlink(Sub("nowhere.txt"), Sub("dangling.txt"));
	for (const char* pszName : {"taken.txt", "link.txt", "dangling.txt"})
	{
		CNewFile file;
		EXPECT_FALSE(file.Create(Sub(pszName))) << pszName;
		EXPECT_EQ(file.GetError(), EEXIST) << pszName;
		EXPECT_FALSE(file.Write("written")) << pszName;
		EXPECT_FALSE(file.Finish()) << pszName;
		EXPECT_EQ(file.GetError(), EEXIST) << pszName;
	}
	EXPECT_EQ(Read(Sub("victim.txt")), "keep me");
	EXPECT_EQ(Read(Sub("taken.txt")), "taken");
	EXPECT_FALSE(fs::exists(Sub("nowhere.txt")));
}

TEST_F(NewFileTest, KeepsTheSystemsReasonForAFileItCouldNotMake)
{
	Write(Sub("plain"), "a file, not a folder");
	CNewFile below;
	EXPECT_FALSE(below.Create(Sub("plain") + "/inside.txt"));
	EXPECT_EQ(below.GetError(), ENOTDIR);
	CNewFile missing;
	EXPECT_FALSE(missing.Create(Sub("no-folder") + "/inside.txt"));
	EXPECT_EQ(missing.GetError(), ENOENT);
	CNewFile tooLong;
	EXPECT_FALSE(tooLong.Create(Sub(std::string(300, 'n'))));
	EXPECT_EQ(tooLong.GetError(), ENAMETOOLONG);
}

// A finished file is closed: a later write is refused and says so.
TEST_F(NewFileTest, NothingIsWrittenAfterTheFinish)
{
	CNewFile file;
	ASSERT_TRUE(file.Create(Sub("short.txt")));
	EXPECT_TRUE(file.Write("fits"));
	EXPECT_TRUE(file.Finish());
	EXPECT_FALSE(file.Write("after the end"));
	EXPECT_EQ(file.GetError(), EBADF);
}
