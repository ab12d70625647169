#include "game/GameProgram.h"

#include "engine/KelvraEngine.h"
#include "engine/KelvraEngineConfig.h"
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "game/CommandLine.h"
#include "game/TavrokGame.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/StatsClient.h"
#include "platform/StatsFileStore.h"
#include "view/statistics/SteamAchievements.h"

#include <ctime>

namespace
{
constexpr const char* kGameName = "Tavrok";

void SetUpLog()
{
	// The first call creates the log, before any other thread exists.
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	pLog->SetLogFolder(GetHomeFolder(kGameName) + "logs");
	pLog->SetApplicationName(kGameName);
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

void EndStatistics()
{
	CSteamAchievements::GetInstance()->StoreBeforeShutdown();
	StatsClientShutdown();
}
}

int RunGameProgram(int argc, char** argv)
{
	SetUpLog();
	CKelvraLog* pLog = CKelvraLog::GetInstance();

	if (!StartStatistics())
		pLog->CriticalError("Unable to initialise the statistics client.");

	const GameStartOptions options = ReadGameCommandLine(argc, argv);
	if (!HasValidResolution(options))
	{
		const std::string problem = FormatResolutionProblem(options);
		pLog->Error(problem);
		ShowPlatformMessageBox("Error", problem);
		EndStatistics();
		return 1;
	}

	SRand(static_cast<uint32_t>(std::time(nullptr)));

	// Declared so that they go in the order game object, engine, record: the
	// game screen's destructor still asks the engine to fade the music out.
	CKelvraEngineConfig config;
	CKelvraEngine engine;
	CTavrokGame game;
	FillEngineConfig(options, &game, config);

	if (!engine.Initialise(config))
	{
		engine.ShowMessageBox("Initialisation Error!", "Unable to initialise game!");
		pLog->Error("Game failed to initialise");
	}
	const bool bRan = engine.Run();

	EndStatistics();
	return bRan ? 0 : 1;
}
