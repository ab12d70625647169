#pragma once

// The launcher program: sets up its log, reads its settings, runs the option
// dialog once and returns the process exit code.
int RunFendrikApp(int argc, char** argv);
