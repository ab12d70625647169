#pragma once
#include <string>

struct ALLEGRO_AUDIO_STREAM;

// One music track of the music table. Loading a track only records its path;
// the stream exists only while the track is the current one.
struct MusicInfo
{
	ALLEGRO_AUDIO_STREAM* m_pStream = nullptr;
	std::string m_strPath;
};
