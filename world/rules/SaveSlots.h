#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The four saved-world slots, one folder each under the home folder's
// "Saves\", holding the three files of a saved world.
//
// A save never replaces a slot's files one by one: it writes a complete new
// set into the slot's sibling folder "N.tavrok-saving\", flushes it to the
// disk and then swaps the folders (the slot becomes "N.tavrok-retired\"),
// carrying whatever else the player keeps in the slot folder into the new
// one. A process that ends at any moment therefore leaves either the old
// game or the new one; the next slot operation finishes or undoes a swap
// that was under way, and makes a staged set the slot's only when its three
// files are all there and whole.
//
// A slot whose folder cannot be swapped saves inside that folder instead: a
// link to a folder of the player's (which stays that link, its other
// entries where they are), or a folder the system will not rename (a mount
// point). The set is written into "N\.tavrok.saving\" inside it (renames
// cannot cross disks), marked complete by renaming that to
// "N\.tavrok.saved\", and only then do its files replace the slot's, one
// rename each. The next slot operation moves on a set marked complete and
// drops one that is not.
//
// The recovery moves, renames and deletes only what a save of the game's
// made, and of that only the files a save writes: its work folders have
// names no player gives a folder. An earlier version of the game named
// them "N.saving" and "N.old", names a player may well give a folder of
// theirs (a backup); such a folder is taken for a save's only while the
// slot folder is missing, the one state an interrupted save of that version
// leaves its game in, and a staging folder only when it holds world files
// alone. Anything else at a work folder's name (a link, a folder of the
// player's) is left as it is with one Warning a run.

extern const std::string SavesFolderName;      // "Saves", in the home folder
extern const std::string SaveOptionsFileName;  // "opts.wrd"
extern const std::string SaveMapFileName;      // "map.wrd"
extern const std::string SaveEntitiesFileName; // "ent.wrd"
extern const std::string SaveFileTerminator;   // "TER"

// The slot's folder with its trailing backslash; creates it (and every folder
// above it) and completes a swap that an earlier save left unfinished.
std::string GetSaveSlotFolder(uint32_t slot);

// All three files exist in the slot folder.
bool SaveSlotExists(uint32_t slot);

// What the slot page shows of a slot, read after one recovery of its folder.
struct SaveSlotState
{
	bool m_bHoldsGame = false; // all three files are there
	int64_t m_iSavedTime = 0;  // seconds since 1970 of the last save; 0 for an empty slot
};
SaveSlotState ReadSaveSlotState(uint32_t slot);

// All three files of the slot open for reading: a load that failed with them
// in reach met damaged contents, not a file it could not open.
bool CanOpenSaveSlotFiles(uint32_t slot);

// Deletes the three files; the folders stay.
void DeleteSaveSlot(uint32_t slot);

// Seconds since 1970 of the slot's last save; 0 for an empty slot.
int64_t GetSaveSlotTime(uint32_t slot);

// ---- the save's own steps ----------------------------------------------------

// The folder a new set of files is written to. It fails the C way, for the
// caller to name the cause: an empty text with errno set (ENOSPC, EACCES,
// ENOTDIR when a file is at the slot's name, EEXIST when something not the
// save's is at a work folder's name, ...).
std::string GetSaveSlotStagingFolder(uint32_t slot);

// The slot's folder as the player finds it, for messages; makes and mends
// nothing.
std::string GetSaveSlotPathForMessages(uint32_t slot);

// What making a staged set the slot's came to.
enum class ESlotCommit
{
	eCommitted,  // the slot holds the new game
	eKeptOld,    // the slot keeps its previous game; errno says why
	// The new game was marked complete inside the slot's folder, but not all
	// its files could replace the old ones: the folder holds some of each
	// until the next slot operation moves the rest in from the folder
	// GetSaveSlotCommittedFolder names; errno says why.
	eHeldInPart,
	// The slot's folder cannot be renamed (a mount point): nothing changed,
	// the staged set is gone, and from now on this run the slot saves inside
	// its folder. The caller stages the set again, where
	// GetSaveSlotStagingFolder now puts it.
	eStageAgain,
};
ESlotCommit CommitSaveSlotStaging(uint32_t slot);

// Where a set marked complete inside the slot's folder waits to be moved in,
// for messages.
std::string GetSaveSlotCommittedFolder(uint32_t slot);

// Removes what a save that gives up had staged: only the files a save
// writes, then the folder.
void DiscardSaveSlotStaging(uint32_t slot);

// Lets a test make a rename of the slots fail as the system would: called
// with the system's paths of each rename before it is made, a non-zero
// error number fails it. Empty (the default) in the game.
using SaveSlotRenameFault = std::function<int(const std::string& from, const std::string& to)>;
void SetSaveSlotRenameFaultForTests(SaveSlotRenameFault fnFault);
