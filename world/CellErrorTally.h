#pragma once
#include <string>

// An Error that one long job can meet in many cells (a world's generation
// stamping structures over spawn points nobody has registered yet) is
// written once, with the count, rather than once a cell: a log written
// through to disk entry by entry would otherwise hold the job up for minutes.
//
// While a CCellErrorTally is open on a thread, the errors that code on that
// thread reports through LogCellError are counted by kind; when the outermost
// tally closes, each kind is written once, in the order first met: its first
// message, followed by " (N cells)" when it came up more than once. Outside a
// tally LogCellError writes the Error at once. A tally opened inside another
// one counts into the outer one.
class CCellErrorTally
{
public:
	CCellErrorTally();
	~CCellErrorTally();
	CCellErrorTally(const CCellErrorTally&) = delete;
	CCellErrorTally& operator=(const CCellErrorTally&) = delete;

private:
	bool m_bOutermost = false;
};

// strKind groups the messages that differ only in their cell (it is usually
// the message's fixed start); strMessage is the whole Error of this cell.
void LogCellError(const std::string& strKind, const std::string& strMessage);
