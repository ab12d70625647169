#pragma once
#include <memory>

#include "engine/KelvraCallbacks.h"

class CKelvraEngine;
class IGameScreen;
class IGameStateCallback;
class ISaveSlots;
struct GameResources;

// The title screen as the game object sees it.
class ITitleScreen : public IKelvraCallbacks
{
public:
	// Back to the main page with no slot selected, the hover state worked
	// out afresh; done whenever a fresh game screen replaces the old one.
	virtual void ReturnToMainPage() = 0;
};

// Makes the catalogue and the screens the game object owns, so that its
// state machine can be driven with stand-in screens.
class IScreenFactory
{
public:
	virtual std::shared_ptr<GameResources> CreateResources(CKelvraEngine& engine) = 0;
	virtual std::shared_ptr<IGameScreen> CreateGameScreen(IGameStateCallback& callback, GameResources& resources) = 0;
	virtual std::shared_ptr<ITitleScreen> CreateTitleScreen(IGameStateCallback& callback, GameResources& resources) = 0;
	virtual std::shared_ptr<IKelvraCallbacks> CreateSplashScreen(IGameStateCallback& callback) = 0;
	virtual std::shared_ptr<IKelvraCallbacks> CreateAboutScreen(IGameStateCallback& callback, GameResources& resources) = 0;

protected:
	~IScreenFactory() = default;
};

// The game's own screens over the catalogue of the real files.
class CFrontEndScreenFactory : public IScreenFactory
{
public:
	explicit CFrontEndScreenFactory(ISaveSlots& saveSlots);

	std::shared_ptr<GameResources> CreateResources(CKelvraEngine& engine) override;
	std::shared_ptr<IGameScreen> CreateGameScreen(IGameStateCallback& callback, GameResources& resources) override;
	std::shared_ptr<ITitleScreen> CreateTitleScreen(IGameStateCallback& callback, GameResources& resources) override;
	std::shared_ptr<IKelvraCallbacks> CreateSplashScreen(IGameStateCallback& callback) override;
	std::shared_ptr<IKelvraCallbacks> CreateAboutScreen(IGameStateCallback& callback, GameResources& resources) override;

private:
	ISaveSlots& m_saveSlots;
};
