#pragma once
#include "engine/ColourRGB.h"
#include "engine/KelvraAnimation.h"
#include "engine/KelvraAnimationTable.h"
#include "engine/KelvraCallbacks.h"
#include "engine/KelvraEngineConfig.h"
#include "engine/KelvraFrameStatistics.h"
#include "engine/MusicInfo.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The application object: display, event loop, resource tables, animations,
// drawing, sound and music, the fatal-error path and screenshots. One per
// program, used on the main thread only.
//
// Resource handles are 32-bit values. Images, samples, music tracks and fonts
// are numbered from 1 in their own tables (0 is none). Wherever an image is
// asked for, a registered animation's handle (0xFFFF and up, handed out from
// 0xFFFFFFFF downwards) or a running copy's handle (10000..19999) may stand in
// its place and its current frame is drawn.
//
// Every operation that fails raises the fatal-error path (once per run) and
// then returns 0, null or false; callers go on with the empty result.
class CKelvraEngine
{
public:
	CKelvraEngine();
	~CKelvraEngine();
	CKelvraEngine(const CKelvraEngine&) = delete;
	CKelvraEngine& operator=(const CKelvraEngine&) = delete;

	// Start-up: Allegro, the display, the add-ons, audio, input; the last step
	// calls the receiver's Initialise. False (rates left 0) on the first
	// failure.
	bool Initialise(CKelvraEngineConfig& config);

	// True after an Initialise that refused the configured size because the
	// graphics driver cannot give a back buffer that large; no display is
	// left then.
	bool HasRefusedDisplaySize() const { return m_bDisplaySizeRefused; }

	// The event loop, until m_bQuit is set. False when it could not start.
	bool Run();

	// Resources. The loader follows the path's last four characters, compared
	// with case: ".png" image, ".wav" sample, ".ogg" music (only the path is
	// kept until the track plays). 0 when nothing was loaded.
	uint32_t LoadResource(const std::string& path);
	// ".ttf" only. A font that fails to load still takes a handle, which then
	// draws nothing.
	uint32_t LoadFont(const std::string& path, int size);

	ALLEGRO_BITMAP* GetBitmap(uint32_t handle);
	ALLEGRO_SAMPLE* GetSample(uint32_t handle);
	MusicInfo* GetMusicInfo(uint32_t handle);
	ALLEGRO_FONT* GetFont(uint32_t handle);

	// Animations.
	AnimationRegistration CreateAnimation(bool loop);
	// A running copy of a registered animation; 0 when nothing was started.
	uint32_t StartTransientAnimation(uint32_t registeredHandle, IKelvraAnimationObserver* pObserver);

	// Drawing, onto the back buffer, normally inside the receiver's Render.
	// Alignment: 0 top-left, 1 middle of the left edge, 2 middle of the top
	// edge, 3 centre (other values as 0). A bool result is false only when the
	// handle gave no image.
	bool DrawImage(uint32_t handle, int x, int y, float opacity = 1.0f, int alignment = 0,
	               const ColourRGB* pTint = nullptr);
	bool DrawImageTinted(uint32_t handle, int x, int y, uint32_t darkness, float opacity,
	                     const ColourRGB* pTint = nullptr);
	// Knows only alignment 2.
	bool DrawImageScaled(uint32_t handle, int x, int y, float scale, int alignment);
	// Rotated about its centre, which lands on (x, y).
	bool DrawImageRotated(uint32_t handle, uint32_t x, uint32_t y, double angle);
	void DrawTiledImage(uint32_t handle, int x0, int y0, uint32_t columns, uint32_t rows, float opacity);
	// The same grid of tiles under the name and parameter order the screens use.
	void DrawImageFaded(uint32_t handle, uint32_t columns, int x, int y, uint32_t rows, float opacity)
	{
		DrawTiledImage(handle, x, y, columns, rows, opacity);
	}
	ColourRGB GetPixelColour(uint32_t handle, int x, int y);

	void ClearScreen(ColourRGB colour);
	// Always white.
	void DrawLine(int x1, int y1, int x2, int y2, float thickness, int opacityPercent);
	void DrawRectangle(int x1, int y1, int x2, int y2, int thickness, bool filled, ColourRGB colour,
	                   int opacityPercent);
	// The isometric tile shape that fits the rectangle.
	void DrawDiamond(int left, int top, int right, int bottom, int opacityPercent, ColourRGB colour);
	// The same diamond under the name the screens use.
	void DrawPolygon(int x1, int y1, int x2, int y2, uint32_t brightnessPercent, ColourRGB colour)
	{
		DrawDiamond(x1, y1, x2, y2, static_cast<int>(brightnessPercent), colour);
	}
	void DrawProgressBar(int x1, int y1, int x2, int y2, uint32_t percent);
	void DrawText(uint32_t font, const std::string& text, uint32_t x, uint32_t y, bool centred,
	              ColourRGB colour);
	// Leaves both outputs as they were when the font is missing.
	void GetTextSize(uint32_t font, const std::string& text, uint32_t& width, uint32_t& height);
	// Text centred on x over a box at 40 percent.
	void DrawTextBox(uint32_t font, const std::string& text, uint32_t x, uint32_t y,
	                 ColourRGB textColour, ColourRGB boxColour);
	// A native error box; returns when it was closed (never blocks an
	// automated run).
	void ShowMessageBox(const std::string& title, const std::string& text);

	// Sound. Side 0 left, 2 right, anything else centre.
	void PlaySound(uint32_t sampleHandle, float volume, int side);
	// Starts a track, or rewinds the current one (the handle is then not
	// looked at); sets the music gain to the music volume.
	void StartMusic(uint32_t musicHandle);
	void StopMusic();
	void FadeOutMusic();
	// The music mixer's gain; 0 when there is no mixer.
	float GetMusicGain() const;

	// The fatal-error path: once per run an Error entry, an error screen, a
	// screenshot, a pause and the receiver's OnFatalError; later calls return
	// at once.
	void FatalError(const std::string& message);
	bool HasFatalErrorBeenRaised() const { return m_bFatalErrorRaised; }

	// The back buffer as a PNG in the home folder's "screenshots\" folder,
	// in a file made anew; false when not written (also when one was taken in
	// the same second), and after the display exists an Error entry then
	// names the file and the reason.
	bool SaveScreenshot();
	// The file name a screenshot taken now would get.
	std::string GetScreenshotPath() const;

	// An extra source of events for the loop (for example events made by the
	// program itself); it stays registered until the engine is destroyed.
	void RegisterEventSource(ALLEGRO_EVENT_SOURCE* pSource);

	// The steps of one logic tick after the held-key repeat; the loop calls
	// them once per tick.
	void AdvanceAnimations();
	void StepMusicFade();

	ALLEGRO_DISPLAY* GetDisplay() const { return m_pDisplay; }
	uint32_t GetFramesPerSecond() const { return m_uiFramesPerSecond; }
	uint32_t GetTicksPerSecond() const { return m_uiTicksPerSecond; }
	const std::string& GetGameName() const { return m_strGameName; }
	const CKelvraFrameStatistics& GetFrameStatistics() const { return m_statistics; }

	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	bool m_bQuit = false;
	// Setting it starts a fade-out of the current track.
	bool m_bMusicFading = false;
	double m_dMusicVolume = 1.0;
	double m_dSFXVolume = 1.0;
	MusicInfo* m_pCurrentMusic = nullptr;

private:
	friend class CKelvraEngineLoopHost;

	void PlayMusic(uint32_t musicHandle);
	void RenderFrame();
	void RecordTickDuration(double seconds);
	bool IsEventQueueEmpty() const;
	void Flip();

	uint32_t m_uiFramesPerSecond = 0;
	uint32_t m_uiTicksPerSecond = 0;
	std::string m_strGameName;
	std::vector<ALLEGRO_BITMAP*> m_vecBitmaps;
	std::vector<ALLEGRO_SAMPLE*> m_vecSamples;
	std::vector<std::unique_ptr<MusicInfo>> m_vecMusic;
	CKelvraAnimationTable m_animations;
	std::vector<ALLEGRO_FONT*> m_vecFonts;
	std::vector<ALLEGRO_EVENT_SOURCE*> m_vecExtraEventSources;
	ALLEGRO_EVENT_QUEUE* m_pEventQueue = nullptr;
	ALLEGRO_DISPLAY* m_pDisplay = nullptr;
	ALLEGRO_TIMER* m_pRenderTimer = nullptr;
	ALLEGRO_TIMER* m_pLogicTimer = nullptr;
	bool m_bShowFrameRate = false;
	ALLEGRO_MIXER* m_pMusicMixer = nullptr;
	bool m_bFatalErrorRaised = false;
	bool m_bDisplaySizeRefused = false;
	double m_dLastRenderTime = 0.0;
	IKelvraCallbacks* m_pCallbacks = nullptr;
	CKelvraFrameStatistics m_statistics;
};
