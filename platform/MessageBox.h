#pragma once
#include <string>

// Modal message boxes. Automated runs must never block on one: with
// TAVROK_HEADLESS set (the test runs set it), with CI set, or with no display
// to show a box on, the box becomes one line on stderr instead.

// True in an automated run: TAVROK_HEADLESS or CI set (to anything but
// "0" or "false").
bool IsAutomatedRun();

// True when a box would block or has nowhere to show: an automated run, or
// no display.
bool AreMessageBoxesHeadless();

// Shows an error box with the caption and the text (both plain data, never
// formats) and returns when the user closed it.
void ShowPlatformMessageBox(const std::string& caption, const std::string& text, bool warning = false);
