// libFuzzer target for the "Name=value" text reader and its two users, the
// launcher's stored options (the registry stand-in's key files) and the
// launcher's settings file. Any input is walked without a crash or an
// out-of-range access, and:
// - every line holding '=' is visited once, in order, as the text before and
//   after its first '=' (less a closing '\r'), and the pairs written out
//   again as lines are visited the same;
// - the values of a key file are those of the lines with a valid name and a
//   32-bit value, a later line of a name winning, and write back to text
//   that reads back to the same values and the same text;
// - the settings name the last usable web server of the text (the default
//   when there is none), which reads back the same, and unusable server
//   lines add one log entry, however many there are.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "launcher/LauncherSettings.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueText.h"
#include "platform/ParseNumber.h"
#include "platform/Registry.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("KeyValueTextFuzz");
	return 0;
}

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Walk(const std::string& text)
{
	Pairs pairs;
	ForEachKeyValueLine(text, [&pairs](std::string_view name, std::string_view value) {
		pairs.emplace_back(name, value);
	});
	return pairs;
}

// The lines that hold '=', each without its line end, found the slow way.
std::vector<std::string> LinesWithEquals(const std::string& text)
{
	std::vector<std::string> lines;
	std::string line;
	for (size_t i = 0; i <= text.size(); ++i)
	{
		if (i < text.size() && text[i] != '\n')
		{
			line += text[i];
			continue;
		}
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.find('=') != std::string::npos)
			lines.push_back(line);
		line.clear();
	}
	return lines;
}

void CheckWalk(const std::string& text, const std::vector<std::string>& lines)
{
	const Pairs pairs = Walk(text);
	if (pairs.size() != lines.size())
		std::abort();
	std::string rewritten;
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		const auto& [name, value] = pairs[i];
		if (name.find('=') != std::string::npos || name + "=" + value != lines[i])
			std::abort();
		// A value may itself end in '\r' (a line ended "\r\r\n"); with a
		// "\r\n" end every pair comes back as it was.
		rewritten += name + "=" + value + "\r\n";
	}
	if (Walk(rewritten) != pairs)
		std::abort();
}

void CheckRegistryValues(const std::string& text, const std::vector<std::string>& lines)
{
	std::map<std::string, uint32_t> expected;
	for (const std::string& line : lines)
	{
		const size_t equals = line.find('=');
		const std::string name = line.substr(0, equals);
		const std::string_view valueText = std::string_view(line).substr(equals + 1);
		uint32_t value = 0;
		if (CRegistryKey::IsValidValueName(name) && ParseDecimalU32(valueText, UINT32_MAX, value))
			expected[name] = value;
	}
	const std::map<std::string, uint32_t> values = CRegistryKey::ParseValues(text);
	if (values != expected)
		std::abort();
	const std::string written = CRegistryKey::FormatValues(values);
	const std::map<std::string, uint32_t> again = CRegistryKey::ParseValues(written);
	if (again != values || CRegistryKey::FormatValues(again) != written)
		std::abort();
}

std::string LogPath()
{
	return MapPath(CKelvraLog::GetInstance()->GetLogFilePath());
}

// The log's size, 0 before its first entry.
off_t LogSize()
{
	struct stat st {};
	return ::stat(LogPath().c_str(), &st) == 0 ? st.st_size : 0;
}

// The entries written to the log from the offset on; each ends in a blank
// line, which no message of the settings holds.
size_t LogEntriesSince(off_t offset)
{
	const off_t size = LogSize();
	if (size <= offset)
		return 0;
	std::string appended(static_cast<size_t>(size - offset), '\0');
	const int file = ::open(LogPath().c_str(), O_RDONLY | O_CLOEXEC);
	if (file < 0 || ::pread(file, appended.data(), appended.size(), offset) != static_cast<ssize_t>(appended.size()))
		std::abort();
	::close(file);
	size_t entries = 0;
	for (size_t at = appended.find("\r\n\r\n"); at != std::string::npos; at = appended.find("\r\n\r\n", at + 4))
		++entries;
	return entries;
}

void CheckLauncherSettings(const std::string& text, const std::vector<std::string>& lines)
{
	std::string expected = kDefaultWebServer;
	bool bUnusable = false;
	for (const std::string& line : lines)
	{
		if (!line.starts_with("WebServer="))
			continue;
		std::string server = line.substr(10);
		while (server.size() > 8 && server.back() == '/')
			server.pop_back();
		if (IsValidWebServer(server))
			expected = server;
		else
			bUnusable = true;
	}
	const off_t logBefore = LogSize();
	const LauncherSettings settings = ParseLauncherSettings(text);
	if (settings.m_strWebServer != expected || !IsValidWebServer(settings.m_strWebServer) ||
	    LogEntriesSince(logBefore) != (bUnusable ? 1u : 0u))
		std::abort();
	const LauncherSettings again = ParseLauncherSettings("WebServer=" + settings.m_strWebServer + "\n");
	if (again.m_strWebServer != settings.m_strWebServer)
		std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	const std::vector<std::string> lines = LinesWithEquals(text);
	CheckWalk(text, lines);
	CheckRegistryValues(text, lines);
	CheckLauncherSettings(text, lines);
	return 0;
}
