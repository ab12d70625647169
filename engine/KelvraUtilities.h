#pragma once
#include <cstdint>
#include <string>
#include <vector>

// printf-style formatting into a string of the length the result needs;
// nothing is ever cut. A format the C library cannot apply gives "".
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Splits at every separator. An empty text leaves the output as it was;
// otherwise the output is replaced by the pieces, empty middle pieces kept
// and an empty last piece dropped ("a,,b" gives a, "", b; "a," gives a).
void SplitString(std::vector<std::string>& out, const std::string& text, char separator);

// lo + Rand() % (hi - lo + 1) in 32-bit arithmetic (a span that wraps to 0
// counts as the whole range); 0 without drawing when hi is 0.
uint32_t RandomInRange(uint32_t lo, uint32_t hi);

// True when the next Rand() is even.
bool RandomBool();

// The user's documents folder without a trailing separator; empty when none.
// It is found once for each set of values of HOME, XDG_DOCUMENTS_DIR and
// XDG_CONFIG_HOME: the user folders file is read again only when one of them
// has changed since the last call. Safe to call from any thread.
std::string GetDocumentsFolder();

// Why the user folders file was refused in finding the documents folder
// GetDocumentsFolder() gives, as a sentence for a Warning; empty when
// nothing was refused. Nothing is logged by the lookup itself: the log's
// own folder is found through it.
std::string GetDocumentsFolderProblem();

// GetDocumentsFolder() + "/My Games\" + name + "\". Creates nothing.
std::string GetHomeFolder(const std::string& name);

// Names of the files in the folder with the extension (all files for an
// empty one), without the folder; sub-folders are never listed. False only
// for an empty folder name.
bool ListFilesWithExtension(const std::string& folder, std::vector<std::string>& out,
                            const std::string& extension);

// Last-write time in seconds since 1970 UTC, 0 when the file cannot be read.
int64_t GetFileModifiedTime(const std::string& path);

// The local time in the C library's asctime layout, without its newline.
std::string TimeToString(int64_t time);
