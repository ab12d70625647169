#pragma once
#include <string>
#include <string_view>

// A file the game creates anew and writes in pieces, flushed to the disk
// before it is closed. It is created exclusively and never through a link: a
// name that is already taken (a planted link included) is refused rather than
// written through, so a file made this way holds only what was written to it.
// Each call that fails keeps the system's error number (errno) of the first
// failure for the caller to name.
class CNewFile
{
public:
	CNewFile() = default;
	// An unfinished file is closed without its flush; what it holds is the
	// caller's to delete.
	~CNewFile();
	CNewFile(const CNewFile&) = delete;
	CNewFile& operator=(const CNewFile&) = delete;

	// False when the file could not be made (its name taken, its folder
	// missing or not writable).
	bool Create(const std::string& path);
	// Writes all of the text; false once any write has failed.
	bool Write(std::string_view text);
	// Flushes the file to the disk and closes it; false when any write, the
	// flush or the close failed.
	bool Finish();

	// The error number of the first failure, 0 while nothing failed.
	int GetError() const { return m_iError; }

private:
	bool Fail();

	int m_iFd = -1;
	int m_iError = 0;
};
