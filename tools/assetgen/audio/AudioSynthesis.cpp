/*
 * Connects the synthesisers to the file writers. Each function fills buffers in memory first and
 * calls its writer only if the name was recognised, so an unknown name returns false before any
 * writing.
 */
#include "tools/assetgen/audio/AudioSynthesis.h"

#include <vector>

#include "tools/assetgen/audio/MusicComposer.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/SampleRecipes.h"
#include "tools/assetgen/audio/WavWriter.h"

namespace
{
// Vorbis variable-bit-rate quality of the music tracks.
constexpr float kMusicQuality = 0.3f;
}

bool WriteSampleWav(const std::string& baseName, const std::string& outputPath)
{
	std::vector<float> vecSamples;
	if (!SynthesiseSample(baseName, vecSamples))
		return false;
	return WriteWav16Mono(outputPath, vecSamples, kSampleRateHz);
}

bool WriteMusicOgg(const std::string& baseName, const std::string& outputPath)
{
	StereoTrack track;
	// The sample rate passed below must be the one the composer renders at.
	if (!ComposeTrack(baseName, track))
		return false;
	return WriteOggVorbisStereo(outputPath, track.m_vecLeft, track.m_vecRight, kMusicSampleRateHz, kMusicQuality);
}
