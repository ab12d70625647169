#include "game/SaveSlots.h"

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

#include <string>

// The title screen's way to the saved-world slots. The saved-game code keeps
// the slot functions of its own; until the title screen calls them, this
// adapter reads the same files: the home folder's "Saves\<slot>\" folder
// with "map.wrd", "ent.wrd" and "opts.wrd".
namespace
{
constexpr uint32_t kSlotCount = 4;
constexpr const char* kSlotFiles[] = {"map.wrd", "ent.wrd", "opts.wrd"};

bool IsSlot(uint32_t slot)
{
	return slot >= 1 && slot <= kSlotCount;
}

std::string SlotFolder(uint32_t slot)
{
	return GetHomeFolder("Tavrok") + "Saves\\" + std::to_string(slot) + "\\";
}

class CSaveSlotsAdapter : public ISaveSlots
{
public:
	bool SaveSlotExists(uint32_t slot) const override
	{
		if (!IsSlot(slot))
			return false;
		for (const char* szFile : kSlotFiles)
		{
			if (!FileExists(SlotFolder(slot) + szFile))
				return false;
		}
		return true;
	}

	int64_t GetSaveSlotTime(uint32_t slot) const override
	{
		return IsSlot(slot) ? GetLastWriteTime(SlotFolder(slot) + "map.wrd") : 0;
	}

	void DeleteSaveSlot(uint32_t slot) override
	{
		if (!IsSlot(slot))
			return;
		for (const char* szFile : kSlotFiles)
		{
			const std::string path = SlotFolder(slot) + szFile;
			if (FileExists(path))
				DeleteFilePath(path);
		}
	}
};
}

ISaveSlots& GetGameSaveSlots()
{
	static CSaveSlotsAdapter s_slots;
	return s_slots;
}
