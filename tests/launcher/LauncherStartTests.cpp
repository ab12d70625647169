// The launcher program started where it cannot show its dialog, as far as
// it gets without a display.
#include "TestFolders.h"
#include "tests/platform/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

// With no room under the file-size limit, the launcher's first log entry is
// past it: the launcher ends as it does without a display, never killed by
// the limit's signal, and says that the log file took nothing.
TEST(LauncherStart, AFileSizeLimitNoFileCanGrowUnderNeverEndsItBySignal)
{
#if defined(__SANITIZE_THREAD__)
	// The thread sanitizer's runtime writes a file of its own before main, so
	// the limit ends the program before it could ignore the signal.
	GTEST_SKIP() << "the thread sanitizer writes a file before main";
#endif
	CTestFolder folder;
	CUserFoldersInTestFolder userFolders(folder);
	std::string text;
	const int exitCode = RunShellCommand(
	    "ulimit -f 0 && env -u DISPLAY -u WAYLAND_DISPLAY '" TAVROK_FENDRIK_PATH "' 2>&1 >/dev/null", text);
	EXPECT_EQ(exitCode, 1) << "153 is a death by SIGXFSZ\n" << text;
	EXPECT_NE(text.find("Tavrok Launcher: no display to show the launcher on.\n"), std::string::npos) << text;
	EXPECT_NE(text.find("]: File too large. Entries that cannot be written go to standard error.\n"), std::string::npos)
		<< text;
	EXPECT_NE(text.find("Unable to open the display for the launcher dialog"), std::string::npos) << text;
}
