#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "world/rules/OptionsFile.h"

class CEntityManager;
class CGameLogic;
class CTeam;
class CWorldMap;
class ISerialisationObserver;

// Why a save failed, in the terms the player can act on.
enum class ESaveFailure
{
	eNone,
	eDiskFull,          // no space, or no quota, left where the slot lies
	eSlotNotAFolder,    // a file (or anything else) stands where a folder must be
	eFolderNotWritable, // this user may not write the folder, or it is read-only
	ePathTooLong,       // the system refuses a path of that length
	eOutOfMemory,       // the memory ran out while the files were written
	eFileTooLarge,      // a file is larger than the system or the process's limit lets a file be
	eSlotInUse,         // another copy of the game held the slot all through the wait
	eWorkNameTaken,     // something not the save's stands at a name it needs for its work
	eRefused,           // nothing to save: slot 0, or a player team without statistics
	eOther,
};

// The cause a system error number (errno) stands for.
ESaveFailure GetSaveFailureForError(int error);

// What a save came to: true when the slot holds the new game, else the cause
// that stopped it.
struct SaveResult
{
	ESaveFailure eFailure = ESaveFailure::eNone;

	explicit operator bool() const { return eFailure == ESaveFailure::eNone; }
};

// Writes the running game into the slot: options, map and units, reporting
// progress. It holds the slot against other copies of the game from start
// to end, waiting for one that holds it up to kSlotWaitForASaveOrLoad. Each
// file is streamed into the slot's staging folder through a bounded buffer,
// so a save needs little memory beyond the world itself, and is created anew
// there (never written through a link). The slot keeps its previous game
// unless all three files were written and flushed: otherwise the cause, with
// an Error entry naming the path and the system's reason (or that the memory
// ran out), and for a slot of 0 eRefused. Runs on the game
// screen's save thread while the main thread leaves the game alone.
SaveResult SaveWorld(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam, uint32_t slot,
                     const SavedCamera& camera, ISerialisationObserver* pObserver, const CEntityManager& entityManager,
                     const CGameLogic& gameLogic);

// Lets a test make the creation of a staged file fail: called with each
// file's path before it is created, a non-zero error number fails it as the
// system would. Empty (the default) in the game.
using StagedFileFault = std::function<int(const std::string& path)>;
void SetStagedFileFaultForTests(StagedFileFault fnFault);

// Why a load failed.
enum class ELoadFailure
{
	eNone,
	eFilesRefused, // a file could not be opened, was damaged or holds no playable map; its reader said why
	eOutOfMemory,
	eSlotInUse, // another copy of the game held the slot all through the wait
};

// Reads the slot into the objects of a fresh game: map, options, units,
// holding the slot against other copies of the game as a save does. False
// at the first file that fails (each reader logs what it found), for a map
// that has no player power core or no friendly spawn point, which could not
// be played, when the memory runs out (an Error entry naming the file being
// read) and when another copy held the slot (an Error that says so);
// *peFailure, when given, tells those apart. Runs on the game screen's load
// thread.
bool LoadWorld(CWorldMap& world, CEntityManager& entityManager, CTeam& enemyTeam, uint32_t slot,
               SavedCamera& camera, ISerialisationObserver* pObserver, CGameLogic& gameLogic, CTeam& playerTeam,
               ELoadFailure* peFailure = nullptr);
