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
constexpr int kWriteFlags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
constexpr int kAppendFlags = kWriteFlags | O_APPEND | O_DSYNC;

// A file that is deleted between the two opens is looked for again; one
// that keeps coming and going is given up on.
constexpr int kWriteOpenAttempts = 4;

// What a failed open says of the name.
EWriteOpen RefusalOfFailedOpen(int error)
{
	// ELOOP is the one sign of a link O_NOFOLLOW gives; a pipe with no
	// reader answers ENXIO and a folder EISDIR.
	if (error == ELOOP)
		return eWriteNameIsLink;
	return error == ENXIO || error == EISDIR ? eWriteNotAFile : eWriteFailed;
}

// What was opened at the name: a regular file of no other name, or what
// refuses it (error then says why).
EWriteOpen LookAtOpened(int handle, int& error)
{
	struct stat st {};
	if (::fstat(handle, &st) != 0)
	{
		error = errno;
		return eWriteFailed;
	}
	if (!S_ISREG(st.st_mode))
	{
		error = EINVAL;
		return eWriteNotAFile;
	}
	if (st.st_nlink > 1)
	{
		error = EMLINK;
		return eWriteHasOtherLinks;
	}
	error = 0;
	return eWriteOpened;
}

// The regular file at the name, or a new one when nothing is there, opened
// with the flags; anything else at the name is left alone.
int OpenRegularFileForWriting(const std::string& path, int flags, EWriteOpen& result, int& error)
{
	const std::string mapped = MapPath(path);
	for (int attempt = 0; attempt < kWriteOpenAttempts; ++attempt)
	{
		int handle = ::open(mapped.c_str(), flags | O_CREAT | O_EXCL, 0644);
		if (handle < 0 && errno == EEXIST)
			handle = ::open(mapped.c_str(), flags);
		if (handle < 0)
		{
			error = errno;
			if (error == ENOENT && attempt + 1 < kWriteOpenAttempts)
				continue;
			result = RefusalOfFailedOpen(error);
			return -1;
		}
		result = LookAtOpened(handle, error);
		if (result != eWriteOpened)
		{
			::close(handle);
			return -1;
		}
		const int openFlags = ::fcntl(handle, F_GETFL);
		if (openFlags != -1)
			::fcntl(handle, F_SETFL, openFlags & ~O_NONBLOCK);
		return handle;
	}
	result = eWriteFailed;
	return -1;
}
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

int OpenFileForAppending(const std::string& path, EWriteOpen& result, int& error)
{
	return OpenRegularFileForWriting(path, kAppendFlags, result, error);
}

int OpenFileForRewriting(const std::string& path, EWriteOpen& result, int& error)
{
	return OpenRegularFileForWriting(path, kWriteFlags, result, error);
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
