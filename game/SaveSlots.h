#pragma once
#include <cstdint>

// The four saved-world slots as the title screen sees them. Slots are
// numbered 1 to 4; any other number holds nothing and deletes nothing.
class ISaveSlots
{
public:
	// The slot's three files all exist.
	virtual bool SaveSlotExists(uint32_t slot) const = 0;
	// When the slot's world was last saved, in seconds since 1970; 0 when
	// that cannot be read.
	virtual int64_t GetSaveSlotTime(uint32_t slot) const = 0;
	// Deletes the slot's files; a file that is not there is passed over.
	virtual void DeleteSaveSlot(uint32_t slot) = 0;

protected:
	~ISaveSlots() = default;
};

// The game's own slots, in the home folder's "Saves" folder.
ISaveSlots& GetGameSaveSlots();
