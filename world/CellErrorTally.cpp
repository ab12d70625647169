#include "world/CellErrorTally.h"

#include <cstdint>
#include <vector>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"

namespace
{

struct CountedError
{
	std::string strKind;
	std::string strFirstMessage;
	uint64_t uiCount = 0;
};

// Each thread counts its own job's errors; a handful of kinds at most, so a
// list searched from the front is enough.
struct ThreadTally
{
	bool bOpen = false;
	std::vector<CountedError> vecErrors;
};

thread_local ThreadTally t_tally;

} // namespace

CCellErrorTally::CCellErrorTally()
{
	if (!t_tally.bOpen)
	{
		t_tally.bOpen = true;
		m_bOutermost = true;
	}
}

CCellErrorTally::~CCellErrorTally()
{
	if (!m_bOutermost)
		return;
	// Taken out first, so that a log entry cannot find the tally half written.
	std::vector<CountedError> vecErrors;
	vecErrors.swap(t_tally.vecErrors);
	t_tally.bOpen = false;
	for (const CountedError& error : vecErrors)
	{
		if (error.uiCount == 1)
			CKelvraLog::GetInstance()->Error(error.strFirstMessage);
		else
			CKelvraLog::GetInstance()->Error(error.strFirstMessage +
			                                 FormatString(" (%llu cells)", static_cast<unsigned long long>(error.uiCount)));
	}
}

void LogCellError(const std::string& strKind, const std::string& strMessage)
{
	if (!t_tally.bOpen)
	{
		CKelvraLog::GetInstance()->Error(strMessage);
		return;
	}
	for (CountedError& error : t_tally.vecErrors)
		if (error.strKind == strKind)
		{
			++error.uiCount;
			return;
		}
	t_tally.vecErrors.push_back({strKind, strMessage, 1});
}
