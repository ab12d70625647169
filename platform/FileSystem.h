#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Files and folders. A path is a folder the system gave (the documents,
// configuration or program folder) ending at its last '/', followed by the
// game's own parts separated by backslashes, as game code builds them. Every
// function here maps those backslashes to '/' first, so callers pass paths as
// they built them; the system's part is kept byte for byte, since a folder
// name there may itself hold a backslash. A system folder is therefore joined
// to the game's parts with a '/'.

std::string MapPath(const std::string& path);

bool FileExists(const std::string& path);   // a regular file
bool FolderExists(const std::string& path);

// Creates the folder and every missing folder above it. True when the folder
// exists afterwards; false with errno set otherwise (ENOTDIR when a file is
// at its name).
bool CreateFolderPath(const std::string& path);

bool DeleteFilePath(const std::string& path);

// The folder of the running program, ending with a separator.
std::string GetProgramFolder();

// Names (without folder) of the regular files directly inside the folder, in
// the order the system lists them; empty when the folder cannot be read.
std::vector<std::string> ListFolderFiles(const std::string& folder);

// True when the path is a regular file whose last bytes are the ending; reads
// only those bytes, however large the file, and never waits on a pipe or a
// device at the path.
bool FileEndsWith(const std::string& path, const std::string& ending);

// Last-write time in seconds since 1970 UTC; 0 when the file is missing or
// cannot be read.
int64_t GetLastWriteTime(const std::string& path);

// Which file stands at a path: equal for the same file, moved or not within
// its disk, and unequal once it was replaced or written again. Empty (all
// zero) when no regular file is there.
struct FileIdentity
{
	uint64_t m_uDevice = 0;
	uint64_t m_uInode = 0;
	int64_t m_iModifiedNs = 0;
	int64_t m_iSize = 0;

	bool operator==(const FileIdentity&) const = default;
	bool IsEmpty() const { return *this == FileIdentity(); }
};
FileIdentity GetFileIdentity(const std::string& path);

// Whole-file read; false when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents);

enum EReadOpen
{
	eReadOpened,   // the handle reads a regular file
	eReadNotAFile, // a folder, a pipe, a device or a socket is there
	eReadFailed,   // the system refused (error says why; ENOENT when nothing is there)
};

// Opens an existing regular file for reading without ever waiting: a named
// pipe with no writer, a device or a folder at the path (or where a link
// there leads) is refused as soon as it is open, before a byte is read from
// it. The handle reads as any other from there on and is closed across a
// program start; -1 unless eReadOpened, with the system's errno value in
// error for eReadFailed.
int OpenRegularFileForReading(const std::string& path, EReadOpen& result, int& error);

enum ESmallFileRead
{
	eSmallFileRead,
	eSmallFileNotAFile,  // a folder, a pipe, a device or a socket is there
	eSmallFileTooLarge,  // it holds more than the bytes allowed
	eSmallFileFailed,    // the system refused (error says why; ENOENT when nothing is there)
};

// Whole-file read of a file from outside that should be small. It never
// waits (only a regular file is read, opened as OpenRegularFileForReading
// opens one) and reads at most maxBytes + 1 bytes, however large the file is
// or grows while it is read. Contents are untouched unless eSmallFileRead;
// error holds the system's errno value for eSmallFileFailed.
ESmallFileRead ReadWholeFileUpTo(const std::string& path, size_t maxBytes, std::string& contents, int& error);

// The same for a caller that need not know why: false, contents untouched,
// when the path is not a regular file, holds more than maxBytes or cannot be
// read.
bool ReadWholeFileUpTo(const std::string& path, size_t maxBytes, std::string& contents);

// Writes the file through a temporary beside it and a rename, so a reader
// sees either the old or the new contents, never a part. The temporary has a
// name of its own for each write and is created anew, never through a link
// found at that name; the rename replaces whatever is at the final name (a
// link there is replaced itself, the file it points to stays). False with
// errno set when the file could not be written.
//
// A write killed before its rename leaves its temporary, named
// "<name>.<process id>-<number>.tmp"; each write first removes those of its
// own file whose process has ended. Only regular files directly in the
// file's folder are removed (a link or a folder of such a name stays), and
// only among the first kMaxEntriesLookedAtPerWrite entries the folder lists,
// so a folder of a great many entries is cleared over several writes.
bool WriteFileAtomically(const std::string& path, const std::string& contents);
constexpr unsigned kMaxEntriesLookedAtPerWrite = 4096;

// The temporary name beside the file that a writer made whole and renamed
// over it uses: "<name>.<process id>-<number>.tmp", a name of its own for
// each call, which no other writer of this process, nor of another one, picks
// at the same time. In the system's form.
std::string GetTemporaryPathBeside(const std::string& path);

// Removes the file's temporaries whose process has ended, as
// WriteFileAtomically does before each write: a writer killed before its
// rename leaves its temporary for ever.
void RemoveStaleTemporaries(const std::string& path);

// Writes the whole file (replacing a file of that name) and flushes it to the
// disk. Never through a link at its name (ELOOP), nor into a file that has
// another link to it (EMLINK: the file under the other name would change
// too), nor into anything but a regular file; a refused file is left as it
// was. False with errno set when the open, a write, the flush or the close
// failed. Not atomic: callers that must not lose the old contents write
// to a new name and rename.
bool WriteFileDurably(const std::string& path, const std::string& contents);

// The path's last part is a symbolic link (whatever it points to, if
// anything).
bool IsSymbolicLink(const std::string& path);

// Something (a file, a folder, a link, even a broken one) is at the path.
bool PathEntryExists(const std::string& path);

// Renames a file or folder, replacing a file of the new name; false on failure.
bool RenamePath(const std::string& from, const std::string& to);

// Renames a file or folder to path + ending, or when that name is taken to
// path + ending + ".2", ".3" and so on; never replaces anything, so what was
// set aside before stays. Returns the new path (in the caller's form), empty
// when the path could not be renamed.
std::string SetPathAside(const std::string& path, const std::string& ending);

// Moves every entry (file or folder) directly inside fromFolder for which
// shouldMove(name) is true into toFolder under the same name, or when the
// name is taken there under the first free "<name>.2", "<name>.3" and so on.
// Entry names are used as the system lists them, never mapped. Neither
// folder is taken through a link at its own name (the folders above are).
// False when an entry could not be moved, or either folder cannot be opened
// or is such a link.
bool MoveFolderEntries(const std::string& fromFolder, const std::string& toFolder,
                       const std::function<bool(const std::string& name)>& shouldMove);

// Flushes a folder's entries (renames, new files) to the disk.
bool SyncFolder(const std::string& path);

// Deletes a folder with everything in it, or a file; true when nothing is
// left at the path. A link, at the path or inside the folder, is deleted
// itself: what it points to stays. False with errno set otherwise.
bool DeletePathRecursively(const std::string& path);

// Deletes a folder only when it is empty; true when nothing is left at the
// path. False with errno set otherwise (ENOTEMPTY when it holds entries).
bool DeleteEmptyFolder(const std::string& path);

// True when the folder can be listed and fnTest holds for each entry's name
// (as the system lists it); stops at the first for which it does not.
bool EveryFolderEntry(const std::string& folder, const std::function<bool(const std::string& name)>& fnTest);

// The path's last part is a folder another file system is mounted on (or
// bound to): the system refuses to rename it (EBUSY), and a rename between
// it and the folder around it crosses file systems (EXDEV).
bool IsMountPoint(const std::string& path);
