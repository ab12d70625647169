#pragma once
#include <chrono>
#include <cstdint>
#include <string>

// Turns that running programs take at something they share, through
// advisory locks on a lock file. A lock is one byte of that file, so one
// file serves several things; it is held through a handle of its own until
// it is let go of or the process ends, however it ends, when the system
// lets go of it. Two handles conflict even within one process, and a
// program started from this one does not inherit a lock.
//
// No byte of the lock file is ever read or written, so a file with other
// names (a backup of its folder made of hard links) is used as it is. What
// else stands at the name and no program of this user can lock is replaced
// with a new, empty file, never followed nor written: a symbolic link
// (whatever it leads to stays as it is), a pipe, a socket, a device, or a
// regular file this user may not open for writing (one another user made,
// or one made read-only), which is set aside first when it holds bytes.
// Only a folder at the name stays, and the lock fails.
enum class EFileLock
{
	eLocked,
	eHeldElsewhere, // another handle held it for the whole wait
	eFailed,        // the lock file could not be opened or locked; the report says why
};

// What stood at the lock file's name that no handle of this user could lock.
enum class EUnusableEntry
{
	eNone,            // the file at the name was used, or made where nothing was
	eFileNotWritable, // a regular file this user may not open for writing
	eSymbolicLink,
	ePipe,
	eSocket,
	eDevice,
};

// The step at which a lock failed.
enum class ELockFileFault
{
	eNone,
	eFolderAtName,     // a folder stands at the name; it is left as it is
	eCannotOpenFolder, // the folder that holds the name cannot be opened (missing, not a folder, not readable)
	eCannotMakeFile,   // no new file can be made in that folder (not writable, a read-only or full disk)
	eCannotReplace,    // what stands at the name could not be set aside or replaced
	eCannotOpenFile,   // the file at the name cannot be looked at or opened, for another reason than its permissions
	eCannotLock,       // the system refused the lock, or the folder's hold (a file system without such locks)
	eKeptChanging,     // what stands at the name changed again under every try
};

// What a lock met at the lock file's name, for the caller to tell.
struct FileLockReport
{
	ELockFileFault m_eFault = ELockFileFault::eNone;
	int m_iError = 0; // the system's errno value of the fault; 0 for eKeptChanging
	EUnusableEntry m_eUnusable = EUnusableEntry::eNone;
	bool m_bReplaced = false; // that entry was replaced with a new, empty file
	std::string m_strKept;    // where a replaced file that held bytes was set aside (the system's form), or empty
};

class CFileLock
{
public:
	CFileLock() = default;
	~CFileLock();
	CFileLock(const CFileLock&) = delete;
	CFileLock& operator=(const CFileLock&) = delete;

	// Opens the lock file at the path (in the game's form, see MapPath),
	// made empty when nothing is there or replacing what no handle of this
	// user could lock, and takes the lock on the byte at index, trying
	// again until wait has passed. A lock this object held before is let go
	// of first. Copies that meet the same unusable entry at once replace it
	// once between them: the folder is held against the others (a flock on
	// the folder itself) while one looks again and replaces it, and a lock
	// taken on a file that is no longer the one at the name is let go of and
	// taken anew. The report says what was replaced and, for eFailed, why.
	EFileLock Lock(const std::string& path, uint32_t index, std::chrono::milliseconds wait, FileLockReport& report);

	void Release();
	bool IsLocked() const { return m_hFile >= 0; }

private:
	int m_hFile = -1;
};
