#pragma once
#include <cstdint>

class CKelvraEngine;

// The engine's one receiver. Every call comes on the main thread, from the
// engine's Initialise, its event loop or its fatal-error path.
class IKelvraCallbacks
{
public:
	virtual ~IKelvraCallbacks() = default;

	// Last step of a successful CKelvraEngine::Initialise.
	virtual void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) = 0;
	// One logic tick.
	virtual void Update() = 0;
	// One frame: the back buffer has been cleared to black; the frame-rate
	// overlay and the flip follow.
	virtual void Render(CKelvraEngine* pEngine) = 0;
	// held is false on the key-down event and true on every later tick while
	// the key stays down. Key codes are Allegro's.
	virtual void KeyDown(int keyCode, bool held) = 0;
	virtual void KeyUp(int keyCode) = 0;
	// x and y in display pixels, z the wheel position; inDisplay is false when
	// the pointer left the display.
	virtual void MouseMove(int x, int y, int z, bool inDisplay) = 0;
	// (true, false) for the left button, (false, true) for the right one.
	virtual void MouseDown(bool left, bool right) = 0;
	virtual void MouseUp(bool left, bool right) = 0;
	// Once per run, at the end of the engine's fatal-error path.
	virtual void OnFatalError() = 0;
	// On a display-close event, and once more when the event loop ends.
	virtual void Close() = 0;
	// The playing track reached its end; the engine has already released it.
	virtual void OnMusicFinished() = 0;
	// A music fade-out ended; the engine has already stopped the track.
	virtual void OnMusicFadedOut() = 0;
};
