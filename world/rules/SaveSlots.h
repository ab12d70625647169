#pragma once
#include <cstdint>
#include <string>

// The four saved-world slots, one folder each under the home folder's
// "Saves\", holding the three files of a saved world.
//
// A save never replaces a slot's files one by one: it writes a complete new
// set into the slot's sibling folder "N.saving\", flushes it to the disk and
// then swaps the folders, carrying whatever else the player keeps in the slot
// folder into the new one. A process that ends at any moment therefore leaves
// either the old game or the new one; the next slot operation finishes or
// undoes a swap that was under way, and makes a staged set the slot's only
// when its three files are all there and whole.
//
// A slot the player made a link to a folder of theirs stays that link, and
// the folder's other entries stay where they are: the set is written into
// "N\.tavrok.saving\" inside that folder (renames cannot cross disks),
// marked complete by renaming it to "N\.tavrok.saved\", and only then do its
// files replace the slot's, one rename each. The next slot operation moves
// on a set marked complete and drops one that is not.
//
// A link found at a work folder's name ("N.saving", "N.old" or those inside a
// linked slot) leads somewhere of the player's: nothing is moved, renamed or
// deleted through it, and it is left as it is with a Warning.

extern const std::string SaveOptionsFileName;  // "opts.wrd"
extern const std::string SaveMapFileName;      // "map.wrd"
extern const std::string SaveEntitiesFileName; // "ent.wrd"
extern const std::string SaveFileTerminator;   // "TER"

// The slot's folder with its trailing backslash; creates it (and every folder
// above it) and completes a swap that an earlier save left unfinished.
std::string GetSaveSlotFolder(uint32_t slot);

// All three files exist in the slot folder.
bool SaveSlotExists(uint32_t slot);

// All three files of the slot open for reading: a load that failed with them
// in reach met damaged contents, not a file it could not open.
bool CanOpenSaveSlotFiles(uint32_t slot);

// Deletes the three files; the folders stay.
void DeleteSaveSlot(uint32_t slot);

// Seconds since 1970 of the slot's last save; 0 for an empty slot.
int64_t GetSaveSlotTime(uint32_t slot);

// Used by the save itself: the folder a new set of files is written to, and
// the step that makes it the slot's. They fail the C way, for the caller to
// name the cause: the staging folder is an empty text, and the commit false,
// with errno left as the step that failed set it (ENOSPC, EACCES, ENOTDIR
// when a file is at the slot's name, EEXIST when a link is at a work
// folder's name, ...). A failed commit leaves the old slot untouched, except
// in a linked slot once its set was marked complete: then the next slot
// operation finishes moving it in.
std::string GetSaveSlotStagingFolder(uint32_t slot);
// The slot's folder as the player finds it, for messages; makes and mends
// nothing.
std::string GetSaveSlotPathForMessages(uint32_t slot);
bool CommitSaveSlotStaging(uint32_t slot);
