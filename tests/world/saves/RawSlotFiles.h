#pragma once
#include <map>
#include <string>

#include "tests/world/saves/SavedGameFixture.h"

// The slots' files read and laid out as the system names them, without the
// code under test, for what a test lays out before a slot operation and
// checks after it.

// The whole file; empty when it cannot be read.
std::string ReadRaw(const std::string& path);
void WriteRaw(const std::string& path, const std::string& text);

// The Saves folder, without its closing '/'.
std::string RawSavesFolder();

// The game's three files in the folder, made with every folder above it.
void WriteGame(const std::string& folder, const CSavedGame& game);

// The folder's three files are exactly the game's.
bool HoldsGame(const std::string& folder, const CSavedGame& game);

// Slot 1 as a link to a folder of the player's, "players" in the scratch
// documents folder, which the slot is then saved inside; that folder.
std::string LinkSlotOneToAFolder(const CScratchDocuments& documents);

// Every entry under the folder with what it holds, to tell that nothing in
// it changed by a byte. The lock file the slots share is left out.
std::map<std::string, std::string> TreeOf(const std::string& folder);
