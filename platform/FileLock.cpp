#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "platform/ExclusiveFile.h"

namespace
{
// Long enough not to spin, short against the operations that hold a lock
// (a look at a folder takes about a millisecond).
constexpr std::chrono::milliseconds kRetryInterval(2);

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
	EWriteOpen opened = eWriteFailed;
	const int handle = OpenFileForRewriting(path, opened, error);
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
