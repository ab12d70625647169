#include "platform/UserFolders.h"

#include "platform/FileSystem.h"
#include "platform/KeyValueText.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace
{
// A real user folders file is well under 4 KB; anything far larger is no
// such file, and is not worth the memory of reading it.
constexpr size_t kMaxUserDirsFileBytes = 64 * 1024;

bool IsAbsolute(const char* szPath)
{
	return szPath && *szPath == '/';
}

// No password entry comes near this size.
constexpr size_t kMaxPasswordEntryBytes = 1024 * 1024;

// A relative home counts as none: the saves would land below whatever folder
// the program was started in.
std::string HomeFolder()
{
	if (const char* home = std::getenv("HOME"); IsAbsolute(home))
		return home;
	return GetHomeFolderOfUser();
}

std::string WithoutTrailingSlash(std::string path)
{
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

// The user folders file's text, read only as a small regular file. Why it
// was refused, as the end of a sentence naming it; empty when it was read or
// is not there (no such file is no problem).
std::string ReadUserDirsFile(const std::string& path, std::string& text)
{
	int error = 0;
	switch (ReadWholeFileUpTo(path, kMaxUserDirsFileBytes, text, error))
	{
	case eSmallFileRead: return {};
	case eSmallFileNotAFile: return "is not a regular file";
	case eSmallFileTooLarge: return "is larger than " + std::to_string(kMaxUserDirsFileBytes) + " bytes";
	case eSmallFileFailed: break;
	}
	if (error == ENOENT || error == ENOTDIR)
		return {};
	return "could not be read (" + DescribeSystemError(error) + ")";
}

// The documents folder of the first XDG_DOCUMENTS_DIR="$HOME/..." line;
// empty when there is none or it is no folder of its own.
std::string DocumentsFromUserDirsText(const std::string& text, const std::string& home)
{
	std::string documents;
	bool bSeen = false;
	ForEachKeyValueLine(text, [&](std::string_view name, std::string_view valueText) {
		if (bSeen || name != "XDG_DOCUMENTS_DIR")
			return;
		bSeen = true;
		std::string value(valueText);
		if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
			value = value.substr(1, value.size() - 2);
		if (value.compare(0, 5, "$HOME") == 0)
			value = home + value.substr(5);
		// A documents entry that points at the home folder itself means the
		// user has no documents folder; fall back to ~/Documents.
		if (IsAbsolute(value.c_str()) && WithoutTrailingSlash(value) != WithoutTrailingSlash(home))
			documents = WithoutTrailingSlash(value);
	});
	return documents;
}
}

std::string GetUserConfigFolder()
{
	if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(config))
		return WithoutTrailingSlash(config);
	const std::string home = HomeFolder();
	return home.empty() ? std::string() : home + "/.config";
}

std::string GetUserDocumentsFolder(std::string* pProblem)
{
	if (pProblem)
		pProblem->clear();
	if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); IsAbsolute(documents))
		return WithoutTrailingSlash(documents);
	const std::string home = HomeFolder();
	if (home.empty())
		return {};
	const std::string path = GetUserConfigFolder() + "/user-dirs.dirs";
	std::string text;
	const std::string refusal = ReadUserDirsFile(path, text);
	const std::string fromFile = DocumentsFromUserDirsText(text, home);
	if (!fromFile.empty())
		return fromFile;
	const std::string fallback = WithoutTrailingSlash(home) + "/Documents";
	if (pProblem && !refusal.empty())
		*pProblem = "The user folders file [" + path + "] " + refusal + "; the documents folder is taken as " + fallback;
	return fallback;
}

std::string GetHomeFolderOfUser(size_t firstBufferBytes)
{
	size_t size = firstBufferBytes;
	if (size == 0)
	{
		const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
		size = suggested > 0 ? static_cast<size_t>(suggested) : 16384;
	}
	for (; size <= kMaxPasswordEntryBytes; size *= 2)
	{
		std::vector<char> buffer(size);
		passwd entry {};
		passwd* pFound = nullptr;
		const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &pFound);
		if (error == ERANGE)
			continue;
		if (error != 0 || !pFound || !IsAbsolute(pFound->pw_dir))
			return {};
		return pFound->pw_dir;
	}
	return {};
}
