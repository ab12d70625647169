#pragma once
#include <cstdint>
#include <string>

class IKelvraCallbacks;

// What the caller asks of the engine. Initialise may write the two volumes
// back (both reset to 10 when either is out of range).
struct CKelvraEngineConfig
{
	uint32_t m_uiWidth = 800;
	uint32_t m_uiHeight = 600;
	bool m_bFullscreen = false;
	std::string m_strGameName;      // names the home folder of the screenshots
	std::string m_strWindowTitle;   // set only when not empty
	uint32_t m_uiFramesPerSecond = 30;
	uint32_t m_uiTicksPerSecond = 30;
	bool m_bShowFrameRate = false;
	bool m_bUseOpenGL = false;      // only used in full screen
	uint32_t m_uiMusicVolume = 10;  // 0..10
	uint32_t m_uiSFXVolume = 10;    // 0..10
	IKelvraCallbacks* m_pCallbacks = nullptr; // must be set
};
