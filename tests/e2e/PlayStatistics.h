#pragma once
#include <cstdint>
#include <map>
#include <string>

// The play statistics the game keeps between runs in "stats.dat" of its
// home folder under the documents folder, by name ("stat_numberOfBlocksMined").
// Empty while the file is missing or not whole (its closing count line is
// missing or wrong).
std::map<std::string, int64_t> ReadPlayStatistics(const std::string& documents);

// One statistic, 0 when the file does not hold it.
int64_t GetPlayStatistic(const std::map<std::string, int64_t>& statistics, const std::string& name);
