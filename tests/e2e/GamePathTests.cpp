// The whole game played as a player plays it: the staged program started
// with the launcher's command line, driven with the mouse and the keys on
// the test display, its window read back and kept as screenshots.
//
// One path per display size, each on an X server of its own: a new world, a
// unit selected and set to mine, a mini power core and a silo on it built, a
// watch for a human that comes near and is fought, the game saved from the
// title screen and the program quit; then the program started again, the
// world loaded (it starts paused), resumed, and the program quit.
#include "launcher/GameCommandLine.h"
#include "platform/FileSystem.h"
#include "tests/e2e/PlayStatistics.h"
#include "tests/e2e/PlayerInput.h"
#include "tests/e2e/ScreenReading.h"
#include "tests/e2e/TestDisplayServer.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/game/support/GameProgram.h"
#include "tests/game/support/X11Window.h"
#include "world/PlayStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct DisplaySize
{
	int m_iWidth;
	int m_iHeight;
};

std::string SizeName(const DisplaySize& size)
{
	return std::to_string(size.m_iWidth) + "x" + std::to_string(size.m_iHeight);
}

void PrintTo(const DisplaySize& size, std::ostream* pStream)
{
	*pStream << SizeName(size);
}

// The messages of the log's Error and Critical Error entries.
std::vector<std::string> FindErrorEntries(const std::string& log)
{
	static const std::regex kHeading(R"(^(Error|Critical Error) \d\d:\d\d:\d\d \d\d/\d\d/\d{4}:\r?$)");
	std::vector<std::string> errors;
	std::istringstream stream(log);
	for (std::string line; std::getline(stream, line);)
	{
		if (!std::regex_match(line, kHeading))
			continue;
		std::string message;
		std::getline(stream, message);
		if (!message.empty() && message.back() == '\r')
			message.pop_back();
		errors.push_back(line.substr(0, line.find(' ')) + ": " + message);
	}
	return errors;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
	std::string text;
	for (const std::string& line : lines)
		text += line + "\n";
	return text;
}

// The folder the screenshots of one display size go to, emptied of an
// earlier run's pictures: below the folder the build names
// (TAVROK_E2E_SCREENS_DIR), else below the test's temporary folder.
std::string PrepareScreensFolder(const DisplaySize& size)
{
	const char* szRoot = std::getenv("TAVROK_E2E_SCREENS_DIR");
	const std::string folder =
		(szRoot && *szRoot ? std::string(szRoot) : MakeTemporaryFolder("e2e-screens")) + "/" + SizeName(size);
	CreateFolderPath(folder);
	for (const std::string& name : ListFolderFiles(folder))
		if (name.ends_with(".png"))
			DeleteFilePath(folder + "/" + name);
	return folder;
}

// Keys of the game screen.
constexpr const char* kKeyCentreOnCore = "h";
constexpr const char* kKeyNextUnit = "n";
constexpr const char* kKeyMiningMode = "m";
constexpr const char* kKeyBuildMode = "b";
constexpr const char* kKeyNextBuildItem = "x";
constexpr const char* kKeyLayerUp = "equal";
constexpr const char* kKeyLayerDown = "minus";
constexpr const char* kKeyPause = "space";
constexpr const char* kKeyMenu = "Escape";

// The build items on the cards, counted from the first (a new game starts
// on it): the mini power core, and the dirt silo that stands on one.
constexpr int kMiniPowerCoreCard = 9;
constexpr int kDirtSiloCard = 23;

// The rows of the title's pages.
constexpr uint32_t kRowPlayOrResume = 0;
constexpr uint32_t kRowQuitOnMainPage = 2;
constexpr uint32_t kRowSaveAndQuit = 2;
constexpr uint32_t kRowQuitInGame = 3;

// Where the work goes. The first worker mines two blocks of the drop ship's
// floor below and right of it, from the marker over its head once the view
// has been centred on it. The builds go on the floor below the drop ship's
// core, clear of its objects and of where the workers land, from the
// display's centre once H has centred the view on the core: that cell does
// not depend on which worker builds.
constexpr int kMineFromX = 42;
constexpr int kMineFromY = 101;
constexpr int kMineToX = 72;
constexpr int kMineToY = 116;
constexpr int kBuildX = 42;
constexpr int kBuildY = 158;
// The other workers that mine in turn when the first one mined nothing.
constexpr int kMiningRetries = 2;
// The other workers that take a build in turn when the one ordered built
// nothing: a new world's humans can reach the drop ship within seconds, and
// a worker under their fire fights or falls instead of building.
constexpr int kBuildRetries = 2;
constexpr auto kBuildWait = 40s;
// How far from the display's centre the marker is looked for.
constexpr int kMarkerSearchHalfSize = 160;
// How often the marker is looked for, 250 ms apart, before the centre is used.
constexpr int kMarkerLooks = 20;

// A new world is a random one: its first human may come near within
// seconds or only after minutes, so the watch for it is bounded. A human
// that comes into a unit's sight is posted in the event log's blue
// ("Enemy ... spotted").
constexpr auto kFightWatch = 45s;
constexpr auto kFightAfterSpotting = 20s;
constexpr ColourRGB kSpottedLineColour{50, 151, 255};
// The test's own display, large enough for the window of every path.
constexpr int kDisplayWidth = 1984;
constexpr int kDisplayHeight = 1144;

// The paths' X server lives as long as the process: the screenshots are
// written through Allegro, whose connection to the display closes only when
// the process ends.
CTestDisplayServer& PathDisplayServer()
{
	static CTestDisplayServer server;
	return server;
}

class GamePath : public ::testing::TestWithParam<DisplaySize>
{
protected:
	void SetUp() override
	{
		// The program, xdotool and the pixel reads all go to the paths' own
		// display.
		CTestDisplayServer& server = PathDisplayServer();
		if (server.GetName().empty())
		{
			ASSERT_TRUE(server.Start(kDisplayWidth, kDisplayHeight)) << server.GetError();
			::setenv("DISPLAY", server.GetName().c_str(), 1);
		}
		ASSERT_GE(kDisplayWidth, Width());
		ASSERT_GE(kDisplayHeight, Height());
		m_spDisplay = std::make_unique<CX11Display>();
		ASSERT_TRUE(m_spDisplay->IsOpen()) << "the test display " << server.GetName() << " did not open";
		m_Start = Clock::now();
		m_strDocuments = UseTemporaryDocumentsFolder();
		m_strScreens = PrepareScreensFolder(GetParam());
		std::printf("screenshots of the %s path in %s\n", SizeName(GetParam()).c_str(), m_strScreens.c_str());
		std::printf("the program's documents folder is %s\n", m_strDocuments.c_str());
	}

	int Width() const { return GetParam().m_iWidth; }
	int Height() const { return GetParam().m_iHeight; }
	int CentreX() const { return Width() / 2; }
	int CentreY() const { return Height() / 2; }

	// The words the launcher writes for a window of the size, at full volume.
	std::vector<std::string> LauncherWords() const
	{
		GameLaunchOptions options;
		options.m_bFullscreen = false;
		options.m_uiWidth = static_cast<uint32_t>(Width());
		options.m_uiHeight = static_cast<uint32_t>(Height());
		options.m_uiSFXVolume = 10;
		options.m_uiMusicVolume = 10;
		return BuildGameArguments(options);
	}

	// Starts the program and waits for its window and its title screen.
	void StartProgram(CRunningProgram& program)
	{
		m_uWindow = 0;
		m_spReader.reset();
		m_spInput.reset();
		ASSERT_TRUE(program.Start(LauncherWords())) << "the program did not start";
		const auto deadline = Clock::now() + 60s;
		while (!m_uWindow && Clock::now() < deadline && program.PollExit() == CRunningProgram::kStillRunning)
		{
			m_uWindow = m_spDisplay->FindWindow("Tavrok", program.GetProcessId());
			std::this_thread::sleep_for(100ms);
		}
		ASSERT_NE(m_uWindow, 0u) << "no window appeared; exit code " << program.ExitCode();
		m_spReader = std::make_unique<CGameWindowReader>(*m_spDisplay, m_uWindow, Width(), Height());
		m_spInput = std::make_unique<CPlayerInput>(m_uWindow);
		ASSERT_TRUE(WaitForView(program, eViewTitleMain, 90s))
			<< "the title screen never showed; the window showed " << m_strLastView;
	}

	// Polls the window until it shows the view; false when the time ran out
	// or the program ended first. Progress screens met on the way are kept
	// once under the name given.
	bool WaitForView(CRunningProgram& program, EGameWindowView wanted, std::chrono::seconds timeout,
	                 const std::string& progressShot = "")
	{
		bool bProgressKept = progressShot.empty();
		const auto deadline = Clock::now() + timeout;
		while (Clock::now() < deadline)
		{
			if (program.PollExit() != CRunningProgram::kStillRunning)
			{
				m_strLastView = "the program had ended with " + std::to_string(program.ExitCode());
				return false;
			}
			const EGameWindowView view = m_spReader->ReadView();
			if (view == wanted)
				return true;
			m_strLastView = DescribeView(view);
			if (!bProgressKept && m_spReader->ShowsProgressBar())
			{
				Shot(progressShot);
				bProgressKept = true;
			}
			std::this_thread::sleep_for(100ms);
		}
		Shot("timed-out-waiting");
		return false;
	}

	// Waits until the statistic has reached the value while the game runs.
	bool WaitForStatistic(CRunningProgram& program, const char* szName, int64_t least, std::chrono::seconds timeout)
	{
		const auto deadline = Clock::now() + timeout;
		while (Clock::now() < deadline && program.PollExit() == CRunningProgram::kStillRunning)
		{
			if (GetPlayStatistic(ReadPlayStatistics(m_strDocuments), szName) >= least)
				return true;
			std::this_thread::sleep_for(250ms);
		}
		return false;
	}

	bool WaitForExit(CRunningProgram& program, std::chrono::seconds timeout)
	{
		const auto deadline = Clock::now() + timeout;
		while (program.PollExit() == CRunningProgram::kStillRunning && Clock::now() < deadline)
			std::this_thread::sleep_for(100ms);
		return program.HasEnded();
	}

	// The window as it is now, numbered in the order of the path.
	void Shot(const std::string& name)
	{
		char number[8];
		std::snprintf(number, sizeof(number), "%02u-", ++m_uShotCount);
		const std::string path = m_strScreens + "/" + number + name + ".png";
		const double seconds = std::chrono::duration<double>(Clock::now() - m_Start).count();
		std::printf("[%6.1f s] %s%s\n", seconds, number, name.c_str());
		EXPECT_TRUE(m_spReader && m_spReader->SaveImage(path)) << "no screenshot " << path;
	}

	void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

	// The title's buttons: the menu column's rows, and the slot page's
	// frames and its Play Game or Create Game button.
	void ClickMenuRow(uint32_t row)
	{
		const TitleScreenLayout& layout = m_spReader->GetLayout();
		EXPECT_TRUE(m_spInput->Click(layout.m_iMenuX + TitleScreenLayout::kButtonWidth / 2,
		                             layout.m_iRowY[row] + TitleScreenLayout::kButtonHeight / 2));
	}
	void ClickSlot(uint32_t slot)
	{
		int x = 0;
		int y = 0;
		GetTitleSlotFrame(m_spReader->GetLayout(), slot, x, y);
		EXPECT_TRUE(m_spInput->Click(x + TitleScreenLayout::kSlotFrameWidth / 2,
		                             y + TitleScreenLayout::kSlotFrameHeight / 2));
	}
	void ClickSlotPagePlay()
	{
		const TitleScreenLayout& layout = m_spReader->GetLayout();
		EXPECT_TRUE(m_spInput->Click(layout.m_iLeftButtonX + TitleScreenLayout::kButtonWidth / 2,
		                             layout.m_iRowY[2] + TitleScreenLayout::kButtonHeight / 2));
	}

	// The log so far has no Error or Critical Error entry.
	void ExpectNoErrorsLogged(const char* szWhen)
	{
		const std::vector<std::string> errors = FindErrorEntries(ReadGameLog(m_strDocuments));
		EXPECT_TRUE(errors.empty()) << "the log has error entries " << szWhen << ":\n" << JoinLines(errors);
	}

	// N: the next unit is selected and the view pans to it; where its
	// marker then stands (the display's centre when none is found).
	void SelectNextWorker(int& markerX, int& markerY)
	{
		EXPECT_TRUE(m_spInput->PressKey(kKeyNextUnit));
		Pause(2500ms);
		markerX = CentreX();
		markerY = CentreY();
		// On a loaded machine the pan, or a hit that flashes over the unit,
		// can hide the marker for a moment: it is looked for a while.
		bool bFound = m_spReader->FindSelectionMarker(kMarkerSearchHalfSize, markerX, markerY);
		for (int look = 1; look < kMarkerLooks && !bFound; ++look)
		{
			Pause(250ms);
			bFound = m_spReader->FindSelectionMarker(kMarkerSearchHalfSize, markerX, markerY);
		}
		EXPECT_TRUE(bFound) << "no selected unit near the centre of the view";
		std::printf("selected unit's marker at %d,%d\n", markerX, markerY);
	}

	// M, and a drag over the two blocks of floor below and right of the
	// selected worker.
	void OrderMiningBeside(int markerX, int markerY)
	{
		EXPECT_TRUE(m_spInput->PressKey(kKeyMiningMode));
		EXPECT_TRUE(m_spInput->MovePointer(markerX + kMineFromX, markerY + kMineFromY));
		EXPECT_TRUE(m_spInput->PressLeftButton());
		EXPECT_TRUE(m_spInput->MovePointerInSteps(markerX + kMineToX, markerY + kMineToY));
		Shot("mining-drag");
		EXPECT_TRUE(m_spInput->ReleaseLeftButton());
	}

	// B, the build item `cards` on from the one the cards show, and a click
	// on the floor below the core; true once the objects built reach `least`.
	// A later try gives the same item to the next worker.
	bool OrderBuildBelowTheCore(CRunningProgram& program, int cards, int64_t least, const char* szWhat)
	{
		for (int attempt = 0; attempt <= kBuildRetries; ++attempt)
		{
			if (attempt > 0)
			{
				std::printf("no %s built yet: the next worker builds it\n", szWhat);
				int markerX = 0;
				int markerY = 0;
				SelectNextWorker(markerX, markerY);
				cards = 0;
			}
			EXPECT_TRUE(m_spInput->MovePointer(CentreX(), CentreY()));
			EXPECT_TRUE(m_spInput->PressKey(kKeyCentreOnCore));
			Pause(1000ms);
			EXPECT_TRUE(m_spInput->PressKey(kKeyBuildMode));
			if (cards > 0)
			{
				EXPECT_TRUE(m_spInput->PressKey(kKeyNextBuildItem, cards));
			}
			EXPECT_TRUE(m_spInput->MovePointer(CentreX() + kBuildX, CentreY() + kBuildY));
			std::string shot = std::string("build-card-") + szWhat;
			std::replace(shot.begin(), shot.end(), ' ', '-');
			Shot(shot);
			EXPECT_TRUE(m_spInput->Click(CentreX() + kBuildX, CentreY() + kBuildY));
			if (WaitForStatistic(program, PlayStatistic::kObjectsBuilt, least, kBuildWait))
				return true;
		}
		return false;
	}

	int64_t CountHumansKilled() const
	{
		const std::map<std::string, int64_t> statistics = ReadPlayStatistics(m_strDocuments);
		return GetPlayStatistic(statistics, PlayStatistic::kEnemySoldiersKilled) +
		       GetPlayStatistic(statistics, PlayStatistic::kHumanEngineersKilled) +
		       GetPlayStatistic(statistics, PlayStatistic::kHumanHeaviesKilled);
	}

	// The world runs on while the watch lasts: a human that comes near is
	// spotted and fought by the units in reach. The watch ends early once a
	// human has been killed, or some time after the first sighting.
	void WatchForAFight(CRunningProgram& program);

	void PlayNewWorldAndSave();
	void LoadWorldResumeAndQuit();

	std::unique_ptr<CX11Display> m_spDisplay;
	std::string m_strDocuments;
	std::string m_strScreens;
	unsigned m_uShotCount = 0;
	unsigned long m_uWindow = 0;
	std::unique_ptr<CGameWindowReader> m_spReader;
	std::unique_ptr<CPlayerInput> m_spInput;
	std::string m_strLastView;
	Clock::time_point m_Start;
	std::map<std::string, int64_t> m_mapFirstRunStatistics;
};

void GamePath::WatchForAFight(CRunningProgram& program)
{
	const auto start = Clock::now();
	auto deadline = start + kFightWatch;
	bool bSpotted = false;
	int64_t killed = 0;
	while (Clock::now() < deadline && program.PollExit() == CRunningProgram::kStillRunning)
	{
		if (!bSpotted && m_spReader->ShowsEventLine(kSpottedLineColour))
		{
			bSpotted = true;
			Shot("human-spotted");
			deadline = Clock::now() + kFightAfterSpotting;
		}
		killed = CountHumansKilled();
		if (killed > 0)
			break;
		std::this_thread::sleep_for(250ms);
	}
	Shot(killed > 0 ? "human-killed" : "after-the-watch");
	const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
	std::printf("the watch for a fight took %.0f s: %s, %lld human(s) killed so far\n", seconds,
	            bSpotted ? "a human was spotted" : "no human was spotted", static_cast<long long>(killed));
}

void GamePath::PlayNewWorldAndSave()
{
	CRunningProgram program;
	ASSERT_NO_FATAL_FAILURE(StartProgram(program));
	Shot("title");

	// A new world in slot 1.
	ClickMenuRow(kRowPlayOrResume);
	Pause(500ms);
	Shot("world-slots");
	ClickSlot(1);
	Pause(500ms);
	Shot("slot-1-chosen");
	ClickSlotPagePlay();
	ASSERT_TRUE(WaitForView(program, eViewGameRunning, 120s, "generating")) << "no world; the window showed "
	                                                                       << m_strLastView;
	Pause(1500ms);
	Shot("new-world");

	// A worker, centred in view, set to mine two blocks beside it.
	EXPECT_TRUE(m_spInput->MovePointer(CentreX(), CentreY()));
	EXPECT_TRUE(m_spInput->PressKey(kKeyCentreOnCore));
	Pause(1500ms);
	int markerX = 0;
	int markerY = 0;
	SelectNextWorker(markerX, markerY);
	Shot("miner-selected");
	OrderMiningBeside(markerX, markerY);

	// The next worker builds a mini power core meanwhile, then a silo on it.
	SelectNextWorker(markerX, markerY);
	Shot("builder-selected");
	EXPECT_TRUE(OrderBuildBelowTheCore(program, kMiniPowerCoreCard, 1, "mini power core"))
	    << "no mini power core was built";
	Shot("mini-power-core-built");
	EXPECT_TRUE(OrderBuildBelowTheCore(program, kDirtSiloCard - kMiniPowerCoreCard, 2, "dirt silo"))
	    << "no silo was built";
	// The silo stands above the view layer: one level up shows it.
	EXPECT_TRUE(m_spInput->MovePointer(CentreX(), CentreY()));
	EXPECT_TRUE(m_spInput->PressKey(kKeyLayerUp));
	Pause(500ms);
	Shot("silo-built");
	EXPECT_TRUE(m_spInput->PressKey(kKeyLayerDown));

	// The miner has had its time by now. A new world's humans may have come
	// and killed it first: then the next worker mines beside itself.
	bool bMined = WaitForStatistic(program, PlayStatistic::kBlocksMined, 1, 20s);
	for (int retry = 1; retry <= kMiningRetries && !bMined; ++retry)
	{
		std::printf("no block mined yet: the next worker mines\n");
		SelectNextWorker(markerX, markerY);
		OrderMiningBeside(markerX, markerY);
		bMined = WaitForStatistic(program, PlayStatistic::kBlocksMined, 1, 40s);
	}
	EXPECT_TRUE(bMined) << "no block was mined";
	Shot("block-mined");

	WatchForAFight(program);
	EXPECT_EQ(program.PollExit(), CRunningProgram::kStillRunning) << "the program ended during play";

	// Saved from the title's in-game page; the title comes back on its main
	// page with the world in slot 1.
	EXPECT_TRUE(m_spInput->PressKey(kKeyMenu));
	ASSERT_TRUE(WaitForView(program, eViewTitleInGame, 20s)) << "Esc showed " << m_strLastView;
	Shot("in-game-menu");
	ClickMenuRow(kRowSaveAndQuit);
	ASSERT_TRUE(WaitForView(program, eViewTitleMain, 120s, "saving")) << "after the save the window showed "
	                                                                 << m_strLastView;
	Shot("title-after-save");
	EXPECT_FALSE(ListFolderFiles(m_strDocuments + "/My Games/Tavrok/Saves/1").empty()) << "slot 1 holds no files";

	ClickMenuRow(kRowQuitOnMainPage);
	ASSERT_TRUE(WaitForExit(program, 60s)) << "the program did not end from the title's Quit Game";
	EXPECT_EQ(program.ExitCode(), 0);
	ExpectNoErrorsLogged("after the first run");

	m_mapFirstRunStatistics = ReadPlayStatistics(m_strDocuments);
	EXPECT_GT(GetPlayStatistic(m_mapFirstRunStatistics, PlayStatistic::kBlocksMined), 0);
	EXPECT_GE(GetPlayStatistic(m_mapFirstRunStatistics, PlayStatistic::kObjectsBuilt), 2);
}

void GamePath::LoadWorldResumeAndQuit()
{
	CRunningProgram program;
	ASSERT_NO_FATAL_FAILURE(StartProgram(program));
	Shot("title-second-run");

	ClickMenuRow(kRowPlayOrResume);
	Pause(500ms);
	ClickSlot(1);
	Pause(500ms);
	Shot("world-slots-second-run");
	ClickSlotPagePlay();
	// A loaded world starts paused.
	const auto deadline = Clock::now() + 120s;
	EGameWindowView view = eViewOther;
	while (view != eViewGamePaused && view != eViewGameRunning && Clock::now() < deadline &&
	       program.PollExit() == CRunningProgram::kStillRunning)
	{
		view = m_spReader->ReadView();
		std::this_thread::sleep_for(100ms);
	}
	ASSERT_TRUE(view == eViewGamePaused || view == eViewGameRunning) << "the world did not load";
	EXPECT_EQ(view, eViewGamePaused) << "the loaded game is not paused";
	Pause(1000ms);
	Shot("loaded-paused");

	EXPECT_TRUE(m_spInput->MovePointer(CentreX(), CentreY()));
	EXPECT_TRUE(m_spInput->PressKey(kKeyPause));
	EXPECT_TRUE(WaitForView(program, eViewGameRunning, 10s)) << "the pause key left " << m_strLastView;
	Shot("resumed");
	Pause(3s);
	Shot("resumed-later");

	// Left without saving from the title's in-game page, then quit.
	EXPECT_TRUE(m_spInput->PressKey(kKeyMenu));
	ASSERT_TRUE(WaitForView(program, eViewTitleInGame, 20s)) << "Esc showed " << m_strLastView;
	ClickMenuRow(kRowQuitInGame);
	ASSERT_TRUE(WaitForView(program, eViewTitleMain, 30s)) << "the game was not left; the window showed "
	                                                       << m_strLastView;
	Shot("title-after-leaving");
	ClickMenuRow(kRowQuitOnMainPage);
	ASSERT_TRUE(WaitForExit(program, 60s)) << "the program did not end from the title's Quit Game";
	EXPECT_EQ(program.ExitCode(), 0);
	ExpectNoErrorsLogged("after the second run");

	// The statistics of the first run are still there after the second.
	const std::map<std::string, int64_t> statistics = ReadPlayStatistics(m_strDocuments);
	EXPECT_GE(GetPlayStatistic(statistics, PlayStatistic::kBlocksMined),
	          GetPlayStatistic(m_mapFirstRunStatistics, PlayStatistic::kBlocksMined));
	EXPECT_GT(GetPlayStatistic(statistics, PlayStatistic::kBlocksMined), 0);
	EXPECT_GE(GetPlayStatistic(statistics, PlayStatistic::kObjectsBuilt),
	          GetPlayStatistic(m_mapFirstRunStatistics, PlayStatistic::kObjectsBuilt));
}
}

TEST_P(GamePath, NewWorldMinedBuiltOnSavedThenLoadedResumedAndQuit)
{
	ASSERT_NO_FATAL_FAILURE(PlayNewWorldAndSave());
	ASSERT_NO_FATAL_FAILURE(LoadWorldResumeAndQuit());
	// A passing run's documents folder is not kept; a failing one is, for its
	// log, its statistics and its saved world.
	if (!HasFailure())
		DeletePathRecursively(m_strDocuments);
}

INSTANTIATE_TEST_SUITE_P(Display, GamePath, ::testing::Values(DisplaySize{1024, 768}, DisplaySize{1920, 1080}),
                         [](const ::testing::TestParamInfo<DisplaySize>& info) { return SizeName(info.param); });
