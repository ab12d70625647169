#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/user-folders-XXXXXX";
		m_strRoot = ::mkdtemp(pattern);
		for (const char* name : {"XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "HOME"})
		{
			const char* value = std::getenv(name);
			m_vecSaved.push_back({name, value ? std::string(value) : std::string(), value != nullptr});
		}
		::unsetenv("XDG_DOCUMENTS_DIR");
		::setenv("HOME", m_strRoot.c_str(), 1);
		::setenv("XDG_CONFIG_HOME", (m_strRoot + "/config").c_str(), 1);
	}

	void TearDown() override
	{
		for (const Saved& saved : m_vecSaved)
		{
			if (saved.m_bSet)
				::setenv(saved.m_strName.c_str(), saved.m_strValue.c_str(), 1);
			else
				::unsetenv(saved.m_strName.c_str());
		}
	}

	void WriteUserDirs(const std::string& line)
	{
		::mkdir((m_strRoot + "/config").c_str(), 0755);
		std::ofstream out(m_strRoot + "/config/user-dirs.dirs");
		out << "# written by the test\n" << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << line << "\n";
	}

	struct Saved
	{
		std::string m_strName;
		std::string m_strValue;
		bool m_bSet;
	};
	std::string m_strRoot;
	std::vector<Saved> m_vecSaved;
};
}

TEST_F(EnvironmentTest, DocumentsVariableComesFirst)
{
	WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/FromFile\"");
	::setenv("XDG_DOCUMENTS_DIR", (m_strRoot + "/FromVariable/").c_str(), 1);
	EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/FromVariable");
}

TEST_F(EnvironmentTest, UserDirsFileComesNext)
{
	WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/My Papers\"");
	EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/My Papers");
}

TEST_F(EnvironmentTest, UserDirsFileWithAbsolutePath)
{
	WriteUserDirs("XDG_DOCUMENTS_DIR=\"/srv/papers/\"");
	EXPECT_EQ(GetUserDocumentsFolder(), "/srv/papers");
}

TEST_F(EnvironmentTest, FallsBackToDocumentsInTheHomeFolder)
{
	EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/Documents");
}

TEST_F(EnvironmentTest, UserDirsEntryPointingAtHomeFallsBack)
{
	WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/\"");
	EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/Documents");
}

TEST_F(EnvironmentTest, RelativeDocumentsVariableIsIgnored)
{
	::setenv("XDG_DOCUMENTS_DIR", "relative/docs", 1);
	EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/Documents");
}

TEST_F(EnvironmentTest, ConfigFolderFollowsItsVariable)
{
	EXPECT_EQ(GetUserConfigFolder(), m_strRoot + "/config");
	::unsetenv("XDG_CONFIG_HOME");
	EXPECT_EQ(GetUserConfigFolder(), m_strRoot + "/.config");
}
