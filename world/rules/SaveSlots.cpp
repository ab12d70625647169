#include "world/rules/SaveSlots.h"

#include <cerrno>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "world/TextLineSource.h"

const std::string SaveOptionsFileName = "opts.wrd";
const std::string SaveMapFileName = "map.wrd";
const std::string SaveEntitiesFileName = "ent.wrd";
const std::string SaveFileTerminator = "TER";

namespace
{
const std::string* const kWorldFileNames[] = {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName};

std::string SavesFolder()
{
	return GetHomeFolder("Tavrok") + "Saves\\";
}

// The names without the trailing backslash, for renames.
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
// A slot that is a link saves inside the folder it points to: a new set is
// written to the first, marked complete by renaming it to the second, and
// its files then replace the slot's one by one.
std::string LinkedStagingPath(uint32_t slot)
{
	return SlotPath(slot) + "\\.tavrok.saving";
}
std::string LinkedCommittedPath(uint32_t slot)
{
	return SlotPath(slot) + "\\.tavrok.saved";
}

bool IsWorldFileName(const std::string& name)
{
	return name == SaveOptionsFileName || name == SaveMapFileName || name == SaveEntitiesFileName;
}

// Keeps errno as a failed step left it across the logging and tidying that
// follow.
class CKeptError
{
public:
	CKeptError() : m_iError(errno) {}
	~CKeptError() { errno = m_iError; }
	int Get() const { return m_iError; }

private:
	int m_iError;
};

// A work folder is ours only when it is a folder itself: one named so that
// is a link leads somewhere of the player's, and nothing is moved, renamed
// or deleted through it.
bool IsRealFolder(const std::string& path)
{
	return !IsSymbolicLink(path) && FolderExists(path);
}

// The same, saying so when a link is found at the name.
bool IsOwnWorkFolder(const std::string& path, uint32_t slot)
{
	if (IsSymbolicLink(path))
	{
		CKelvraLog::GetInstance()->Warning(FormatString(
		    "Found a symbolic link at %s, where slot %u keeps a work folder of its saves; it is left as it is",
		    MapPath(path).c_str(), slot));
		return false;
	}
	return FolderExists(path);
}

// Every writer ends its file with the terminator line, and the save flushes
// the files before the swap, so a file that lacks it was cut short.
bool IsWholeSavedFile(const std::string& path)
{
	return FileEndsWith(path, "\n" + SaveFileTerminator);
}

// What keeps a staged set from being a whole game, as a log entry says it;
// empty for a whole set.
std::string StagedSetProblems(const std::string& folder)
{
	std::string problems;
	unsigned missing = 0;
	for (const std::string* pName : kWorldFileNames)
	{
		const std::string path = folder + "\\" + *pName;
		std::string problem;
		if (!FileExists(path))
		{
			problem = PathEntryExists(path) ? *pName + " not a file" : *pName + " missing";
			missing += !PathEntryExists(path);
		}
		else if (!IsWholeSavedFile(path))
		{
			problem = *pName + " cut short";
		}
		if (!problem.empty())
			problems += (problems.empty() ? "" : ", ") + problem;
	}
	return missing == std::size(kWorldFileNames) ? "none of its files written" : problems;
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

// Moves what is left of a committed set into the slot, replacing the files
// there; the set was whole and on the disk before it was marked committed.
// False with errno set when a file could not be moved; the rest stays for
// the next try.
bool MoveCommittedSet(uint32_t slot)
{
	for (const std::string* pName : kWorldFileNames)
	{
		const std::string from = LinkedCommittedPath(slot) + "\\" + *pName;
		if (PathEntryExists(from) && !RenamePath(from, SlotPath(slot) + "\\" + *pName))
			return false;
	}
	SyncFolder(SlotPath(slot));
	if (!DeletePathRecursively(LinkedCommittedPath(slot)))
		return false;
	SyncFolder(SlotPath(slot));
	return true;
}

// The states a save into a linked slot can leave: a committed set is moved
// on into the slot (its files are the new game, those already moved too); a
// staged one that was never committed goes, and the slot keeps its game.
void RecoverLinkedSlot(uint32_t slot)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (IsOwnWorkFolder(LinkedCommittedPath(slot), slot))
	{
		if (MoveCommittedSet(slot))
		{
			pLog->Info(FormatString("Completed the interrupted save of slot %u", slot));
		}
		else
		{
			const CKeptError error;
			pLog->Warning(FormatString("An interrupted save of slot %u could not be completed (%s); its remaining "
			                           "files are kept in %s",
			                           slot, DescribeSystemError(error.Get()).c_str(), MapPath(LinkedCommittedPath(slot)).c_str()));
		}
	}
	if (IsOwnWorkFolder(LinkedStagingPath(slot), slot))
		DeletePathRecursively(LinkedStagingPath(slot));
	// Work folders of a save made before the slot became a link: an
	// unfinished set is ours and goes; a retired slot holds the player's
	// entries, and the slot they would go into is now the player's folder.
	if (IsOwnWorkFolder(StagingPath(slot), slot))
		DeletePathRecursively(StagingPath(slot));
	if (IsOwnWorkFolder(RetiredPath(slot), slot))
		pLog->Warning(FormatString("Found the folder %s of an earlier save beside slot %u, which is a symbolic link; "
		                           "it is left as it is",
		                           MapPath(RetiredPath(slot)).c_str(), slot));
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
	if (IsSymbolicLink(SlotPath(slot)))
	{
		RecoverLinkedSlot(slot);
		return;
	}
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	const bool bStaged = IsOwnWorkFolder(StagingPath(slot), slot);
	const bool bRetired = IsOwnWorkFolder(RetiredPath(slot), slot);
	if (!PathEntryExists(SlotPath(slot)) && (bStaged || bRetired))
	{
		const std::string start = FormatString("An interrupted save of slot %u ", slot);
		const std::string problems = bStaged ? StagedSetProblems(StagingPath(slot)) : std::string();
		std::string found;
		if (bStaged && problems.empty())
		{
			if (RenamePath(StagingPath(slot), SlotPath(slot)))
			{
				pLog->Info(FormatString("Completed the interrupted save of slot %u", slot));
				SyncFolder(SavesFolder());
			}
			else
			{
				found = "was complete but could not be made the slot (" + DescribeSystemError(errno) + ")";
			}
		}
		else
		{
			found = bStaged ? "was not complete (" + problems + ")" : "had staged nothing";
		}
		if (!found.empty() && bRetired)
		{
			if (RenamePath(RetiredPath(slot), SlotPath(slot)))
				pLog->Warning(start + found + "; the slot keeps its previous game");
			else
				pLog->Warning(start + found + "; its previous game could not be put back (" + DescribeSystemError(errno) +
				              ") and is kept in " + MapPath(RetiredPath(slot)));
			SyncFolder(SavesFolder());
		}
		else if (!found.empty() && bStaged && problems.empty())
		{
			pLog->Warning(start + found + "; the slot is empty");
		}
		if (bStaged && !problems.empty())
			DeletePathRecursively(StagingPath(slot));
	}
	if (!FolderExists(SlotPath(slot)))
		return;
	if (IsRealFolder(RetiredPath(slot)))
		RetireOldSlot(slot);
	if (IsRealFolder(StagingPath(slot)))
		DeletePathRecursively(StagingPath(slot));
}

// The slot folder after recovery; false with errno set when it cannot be
// made (a file at its name: ENOTDIR).
bool PrepareSlotFolder(uint32_t slot)
{
	if (!CreateFolderPath(SavesFolder()))
		return false;
	RecoverSlot(slot);
	return CreateFolderPath(SlotPath(slot));
}

std::string StageInLinkedSlot(uint32_t slot)
{
	// Left by the recovery only when it is not ours, or could not go.
	if (PathEntryExists(LinkedStagingPath(slot)) || PathEntryExists(LinkedCommittedPath(slot)))
	{
		errno = EEXIST;
		return {};
	}
	if (!CreateFolderPath(LinkedStagingPath(slot)))
		return {};
	return LinkedStagingPath(slot) + "\\";
}

bool CommitInLinkedSlot(uint32_t slot)
{
	// Checked before the commit, so that a set once committed can be moved.
	for (const std::string* pName : kWorldFileNames)
	{
		if (FolderExists(SlotPath(slot) + "\\" + *pName))
		{
			errno = EISDIR;
			return false;
		}
	}
	if (!SyncFolder(LinkedStagingPath(slot)))
		return false;
	if (PathEntryExists(LinkedCommittedPath(slot)))
	{
		errno = EEXIST;
		return false;
	}
	if (!RenamePath(LinkedStagingPath(slot), LinkedCommittedPath(slot)))
		return false;
	SyncFolder(SlotPath(slot));
	return MoveCommittedSet(slot);
}
}

std::string GetSaveSlotFolder(uint32_t slot)
{
	PrepareSlotFolder(slot);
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
	if (!PrepareSlotFolder(slot))
		return {};
	if (IsSymbolicLink(SlotPath(slot)))
		return StageInLinkedSlot(slot);
	// Left by the recovery only when it is a link.
	if (IsSymbolicLink(StagingPath(slot)))
	{
		errno = EEXIST;
		return {};
	}
	if (!DeletePathRecursively(StagingPath(slot)) || !CreateFolderPath(StagingPath(slot)))
		return {};
	return StagingPath(slot) + "\\";
}

std::string GetSaveSlotPathForMessages(uint32_t slot)
{
	return MapPath(SlotPath(slot));
}

bool CommitSaveSlotStaging(uint32_t slot)
{
	if (IsSymbolicLink(SlotPath(slot)))
		return CommitInLinkedSlot(slot);
	if (!SyncFolder(StagingPath(slot)))
		return false;
	// Left by the recovery only when it is a link or could not be set aside;
	// a rename onto it could replace it.
	if (PathEntryExists(RetiredPath(slot)))
	{
		errno = EEXIST;
		return false;
	}
	if (FolderExists(SlotPath(slot)) && !RenamePath(SlotPath(slot), RetiredPath(slot)))
		return false;
	if (!RenamePath(StagingPath(slot), SlotPath(slot)))
	{
		const CKeptError error;
		RenamePath(RetiredPath(slot), SlotPath(slot));
		return false;
	}
	SyncFolder(SavesFolder());
	RetireOldSlot(slot);
	return true;
}
