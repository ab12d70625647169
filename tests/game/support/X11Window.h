#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ColourRGB.h"

// What the program tests do to another program's window on the test
// display, through Xlib.
class CX11Display
{
public:
	// Opens the display named by DISPLAY; IsOpen tells whether that worked.
	CX11Display();
	~CX11Display();
	CX11Display(const CX11Display&) = delete;
	CX11Display& operator=(const CX11Display&) = delete;

	bool IsOpen() const { return m_pDisplay != nullptr; }

	// The size of the display's default screen; false without a display.
	bool GetScreenSize(int& width, int& height) const;
	// The first mapped top-level window with that exact name, 0 for none;
	// with a process id, only a window of that process (_NET_WM_PID).
	unsigned long FindWindow(const std::string& name, long pid = 0) const;
	// The colour of one pixel of the window; false when it cannot be read.
	bool ReadPixel(unsigned long window, int x, int y, ColourRGB& colour) const;
	// The colours of a rectangle of the window, row by row; false when it
	// cannot be read.
	bool ReadArea(unsigned long window, int x, int y, int width, int height, std::vector<ColourRGB>& colours) const;
	// The window's visible part as a PNG file.
	bool SaveWindowImage(unsigned long window, const std::string& path) const;
	// Asks the window to close, as a window manager's close button does.
	bool RequestClose(unsigned long window) const;

private:
	void* m_pDisplay = nullptr; // Display*
};
