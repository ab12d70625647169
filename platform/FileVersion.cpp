#include "platform/FileVersion.h"

#include "platform/FileSystem.h"
#include "platform/ParseNumber.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{
// "a.b.c.d" of five-digit parts and its closing NUL.
constexpr size_t kMaxVersionTextLength = 4 * 5 + 3;

// Built from two pieces so that this program's own copy of the prefix is not
// one contiguous string that a search of its file would stop at.
const std::string& MarkerPrefix()
{
	static const std::string s_strPrefix = std::string("TAVROK-FILE") + std::string("-VERSION:");
	return s_strPrefix;
}

// The version text after a prefix found at data[at], up to its NUL; false
// when there is no NUL within the longest version text.
bool VersionTextAt(std::string_view data, size_t at, std::string& text)
{
	const size_t start = at + MarkerPrefix().size();
	const size_t limit = std::min(data.size(), start + kMaxVersionTextLength + 1);
	for (size_t i = start; i < limit; ++i)
	{
		if (data[i] == '\0')
		{
			text.assign(data.substr(start, i - start));
			return true;
		}
	}
	return false;
}
}

std::string GetFileVersionMarkerPrefix()
{
	return MarkerPrefix();
}

bool ParseFileVersionText(const std::string& text, FileVersionNumbers& version)
{
	FileVersionNumbers parsed;
	size_t start = 0;
	for (size_t part = 0; part < 4; ++part)
	{
		size_t end = text.find('.', start);
		if (part == 3)
		{
			if (end != std::string::npos)
				return false;
			end = text.size();
		}
		else if (end == std::string::npos)
		{
			return false;
		}
		const std::string_view piece = std::string_view(text).substr(start, end - start);
		uint32_t value = 0;
		if (piece.size() > 5 || !ParseDecimalU32(piece, 65535, value))
			return false;
		parsed.m_aParts[part] = static_cast<uint16_t>(value);
		start = end + 1;
	}
	version = parsed;
	return true;
}

std::string FormatFileVersion(const FileVersionNumbers& version)
{
	return std::to_string(version.m_aParts[0]) + "." + std::to_string(version.m_aParts[1]) + "." +
	       std::to_string(version.m_aParts[2]) + "." + std::to_string(version.m_aParts[3]);
}

bool ReadFileVersion(const std::string& path, FileVersionNumbers& version)
{
	// The program file is read whole: a pipe or a device at its name would
	// hold the launcher or never end.
	EReadOpen result = eReadFailed;
	int error = 0;
	const int fd = OpenRegularFileForReading(path, result, error);
	if (fd < 0)
		return false;
	const std::string& prefix = MarkerPrefix();
	// Each pass keeps the last bytes of the one before, so that a marker cut
	// by a block boundary is still found whole.
	const size_t keep = prefix.size() + kMaxVersionTextLength + 1;
	const size_t blockSize = 1 << 16;
	std::vector<char> buffer(keep + blockSize);
	size_t held = 0;
	bool found = false;
	bool endOfFile = false;
	while (!found && !endOfFile)
	{
		const ssize_t n = ::read(fd, buffer.data() + held, blockSize);
		if (n < 0)
		{
			if (errno == EINTR)
				continue;
			break;
		}
		endOfFile = n == 0;
		held += static_cast<size_t>(n);
		const std::string_view data(buffer.data(), held);
		// A marker whose text may still be cut off is left for the next pass,
		// unless the file has ended.
		const size_t searchEnd = endOfFile ? held : (held > keep ? held - keep : 0);
		size_t at = data.find(prefix);
		while (at != std::string_view::npos && at < searchEnd)
		{
			std::string text;
			FileVersionNumbers parsed;
			if (VersionTextAt(data, at, text) && ParseFileVersionText(text, parsed))
			{
				version = parsed;
				found = true;
				break;
			}
			at = data.find(prefix, at + 1);
		}
		if (held > keep)
		{
			const size_t from = std::max(searchEnd, held - keep);
			std::memmove(buffer.data(), buffer.data() + from, held - from);
			held -= from;
		}
	}
	::close(fd);
	return found;
}
