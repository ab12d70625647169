// libFuzzer target for the statistics file reader: any input is read or
// refused without a crash or an out-of-range access; a refusal leaves the
// record as it was and says why, and what the reader accepts writes back to
// text that reads back to the same values and the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/StatsFileStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("StatsFileFuzz");
	return 0;
}

namespace
{
// What the record holds before a read, to see that a refusal keeps it.
StatsRecord UntouchedRecord()
{
	StatsRecord record;
	record.m_mapStats["untouched"] = -7;
	record.m_mapAchievements["untouched"] = true;
	return record;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string contents(reinterpret_cast<const char*>(data), size);
	StatsRecord record = UntouchedRecord();
	std::string problem;
	if (!ParseStatsFile(contents, record, problem))
	{
		if (problem.empty() || record != UntouchedRecord())
			std::abort();
		return 0;
	}

	const std::string written = FormatStatsFile(record);
	StatsRecord again = UntouchedRecord();
	std::string problemAgain;
	if (!ParseStatsFile(written, again, problemAgain) || again != record || FormatStatsFile(again) != written)
		std::abort();
	return 0;
}
