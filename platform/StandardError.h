#pragma once
#include <string>

// Writes the text to standard error as it stands and flushes it: the last
// place left to say something when no file can be written.
void WriteToStandardError(const std::string& text);
