#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The part a system folder gave stays byte for byte; the game's backslash
// parts after its last '/' become separators.
const struct
{
	const char* m_szPath;
	const char* m_szMapped;
} kMapCases[] = {
    {"res\\splashscreen.png", "res/splashscreen.png"},
    {"/home/ann/Documents/My Games\\Tavrok\\Saves\\1\\opts.wrd", "/home/ann/Documents/My Games/Tavrok/Saves/1/opts.wrd"},
    {"/tmp/x\\y/My Games\\Tavrok\\", "/tmp/x\\y/My Games/Tavrok/"},
    {"/tmp/x\\y/Documents/My Games\\Tavrok\\logs\\\\log.txt", "/tmp/x\\y/Documents/My Games/Tavrok/logs//log.txt"},
    {"/opt/game\\1/\\Beside_log.txt", "/opt/game\\1//Beside_log.txt"},
    {"/plain/system/path", "/plain/system/path"},
    {"", ""},
};

TEST(MapPath, MapsOnlyTheGamesOwnParts)
{
	for (const auto& test : kMapCases)
	{
		EXPECT_EQ(MapPath(test.m_szPath), test.m_szMapped) << test.m_szPath;
		EXPECT_EQ(MapPath(MapPath(test.m_szPath)), test.m_szMapped) << "mapping twice changes " << test.m_szPath;
	}
}

class FileSystemTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const char* szTmp = std::getenv("TMPDIR");
		m_strFolder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/filesystem-XXXXXX";
		ASSERT_NE(::mkdtemp(m_strFolder.data()), nullptr);
	}
	void TearDown() override
	{
		std::error_code ignored;
		fs::remove_all(m_strFolder, ignored);
	}

	std::string Sub(const std::string& name) const { return m_strFolder + "/" + name; }

	static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
	static std::string Read(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}

	std::string m_strFolder;
};
}

TEST_F(FileSystemTest, FileEndsWithLooksAtTheLastBytesOfARegularFile)
{
	Write(Sub("whole"), "-6\r\n1|1|1\r\nTER");
	Write(Sub("cut"), "-6\r\n1|1|1\r\nTE");
	Write(Sub("short"), "ER");
	fs::create_directory(Sub("folder"));
	EXPECT_TRUE(FileEndsWith(Sub("whole"), "\nTER"));
	EXPECT_FALSE(FileEndsWith(Sub("cut"), "\nTER"));
	EXPECT_FALSE(FileEndsWith(Sub("short"), "\nTER"));
	EXPECT_FALSE(FileEndsWith(Sub("folder"), ""));
	EXPECT_FALSE(FileEndsWith(Sub("missing"), ""));
}

TEST_F(FileSystemTest, SettingAsideNeverReplacesWhatWasSetAsideBefore)
{
	for (const char* szText : {"first", "second", "third"})
	{
		Write(Sub("stats.dat"), szText);
		const std::string aside = SetPathAside(m_strFolder + "\\stats.dat", ".damaged");
		EXPECT_FALSE(aside.empty()) << szText;
		EXPECT_EQ(Read(MapPath(aside)), szText);
	}
	EXPECT_EQ(Read(Sub("stats.dat.damaged")), "first");
	EXPECT_EQ(Read(Sub("stats.dat.damaged.2")), "second");
	EXPECT_EQ(Read(Sub("stats.dat.damaged.3")), "third");
	EXPECT_FALSE(fs::exists(Sub("stats.dat")));
	EXPECT_EQ(SetPathAside(Sub("missing"), ".damaged"), "");
}

TEST_F(FileSystemTest, MovingEntriesKeepsTheirNamesAndNeverReplacesOne)
{
	fs::create_directories(Sub("from/folder"));
	Write(Sub("from/folder/inside"), "inside");
	Write(Sub("from/notes"), "new notes");
	Write(Sub("from/a\\b"), "backslash");
	Write(Sub("from/stay"), "stays");
	fs::create_directories(Sub("to"));
	Write(Sub("to/notes"), "old notes");

	EXPECT_TRUE(MoveFolderEntries(Sub("from"), Sub("to"), [](const std::string& name) { return name != "stay"; }));
	EXPECT_EQ(Read(Sub("to/folder/inside")), "inside");
	EXPECT_EQ(Read(Sub("to/a\\b")), "backslash");
	EXPECT_EQ(Read(Sub("to/notes")), "old notes");
	EXPECT_EQ(Read(Sub("to/notes.2")), "new notes");
	EXPECT_EQ(Read(Sub("from/stay")), "stays");
	std::vector<std::string> left;
	for (const fs::directory_entry& entry : fs::directory_iterator(Sub("from")))
		left.push_back(entry.path().filename().string());
	EXPECT_EQ(left, std::vector<std::string>{"stay"});
	EXPECT_FALSE(MoveFolderEntries(Sub("missing"), Sub("to"), [](const std::string&) { return true; }));
}
