#include "platform/UserFolders.h"
#include "platform/SystemError.h"
#include "tests/platform/ScratchFolderTest.h"
#include "tests/platform/UserFolderVariables.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A home folder of the test's own, with its configuration folder below it
// and no documents variable; the variables are put back afterwards.
class EnvironmentTest : public ScratchFolderTest
{
protected:
	void SetUp() override
	{
		ScratchFolderTest::SetUp();
		m_strRoot = m_strFolder;
		CSavedUserFolderVariables::UseHomeFolder(m_strRoot, m_strRoot + "/config");
	}

	void WriteUserDirs(const std::string& line)
	{
		::mkdir((m_strRoot + "/config").c_str(), 0755);
		std::ofstream out(m_strRoot + "/config/user-dirs.dirs");
		out << "# written by the test\n" << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << line << "\n";
	}

	std::string UserDirsPath() const { return m_strRoot + "/config/user-dirs.dirs"; }

	CSavedUserFolderVariables m_variables;
	std::string m_strRoot;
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

namespace
{
// The user folders file comes from outside: whatever is at its name instead
// of a small regular file is refused without waiting on it, the documents
// folder is the one a missing file gives, and the caller hears why.
const struct
{
	const char* m_szWhat;
	void (*m_fnPlant)(const std::string& path);
	const char* m_szWhy; // empty: the system's reason for ELOOP
} kRefusedUserDirsCases[] = {
    {"a link to a file that never ends",
     [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, "is not a regular file"},
    {"a named pipe with no writer", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     "is not a regular file"},
    {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is not a regular file"},
    {"a file over the bound",
     [](const std::string& path) {
	     std::ofstream(path) << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n" << std::string(64 * 1024, '#');
     },
     "is larger than 65536 bytes"},
    {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); }, ""},
};
}

TEST_F(EnvironmentTest, AUserDirsFileThatIsNoSmallRegularFileIsRefusedAsAMissingOne)
{
	for (const auto& test : kRefusedUserDirsCases)
	{
		SCOPED_TRACE(test.m_szWhat);
		std::filesystem::create_directory(m_strRoot + "/config");
		test.m_fnPlant(UserDirsPath());
		const std::string why =
		    *test.m_szWhy ? std::string(test.m_szWhy) : "could not be read (" + DescribeSystemError(ELOOP) + ")";
		std::string problem;
		EXPECT_EQ(GetUserDocumentsFolder(&problem), m_strRoot + "/Documents");
		EXPECT_EQ(problem, "The user folders file [" + UserDirsPath() + "] " + why +
		                       "; the documents folder is taken as " + m_strRoot + "/Documents");
		EXPECT_EQ(GetUserDocumentsFolder(), m_strRoot + "/Documents");
		std::filesystem::remove_all(m_strRoot + "/config");
	}
}

TEST_F(EnvironmentTest, AUserDirsFileThatIsReadOrMissingIsNoProblem)
{
	std::string problem = "stale";
	EXPECT_EQ(GetUserDocumentsFolder(&problem), m_strRoot + "/Documents");
	EXPECT_EQ(problem, "");

	WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"");
	problem = "stale";
	EXPECT_EQ(GetUserDocumentsFolder(&problem), m_strRoot + "/Papers");
	EXPECT_EQ(problem, "");

	// A file just at the bound is still read.
	const std::string line = "XDG_DOCUMENTS_DIR=\"$HOME/Bound\"\n";
	std::ofstream(UserDirsPath()) << line << std::string(64 * 1024 - line.size(), '#');
	ASSERT_EQ(std::filesystem::file_size(UserDirsPath()), 64u * 1024u);
	EXPECT_EQ(GetUserDocumentsFolder(&problem), m_strRoot + "/Bound");
	EXPECT_EQ(problem, "");
}

// A relative home would put the saves and the configuration below whatever
// folder the program was started in; the password database's is taken.
TEST_F(EnvironmentTest, ARelativeHomeCountsAsNone)
{
	const passwd* pUser = ::getpwuid(::getuid());
	const std::string userHome = pUser && pUser->pw_dir && *pUser->pw_dir == '/' ? pUser->pw_dir : "";
	::setenv("HOME", "relative/home", 1);
	EXPECT_EQ(GetUserDocumentsFolder(), userHome.empty() ? "" : userHome + "/Documents");
	::unsetenv("XDG_CONFIG_HOME");
	EXPECT_EQ(GetUserConfigFolder(), userHome.empty() ? "" : userHome + "/.config");
}

// An entry longer than the first buffer makes the lookup ask for more
// (ERANGE): the buffer grows until it fits, whatever size it started at.
TEST(PasswordDatabaseTest, AHomeLongerThanTheFirstBufferIsStillFound)
{
	const passwd* pUser = ::getpwuid(::getuid());
	const std::string userHome = pUser && pUser->pw_dir && *pUser->pw_dir == '/' ? pUser->pw_dir : "";
	for (const size_t firstBufferBytes : {size_t {1}, size_t {8}, size_t {0}})
	{
		SCOPED_TRACE(firstBufferBytes);
		EXPECT_EQ(GetHomeFolderOfUser(firstBufferBytes), userHome);
	}
}
