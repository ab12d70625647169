#pragma once

// The game program from start to end: the log, the statistics client, the
// command line, the engine and the game object, the event loop and the
// shut-down. Returns the exit code: 0 after a normal end, 1 when the
// resolution words are missing or invalid or the engine could not start or
// run its loop, CKelvraLog::kFailureExitCode when the home folder, its saves
// folder or its logs folder cannot be made or written.
int RunGameProgram(int argc, char** argv);
