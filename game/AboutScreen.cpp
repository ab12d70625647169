/*
 * Draws the credits page from a fixed table and asks the game-state callback for the title state
 * when input is released. Initialise stores the size that Render centres on, so it has to run
 * first.
 */
#include "game/AboutScreen.h"

#include "engine/KelvraEngine.h"
#include "game/TitleLogo.h"
#include "view/DrawingHelpers.h"
#include "view/GameStateCallback.h"
#include "view/resources/TiledBackground.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr ColourRGB kHeadingColour {100, 201, 195};
constexpr int kNameBelowHeading = 20;
}

// The rows stand 60 pixels apart whatever the display height, with the last name at y 600. Another
// entry needs kCreditCount raised as well.
const CAboutScreen::Credit CAboutScreen::kCredits[kCreditCount] = {
	{"Programming and design", "The Tavrok team", 400},
	{"Art", "The Tavrok team, painted by its asset generator", 460},
	{"Music and sound effects", "The Tavrok team, played by its sound synthesiser", 520},
	{"Special thanks", "Everyone who played the early builds", 580},
};

// Only the addresses are kept, so both objects must outlive the screen.
CAboutScreen::CAboutScreen(IGameStateCallback& gameState, GameResources& resources)
	: m_pGameStateCallback(&gameState)
	, m_pGameResources(&resources)
{
}

void CAboutScreen::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	m_pEngine = pEngine;
	m_uiWidth = width;
	m_uiHeight = height;
}

void CAboutScreen::Update()
{
	// Scrolling here rather than in Render ties its speed to the ticks, not to the number of
	// frames drawn.
	m_pGameResources->AdvanceBackgroundScroll();
}

void CAboutScreen::Render(CKelvraEngine* pEngine)
{
	if (!pEngine)
		return;
	// Painted back to front, as later drawing covers earlier.
	pEngine->ClearScreen(kColourWhite);
	DrawTiledBackground(*pEngine, *m_pGameResources, 0.8);
	DrawTitleLogo(*pEngine, *m_pGameResources, m_uiWidth, m_uiHeight);
	const int centreX = static_cast<int>(m_uiWidth / 2);
	for (const Credit& credit : kCredits)
	{
		DrawTextIfPresent(*pEngine, m_pGameResources->m_uiFontMedium, credit.szHeading, centreX, credit.iHeadingY, true,
		                  kHeadingColour);
		DrawTextIfPresent(*pEngine, m_pGameResources->m_uiFontLarge, credit.szName, centreX,
		                  credit.iHeadingY + kNameBelowHeading, true, kColourBlack);
	}
}

void CAboutScreen::KeyUp(int)
{
	m_pGameStateCallback->ChangeGameState(eGameStateTitle, false);
}

void CAboutScreen::MouseUp(bool, bool)
{
	m_pGameStateCallback->ChangeGameState(eGameStateTitle, false);
}
