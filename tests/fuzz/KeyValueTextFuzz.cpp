// libFuzzer target for the "Name=value" text reader and its two users, the
// launcher's stored options (the registry stand-in's key files) and the
// launcher's settings file. Any input is walked without a crash or an
// out-of-range access, and:
// - every line holding '=' is visited once, in order, as the text before and
//   after its first '=' (less a closing '\r'), and the pairs written out
//   again as lines are visited the same;
// - the values of a key file hold only valid names and write back to text
//   that reads back to the same values and the same text;
// - the settings always name a usable web server, which reads back the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/LauncherSettings.h"
#include "platform/KeyValueText.h"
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

void CheckWalk(const std::string& text)
{
	const Pairs pairs = Walk(text);
	const std::vector<std::string> lines = LinesWithEquals(text);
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

void CheckRegistryValues(const std::string& text)
{
	const std::map<std::string, uint32_t> values = CRegistryKey::ParseValues(text);
	for (const auto& entry : values)
	{
		if (!CRegistryKey::IsValidValueName(entry.first))
			std::abort();
	}
	const std::string written = CRegistryKey::FormatValues(values);
	const std::map<std::string, uint32_t> again = CRegistryKey::ParseValues(written);
	if (again != values || CRegistryKey::FormatValues(again) != written)
		std::abort();
}

void CheckLauncherSettings(const std::string& text)
{
	const LauncherSettings settings = ParseLauncherSettings(text);
	if (!IsValidWebServer(settings.m_strWebServer))
		std::abort();
	const LauncherSettings again = ParseLauncherSettings("WebServer=" + settings.m_strWebServer + "\n");
	if (again.m_strWebServer != settings.m_strWebServer)
		std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	CheckWalk(text);
	CheckRegistryValues(text);
	CheckLauncherSettings(text);
	return 0;
}
