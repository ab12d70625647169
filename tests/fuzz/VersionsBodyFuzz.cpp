// libFuzzer target for the body parser of the version check: any body gives
// "Unable to check!" (empty only), "Invalid response!" with 0.0.0.0, or four
// numbers from 0 to 2147483647, not all zero, shown as they were parsed and
// parsed again to the same numbers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "launcher/VersionText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitialiseFuzzLog("VersionsBodyFuzz");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string body(reinterpret_cast<const char*>(data), size);
	const LatestVersion latest = InterpretVersionsBody(body);
	switch (latest.m_eState)
	{
	case eLatestUnableToCheck:
		if (!body.empty() || latest.m_aiVersion != VersionNumbers {} || latest.m_strText != "Unable to check!")
			std::abort();
		return 0;
	case eLatestInvalidResponse:
		if (body.empty() || latest.m_aiVersion != VersionNumbers {} || latest.m_strText != "Invalid response!")
			std::abort();
		return 0;
	case eLatestValid:
		break;
	default:
		std::abort();
	}

	bool bAnyNonZero = false;
	for (const int32_t part : latest.m_aiVersion)
	{
		if (part < 0)
			std::abort();
		bAnyNonZero = bAnyNonZero || part != 0;
	}
	if (!bAnyNonZero || latest.m_strText != FormatVersion(latest.m_aiVersion))
		std::abort();
	const LatestVersion again = InterpretVersionsBody(latest.m_strText);
	if (again.m_eState != eLatestValid || again.m_aiVersion != latest.m_aiVersion || again.m_strText != latest.m_strText)
		std::abort();
	return 0;
}
