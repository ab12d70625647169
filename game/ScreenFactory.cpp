/*
 * Builds the resource catalogue and the screens behind the factory interface, so that the game
 * object never names a concrete screen class. Each call makes a new object and keeps no reference
 * to it, which leaves the caller to own it. The catalogue comes first and must outlive the
 * screens, as they are handed it by reference or plain pointer.
 */
#include "game/ScreenFactory.h"

#include "game/AboutScreen.h"
#include "game/SplashScreen.h"
#include "game/TitleScreen.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

// Only a reference is kept: the slots object must outlive this factory and the title screens made
// from it.
CFrontEndScreenFactory::CFrontEndScreenFactory(ISaveSlots& saveSlots)
	: m_saveSlots(saveSlots)
{
}

std::shared_ptr<GameResources> CFrontEndScreenFactory::CreateResources(CKelvraEngine& engine)
{
	return std::make_shared<GameResources>(engine);
}

std::shared_ptr<IGameScreen> CFrontEndScreenFactory::CreateGameScreen(IGameStateCallback& callback,
                                                                      GameResources& resources)
{
	return std::make_shared<CIsometricView>(&callback, &resources);
}

std::shared_ptr<ITitleScreen> CFrontEndScreenFactory::CreateTitleScreen(IGameStateCallback& callback,
                                                                        GameResources& resources)
{
	return std::make_shared<CTitleScreen>(callback, resources, m_saveSlots);
}

std::shared_ptr<IKelvraCallbacks> CFrontEndScreenFactory::CreateSplashScreen(IGameStateCallback& callback)
{
	return std::make_shared<CSplashScreen>(callback);
}

std::shared_ptr<IKelvraCallbacks> CFrontEndScreenFactory::CreateAboutScreen(IGameStateCallback& callback,
                                                                           GameResources& resources)
{
	return std::make_shared<CAboutScreen>(callback, resources);
}
