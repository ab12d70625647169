#pragma once
#include "engine/KelvraEngine.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A receiver whose behaviour each test fills in, counting every call.
class ScriptedReceiver : public IKelvraCallbacks
{
public:
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override
	{
		m_pEngine = pEngine;
		m_vecInitialised.push_back({width, height});
		if (m_fnInitialise)
			m_fnInitialise(*pEngine);
	}
	void Update() override
	{
		++m_uiTicks;
		if (m_fnUpdate)
			m_fnUpdate(*m_pEngine);
		if (m_uiTicks >= m_uiTickLimit)
			m_pEngine->m_bQuit = true;
	}
	void Render(CKelvraEngine* pEngine) override
	{
		++m_uiFrames;
		if (m_fnRender)
			m_fnRender(*pEngine);
	}
	void KeyDown(int keyCode, bool held) override { m_vecKeyDowns.push_back({keyCode, held}); }
	void KeyUp(int keyCode) override { m_vecKeyUps.push_back(keyCode); }
	void MouseMove(int, int, int, bool) override {}
	void MouseDown(bool, bool) override {}
	void MouseUp(bool, bool) override {}
	void OnFatalError() override { ++m_uiFatalErrors; }
	void Close() override { ++m_uiCloses; }
	void OnMusicFinished() override { ++m_uiMusicFinished; }
	void OnMusicFadedOut() override { ++m_uiMusicFadedOut; }

	struct Size
	{
		uint32_t m_uiWidth;
		uint32_t m_uiHeight;
	};
	struct KeyPress
	{
		int m_iKeyCode;
		bool m_bHeld;
	};

	CKelvraEngine* m_pEngine = nullptr;
	std::function<void(CKelvraEngine&)> m_fnInitialise;
	std::function<void(CKelvraEngine&)> m_fnUpdate;
	std::function<void(CKelvraEngine&)> m_fnRender;
	std::vector<Size> m_vecInitialised;
	std::vector<KeyPress> m_vecKeyDowns;
	std::vector<int> m_vecKeyUps;
	uint32_t m_uiTicks = 0;
	uint32_t m_uiTickLimit = 600; // a run never hangs a test
	uint32_t m_uiFrames = 0;
	uint32_t m_uiFatalErrors = 0;
	uint32_t m_uiCloses = 0;
	uint32_t m_uiMusicFinished = 0;
	uint32_t m_uiMusicFadedOut = 0;
};

// Skips without a display; points the documents folder at a fresh folder.
class EngineDisplayTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		m_strDocuments = UseTemporaryDocumentsFolder();
		m_config.m_uiWidth = 320;
		m_config.m_uiHeight = 240;
		m_config.m_strGameName = "Kelvra Test";
		m_config.m_strWindowTitle = "Kelvra test window";
		m_config.m_uiFramesPerSecond = 60;
		m_config.m_uiTicksPerSecond = 60;
		m_config.m_pCallbacks = &m_receiver;
	}

	bool StartEngine() { return m_engine.Initialise(m_config); }

	std::string m_strDocuments;
	ScriptedReceiver m_receiver;
	CKelvraEngineConfig m_config;
	CKelvraEngine m_engine;
};

// A TrueType font every test machine has (installed with the build's
// packages).
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A small PNG of one colour, with an optional pixel in another, written
// through Allegro; returns its path.
std::string WriteTestImage(const std::string& folder, const std::string& name, int width, int height,
                           ColourRGB colour, int markX = -1, int markY = -1, ColourRGB mark = {});

// A short mono WAV of silence; returns its path.
std::string WriteTestSample(const std::string& folder, const std::string& name);

// A short Ogg Vorbis track of a quiet tone; returns its path.
std::string WriteTestTrack(const std::string& folder, const std::string& name, double seconds);
