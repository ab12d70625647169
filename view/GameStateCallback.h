#pragma once
#include <cstdint>

// The screens of the game program.
enum EGameState : uint32_t
{
	eGameStateSplash = 0,
	eGameStateTitle = 1,
	eGameStateGame = 2,
	eGameStateAbout = 3,
};

// How the screens drive the game object. The game object implements it; the
// game screen keeps a plain pointer to it.
class IGameStateCallback
{
public:
	virtual ~IGameStateCallback() = default;

	// Hands the job to the game screen held at that moment (generate a new
	// world of the size, or load the slot's saved world).
	virtual void StartGame(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) = 0;
	// Switches the active screen. With bNewView the game screen is replaced by
	// a fresh one, which destroys the caller when that is the game screen: a
	// game-screen handler makes this call its last step.
	virtual void ChangeGameState(EGameState state, bool bNewView) = 0;
	// Leaves a running game: saves it, or ends the program after the power
	// core was lost.
	virtual void QuitGame() = 0;
};
