#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// The six options as the registry holds them. A value that could not be read
// is empty.
struct StoredLauncherOptions
{
	std::optional<uint32_t> m_oFullscreen;
	std::optional<uint32_t> m_oOpenGL;
	std::optional<uint32_t> m_oDebug;
	std::optional<uint32_t> m_oResolution;
	std::optional<uint32_t> m_oMusicVolume;
	std::optional<uint32_t> m_oSFXVolume;
};

// What the option controls of the dialog show.
struct LauncherDialogState
{
	bool m_bFullscreen = false;
	bool m_bForceOpenGL = false;
	bool m_bForceOpenGLEnabled = false;
	bool m_bDebug = false;
	int m_iResolutionIndex = -1; // -1: nothing selected
	uint32_t m_uiSFXVolume = 0;
	uint32_t m_uiMusicVolume = 0;
};

constexpr uint32_t kMaxVolume = 10;
constexpr uint32_t kNoResolutionSelected = 0xFFFFFFFFu;

// The controls after the stored values were read, for a resolution list of
// resolutionCount entries.
LauncherDialogState ApplyStoredOptions(const StoredLauncherOptions& stored, size_t resolutionCount);

// The six values written back when the dialog closes (all present).
StoredLauncherOptions CollectOptionsToStore(const LauncherDialogState& state);
