#pragma once

// Ends the process at once with the exit code; no destructor runs, but what
// was written to stdout and stderr is flushed first.
[[noreturn]] void ExitProcessNow(int exitCode);
