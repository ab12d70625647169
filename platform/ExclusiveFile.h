#pragma once
#include <string>
#include <string_view>

// Files the program makes anew, appends to or rewrites, never written
// through a link at their own name: a link planted there would send the
// bytes to a file outside the program's folders. Links among the folders
// above the name are followed, as everywhere else. Paths are in the game's
// form (see MapPath).
// A handle is the system's file descriptor, closed across a program start;
// every failure gives the system's errno value in error.

// Creates a new file for writing. Fails with EEXIST when anything is at the
// name already, a link included (also one that leads nowhere). The handle,
// or -1.
int CreateFileExclusively(const std::string& path, int& error);

// What an open for writing found at the name. A file that has another link
// to it (a second name, perhaps in a folder of the player's) is refused as
// a symbolic link is: writing it would change the file under that name too.
enum EWriteOpen
{
	eWriteOpened,        // the handle writes to a regular file of this one name
	eWriteNameIsLink,    // a symbolic link is at the name; it was left alone
	eWriteHasOtherLinks, // the file has another link to it; it was left alone
	eWriteNotAFile,      // a folder, a pipe or a device is at the name
	eWriteFailed,        // the system refused (error says why)
};

// Opens the regular file at the name for appending, or creates it
// exclusively when nothing is there. Each write is on the disk when it
// returns, so what was written survives the process ending next. The handle
// (-1 unless eWriteOpened) and the result; error is the system's reason (ELOOP
// for a link), EINVAL for an open that is not of a regular file and EMLINK
// for a file with another link to it.
int OpenFileForAppending(const std::string& path, EWriteOpen& result, int& error);

// Opens the file at the name for writing from its start, or creates it when
// nothing is there; refuses what OpenFileForAppending refuses. What the file
// holds stays until the caller writes or truncates it.
int OpenFileForRewriting(const std::string& path, EWriteOpen& result, int& error);

// Creates a new file exclusively, as CreateFileExclusively does, opened as
// OpenFileForAppending opens one. The handle, or -1.
int CreateFileForAppending(const std::string& path, int& error);

// Writes the whole text at the handle's position (the end for an appending
// handle); false, error set, when a write failed.
bool WriteToFile(int handle, std::string_view text, int& error);

// False when the system reported a failure of the last writes on closing.
bool CloseFile(int handle);
