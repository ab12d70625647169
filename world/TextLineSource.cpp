/*
 * Reads saved text line by line, from memory or from a file, and opens such files under a size
 * limit with a distinct result for each kind of failure. A successful open hands over a stream
 * that the file source can own; that source slides a window over one buffer and refills it when no
 * complete line is left. Both sources drop the line feed and one carriage return, count lines, and
 * report an overlong line once with empty text. A line is a view, not a copy: the file source's
 * next call may overwrite it.
 */
#include "world/TextLineSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/KelvraUtilities.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSystem.h"

namespace
{
// Takes off one carriage return at most, so a line ending in two keeps the first.
std::string_view TrimCarriageReturn(std::string_view line)
{
	if (!line.empty() && line.back() == '\r')
		line.remove_suffix(1);
	return line;
}
}

CMemoryLineSource::CMemoryLineSource(std::string_view text, size_t maxLineLength)
	: m_Text(text), m_uMaxLineLength(maxLineLength)
{
}

bool CMemoryLineSource::NextLine(std::string_view& line, bool& bTooLong)
{
	bTooLong = false;
	// A text that ends in a line feed gives no extra empty line: "a\n" is one line, "a\n\n" is
	// two.
	if (m_uPos >= m_Text.size())
		return false;
	const size_t end = m_Text.find('\n', m_uPos);
	const size_t stop = end == std::string_view::npos ? m_Text.size() : end;
	line = TrimCarriageReturn(m_Text.substr(m_uPos, stop - m_uPos));
	if (line.size() > m_uMaxLineLength)
	{
		bTooLong = true;
		line = std::string_view();
	}
	m_uPos = end == std::string_view::npos ? m_Text.size() : end + 1;
	++m_uLineNumber;
	return true;
}

CFileLineSource::CFileLineSource(FilePointer file, size_t maxLineLength)
	: m_File(std::move(file)), m_uMaxLineLength(maxLineLength)
{
	if (m_File && std::fseek(m_File.get(), 0, SEEK_END) == 0)
	{
		// A failed ftell gives -1, which becomes 0, the value for an unknown length.
		const long length = std::ftell(m_File.get());
		m_uLength = length > 0 ? static_cast<uint64_t>(length) : 0;
	}
	// Measuring the length moved the read position, so it goes back to the start. Without a file,
	// the end flag makes NextLine return false before it reaches fread.
	if (m_File)
		std::fseek(m_File.get(), 0, SEEK_SET);
	else
		m_bEof = true;
	// A whole acceptable line (with its carriage return) must fit beside
	// the rest of a piece.
	m_vecBuffer.resize(std::max(kChunk, maxLineLength + 2));
}

bool CFileLineSource::NextLine(std::string_view& line, bool& bTooLong)
{
	bTooLong = false;
	for (;;)
	{
		const char* pBegin = m_vecBuffer.data() + m_uStart;
		const size_t available = m_uEnd - m_uStart;
		const char* pFeed = static_cast<const char*>(std::memchr(pBegin, '\n', available));
		if (m_bSkipping)
		{
			// The rest of an overlong line already reported, up to its
			// line feed.
			const size_t skipped = pFeed != nullptr ? static_cast<size_t>(pFeed - pBegin) + 1 : available;
			m_uStart += skipped;
			m_uConsumed += skipped;
			m_bSkipping = pFeed == nullptr;
			// Past the line feed the buffer may already hold the next line, so it is searched
			// again before any refill.
			if (!m_bSkipping)
				continue;
		}
		else if (pFeed != nullptr || (m_bEof && available != 0))
		{
			// At the end of the file, leftover bytes count as a last line without a line feed.
			const size_t length = pFeed != nullptr ? static_cast<size_t>(pFeed - pBegin) : available;
			line = TrimCarriageReturn(std::string_view(pBegin, length));
			const size_t consumed = pFeed != nullptr ? length + 1 : length;
			m_uStart += consumed;
			m_uConsumed += consumed;
			if (line.size() > m_uMaxLineLength)
			{
				bTooLong = true;
				line = std::string_view();
			}
			++m_uLineNumber;
			return true;
		}
		else if (available > m_uMaxLineLength + 1)
		{
			// Longer than any line accepted even without a carriage return:
			// reported now and skipped, never held.
			m_uStart = m_uEnd;
			// With a limit of 10, 11 bytes without a line feed may still be 10 and a carriage
			// return; 12 cannot be accepted whatever follows.
			m_uConsumed += available;
			m_bSkipping = true;
			bTooLong = true;
			line = std::string_view();
			++m_uLineNumber;
			return true;
		}
		if (m_bEof)
			return false;
		// At most the limit plus one byte is unread here, and the buffer holds at least the limit
		// plus two, so fread has room for a byte or more. With no room it would return 0 and be
		// taken for the end.
		std::memmove(m_vecBuffer.data(), m_vecBuffer.data() + m_uStart, m_uEnd - m_uStart);
		m_uEnd -= m_uStart;
		m_uStart = 0;
		const size_t read = std::fread(m_vecBuffer.data() + m_uEnd, 1, m_vecBuffer.size() - m_uEnd, m_File.get());
		m_uEnd += read;
		// A short read is not the end; only a read of nothing is.
		m_bEof = read == 0;
	}
}

namespace
{
// What an open that gave no handle tells a load.
ESavedFileOpen RefusedOpen(EReadOpen result, int error)
{
	// The error number counts only together with eReadFailed; other results end as eUnreadable.
	if (result == eReadFailed && error == ENOENT)
		return ESavedFileOpen::eMissing;
	if (result == eReadFailed && (error == EACCES || error == EPERM))
		return ESavedFileOpen::eNotPermitted;
	return ESavedFileOpen::eUnreadable;
}
}

ESavedFileOpen OpenSavedFile(const std::string& path, uint64_t maxBytes, FilePointer& file)
{
	// Emptied first, so that a failed open leaves the caller without a file.
	file.reset();
	// A slot's folder may be a link to a folder of the player's, where a pipe
	// or a device at a saved file's name would hold the load or never end it.
	EReadOpen result = eReadFailed;
	int error = 0;
	const int handle = OpenRegularFileForReading(path, result, error);
	if (handle < 0)
		return RefusedOpen(result, error);
	// Once fdopen succeeds the stream owns the handle, and the failure returns below close both
	// through FilePointer. When it fails the handle is still open and must be closed by hand.
	FilePointer opened(::fdopen(handle, "rb"));
	if (!opened)
	{
		CloseFile(handle);
		return ESavedFileOpen::eUnreadable;
	}
	if (std::fseek(opened.get(), 0, SEEK_END) != 0)
		return ESavedFileOpen::eUnreadable;
	const long length = std::ftell(opened.get());
	if (length < 0 || std::fseek(opened.get(), 0, SEEK_SET) != 0)
		return ESavedFileOpen::eUnreadable;
	// A file of exactly maxBytes passes. The length is known not to be negative by now, so the
	// cast keeps its value.
	if (static_cast<uint64_t>(length) > maxBytes)
		return ESavedFileOpen::eTooLarge;
	file = std::move(opened);
	return ESavedFileOpen::eOpened;
}

std::string DescribeAtLine(std::string_view fileName, uint64_t line, std::string_view message)
{
	return std::string(fileName) + " line " + std::to_string(line) + ": " + std::string(message);
}

std::string DescribeSavedFileOpenFailure(ESavedFileOpen result, std::string_view what, const std::string& path,
                                         uint64_t maxBytes)
{
	std::string reason;
	switch (result)
	{
	case ESavedFileOpen::eOpened: reason = "it opened"; break;
	case ESavedFileOpen::eMissing: reason = "it does not exist"; break;
	case ESavedFileOpen::eNotPermitted: reason = "permission denied"; break;
	case ESavedFileOpen::eUnreadable: reason = "it is not a readable file"; break;
	case ESavedFileOpen::eTooLarge:
		reason = FormatString("it is larger than the %llu bytes the game writes at most",
		                      static_cast<unsigned long long>(maxBytes));
		break;
	}
	return "Unable to open the " + std::string(what) + " " + path + ": " + reason;
}
