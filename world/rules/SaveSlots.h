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
// the swap that makes it the slot's. False, the old slot untouched, when the
// swap could not be made.
std::string GetSaveSlotStagingFolder(uint32_t slot);
bool CommitSaveSlotStaging(uint32_t slot);
