#pragma once
#include <cstddef>
#include <string>

// How often the part stands in the text, each time after the end of the one
// before.
inline size_t CountOccurrences(const std::string& text, const std::string& part)
{
	size_t count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		++count;
	return count;
}

// The log as the test program's support reads it: each program links one
// reader, the engine tests' (this test's part of the log) or the world
// generation tests' (all of it).
std::string ReadLogText();

// How often the log, as ReadLogText gives it, holds the text.
inline size_t CountInLog(const std::string& text)
{
	return CountOccurrences(ReadLogText(), text);
}
