#pragma once
#include <cstdint>
#include <memory>

#include "engine/KelvraCallbacks.h"
#include "view/GameStateCallback.h"

class CKelvraEngine;
class IGameScreen;
class IScreenFactory;
class ITitleScreen;
struct GameResources;

// The top-level game object: the engine's one receiver. It owns the
// resource catalogue and the four screens (splash, title, game screen,
// credits), forwards each engine callback to the screen shown, and is
// driven back by the screens through IGameStateCallback. One lives on
// main's stack for the whole run; main thread only.
class CTavrokGame : public IKelvraCallbacks, public IGameStateCallback
{
public:
	// The game's own screens.
	CTavrokGame();
	// Screens made by the factory, which must outlive this object.
	explicit CTavrokGame(IScreenFactory& factory);
	~CTavrokGame() override;
	CTavrokGame(const CTavrokGame&) = delete;
	CTavrokGame& operator=(const CTavrokGame&) = delete;

	// ---- engine callbacks ------------------------------------------------
	// Loads the catalogue and builds the screens; the splash is shown next.
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	// These forward to the screen shown; before Initialise they do nothing.
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	void KeyDown(int keyCode, bool held) override;
	void KeyUp(int keyCode) override;
	void MouseMove(int x, int y, int z, bool inDisplay) override;
	void MouseDown(bool left, bool right) override;
	void MouseUp(bool left, bool right) override;
	void OnMusicFinished() override;
	void OnMusicFadedOut() override;
	// Starts the game screen's emergency save (whichever screen is shown)
	// and marks the run, so that the next change of state ends the process.
	void OnFatalError() override;
	// The screen shown closes, then the title screen as well when it is not
	// the one shown: that is how closing the window saves a running game.
	void Close() override;

	// ---- state changes ----------------------------------------------------
	void StartGame(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) override;
	// After a fatal error this ends the process with exit code -1 at once.
	// A state outside EGameState is stored and leaves the screen shown.
	void ChangeGameState(EGameState eState, bool bNewView) override;
	void QuitGame() override;

	// ---- state ------------------------------------------------------------
	EGameState GetGameState() const { return m_eGameState; }
	const IKelvraCallbacks* GetActiveScreen() const { return m_pActiveScreen; }
	bool HasFatalError() const { return m_bFatalError; }

	// The exit code of a process ended by a state change after a fatal
	// error.
	static constexpr int kFatalErrorExitCode = -1;

private:
	IScreenFactory& m_screenFactory;
	EGameState m_eGameState = eGameStateSplash;
	CKelvraEngine* m_pEngine = nullptr;
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	bool m_bFatalError = false;
	IKelvraCallbacks* m_pActiveScreen = nullptr; // not an owner
	std::shared_ptr<IGameScreen> m_spGameScreen;
	std::shared_ptr<ITitleScreen> m_spTitleScreen;
	std::shared_ptr<IKelvraCallbacks> m_spAboutScreen;
	std::shared_ptr<IKelvraCallbacks> m_spSplashScreen;
	std::shared_ptr<GameResources> m_spGameResources;
};
