#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tests/platform/ChildProcess.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/LogCount.h"
#include "tests/world/saves/BlockedSavesFolder.h"
#include "tests/world/saves/FailingAllocation.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

namespace
{
// The slot's three files, to tell whether a failed save left them alone.
std::string SlotFiles(uint32_t slot)
{
	std::string all;
	for (const std::string* pName : {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName})
	{
		std::string contents;
		ReadWholeFile(GetSaveSlotFolder(slot) + *pName, contents);
		all += contents + '\n';
	}
	return all;
}

class SaveFailureTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		SetStagedFileFaultForTests(StagedFileFault());
		StopFailingAllocation();
	}

	CScratchDocuments m_Documents;
};

// Every system error a save can meet, and the cause the player is told.
struct ErrorCase
{
	int iError;
	ESaveFailure eFailure;
};

const ErrorCase kErrorCases[] = {
    {ENOSPC, ESaveFailure::eDiskFull},
    {EDQUOT, ESaveFailure::eDiskFull},
    {ENOTDIR, ESaveFailure::eSlotNotAFolder},
    {EISDIR, ESaveFailure::eSlotNotAFolder},
    {ELOOP, ESaveFailure::eSlotNotAFolder},
    {EACCES, ESaveFailure::eFolderNotWritable},
    {EPERM, ESaveFailure::eFolderNotWritable},
    {EROFS, ESaveFailure::eFolderNotWritable},
    {ENAMETOOLONG, ESaveFailure::ePathTooLong},
    {ENOMEM, ESaveFailure::eOutOfMemory},
    {EIO, ESaveFailure::eOther},
    {EFBIG, ESaveFailure::eFileTooLarge},
    {EEXIST, ESaveFailure::eWorkNameTaken},
};
}

TEST_F(SaveFailureTest, EachSystemErrorIsTheCauseItStandsFor)
{
	EXPECT_EQ(GetSaveFailureForError(0), ESaveFailure::eNone);
	for (const ErrorCase& c : kErrorCases)
		EXPECT_EQ(GetSaveFailureForError(c.iError), c.eFailure) << std::generic_category().message(c.iError);
}

// The error met by each file of the set in turn: the save stops with its
// cause, the Error names the path and the system's reason, and the slot and
// its previous game stay as they were with nothing staged left over.
TEST_F(SaveFailureTest, AFileThatCannotBeWrittenNamesItsPathAndCause)
{
	CSavedGame previous(1);
	ASSERT_TRUE(Save(previous, 1));
	const std::string before = SlotFiles(1);
	CSavedGame game;
	for (const std::string* pName : {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName})
	{
		for (const ErrorCase& c : kErrorCases)
		{
			SCOPED_TRACE(*pName + ": " + std::generic_category().message(c.iError));
			std::string failedPath;
			SetStagedFileFaultForTests(
			    [&](const std::string& path)
			    {
				    if (path.size() < pName->size() || path.compare(path.size() - pName->size(), pName->size(), *pName) != 0)
					    return 0;
				    failedPath = path;
				    return c.iError;
			    });
			const size_t errors = CountInLog("Unable to save the game to slot 1; the slot keeps its previous game");
			EXPECT_EQ(Save(game, 1).eFailure, c.eFailure);
			ASSERT_FALSE(failedPath.empty());
			EXPECT_EQ(CountInLog("Unable to save the game to slot 1; the slot keeps its previous game (" + failedPath +
			                     ": " + std::generic_category().message(c.iError) + ")"),
			          1u);
			EXPECT_EQ(CountInLog("Unable to save the game to slot 1; the slot keeps its previous game"), errors + 1);
			EXPECT_TRUE(SlotFiles(1) == before);
			const std::string slot = GetSaveSlotFolder(1);
			EXPECT_FALSE(FolderExists(slot.substr(0, slot.size() - 1) + ".tavrok-saving"));
		}
	}
	SetStagedFileFaultForTests(StagedFileFault());
	EXPECT_TRUE(Save(game, 1));
	EXPECT_FALSE(SlotFiles(1) == before);
}

// The causes the system gives by itself: a file in the place of the Saves
// folder, and a documents folder whose path the system cannot take.
TEST_F(SaveFailureTest, TheSystemsOwnRefusalsAreNamed)
{
	CSavedGame game;
	{
		CBlockedSavesFolder blocked;
		ASSERT_TRUE(blocked.Block());
		EXPECT_EQ(Save(game, 2).eFailure, ESaveFailure::eSlotNotAFolder);
		EXPECT_GE(CountInLog(": " + std::generic_category().message(ENOTDIR) + ")"), 1u);
	}

	// Names that each fit, in a path that does not. (The log lies in the
	// documents folder too, so only the cause is read.)
	UseLongDocumentsFolder(m_Documents.GetFolder(), 5000);
	EXPECT_EQ(Save(game, 2).eFailure, ESaveFailure::ePathTooLong);
}

// Whichever allocation of a save fails, the save fails with the memory named
// as the cause and nothing escapes it. The slot keeps its previous game, or,
// when the memory ran out once the swap of the folders was made, holds the
// new one whole.
TEST_F(SaveFailureTest, AnAllocationThatFailsAnywhereInASaveFailsTheSave)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, 4));
	const std::string after = SlotFiles(4);
	CSavedGame previous(1);
	ASSERT_TRUE(Save(previous, 3));
	const std::string before = SlotFiles(3);
	uint64_t failures = 0;
	for (uint64_t count = 1;; ++count)
	{
		SCOPED_TRACE("allocation " + std::to_string(count));
		const size_t errors = CountInLog("the memory ran out");
		FailAllocationAfter(count);
		SaveResult result;
		ASSERT_NO_THROW(result = Save(game, 3));
		if (!StopFailingAllocation())
		{
			// Past the last allocation: the save was written.
			EXPECT_TRUE(result);
			break;
		}
		++failures;
		EXPECT_EQ(result.eFailure, ESaveFailure::eOutOfMemory);
		EXPECT_EQ(CountInLog("the memory ran out"), errors + 1);
		const std::string files = SlotFiles(3);
		ASSERT_TRUE(files == before || files == after);
		if (files == after)
		{
			// Put the previous game back for the next allocation.
			ASSERT_TRUE(Save(previous, 3));
		}
	}
	EXPECT_GT(failures, 10u);
	EXPECT_TRUE(SlotFiles(3) == after);
}

// The same for a load: a failed load with an Error naming the file it was
// reading, never an exception out of it.
TEST_F(SaveFailureTest, AnAllocationThatFailsAnywhereInALoadFailsTheLoad)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, 4));
	GetSaveSlotFolder(4);
	uint64_t failures = 0;
	uint64_t named = 0;
	for (uint64_t count = 1;; ++count)
	{
		SCOPED_TRACE("allocation " + std::to_string(count));
		auto spLoaded = CSavedGame::MakeEmpty();
		const size_t errors = CountInLog("Unable to load slot 4: the memory ran out reading ");
		FailAllocationAfter(count);
		bool bLoaded = false;
		ASSERT_NO_THROW(bLoaded = Load(*spLoaded, 4));
		if (!StopFailingAllocation())
		{
			EXPECT_TRUE(bLoaded);
			break;
		}
		++failures;
		EXPECT_FALSE(bLoaded);
		// A reader that turns a failed allocation into a line it could not
		// read says so in its own words instead.
		named += CountInLog("Unable to load slot 4: the memory ran out reading ") - errors;
		StopFailingAllocation();
		spLoaded.reset();
	}
	EXPECT_GT(failures, 10u);
	EXPECT_GT(named, failures / 2);
}

// Under a file-size limit below the map's size the save fails as any write
// that the system refuses does, and the process goes on: the signal the
// limit raises is ignored, as the game and the launcher ignore it.
TEST_F(SaveFailureTest, ASaveLargerThanTheFileSizeLimitFailsAndTheProcessGoesOn)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	const std::string before = SlotFiles(1);
	const std::string slot = GetSaveSlotFolder(1);
	const std::string staging = slot.substr(0, slot.size() - 1) + ".tavrok-saving";
	const rlim_t limit = newer.MapText().size() / 2;
	const int status = WaitStatusOfChild([&]() {
		IgnoreFileSizeLimitSignal();
		if (!LimitFileSizeOfThisProcess(limit))
			return 2;
		if (Save(newer, 1).eFailure != ESaveFailure::eFileTooLarge)
			return 3;
		return SlotFiles(1) == before && !PathEntryExists(staging) ? 0 : 4;
	});
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_TRUE(SlotFiles(1) == before);
}
