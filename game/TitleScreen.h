#pragma once
#include <array>
#include <cstdint>

#include "game/ScreenFactory.h"
#include "game/TitleScreenLayout.h"
#include "view/WorldSize.h"
#include "world/rules/SaveSlots.h"

class IGameStateCallback;
class ISaveSlots;
struct GameResources;

// The page the title screen shows.
enum ETitleMenuPage : uint32_t
{
	eTitleMenuMain = 0,       // Play Game, About, Quit Game
	eTitleMenuWorldSlots = 1, // the four world slots with Play, Create or Delete
	eTitleMenuInGame = 3,     // during play: Resume, About, Save and Quit, Quit
};

// The game's main menu over the scrolling background. It starts, resumes,
// saves and drops games through the game object and reads the world slots
// through the slot store.
class CTitleScreen : public ITitleScreen
{
public:
	CTitleScreen(IGameStateCallback& gameState, GameResources& resources, ISaveSlots& saveSlots);

	// ---- engine callbacks ------------------------------------------------
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	// Esc: back from the slot page to the main page, or resume the game
	// from the in-game page. Held repeats are ignored.
	void KeyDown(int keyCode, bool held) override;
	void KeyUp(int) override {}
	// Works out what the pointer is over.
	void MouseMove(int x, int y, int z, bool inDisplay) override;
	void MouseDown(bool, bool) override {}
	// A left release acts on what the pointer is over.
	void MouseUp(bool left, bool right) override;
	void OnFatalError() override {}
	// On the in-game page this saves and leaves the game, as Save and Quit
	// Game does; on the other pages it ends the program.
	void Close() override;
	void OnMusicFinished() override {}
	void OnMusicFadedOut() override {}

	void ReturnToMainPage() override;

	// ---- state ------------------------------------------------------------
	ETitleMenuPage GetPage() const { return m_ePage; }
	uint32_t GetSelectedSlot() const { return m_uiSelectedSlot; }
	uint32_t GetHoveredSlot() const { return m_uiHoveredSlot; }
	bool IsRowHovered(uint32_t row) const { return row < TitleScreenLayout::kRowCount && m_bHoverRow[row]; }
	bool IsPlayHovered() const { return m_bHoverPlay; }
	bool IsDeleteHovered() const { return m_bHoverDelete; }
	uint32_t GetHoverPulse() const { return m_uiHoverPulse; }
	const TitleScreenLayout& GetLayout() const { return m_layout; }

	static constexpr int kEscapeKey = 59;

private:
	uint32_t GetRowCount() const;
	bool IsAnyButtonHovered() const;
	// A game to play or delete, not in use by another copy of the game.
	bool SelectedSlotHoldsWorld() const;
	// Play Game and Delete Game are shown: a world, or a slot in use.
	bool SelectedSlotShowsWorld() const;
	// A slot shown in use is read anew and nothing else is done; the player
	// is told when it is still in use. False for a slot not shown in use.
	bool IsSelectedSlotStillInUse(const char* pszTitle, const char* pszNotDone);
	void ShowSlotInUse(const char* pszTitle, const char* pszNotDone);
	// Makes a new world for the selected slot once it is found empty.
	void CreateGameInSelectedSlot();
	// Shows the slot page with each slot read anew.
	void OpenWorldSlotsPage();
	void StepHoverPulse();

	void DrawMenuPage(CKelvraEngine& engine);
	void DrawWorldSlotsPage(CKelvraEngine& engine);
	void DrawButton(CKelvraEngine& engine, uint32_t image, uint32_t hoveredImage, bool bHovered, int x, int y);
	void HitTestMenuPage(int x, int y);
	void HitTestWorldSlotsPage(int x, int y);
	void OnMenuPageClick();
	void OnWorldSlotsPageClick();
	void QuitProgram();

	IGameStateCallback* m_pGameStateCallback = nullptr;
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	TitleScreenLayout m_layout;
	ETitleMenuPage m_ePage = eTitleMenuMain;
	EWorldSize m_eWorldSize = eWorldSizeSmall;
	uint32_t m_uiHoverPulse = 0; // 0 to 5 pixels added to the hovered button's y
	bool m_bPulseRising = true;
	uint32_t m_uiSelectedSlot = 0; // 1 to 4, 0 none
	uint32_t m_uiHoveredSlot = 0;
	bool m_bHoverRow[TitleScreenLayout::kRowCount] = {};
	bool m_bHoverPlay = false;   // Play Game or Create Game on the slot page
	bool m_bHoverDelete = false;
	bool m_bDebugSeed = true;
	CKelvraEngine* m_pEngine = nullptr;
	GameResources* m_pGameResources = nullptr;
	ISaveSlots* m_pSaveSlots = nullptr;
	// What the slot page shows, read when it opens and after a delete.
	static constexpr uint32_t kSlotCount = 4;
	std::array<SaveSlotState, kSlotCount> m_aSlotStates {};
};
