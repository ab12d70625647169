/*
 * Stores the game state calls it receives as text, in order, for a test to compare. A hook can
 * react to a state change.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "view/GameStateCallback.h"

// An IGameStateCallback that writes every call down as one line, e.g.
// "ChangeGameState 2 0" or "StartGame 1 3 0 1".
class CRecordingGameState : public IGameStateCallback
{
public:
	void StartGame(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) override
	{
		m_vecCalls.push_back("StartGame " + std::to_string(bNewWorld) + " " + std::to_string(worldSlot) + " " +
		                     std::to_string(bDebugSeed) + " " + std::to_string(worldSize));
	}
	void ChangeGameState(EGameState eState, bool bNewView) override
	{
		// The state is written as its enum number and the bool as 1 or 0. The line is stored
		// before the hook runs, so calls the hook makes are listed after it.
		m_vecCalls.push_back("ChangeGameState " + std::to_string(eState) + " " + std::to_string(bNewView));
		if (m_fnOnChangeGameState)
			m_fnOnChangeGameState(eState, bNewView);
	}
	void QuitGame() override { m_vecCalls.push_back("QuitGame"); }

	std::vector<std::string> m_vecCalls;
	std::function<void(EGameState, bool)> m_fnOnChangeGameState;
};
