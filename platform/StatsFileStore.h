#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/StatsClient.h"

// A statistics store in one text file of our own, kept between runs:
//
//   TavrokStatistics=1
//   stat.<name>=<signed decimal>
//   achievement.<name>=0 or 1
//   end=<number of stat and achievement lines>
//
// The closing count tells a whole file from one cut short. Every write
// replaces the file atomically (through a temporary beside it and a rename),
// so a reader finds the old values or the new ones, never a mix.
//
// Values change many times a second in play, so the store writes at most
// about once a second: a Save within a second of the last write is held
// back and goes out with a later Save or Flush, and Flush(true) writes at
// once (the client's shut-down).
//
// A missing file is an empty record. A damaged one (not in the form above,
// a value out of range, larger than kMaxStatsFileSize) is reported, kept aside
// as <path>.damaged (<path>.damaged.2 and so on beside earlier ones) so the
// next write does not destroy it, and read as an empty record: the statistics
// start from zero. A file that exists but
// cannot be read makes Load fail and is left alone.
struct StatsFileStoreOptions
{
	// Backslashes allowed, as everywhere in the game's paths. The folder is
	// created with the first write.
	std::string m_strPath;
	// Told of a damaged file and of the first of a run of failed writes, in
	// words fit for the log. May be empty.
	std::function<void(const std::string& problem)> m_fnReportProblem;
	// A steady clock in seconds; empty for the performance counter.
	std::function<double()> m_fnNowSeconds;
};

std::unique_ptr<IStatsStore> CreateFileStatsStore(StatsFileStoreOptions options);

// No file of ours comes near this; a larger one is damaged.
constexpr size_t kMaxStatsFileSize = 256 * 1024;
// The least time between two writes of the file.
constexpr double kStatsFileWriteIntervalSeconds = 1.0;

// The file's text for a record and back. Parsing fails (record untouched,
// the reason in problem) for any text that is not a whole file of ours.
std::string FormatStatsFile(const StatsRecord& record);
bool ParseStatsFile(const std::string& contents, StatsRecord& record, std::string& problem);
