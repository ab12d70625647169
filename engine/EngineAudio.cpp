/*
 * Plays sound effects as one-shot Allegro samples and streams one music track at a time through a
 * mixer of its own. A track's stream is opened when the track starts and destroyed when it stops;
 * in between, its MusicInfo record keeps just the path. m_pCurrentMusic is the shared state: it
 * decides whether StartMusic loads or rewinds, and whether a fade has anything to work on.
 */
#include "engine/KelvraEngine.h"

#include "engine/KelvraMusicFade.h"
#include "platform/FileSystem.h"

#include <allegro5/allegro_audio.h>

namespace
{
constexpr size_t kStreamBufferCount = 16;
constexpr unsigned kStreamBufferSamples = 64;
}

void CKelvraEngine::PlaySound(uint32_t sampleHandle, float volume, int side)
{
	// With the effects volume at 0.1, a volume of 0.5 gives 0.05 and the call ends here, before
	// the handle is even looked up.
	const float gain = static_cast<float>(volume * m_dSFXVolume);
	if (gain < 0.1f)
		return;
	ALLEGRO_SAMPLE* pSample = GetSample(sampleHandle);
	if (!pSample)
		return;
	// Side 0 is full left, 2 is full right and any other value is the centre.
	const float pan = side == 0 ? -1.0f : (side == 2 ? 1.0f : 0.0f);
	// With every voice busy Allegro refuses and the effect is dropped.
	al_play_sample(pSample, gain, pan, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void CKelvraEngine::StartMusic(uint32_t musicHandle)
{
	if (m_dMusicVolume < 0.1)
		return;
	// While a track is current, musicHandle is ignored and that track starts again from its
	// beginning. To change tracks, StopMusic has to come first.
	if (!m_pCurrentMusic)
		PlayMusic(musicHandle);
	else if (m_pCurrentMusic->m_pStream)
		al_rewind_audio_stream(m_pCurrentMusic->m_pStream);
	if (m_pMusicMixer)
		al_set_mixer_gain(m_pMusicMixer, static_cast<float>(m_dMusicVolume));
}

void CKelvraEngine::PlayMusic(uint32_t musicHandle)
{
	MusicInfo* pMusic = GetMusicInfo(musicHandle);
	if (!pMusic)
	{
		FatalError("Unable to obtain requested music info object");
		return;
	}
	if (pMusic->m_strPath.empty())
	{
		FatalError("Music info object path information missing");
		return;
	}
	if (!m_pMusicMixer)
	{
		FatalError("Music mixer appears to not be available");
		return;
	}
	pMusic->m_pStream = al_load_audio_stream(MapPath(pMusic->m_strPath).c_str(), kStreamBufferCount,
	                                         kStreamBufferSamples);
	if (!pMusic->m_pStream)
	{
		FatalError("Unable to reinitialise audio stream");
		return;
	}
	al_set_audio_stream_playmode(pMusic->m_pStream, ALLEGRO_PLAYMODE_ONCE);
	// A track started before Run has made the queue is registered by Run instead.
	if (m_pEventQueue)
		al_register_event_source(m_pEventQueue, al_get_audio_stream_event_source(pMusic->m_pStream));
	m_pCurrentMusic = pMusic;
	al_attach_audio_stream_to_mixer(pMusic->m_pStream, m_pMusicMixer);
}

void CKelvraEngine::StopMusic()
{
	if (!m_pCurrentMusic)
		return;
	if (m_pCurrentMusic->m_pStream)
	{
		if (m_pEventQueue)
			al_unregister_event_source(m_pEventQueue, al_get_audio_stream_event_source(m_pCurrentMusic->m_pStream));
		al_detach_audio_stream(m_pCurrentMusic->m_pStream);
		al_destroy_audio_stream(m_pCurrentMusic->m_pStream);
		m_pCurrentMusic->m_pStream = nullptr;
	}
	m_pCurrentMusic = nullptr;
	m_bMusicFading = false;
}

void CKelvraEngine::FadeOutMusic()
{
	if (m_pCurrentMusic)
		m_bMusicFading = true;
}

float CKelvraEngine::GetMusicGain() const
{
	return m_pMusicMixer ? al_get_mixer_gain(m_pMusicMixer) : 0.0f;
}

void CKelvraEngine::StepMusicFade()
{
	if (!m_bMusicFading)
		return;
	// The flag is public: set while no track plays there is nothing to fade,
	// and the receiver must not hear of a fade-out every tick from then on.
	if (!m_pCurrentMusic || !m_pMusicMixer)
	{
		StopMusic();
		// StopMusic returns before it reaches the flag when no track is current, so the flag is
		// cleared here too.
		m_bMusicFading = false;
		return;
	}
	const float gain = NextMusicFadeGain(al_get_mixer_gain(m_pMusicMixer));
	if (IsMusicFadeOver(gain))
	{
		// Stopping comes first so that the callback can start another track: m_pCurrentMusic is
		// null by then, and StartMusic puts back the mixer gain that the fade changed.
		StopMusic();
		if (m_pCallbacks)
			m_pCallbacks->OnMusicFadedOut();
	}
	else
	{
		al_set_mixer_gain(m_pMusicMixer, gain);
	}
}
