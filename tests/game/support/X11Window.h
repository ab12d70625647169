#pragma once
#include <cstdint>
#include <string>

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

	// The first mapped top-level window with that exact name, 0 for none.
	unsigned long FindWindow(const std::string& name) const;
	// The colour of one pixel of the window; false when it cannot be read.
	bool ReadPixel(unsigned long window, int x, int y, ColourRGB& colour) const;
	// The window's visible part as a PNG file.
	bool SaveWindowImage(unsigned long window, const std::string& path) const;
	// Asks the window to close, as a window manager's close button does.
	bool RequestClose(unsigned long window) const;

private:
	void* m_pDisplay = nullptr; // Display*
};
