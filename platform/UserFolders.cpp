#include "platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace
{
std::string HomeFolder()
{
	if (const char* home = std::getenv("HOME"); home && *home)
		return home;
	if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
		return pw->pw_dir;
	return {};
}

std::string WithoutTrailingSlash(std::string path)
{
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file.
std::string DocumentsFromUserDirsFile(const std::string& configFolder, const std::string& home)
{
	std::ifstream in(configFolder + "/user-dirs.dirs");
	std::string line;
	const std::string key = "XDG_DOCUMENTS_DIR=";
	while (std::getline(in, line))
	{
		if (line.compare(0, key.size(), key) != 0)
			continue;
		std::string value = line.substr(key.size());
		if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
			value = value.substr(1, value.size() - 2);
		if (value.compare(0, 5, "$HOME") == 0)
			value = home + value.substr(5);
		if (value.empty() || value.front() != '/')
			return {};
		// A documents entry that points at the home folder itself means the
		// user has no documents folder; fall back to ~/Documents.
		if (WithoutTrailingSlash(value) == WithoutTrailingSlash(home))
			return {};
		return WithoutTrailingSlash(value);
	}
	return {};
}
}

std::string GetUserConfigFolder()
{
	if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
		return WithoutTrailingSlash(config);
	const std::string home = HomeFolder();
	return home.empty() ? std::string() : home + "/.config";
}

std::string GetUserDocumentsFolder()
{
	if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents == '/')
		return WithoutTrailingSlash(documents);
	const std::string home = HomeFolder();
	if (home.empty())
		return {};
	const std::string fromFile = DocumentsFromUserDirsFile(GetUserConfigFolder(), home);
	if (!fromFile.empty())
		return fromFile;
	return WithoutTrailingSlash(home) + "/Documents";
}
