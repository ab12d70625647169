#pragma once
#include <functional>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the body in a forked child of this process, which ends with the code
// the body returns and runs nothing of the test after it. The child's wait
// status, so that a death by a signal shows; -1 when no child could be
// started.
inline int WaitStatusOfChild(const std::function<int()>& fnBody)
{
	const pid_t child = ::fork();
	if (child == 0)
		::_exit(fnBody());
	int status = 0;
	if (child < 0 || ::waitpid(child, &status, 0) != child)
		return -1;
	return status;
}

// The id of a process that has ended: a child started and reaped here, its
// id not yet given to another process (ids are handed out in turn).
inline long EndedProcessId()
{
	const pid_t child = ::fork();
	if (child == 0)
		::_exit(0);
	if (child < 0 || ::waitpid(child, nullptr, 0) != child)
		return -1;
	return child;
}

// For a child: no file of this process grows past the bytes, and a death by
// the limit's signal writes no core file. False when the system refused.
inline bool LimitFileSizeOfThisProcess(rlim_t bytes)
{
	const rlimit noCore {0, 0};
	const rlimit limit {bytes, bytes};
	return ::setrlimit(RLIMIT_CORE, &noCore) == 0 && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
