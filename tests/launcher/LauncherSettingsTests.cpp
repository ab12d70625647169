#include "launcher/LauncherSettings.h"

#include "TestFolders.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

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
	EXPECT_EQ(ParseLauncherSettings("WebServer=gopher://x\r\n").m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(ParseLauncherSettings("WebServerX=http://x\n").m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(ParseLauncherSettings("").m_strWebServer, kDefaultWebServer);
}

TEST(LauncherSettingsFile, IsWrittenWithTheDefaultsOnFirstUse)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	UseTestLogFolder();
	EXPECT_EQ(GetLauncherSettingsPath(), folder.Sub("config/Tavrok/fendrik.ini"));
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(GetLauncherSettingsPath()).find("WebServer=http://updates.example.invalid"),
	          std::string::npos);
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), "WebServer=http://127.0.0.1:9\n"));
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, "http://127.0.0.1:9");
}

TEST(LauncherSettingsFile, AnUnusableServerFallsBackToTheDefaultWithAWarning)
{
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	const std::string logPath = UseTestLogFolder();
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config/Tavrok")));
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), "WebServer=ftp://files.example.invalid\n"));
	const size_t logBefore = ReadTextFile(logPath).size();
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(logPath).find("The launcher setting WebServer is not an http or https address", logBefore),
	          std::string::npos);
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), std::string(70000, ';')));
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
	const std::string damaged = "WebServer=http://127.0.0.1:9\n" + std::string(70000, ';');
	ASSERT_TRUE(WriteFileAtomically(GetLauncherSettingsPath(), damaged));
	const size_t logBefore = ReadTextFile(logPath).size();
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_EQ(LoadLauncherSettings().m_strWebServer, kDefaultWebServer);
	EXPECT_NE(ReadTextFile(logPath).find("Unable to read the launcher settings file", logBefore), std::string::npos);
	EXPECT_EQ(ReadTextFile(GetLauncherSettingsPath()), damaged);
}
}
