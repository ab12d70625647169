#include "world/rules/SaveSlots.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "world/TextLineSource.h"

const std::string SavesFolderName = "Saves";
const std::string SaveOptionsFileName = "opts.wrd";
const std::string SaveMapFileName = "map.wrd";
const std::string SaveEntitiesFileName = "ent.wrd";
const std::string SaveFileTerminator = "TER";
const std::string SaveSlotsLockFileName = ".tavrok-lock";

namespace
{
const std::string* const kWorldFileNames[] = {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName};

std::string SavesFolder()
{
	return GetHomeFolder("Tavrok") + SavesFolderName + "\\";
}

// The names without the trailing backslash, for renames.
std::string SlotPath(uint32_t slot)
{
	return SavesFolder() + std::to_string(slot);
}

// The two folders of a swap beside the slot.
struct SwapFolders
{
	std::string m_strStaging;
	std::string m_strRetired;
	// An earlier version's names, which a player may give a folder too.
	bool m_bEarlierVersion = false;
};

// Named so that no player takes a folder of theirs for them.
SwapFolders OwnSwapFolders(uint32_t slot)
{
	return {SlotPath(slot) + ".tavrok-saving", SlotPath(slot) + ".tavrok-retired", false};
}

SwapFolders EarlierSwapFolders(uint32_t slot)
{
	return {SlotPath(slot) + ".saving", SlotPath(slot) + ".old", true};
}

// A slot that saves inside its own folder writes a new set to the first,
// marks it complete by renaming it to the second, and its files then
// replace the slot's one by one.
std::string InPlaceStagingPath(uint32_t slot)
{
	return SlotPath(slot) + "\\.tavrok.saving";
}
std::string InPlaceCommittedPath(uint32_t slot)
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

SaveSlotRenameFault& RenameFaultHook()
{
	static SaveSlotRenameFault s_fnFault;
	return s_fnFault;
}

// Every rename of the slots, so that a test can make one fail.
bool RenameSlotEntry(const std::string& from, const std::string& to)
{
	if (const SaveSlotRenameFault& fnFault = RenameFaultHook())
	{
		if (const int error = fnFault(MapPath(from), MapPath(to)))
		{
			errno = error;
			return false;
		}
	}
	return RenamePath(from, to);
}

// Texts a run remembers, from any thread. A run sees few documents folders,
// so few texts; past the bound the oldest are forgotten together.
class CRememberedTexts
{
public:
	explicit CRememberedTexts(size_t maxTexts) : m_uMaxTexts(maxTexts) {}

	// True when the text was not remembered yet.
	bool Remember(const std::string& text)
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		if (m_setTexts.count(text) != 0)
			return false;
		if (m_setTexts.size() >= m_uMaxTexts)
			m_setTexts.clear();
		m_setTexts.insert(text);
		return true;
	}
	bool Holds(const std::string& text) const
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		return m_setTexts.count(text) != 0;
	}

private:
	const size_t m_uMaxTexts;
	mutable std::mutex m_Lock;
	std::set<std::string> m_setTexts;
};

// The slots are looked at each time the slot page opens and at every save
// and load; the log hears of each thing the recovery leaves as it is once a
// run, not at every look.
void WarnOnce(const std::string& message)
{
	// Enough for every slot's work folders in a few documents folders.
	static CRememberedTexts s_told(256);
	if (s_told.Remember(message))
		CKelvraLog::GetInstance()->Warning(message);
}

// The slots known this run to save inside their folders because the system
// refused to rename them, by path.
CRememberedTexts& InPlaceSlots()
{
	static CRememberedTexts s_slots(64);
	return s_slots;
}

// The folder of a slot that is a link is the player's, and a mount point
// cannot be renamed: both save inside.
bool SavesInPlace(uint32_t slot)
{
	return IsSymbolicLink(SlotPath(slot)) || InPlaceSlots().Holds(MapPath(SlotPath(slot))) ||
	       IsMountPoint(SlotPath(slot));
}

// Renaming a folder that is mounted on, or bound from elsewhere, or that
// the system protects, fails in these ways; saving inside it still works.
bool IsRefusedFolderRename(int error)
{
	return error == EBUSY || error == EXDEV || error == EPERM;
}

// ---- telling the save's work folders from the player's ----------------------

// A work folder of the save's is a folder itself: one named so that is a
// link leads somewhere of the player's, and nothing is moved, renamed or
// deleted through it.
bool IsOwnWorkFolder(const std::string& path, uint32_t slot)
{
	if (IsSymbolicLink(path))
	{
		WarnOnce(FormatString(
		    "Found a symbolic link at %s, where slot %u keeps a work folder of its saves; it is left as it is",
		    MapPath(path).c_str(), slot));
		return false;
	}
	return FolderExists(path);
}

void WarnNotTheSaves(const std::string& path, uint32_t slot)
{
	WarnOnce(FormatString("Found the folder %s beside slot %u, which the game does not take for a folder of its "
	                      "saves; it is left as it is",
	                      MapPath(path).c_str(), slot));
}

// Every writer ends its file with the terminator line, and the save flushes
// the files before the swap, so a file that lacks it was cut short.
bool IsWholeSavedFile(const std::string& path)
{
	return FileEndsWith(path, "\n" + SaveFileTerminator);
}

void AppendToList(std::string& list, const std::string& name)
{
	list += (list.empty() ? "" : ", ") + name;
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
			AppendToList(problems, problem);
	}
	return missing == std::size(kWorldFileNames) ? "none of its files written" : problems;
}

// What an earlier version's save had written into its staging folder by the
// time it retired the slot: the three world files, each whole, and nothing
// else. An empty folder, a part of a set or a set beside anything else is
// the player's.
bool HoldsWholeGameOnly(const std::string& folder)
{
	const bool bWorldFilesOnly = EveryFolderEntry(folder, [&folder](const std::string& name) {
		return IsWorldFileName(name) && !IsSymbolicLink(MapPath(folder) + "/" + name);
	});
	return bWorldFilesOnly && StagedSetProblems(folder).empty();
}

// Which of the swap's folders are there and are the save's own. An earlier
// version's are only while the slot folder is missing: its save retired the
// slot only with a whole staged set ready to take its place. Beside a slot,
// or holding anything but that set, they are the player's.
void FindSwapFolders(uint32_t slot, const SwapFolders& folders, bool& bStaged, bool& bRetired)
{
	bStaged = IsOwnWorkFolder(folders.m_strStaging, slot);
	bRetired = IsOwnWorkFolder(folders.m_strRetired, slot);
	if (!folders.m_bEarlierVersion)
		return;
	const bool bSlot = PathEntryExists(SlotPath(slot));
	if (bStaged && (bSlot || !HoldsWholeGameOnly(folders.m_strStaging)))
	{
		WarnNotTheSaves(folders.m_strStaging, slot);
		bStaged = false;
	}
	if (bRetired && (bSlot || !bStaged))
	{
		WarnNotTheSaves(folders.m_strRetired, slot);
		bRetired = false;
	}
}

// What removing a work folder of the save's came to.
struct WorkFolderRemoval
{
	bool m_bGone = false;     // nothing is left at the path
	std::string m_strRemoved; // the world files deleted from it, "opts.wrd, map.wrd"
	std::string m_strOthers;  // what else it held, as a list that names the first few
	std::string m_strKept;    // where the folder is set aside with them; empty when it stays
	int m_iError = 0;         // why the folder could not be removed
};

// A folder may hold any number of entries: a message names this many.
constexpr unsigned kNamedEntries = 4;

std::string NameSomeEntries(const std::string& folder)
{
	std::string names;
	unsigned count = 0;
	EveryFolderEntry(folder, [&names, &count](const std::string& name) {
		if (count == kNamedEntries)
		{
			names += " and more";
			return false;
		}
		AppendToList(names, name);
		++count;
		return true;
	});
	return names;
}

// Removes a work folder of the save's: the world files a save writes there,
// then the folder. Anything else in it the save did not write, so the
// folder is then set aside whole with what is left, out of the way of the
// next save.
WorkFolderRemoval RemoveWorkFolder(const std::string& path)
{
	WorkFolderRemoval removal;
	for (const std::string* pName : kWorldFileNames)
	{
		if (DeleteFilePath(path + "\\" + *pName))
			AppendToList(removal.m_strRemoved, *pName);
	}
	if (DeleteEmptyFolder(path))
	{
		removal.m_bGone = true;
		return removal;
	}
	const CKeptError error;
	removal.m_iError = error.Get();
	if (error.Get() == ENOTEMPTY)
	{
		removal.m_strOthers = NameSomeEntries(path);
		removal.m_strKept = SetPathAside(path, ".kept");
	}
	return removal;
}

// The same for a folder that should hold nothing else, saying what was
// removed and what kept when it did.
void RemoveWorkFolder(const std::string& path, uint32_t slot)
{
	const WorkFolderRemoval removal = RemoveWorkFolder(path);
	if (removal.m_bGone)
		return;
	const std::string removed = removal.m_strRemoved.empty()
	                                ? std::string("no file of the game's was left in it")
	                                : "the game's files in it (" + removal.m_strRemoved + ") were removed";
	if (!removal.m_strKept.empty())
	{
		WarnOnce(FormatString("The folder %s of a save of slot %u held entries the game did not write (%s): %s, and "
		                      "the folder is kept with those entries as %s",
		                      MapPath(path).c_str(), slot, removal.m_strOthers.c_str(), removed.c_str(),
		                      MapPath(removal.m_strKept).c_str()));
		return;
	}
	WarnOnce(FormatString("The folder %s of a save of slot %u could not be removed (%s): %s, and what is left in it "
	                      "stays as it is",
	                      MapPath(path).c_str(), slot, DescribeSystemError(removal.m_iError).c_str(), removed.c_str()));
}

// ---- recovery ------------------------------------------------------------------

// What the player keeps in the slot folder beside the world files (notes, a
// copy of an older game) goes on into the new slot folder; then the retired
// folder goes, with the old world files in it. When an entry cannot be
// moved, the retired folder is kept whole under a name of its own, out of
// the way of the next save.
void RetireOldSlot(uint32_t slot, const std::string& retired)
{
	const bool bMoved =
	    MoveFolderEntries(retired, SlotPath(slot), [](const std::string& name) { return !IsWorldFileName(name); });
	SyncFolder(SlotPath(slot));
	std::string kept;
	if (bMoved)
	{
		const WorkFolderRemoval removal = RemoveWorkFolder(retired);
		if (removal.m_bGone)
		{
			SyncFolder(SavesFolder());
			return;
		}
		kept = removal.m_strKept;
	}
	if (kept.empty() && PathEntryExists(retired))
		kept = SetPathAside(retired, ".kept");
	CKelvraLog::GetInstance()->Warning("Some files of slot " + std::to_string(slot) +
	                                   " could not be moved into its new save; they are kept in " +
	                                   MapPath(kept.empty() ? retired : kept));
}

// Moves what is left of a committed set into the slot, replacing the files
// there; the set was whole and on the disk before it was marked committed.
// True once its files are all in, the slot then holding the new game: the
// folder goes, or, holding anything else, is set aside with a Warning that
// says so. False with errno set when a file could not be moved; the rest
// stays for the next try.
bool MoveCommittedSet(uint32_t slot)
{
	for (const std::string* pName : kWorldFileNames)
	{
		const std::string from = InPlaceCommittedPath(slot) + "\\" + *pName;
		if (PathEntryExists(from) && !RenameSlotEntry(from, SlotPath(slot) + "\\" + *pName))
			return false;
	}
	SyncFolder(SlotPath(slot));
	RemoveWorkFolder(InPlaceCommittedPath(slot), slot);
	SyncFolder(SlotPath(slot));
	return true;
}

// The states a save inside the slot's folder can leave: a committed set is
// moved on into the slot (its files are the new game, those already moved
// too); a staged one that was never committed goes, and the slot keeps its
// game.
void RecoverInPlaceSave(uint32_t slot)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	if (IsOwnWorkFolder(InPlaceCommittedPath(slot), slot))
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
			                           slot, DescribeSystemError(error.Get()).c_str(),
			                           MapPath(InPlaceCommittedPath(slot)).c_str()));
		}
	}
	if (IsOwnWorkFolder(InPlaceStagingPath(slot), slot))
		RemoveWorkFolder(InPlaceStagingPath(slot), slot);
}

// Work folders beside a slot that became a link after a save of them: an
// unfinished set is the save's and goes; a retired slot holds the player's
// entries, and the slot they would go into is now the player's folder.
void RecoverBesideLinkedSlot(uint32_t slot)
{
	for (const SwapFolders& folders : {OwnSwapFolders(slot), EarlierSwapFolders(slot)})
	{
		bool bStaged = false;
		bool bRetired = false;
		FindSwapFolders(slot, folders, bStaged, bRetired);
		if (bStaged)
			RemoveWorkFolder(folders.m_strStaging, slot);
		if (bRetired)
			WarnOnce(FormatString("Found the folder %s of an earlier save beside slot %u, which is a symbolic link; "
			                      "it is left as it is",
			                      MapPath(folders.m_strRetired).c_str(), slot));
	}
}

// The swap renames the slot folder to its retired name, the complete
// staging folder to the slot, carries the player's entries across and
// removes the retired folder. The states a process that ends on the way can
// leave:
// - no slot folder: the swap stopped between its renames. The staged set
//   becomes the slot only when its three files are there and whole;
//   otherwise the retired copy comes back.
// - a slot folder and a retired one: the swap was done; the carrying and the
//   removal are finished.
// - a staging folder beside a slot folder: an unfinished save; it goes.
void RecoverSwap(uint32_t slot, const SwapFolders& folders)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	bool bStaged = false;
	bool bRetired = false;
	FindSwapFolders(slot, folders, bStaged, bRetired);
	if (!PathEntryExists(SlotPath(slot)) && (bStaged || bRetired))
	{
		const std::string start = FormatString("An interrupted save of slot %u ", slot);
		const std::string problems = bStaged ? StagedSetProblems(folders.m_strStaging) : std::string();
		std::string found;
		if (bStaged && problems.empty())
		{
			if (RenameSlotEntry(folders.m_strStaging, SlotPath(slot)))
			{
				pLog->Info(FormatString("Completed the interrupted save of slot %u", slot));
				SyncFolder(SavesFolder());
				bStaged = false;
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
			if (RenameSlotEntry(folders.m_strRetired, SlotPath(slot)))
				pLog->Warning(start + found + "; the slot keeps its previous game");
			else
				pLog->Warning(start + found + "; its previous game could not be put back (" + DescribeSystemError(errno) +
				              ") and is kept in " + MapPath(folders.m_strRetired));
			SyncFolder(SavesFolder());
			bRetired = false;
		}
		else if (!found.empty() && bStaged && problems.empty())
		{
			pLog->Warning(start + found + "; the slot is empty");
		}
		if (bStaged && !problems.empty())
		{
			RemoveWorkFolder(folders.m_strStaging, slot);
			bStaged = false;
		}
	}
	if (!FolderExists(SlotPath(slot)))
		return;
	if (bRetired)
		RetireOldSlot(slot, folders.m_strRetired);
	if (bStaged)
		RemoveWorkFolder(folders.m_strStaging, slot);
}

void RecoverSlot(uint32_t slot)
{
	if (IsSymbolicLink(SlotPath(slot)))
	{
		RecoverInPlaceSave(slot);
		RecoverBesideLinkedSlot(slot);
		return;
	}
	RecoverSwap(slot, OwnSwapFolders(slot));
	RecoverSwap(slot, EarlierSwapFolders(slot));
	if (FolderExists(SlotPath(slot)))
		RecoverInPlaceSave(slot);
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

// ---- the copies of the game that share the slots ----------------------------

// The slots this thread holds, by their lock, so that an operation inside
// another (a load reading the slot's folder) holds its slot at once.
std::vector<std::string>& SlotsHeldByThisThread()
{
	thread_local std::vector<std::string> t_vecHeld;
	return t_vecHeld;
}

const char* DescribeUnusableEntry(EUnusableEntry eWhat)
{
	switch (eWhat)
	{
	case EUnusableEntry::eNone: break;
	case EUnusableEntry::eFileNotWritable: return "a file this user may not write";
	case EUnusableEntry::eSymbolicLink: return "a symbolic link";
	case EUnusableEntry::ePipe: return "a named pipe";
	case EUnusableEntry::eSocket: return "a socket";
	case EUnusableEntry::eDevice: return "a device";
	}
	return "something";
}

// What no copy of this user could lock at the lock file's name was replaced:
// the player hears what it was and where what it held went.
void TellReplacedLockFile(const std::string& lockPath, const FileLockReport& report)
{
	std::string after;
	if (report.m_eUnusable == EUnusableEntry::eSymbolicLink)
		after = " (what the link leads to is left as it is)";
	if (!report.m_strKept.empty())
		after = ", and what it held is kept in " + report.m_strKept;
	CKelvraLog::GetInstance()->Info(FormatString("Found %s at %s, where the game keeps the lock file by which copies "
	                                             "of the game running at once take turns at the slots; it was "
	                                             "replaced with a new, empty lock file%s",
	                                             DescribeUnusableEntry(report.m_eUnusable),
	                                             MapPath(lockPath).c_str(), after.c_str()));
}

// What keeps the copies from taking turns, and what the player can do
// about it.
struct LockFileTrouble
{
	std::string m_strTrouble;
	std::string m_strRemedy;
};

// The system's reason, after words that do not say all of it.
std::string InBrackets(int error)
{
	return " (" + DescribeSystemError(error) + ")";
}

// The causes that lie with the disk or the folder come first, whatever step
// met them.
LockFileTrouble DescribeLockFileTrouble(const std::string& lock, const std::string& folder,
                                        const FileLockReport& report)
{
	const int error = report.m_iError;
	if (report.m_eFault == ELockFileFault::eFolderAtName)
		return {"a folder stands at " + lock + ", where the game keeps its lock file", "Move that folder elsewhere"};
	if (error == EROFS)
		return {"the lock file " + lock + " cannot be used because the disk that holds the folder " + folder +
		            " is read-only",
		        "Make that disk writable"};
	if (error == ENOSPC || error == EDQUOT)
		return {"the lock file " + lock + " cannot be made because the disk that holds the folder " + folder +
		            " is full" + InBrackets(error),
		        "Make room on that disk"};
	if (error == ENOENT || error == ENOTDIR)
		return {"the lock file " + lock + " cannot be made because the folder " + folder +
		            " is missing or is not a folder",
		        "Put a folder this user may write at that path"};
	const bool bRefused = error == EACCES || error == EPERM;
	if (bRefused && report.m_eFault == ELockFileFault::eCannotMakeFile)
		return {"the lock file " + lock + " cannot be made because this user may not write the folder " + folder,
		        "Give this user write access to that folder"};
	if (bRefused && report.m_eFault == ELockFileFault::eCannotOpenFolder)
		return {"the lock file " + lock + " cannot be made because this user may not read the folder " + folder,
		        "Give this user read and write access to that folder"};
	switch (report.m_eFault)
	{
	case ELockFileFault::eCannotReplace:
		return {std::string(DescribeUnusableEntry(report.m_eUnusable)) + " stands at " + lock +
		            ", where the game keeps its lock file, and cannot be replaced" + InBrackets(error),
		        "Move it elsewhere"};
	case ELockFileFault::eCannotLock:
		return {"the system refuses locks on the lock file " + lock + InBrackets(error) + ", as some network disks do",
		        "Keep the folder " + folder + " on a disk of this computer"};
	case ELockFileFault::eKeptChanging:
		return {"the lock file " + lock + " was replaced again and again as the game opened it",
		        "Stop whatever keeps changing the folder " + folder};
	case ELockFileFault::eCannotMakeFile:
		return {"the lock file " + lock + " cannot be made in the folder " + folder + InBrackets(error),
		        "Mend that folder"};
	case ELockFileFault::eCannotOpenFolder:
		return {"the folder " + folder + ", which holds the lock file, cannot be opened" + InBrackets(error),
		        "Give this user read and write access to that folder"};
	case ELockFileFault::eNone:
	case ELockFileFault::eFolderAtName:
	case ELockFileFault::eCannotOpenFile: break;
	}
	return {"the lock file " + lock + " cannot be opened" + InBrackets(error),
	        "Give this user access to it and to the folder " + folder};
}

// Without the lock file the slots cannot be shared safely, but they still
// work as for a lone copy; the player hears once a run why, and what mends
// it.
void WarnOfUnusableLockFile(const std::string& lockPath, const FileLockReport& report)
{
	const std::string lock = MapPath(lockPath);
	const LockFileTrouble trouble = DescribeLockFileTrouble(lock, lock.substr(0, lock.rfind('/')), report);
	WarnOnce(FormatString("Copies of the game running at once cannot take turns at the slots: %s. %s; until then run "
	                      "one copy of the game at a time.",
	                      trouble.m_strTrouble.c_str(), trouble.m_strRemedy.c_str()));
}

// ---- this copy's games in the slots ----------------------------------------------

// The slot's path as the system names it: the key of what this copy knows
// of the slot, so that each documents folder it meets has its own.
std::string SlotKey(uint32_t slot)
{
	return MapPath(SlotPath(slot));
}

// What this copy knows of its game in one slot.
struct SlotGame
{
	uint32_t m_uiSlot = 0;
	bool m_bRecorded = false; // a load, a save or Create Game told which game is this copy's
	FileIdentity m_Game;      // its map file; empty for a new world not saved yet
	bool m_bLost = false;     // lost, and deleted at this copy's next hold of the slot
	bool m_bWaited = false;   // another copy held the slot when its delete was first tried
};

// From any thread: the saves and loads run on threads of their own.
class CSlotGames
{
public:
	void Record(uint32_t slot, const FileIdentity& game)
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		SlotGame& entry = Entry(slot);
		entry.m_bRecorded = true;
		entry.m_Game = game;
	}
	void MarkLost(uint32_t slot)
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		Entry(slot).m_bLost = true;
	}
	bool IsLost(uint32_t slot) const
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		const auto found = m_mapSlots.find(SlotKey(slot));
		return found != m_mapSlots.end() && found->second.m_bLost;
	}
	// True the first time a lost game's delete had to wait.
	bool MarkWaited(uint32_t slot)
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		SlotGame& entry = Entry(slot);
		return entry.m_bLost && !std::exchange(entry.m_bWaited, true);
	}
	// The slot's lost game, which the caller now deletes; false when none is.
	bool TakeLost(uint32_t slot, SlotGame& game)
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		const auto found = m_mapSlots.find(SlotKey(slot));
		if (found == m_mapSlots.end() || !found->second.m_bLost)
			return false;
		game = found->second;
		found->second.m_bLost = false;
		found->second.m_bWaited = false;
		return true;
	}
	// The slots of the documents folder in use whose lost game is there.
	std::vector<uint32_t> LostSlots() const
	{
		std::lock_guard<std::mutex> lock(m_Lock);
		std::vector<uint32_t> slots;
		for (const auto& [key, entry] : m_mapSlots)
		{
			if (entry.m_bLost && key == SlotKey(entry.m_uiSlot))
				slots.push_back(entry.m_uiSlot);
		}
		std::sort(slots.begin(), slots.end());
		return slots;
	}

private:
	// A run sees few documents folders; past the bound, what is known of
	// slots whose game is not lost is forgotten.
	static constexpr size_t kMaxSlots = 64;

	SlotGame& Entry(uint32_t slot)
	{
		const std::string key = SlotKey(slot);
		if (m_mapSlots.size() >= kMaxSlots && m_mapSlots.count(key) == 0)
			std::erase_if(m_mapSlots, [](const auto& item) { return !item.second.m_bLost; });
		SlotGame& entry = m_mapSlots[key];
		entry.m_uiSlot = slot;
		return entry;
	}

	mutable std::mutex m_Lock;
	std::map<std::string, SlotGame> m_mapSlots;
};

CSlotGames& SlotGames()
{
	static CSlotGames s_games;
	return s_games;
}

// The slot's game goes; the folder, and whatever else the player keeps in
// it, stays. The folder ends with its backslash.
void DeleteWorldFiles(const std::string& folder)
{
	for (const std::string* pName : kWorldFileNames)
		DeleteFilePath(folder + *pName);
}

// Deletes the slot's lost game, if one waits, while this thread holds the
// slot. What another copy saved into the slot since is another game, and
// stays.
void DeleteLostGameHeld(uint32_t slot)
{
	SlotGame lost;
	if (!SlotGames().TakeLost(slot, lost))
		return;
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	const std::string folder = GetSaveSlotFolder(slot);
	const FileIdentity now = GetFileIdentity(folder + SaveMapFileName);
	if (lost.m_bRecorded && !now.IsEmpty() && now != lost.m_Game)
	{
		pLog->Info(FormatString("The lost game of slot %u is not deleted: the slot holds another game, saved there "
		                        "since by another copy of the game, and keeps it",
		                        slot));
		return;
	}
	DeleteWorldFiles(folder);
	if (lost.m_bWaited)
		pLog->Info(FormatString("The lost game of slot %u is deleted, now that the other copy of the game has let "
		                        "go of the slot",
		                        slot));
}

// The work a save of another copy's may be doing in or beside the slot's
// folder: its staged set, the slot set aside during the swap, or a set
// inside a slot that saves in place.
bool HasWorkOfASave(uint32_t slot)
{
	const SwapFolders own = OwnSwapFolders(slot);
	for (const std::string& path :
	     {own.m_strStaging, own.m_strRetired, InPlaceStagingPath(slot), InPlaceCommittedPath(slot)})
	{
		if (FolderExists(path) && !IsSymbolicLink(path))
			return true;
	}
	return false;
}

// ---- reading and saving ----------------------------------------------------------

bool HoldsGame(const std::string& folder)
{
	return FileExists(folder + SaveMapFileName) && FileExists(folder + SaveEntitiesFileName) &&
	       FileExists(folder + SaveOptionsFileName);
}

std::string StageInPlace(uint32_t slot)
{
	// Left by the recovery only when it is not the save's, or could not go.
	if (PathEntryExists(InPlaceStagingPath(slot)) || PathEntryExists(InPlaceCommittedPath(slot)))
	{
		errno = EEXIST;
		return {};
	}
	if (!CreateFolderPath(InPlaceStagingPath(slot)))
		return {};
	return InPlaceStagingPath(slot) + "\\";
}

ESlotCommit CommitInPlace(uint32_t slot, bool& bMarkedComplete)
{
	// Checked before the commit, so that a set once committed can be moved.
	for (const std::string* pName : kWorldFileNames)
	{
		if (FolderExists(SlotPath(slot) + "\\" + *pName))
		{
			errno = EISDIR;
			return ESlotCommit::eKeptOld;
		}
	}
	if (!SyncFolder(InPlaceStagingPath(slot)))
		return ESlotCommit::eKeptOld;
	if (PathEntryExists(InPlaceCommittedPath(slot)))
	{
		errno = EEXIST;
		return ESlotCommit::eKeptOld;
	}
	if (!RenameSlotEntry(InPlaceStagingPath(slot), InPlaceCommittedPath(slot)))
		return ESlotCommit::eKeptOld;
	bMarkedComplete = true;
	SyncFolder(SlotPath(slot));
	// A file that cannot be moved in now is tried once more at once: what
	// the slot holds should be one game whenever the save returns.
	if (MoveCommittedSet(slot) || MoveCommittedSet(slot))
		return ESlotCommit::eCommitted;
	return ESlotCommit::eHeldInPart;
}

ESlotCommit CommitSwap(uint32_t slot)
{
	const SwapFolders folders = OwnSwapFolders(slot);
	if (!SyncFolder(folders.m_strStaging))
		return ESlotCommit::eKeptOld;
	// Left by the recovery only when it is not the save's or could not be
	// set aside; a rename onto it could replace it.
	if (PathEntryExists(folders.m_strRetired))
	{
		errno = EEXIST;
		return ESlotCommit::eKeptOld;
	}
	if (FolderExists(SlotPath(slot)) && !RenameSlotEntry(SlotPath(slot), folders.m_strRetired))
	{
		const CKeptError error;
		if (!IsRefusedFolderRename(error.Get()))
			return ESlotCommit::eKeptOld;
		InPlaceSlots().Remember(MapPath(SlotPath(slot)));
		CKelvraLog::GetInstance()->Info(FormatString("The folder of slot %u cannot be renamed (%s); it is saved "
		                                             "inside that folder from now on",
		                                             slot, DescribeSystemError(error.Get()).c_str()));
		RemoveWorkFolder(folders.m_strStaging, slot);
		return ESlotCommit::eStageAgain;
	}
	if (!RenameSlotEntry(folders.m_strStaging, SlotPath(slot)))
	{
		const CKeptError error;
		RenameSlotEntry(folders.m_strRetired, SlotPath(slot));
		return ESlotCommit::eKeptOld;
	}
	SyncFolder(SavesFolder());
	RetireOldSlot(slot, folders.m_strRetired);
	return ESlotCommit::eCommitted;
}
}

CSaveSlotHold::~CSaveSlotHold()
{
	LetGo();
}

void CSaveSlotHold::LetGo()
{
	if (!m_strKey.empty())
	{
		std::vector<std::string>& held = SlotsHeldByThisThread();
		const auto found = std::find(held.begin(), held.end(), m_strKey);
		if (found != held.end())
			held.erase(found);
		m_strKey.clear();
	}
	m_Lock.Release();
}

bool CSaveSlotHold::Take(uint32_t slot, std::chrono::milliseconds wait)
{
	LetGo();
	const std::string lockPath = SavesFolder() + SaveSlotsLockFileName;
	std::string key = MapPath(lockPath) + "#" + std::to_string(slot);
	std::vector<std::string>& held = SlotsHeldByThisThread();
	if (std::find(held.begin(), held.end(), key) != held.end())
		return true;
	CreateFolderPath(SavesFolder());
	FileLockReport report;
	const EFileLock eLock = m_Lock.Lock(lockPath, slot, wait, report);
	if (report.m_bReplaced)
		TellReplacedLockFile(lockPath, report);
	switch (eLock)
	{
	case EFileLock::eLocked:
		held.push_back(key);
		m_strKey = std::move(key);
		DeleteLostGameHeld(slot);
		return true;
	case EFileLock::eHeldElsewhere:
		return false;
	case EFileLock::eFailed:
		break;
	}
	WarnOfUnusableLockFile(lockPath, report);
	DeleteLostGameHeld(slot);
	return true;
}

std::string DescribeSaveSlotInUse(uint32_t slot)
{
	return FormatString("slot %u is in use by another copy of the game", slot);
}

std::string GetSaveSlotFolder(uint32_t slot)
{
	CSaveSlotHold hold;
	if (hold.Take(slot, std::chrono::milliseconds(0)))
		PrepareSlotFolder(slot);
	return SlotPath(slot) + "\\";
}

bool SaveSlotExists(uint32_t slot)
{
	return HoldsGame(GetSaveSlotFolder(slot));
}

SaveSlotState ReadSaveSlotState(uint32_t slot)
{
	// Held, when it can be at once, through the reading too, so that it
	// sees no other copy's save half-way through its swap.
	CSaveSlotHold hold;
	const bool bHeld = hold.Take(slot, std::chrono::milliseconds(0));
	const std::string folder = GetSaveSlotFolder(slot);
	SaveSlotState state;
	state.m_bHoldsGame = HoldsGame(folder);
	state.m_iSavedTime = GetFileModifiedTime(folder + SaveMapFileName);
	state.m_bInUse = !bHeld && (SlotGames().IsLost(slot) || HasWorkOfASave(slot));
	return state;
}

SaveSlotState ClaimSaveSlotForNewWorld(uint32_t slot)
{
	CSaveSlotHold hold;
	if (!hold.Take(slot, kSlotWaitOnTheSlotPage))
	{
		CKelvraLog::GetInstance()->Warning(FormatString("Create Game did not take slot %u: ", slot) +
		                                   DescribeSaveSlotInUse(slot));
		SaveSlotState state;
		state.m_bInUse = true;
		return state;
	}
	const SaveSlotState state = ReadSaveSlotState(slot);
	if (state.m_bHoldsGame)
		CKelvraLog::GetInstance()->Info(
		    FormatString("Create Game did not take slot %u: it holds a game, saved there since its page was read", slot));
	else
		SlotGames().Record(slot, GetFileIdentity(SlotPath(slot) + "\\" + SaveMapFileName));
	return state;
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

bool DeleteSaveSlot(uint32_t slot)
{
	CSaveSlotHold hold;
	if (!hold.Take(slot, kSlotWaitOnTheSlotPage))
	{
		CKelvraLog::GetInstance()->Error(FormatString("Unable to delete the saved world of slot %u: ", slot) +
		                                 DescribeSaveSlotInUse(slot) + "; the slot keeps it");
		return false;
	}
	DeleteWorldFiles(GetSaveSlotFolder(slot));
	return true;
}

void RecordGameOfSlot(uint32_t slot, const FileIdentity& mapFile)
{
	SlotGames().Record(slot, mapFile);
}

bool DeleteLostGame(uint32_t slot)
{
	SlotGames().MarkLost(slot);
	CSaveSlotHold hold;
	if (hold.Take(slot, std::chrono::milliseconds(0)))
	{
		// Carried out by the hold, unless this thread held the slot already.
		DeleteLostGameHeld(slot);
		return true;
	}
	if (SlotGames().MarkWaited(slot))
		CKelvraLog::GetInstance()->Warning(
		    FormatString("The lost game of slot %u cannot be deleted yet (", slot) + DescribeSaveSlotInUse(slot) +
		    "); it cannot be played, and is deleted as soon as that copy lets go of the slot");
	return false;
}

std::vector<uint32_t> DeleteWaitingLostGames(std::chrono::milliseconds wait)
{
	std::vector<uint32_t> waiting;
	for (const uint32_t slot : SlotGames().LostSlots())
	{
		CSaveSlotHold hold;
		if (hold.Take(slot, wait))
			DeleteLostGameHeld(slot);
		else
			waiting.push_back(slot);
	}
	return waiting;
}

int64_t GetSaveSlotTime(uint32_t slot)
{
	return GetFileModifiedTime(GetSaveSlotFolder(slot) + SaveMapFileName);
}

std::string GetSaveSlotStagingFolder(uint32_t slot)
{
	if (!PrepareSlotFolder(slot))
		return {};
	if (SavesInPlace(slot))
		return StageInPlace(slot);
	const SwapFolders folders = OwnSwapFolders(slot);
	const std::string& staging = folders.m_strStaging;
	// Left by the recovery only when it is not the save's, or could not be
	// set aside. The retired name is needed at the end of the save: one that
	// is taken is met before anything is written.
	if (PathEntryExists(staging) || PathEntryExists(folders.m_strRetired))
	{
		errno = EEXIST;
		return {};
	}
	if (!CreateFolderPath(staging))
		return {};
	return staging + "\\";
}

std::string GetSaveSlotPathInTheWay(uint32_t slot)
{
	const bool bInPlace = SavesInPlace(slot);
	const SwapFolders own = OwnSwapFolders(slot);
	for (const std::string& path : {bInPlace ? InPlaceStagingPath(slot) : own.m_strStaging,
	                                bInPlace ? InPlaceCommittedPath(slot) : own.m_strRetired})
	{
		if (PathEntryExists(path))
			return MapPath(path);
	}
	return {};
}

std::string GetSaveSlotPathForMessages(uint32_t slot)
{
	return MapPath(SlotPath(slot));
}

ESlotCommit CommitSaveSlotStaging(uint32_t slot, bool* pbMarkedComplete)
{
	// Set at once, so that a caller that catches a memory failure in the
	// middle of the commit knows it too.
	bool bUnused = false;
	bool& bMarkedComplete = pbMarkedComplete != nullptr ? *pbMarkedComplete : bUnused;
	bMarkedComplete = false;
	return SavesInPlace(slot) ? CommitInPlace(slot, bMarkedComplete) : CommitSwap(slot);
}

std::string GetSaveSlotCommittedFolder(uint32_t slot)
{
	return MapPath(InPlaceCommittedPath(slot));
}

void DiscardSaveSlotStaging(uint32_t slot)
{
	const CKeptError error;
	for (const std::string& staging : {InPlaceStagingPath(slot), OwnSwapFolders(slot).m_strStaging})
	{
		if (!IsSymbolicLink(staging) && FolderExists(staging))
			RemoveWorkFolder(staging, slot);
	}
}

void SetSaveSlotRenameFaultForTests(SaveSlotRenameFault fnFault)
{
	RenameFaultHook() = std::move(fnFault);
}
