/*
 * Runs the program's main loop and draws its frames. Run needs the display, rates and callbacks
 * that Initialise sets; it makes the timers and the queue, then hands each translated Allegro
 * event to CKelvraEventLoop. The loop reaches back into the engine through CKelvraEngineLoopHost,
 * which forwards the calls for frames, animations, fades and timing. Setting m_bQuit ends it.
 */
#include "engine/KelvraEngine.h"

#include "engine/KelvraEventLoop.h"
#include "engine/KelvraEventTranslation.h"
#include "engine/KelvraFrameRateOverlay.h"

// Lends the engine's services to the event loop.
class CKelvraEngineLoopHost final : public IKelvraLoopHost
{
public:
	explicit CKelvraEngineLoopHost(CKelvraEngine& engine) : m_engine(engine) {}

	bool IsEventQueueEmpty() override { return m_engine.IsEventQueueEmpty(); }
	double GetTime() override { return al_get_time(); }
	void RecordTickDuration(double seconds) override { m_engine.RecordTickDuration(seconds); }
	void AdvanceAnimations() override { m_engine.AdvanceAnimations(); }
	void StepMusicFade() override { m_engine.StepMusicFade(); }
	void RenderFrame() override { m_engine.RenderFrame(); }
	void StopMusic() override { m_engine.StopMusic(); }

private:
	// A plain reference: the host must not outlive the engine. Run keeps it as a local for that
	// reason.
	CKelvraEngine& m_engine;
};

bool CKelvraEngine::Run()
{
	// The rates are divisors for the timer periods below, so zero has to be refused first.
	if (m_uiFramesPerSecond == 0 || m_uiTicksPerSecond == 0 || !m_pCallbacks)
		return false;

	if (!m_pRenderTimer)
		m_pRenderTimer = al_create_timer(1.0 / static_cast<double>(m_uiFramesPerSecond));
	if (!m_pLogicTimer)
		m_pLogicTimer = al_create_timer(1.0 / static_cast<double>(m_uiTicksPerSecond));

	if (!m_pEventQueue)
		m_pEventQueue = al_create_event_queue();
	if (!m_pEventQueue || !m_pRenderTimer || !m_pLogicTimer)
	{
		FatalError("Failed to create event_queue!");
		return false;
	}

	al_register_event_source(m_pEventQueue, al_get_display_event_source(m_pDisplay));
	al_register_event_source(m_pEventQueue, al_get_timer_event_source(m_pRenderTimer));
	al_register_event_source(m_pEventQueue, al_get_timer_event_source(m_pLogicTimer));
	al_register_event_source(m_pEventQueue, al_get_keyboard_event_source());
	al_register_event_source(m_pEventQueue, al_get_mouse_event_source());
	// Sources and music added before the queue existed could not register themselves, so they are
	// caught up here. Later ones register on their own.
	for (ALLEGRO_EVENT_SOURCE* pSource : m_vecExtraEventSources)
		al_register_event_source(m_pEventQueue, pSource);
	if (m_pCurrentMusic && m_pCurrentMusic->m_pStream)
		al_register_event_source(m_pEventQueue, al_get_audio_stream_event_source(m_pCurrentMusic->m_pStream));

	ClearScreen(kColourBlack);
	Flip();
	// The timers start last, so that no ticks pile up in the queue during the set-up.
	al_start_timer(m_pLogicTimer);
	al_start_timer(m_pRenderTimer);

	CKelvraEngineLoopHost host(*this);
	CKelvraEventLoop loop(host, *m_pCallbacks);
	// The flag is read between passes, so a quit request lets the current pass finish.
	while (!m_bQuit)
	{
		ALLEGRO_EVENT event;
		al_wait_for_event(m_pEventQueue, &event);
		loop.RunPass(TranslateAllegroEvent(event, m_pRenderTimer, m_pLogicTimer));
	}

	al_stop_timer(m_pRenderTimer);
	al_stop_timer(m_pLogicTimer);
	// Close is called only after the loop has run; the early returns above skip it.
	m_pCallbacks->Close();
	return true;
}

void CKelvraEngine::RenderFrame()
{
	const double start = al_get_time();
	ClearScreen(kColourBlack);
	m_pCallbacks->Render(this);

	if (m_bShowFrameRate)
	{
		// This frame is not finished yet, so the time added is that of the previous one.
		m_statistics.AddFrameDuration(m_dLastRenderTime, m_uiFramesPerSecond);
		const uint32_t average = m_statistics.GetAverageFrameRate();
		const uint32_t longestTick = m_statistics.GetMaxTickTime();
		DrawFrameRateOverlay(*this, IsFrameRateBelowTarget(average, m_uiFramesPerSecond),
		                     IsTickOverrun(longestTick, m_uiTicksPerSecond), CapOverlayFrameRate(average),
		                     longestTick);
	}

	Flip();
	// Taken after Flip, so the time includes the overlay and any wait inside the flip.
	m_dLastRenderTime = al_get_time() - start;
}

void CKelvraEngine::RecordTickDuration(double seconds)
{
	if (m_bShowFrameRate)
		m_statistics.AddTickDuration(seconds, m_uiTicksPerSecond);
}
