#pragma once
#include <cstdint>

// The screen the game object shows.
enum EGameState : uint32_t
{
	eGameStateSplash = 0, // at start
	eGameStateTitle = 1,
	eGameStateGame = 2,
	eGameStateAbout = 3,  // the credits
};

// How the screens drive the game object: start a game, switch the screen
// shown, replace the game screen by a fresh one, leave a running game. Main
// thread only.
class IGameStateCallback
{
public:
	// Hands the job to the game screen held now: a new world of the size
	// (EWorldSize) in the slot, or the slot's saved world. Does not switch
	// the screen.
	virtual void StartGame(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) = 0;
	// With bNewView the game screen is replaced by a fresh one, and the old
	// one destroyed, inside this call: a game screen handler that asks for it
	// makes the call its last step.
	virtual void ChangeGameState(EGameState eState, bool bNewView) = 0;
	// Saves and leaves a running game; ends the program when the player's
	// power core is lost; does nothing while a world job runs.
	virtual void QuitGame() = 0;

protected:
	~IGameStateCallback() = default;
};
