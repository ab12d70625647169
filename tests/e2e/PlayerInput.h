#pragma once
#include <string>

// The mouse and the keyboard of a player at another program's window on the
// test display, through xdotool (real pointer motion, presses and key
// strokes, as the X server's test extension makes them). Positions are the
// window's own pixels.
class CPlayerInput
{
public:
	explicit CPlayerInput(unsigned long window) : m_uWindow(window) {}

	// Every call is false when xdotool did not do it.
	bool MovePointer(int x, int y);
	// Moves there, then presses and releases the button (1 left, 3 right).
	bool Click(int x, int y, int button = 1);
	// The left button alone, for a drag: pressed, the pointer moved in steps,
	// released.
	bool PressLeftButton();
	bool MovePointerInSteps(int toX, int toY);
	bool ReleaseLeftButton();
	// An xdotool key name ("h", "Escape", "space", "equal"), pressed and
	// released the given number of times.
	bool PressKey(const std::string& key, int times = 1);

private:
	unsigned long m_uWindow;
	int m_iLastX = -1;
	int m_iLastY = -1;
};
