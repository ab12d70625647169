// libFuzzer target for the map and prefab reader: any input must be read or
// refused without a crash, an out-of-range access or a leak, and whatever the
// reader accepts must write back to text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzSupport.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("MapFileFuzz");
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
