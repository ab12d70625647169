#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kMusicSampleRateHz = 44100;

struct StereoTrack
{
	std::vector<float> m_vecLeft;
	std::vector<float> m_vecRight;
};

// Composes and renders the named music track ("track01" .. "track05"): a
// finite composition of a minute or two in sections, ending on its tonic chord
// with a fade. False when the name is not a track.
bool ComposeTrack(const std::string& strName, StereoTrack& track);

std::vector<std::string> ListTrackNames();
