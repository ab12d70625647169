#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Base names of the manifest's "sfx/<name>.<extension>" entries, in order.
std::vector<std::string> ReadManifestSoundNames(const std::string& strExtension);

// A private folder for one test program's output, removed by the caller.
std::string MakeScratchFolder(const std::string& strTag);
void RemoveScratchFolder(const std::string& strFolder);

struct WavContents
{
	uint16_t m_uiFormat = 0;
	uint16_t m_uiChannels = 0;
	uint32_t m_uiSampleRate = 0;
	uint16_t m_uiBitsPerSample = 0;
	std::vector<int16_t> m_vecSamples;
};

// Parses a RIFF WAVE file (any chunk order); false when it is malformed.
bool ParseWav(const std::string& strBytes, WavContents& wav);
