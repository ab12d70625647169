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
}

int RunGameProgram(int argc, char** argv)
{
	SetUpLog();
	CKelvraLog* pLog = CKelvraLog::GetInstance();

	if (!StatsClientInit())
		pLog->CriticalError("Unable to initialise the statistics client.");

	const GameStartOptions options = ReadGameCommandLine(argc, argv);
	if (!HasValidResolution(options))
	{
		const std::string problem = FormatResolutionProblem(options);
		pLog->Error(problem);
		ShowPlatformMessageBox("Error", problem);
		StatsClientShutdown();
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

	StatsClientShutdown();
	return bRan ? 0 : 1;
}
