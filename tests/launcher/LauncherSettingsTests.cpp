/*
 * Checks how the launcher gets its web server setting, from the rule for one address, through
 * parsing a text in memory, to loading the file in the user's config folder. An address that is
 * missing or refused leads to kDefaultWebServer unless the text also holds a usable one. The file
 * tests redirect the user folders before asking for the settings path, because that path lies
 * under the config folder. Where a warning is expected, the log size is noted first and only the
 * later text is searched.
 */
#include "launcher/LauncherSettings.h"

#include "TestFolders.h"
#include "platform/FileSystem.h"
#include "tests/engine/LogCount.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
struct ServerCase
{
	const char* m_szServer;
	bool m_bValid;
};

class WebServerSetting : public testing::TestWithParam<ServerCase>
{
};

// An address needs http or https and a host. Spaces, line breaks, a query, a fragment and a
// closing slash are refused.
TEST_P(WebServerSetting, IsAnHttpAddressWithoutQuery)
{
	EXPECT_EQ(IsValidWebServer(GetParam().m_szServer), GetParam().m_bValid) << GetParam().m_szServer;
}

INSTANTIATE_TEST_SUITE_P(Cases, WebServerSetting,
                         testing::Values(ServerCase {"http://updates.example.invalid", true},
                                         ServerCase {"https://example.com:8443/game", true},
                                         ServerCase {"http://127.0.0.1:8080", true},
                                         ServerCase {"ftp://example.com", false},
                                         ServerCase {"file:///etc", false}, ServerCase {"http://", false},
                                         ServerCase {"http:///x", false}, ServerCase {"example.com", false},
                                         ServerCase {"http://a b", false}, ServerCase {"http://a?x=1", false},
                                         ServerCase {"http://a#f", false}, ServerCase {"http://a/", false},
                                         ServerCase {"http://a\n", false}),
                         [](const testing::TestParamInfo<WebServerSetting::ParamType>& info) { return "Case" + std::to_string(info.index); });

TEST(LauncherSettingsText, ReadsTheServerAndDropsAClosingSlash)
{
	EXPECT_EQ(ParseLauncherSettings("; comment\nWebServer=https://example.org/\n").m_strWebServer,
	          "https://example.org");
	// A refused scheme gives the default, and so does a name that merely starts with WebServer:
	// the whole name before the equals sign must match.
	EXPECT_EQ(ParseLauncherSettings("WebServer=gopher://x\r\n").m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(ParseLauncherSettings("WebServerX=http://x\n").m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(ParseLauncherSettings("").m_strWebServer, kDefaultWebServer);
}

std::string Repeated(const std::string& line, int count)
{
	std::string text;
	for (int i = 0; i < count; ++i)
		text += line;
	return text;
}

// The text is a std::string because the long inputs are built at run time; the name and the
// expected server point to constants.
struct UnusableLinesCase
{
	const char* m_szName;
	std::string m_strText;
	const char* m_szServer;
};

// GoogleTest finds this by argument type and uses it to show the parameter. Without it the raw
// bytes of the struct would be printed, pointers included, which say nothing about the case.
void PrintTo(const UnusableLinesCase& unusable, std::ostream* out) { *out << unusable.m_szName; }

// Each log entry is written through to the disk, so a settings file full of
// unusable server lines must not write one entry per line; the one Warning
// names the server the launcher goes on with, the last usable one.
const UnusableLinesCase kUnusableLinesCases[] = {
	{"OnlyUnusable", Repeated("WebServer=ftp://files.example.invalid\n", 2000), kDefaultWebServer},
	{"UsableBefore", "WebServer=http://127.0.0.1:9/\n" + Repeated("WebServer=x\r\n", 2000), "http://127.0.0.1:9"},
	{"UsableAfter", Repeated("WebServer=\n", 2000) + "WebServer=https://a.example\n", "https://a.example"},
};

class LauncherSettingsUnusableLines : public testing::TestWithParam<UnusableLinesCase>
{
};

TEST_P(LauncherSettingsUnusableLines, GiveOneWarningNamingTheServerUsed)
{
	const std::string logPath = UseTestLogFolder();
	const size_t logBefore = ReadTextFile(logPath).size();
	EXPECT_EQ(ParseLauncherSettings(GetParam().m_strText).m_strWebServer, GetParam().m_szServer);
	// Other tests in this process log the same warning, so only the text added since logBefore may
	// be counted.
	const std::string logged = ReadTextFile(logPath).substr(logBefore);
	// The 2000 refused lines of a case must share one entry. In UsableBefore they all follow a
	// good address, which stays in use and is the one the warning names.
	EXPECT_EQ(CountOccurrences(logged, "The launcher setting WebServer is not an http or https address"), 1u);
	EXPECT_NE(logged.find(std::string("using ") + GetParam().m_szServer), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherSettingsUnusableLines, testing::ValuesIn(kUnusableLinesCases),
                         [](const testing::TestParamInfo<UnusableLinesCase>& info) {
	                         return std::string(info.param.m_szName);
                         });

TEST(LauncherSettingsFile, IsWrittenWithTheDefaultsOnFirstUse)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	UseTestLogFolder();
	EXPECT_EQ(GetLauncherSettingsPath(), folder.Sub("config/Tavrok/fendrik.ini"));
	// No file exists yet, so this load returns the default and also writes the file that is read
	// next.
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(GetLauncherSettingsPath()).find("WebServer=http://updates.example.invalid"),
	          std::string::npos);
	// Replaces the file as a user's edit would. The second load must read it again and not return
	// the earlier result.
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), "WebServer=http://127.0.0.1:9\n"));
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, "http://127.0.0.1:9");
}

TEST(LauncherSettingsFile, AnUnusableServerFallsBackToTheDefaultWithAWarning)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	const std::string logPath = UseTestLogFolder();
	// Nothing has been loaded yet, so the folder for the settings file does not exist until the
	// test makes it.
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config/Tavrok")));
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), "WebServer=ftp://files.example.invalid\n"));
	const size_t logBefore = ReadTextFile(logPath).size();
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(logPath).find("The launcher setting WebServer is not an http or https address", logBefore),
	          std::string::npos);
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), std::string(70000, ';')));
	// The text has no server line at all, so the result must be the default and not the server of
	// the previous load.
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
}

// The launcher only reads its settings file: one it cannot read is reported
// and stays exactly as it was, whatever the launcher does next.
TEST(LauncherSettingsFile, AnUnreadableFileIsReportedAndLeftAsItIs)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	const std::string logPath = UseTestLogFolder();
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config/Tavrok")));
	// The first line alone would be accepted, as IsWrittenWithTheDefaultsOnFirstUse shows. The
	// 70000 bytes after it make the file unreadable, and its server must then not be used.
	const std::string damaged = "WebServer=http://127.0.0.1:9\n" + std::string(70000, ';');
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), damaged));
	const size_t logBefore = ReadTextFile(logPath).size();
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	// Loaded twice because a first load that replaced the file with the defaults would show up
	// here or in the byte comparison below.
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(logPath).find("Unable to read the launcher settings file", logBefore), std::string::npos);
	EXPECT_EQ(ReadTextFile(GetLauncherSettingsPath()), damaged);
}
}

// The launcher writes the defaults when it starts: a link planted at the
// temporary's name must not carry them to the file it points to.
TEST(LauncherSettingsFile, ALinkAtTheTemporaryNameIsNotWrittenThrough)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	UseTestLogFolder();
	const std::string outside = folder.Sub("outside.txt");
	const std::string kOutside = "the player's own file\n";
	ASSERT_TRUE(WriteFileDurably(outside, kOutside));
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config/Tavrok")));
	// The link can only be made once its folder exists, and must be there before the load that
	// writes the defaults.
	std::filesystem::create_symlink(outside, GetLauncherSettingsPath() + ".tmp");

	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(ReadTextFile(outside), kOutside);
	// The defaults must still arrive in the settings file, so giving up the save because of the
	// link would fail too.
	EXPECT_NE(ReadTextFile(GetLauncherSettingsPath()).find("WebServer=http://updates.example.invalid"),
	          std::string::npos);
	EXPECT_FALSE(std::filesystem::is_symlink(GetLauncherSettingsPath()));
	// The link stays where it was, so the save used neither its target nor the link itself.
	EXPECT_TRUE(std::filesystem::is_symlink(GetLauncherSettingsPath() + ".tmp"));
}
