#pragma once
#include <string>

class CEntityManager;

// Checks that the manager's lists and its container agree: every listed unit
// is stored at its own position, every other container entry is the
// reservation of the unit stored there for its running step, no unit is
// listed twice, and the player list holds exactly the listed player units in
// the same order. Gives an empty text when all holds, else one line per fault.
// Multi-unit tests run it after every tick.
std::string CheckEntityInvariants(const CEntityManager& manager);
