#pragma once
#include <string>

// Sends the log of a fuzz run to its own folder.
void InitialiseFuzzLog(const std::string& applicationName);
