/*
 * Parses key=value lines into a map and hands it out only when the closing count agrees, so a
 * half-written file reads as empty.
 */
#include "tests/e2e/PlayStatistics.h"

#include "platform/FileSystem.h"

#include <cstdlib>
#include <sstream>

std::map<std::string, int64_t> ReadPlayStatistics(const std::string& documents)
{
	std::string text;
	if (!ReadWholeFile(documents + "/My Games/Tavrok/stats.dat", text))
		return {};
	std::map<std::string, int64_t> statistics;
	size_t lines = 0;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
	{
		const size_t equals = line.find('=');
		if (equals == std::string::npos)
			continue;
		const std::string key = line.substr(0, equals);
		const std::string value = line.substr(equals + 1);
		// Two stat. lines and one achievement. line need end=3; anything after this line is
		// ignored.
		if (key == "end")
			return std::strtoull(value.c_str(), nullptr, 10) == lines ? statistics : std::map<std::string, int64_t>{};
		// "stat.a=7" is stored as a with 7; a repeated key overwrites the value yet counts again
		// below.
		if (key.starts_with("stat."))
			statistics[key.substr(5)] = std::strtoll(value.c_str(), nullptr, 10);
		if (key.starts_with("stat.") || key.starts_with("achievement."))
			++lines;
	}
	return {};
}

int64_t GetPlayStatistic(const std::map<std::string, int64_t>& statistics, const std::string& name)
{
	const auto found = statistics.find(name);
	return found == statistics.end() ? 0 : found->second;
}
