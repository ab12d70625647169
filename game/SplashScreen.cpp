/*
 * Counts logic ticks in Update and turns the count into an opacity in Render, so the fade follows
 * game time and not the number of frames drawn.
 */
#include "game/SplashScreen.h"

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/GameStateCallback.h"

CSplashScreen::CSplashScreen(IGameStateCallback& gameState)
	: m_pGameStateCallback(&gameState)
{
}

void CSplashScreen::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	m_pEngine = pEngine;
	m_uiWidth = width;
	m_uiHeight = height;
	if (pEngine)
		m_uiSplashImage = pEngine->LoadResource("res\\splashscreen.png");
}

void CSplashScreen::Update()
{
	++m_uiTicks;
	// Tested for equality, so that further updates do not ask for the title screen again.
	if (m_uiTicks == kTicksShown)
		m_pGameStateCallback->ChangeGameState(eGameStateTitle, false);
}

double CSplashScreen::GetOpacity(uint32_t ticks)
{
	if (ticks <= 10)
		return ticks / 10.0;
	if (ticks < 40)
		return 1.0;
	// Tick 45 gives 1 - 5 / 10 = 0.5; past tick 50 the result would be negative, hence the clamp
	// below.
	const double opacity = 1.0 - (static_cast<double>(ticks) - 40.0) / 10.0;
	return opacity > 0.0 ? opacity : 0.0;
}

void CSplashScreen::Render(CKelvraEngine* pEngine)
{
	if (!pEngine)
		return;
	pEngine->ClearScreen(kColourWhite);
	ALLEGRO_BITMAP* pImage = FindBitmap(*pEngine, m_uiSplashImage);
	if (!pImage)
		return;
	const int x = static_cast<int>(m_uiWidth / 2) - al_get_bitmap_width(pImage) / 2;
	const int y = static_cast<int>(m_uiHeight / 2) - al_get_bitmap_height(pImage) / 2;
	pEngine->DrawImage(m_uiSplashImage, x, y, static_cast<float>(GetOpacity(m_uiTicks)));
}
