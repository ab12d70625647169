#pragma once

// Ends the process at once with the exit code; no destructor runs, but what
// was written to stdout and stderr is flushed first.
[[noreturn]] void ExitProcessNow(int exitCode);

// True only when the system says no process has the id, so nothing can be
// writing a file named for it any more. False for a running process (this
// one, or one of another user's) and for an id that cannot be a process's.
bool HasProcessEnded(long processId);

// A write past the file-size limit (ulimit -f) would end the process with
// SIGXFSZ and lose the play not saved yet; ignored, such a write fails with
// EFBIG instead, as every write of ours can fail. Each program calls it
// first thing. Programs started through SpawnProcess get the signal's
// default again.
void IgnoreFileSizeLimitSignal();
