#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

#include "engine/KelvraLog.h"

// The readers never raise a message box; the fuzz builds link no display.
bool AreMessageBoxesHeadless() { return true; }
void ShowPlatformMessageBox(const std::string&, const std::string&, bool) {}

void InitialiseFuzzLog(const std::string& applicationName)
{
	const char* folder = std::getenv("TAVROK_FUZZ_LOG_FOLDER");
	CKelvraLog::GetInstance()->SetLogFolder(folder != nullptr ? folder : "/tmp/tavrok-fuzz-logs");
	CKelvraLog::GetInstance()->SetApplicationName(applicationName);
}
