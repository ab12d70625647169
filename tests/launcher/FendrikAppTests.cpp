// The launcher's start, run as its own program without a display: it sets up
// its log and ends.
#include "TestFolders.h"
#include "platform/FileSystem.h"
#include "platform/SpawnProcess.h"
#include "tests/platform/UserFolderVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

// A pipe at the user folders file's name, with no writer, neither holds the
// start up nor goes unsaid: the log names the documents folder taken instead.
TEST(LauncherStart, AUserFoldersFileThatIsAPipeIsPassedOverAndNamedInTheLog)
{
	CTestFolder folder;
	CSavedUserFolderVariables variables;
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config")));
	const std::string userDirs = folder.Sub("config/user-dirs.dirs");
	ASSERT_EQ(::mkfifo(userDirs.c_str(), 0644), 0);
	CSavedUserFolderVariables::UseHomeFolder(folder.Path(), folder.Sub("config"));

	pid_t pid = 0;
	ASSERT_EQ(SpawnProcess("env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", TAVROK_FENDRIK_PATH}, "", &pid), 0);
	int status = 0;
	ASSERT_EQ(::waitpid(pid, &status, 0), pid);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 1) << "no display to show the launcher on";

	const std::string logs = folder.Sub("Documents/My Games/Tavrok/logs");
	const std::vector<std::string> names = ListFolderFiles(logs);
	ASSERT_EQ(names.size(), 1u);
	const std::string log = ReadTextFile(logs + "/" + names[0]);
	EXPECT_NE(log.find("Warning "), std::string::npos) << log;
	EXPECT_NE(log.find("The user folders file [" + userDirs + "] is not a regular file; the documents folder is taken as " +
	                   folder.Sub("Documents")),
	          std::string::npos)
		<< log;
}
