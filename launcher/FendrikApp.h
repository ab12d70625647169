#pragma once

// The launcher program: sets up its log, reads its settings and runs the
// option dialog once.
class CFendrikApp
{
public:
	// Runs the dialog until it closes. False when there is no display to
	// show it on.
	bool InitInstance(int& argc, char**& argv);
};
