#pragma once
#include <string>

#include "engine/KelvraEngine.h"

// Opens a 1024 x 768 window for the game object as the staged program would
// run: the stage as the working folder (the catalogue's relative paths) and
// a fresh scratch documents folder (its slots, screenshots and statistics).
// False when the stage is not known or the engine did not start.
bool OpenStagedGameWindow(CKelvraEngine& engine, CKelvraEngineConfig& config, IKelvraCallbacks& game,
                          const std::string& gameName);
