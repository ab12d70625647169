#include "world/rules/SavedWorld.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/NewFile.h"
#include "platform/SystemError.h"
#include "units/manager/EntityManager.h"
#include "world/MapFile.h"
#include "world/SerialisationObserver.h"
#include "world/WorldMap.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"

namespace
{
// Reports done / total as a whole percentage, once per change.
class CProgressReporter
{
public:
	CProgressReporter(ISerialisationObserver* pObserver, uint64_t total) : m_pObserver(pObserver), m_uTotal(total) {}

	void Report(uint64_t done)
	{
		if (!m_pObserver || m_uTotal == 0)
			return;
		const uint32_t percent = static_cast<uint32_t>(static_cast<double>(done) / static_cast<double>(m_uTotal) * 100.0);
		if (percent == m_uLast)
			return;
		m_uLast = percent;
		m_pObserver->SetSerialisationProgress(percent);
	}

private:
	ISerialisationObserver* m_pObserver;
	uint64_t m_uTotal;
	uint32_t m_uLast = 0xFFFFFFFFu;
};

StagedFileFault& StagedFileFaultHook()
{
	static StagedFileFault s_fnFault;
	return s_fnFault;
}

// Streams one file of the staged set; the error number of the first
// failure, 0 when it was written and flushed.
int WriteStagedFile(const std::string& path, const std::function<bool(const TextChunkWriter&)>& fnWrite)
{
	if (const StagedFileFault& fnFault = StagedFileFaultHook())
	{
		if (const int error = fnFault(path))
			return error;
	}
	CNewFile file;
	if (!file.Create(path))
		return file.GetError();
	const bool bWritten = fnWrite([&file](std::string_view chunk) { return file.Write(chunk); });
	const bool bFinished = file.Finish();
	if (file.GetError() != 0)
		return file.GetError();
	return bWritten && bFinished ? 0 : EIO;
}

// What the slot holds once a save stopped, as its Error says it.
enum class ESlotHolds
{
	eNotTouched,   // another copy of the game has the slot; this save wrote nothing
	ePreviousGame, // nothing of the slot's was touched
	eOneGameWhole, // it stopped while the new files were replacing the slot's
	eSomeOfEach,   // the new game was marked complete but not all its files are in
};

// The Error of a save that stopped, and the staged files it leaves gone.
// Nothing here may end the save thread, even with the memory gone: a
// message that cannot be built is left out.
SaveResult FailSave(uint32_t slot, bool bStaged, ESaveFailure eFailure, const std::string& cause,
                    ESlotHolds eHolds = ESlotHolds::ePreviousGame)
{
	try
	{
		std::string holds;
		switch (eHolds)
		{
		case ESlotHolds::eNotTouched: holds = "nothing was written to it"; break;
		case ESlotHolds::ePreviousGame: holds = "the slot keeps its previous game"; break;
		case ESlotHolds::eOneGameWhole: holds = "the slot holds either its previous game or the new one, whole"; break;
		case ESlotHolds::eSomeOfEach:
			holds = "the slot's folder holds some files of the new game beside its previous game's until the slot "
			        "is next opened, which moves in the rest of the new game from " +
			        GetSaveSlotCommittedFolder(slot);
			break;
		}
		CKelvraLog::GetInstance()->Error(FormatString("Unable to save the game to slot %u; ", slot) + holds + " (" +
		                                 cause + ")");
	}
	catch (const std::exception&)
	{
	}
	try
	{
		if (bStaged)
			DiscardSaveSlotStaging(slot);
	}
	catch (const std::exception&)
	{
	}
	return SaveResult{eFailure};
}

// Runs fnWork; a failed allocation anywhere in it (the memory ran out, or a
// size past what a container can hold) goes to fnOutOfMemory with its text
// instead. Taken as they are, not as std::function: wrapping them could
// itself allocate, outside the catch.
template <typename FWork, typename FOutOfMemory>
auto CatchingMemoryFailure(const FWork& fnWork, const FOutOfMemory& fnOutOfMemory) -> decltype(fnWork())
{
	try
	{
		return fnWork();
	}
	catch (const std::bad_alloc& e)
	{
		return fnOutOfMemory(e.what());
	}
	catch (const std::length_error& e)
	{
		return fnOutOfMemory(e.what());
	}
}

// What the save's steps have come to, for the Error of one that stops.
struct SaveProgress
{
	bool m_bStaged = false;         // a staging folder was given
	std::string m_strPath;          // the file being written
	bool m_bSwapping = false;       // the new set is being made the slot's
	bool m_bMarkedComplete = false; // the new set was marked complete inside the slot's folder
};

// The memory can give out in the middle of the commit: once the new game
// was marked complete inside the slot's folder, that folder holds some of
// each game until the next slot operation, as when a file could not be
// moved in; a swap of the folders leaves one game or the other.
SaveResult FailSaveOutOfMemory(uint32_t slot, const SaveProgress& progressMade, const char* pszWhat)
{
	const std::string& path = progressMade.m_strPath;
	std::string cause;
	try
	{
		cause = "the memory ran out" + (path.empty() ? std::string() : " writing " + path) + ": " + pszWhat;
	}
	catch (const std::exception&)
	{
	}
	const ESlotHolds eHolds = progressMade.m_bMarkedComplete ? ESlotHolds::eSomeOfEach
	                          : progressMade.m_bSwapping     ? ESlotHolds::eOneGameWhole
	                                                         : ESlotHolds::ePreviousGame;
	return FailSave(slot, progressMade.m_bStaged, ESaveFailure::eOutOfMemory, cause, eHolds);
}

// A load the memory gave out in fails like one that met damage; the Error
// names the file it was reading.
bool FailLoadOutOfMemory(uint32_t slot, const std::string* pReading, const char* pszWhat, ELoadFailure* peFailure)
{
	if (peFailure != nullptr)
		*peFailure = ELoadFailure::eOutOfMemory;
	try
	{
		CKelvraLog::GetInstance()->Error(FormatString("Unable to load slot %u: the memory ran out reading ", slot) +
		                                 (pReading != nullptr ? *pReading : std::string("its folder")) + ": " +
		                                 pszWhat);
	}
	catch (const std::exception&)
	{
	}
	return false;
}

bool HasPlayableSpecialBlocks(const CWorldMap& world)
{
	bool bPowerCore = false;
	bool bSpawnPoint = false;
	const CWorldBlock* pCells = world.GetCells();
	for (uint64_t i = 0, count = world.GetCellCount(); i < count && !(bPowerCore && bSpawnPoint); ++i)
	{
		bPowerCore = bPowerCore || pCells[i].GetType() == eBlockPowerCore;
		bSpawnPoint = bSpawnPoint || pCells[i].GetSprite() == eSpriteSpawnPoint;
	}
	return bPowerCore && bSpawnPoint;
}
}

ESaveFailure GetSaveFailureForError(int error)
{
	switch (error)
	{
	case 0: return ESaveFailure::eNone;
	case ENOSPC:
	case EDQUOT: return ESaveFailure::eDiskFull;
	case ENOTDIR:
	case EISDIR:
	case ELOOP: return ESaveFailure::eSlotNotAFolder;
	case EACCES:
	case EPERM:
	case EROFS: return ESaveFailure::eFolderNotWritable;
	case ENAMETOOLONG: return ESaveFailure::ePathTooLong;
	case EFBIG: return ESaveFailure::eFileTooLarge;
	case ENOMEM: return ESaveFailure::eOutOfMemory;
	// A work name the save needs is taken by something the slot's recovery
	// left alone: a link, a file, a folder it could not set aside.
	case EEXIST: return ESaveFailure::eWorkNameTaken;
	default: return ESaveFailure::eOther;
	}
}

void SetStagedFileFaultForTests(StagedFileFault fnFault)
{
	StagedFileFaultHook() = std::move(fnFault);
}

namespace
{
// The system's reason for a failed step of the slot's, in words the player
// can act on: a name the save needs that is taken is named, with what to do.
std::string DescribeSlotError(uint32_t slot, int error)
{
	if (error == EEXIST)
	{
		const std::string inTheWay = GetSaveSlotPathInTheWay(slot);
		if (!inTheWay.empty())
			return inTheWay + " is in the way: the save needs that name for its work and leaves what is there as it "
			                  "is, so it has to be moved elsewhere before the slot can be saved";
	}
	return DescribeSystemError(error);
}

// Writes the three files into the slot's staging folder and makes them the
// slot's. A slot whose folder turns out not to be renamable is written once
// more, inside that folder.
SaveResult WriteSaveSlot(const CWorldMap& world, uint32_t slot, const std::string& options,
                         ISerialisationObserver* pObserver, const CEntityManager& entityManager,
                         SaveProgress& progressMade)
{
	for (unsigned attempt = 0;; ++attempt)
	{
		errno = 0;
		const std::string folder = GetSaveSlotStagingFolder(slot);
		if (folder.empty())
		{
			const int error = errno != 0 ? errno : EIO;
			return FailSave(slot, false, GetSaveFailureForError(error),
			                "no new files could be staged for " + GetSaveSlotPathForMessages(slot) + ": " +
			                    DescribeSlotError(slot, error));
		}
		progressMade.m_bStaged = true;

		const uint64_t cells = world.IsAllocated() ? world.GetCellCount() : 0;
		CProgressReporter progress(pObserver, cells + entityManager.GetEntities().size());
		const std::function<bool(const TextChunkWriter&)> writers[] = {
		    [&options](const TextChunkWriter& writer) { return writer(options); },
		    [&world, &progress](const TextChunkWriter& writer)
		    { return WriteMapChunks(world, writer, [&progress](uint64_t visited) { progress.Report(visited); }); },
		    [&entityManager, &progress, cells](const TextChunkWriter& writer)
		    {
			    return WriteEntitiesChunks(entityManager, writer,
			                               [&progress, cells](uint64_t units) { progress.Report(cells + units); });
		    },
		};
		const std::string* const names[] = {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName};
		for (size_t i = 0; i < 3; ++i)
		{
			progressMade.m_strPath = MapPath(folder + *names[i]);
			const std::string& path = progressMade.m_strPath;
			if (const int error = WriteStagedFile(path, writers[i]))
				return FailSave(slot, true, GetSaveFailureForError(error), path + ": " + DescribeSystemError(error));
		}

		progressMade.m_strPath.clear();
		// The renames of the commit keep the file what it is: this is the
		// slot's map once the new game is the slot's, moved in whole or not.
		const FileIdentity newGame = GetFileIdentity(folder + SaveMapFileName);
		errno = 0;
		progressMade.m_bSwapping = true;
		const ESlotCommit eCommit = CommitSaveSlotStaging(slot, &progressMade.m_bMarkedComplete);
		progressMade.m_bSwapping = false;
		if (eCommit == ESlotCommit::eCommitted || eCommit == ESlotCommit::eHeldInPart)
			RecordGameOfSlot(slot, newGame);
		if (eCommit == ESlotCommit::eCommitted)
			return SaveResult{};
		if (eCommit == ESlotCommit::eStageAgain && attempt == 0)
		{
			progressMade.m_bStaged = false;
			continue;
		}
		const int error = errno != 0 ? errno : EIO;
		const std::string cause = "the new files in " + MapPath(folder) + " could not replace those of " +
		                          GetSaveSlotPathForMessages(slot) + ": " + DescribeSlotError(slot, error);
		return FailSave(slot, true, GetSaveFailureForError(error), cause,
		                eCommit == ESlotCommit::eHeldInPart ? ESlotHolds::eSomeOfEach : ESlotHolds::ePreviousGame);
	}
}
}

SaveResult SaveWorld(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam, uint32_t slot,
                     const SavedCamera& camera, ISerialisationObserver* pObserver, const CEntityManager& entityManager,
                     const CGameLogic& gameLogic)
{
	if (slot == 0)
		return SaveResult{ESaveFailure::eRefused};
	SaveProgress progressMade;
	// Held until a failure is handled too: what the save staged is removed
	// before another copy may take the slot.
	CSaveSlotHold hold;
	return CatchingMemoryFailure(
	    [&]() {
		    // Everything is checked before the slot is touched.
		    std::string options;
		    if (!WriteOptionsText(world, playerTeam, enemyTeam, gameLogic, camera, options))
		    {
			    CKelvraLog::GetInstance()->Error(
			        FormatString("Save of slot %u refused: the player team has no statistics", slot));
			    return SaveResult{ESaveFailure::eRefused};
		    }
		    if (!hold.Take(slot, kSlotWaitForASaveOrLoad))
			    return FailSave(slot, false, ESaveFailure::eSlotInUse, DescribeSaveSlotInUse(slot),
			                    ESlotHolds::eNotTouched);
		    return WriteSaveSlot(world, slot, options, pObserver, entityManager, progressMade);
	    },
	    [&](const char* pszWhat) { return FailSaveOutOfMemory(slot, progressMade, pszWhat); });
}

bool LoadWorld(CWorldMap& world, CEntityManager& entityManager, CTeam& enemyTeam, uint32_t slot,
               SavedCamera& camera, ISerialisationObserver* pObserver, CGameLogic& gameLogic, CTeam& playerTeam,
               ELoadFailure* peFailure)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	ELoadFailure eUnused = ELoadFailure::eNone;
	ELoadFailure& eFailure = peFailure != nullptr ? *peFailure : eUnused;
	eFailure = ELoadFailure::eNone;
	// The file being read, for the Error of a load the memory gave out in.
	const std::string* pReading = nullptr;
	CSaveSlotHold hold;
	return CatchingMemoryFailure(
	    [&]() {
		    if (!hold.Take(slot, kSlotWaitForASaveOrLoad))
		    {
			    eFailure = ELoadFailure::eSlotInUse;
			    pLog->Error(FormatString("Unable to load slot %u: ", slot) + DescribeSaveSlotInUse(slot));
			    return false;
		    }
		    // Any failure from here on is a reader's, unless the memory ran out.
		    eFailure = ELoadFailure::eFilesRefused;
		    const std::string folder = GetSaveSlotFolder(slot);
		    CPartitionedEntityContainer& container = entityManager.GetEntityContainer();
		    pReading = &SaveMapFileName;
		    const bool bMap = ReadMapFile(
		        world, folder + SaveMapFileName,
		        [&container](uint32_t columns, uint32_t rows) { container.Initialise(columns, rows); }, pObserver);
		    if (!bMap || !HasPlayableSpecialBlocks(world))
		    {
			    if (bMap)
				    pLog->Error("The saved map holds no player power core or no friendly spawn point");
			    pLog->Error("Problem loading saved game map file.");
			    return false;
		    }
		    pReading = &SaveOptionsFileName;
		    if (!ReadOptionsFile(gameLogic, playerTeam, world, enemyTeam, folder + SaveOptionsFileName, camera))
		    {
			    pLog->Error("Problem loading saved game options file.");
			    return false;
		    }
		    pReading = &SaveEntitiesFileName;
		    if (!ReadEntitiesFile(entityManager, folder + SaveEntitiesFileName, gameLogic))
		    {
			    pLog->Error("Problem loading saved game entities file.");
			    return false;
		    }
		    RecordGameOfSlot(slot, GetFileIdentity(folder + SaveMapFileName));
		    eFailure = ELoadFailure::eNone;
		    return true;
	    },
	    [&](const char* pszWhat) { return FailLoadOutOfMemory(slot, pReading, pszWhat, &eFailure); });
}
