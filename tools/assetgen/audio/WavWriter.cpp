/*
 * Builds a complete 16-bit mono WAV file in a string, header first and then the clamped samples,
 * with every number above one byte appended low byte first whatever the host's byte order, and
 * passes the finished bytes to WriteFileAtomically.
 */
#include "tools/assetgen/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/FileSystem.h"

namespace
{
void AppendU32(std::string& strOut, uint32_t uiValue)
{
	for (int i = 0; i < 4; ++i)
		strOut.push_back(static_cast<char>((uiValue >> (8 * i)) & 0xFF));
}

void AppendU16(std::string& strOut, uint16_t uiValue)
{
	strOut.push_back(static_cast<char>(uiValue & 0xFF));
	strOut.push_back(static_cast<char>((uiValue >> 8) & 0xFF));
}
}

std::string EncodeWav16Mono(const std::vector<float>& vecSamples, uint32_t uiSampleRate)
{
	const uint32_t uiDataBytes = static_cast<uint32_t>(vecSamples.size() * 2);
	std::string strOut;
	strOut.reserve(44 + uiDataBytes);
	strOut.append("RIFF");
	// The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8:
	// 100 samples (200 data bytes) store 236.
	AppendU32(strOut, 36 + uiDataBytes);
	strOut.append("WAVE");
	strOut.append("fmt ");
	AppendU32(strOut, 16);
	AppendU16(strOut, 1);                 // PCM
	AppendU16(strOut, 1);                 // mono
	AppendU32(strOut, uiSampleRate);
	AppendU32(strOut, uiSampleRate * 2);  // bytes per second
	AppendU16(strOut, 2);                 // bytes per frame
	AppendU16(strOut, 16);                // bits per sample
	strOut.append("data");
	AppendU32(strOut, uiDataBytes);
	for (float fSample : vecSamples)
	{
		const float fClamped = std::clamp(fSample, -1.0f, 1.0f);
		// Scaling by 32767 keeps +1.0 within int16_t; -1.0 becomes -32767.
		const long lValue = std::lround(fClamped * 32767.0f);
		AppendU16(strOut, static_cast<uint16_t>(static_cast<int16_t>(lValue)));
	}
	return strOut;
}

bool WriteWav16Mono(const std::string& strPath, const std::vector<float>& vecSamples, uint32_t uiSampleRate)
{
	return WriteFileAtomically(strPath, EncodeWav16Mono(vecSamples, uiSampleRate));
}
