#pragma once
#include <cstdint>

#include "engine/KelvraCallbacks.h"

// The game screen as the game object sees it: the engine's callbacks, which
// the game object forwards while the screen is shown, and the world jobs.
// OnFatalError (a callback) starts the emergency save.
class IGameScreen : public IKelvraCallbacks
{
public:
	// Generates a new world of the size (EWorldSize) in the slot, or loads
	// the slot's saved world (1 to 4).
	virtual void BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) = 0;
	// Starts the save of the running game and returns; refused (no effect)
	// while no world is ready or while a save runs. The screen returns to
	// the title once the game has been saved; a save that could not be
	// written leaves the game on the screen, paused.
	virtual void BeginSaveWorld() = 0;
	// The world is complete and may be played, drawn and saved (read under
	// the world map's lock).
	virtual bool IsWorldReady() const = 0;
	// The rules object's check of the player's power core; the first call
	// that finds it gone starts the loss sequence. Only while the world is
	// ready.
	virtual bool CheckPlayerPowerCoreDestroyed() = 0;
};
