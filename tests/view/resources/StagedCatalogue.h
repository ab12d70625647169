#pragma once
#include <memory>
#include <string>

#include "engine/KelvraEngine.h"
#include "tests/engine/IdleReceiver.h"
#include "view/resources/GameResources.h"

class IResourceLoadObserver;

// One engine with a small window and the game's whole catalogue loaded from
// the stage folder (TAVROK_STAGE_DIR, which becomes the working folder),
// shared by the tests of one program because loading takes a while. Only
// the first call loads: its window title and observer are the ones used.
struct StagedCatalogue
{
	CIdleReceiver receiver;
	CKelvraEngineConfig config;
	CKelvraEngine engine;
	std::unique_ptr<GameResources> spResources;
	bool bStarted = false;
};

StagedCatalogue& GetStagedCatalogue(const std::string& windowTitle, IResourceLoadObserver* pObserver = nullptr);
