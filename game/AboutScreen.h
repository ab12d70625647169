#pragma once
#include <cstdint>

#include "engine/KelvraCallbacks.h"

class IGameStateCallback;
struct GameResources;

// The credits: the logo and four headings, each with its credited name,
// over the scrolling background. Any key or mouse-button release returns to
// the title screen with the page it had.
class CAboutScreen : public IKelvraCallbacks
{
public:
	struct Credit
	{
		const char* szHeading;
		const char* szName;
		int iHeadingY; // the name stands 20 pixels lower
	};
	static constexpr uint32_t kCreditCount = 4;
	static const Credit kCredits[kCreditCount];

	CAboutScreen(IGameStateCallback& gameState, GameResources& resources);

	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	void KeyDown(int, bool) override {}
	void KeyUp(int keyCode) override;
	void MouseMove(int, int, int, bool) override {}
	void MouseDown(bool, bool) override {}
	void MouseUp(bool left, bool right) override;
	void OnFatalError() override {}
	void Close() override {}
	void OnMusicFinished() override {}
	void OnMusicFadedOut() override {}

private:
	IGameStateCallback* m_pGameStateCallback = nullptr;
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	CKelvraEngine* m_pEngine = nullptr;
	GameResources* m_pGameResources = nullptr;
};
