#include "platform/ExclusiveFile.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Not blocking: a pipe planted at the name would otherwise hold the open
// until something reads it. It is refused once it is open.
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_DSYNC | O_NONBLOCK;

// A file that is deleted between the two opens is looked for again; one
// that keeps coming and going is given up on.
constexpr int kAppendOpenAttempts = 4;
}

int CreateFileExclusively(const std::string& path, int& error)
{
	const int handle = ::open(MapPath(path).c_str(), kNewFileFlags, 0644);
	error = handle < 0 ? errno : 0;
	return handle;
}

int CreateFileForAppending(const std::string& path, int& error)
{
	const int handle = ::open(MapPath(path).c_str(), kAppendFlags | O_CREAT | O_EXCL, 0644);
	error = handle < 0 ? errno : 0;
	return handle;
}

int OpenFileForAppending(const std::string& path, EAppendOpen& result, int& error)
{
	const std::string mapped = MapPath(path);
	for (int attempt = 0; attempt < kAppendOpenAttempts; ++attempt)
	{
		int handle = ::open(mapped.c_str(), kAppendFlags | O_CREAT | O_EXCL, 0644);
		if (handle < 0 && errno == EEXIST)
			handle = ::open(mapped.c_str(), kAppendFlags);
		if (handle < 0)
		{
			error = errno;
			if (error == ENOENT && attempt + 1 < kAppendOpenAttempts)
				continue;
			// ELOOP is the one sign of a link O_NOFOLLOW gives; a pipe with
			// no reader answers ENXIO and a folder EISDIR.
			result = error == ELOOP ? eAppendNameIsLink
			         : error == ENXIO || error == EISDIR ? eAppendNotAFile
			                                             : eAppendFailed;
			return -1;
		}
		struct stat st {};
		const bool bLookedAt = ::fstat(handle, &st) == 0;
		if (!bLookedAt || !S_ISREG(st.st_mode))
		{
			error = bLookedAt ? EINVAL : errno;
			::close(handle);
			result = bLookedAt ? eAppendNotAFile : eAppendFailed;
			return -1;
		}
		const int flags = ::fcntl(handle, F_GETFL);
		if (flags != -1)
			::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
		error = 0;
		result = eAppendOpened;
		return handle;
	}
	result = eAppendFailed;
	return -1;
}

bool WriteToFile(int handle, std::string_view text, int& error)
{
	size_t written = 0;
	while (written < text.size())
	{
		const ssize_t n = ::write(handle, text.data() + written, text.size() - written);
		if (n < 0)
		{
			if (errno == EINTR)
				continue;
			error = errno;
			return false;
		}
		if (n == 0)
		{
			// Nothing taken and no reason given: never wait on it forever.
			error = EIO;
			return false;
		}
		written += static_cast<size_t>(n);
	}
	error = 0;
	return true;
}

bool CloseFile(int handle)
{
	return ::close(handle) == 0;
}
