#pragma once
#include <string>

// The launcher's own settings, kept in a small "Name=value" file beside the
// user's other configuration.
struct LauncherSettings
{
	// The maker's web server: the versions file and the forum page are paths
	// on it. "http://" or "https://" and a host, without a closing '/'.
	std::string m_strWebServer;
};

// No server of the maker exists yet: a reserved name that never resolves, so
// that the version check fails at once.
constexpr const char* kDefaultWebServer = "http://updates.example.invalid";
constexpr const char* kForumPath = "/forum/";

// <config>/Tavrok/fendrik.ini
std::string GetLauncherSettingsPath();

// An address of the form scheme://host[:port][/path] with scheme http or
// https and no blanks, control characters, '?', '#' or '\'.
bool IsValidWebServer(const std::string& server);

// The settings in the file's text. The last usable web server line names the
// server; without one it is the default. Unusable web server lines give one
// Warning, which names the server used.
LauncherSettings ParseLauncherSettings(const std::string& contents);

// Reads the settings file, writing one with the defaults when there is none.
LauncherSettings LoadLauncherSettings();
