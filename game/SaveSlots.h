#pragma once
#include <cstdint>
#include <vector>

#include "world/rules/SaveSlots.h"

// The four saved-world slots as the title screen sees them. Slots are
// numbered 1 to 4; any other number holds nothing and deletes nothing.
class ISaveSlots
{
public:
	// Whether the slot holds a world and when it was saved. Reading a slot
	// first finishes or undoes what an interrupted save left in its folder,
	// so the title screen reads each slot when its slot page opens and after
	// it changed one, never at every frame.
	virtual SaveSlotState ReadSaveSlot(uint32_t slot) const = 0;
	// Deletes the slot's files; a file that is not there is passed over.
	// False when another copy of the game holds the slot, which then keeps
	// its world (the log says why).
	virtual bool DeleteSaveSlot(uint32_t slot) = 0;
	// Create Game's last look at the slot before a new world is made for it:
	// read anew under the slot's hold. Only a slot that is neither in use
	// nor holds a game may be picked.
	virtual SaveSlotState ClaimSlotForNewWorld(uint32_t slot) = 0;
	// Tries the deletes of lost games that wait for another copy of the game
	// to let go of their slots; the slots whose lost game is still there.
	virtual std::vector<uint32_t> DeleteWaitingLostGames() = 0;

protected:
	~ISaveSlots() = default;
};

// The game's own slots, in the home folder's "Saves" folder.
ISaveSlots& GetGameSaveSlots();
