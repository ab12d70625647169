#pragma once

// Ends the process at once with the exit code; no destructor runs, but what
// was written to stdout and stderr is flushed first.
[[noreturn]] void ExitProcessNow(int exitCode);

// True only when the system says no process has the id, so nothing can be
// writing a file named for it any more. False for a running process (this
// one, or one of another user's) and for an id that cannot be a process's.
bool HasProcessEnded(long processId);
