/*
 * Passes text to standard error by length, without treating it as a format.
 */
#include "platform/StandardError.h"

#include <cstdio>

void WriteToStandardError(const std::string& text)
{
	std::fwrite(text.data(), 1, text.size(), stderr);
	std::fflush(stderr);
}
