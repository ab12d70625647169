#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Encodes stereo samples (-1 .. 1, both channels the same length) as Ogg
// Vorbis at the given variable-bit-rate quality (-0.1 .. 1.0). The stream's
// serial number is fixed, so equal input gives equal bytes. Empty on failure.
std::string EncodeOggVorbisStereo(const std::vector<float>& vecLeft, const std::vector<float>& vecRight,
                                  uint32_t uiSampleRate, float fQuality);

// Writes that file; false when encoding or writing fails.
bool WriteOggVorbisStereo(const std::string& strPath, const std::vector<float>& vecLeft,
                          const std::vector<float>& vecRight, uint32_t uiSampleRate, float fQuality);
