#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace
{
// Long enough not to spin, short against the operations that hold a lock
// (a look at a folder takes about a millisecond).
constexpr std::chrono::milliseconds kRetryInterval(2);

// The handle takes locks and nothing else: no byte of the file is ever read
// or written through it, so a file with another link to it (a backup of the
// folder made of hard links) is used as it is, unchanged under every name.
// Never through a link at the name, and never waiting on a pipe there.
constexpr int kLockFileFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The regular file at the name, made empty when nothing is there; -1 with
// error set otherwise (ELOOP for a link, EINVAL for what is not a file).
int OpenLockFile(const std::string& path, int& error)
{
	const int handle = ::open(MapPath(path).c_str(), kLockFileFlags | O_CREAT, 0644);
	if (handle < 0)
	{
		error = errno;
		return -1;
	}
	struct stat opened {};
	error = ::fstat(handle, &opened) != 0 ? errno : S_ISREG(opened.st_mode) ? 0 : EINVAL;
	if (error == 0)
		return handle;
	::close(handle);
	return -1;
}

// Locks of the open file description: unlike the older record locks they
// belong to the handle, not the process, so two handles of one process
// conflict and closing another handle of the file lets go of nothing.
bool TryLockByte(int handle, uint32_t index, int& error)
{
	struct flock region {};
	region.l_type = F_WRLCK;
	region.l_whence = SEEK_SET;
	region.l_start = static_cast<off_t>(index);
	region.l_len = 1;
	if (::fcntl(handle, F_OFD_SETLK, &region) == 0)
		return true;
	error = errno;
	return false;
}
}

CFileLock::~CFileLock()
{
	Release();
}

EFileLock CFileLock::Lock(const std::string& path, uint32_t index, std::chrono::milliseconds wait, int& error)
{
	Release();
	const int handle = OpenLockFile(path, error);
	if (handle < 0)
		return EFileLock::eFailed;
	const auto deadline = std::chrono::steady_clock::now() + wait;
	for (;;)
	{
		if (TryLockByte(handle, index, error))
		{
			m_hFile = handle;
			error = 0;
			return EFileLock::eLocked;
		}
		if (error != EAGAIN && error != EACCES && error != EINTR)
		{
			::close(handle);
			return EFileLock::eFailed;
		}
		if (std::chrono::steady_clock::now() >= deadline)
		{
			::close(handle);
			error = 0;
			return EFileLock::eHeldElsewhere;
		}
		std::this_thread::sleep_for(kRetryInterval);
	}
}

void CFileLock::Release()
{
	// Closing the handle lets go of its lock.
	if (m_hFile >= 0)
		::close(m_hFile);
	m_hFile = -1;
}
