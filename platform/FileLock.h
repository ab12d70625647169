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
enum class EFileLock
{
	eLocked,
	eHeldElsewhere, // another handle held it for the whole wait
	eFailed,        // the lock file could not be opened or locked; error says why
};

class CFileLock
{
public:
	CFileLock() = default;
	~CFileLock();
	CFileLock(const CFileLock&) = delete;
	CFileLock& operator=(const CFileLock&) = delete;

	// Opens the lock file at the path (in the game's form, see MapPath),
	// made empty when nothing is there, never through a link at its name
	// nor into anything but a regular file (one with other names too: its
	// bytes are never read nor written), and takes the lock on the byte at
	// index, trying again until wait has passed. A lock this object held
	// before is let go of first. error is the system's reason for eFailed
	// (ELOOP for a link, EINVAL for what is not a file).
	EFileLock Lock(const std::string& path, uint32_t index, std::chrono::milliseconds wait, int& error);

	void Release();
	bool IsLocked() const { return m_hFile >= 0; }

private:
	int m_hFile = -1;
};
