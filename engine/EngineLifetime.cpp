/*
 * Destroys the Allegro objects the engine holds, and keeps the event sources that callers add.
 * Those sources still belong to the callers: the engine stores the pointers and never destroys
 * them.
 */
#include "engine/KelvraEngine.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

CKelvraEngine::CKelvraEngine() = default;

CKelvraEngine::~CKelvraEngine()
{
	if (m_pDisplay)
		al_destroy_display(m_pDisplay);
	if (m_pRenderTimer)
		al_destroy_timer(m_pRenderTimer);
	if (m_pLogicTimer)
		al_destroy_timer(m_pLogicTimer);
	if (m_pEventQueue)
		al_destroy_event_queue(m_pEventQueue);
	for (ALLEGRO_BITMAP* pBitmap : m_vecBitmaps)
		al_destroy_bitmap(pBitmap);
	for (ALLEGRO_SAMPLE* pSample : m_vecSamples)
		al_destroy_sample(pSample);
	for (const std::unique_ptr<MusicInfo>& pMusic : m_vecMusic)
	{
		if (pMusic->m_pStream)
			al_destroy_audio_stream(pMusic->m_pStream);
	}
	if (m_pMusicMixer)
		al_destroy_mixer(m_pMusicMixer);
	for (ALLEGRO_FONT* pFont : m_vecFonts)
	{
		// LoadFont stores a null entry for a font that failed to load.
		if (pFont)
			al_destroy_font(pFont);
	}
}

void CKelvraEngine::RegisterEventSource(ALLEGRO_EVENT_SOURCE* pSource)
{
	if (!pSource)
		return;
	// Kept in the list even when a queue exists, since Run registers the whole list with the
	// queue.
	m_vecExtraEventSources.push_back(pSource);
	if (m_pEventQueue)
		al_register_event_source(m_pEventQueue, pSource);
}

bool CKelvraEngine::IsEventQueueEmpty() const
{
	return !m_pEventQueue || al_is_event_queue_empty(m_pEventQueue);
}

void CKelvraEngine::Flip()
{
	if (m_pDisplay)
		al_flip_display();
}
