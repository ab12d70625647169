#pragma once
#include <cstdint>

#include "view/GameScreen.h"

class IGameStateCallback;
struct GameResources;

// A stand-in for the game screen in the front end's drawing tests: a short
// text over the tiled background. It takes the game object's calls as the
// game screen will: a world job makes its (empty) world ready, a save
// request is finished at the next tick and returns to the title screen with
// a fresh screen, and Esc goes back to the title keeping the "game".
class CFakeGameScreen : public IGameScreen
{
public:
	CFakeGameScreen(IGameStateCallback& gameState, GameResources& resources);

	// ---- engine callbacks ------------------------------------------------
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	void KeyDown(int keyCode, bool held) override;
	void KeyUp(int) override {}
	void MouseMove(int, int, int, bool) override {}
	void MouseDown(bool, bool) override {}
	void MouseUp(bool, bool) override {}
	// The emergency save, refused while no world is ready.
	void OnFatalError() override;
	void Close() override {}
	void OnMusicFinished() override {}
	void OnMusicFadedOut() override {}

	// ---- world jobs -------------------------------------------------------
	void BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) override;
	void BeginSaveWorld() override;
	bool IsWorldReady() const override;
	bool CheckPlayerPowerCoreDestroyed() override { return false; }

	uint32_t GetWorldSlot() const { return m_uiWorldSlot; }
	bool IsSaving() const { return m_bSaving; }

	static constexpr int kEscapeKey = 59;

private:
	IGameStateCallback* m_pGameStateCallback = nullptr;
	GameResources* m_pGameResources = nullptr;
	CKelvraEngine* m_pEngine = nullptr;
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	uint32_t m_uiWorldSlot = 0; // 0 until a world job
	bool m_bNewWorld = false;
	bool m_bSaving = false;
};
