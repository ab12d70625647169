/*
 * Converts between the stored option values and the state of the dialog's controls.
 * ApplyStoredOptions replaces missing or out-of-range values with usable ones, and
 * CollectOptionsToStore turns the state back into numbers. Neither touches the registry or the
 * widgets.
 */
#include "launcher/LauncherOptions.h"

LauncherDialogState ApplyStoredOptions(const StoredLauncherOptions& stored, size_t resolutionCount)
{
	LauncherDialogState state;
	// An index past the list falls back to the first entry, which also covers a stored
	// kNoResolutionSelected; an empty list selects nothing.
	const auto selectEntry = [resolutionCount](uint32_t index) {
		if (resolutionCount == 0)
			return -1;
		return index < resolutionCount ? static_cast<int>(index) : 0;
	};

	const bool anyBoxRead = stored.m_oFullscreen || stored.m_oOpenGL || stored.m_oDebug || stored.m_oResolution;
	if (!anyBoxRead)
	{
		state.m_iResolutionIndex = selectEntry(0);
	}
	else
	{
		state.m_bFullscreen = stored.m_oFullscreen.value_or(0) == 1;
		state.m_bForceOpenGL = stored.m_oOpenGL.value_or(0) == 1;
		state.m_bDebug = stored.m_oDebug.value_or(0) == 1;
		state.m_bForceOpenGLEnabled = state.m_bFullscreen;
		state.m_iResolutionIndex = selectEntry(stored.m_oResolution.value_or(0));
	}

	const bool noVolumeRead = !stored.m_oMusicVolume && !stored.m_oSFXVolume;
	const uint32_t music = stored.m_oMusicVolume.value_or(0);
	const uint32_t sfx = stored.m_oSFXVolume.value_or(0);
	// The volumes stand or fall together: music 3 with effects 11 gives 10 and 10. One missing
	// value alone counts as 0, so music 3 without effects gives 3 and 0.
	if (noVolumeRead || music > kMaxVolume || sfx > kMaxVolume)
	{
		state.m_uiSFXVolume = kMaxVolume;
		state.m_uiMusicVolume = kMaxVolume;
	}
	else
	{
		state.m_uiSFXVolume = sfx;
		state.m_uiMusicVolume = music;
	}
	return state;
}

StoredLauncherOptions CollectOptionsToStore(const LauncherDialogState& state)
{
	StoredLauncherOptions stored;
	stored.m_oFullscreen = state.m_bFullscreen ? 1u : 0u;
	stored.m_oOpenGL = state.m_bForceOpenGL ? 1u : 0u;
	stored.m_oDebug = state.m_bDebug ? 1u : 0u;
	stored.m_oResolution = state.m_iResolutionIndex < 0 ? kNoResolutionSelected
	                                                    : static_cast<uint32_t>(state.m_iResolutionIndex);
	stored.m_oMusicVolume = state.m_uiMusicVolume;
	stored.m_oSFXVolume = state.m_uiSFXVolume;
	return stored;
}
