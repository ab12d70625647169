/*
 * Ends this process, probes others by id and changes how one signal is handled.
 */
#include "platform/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>

void ExitProcessNow(int exitCode)
{
	std::fflush(stdout);
	std::fflush(stderr);
	std::_Exit(exitCode);
}

bool HasProcessEnded(long processId)
{
	// Zero and the negative ids name groups of processes to kill().
	if (processId <= 0 || processId > INT_MAX)
		return false;
	// Signal 0 only checks the id. EPERM means a process of another user has it, so only ESRCH
	// counts as ended.
	return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

void IgnoreFileSizeLimitSignal()
{
	struct sigaction ignore {};
	ignore.sa_handler = SIG_IGN;
	sigemptyset(&ignore.sa_mask);
	::sigaction(SIGXFSZ, &ignore, nullptr);
}
