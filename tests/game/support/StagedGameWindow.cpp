/*
 * Sets up the scratch documents folder and the working folder before the engine starts. The folder
 * change affects the whole process, and a missing stage returns before the config is touched.
 */
#include "tests/game/support/StagedGameWindow.h"

#include <cstdlib>
#include <unistd.h>

#include "tests/engine/EngineTestSupport.h"

bool OpenStagedGameWindow(CKelvraEngine& engine, CKelvraEngineConfig& config, IKelvraCallbacks& game,
                          const std::string& gameName)
{
	UseTemporaryDocumentsFolder();
	const char* szStage = std::getenv("TAVROK_STAGE_DIR");
	if (szStage == nullptr || ::chdir(szStage) != 0)
		return false;
	config.m_uiWidth = 1024;
	config.m_uiHeight = 768;
	config.m_strGameName = gameName;
	config.m_pCallbacks = &game;
	return engine.Initialise(config);
}
