#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/FileSystem.h"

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
// leaves its game in, and a staging folder only when it holds a game
// whole: its three world files, each complete, and nothing else. Anything
// else at a work folder's name (a link, a folder of the player's) is left as
// it is with one Warning a run.
//
// Two copies of the game may run on one home at once. Each slot operation
// (a read with its recovery, a save, a load, a delete) holds the slot
// against the other copies for its whole length, so that one copy never
// moves or deletes what another is writing: see CSaveSlotHold.

extern const std::string SavesFolderName;       // "Saves", in the home folder
extern const std::string SaveOptionsFileName;   // "opts.wrd"
extern const std::string SaveMapFileName;       // "map.wrd"
extern const std::string SaveEntitiesFileName;  // "ent.wrd"
extern const std::string SaveFileTerminator;    // "TER"
extern const std::string SaveSlotsLockFileName; // ".tavrok-lock", in the Saves folder

// ---- the copies of the game that share the slots -------------------------------

// One slot, held against the other running copies of the game for the
// length of one slot operation. The hold is a lock on the slot's byte of
// the Saves folder's lock file: the system lets go of it when the holder
// ends, however it ends, so the leftovers of a killed save are recovered by
// the next copy that looks. A thread that holds a slot already holds it
// again at once (the outer hold covers the inner one). A lock file with a
// second name (a backup of the Saves folder made of hard links) is used as
// it is, and what no copy of this user can lock at its name (a file the
// superuser left after a run under sudo, a read-only file, a symbolic link,
// a pipe, a socket, a device) is replaced with a new, empty file, with an
// Info that names it; a file that held bytes is kept beside it as
// ".tavrok-lock.kept". Where the copies cannot take turns at all (a folder
// at the lock file's name, which stays, a Saves folder this user cannot
// write, a read-only or full disk) a Warning once a run names the path and
// what mends it, and the slot is held as if it had been locked, as a lone
// copy would.
class CSaveSlotHold
{
public:
	// Empty until taken: a save takes its hold inside the code that catches
	// a memory failure and keeps it until the failure is handled.
	CSaveSlotHold() = default;
	~CSaveSlotHold();
	CSaveSlotHold(const CSaveSlotHold&) = delete;
	CSaveSlotHold& operator=(const CSaveSlotHold&) = delete;

	// Takes the slot, waiting up to the time given for another copy to let
	// go of it. False when another copy held it all that time. What this
	// hold held before is let go of first.
	bool Take(uint32_t slot, std::chrono::milliseconds wait);

private:
	void LetGo();

	CFileLock m_Lock;
	std::string m_strKey; // this thread's record of the lock, while it is held
};

// How long an operation waits for another copy to let go of its slot. A
// save and a load run behind their progress screens, and outwait most of
// another copy's saves; Delete Game and Create Game run in a frame of the
// title screen.
constexpr std::chrono::milliseconds kSlotWaitForASaveOrLoad{5000};
constexpr std::chrono::milliseconds kSlotWaitOnTheSlotPage{1000};

// "slot N is in use by another copy of the game", for the messages of an
// operation that gave up waiting.
std::string DescribeSaveSlotInUse(uint32_t slot);

// ---- the slots as the title screen and the loads see them --------------------

// The slot's folder with its trailing backslash. Unless another copy of the
// game holds the slot, creates it (and every folder above it) and completes
// a save that an earlier process left unfinished; a held slot is left as it
// stands.
std::string GetSaveSlotFolder(uint32_t slot);

// All three files exist in the slot folder.
bool SaveSlotExists(uint32_t slot);

// What the slot page shows of a slot, read after one recovery of its folder
// (or as it stands while another copy holds it).
struct SaveSlotState
{
	bool m_bHoldsGame = false; // all three files are there
	int64_t m_iSavedTime = 0;  // seconds since 1970 of the last save; 0 for an empty slot
	// Another copy of the game is at the slot, or this copy's lost game in it
	// waits to be deleted: whatever its files say, the slot is neither a game
	// to play or delete nor an empty slot to make a world for.
	bool m_bInUse = false;
};
// In use while another copy holds the slot with the work of a save in or
// beside its folder: between the two renames of a swap the slot's folder is
// missing, and the slot is not empty for that.
SaveSlotState ReadSaveSlotState(uint32_t slot);

// Create Game's look at the slot it would make a new world for: held
// (waiting up to kSlotWaitOnTheSlotPage), recovered and read anew, so that a
// game another copy saved there since the slot page was read is met. In use
// when the other copy held it all that time. A new world may be made only
// for a slot that is neither in use nor holds a game; that slot is then this
// copy's, holding no game of it yet (see RecordGameOfSlot).
SaveSlotState ClaimSaveSlotForNewWorld(uint32_t slot);

// All three files of the slot open for reading: a load that failed with them
// in reach met damaged contents, not a file it could not open.
bool CanOpenSaveSlotFiles(uint32_t slot);

// Deletes the three files; the folders stay. False, with an Error, when
// another copy of the game held the slot all through kSlotWaitOnTheSlotPage.
bool DeleteSaveSlot(uint32_t slot);

// ---- a lost game ---------------------------------------------------------------
// Losing the game deletes the game this copy played from the slot: the one
// it last loaded from it or saved into it (none for a new world), never one
// another copy saved there since, which the slot keeps.

// The game whose map file is given is this copy's game in the slot: a save
// and a load that went through tell it, under the slot's hold.
void RecordGameOfSlot(uint32_t slot, const FileIdentity& mapFile);

// Deletes the slot's lost game without waiting. While another copy holds
// the slot the delete waits, and the first hold this copy takes of the slot
// carries it out before anything else: the slot page's read, a load, a
// save. True once the lost game is gone; false while its delete waits.
bool DeleteLostGame(uint32_t slot);

// Tries each delete that waits again, waiting up to the time given for each
// slot; the slots whose lost game is still there, in order.
std::vector<uint32_t> DeleteWaitingLostGames(std::chrono::milliseconds wait);

// Seconds since 1970 of the slot's last save; 0 for an empty slot.
int64_t GetSaveSlotTime(uint32_t slot);

// ---- the save's own steps ----------------------------------------------------
// The caller holds the slot (CSaveSlotHold) from the first step to the last.

// The folder a new set of files is written to. It fails the C way, for the
// caller to name the cause: an empty text with errno set (ENOSPC, EACCES,
// ENOTDIR when a file is at the slot's name, EEXIST when something not the
// save's is at a work folder's name, which GetSaveSlotPathInTheWay names).
std::string GetSaveSlotStagingFolder(uint32_t slot);

// The first of the names the slot's next save needs for its work at which
// something not the save's stands (a file, a link, a folder the recovery
// could not set aside), as the system names it; empty when none is taken.
std::string GetSaveSlotPathInTheWay(uint32_t slot);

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
// *pbMarkedComplete, when given, is set once the new game was marked
// complete inside the slot's folder: from then on, until its files are all
// moved in, the folder holds some of each game.
ESlotCommit CommitSaveSlotStaging(uint32_t slot, bool* pbMarkedComplete = nullptr);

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
