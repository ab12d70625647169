#include "engine/KelvraEngine.h"

#include "engine/KelvraDisplayModes.h"
#include "engine/KelvraLog.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>

namespace
{
constexpr int kReservedSamples = 12;

// Logs the start-up failure and, where the step has one, raises the
// fatal-error path with its second text.
bool FailStartup(CKelvraEngine& engine, const std::string& logText, const std::string& fatalText = {})
{
	CKelvraLog::GetInstance()->Error(logText);
	if (!fatalText.empty())
		engine.FatalError(fatalText);
	return false;
}
}

bool CKelvraEngine::Initialise(CKelvraEngineConfig& config)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (!config.m_pCallbacks)
		return FailStartup(*this, "IKelvraCallbacks is not registered!");

	m_strGameName = config.m_strGameName;
	m_pCallbacks = config.m_pCallbacks;

	// Allegro shuts itself down at exit, before the audio libraries beneath
	// it, which otherwise find their device still open.
	if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit))
		return FailStartup(*this, "al_init failed");

	// The first adapter, named outright. Left to its default, Allegro finds
	// the adapter by walking up from whatever window has the input focus, and
	// the X library ends the process when that window closes meanwhile.
	al_set_new_display_adapter(0);

	m_uiWidth = config.m_uiWidth;
	m_uiHeight = config.m_uiHeight;
	const EResolutionFit fit = WarnAboutUnsupportedResolution(m_uiWidth, m_uiHeight);
	// A size above every display mode may also be above what the driver can
	// give; that is asked before such a window is made at all.
	if (fit == eResolutionTooHigh && !CheckSizeFitsDriver(m_uiWidth, m_uiHeight))
	{
		m_bDisplaySizeRefused = true;
		return false;
	}

	m_bShowFrameRate = config.m_bShowFrameRate;

	if (config.m_bFullscreen)
	{
		CheckFullscreenMode(m_uiWidth, m_uiHeight);
		al_set_new_display_flags(config.m_bUseOpenGL ? (ALLEGRO_FULLSCREEN | ALLEGRO_OPENGL) : ALLEGRO_FULLSCREEN);
	}
	else
	{
		al_set_new_display_flags(0);
	}
	m_pDisplay = al_create_display(static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight));
	if (!m_pDisplay)
		return FailStartup(*this, "al_create_display failed", "Unable to create display ...");
	// X hands out a window of any size, but a back buffer larger than the
	// driver's largest bitmap is never really there: the first flip then
	// fails inside the X library or crashes it. Such a size is refused before
	// anything is drawn, and without the fatal-error path, which would draw.
	if (!CheckDisplayFitsDriver(m_pDisplay, m_uiWidth, m_uiHeight))
	{
		al_destroy_display(m_pDisplay);
		m_pDisplay = nullptr;
		m_bDisplaySizeRefused = true;
		return false;
	}

	if (!config.m_strWindowTitle.empty())
		al_set_window_title(m_pDisplay, config.m_strWindowTitle.c_str());

	if (!al_init_image_addon())
		return FailStartup(*this, "al_init_image_addon failed", "Unable to initialise image decoder ...");
	if (!al_init_primitives_addon())
		return FailStartup(*this, "al_init_primitives_addon failed", "Unable to initialise primatives addon ...");
	al_init_font_addon();
	if (!al_init_ttf_addon())
		return FailStartup(*this, "al_init_ttf_addon failed", "Unable to initialise font addon ...");

	if (config.m_uiMusicVolume > 10 || config.m_uiSFXVolume > 10)
	{
		pLog->Warning("Invalid music or SFX volume values passed. Reverting to defaults.");
		config.m_uiMusicVolume = 10;
		config.m_uiSFXVolume = 10;
	}
	m_dMusicVolume = config.m_uiMusicVolume * 0.1;
	m_dSFXVolume = config.m_uiSFXVolume * 0.1;

	// Each audio step stops start-up at once: Allegro must not be asked for
	// more audio after a step of it failed.
	if (!al_install_audio())
		return FailStartup(*this, "al_install_audio failed", "Unable to initialise audio ...");
	if (!al_init_acodec_addon())
		return FailStartup(*this, "al_init_acodec_addon failed", "Unable to initialise audio codecs ...");
	if (!al_reserve_samples(kReservedSamples))
		return FailStartup(*this, "al_reserve_samples failed", "Unable to reserve audio samples ...");

	// Without a music mixer start-up goes on, without music.
	ALLEGRO_MIXER* pDefaultMixer = al_get_default_mixer();
	if (pDefaultMixer)
		m_pMusicMixer = al_create_mixer(al_get_mixer_frequency(pDefaultMixer), al_get_mixer_depth(pDefaultMixer),
		                                al_get_mixer_channels(pDefaultMixer));
	if (!m_pMusicMixer)
	{
		pLog->Error("Unable to create music mixer");
		FatalError("Unable to create music mixer");
	}
	else if (!pDefaultMixer || !al_attach_mixer_to_mixer(m_pMusicMixer, pDefaultMixer))
	{
		pLog->Error("Unable to attach music mixer");
		FatalError("Unable to attach music mixer");
	}

	if (!al_install_keyboard() || !al_install_mouse())
		return FailStartup(*this, "al_install_keyboard or al_install_mouse failed",
		                   "Unable to initialise input subsystem ...");

	m_uiFramesPerSecond = config.m_uiFramesPerSecond;
	m_uiTicksPerSecond = config.m_uiTicksPerSecond;
	ClearScreen(kColourBlack);
	Flip();
	m_pCallbacks->Initialise(this, m_uiWidth, m_uiHeight);
	return true;
}
