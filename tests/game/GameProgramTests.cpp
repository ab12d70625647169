// The real game program, started from the stage folder as the launcher
// starts it.
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/DisplayDriverProbe.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/game/support/GameProgram.h"
#include "tests/game/support/X11Window.h"
#include "tests/platform/UserFolderVariables.h"
#include "tests/platform/ShellCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{
	using namespace std::chrono_literals;

	// Runs the program to its end with the words and gives what it wrote to
	// stderr and its exit code (128 + the signal for a killed one). The
	// shell's words before it (a ulimit) apply to the program alone.
	int RunToEnd(const std::string& words, std::string& stderrText, const std::string& shellBefore = "")
	{
		return RunShellCommand("cd '" + StageFolder() + "' && " + shellBefore + "./tavrok " + words + " 2>&1 >/dev/null",
		                       stderrText);
	}

	// What the top-left corner of the window shows: the engine clears to
	// black until the screens are built, the splash clears to white, the
	// title draws its tiled background.
	enum EScreenSeen
	{
		eSeenNothing,
		eSeenLoading,
		eSeenSplash,
		eSeenTitle,
	};

	EScreenSeen Classify(const ColourRGB& corner)
	{
		if (corner == kColourBlack)
			return eSeenLoading;
		if (corner == kColourWhite)
			return eSeenSplash;
		return eSeenTitle;
	}

	std::string OutputFolder()
	{
		const std::string folder = MakeTemporaryFolder("screens");
		return folder;
	}
}

TEST(GameProgram, WithoutResolutionWordsItEndsWithOneAndSaysWhy)
{
	const std::string documents = UseTemporaryDocumentsFolder();
	std::string text;
	EXPECT_EQ(RunToEnd("", text), 1);
	EXPECT_NE(text.find("[Error] Problem launching game, resolution information [] appears to be invalid!"),
	          std::string::npos)
		<< text;

	text.clear();
	EXPECT_EQ(RunToEnd("-WW:1024 -foo", text), 1);
	EXPECT_NE(text.find("resolution information [-WW:1024__-foo__] appears to be invalid!"), std::string::npos) << text;
	EXPECT_NE(ReadGameLog(documents).find("Problem launching game, resolution information [-WW:1024__-foo__]"),
	          std::string::npos);
}

// A pipe at the user folders file's name, with no writer, neither holds the
// start up nor goes unsaid: the log names the documents folder taken instead.
TEST(GameProgram, AUserFoldersFileThatIsAPipeIsPassedOverAndNamedInTheLog)
{
	CSavedUserFolderVariables variables;
	const std::string home = MakeTemporaryFolder("pipe-user-folders");
	ASSERT_TRUE(CreateFolderPath(home + "/config"));
	const std::string userDirs = home + "/config/user-dirs.dirs";
	ASSERT_EQ(::mkfifo(userDirs.c_str(), 0644), 0);
	CSavedUserFolderVariables::UseHomeFolder(home, home + "/config");

	// Without resolution words it ends right after the log is set up.
	std::string text;
	EXPECT_EQ(RunToEnd("", text), 1);
	const std::string log = ReadGameLog(home + "/Documents");
	EXPECT_NE(log.find("Warning "), std::string::npos) << log;
	EXPECT_NE(log.find("The user folders file [" + userDirs +
	                   "] is not a regular file; the documents folder is taken as " + home + "/Documents"),
	          std::string::npos)
		<< log;
}

// With no room under the file-size limit, the program's first log entry is
// past it: the program ends as it would without the limit, never killed by
// the limit's signal, and says that the log file took nothing.
TEST(GameProgram, AFileSizeLimitNoFileCanGrowUnderNeverEndsItBySignal)
{
	UseTemporaryDocumentsFolder();
	std::string text;
	EXPECT_EQ(RunToEnd("", text, "ulimit -f 0 && "), 1) << "153 is a death by SIGXFSZ\n" << text;
	EXPECT_NE(text.find("]: File too large. Entries that cannot be written go to standard error.\n"), std::string::npos)
		<< text;
	EXPECT_NE(text.find("Problem launching game, resolution information [] appears to be invalid!"), std::string::npos)
		<< text;
}

TEST(GameProgram, ADocumentsFolderItCannotWriteEndsTheStartBeforeAnyPlayAndSaysWhy)
{
	// A plain file where the documents folder should be stops every user,
	// the system's administrator too.
	const std::string root = MakeTemporaryFolder("unusable-documents");
	const std::string documents = root + "/Documents";
	ASSERT_TRUE(WriteFileDurably(documents, "not a folder"));
	::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);

	// The program is started without waiting on it: should it get past the
	// check, it would show its window and play.
	CRunningProgram program;
	ASSERT_TRUE(program.Start({"-W", "-WW:800", "-WH:600"}));
	const auto deadline = std::chrono::steady_clock::now() + 60s;
	while (program.PollExit() == CRunningProgram::kStillRunning && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(50ms);
	ASSERT_TRUE(program.HasEnded()) << "the game started";
	EXPECT_EQ(program.ExitCode(), CKelvraLog::kFailureExitCode);

	std::string text;
	EXPECT_EQ(RunToEnd("-W -WW:800 -WH:600", text), CKelvraLog::kFailureExitCode);
	EXPECT_NE(text.find("[Folder Error] Unable to create or write the folder [" + documents +
	                    "/My Games/Tavrok]: Not a directory.\n\nTavrok keeps its saved games and its log there, so it "
	                    "cannot start.\n"),
	          std::string::npos)
		<< text;
	std::string left;
	EXPECT_TRUE(ReadWholeFile(documents, left));
	EXPECT_EQ(left, "not a folder");
}

TEST(GameProgram, AWindowLargerThanTheDriverGivesEndsWithOneAndSaysWhy)
{
	if (!HasDisplay())
		GTEST_SKIP() << "no display";
	const uint32_t largest = static_cast<uint32_t>(ReadLargestBitmapSize());
	if (largest == 0)
		GTEST_SKIP() << "the driver names no largest bitmap size";

	// The windows whose first flip crashed or aborted in the X library, and
	// one past this driver's limit; a side the driver gives would start the
	// game, so it is left out.
	for (const uint32_t side : {65535u, 32767u, largest + 1})
	{
		if (side <= largest)
			continue;
		const std::string size = std::to_string(side);
		const std::string documents = UseTemporaryDocumentsFolder();
		CRunningProgram program;
		ASSERT_TRUE(program.Start({"-W", "-WW:" + size, "-WH:" + size}));
		const auto deadline = std::chrono::steady_clock::now() + 60s;
		while (program.PollExit() == CRunningProgram::kStillRunning && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(50ms);
		ASSERT_TRUE(program.HasEnded()) << size << ": the game started";
		EXPECT_EQ(program.ExitCode(), 1) << size;
		const std::string log = ReadGameLog(documents);
		EXPECT_NE(log.find("Problem launching game, resolution information [-W__-WW:" + size + "__-WH:" + size +
		                   "__] appears to be invalid!"),
		          std::string::npos)
			<< log;
		EXPECT_NE(log.find("is larger than the graphics driver's largest bitmap size (" + std::to_string(largest) +
		                   ")."),
		          std::string::npos)
			<< log;
		EXPECT_EQ(log.find("Game failed to initialise"), std::string::npos) << log;
	}
}

TEST(GameProgram, ShowsTheSplashThenTheTitleAndEndsWithZeroWhenTheWindowIsClosed)
{
	CX11Display display;
	if (!display.IsOpen())
		GTEST_SKIP() << "no display";
	const std::string documents = UseTemporaryDocumentsFolder();
	const std::string screens = OutputFolder();

	CRunningProgram program;
	ASSERT_TRUE(program.Start({"-W", "-WW:1024", "-WH:768"}));

	unsigned long window = 0;
	const auto deadline = std::chrono::steady_clock::now() + 60s;
	while (!window && std::chrono::steady_clock::now() < deadline && program.PollExit() == CRunningProgram::kStillRunning)
	{
		window = display.FindWindow("Tavrok", program.GetProcessId());
		std::this_thread::sleep_for(50ms);
	}
	ASSERT_NE(window, 0u) << "no window appeared; exit code " << program.ExitCode();

	std::vector<EScreenSeen> seen{eSeenNothing};
	while (seen.back() != eSeenTitle && std::chrono::steady_clock::now() < deadline && program.PollExit() == CRunningProgram::kStillRunning)
	{
		ColourRGB corner;
		if (display.ReadPixel(window, 5, 5, corner) && Classify(corner) != seen.back())
		{
			seen.push_back(Classify(corner));
			if (seen.back() == eSeenSplash)
			{
				std::this_thread::sleep_for(1500ms);
				display.SaveWindowImage(window, screens + "/splash.png");
			}
		}
		std::this_thread::sleep_for(30ms);
	}
	ASSERT_EQ(seen.back(), eSeenTitle) << "the title never showed";
	std::this_thread::sleep_for(500ms);
	EXPECT_TRUE(display.SaveWindowImage(window, screens + "/title.png"));
	std::printf("screens saved in %s\n", screens.c_str());

	// The splash came before the title, and only loading came before it.
	std::vector<EScreenSeen> order;
	for (EScreenSeen screen : seen)
		if (screen != eSeenNothing && screen != eSeenLoading)
			order.push_back(screen);
	EXPECT_EQ(order, (std::vector<EScreenSeen>{eSeenSplash, eSeenTitle}));

	ASSERT_TRUE(display.RequestClose(window));
	const auto closeDeadline = std::chrono::steady_clock::now() + 30s;
	while (program.PollExit() == CRunningProgram::kStillRunning && std::chrono::steady_clock::now() < closeDeadline)
		std::this_thread::sleep_for(50ms);
	ASSERT_TRUE(program.HasEnded()) << "the program did not end when its window was closed";
	EXPECT_EQ(program.ExitCode(), 0);

	const std::string log = ReadGameLog(documents);
	EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}
