/*
 * Helpers shared by the audio tests: they list the sounds named in the manifest, manage a scratch
 * folder and take a WAV file apart. The sound names come without folder and extension, ready to be
 * passed to the synthesis functions and to be joined to a scratch folder path. The WAV parser
 * walks the chunks of a file held in memory and checks the header fields against each other before
 * it accepts the samples.
 */
#include "tests/tools/audio/AudioTestSupport.h"

#include "tools/assetgen/Manifest.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

std::vector<std::string> ReadManifestSoundNames(const std::string& strExtension)
{
	// The build also bakes the source folder in, for runs outside the test
	// driver's environment.
	const char* pszSource = std::getenv("TAVROK_SOURCE_DIR");
	const std::string strManifest = std::string(pszSource ? pszSource : TAVROK_TEST_SOURCE_DIR) + "/data/assets/manifest.txt";
	std::vector<ManifestEntry> vecEntries;
	std::string strError;
	// The result is not checked here; a manifest that cannot be opened shows up as an empty list,
	// so callers must test for that.
	ReadManifest(strManifest, vecEntries, strError);
	std::vector<std::string> vecNames;
	for (const ManifestEntry& entry : vecEntries)
	{
		// Cuts off "sfx/" and the dot with the extension. "sfx/track01.ogg" has 15 characters, so
		// 15 - 4 - 3 - 1 = 7 are kept: "track01".
		if (entry.strPath.rfind("sfx/", 0) == 0 && ManifestExtension(entry.strPath) == "." + strExtension &&
		    !ManifestBaseName(entry.strPath).empty())
			vecNames.push_back(entry.strPath.substr(4, entry.strPath.size() - 4 - strExtension.size() - 1));
	}
	return vecNames;
}

// The tag separates suites within one program and the process id separates programs. The trailing
// slash lets callers append a file name directly.
std::string MakeScratchFolder(const std::string& strTag)
{
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("tavrok-" + strTag + "-" + std::to_string(::getpid()));
	std::filesystem::create_directories(folder);
	return folder.string() + "/";
}

// The error_code overload does not throw, so a failed clean-up cannot break a test.
void RemoveScratchFolder(const std::string& strFolder)
{
	std::error_code error;
	std::filesystem::remove_all(strFolder, error);
}

namespace
{
// WAV numbers are little-endian, so it starts at the highest byte: 01 02 00 00 gives 0x0201, or
// 513. The cast to uint8_t stops bytes from 0x80 up being sign-extended. The caller makes sure
// that four bytes are there.
uint32_t ReadU32(const std::string& strBytes, size_t uiAt)
{
	uint32_t uiValue = 0;
	for (int i = 3; i >= 0; --i)
		uiValue = (uiValue << 8) | static_cast<uint8_t>(strBytes[uiAt + static_cast<size_t>(i)]);
	return uiValue;
}

uint16_t ReadU16(const std::string& strBytes, size_t uiAt)
{
	return static_cast<uint16_t>(static_cast<uint8_t>(strBytes[uiAt]) | (static_cast<uint8_t>(strBytes[uiAt + 1]) << 8));
}
}

// On failure, wav may already hold some of the fields.
bool ParseWav(const std::string& strBytes, WavContents& wav)
{
	if (strBytes.size() < 12 || strBytes.compare(0, 4, "RIFF") != 0 || strBytes.compare(8, 4, "WAVE") != 0)
		return false;
	// The RIFF size leaves out the first 8 bytes: a file of 48 bytes must state 40.
	if (ReadU32(strBytes, 4) != strBytes.size() - 8)
		return false;
	bool bFormat = false, bData = false;
	size_t uiAt = 12;
	while (uiAt + 8 <= strBytes.size())
	{
		const std::string strId = strBytes.substr(uiAt, 4);
		const uint32_t uiSize = ReadU32(strBytes, uiAt + 4);
		const size_t uiBody = uiAt + 8;
		if (uiBody + uiSize > strBytes.size())
			return false;
		if (strId == "fmt " && uiSize >= 16)
		{
			wav.m_uiFormat = ReadU16(strBytes, uiBody);
			wav.m_uiChannels = ReadU16(strBytes, uiBody + 2);
			wav.m_uiSampleRate = ReadU32(strBytes, uiBody + 4);
			wav.m_uiBitsPerSample = ReadU16(strBytes, uiBody + 14);
			const uint32_t uiByteRate = ReadU32(strBytes, uiBody + 8);
			const uint16_t uiAlign = ReadU16(strBytes, uiBody + 12);
			// For mono 16-bit sound at 44100 Hz, the block size must be 2 and the byte rate 88200.
			if (uiAlign != wav.m_uiChannels * wav.m_uiBitsPerSample / 8 || uiByteRate != wav.m_uiSampleRate * uiAlign)
				return false;
			bFormat = true;
		}
		else if (strId == "data")
		{
			// The samples can only be read once the format is known, so a data chunk before "fmt "
			// is refused.
			if (!bFormat || wav.m_uiBitsPerSample != 16 || uiSize % 2 != 0)
				return false;
			wav.m_vecSamples.resize(uiSize / 2);
			for (size_t i = 0; i < wav.m_vecSamples.size(); ++i)
				wav.m_vecSamples[i] = static_cast<int16_t>(ReadU16(strBytes, uiBody + 2 * i));
			bData = true;
		}
		// Chunks start at even offsets: a chunk of 3 bytes is followed by one padding byte that
		// its size does not count.
		uiAt = uiBody + uiSize + (uiSize & 1);
	}
	return bFormat && bData;
}
