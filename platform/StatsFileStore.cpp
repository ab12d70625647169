/*
 * Keeps the statistics in a small text file and limits how often it is rewritten. Load parses the
 * file and remembers its values; Save compares new values with those and either drops them as
 * unchanged, writes them, or holds them for a later Save or Flush. All writes go through
 * WriteHeld, which clears the held mark only on success, so a failed write is tried again. The
 * format and parse functions are separate from the store and mirror each other line by line.
 */
#include "platform/StatsFileStore.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ParseNumber.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace
{
constexpr std::string_view kHeaderLine = "TavrokStatistics=1";
constexpr std::string_view kStatPrefix = "stat.";
constexpr std::string_view kAchievementPrefix = "achievement.";
constexpr std::string_view kEndPrefix = "end=";

// Parses the sign apart from the digits, since the negative range reaches one further. For
// "-2147483648" the magnitude 2147483648 is allowed and is negated in 64 bits, where it cannot
// overflow, before it is narrowed.
bool ParseSigned32(std::string_view text, int32_t& value)
{
	const bool bNegative = !text.empty() && text.front() == '-';
	if (bNegative)
		text.remove_prefix(1);
	uint32_t magnitude = 0;
	if (!ParseDecimalU32(text, bNegative ? 2147483648u : 2147483647u, magnitude))
		return false;
	value = bNegative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
	return true;
}

// The views point into the contents, which must outlive them. A final newline adds no empty line:
// "a\nb\n" gives two lines, while "a\n\n" gives "a" and an empty one.
std::vector<std::string_view> SplitLines(std::string_view contents)
{
	std::vector<std::string_view> lines;
	while (!contents.empty())
	{
		const size_t end = contents.find('\n');
		std::string_view line = contents.substr(0, end);
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		lines.push_back(line);
		if (end == std::string_view::npos)
			break;
		contents.remove_prefix(end + 1);
	}
	return lines;
}

std::string LineProblem(size_t index, const char* what)
{
	return "line " + std::to_string(index + 1) + " " + what;
}

double PerformanceCounterSeconds()
{
	// A frequency of zero or less gives 0.0 instead of a division by zero.
	const int64_t frequency = QueryPerformanceFrequencyTicks();
	return frequency > 0 ? static_cast<double>(QueryPerformanceCounterTicks()) / static_cast<double>(frequency) : 0.0;
}

class CFileStatsStore : public IStatsStore
{
public:
	explicit CFileStatsStore(StatsFileStoreOptions options)
		: m_options(std::move(options))
	{
		if (!m_options.m_fnNowSeconds)
			m_options.m_fnNowSeconds = PerformanceCounterSeconds;
	}

	bool Load(StatsRecord& record) override
	{
		struct stat st {};
		if (::stat(MapPath(m_options.m_strPath).c_str(), &st) != 0)
		{
			// A missing file or folder is the normal first start, so it yields an empty record and
			// success. Other errors fail the load, so the caller does not take an unreadable file
			// for an empty one.
			if (errno == ENOENT || errno == ENOTDIR)
			{
				record = StatsRecord();
				m_bReadFailureReported = false;
				return true;
			}
			return ReadFailed();
		}
		if (!S_ISREG(st.st_mode))
			return ReadFailed();
		// Size is checked before reading, so an oversized file is treated as damaged and not as
		// unreadable.
		if (static_cast<uint64_t>(st.st_size) > kMaxStatsFileSize)
			return Damaged(record, "it is larger than any statistics file");

		std::string contents;
		if (!ReadWholeFileUpTo(m_options.m_strPath, kMaxStatsFileSize, contents))
			return ReadFailed();
		m_bReadFailureReported = false;

		StatsRecord loaded;
		std::string problem;
		if (!ParseStatsFile(contents, loaded, problem))
			return Damaged(record, problem);
		record = loaded;
		m_lastWritten = loaded;
		m_bLastWrittenKnown = true;
		return true;
	}

	bool Save(const StatsRecord& record) override
	{
		// Values equal to the file's also cancel a held write: with 5 in the file and 6 held back,
		// a Save of 5 leaves nothing to write.
		if (m_bLastWrittenKnown && record == m_lastWritten)
		{
			m_bHeld = false;
			return true;
		}
		m_held = record;
		m_bHeld = true;
		// True here can mean only that the values are held, not that they are in the file.
		return IsWriteDue() ? WriteHeld() : true;
	}

	bool Flush(bool bNow) override
	{
		if (!m_bHeld || !(bNow || IsWriteDue()))
			return true;
		return WriteHeld();
	}

private:
	bool IsWriteDue() const
	{
		// The first write need not wait. After a try at 10.0 seconds, a Save at 10.4 is held, and
		// from 11.0 on a write is due.
		return !m_bWriteTried || m_options.m_fnNowSeconds() - m_dLastWriteSeconds >= kStatsFileWriteIntervalSeconds;
	}

	bool WriteHeld()
	{
		// The time is noted before the outcome is known, so a failing write is also retried only
		// once per interval, not on every Flush.
		m_bWriteTried = true;
		m_dLastWriteSeconds = m_options.m_fnNowSeconds();
		const std::string mapped = MapPath(m_options.m_strPath);
		const size_t slash = mapped.rfind('/');
		// A path without a slash, or with its only slash at the front, has no folder to create.
		if (slash != std::string::npos && slash > 0)
			CreateFolderPath(mapped.substr(0, slash));
		if (!WriteFileAtomically(m_options.m_strPath, FormatStatsFile(m_held)))
		{
			// Only the first failure of a run is reported; a successful write resets the flag.
			if (!m_bWriteFailureReported)
				Report("The statistics could not be written to " + m_options.m_strPath + "; they are tried again.");
			m_bWriteFailureReported = true;
			return false;
		}
		m_bWriteFailureReported = false;
		m_lastWritten = m_held;
		m_bLastWrittenKnown = true;
		m_bHeld = false;
		return true;
	}

	// Reports once until a load finds the file readable or missing again, so repeated requests do
	// not fill the log.
	bool ReadFailed()
	{
		if (!m_bReadFailureReported)
			Report("The statistics file " + m_options.m_strPath + " cannot be read.");
		m_bReadFailureReported = true;
		return false;
	}

	bool Damaged(StatsRecord& record, const std::string& problem)
	{
		// Numbered beside the ones kept before: each may hold values worth
		// recovering by hand.
		const std::string aside = SetPathAside(m_options.m_strPath, ".damaged");
		Report("The statistics file " + m_options.m_strPath + " is damaged (" + problem + "); " +
		       (aside.empty() ? "" : "it is kept as " + aside + " and ") + "the statistics start from zero.");
		record = StatsRecord();
		// The empty record was not read from the file, so the next Save must not be skipped as
		// unchanged.
		m_bLastWrittenKnown = false;
		return true;
	}

	void Report(const std::string& problem) const
	{
		if (m_options.m_fnReportProblem)
			m_options.m_fnReportProblem(problem);
	}

	StatsFileStoreOptions m_options;
	// What the file holds, once known; a Save of the same values writes nothing.
	StatsRecord m_lastWritten;
	// While false, m_lastWritten says nothing about the file and must not be compared.
	bool m_bLastWrittenKnown = false;
	StatsRecord m_held;
	bool m_bHeld = false;
	bool m_bWriteTried = false;
	double m_dLastWriteSeconds = 0.0;
	bool m_bWriteFailureReported = false;
	bool m_bReadFailureReported = false;
};
}

std::unique_ptr<IStatsStore> CreateFileStatsStore(StatsFileStoreOptions options)
{
	return std::make_unique<CFileStatsStore>(std::move(options));
}

std::string FormatStatsFile(const StatsRecord& record)
{
	std::string text(kHeaderLine);
	text += '\n';
	size_t count = 0;
	for (const auto& [name, value] : record.m_mapStats)
	{
		// Skipped names are left out of the count too; otherwise the parser would refuse the whole
		// file.
		if (!IsValidStatName(name.c_str()))
			continue;
		text.append(kStatPrefix).append(name).append("=").append(std::to_string(value)).append("\n");
		++count;
	}
	for (const auto& [name, bAchieved] : record.m_mapAchievements)
	{
		if (!IsValidStatName(name.c_str()))
			continue;
		text.append(kAchievementPrefix).append(name).append(bAchieved ? "=1\n" : "=0\n");
		++count;
	}
	// Two statistics and one achievement end the file with "end=3".
	text.append(kEndPrefix).append(std::to_string(count)).append("\n");
	return text;
}

bool ParseStatsFile(const std::string& contents, StatsRecord& record, std::string& problem)
{
	// Must come first: names are checked below as C strings, and such a check would stop at a zero
	// byte and miss what follows it.
	if (contents.find('\0') != std::string::npos)
	{
		problem = "it holds a zero byte";
		return false;
	}
	const std::vector<std::string_view> lines = SplitLines(contents);
	if (lines.empty() || lines[0] != kHeaderLine)
	{
		problem = "it does not begin with the statistics heading";
		return false;
	}

	// Values collect in a local record and move to the caller only at a valid end line, so a
	// failure leaves the caller's record untouched.
	StatsRecord parsed;
	for (size_t i = 1; i < lines.size(); ++i)
	{
		const std::string_view line = lines[i];
		if (line.starts_with(kEndPrefix))
		{
			uint32_t count = 0;
			// Each accepted line adds exactly one entry, because repeated names are refused, so
			// the map sizes equal the number of lines read.
			if (!ParseDecimalU32(line.substr(kEndPrefix.size()), 0xFFFFFFFFu, count) ||
			    count != parsed.m_mapStats.size() + parsed.m_mapAchievements.size())
			{
				problem = LineProblem(i, "does not count the values above it");
				return false;
			}
			if (i + 1 != lines.size())
			{
				problem = LineProblem(i + 1, "follows the end of the values");
				return false;
			}
			record = std::move(parsed);
			return true;
		}

		const bool bStat = line.starts_with(kStatPrefix);
		if (!bStat && !line.starts_with(kAchievementPrefix))
		{
			problem = LineProblem(i, "is not a statistic or an achievement");
			return false;
		}
		const std::string_view rest = line.substr(bStat ? kStatPrefix.size() : kAchievementPrefix.size());
		const size_t equals = rest.find('=');
		const std::string name(rest.substr(0, equals));
		// A missing '=' must be caught before the value is cut out: npos + 1 wraps to 0 and would
		// take the whole rest as the value.
		if (equals == std::string_view::npos || !IsValidStatName(name.c_str()))
		{
			problem = LineProblem(i, "has no valid name");
			return false;
		}
		const std::string_view value = rest.substr(equals + 1);
		// Names are unique per kind only; a statistic and an achievement may share one.
		if (bStat ? parsed.m_mapStats.count(name) != 0 : parsed.m_mapAchievements.count(name) != 0)
		{
			problem = LineProblem(i, "repeats a name");
			return false;
		}
		if (bStat)
		{
			int32_t number = 0;
			if (!ParseSigned32(value, number))
			{
				problem = LineProblem(i, "has no 32-bit value");
				return false;
			}
			parsed.m_mapStats[name] = number;
		}
		else
		{
			if (value != "0" && value != "1")
			{
				problem = LineProblem(i, "has no achieved flag");
				return false;
			}
			parsed.m_mapAchievements[name] = value == "1";
		}
	}
	// Reached when the lines run out before an end line, as in a file cut short between two lines.
	problem = "its end line is missing";
	return false;
}
