#include "world/rules/SaveSlots.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"

const std::string SaveOptionsFileName = "opts.wrd";
const std::string SaveMapFileName = "map.wrd";
const std::string SaveEntitiesFileName = "ent.wrd";
const std::string SaveFileTerminator = "TER";

namespace
{
std::string SavesFolder()
{
	return GetHomeFolder("Tavrok") + "Saves\\";
}

// The three names without the trailing backslash, for renames.
std::string SlotPath(uint32_t slot)
{
	return SavesFolder() + std::to_string(slot);
}
std::string StagingPath(uint32_t slot)
{
	return SlotPath(slot) + ".saving";
}
std::string RetiredPath(uint32_t slot)
{
	return SlotPath(slot) + ".old";
}

// The states a save can leave the folders in:
// - no retired folder: the slot is as it is; a staging folder is an
//   unfinished save and goes;
// - a retired folder and the slot folder: the swap was done, only the
//   retired copy remains to go;
// - a retired folder and no slot folder: the new set was complete (the swap
//   starts only then), so it becomes the slot, or the old one comes back
//   when the new one is gone too.
void RecoverSlot(uint32_t slot)
{
	const bool bRetired = FolderExists(RetiredPath(slot));
	if (bRetired && !FolderExists(SlotPath(slot)))
	{
		if (FolderExists(StagingPath(slot)) && RenamePath(StagingPath(slot), SlotPath(slot)))
			CKelvraLog::GetInstance()->Info(FormatString("Completed the interrupted save of slot %u", slot));
		else
			RenamePath(RetiredPath(slot), SlotPath(slot));
		SyncFolder(SavesFolder());
	}
	if (FolderExists(RetiredPath(slot)))
		DeletePathRecursively(RetiredPath(slot));
	if (!bRetired && FolderExists(StagingPath(slot)))
		DeletePathRecursively(StagingPath(slot));
}
}

std::string GetSaveSlotFolder(uint32_t slot)
{
	CreateFolderPath(SavesFolder());
	RecoverSlot(slot);
	CreateFolderPath(SlotPath(slot));
	return SlotPath(slot) + "\\";
}

bool SaveSlotExists(uint32_t slot)
{
	const std::string folder = GetSaveSlotFolder(slot);
	return FileExists(folder + SaveMapFileName) && FileExists(folder + SaveEntitiesFileName) &&
	       FileExists(folder + SaveOptionsFileName);
}

void DeleteSaveSlot(uint32_t slot)
{
	const std::string folder = GetSaveSlotFolder(slot);
	DeleteFilePath(folder + SaveMapFileName);
	DeleteFilePath(folder + SaveEntitiesFileName);
	DeleteFilePath(folder + SaveOptionsFileName);
}

int64_t GetSaveSlotTime(uint32_t slot)
{
	return GetFileModifiedTime(GetSaveSlotFolder(slot) + SaveMapFileName);
}

std::string GetSaveSlotStagingFolder(uint32_t slot)
{
	GetSaveSlotFolder(slot);
	DeletePathRecursively(StagingPath(slot));
	CreateFolderPath(StagingPath(slot));
	return StagingPath(slot) + "\\";
}

bool CommitSaveSlotStaging(uint32_t slot)
{
	if (!SyncFolder(StagingPath(slot)))
		return false;
	if (FolderExists(SlotPath(slot)) && !RenamePath(SlotPath(slot), RetiredPath(slot)))
		return false;
	if (!RenamePath(StagingPath(slot), SlotPath(slot)))
	{
		RenamePath(RetiredPath(slot), SlotPath(slot));
		return false;
	}
	SyncFolder(SavesFolder());
	DeletePathRecursively(RetiredPath(slot));
	return true;
}
