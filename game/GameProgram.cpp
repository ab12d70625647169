#include "game/GameProgram.h"

#include "engine/KelvraEngine.h"
#include "engine/KelvraEngineConfig.h"
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "game/CommandLine.h"
#include "game/HomeFolderCheck.h"
#include "game/TavrokGame.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/StandardError.h"
#include "platform/StatsClient.h"
#include "platform/StatsFileStore.h"
#include "view/statistics/SteamAchievements.h"
#include "world/rules/SaveSlots.h"

#include <ctime>

namespace
{
constexpr const char* kGameName = "Tavrok";

void SetUpLog()
{
	// The first call creates the log, before any other thread exists.
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	pLog->SetLogFolder(GetHomeFolder(kGameName) + CKelvraLog::kLogFolderName);
	pLog->SetApplicationName(kGameName);
	// Told only now: the log's own folder was found by that lookup.
	if (const std::string problem = GetDocumentsFolderProblem(); !problem.empty())
		pLog->Warning(problem);
}

// A home folder the game cannot write would lose the play at the first save;
// the player hears of it before any play, and the log (which could not be
// made there either) gets nothing.
bool HomeFoldersAreUsable()
{
	std::string problem;
	if (CheckHomeFolders(GetHomeFolder(kGameName), problem))
		return true;
	// A box in an automated run is a line on standard error already.
	if (!AreMessageBoxesHeadless())
		WriteToStandardError("[" + std::string(kHomeFolderProblemCaption) + "] " + problem + "\n");
	ShowPlatformMessageBox(kHomeFolderProblemCaption, problem);
	return false;
}

// The play statistics are kept in the home folder between runs; the log
// hears of a damaged file or a failed write.
bool StartStatistics()
{
	StatsFileStoreOptions options;
	options.m_strPath = GetHomeFolder(kGameName) + "stats.dat";
	options.m_fnReportProblem = [](const std::string& problem) { CKelvraLog::GetInstance()->Error(problem); };
	if (!StatsClientInit(CreateFileStatsStore(std::move(options))))
		return false;
	SetPlayStatisticsSink(CSteamAchievements::GetInstance());
	return true;
}

// The program ends: a game lost while another copy of the game held its
// slot must not be there to play at the next start.
void DeleteLostGamesBeforeTheEnd()
{
	for (const uint32_t slot : DeleteWaitingLostGames(kSlotWaitForASaveOrLoad))
		CKelvraLog::GetInstance()->Error(
		    FormatString("The lost game of slot %u could not be deleted before the end (", slot) +
		    DescribeSaveSlotInUse(slot) + "); the slot keeps it");
}

void EndStatistics()
{
	CSteamAchievements::GetInstance()->StoreBeforeShutdown();
	StatsClientShutdown();
}

// A start whose size cannot be shown ends with the resolution message and
// exit code 1.
int RefuseResolution(const GameStartOptions& options)
{
	const std::string problem = FormatResolutionProblem(options);
	CKelvraLog::GetInstance()->Error(problem);
	ShowPlatformMessageBox("Error", problem);
	EndStatistics();
	return 1;
}
}

int RunGameProgram(int argc, char** argv)
{
	SetUpLog();
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (!HomeFoldersAreUsable())
		return CKelvraLog::kFailureExitCode;

	if (!StartStatistics())
		pLog->CriticalError("Unable to initialise the statistics client.");

	const GameStartOptions options = ReadGameCommandLine(argc, argv);
	if (!HasValidResolution(options))
		return RefuseResolution(options);

	SRand(static_cast<uint32_t>(std::time(nullptr)));

	// Declared so that they go in the order game object, engine, record: the
	// game screen's destructor still asks the engine to fade the music out.
	CKelvraEngineConfig config;
	CKelvraEngine engine;
	CTavrokGame game;
	FillEngineConfig(options, &game, config);

	if (!engine.Initialise(config))
	{
		// Only the display can tell how large a back buffer its driver gives;
		// a size above that is refused as a missing one is.
		if (engine.HasRefusedDisplaySize())
			return RefuseResolution(options);
		engine.ShowMessageBox("Initialisation Error!", "Unable to initialise game!");
		pLog->Error("Game failed to initialise");
	}
	const bool bRan = engine.Run();
	DeleteLostGamesBeforeTheEnd();

	EndStatistics();
	return bRan ? 0 : 1;
}
