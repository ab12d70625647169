#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/CellErrorTally.h"

namespace
{
	// The log entries since the log was `from` characters long, one message
	// each (an entry is a level line, the message line and an empty line).
	std::vector<std::string> MessagesSince(size_t from)
	{
		std::istringstream text(ReadLogText().substr(from));
		std::vector<std::string> vecMessages;
		std::string line;
		while (std::getline(text, line))
		{
			if (line.rfind("Error ", 0) != 0 || !std::getline(text, line))
				continue;
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			vecMessages.push_back(line);
		}
		return vecMessages;
	}

	std::string Mismatch(uint32_t cell)
	{
		return FormatString("Unable to match spawn point ([%u.0.1]) to the list!", cell);
	}

	size_t LogSize() { return ReadLogText().size(); }
}

TEST(CellErrorTally, OutsideATallyEachErrorIsWrittenAtOnce)
{
	const size_t from = LogSize();
	LogCellError("Unable to match spawn point", Mismatch(1));
	LogCellError("Unable to match spawn point", Mismatch(2));
	EXPECT_EQ(MessagesSince(from), (std::vector<std::string>{Mismatch(1), Mismatch(2)}));
}

TEST(CellErrorTally, ATallyWritesEachKindOnceWithItsCountWhenItCloses)
{
	const size_t from = LogSize();
	{
		const CCellErrorTally tally;
		for (uint32_t cell = 0; cell < 5000; ++cell)
			LogCellError("Unable to match spawn point", Mismatch(cell));
		LogCellError("Unable to disable", "Unable to disable this sensor");
		{
			// A tally inside another counts into the outer one.
			const CCellErrorTally inner;
			LogCellError("Unable to match spawn point", Mismatch(9999));
		}
		EXPECT_TRUE(MessagesSince(from).empty()) << "nothing is written before the tally closes";
	}
	EXPECT_EQ(MessagesSince(from),
	          (std::vector<std::string>{Mismatch(0) + " (5001 cells)", "Unable to disable this sensor"}));

	// Closed, the next error is written at once again, and a new tally
	// starts from nothing.
	const size_t after = LogSize();
	LogCellError("Unable to match spawn point", Mismatch(7));
	{
		const CCellErrorTally tally;
		LogCellError("Unable to match spawn point", Mismatch(8));
		LogCellError("Unable to match spawn point", Mismatch(9));
	}
	EXPECT_EQ(MessagesSince(after), (std::vector<std::string>{Mismatch(7), Mismatch(8) + " (2 cells)"}));
}
