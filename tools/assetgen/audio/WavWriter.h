#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a 16-bit PCM mono WAV file holding the samples (-1 .. 1;
// values outside are clamped).
std::string EncodeWav16Mono(const std::vector<float>& vecSamples, uint32_t uiSampleRate);

// Writes that file; false when it cannot be written.
bool WriteWav16Mono(const std::string& strPath, const std::vector<float>& vecSamples, uint32_t uiSampleRate);
