/*
 * A small game screen driven by two fields, the world slot and the saving flag. A world job sets
 * the slot, which makes the world ready; a save request raises the flag, and the next Update
 * reports the change to the title screen. Esc reports it at once, without a save.
 */
#include "tests/game/support/FakeGameScreen.h"

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/GameStateCallback.h"
#include "view/resources/TiledBackground.h"
#include "view/resources/GameResources.h"

#include <string>

CFakeGameScreen::CFakeGameScreen(IGameStateCallback& gameState, GameResources& resources)
	: m_pGameStateCallback(&gameState)
	, m_pGameResources(&resources)
{
}

void CFakeGameScreen::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	m_pEngine = pEngine;
	m_uiWidth = width;
	m_uiHeight = height;
}

void CFakeGameScreen::Update()
{
	m_pGameResources->AdvanceBackgroundScroll();
	// There is nothing to write, so a save is done by the next tick; the
	// game object then replaces this screen, so the call comes last.
	if (m_bSaving)
		m_pGameStateCallback->ChangeGameState(eGameStateTitle, true);
}

void CFakeGameScreen::Render(CKelvraEngine* pEngine)
{
	if (!pEngine)
		return;
	pEngine->ClearScreen(kColourWhite);
	DrawTiledBackground(*pEngine, *m_pGameResources, 0.8);
	// On a 1024 x 768 window the centre is 512, 384, so the three lines of text sit at heights
	// 354, 384 and 414.
	const int centreX = static_cast<int>(m_uiWidth / 2);
	const int middleY = static_cast<int>(m_uiHeight / 2);
	std::string world = "No world yet";
	if (m_uiWorldSlot != 0)
		world = (m_bNewWorld ? "New world in slot " : "Saved world of slot ") + std::to_string(m_uiWorldSlot);
	DrawTextIfPresent(*pEngine, m_pGameResources->m_uiFontLarge, "The game screen is on its way.", centreX, middleY - 30,
	                  true, kColourBlack);
	DrawTextIfPresent(*pEngine, m_pGameResources->m_uiFontMedium, world, centreX, middleY, true, kColourBlack);
	DrawTextIfPresent(*pEngine, m_pGameResources->m_uiFontMedium, "Press Esc to return to the title screen.", centreX,
	                  middleY + 30, true, kColourBlack);
}

void CFakeGameScreen::KeyDown(int keyCode, bool held)
{
	// Key repeats are ignored, so holding Esc asks once. During a save Esc does nothing, because
	// Update is about to make the change itself.
	if (keyCode == kEscapeKey && !held && !m_bSaving)
		m_pGameStateCallback->ChangeGameState(eGameStateTitle, false);
}

void CFakeGameScreen::OnFatalError()
{
	BeginSaveWorld();
}

void CFakeGameScreen::BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool, uint32_t)
{
	m_bNewWorld = bNewWorld;
	m_uiWorldSlot = worldSlot;
}

void CFakeGameScreen::BeginSaveWorld()
{
	// A second request during a save is dropped here too, since the world then no longer counts as
	// ready.
	if (IsWorldReady())
		m_bSaving = true;
}

bool CFakeGameScreen::IsWorldReady() const
{
	return m_uiWorldSlot != 0 && !m_bSaving;
}
