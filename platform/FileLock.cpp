#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/ExclusiveFile.h"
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

// What stands at the name may change between the look and the open, or
// between the open and the lock; a name that keeps changing is given up on.
constexpr int kLockAttempts = 8;

// A file at the name that holds bytes is not one the game made.
constexpr const char* kKeptEnding = ".kept";

void Fail(FileLockReport& report, ELockFileFault eFault, int error)
{
	report.m_eFault = eFault;
	report.m_iError = error;
}

bool IsSameFile(const struct stat& first, const struct stat& second)
{
	return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// What a look at the name came to.
enum class ELook
{
	eOpened,   // the handle is of the regular file that is at the name
	eMissing,  // nothing is at the name
	eUnusable, // no handle of this user can lock what is there
	eChanged,  // the name changed between the look and the open: look again
	eFailed,   // the report says why
};

struct LookAtName
{
	ELook m_eLook = ELook::eFailed;
	int m_hFile = -1;
	struct stat m_Seen {};
	EUnusableEntry m_eWhat = EUnusableEntry::eNone;
};

EUnusableEntry KindOfEntry(mode_t mode)
{
	if (S_ISLNK(mode))
		return EUnusableEntry::eSymbolicLink;
	if (S_ISFIFO(mode))
		return EUnusableEntry::ePipe;
	return S_ISSOCK(mode) ? EUnusableEntry::eSocket : EUnusableEntry::eDevice;
}

// Only an entry the look found to be a regular file is opened: a device is
// never opened at all, whatever opening it would do.
LookAtName LookAt(const std::string& mapped, FileLockReport& report)
{
	LookAtName look;
	if (::lstat(mapped.c_str(), &look.m_Seen) != 0)
	{
		if (errno == ENOENT)
			look.m_eLook = ELook::eMissing;
		else
			Fail(report, ELockFileFault::eCannotOpenFile, errno);
		return look;
	}
	if (S_ISDIR(look.m_Seen.st_mode))
	{
		Fail(report, ELockFileFault::eFolderAtName, EISDIR);
		return look;
	}
	if (!S_ISREG(look.m_Seen.st_mode))
	{
		look.m_eLook = ELook::eUnusable;
		look.m_eWhat = KindOfEntry(look.m_Seen.st_mode);
		return look;
	}
	const int handle = ::open(mapped.c_str(), kLockFileFlags);
	if (handle < 0)
	{
		const int error = errno;
		if (error == EACCES || error == EPERM)
		{
			look.m_eLook = ELook::eUnusable;
			look.m_eWhat = EUnusableEntry::eFileNotWritable;
		}
		else if (error == ENOENT || error == ELOOP || error == ENXIO || error == EISDIR)
			look.m_eLook = ELook::eChanged;
		else
			Fail(report, ELockFileFault::eCannotOpenFile, error);
		return look;
	}
	struct stat opened {};
	if (::fstat(handle, &opened) != 0 || !IsSameFile(opened, look.m_Seen))
	{
		::close(handle);
		look.m_eLook = ELook::eChanged;
		return look;
	}
	look.m_hFile = handle;
	look.m_eLook = ELook::eOpened;
	return look;
}

// The lock file's folder, held against the other programs' changes to the
// name while the object lives: only a program that holds it makes the file
// or replaces what stands at its name, and only after a look of its own, so
// two that met the same entry at once never put in a file each, the second
// over the one the first may have locked already. A flock on the folder
// itself, which reading it is enough for; each hold lasts a few calls to the
// system.
class CHeldFolder
{
public:
	CHeldFolder() = default;
	// Closing the handle lets go of the hold.
	~CHeldFolder()
	{
		if (m_hFolder >= 0)
			::close(m_hFolder);
	}
	CHeldFolder(const CHeldFolder&) = delete;
	CHeldFolder& operator=(const CHeldFolder&) = delete;

	// Waits for the folder that holds the file's name; false with the
	// report's fault set when it cannot be opened or held (a file system
	// without such locks).
	bool Hold(const std::string& mapped, FileLockReport& report)
	{
		const size_t slash = mapped.rfind('/');
		const std::string folder = slash == std::string::npos ? "." : mapped.substr(0, slash + 1);
		m_hFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (m_hFolder < 0)
		{
			Fail(report, ELockFileFault::eCannotOpenFolder, errno);
			return false;
		}
		while (::flock(m_hFolder, LOCK_EX) != 0)
		{
			if (errno != EINTR)
			{
				Fail(report, ELockFileFault::eCannotLock, errno);
				return false;
			}
		}
		return true;
	}

private:
	int m_hFolder = -1;
};

// A new, empty file in place of what stands at the name, which no handle of
// this user can lock, made beside it and renamed over it. A file that holds
// bytes is set aside first rather than lost, which leaves the name empty
// only while the folder is held, as it is here. The new file's handle, or -1
// with the report's fault set and nothing of the try left behind.
int ReplaceAtName(const std::string& mapped, const LookAtName& look, FileLockReport& report)
{
	RemoveStaleTemporaries(mapped);
	const std::string temporary = GetTemporaryPathBeside(mapped);
	int error = 0;
	const int handle = CreateFileExclusively(temporary, error);
	if (handle < 0)
	{
		Fail(report, ELockFileFault::eCannotMakeFile, error);
		return -1;
	}
	std::string kept;
	if (S_ISREG(look.m_Seen.st_mode) && look.m_Seen.st_size > 0)
	{
		kept = SetPathAside(mapped, kKeptEnding);
		error = kept.empty() ? errno : 0;
	}
	if (error == 0 && !RenamePath(temporary, mapped))
	{
		error = errno;
		// What was set aside goes back: the name keeps what it held.
		if (!kept.empty())
			RenamePath(kept, mapped);
	}
	if (error != 0)
	{
		::close(handle);
		DeleteFilePath(temporary);
		Fail(report, ELockFileFault::eCannotReplace, error);
		return -1;
	}
	report.m_bReplaced = true;
	report.m_strKept = kept;
	return handle;
}

// The file where nothing stood; the folder is held.
LookAtName MakeAtName(const std::string& mapped, FileLockReport& report)
{
	LookAtName made;
	int error = 0;
	made.m_hFile = CreateFileExclusively(mapped, error);
	if (made.m_hFile >= 0)
		made.m_eLook = ELook::eOpened;
	else if (error == EEXIST)
		made.m_eLook = ELook::eChanged;
	else
		Fail(report, ELockFileFault::eCannotMakeFile, error);
	return made;
}

// The file at the name, opened, or made or put in where nothing usable
// stood; the handle is set for eOpened.
ELook OpenLockFile(const std::string& mapped, int& handle, FileLockReport& report)
{
	LookAtName look = LookAt(mapped, report);
	if (look.m_eLook == ELook::eMissing || look.m_eLook == ELook::eUnusable)
	{
		CHeldFolder folder;
		if (!folder.Hold(mapped, report))
			return ELook::eFailed;
		// Another program may have made the file or replaced the entry while
		// this one waited for the folder.
		look = LookAt(mapped, report);
		if (look.m_eLook == ELook::eMissing)
			look = MakeAtName(mapped, report);
		else if (look.m_eLook == ELook::eUnusable)
		{
			report.m_eUnusable = look.m_eWhat;
			look.m_hFile = ReplaceAtName(mapped, look, report);
			look.m_eLook = look.m_hFile >= 0 ? ELook::eOpened : ELook::eFailed;
		}
	}
	handle = look.m_hFile;
	return look.m_eLook;
}

// Another program may have replaced the file since this one opened it; a
// lock on a file that has left the name guards nothing.
bool IsStillAtName(int handle, const std::string& mapped)
{
	struct stat opened {};
	struct stat atName {};
	return ::fstat(handle, &opened) == 0 && ::lstat(mapped.c_str(), &atName) == 0 && S_ISREG(atName.st_mode) &&
	       IsSameFile(opened, atName);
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

EFileLock LockByteBefore(int handle, uint32_t index, std::chrono::steady_clock::time_point deadline,
                         FileLockReport& report)
{
	for (;;)
	{
		int error = 0;
		if (TryLockByte(handle, index, error))
			return EFileLock::eLocked;
		if (error != EAGAIN && error != EACCES && error != EINTR)
		{
			Fail(report, ELockFileFault::eCannotLock, error);
			return EFileLock::eFailed;
		}
		if (std::chrono::steady_clock::now() >= deadline)
			return EFileLock::eHeldElsewhere;
		std::this_thread::sleep_for(kRetryInterval);
	}
}
}

CFileLock::~CFileLock()
{
	Release();
}

EFileLock CFileLock::Lock(const std::string& path, uint32_t index, std::chrono::milliseconds wait,
                          FileLockReport& report)
{
	Release();
	report = FileLockReport();
	const std::string mapped = MapPath(path);
	const auto deadline = std::chrono::steady_clock::now() + wait;
	for (int attempt = 0; attempt < kLockAttempts; ++attempt)
	{
		int handle = -1;
		const ELook eLook = OpenLockFile(mapped, handle, report);
		if (eLook == ELook::eFailed)
			return EFileLock::eFailed;
		if (eLook != ELook::eOpened)
			continue;
		const EFileLock eTaken = LockByteBefore(handle, index, deadline, report);
		if (eTaken == EFileLock::eLocked && IsStillAtName(handle, mapped))
		{
			m_hFile = handle;
			return eTaken;
		}
		::close(handle);
		if (eTaken != EFileLock::eLocked)
			return eTaken;
	}
	Fail(report, ELockFileFault::eKeptChanging, 0);
	return EFileLock::eFailed;
}

void CFileLock::Release()
{
	// Closing the handle lets go of its lock.
	if (m_hFile >= 0)
		::close(m_hFile);
	m_hFile = -1;
}
