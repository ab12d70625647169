#pragma once
#include "engine/KelvraCallbacks.h"

// A receiver that does nothing with the engine's calls: for the tests and
// benchmarks that need an engine with a window only to load and draw into.
class CIdleReceiver : public IKelvraCallbacks
{
public:
	void Initialise(CKelvraEngine*, uint32_t, uint32_t) override {}
	void Update() override {}
	void Render(CKelvraEngine*) override {}
	void KeyDown(int, bool) override {}
	void KeyUp(int) override {}
	void MouseMove(int, int, int, bool) override {}
	void MouseDown(bool, bool) override {}
	void MouseUp(bool, bool) override {}
	void OnFatalError() override {}
	void Close() override {}
	void OnMusicFinished() override {}
	void OnMusicFadedOut() override {}
};
