#pragma once
#include <cstdint>

#include "engine/KelvraCallbacks.h"

class IGameStateCallback;

// The first screen: one image fading in from white and out again, then the
// title screen after 50 logic ticks. Keys and mouse do nothing here.
class CSplashScreen : public IKelvraCallbacks
{
public:
	static constexpr uint32_t kTicksShown = 50;

	explicit CSplashScreen(IGameStateCallback& gameState);

	// Loads the splash image (not part of the catalogue).
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	void KeyDown(int, bool) override {}
	void KeyUp(int) override {}
	void MouseMove(int, int, int, bool) override {}
	void MouseDown(bool, bool) override {}
	void MouseUp(bool, bool) override {}
	void OnFatalError() override {}
	void Close() override {}
	void OnMusicFinished() override {}
	void OnMusicFadedOut() override {}

	uint32_t GetTicks() const { return m_uiTicks; }

	// The image's opacity after that many ticks: in over the first 10, held,
	// out over the last 10 (never below 0).
	static double GetOpacity(uint32_t ticks);

private:
	IGameStateCallback* m_pGameStateCallback = nullptr;
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	uint32_t m_uiSplashImage = 0;
	uint32_t m_uiTicks = 0;
	CKelvraEngine* m_pEngine = nullptr;
};
