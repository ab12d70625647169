#include "platform/NewFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class NewFileTest : public ::testing::Test
{
protected:
	NewFileTest()
	{
		m_Folder = fs::temp_directory_path() / ("tavrok-newfile-" + std::to_string(::getpid()));
		fs::remove_all(m_Folder);
		fs::create_directories(m_Folder);
	}
	~NewFileTest() override
	{
		std::error_code error;
		fs::remove_all(m_Folder, error);
	}

	std::string PathOf(const std::string& name) const { return (m_Folder / name).string(); }

	static std::string Contents(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	fs::path m_Folder;
};
}

TEST_F(NewFileTest, WritesItsPiecesAndFlushesThem)
{
	CNewFile file;
	ASSERT_TRUE(file.Create(PathOf("new.txt")));
	EXPECT_TRUE(file.Write("first "));
	EXPECT_TRUE(file.Write(""));
	EXPECT_TRUE(file.Write(std::string(100000, 'x')));
	EXPECT_TRUE(file.Finish());
	EXPECT_EQ(file.GetError(), 0);
	EXPECT_EQ(Contents(PathOf("new.txt")), "first " + std::string(100000, 'x'));
}

// A name already taken is refused whatever stands there, and what stands
// there is left as it was: a file, a link to a file, a link to nowhere.
TEST_F(NewFileTest, NeverWritesThroughWhatAlreadyStandsAtItsName)
{
	std::ofstream(PathOf("victim.txt"), std::ios::binary) << "keep me";
	std::ofstream(PathOf("taken.txt"), std::ios::binary) << "taken";
	fs::create_symlink(PathOf("victim.txt"), PathOf("link.txt"));
	fs::create_symlink(PathOf("nowhere.txt"), PathOf("dangling.txt"));
	for (const char* pszName : {"taken.txt", "link.txt", "dangling.txt"})
	{
		CNewFile file;
		EXPECT_FALSE(file.Create(PathOf(pszName))) << pszName;
		EXPECT_EQ(file.GetError(), EEXIST) << pszName;
		EXPECT_FALSE(file.Write("written")) << pszName;
		EXPECT_FALSE(file.Finish()) << pszName;
		EXPECT_EQ(file.GetError(), EEXIST) << pszName;
	}
	EXPECT_EQ(Contents(PathOf("victim.txt")), "keep me");
	EXPECT_EQ(Contents(PathOf("taken.txt")), "taken");
	EXPECT_FALSE(fs::exists(PathOf("nowhere.txt")));
}

TEST_F(NewFileTest, KeepsTheSystemsReasonForAFileItCouldNotMake)
{
	std::ofstream(PathOf("plain"), std::ios::binary) << "a file, not a folder";
	CNewFile below;
	EXPECT_FALSE(below.Create(PathOf("plain") + "/inside.txt"));
	EXPECT_EQ(below.GetError(), ENOTDIR);
	CNewFile missing;
	EXPECT_FALSE(missing.Create(PathOf("no-folder") + "/inside.txt"));
	EXPECT_EQ(missing.GetError(), ENOENT);
	CNewFile tooLong;
	EXPECT_FALSE(tooLong.Create(PathOf(std::string(300, 'n'))));
	EXPECT_EQ(tooLong.GetError(), ENAMETOOLONG);
}

// A finished file is closed: a later write is refused and says so.
TEST_F(NewFileTest, NothingIsWrittenAfterTheFinish)
{
	CNewFile file;
	ASSERT_TRUE(file.Create(PathOf("short.txt")));
	EXPECT_TRUE(file.Write("fits"));
	EXPECT_TRUE(file.Finish());
	EXPECT_FALSE(file.Write("after the end"));
	EXPECT_EQ(file.GetError(), EBADF);
}
