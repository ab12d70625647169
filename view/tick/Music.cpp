// The music rotation: day tracks by day, night tracks by night, one after the
// other; a change of time of day fades the playing track out.
#include "engine/KelvraEngine.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"

void CIsometricView::UpdateMusic()
{
	if (m_bMusicPlaying)
		return;
	const GameResources& resources = GetResources();
	const std::vector<uint32_t>& tracks = m_bDaytime ? resources.m_vecDayMusic : resources.m_vecNightMusic;
	// Without tracks there is nothing to rotate through.
	if (tracks.empty())
		return;
	uint32_t& index = m_bDaytime ? m_uiDayTrack : m_uiNightTrack;
	if (++index > tracks.size())
		index = 1;
	StartMusicTrack(tracks[index - 1]);
	// Also when the engine plays nothing (music volume below 0.1): the
	// screen then stays silent.
	m_bMusicPlaying = true;
}

void CIsometricView::OnMusicFinished()
{
	m_bMusicPlaying = false;
}

void CIsometricView::OnDayNightChanged(bool bDay)
{
	if (!CheckMainThread("OnDayNightChanged"))
		return;
	m_bDaytime = bDay;
	FadeOutMusic();
}
