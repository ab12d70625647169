/*
 * Finds, reads and checks the launcher's settings file, whose one known setting is the web server.
 * LoadLauncherSettings passes the file's text to ParseLauncherSettings, which starts from the
 * default server and takes over each value that IsValidWebServer accepts. Without a usable file it
 * parses an empty text, which gives the default with no Warning about the setting.
 */
#include "launcher/LauncherSettings.h"

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueText.h"
#include "platform/UserFolders.h"

#include <sys/stat.h>

namespace
{
constexpr const char* kWebServerName = "WebServer";
constexpr size_t kMaxSettingsFileSize = 64 * 1024;

std::string DefaultSettingsText()
{
	return std::string("; Fendrik settings\n") + kWebServerName + "=" + kDefaultWebServer + "\n";
}
}

std::string GetLauncherSettingsPath()
{
	const std::string config = GetUserConfigFolder();
	return config.empty() ? std::string() : config + "/Tavrok/fendrik.ini";
}

bool IsValidWebServer(const std::string& server)
{
	size_t hostStart = 0;
	if (server.starts_with("http://"))
		hostStart = 7;
	else if (server.starts_with("https://"))
		hostStart = 8;
	else
		return false;
	// The length test comes first, since server[hostStart] needs a character after the scheme.
	if (server.size() <= hostStart || server.size() > 512 || server[hostStart] == '/' || server.back() == '/')
		return false;
	for (const char c : server)
	{
		// Plain char may be signed; the cast puts bytes from 0x80 up above 0x7F, so non-ASCII text
		// is refused.
		const unsigned char u = static_cast<unsigned char>(c);
		if (u <= 0x20 || u >= 0x7F || c == '?' || c == '#' || c == '\\' || c == '"' || c == '\'')
			return false;
	}
	return true;
}

LauncherSettings ParseLauncherSettings(const std::string& contents)
{
	LauncherSettings settings;
	settings.m_strWebServer = kDefaultWebServer;
	// One Warning however many lines are unusable: every log entry is written
	// through to the disk, and the file may hold thousands of such lines.
	bool bUnusableSeen = false;
	ForEachKeyValueLine(contents, [&settings, &bUnusableSeen](std::string_view name, std::string_view valueText) {
		if (name != kWebServerName)
			return;
		std::string value(valueText);
		while (value.size() > 8 && value.back() == '/')
			value.pop_back();
		if (IsValidWebServer(value))
			settings.m_strWebServer = value;
		else
			bUnusableSeen = true;
	});
	if (bUnusableSeen)
		CKelvraLog::GetInstance()->Warning("The launcher setting " + std::string(kWebServerName) +
		                                   " is not an http or https address; using " + settings.m_strWebServer);
	return settings;
}

LauncherSettings LoadLauncherSettings()
{
	const std::string path = GetLauncherSettingsPath();
	if (path.empty())
		return ParseLauncherSettings({});
	struct stat st {};
	if (::stat(path.c_str(), &st) == 0)
	{
		std::string contents;
		if (ReadWholeFileUpTo(path, kMaxSettingsFileSize, contents))
			return ParseLauncherSettings(contents);
		// An existing file that cannot be read is left as it is; the defaults are written only
		// when stat fails.
		CKelvraLog::GetInstance()->Warning("Unable to read the launcher settings file " + path);
	}
	else
	{
		CreateFolderPath(path.substr(0, path.rfind('/')));
		WriteFileAtomically(path, DefaultSettingsText());
	}
	return ParseLauncherSettings({});
}
