#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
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

// The user a child of a test run by the superuser becomes to meet the
// permissions a player meets: the superuser is refused nothing. "nobody".
constexpr uid_t kAnotherUserId = 65534;

// When the test runs as the superuser: the folder and everything in it
// become kAnotherUserId's, for a child that becomes that user to work in.
// Links are given over themselves, never what they lead to. False when the
// system refused.
inline bool GiveToAnotherUser(const std::string& folder)
{
	if (::geteuid() != 0)
		return true;
	bool bGiven = ::chown(folder.c_str(), kAnotherUserId, kAnotherUserId) == 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
		bGiven = ::lchown(entry.path().c_str(), kAnotherUserId, kAnotherUserId) == 0 && bGiven;
	return bGiven;
}

// For a child: from now on it runs as kAnotherUserId when it ran as the
// superuser, as itself otherwise; either way the system's permissions hold
// for it. False when the system refused the change.
inline bool BecomeAUserPermissionsHoldFor()
{
	return ::geteuid() != 0 ||
	       (::setgroups(0, nullptr) == 0 && ::setgid(kAnotherUserId) == 0 && ::setuid(kAnotherUserId) == 0);
}
