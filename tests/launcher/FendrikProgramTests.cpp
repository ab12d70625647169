// The launcher program itself, started from a folder of its own beside the
// stand-in game, with a real key press on the display.
#include "TestFolders.h"
#include "platform/FileSystem.h"
#include "platform/SpawnProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Without started, waits and gives the exit code, or -1 when the program could not be started or
// was ended by a signal. With started, returns 0 as soon as the program runs, and the caller must
// wait for the pid.
int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, pid_t* started = nullptr)
{
	pid_t pid = 0;
	if (SpawnProcess(program, arguments, "", &pid) != 0)
		return -1;
	if (started)
	{
		*started = pid;
		return 0;
	}
	int status = 0;
	if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

bool HasDisplayAndKeyTool()
{
	const char* display = std::getenv("DISPLAY");
	// Running the tool is the test for it: a missing xdotool gives a result other than 0, and the
	// test is skipped.
	return display && *display && RunToEnd("xdotool", {"version"}) == 0;
}

TEST(LauncherProgram, EnterStartsTheGameFromTheLaunchersFolderAndTheProgramEnds)
{
	if (!HasDisplayAndKeyTool())
		GTEST_SKIP() << "needs a display and xdotool";
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	ASSERT_TRUE(CreateFolderPath(folder.Sub("program")));
	ASSERT_TRUE(CreateFolderPath(folder.Sub("config/Tavrok")));
	// A real copy, because a link would resolve to the build's folder, where the game's link is
	// not beside it.
	std::filesystem::copy_file(TAVROK_FENDRIK_PATH, folder.Sub("program/fendrik"));
	ASSERT_EQ(::symlink(TAVROK_STANDIN_GAME_PATH, folder.Sub("program/tavrok").c_str()), 0);
	// Has to be in place before the launcher starts; it keeps the version check on this machine.
	ASSERT_TRUE(WriteFileAtomically(folder.Sub("config/Tavrok/fendrik.ini"), "WebServer=http://127.0.0.1:1\n"));
	::setenv("TAVROK_STANDIN_RECORD", folder.Sub("record.txt").c_str(), 1);

	// Bounded, so that a launcher that never ends fails the test instead of
	// hanging the run.
	pid_t launcher = 0;
	// The pid is that of timeout, which passes on the launcher's exit code or gives 124 when the
	// minute is over.
	ASSERT_EQ(RunToEnd("timeout", {"60", folder.Sub("program/fendrik")}, &launcher), 0);
	const std::string idFile = folder.Sub("window.txt");
	// Waits up to 30 seconds for the window to show. The file's path is passed as $1, not pasted
	// into the script, so spaces in it do no harm; the second "sh" fills $0.
	ASSERT_EQ(RunToEnd("sh", {"-c", "timeout 30 xdotool search --sync --onlyvisible --name '^Tavrok Launcher$' > \"$1\"", "sh", idFile}), 0);
	std::string window = ReadTextFile(idFile);
	// Keeps the first id if several windows match.
	window = window.substr(0, window.find('\n'));
	ASSERT_FALSE(window.empty());
	// One call, so that nothing can take the focus between the two steps.
	EXPECT_EQ(RunToEnd("xdotool", {"windowfocus", "--sync", window, "key", "Return"}), 0);
	int status = 0;
	ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
	::unsetenv("TAVROK_STANDIN_RECORD");
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0) << "124 means the launcher did not close";

	char* real = ::realpath(folder.Sub("program").c_str(), nullptr);
	ASSERT_NE(real, nullptr);
	const std::string programFolder = real;
	std::free(real);
	const std::string record = ReadTextFile(folder.Sub("record.txt"));
	// rfind from position 0 asks whether the record begins with this text. It stops before the
	// width, which depends on the display's modes.
	EXPECT_EQ(record.rfind("cwd:" + programFolder + "\nversion:0.8.8.1\narg:-W\narg:-WW:", 0), 0u) << record;
	EXPECT_NE(record.find("\narg:-VX:10\narg:-VM:10\n"), std::string::npos) << record;

	const std::string registry = ReadTextFile(folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg"));
	// The line break is part of the search so that a count such as 10 does not pass for 1.
	EXPECT_NE(registry.find("Launched=1\n"), std::string::npos) << registry;
	EXPECT_NE(registry.find("OptionSFXVolume=10\n"), std::string::npos) << registry;
	const std::vector<std::string> logs = ListFolderFiles(folder.Sub("documents/My Games/Tavrok/logs"));
	ASSERT_EQ(logs.size(), 1u);
	EXPECT_EQ(logs[0].rfind("TavrokLauncher_", 0), 0u) << logs[0];
}
}
