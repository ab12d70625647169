// libFuzzer target for the map and prefab reader: any input must be read or
// refused without a crash, an out-of-range access or a leak, and whatever the
// reader accepts must write back to text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/KelvraLog.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"

// The reader never raises a message box; the fuzz build links no display.
bool AreMessageBoxesHeadless() { return true; }
void ShowPlatformMessageBox(const std::string&, const std::string&, bool) {}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	const char* folder = std::getenv("TAVROK_FUZZ_LOG_FOLDER");
	CKelvraLog::GetInstance()->SetLogFolder(folder != nullptr ? folder : "/tmp/tavrok-fuzz-logs");
	CKelvraLog::GetInstance()->SetApplicationName("MapFileFuzz");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// Small worlds only: the size limits themselves are covered by the tests.
	constexpr uint64_t kMaxFuzzCells = 1u << 16;
	const std::string_view text(reinterpret_cast<const char*>(data), size);
	CWorldMap world;
	if (!ReadMapText(world, text, MapDimensionsCallback(), nullptr, kMaxFuzzCells))
		return 0;

	const std::string written = WriteMapText(world);
	CWorldMap again;
	if (!ReadMapText(again, written, MapDimensionsCallback(), nullptr, kMaxFuzzCells) || WriteMapText(again) != written)
		std::abort();
	return 0;
}
