#include "world/rules/SaveSlots.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "world/TextLineSource.h"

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

bool IsWorldFileName(const std::string& name)
{
	return name == SaveOptionsFileName || name == SaveMapFileName || name == SaveEntitiesFileName;
}

// Every writer ends its file with the terminator line, and the save flushes
// the files before the swap, so a file that lacks it was cut short.
bool IsWholeSavedFile(const std::string& path)
{
	return FileEndsWith(path, "\n" + SaveFileTerminator);
}

bool IsWholeSavedSet(const std::string& folder)
{
	return IsWholeSavedFile(folder + "\\" + SaveOptionsFileName) && IsWholeSavedFile(folder + "\\" + SaveMapFileName) &&
	       IsWholeSavedFile(folder + "\\" + SaveEntitiesFileName);
}

// What the player keeps in the slot folder beside the world files (notes, a
// copy of an older game) goes on into the new slot folder; then the retired
// folder goes. When an entry cannot be moved, the retired folder is kept
// whole under a name of its own, out of the way of the next save.
void RetireOldSlot(uint32_t slot)
{
	if (MoveFolderEntries(RetiredPath(slot), SlotPath(slot),
	                      [](const std::string& name) { return !IsWorldFileName(name); }))
	{
		SyncFolder(SlotPath(slot));
		DeletePathRecursively(RetiredPath(slot));
		return;
	}
	const std::string kept = SetPathAside(RetiredPath(slot), ".kept");
	CKelvraLog::GetInstance()->Warning("Some files of slot " + std::to_string(slot) +
	                                   " could not be moved into its new save; they are kept in " +
	                                   MapPath(kept.empty() ? RetiredPath(slot) : kept));
}

// The swap renames the slot folder to ".old", the complete ".saving" folder
// to the slot, carries the player's entries across and removes ".old". The
// states a process that ends on the way can leave:
// - no slot folder: the swap stopped between its renames. The staged set
//   becomes the slot only when its three files are there and whole;
//   otherwise the retired copy comes back.
// - a slot folder and a retired one: the swap was done; the carrying and the
//   removal are finished.
// - a staging folder beside a slot folder: an unfinished save; it goes.
void RecoverSlot(uint32_t slot)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (!FolderExists(SlotPath(slot)))
	{
		const bool bWhole = FolderExists(StagingPath(slot)) && IsWholeSavedSet(StagingPath(slot));
		if (bWhole && RenamePath(StagingPath(slot), SlotPath(slot)))
		{
			pLog->Info(FormatString("Completed the interrupted save of slot %u", slot));
		}
		else if (FolderExists(RetiredPath(slot)) && RenamePath(RetiredPath(slot), SlotPath(slot)))
		{
			pLog->Warning(FormatString("An interrupted save of slot %u was not complete; the slot keeps its previous game",
			                           slot));
		}
		if (!bWhole)
			DeletePathRecursively(StagingPath(slot));
		SyncFolder(SavesFolder());
	}
	if (!FolderExists(SlotPath(slot)))
		return;
	if (FolderExists(RetiredPath(slot)))
		RetireOldSlot(slot);
	if (FolderExists(StagingPath(slot)))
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

bool CanOpenSaveSlotFiles(uint32_t slot)
{
	const std::string folder = GetSaveSlotFolder(slot);
	for (const std::string* pName : {&SaveMapFileName, &SaveOptionsFileName, &SaveEntitiesFileName})
	{
		FilePointer file;
		if (OpenSavedFile(folder + *pName, UINT64_MAX, file) != ESavedFileOpen::eOpened)
			return false;
	}
	return true;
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
	RetireOldSlot(slot);
	return true;
}
