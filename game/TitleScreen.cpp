/*
 * Runs the title menu as pages selected by m_ePage: the main page, the world-slot page and the
 * page of a started game. MouseMove turns the pointer into hover flags for the current page, and
 * MouseUp acts on those flags without coordinates of its own. The slot page draws from
 * m_aSlotStates, a cached reading of the saves that is renewed when the page opens and around
 * operations on a slot. Control passes to the game object through IGameStateCallback; leaving goes
 * through QuitGame when a started game may need saving, and otherwise raises the engine's quit
 * flag.
 */
#include "game/TitleScreen.h"

#include "engine/KelvraEngine.h"
#include "engine/KelvraUtilities.h"
#include "game/SaveSlots.h"
#include "game/TitleLogo.h"
#include "view/DrawingHelpers.h"
#include "view/GameStateCallback.h"
#include "view/resources/TiledBackground.h"
#include "view/resources/GameResources.h"

#include <string>

namespace
{
// The furthest a hovered button moves down, in pixels.
constexpr uint32_t kMaxHoverPulse = 5;
// The main page uses the first three rows of the layout; the fourth belongs to the in-game page.
constexpr uint32_t kMainPageRows = 3;
constexpr ColourRGB kSlotTextColour {64, 64, 64};
constexpr ColourRGB kEmptySlotColour {127, 127, 127};
// Create Game makes a world of this size from a random seed.
constexpr EWorldSize kNewWorldSize = eWorldSizeBig;
}

// All three are kept as plain pointers and must outlive the screen.
CTitleScreen::CTitleScreen(IGameStateCallback& gameState, GameResources& resources, ISaveSlots& saveSlots)
	: m_pGameStateCallback(&gameState)
	, m_pGameResources(&resources)
	, m_pSaveSlots(&saveSlots)
{
}

void CTitleScreen::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	m_pEngine = pEngine;
	m_uiWidth = width;
	m_uiHeight = height;
	// Drawing and hit testing both read this one layout, so a button is clicked where it is drawn.
	// It is worked out here only and holds for this display size.
	m_layout = ComputeTitleScreenLayout(width, height);
}

void CTitleScreen::Update()
{
	m_pGameResources->AdvanceBackgroundScroll();
}

// ---- drawing ----------------------------------------------------------------

void CTitleScreen::Render(CKelvraEngine* pEngine)
{
	if (!pEngine)
		return;
	pEngine->ClearScreen(kColourWhite);
	DrawTiledBackground(*pEngine, *m_pGameResources, 0.8);
	DrawTitleLogo(*pEngine, *m_pGameResources, m_uiWidth, m_uiHeight);
	if (m_ePage == eTitleMenuWorldSlots)
		DrawWorldSlotsPage(*pEngine);
	else
		DrawMenuPage(*pEngine);
	// Stepped once for each frame drawn, after the buttons, so all of a frame's buttons use the
	// same offset.
	StepHoverPulse();
}

// Moves the hover offset up and down between 0 and kMaxHoverPulse: 0, 1, 2, 3, 4, 5, 4 and so on
// back to 0. The direction is settled before the step, so the unsigned value neither passes 5 nor
// wraps below 0. With nothing hovered it falls back to 0, and the next hover starts by rising.
void CTitleScreen::StepHoverPulse()
{
	if (m_uiHoverPulse == kMaxHoverPulse)
		m_bPulseRising = false;
	else if (m_uiHoverPulse == 0)
		m_bPulseRising = true;

	if (!IsAnyButtonHovered())
		m_uiHoverPulse = 0;
	else if (m_bPulseRising)
		++m_uiHoverPulse;
	else
		--m_uiHoverPulse;
}

// Only the picture moves with the pulse. The hit test keeps the resting position, so a pointer at
// the button's edge does not lose the hover as the picture moves.
void CTitleScreen::DrawButton(CKelvraEngine& engine, uint32_t image, uint32_t hoveredImage, bool bHovered, int x, int y)
{
	if (bHovered)
		DrawImageIfPresent(engine, hoveredImage, x, y + static_cast<int>(m_uiHoverPulse));
	else
		DrawImageIfPresent(engine, image, x, y);
}

void CTitleScreen::DrawMenuPage(CKelvraEngine& engine)
{
	const GameResources& r = *m_pGameResources;
	const int x = m_layout.m_iMenuX;
	if (m_ePage == eTitleMenuInGame)
	{
		DrawButton(engine, r.m_uiTitleResumegame, r.m_uiTitleResumegameSelected, m_bHoverRow[0], x, m_layout.m_iRowY[0]);
		DrawButton(engine, r.m_uiTitleAbout, r.m_uiTitleAboutSelected, m_bHoverRow[1], x, m_layout.m_iRowY[1]);
		DrawButton(engine, r.m_uiTitleSavequitgame, r.m_uiTitleSavequitgameSelected, m_bHoverRow[2], x,
		           m_layout.m_iRowY[2]);
		DrawButton(engine, r.m_uiTitleQuitgameInGame, r.m_uiTitleQuitgameInGameSelected, m_bHoverRow[3], x,
		           m_layout.m_iRowY[3]);
		return;
	}
	DrawButton(engine, r.m_uiTitlePlaygame, r.m_uiTitlePlaygameSelected, m_bHoverRow[0], x, m_layout.m_iRowY[0]);
	DrawButton(engine, r.m_uiTitleAbout, r.m_uiTitleAboutSelected, m_bHoverRow[1], x, m_layout.m_iRowY[1]);
	DrawButton(engine, r.m_uiTitleQuitgame, r.m_uiTitleQuitgameSelected, m_bHoverRow[2], x, m_layout.m_iRowY[2]);
}

void CTitleScreen::DrawWorldSlotsPage(CKelvraEngine& engine)
{
	const GameResources& r = *m_pGameResources;
	// All frames are drawn before any text, so that the labels lie on top of the pictures.
	for (uint32_t slot = 1; slot <= kSlotCount; ++slot)
	{
		int x = 0;
		int y = 0;
		GetTitleSlotFrame(m_layout, slot, x, y);
		DrawImageIfPresent(engine, slot == m_uiSelectedSlot ? r.m_uiTitleGameslotFrameSelected : r.m_uiTitleGameslotFrame,
		                   x, y);
	}
	DrawImageIfPresent(engine, r.m_uiTitleSelectslot, m_layout.m_iSlotLeftX - 100, m_layout.m_iSlotTopY);

	for (uint32_t slot = 1; slot <= kSlotCount; ++slot)
	{
		int x = 0;
		int y = 0;
		GetTitleSlotFrame(m_layout, slot, x, y);
		const SaveSlotState& state = m_aSlotStates[slot - 1];
		// Tested first: a slot held by another copy shows that label whether or not it also holds
		// a game.
		if (state.m_bInUse)
		{
			DrawTextIfPresent(engine, r.m_uiFontMedium, "In use by another", x + 40, y + 25, false, kEmptySlotColour);
			DrawTextIfPresent(engine, r.m_uiFontMedium, "copy of the game", x + 40, y + 45, false, kEmptySlotColour);
		}
		else if (state.m_bHoldsGame)
		{
			DrawTextIfPresent(engine, r.m_uiFontMedium, "World " + std::to_string(slot), x + 40, y + 25, false,
			                  kSlotTextColour);
			DrawTextIfPresent(engine, r.m_uiFontMedium, TimeToString(state.m_iSavedTime), x + 40, y + 45, false,
			                  kSlotTextColour);
		}
		else
		{
			DrawTextIfPresent(engine, r.m_uiFontMedium, " - Empty - ", x + 100, y + 45, false, kEmptySlotColour);
		}
	}

	// The buttons act on the selected slot, so none is shown until there is one.
	if (m_uiSelectedSlot == 0)
		return;
	const int rowY = m_layout.m_iRowY[2];
	if (SelectedSlotShowsWorld())
	{
		DrawButton(engine, r.m_uiTitlePlaygame, r.m_uiTitlePlaygameSelected, m_bHoverPlay, m_layout.m_iLeftButtonX, rowY);
		DrawButton(engine, r.m_uiTitleDeleteGame, r.m_uiTitleDeleteGameSelect, m_bHoverDelete, m_layout.m_iRightButtonX,
		           rowY);
	}
	else
	{
		// Create stands where Play does and shares its hover flag; the click works out from the
		// slot's state which of the two was meant.
		DrawButton(engine, r.m_uiTitleCreateGame, r.m_uiTitleCreateGameSelected, m_bHoverPlay, m_layout.m_iLeftButtonX,
		           rowY);
	}
}

// ---- input ------------------------------------------------------------------

uint32_t CTitleScreen::GetRowCount() const
{
	// Keeps the fourth row from being hovered on the main page, where no button is drawn in it.
	return m_ePage == eTitleMenuInGame ? TitleScreenLayout::kRowCount : kMainPageRows;
}

bool CTitleScreen::IsAnyButtonHovered() const
{
	for (bool bHovered : m_bHoverRow)
	{
		if (bHovered)
			return true;
	}
	return m_bHoverPlay || m_bHoverDelete;
}

bool CTitleScreen::SelectedSlotHoldsWorld() const
{
	// The test for 0 must come first: slots 1 to 4 use entries 0 to 3, and slot 0 has no entry.
	return m_uiSelectedSlot != 0 && m_aSlotStates[m_uiSelectedSlot - 1].m_bHoldsGame &&
	       !m_aSlotStates[m_uiSelectedSlot - 1].m_bInUse;
}

// Also true for a slot in use, which therefore offers Play and Delete rather than Create; a click
// on either then reads the slot again and tells the player if it is still held.
bool CTitleScreen::SelectedSlotShowsWorld() const
{
	return SelectedSlotHoldsWorld() || (m_uiSelectedSlot != 0 && m_aSlotStates[m_uiSelectedSlot - 1].m_bInUse);
}

// True means that the click is used up, even when the new reading finds the slot free: the player
// first sees what it holds now and then clicks again. Needs a selected slot, as the entry is
// indexed without a check.
bool CTitleScreen::IsSelectedSlotStillInUse(const char* pszTitle, const char* pszNotDone)
{
	const SaveSlotState& state = m_aSlotStates[m_uiSelectedSlot - 1];
	if (!state.m_bInUse)
		return false;
	// What the page showed may be over by now: read anew, and the page shows
	// it for the player's next click.
	m_aSlotStates[m_uiSelectedSlot - 1] = m_pSaveSlots->ReadSaveSlot(m_uiSelectedSlot);
	if (m_aSlotStates[m_uiSelectedSlot - 1].m_bInUse)
		ShowSlotInUse(pszTitle, pszNotDone);
	return true;
}

void CTitleScreen::ShowSlotInUse(const char* pszTitle, const char* pszNotDone)
{
	if (m_pEngine != nullptr)
		m_pEngine->ShowMessageBox(pszTitle, FormatString("World %u is in use by another copy of the game and %s.",
		                                                 m_uiSelectedSlot, pszNotDone));
}

void CTitleScreen::OpenWorldSlotsPage()
{
	// An earlier selection is kept when the page opens again; the states are read afresh, so its
	// buttons match what the slot holds now.
	m_ePage = eTitleMenuWorldSlots;
	for (uint32_t slot = 1; slot <= kSlotCount; ++slot)
		m_aSlotStates[slot - 1] = m_pSaveSlots->ReadSaveSlot(slot);
}

void CTitleScreen::MouseMove(int x, int y, int, bool)
{
	// Everything is cleared first, because the hit tests below set only the flags of their own
	// page. Between moves the flags keep their values, even when the page changes.
	for (bool& bHovered : m_bHoverRow)
		bHovered = false;
	m_bHoverPlay = false;
	m_bHoverDelete = false;

	if (m_ePage == eTitleMenuWorldSlots)
		HitTestWorldSlotsPage(x, y);
	else
		HitTestMenuPage(x, y);
}

void CTitleScreen::HitTestMenuPage(int x, int y)
{
	// No slot frame is shown here, so none can be clicked on the slot page
	// before the pointer has moved there.
	m_uiHoveredSlot = 0;
	for (uint32_t row = 0; row < GetRowCount(); ++row)
		m_bHoverRow[row] = IsOnTitleButton(m_layout.m_iMenuX, m_layout.m_iRowY[row], x, y);
}

void CTitleScreen::HitTestWorldSlotsPage(int x, int y)
{
	// Worked out before the early return, so that a first slot can be picked while none is
	// selected.
	m_uiHoveredSlot = FindTitleSlotAt(m_layout, x, y);
	if (m_uiSelectedSlot == 0)
		return;
	const int rowY = m_layout.m_iRowY[2];
	m_bHoverPlay = IsOnTitleButton(m_layout.m_iLeftButtonX, rowY, x, y);
	// An empty slot has no Delete button, so its place must not react.
	m_bHoverDelete = SelectedSlotShowsWorld() && IsOnTitleButton(m_layout.m_iRightButtonX, rowY, x, y);
}

void CTitleScreen::MouseUp(bool left, bool)
{
	if (!left)
		return;
	if (m_ePage == eTitleMenuWorldSlots)
		OnWorldSlotsPageClick();
	else
		OnMenuPageClick();
}

void CTitleScreen::OnMenuPageClick()
{
	// Taken once, before the callbacks below, which can come back into this object and change the
	// page.
	const bool bInGame = m_ePage == eTitleMenuInGame;
	if (m_bHoverRow[0])
	{
		if (bInGame)
			m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
		else
			OpenWorldSlotsPage();
	}
	else if (m_bHoverRow[1])
	{
		m_pGameStateCallback->ChangeGameState(eGameStateAbout, false);
	}
	else if (m_bHoverRow[2])
	{
		if (bInGame)
		{
			// The game screen is brought back first, as QuitGame starts the save on it. QuitGame
			// does nothing while the world is not ready, which leaves the player in the game.
			m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
			m_pGameStateCallback->QuitGame();
		}
		else
		{
			QuitProgram();
		}
	}
	else if (m_bHoverRow[3] && bInGame)
	{
		// Asking for a new view makes the game object replace the game screen and call
		// ReturnToMainPage here before this call returns.
		m_pGameStateCallback->ChangeGameState(eGameStateTitle, true);
	}
}

void CTitleScreen::OnWorldSlotsPageClick()
{
	// The buttons are tried before the slot frames, so a click on a button never changes the
	// selection.
	if (m_bHoverPlay && m_uiSelectedSlot != 0)
	{
		if (IsSelectedSlotStillInUse("Load failed", "was not loaded"))
			return;
		if (SelectedSlotHoldsWorld())
		{
			// Close looks at the page to tell whether a game was started: were it left on the
			// slots, closing the window would quit without going through QuitGame.
			m_ePage = eTitleMenuInGame;
			m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
			m_pGameStateCallback->StartGame(false, m_uiSelectedSlot, m_bDebugSeed, m_eWorldSize);
		}
		else
		{
			CreateGameInSelectedSlot();
		}
		return;
	}
	// The state is tested again because the hover flag may be stale: after a delete it stays set
	// until the pointer moves, and a second click must not delete an empty slot.
	if (m_bHoverDelete && SelectedSlotShowsWorld())
	{
		if (IsSelectedSlotStillInUse("Delete failed", "was not deleted"))
			return;
		if (!m_pSaveSlots->DeleteSaveSlot(m_uiSelectedSlot))
			ShowSlotInUse("Delete failed", "was not deleted");
		// Read again after success and failure alike, so the page shows what is really in the
		// slot.
		m_aSlotStates[m_uiSelectedSlot - 1] = m_pSaveSlots->ReadSaveSlot(m_uiSelectedSlot);
		return;
	}
	// A click outside the frames leaves the selection as it was.
	if (m_uiHoveredSlot != 0)
		m_uiSelectedSlot = m_uiHoveredSlot;
}

void CTitleScreen::CreateGameInSelectedSlot()
{
	// The page was read when it opened: another copy may have saved a game
	// into the slot since, which a new world saved there would replace.
	const SaveSlotState state = m_pSaveSlots->ClaimSlotForNewWorld(m_uiSelectedSlot);
	// Stored before the checks, so that a refused create also corrects what the page shows.
	m_aSlotStates[m_uiSelectedSlot - 1] = state;
	if (state.m_bInUse)
	{
		ShowSlotInUse("Create failed", "no new world was made in it");
		return;
	}
	if (state.m_bHoldsGame)
	{
		if (m_pEngine != nullptr)
			m_pEngine->ShowMessageBox("Create failed",
			                          FormatString("World %u now holds a game another copy of the game saved, which is "
			                                       "kept: no new world was made in it.",
			                                       m_uiSelectedSlot));
		return;
	}
	m_ePage = eTitleMenuInGame;
	m_eWorldSize = kNewWorldSize;
	m_bDebugSeed = false;
	m_pGameStateCallback->StartGame(true, m_uiSelectedSlot, false, kNewWorldSize);
	m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
}

void CTitleScreen::KeyDown(int keyCode, bool held)
{
	// Repeats of a held key are passed over, so one press goes back one step. Escape does nothing
	// on the main page.
	if (keyCode != kEscapeKey || held)
		return;
	if (m_ePage == eTitleMenuWorldSlots)
		m_ePage = eTitleMenuMain;
	else if (m_ePage == eTitleMenuInGame)
		m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
}

void CTitleScreen::Close()
{
	// The page decides, not the screen shown: the game object also calls this while another screen
	// is active, and a started game must then go through QuitGame.
	if (m_ePage == eTitleMenuInGame)
	{
		m_pGameStateCallback->ChangeGameState(eGameStateGame, false);
		m_pGameStateCallback->QuitGame();
		return;
	}
	QuitProgram();
}

void CTitleScreen::QuitProgram()
{
	if (m_pEngine)
		m_pEngine->m_bQuit = true;
}

void CTitleScreen::ReturnToMainPage()
{
	m_ePage = eTitleMenuMain;
	m_uiSelectedSlot = 0;
	// The page is set before this call, which picks its hit test by page. The menu branch also
	// clears the hovered slot, so no hover is left over from the page before.
	MouseMove(0, 0, 0, false);
	// A game lost while another copy held its slot goes by now at the
	// latest; the slot page shows it in use until it does.
	for (const uint32_t slot : m_pSaveSlots->DeleteWaitingLostGames())
	{
		if (m_pEngine != nullptr)
			m_pEngine->ShowMessageBox(
			    "Delete failed",
			    FormatString("World %u was lost, but another copy of the game is using its slot, so it is not deleted "
			                 "yet. It cannot be played, and it is deleted once that copy lets go of the slot.",
			                 slot));
	}
}
