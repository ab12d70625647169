#include "tests/engine/EngineTestSupport.h"

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdlib.h>
#include <unistd.h>

namespace
{
std::string ProcessFolder()
{
	static const std::string s_strFolder = [] {
		const char* base = std::getenv("TMPDIR");
		std::string pattern = std::string(base && *base ? base : "/tmp") + "/kelvra-test-XXXXXX";
		char* made = ::mkdtemp(pattern.data());
		return std::string(made ? made : "/tmp");
	}();
	return s_strFolder;
}

// Every test process logs into a folder of its own, never beside the tests,
// and never waits on a message box or the error screen's pause, however it
// was started.
const bool s_bLogFolderSet = [] {
	::setenv("TAVROK_HEADLESS", "1", 1);
	CKelvraLog::GetInstance()->SetLogFolder(ProcessFolder() + "/logs");
	CKelvraLog::GetInstance()->SetApplicationName("EngineTests");
	return true;
}();
}

std::string MakeTemporaryFolder(const std::string& name)
{
	static int s_iCounter = 0;
	const std::string folder = ProcessFolder() + "/" + name + "-" + std::to_string(++s_iCounter);
	CreateFolderPath(folder);
	return folder;
}

namespace
{
size_t s_uiLogSizeAtTestStart = 0;

std::string ReadWholeLog()
{
	std::string text;
	ReadWholeFile(CKelvraLog::GetInstance()->GetLogFilePath(), text);
	return text;
}

// Notes where the log stands when each test starts, so that a test sees only
// its own entries also when many tests run in one process.
class LogMarker : public ::testing::EmptyTestEventListener
{
	void OnTestStart(const ::testing::TestInfo&) override { s_uiLogSizeAtTestStart = ReadWholeLog().size(); }
};

const bool s_bLogMarkerAdded = [] {
	::testing::UnitTest::GetInstance()->listeners().Append(new LogMarker);
	return true;
}();
}

std::string ReadLogText()
{
	const std::string text = ReadWholeLog();
	return text.size() >= s_uiLogSizeAtTestStart ? text.substr(s_uiLogSizeAtTestStart) : text;
}

bool HasDisplay()
{
	const char* display = std::getenv("DISPLAY");
	return display && *display;
}

std::string UseTemporaryDocumentsFolder()
{
	const std::string folder = MakeTemporaryFolder("documents");
	::setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
	return folder;
}

std::string LongFolder(const std::string& root, size_t length)
{
	std::string folder = root;
	for (char letter = 'a'; folder.size() < length; letter = letter == 'z' ? 'a' : letter + 1)
		folder += "/" + std::string(std::min<size_t>(200, length - folder.size()), letter);
	return folder;
}

std::string UseLongDocumentsFolder(const std::string& root, size_t length)
{
	const std::string folder = LongFolder(root, length);
	::setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
	return folder;
}
