#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/platform/FolderEntryNames.h"
#include "tests/units/work/WorkTestSupport.h"
#include "tests/world/saves/FailingAllocation.h"
#include "tests/world/saves/RawSlotFiles.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

// What the log says a slot operation did with the slot's work folders, held
// against what is on the disk afterwards.

namespace
{
namespace fs = std::filesystem;

std::string LoggedSince(size_t logSize)
{
	return worktest::ReadWorkTestLog().substr(logSize);
}

struct LeftoverCase
{
	const char* m_szState;
	std::vector<std::string> m_vecGameFiles; // of the save's, in the staging folder
	const char* m_szRemoved;                 // what the Warning says of them
};

const LeftoverCase kLeftoverCases[] = {
    {"a map and a note", {"map.wrd"}, "the game's files in it (map.wrd) were removed"},
    {"all three and a note", {"opts.wrd", "map.wrd", "ent.wrd"},
     "the game's files in it (opts.wrd, map.wrd, ent.wrd) were removed"},
    {"only a note", {}, "no file of the game's was left in it"},
};
}

// An unfinished save beside a slot that holds an entry the game did not
// write: its files go, the folder is set aside with the entry, and the
// Warning says both.
TEST(SaveMessageTest, AWorkFolderSetAsideSaysWhatWasRemovedAndWhatKept)
{
	for (const LeftoverCase& test : kLeftoverCases)
	{
		SCOPED_TRACE(test.m_szState);
		CScratchDocuments documents;
		const CSavedGame older(0);
		ASSERT_TRUE(Save(older, 1));
		const std::string staging = RawSavesFolder() + "/1.tavrok-saving";
		fs::create_directories(staging);
		for (const std::string& name : test.m_vecGameFiles)
			WriteRaw(staging + "/" + name, "part of a save\n");
		WriteRaw(staging + "/notes.txt", "the player's note");
		const size_t logSize = worktest::ReadWorkTestLog().size();

		EXPECT_TRUE(SaveSlotExists(1));
		const std::string expected = "The folder " + staging +
		                             " of a save of slot 1 held entries the game did not write (notes.txt): " +
		                             test.m_szRemoved + ", and the folder is kept with those entries as " + staging +
		                             ".kept";
		EXPECT_NE(LoggedSince(logSize).find(expected), std::string::npos) << LoggedSince(logSize);
		EXPECT_FALSE(fs::exists(staging));
		EXPECT_EQ(EntryNames(staging + ".kept"), std::vector<std::string> {"notes.txt"});
		EXPECT_EQ(ReadRaw(staging + ".kept/notes.txt"), "the player's note");
		EXPECT_TRUE(HoldsGame(RawSavesFolder() + "/1", older));
	}
}

// A file of the player's at a name the save needs for its work blocks the
// save: the Error names it and says it has to be moved, and it stays.
TEST(SaveMessageTest, AFileInTheWayOfTheSaveIsNamedAndKept)
{
	for (const char* szName : {"1.tavrok-saving", "1.tavrok-retired"})
	{
		SCOPED_TRACE(szName);
		CScratchDocuments documents;
		const CSavedGame older(0);
		const CSavedGame newer(1);
		ASSERT_TRUE(Save(older, 1));
		const std::string inTheWay = RawSavesFolder() + "/" + szName;
		WriteRaw(inTheWay, "the player's file");
		const size_t logSize = worktest::ReadWorkTestLog().size();

		EXPECT_EQ(Save(newer, 1).eFailure, ESaveFailure::eWorkNameTaken);
		const std::string logged = LoggedSince(logSize);
		EXPECT_NE(logged.find("Unable to save the game to slot 1; the slot keeps its previous game ("), std::string::npos)
		    << logged;
		EXPECT_NE(logged.find(inTheWay + " is in the way: the save needs that name for its work and leaves what is "
		                                 "there as it is, so it has to be moved elsewhere before the slot can be "
		                                 "saved)"),
		          std::string::npos)
		    << logged;
		EXPECT_EQ(ReadRaw(inTheWay), "the player's file");
		EXPECT_TRUE(HoldsGame(RawSavesFolder() + "/1", older));

		fs::remove(inTheWay);
		EXPECT_TRUE(Save(newer, 1));
		EXPECT_TRUE(HoldsGame(RawSavesFolder() + "/1", newer));
	}
}

// A slot saved in place whose set marked complete holds something more:
// the game is moved in whole, the folder set aside with the rest, and the
// log says that, not that the move was left undone.
TEST(SaveMessageTest, ACommittedSetWithAnExtraEntryIsMovedInAndTheRestSetAside)
{
	CScratchDocuments documents;
	const std::string players = LinkSlotOneToAFolder(documents);
	const CSavedGame older(0);
	const CSavedGame newer(1);
	WriteGame(players, older);
	WriteGame(players + "/.tavrok.saved", newer);
	WriteRaw(players + "/.tavrok.saved/notes.txt", "the player's note");
	const size_t logSize = worktest::ReadWorkTestLog().size();

	EXPECT_TRUE(SaveSlotExists(1));
	const std::string logged = LoggedSince(logSize);
	EXPECT_TRUE(HoldsGame(players, newer));
	EXPECT_FALSE(fs::exists(players + "/.tavrok.saved"));
	EXPECT_EQ(EntryNames(players + "/.tavrok.saved.kept"), std::vector<std::string> {"notes.txt"});
	EXPECT_NE(logged.find("Completed the interrupted save of slot 1"), std::string::npos) << logged;
	EXPECT_NE(logged.find("held entries the game did not write (notes.txt): no file of the game's was left in it, "
	                      "and the folder is kept with those entries as " +
	                      RawSavesFolder() + "/1/.tavrok.saved.kept"),
	          std::string::npos)
	    << logged;
	EXPECT_EQ(logged.find("could not be completed"), std::string::npos) << logged;
}

// The same met by a save of its own, an entry appearing in its staging
// folder while it writes: the save is made and says what it set aside.
TEST(SaveMessageTest, ASaveWhoseStagingFolderGainsAnEntryIsMadeAllTheSame)
{
	CScratchDocuments documents;
	const std::string players = LinkSlotOneToAFolder(documents);
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	SetStagedFileFaultForTests([](const std::string& path) {
		if (path.ends_with(SaveEntitiesFileName))
			WriteRaw(fs::path(path).parent_path().string() + "/photo.jpg", "a photo");
		return 0;
	});
	const size_t logSize = worktest::ReadWorkTestLog().size();
	const SaveResult result = Save(newer, 1);
	SetStagedFileFaultForTests(StagedFileFault());
	EXPECT_TRUE(result);
	EXPECT_TRUE(HoldsGame(players, newer));
	EXPECT_EQ(EntryNames(players + "/.tavrok.saved.kept"), std::vector<std::string> {"photo.jpg"});
	EXPECT_NE(LoggedSince(logSize).find("held entries the game did not write (photo.jpg)"), std::string::npos);
}

// The memory giving out at each allocation of a save inside a linked slot in
// turn: what the Error says the slot holds is what its folder holds before
// anything else touches it, and the next slot operation leaves one game.
TEST(SaveMessageTest, ASaveTheMemoryGaveOutInSaysWhatTheSlotHolds)
{
	CScratchDocuments documents;
	const std::string players = LinkSlotOneToAFolder(documents);
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	unsigned someOfEach = 0;
	unsigned failures = 0;
	for (uint64_t count = 1;; ++count)
	{
		SCOPED_TRACE("allocation " + std::to_string(count));
		const size_t logSize = worktest::ReadWorkTestLog().size();
		FailAllocationAfter(count);
		SaveResult result;
		ASSERT_NO_THROW(result = Save(newer, 1));
		if (!StopFailingAllocation())
		{
			EXPECT_TRUE(result);
			break;
		}
		++failures;
		ASSERT_EQ(result.eFailure, ESaveFailure::eOutOfMemory);
		const std::string logged = LoggedSince(logSize);
		const bool bOld = HoldsGame(players, older);
		const bool bNew = HoldsGame(players, newer);
		if (logged.find("the slot keeps its previous game") != std::string::npos)
		{
			EXPECT_TRUE(bOld) << logged;
		}
		else if (logged.find("holds either its previous game or the new one, whole") != std::string::npos)
		{
			EXPECT_TRUE(bOld || bNew) << logged;
		}
		else if (logged.find("holds some files of the new game beside its previous game's") != std::string::npos)
		{
			++someOfEach;
			EXPECT_TRUE(fs::exists(players + "/.tavrok.saved") || bNew) << logged;
		}
		else
		{
			// A message the memory did not let be built is left out.
			EXPECT_EQ(logged.find("Unable to save the game to slot 1"), std::string::npos) << logged;
		}
		EXPECT_TRUE(SaveSlotExists(1));
		ASSERT_TRUE(HoldsGame(players, older) || HoldsGame(players, newer));
		EXPECT_FALSE(fs::exists(players + "/.tavrok.saved"));
		if (HoldsGame(players, newer))
		{
			ASSERT_TRUE(Save(older, 1));
		}
	}
	EXPECT_GT(failures, 10u);
	EXPECT_GT(someOfEach, 0u) << "no allocation fell inside the commit";
}
