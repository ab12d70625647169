/*
 * Builds the engine and its catalogue in a function static, so the steps run on the first call and
 * later calls return the same object.
 */
#include "tests/view/resources/StagedCatalogue.h"

#include <cstdlib>
#include <unistd.h>

#include "tests/engine/EngineTestSupport.h"

StagedCatalogue& GetStagedCatalogue(const std::string& windowTitle, IResourceLoadObserver* pObserver)
{
	static StagedCatalogue* s_pCatalogue = [&] {
		auto* pCatalogue = new StagedCatalogue;
		UseTemporaryDocumentsFolder();
		const char* pszStage = std::getenv("TAVROK_STAGE_DIR");
		// Without a usable stage folder the object comes back with bStarted false and spResources
		// null, so callers must check before using the catalogue.
		if (pszStage == nullptr || ::chdir(pszStage) != 0)
			return pCatalogue;
		pCatalogue->config.m_uiWidth = 320;
		pCatalogue->config.m_uiHeight = 240;
		pCatalogue->config.m_strGameName = windowTitle;
		pCatalogue->config.m_pCallbacks = &pCatalogue->receiver;
		pCatalogue->bStarted = pCatalogue->engine.Initialise(pCatalogue->config);
		if (pCatalogue->bStarted)
			pCatalogue->spResources = std::make_unique<GameResources>(pCatalogue->engine, pObserver);
		return pCatalogue;
	}();
	return *s_pCatalogue;
}
