#pragma once
#include <cstddef>
#include <string>

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the XDG user-dirs
// file's entry, else ~/Documents. No trailing separator; empty when no home
// folder is known. Nothing is created. Only an absolute folder is taken from
// a variable; a relative $HOME counts as none, and the home folder is then
// the password database's.
// The user-dirs file comes from outside: it is read only as a regular file
// of at most 64 KB and never waited on. One that is there but refused (a
// pipe, a device, a folder, too large, unreadable) counts as a missing one,
// and *pProblem, when given, gets a sentence for a Warning saying so; it is
// empty when nothing was refused (no file at all is no problem).
std::string GetUserDocumentsFolder(std::string* pProblem = nullptr);

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config, each
// taken only when absolute, as for the documents folder. No trailing
// separator; empty when no home folder is known.
std::string GetUserConfigFolder();

// The home folder the password database gives this user; empty when it
// names none, or no absolute one. The system's suggested size for an entry
// is only a start (an entry from a directory service can be longer): the
// lookup's buffer, firstBufferBytes to begin with (0: the suggested size),
// doubles while the entry does not fit, up to a megabyte.
std::string GetHomeFolderOfUser(size_t firstBufferBytes = 0);
