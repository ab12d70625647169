#pragma once
#include <cstdint>

#include "world/rules/OptionsFile.h"

class CEntityManager;
class CGameLogic;
class CTeam;
class CWorldMap;
class ISerialisationObserver;

// Writes the running game into the slot: options, map and units, reporting
// progress. The slot keeps its previous game unless all three files were
// written and flushed: false, with an Error entry, when anything failed (the
// player team without statistics included) or the slot is 0. Runs on the
// game screen's save thread while the main thread leaves the game alone.
bool SaveWorld(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam, uint32_t slot,
               const SavedCamera& camera, ISerialisationObserver* pObserver, const CEntityManager& entityManager,
               const CGameLogic& gameLogic);

// Reads the slot into the objects of a fresh game: map, options, units. False
// at the first file that fails (each reader logs what it found), and for a
// map that has no player power core or no friendly spawn point, which could
// not be played. Runs on the game screen's load thread.
bool LoadWorld(CWorldMap& world, CEntityManager& entityManager, CTeam& enemyTeam, uint32_t slot,
               SavedCamera& camera, ISerialisationObserver* pObserver, CGameLogic& gameLogic, CTeam& playerTeam);
