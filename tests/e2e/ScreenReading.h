#pragma once
#include <string>

#include "game/TitleScreenLayout.h"
#include "tests/game/support/X11Window.h"

// What the game's window shows, read from its pixels: the title screen's
// pages by their buttons, the progress screens by their bar, the game screen
// by the pause and play buttons at the left of its top bar (one of the two
// is lit: orange while the game is paused, green while it runs).
enum EGameWindowView
{
	eViewOther,        // the splash, a progress screen, a page in between
	eViewTitleMain,    // Play Game, About, Quit Game
	eViewTitleInGame,  // Resume Game, About, Save and Quit, Quit Game
	eViewGameRunning,
	eViewGamePaused,
};

const char* DescribeView(EGameWindowView view);

class CGameWindowReader
{
public:
	CGameWindowReader(const CX11Display& display, unsigned long window, int width, int height);

	EGameWindowView ReadView() const;
	// The white bar with the black outline of the loading and saving screens.
	bool ShowsProgressBar() const;
	// A title button (either look, plain or hovered) in the menu column's row.
	bool ShowsMenuButton(uint32_t row) const;
	// The marker over the selected unit's head (a small bright green
	// triangle) within the square of the given half size round the centre
	// of the display: its middle, false when none is there.
	bool FindSelectionMarker(int halfSize, int& x, int& y) const;
	// A line of the event log (the strip above the bottom centre of the game
	// screen) written in the colour.
	bool ShowsEventLine(const ColourRGB& colour) const;
	bool SaveImage(const std::string& path) const;

	const TitleScreenLayout& GetLayout() const { return m_Layout; }

private:
	// The share of the rectangle's pixels that the test accepts.
	template <typename Test>
	double ShareOfArea(int x, int y, int width, int height, Test test) const;

	const CX11Display& m_Display;
	unsigned long m_uWindow;
	int m_iWidth;
	int m_iHeight;
	TitleScreenLayout m_Layout;
};
