#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "tests/engine/LogCount.h"
#include "tests/platform/FolderEntryNames.h"
#include "tests/units/work/WorkTestSupport.h"
#include "tests/world/saves/RawSlotFiles.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

// Slots whose folder the system will not rename (a mount point, a folder it
// protects) and the commit of a save made inside a slot's folder.

namespace
{
namespace fs = std::filesystem;

std::string RawSlot(uint32_t slot)
{
	return MapPath(GetHomeFolder("Tavrok") + "Saves\\" + std::to_string(slot));
}

const std::string kNote = "the iron is north of the core";

// Clears the rename fault whatever way a test ends.
class CRenameFault
{
public:
	explicit CRenameFault(SaveSlotRenameFault fnFault) { SetSaveSlotRenameFaultForTests(std::move(fnFault)); }
	~CRenameFault() { SetSaveSlotRenameFaultForTests(SaveSlotRenameFault()); }
};

// The errors a rename of a folder gives where saving inside it still works.
const int kRefusedRenames[] = {EBUSY, EXDEV, EPERM};
}

// The slot is saved inside its folder, file by file, the player's entries
// staying where they are; once the rename was refused the slot is saved so
// for the rest of the run without trying it again.
TEST(InPlaceSaveTest, ASlotWhoseFolderCannotBeRenamedIsSavedInsideIt)
{
	for (const int error : kRefusedRenames)
	{
		SCOPED_TRACE(DescribeSystemError(error));
		CScratchDocuments documents;
		const CSavedGame older(0);
		const CSavedGame newer(1);
		ASSERT_TRUE(Save(older, 1));
		const std::string slot = RawSlot(1);
		{
			std::ofstream(slot + "/notes.txt") << kNote;
		}
		unsigned refused = 0;
		const CRenameFault fault([&](const std::string& from, const std::string&) {
			refused += from == slot;
			return from == slot ? error : 0;
		});
		const size_t logSize = worktest::ReadWorkTestLog().size();

		for (const CSavedGame* pGame : {&newer, &older, &newer})
		{
			ASSERT_TRUE(Save(*pGame, 1));
			EXPECT_TRUE(HoldsGame(slot, *pGame));
			EXPECT_EQ(ReadRaw(slot + "/notes.txt"), kNote);
			EXPECT_EQ(EntryNames(slot), (std::vector<std::string> {SaveEntitiesFileName, SaveMapFileName,
			                                                       "notes.txt", SaveOptionsFileName}));
			EXPECT_EQ(EntryNames(MapPath(GetHomeFolder("Tavrok") + "Saves")), (std::vector<std::string> {SaveSlotsLockFileName, "1"}));
		}
		EXPECT_EQ(refused, 1u);
		EXPECT_TRUE(worktest::LoggedSince(logSize, "The folder of slot 1 cannot be renamed"));
		auto spLoaded = CSavedGame::MakeEmpty();
		EXPECT_TRUE(Load(*spLoaded, 1));
		EXPECT_EQ(spLoaded->MapText(), newer.MapText());
	}
}

// A folder with another file system mounted on it: the system itself
// refuses the rename, and a rename out of it crosses file systems.
TEST(InPlaceSaveTest, AMountedSlotIsSavedInsideIt)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 2));
	const pid_t child = ::fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		// In a mount table of the child's own, so that nothing outlives it.
		if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
		    ::mount("tavrok-test", RawSlot(2).c_str(), "tmpfs", 0, nullptr) != 0)
			::_exit(77);
		// The mounted folder is empty: it holds the older game once saved.
		const bool bSaved = Save(older, 2) && IsMountPoint(RawSlot(2)) && Save(newer, 2) &&
		                    HoldsGame(RawSlot(2), newer) && !fs::exists(RawSlot(2) + ".tavrok-saving") &&
		                    !fs::exists(RawSlot(2) + "/.tavrok.saved") && fs::is_directory(RawSlot(2));
		::_exit(bSaved ? 0 : 1);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	if (WEXITSTATUS(status) == 77)
		GTEST_SKIP() << "no mount namespace may be made here";
	EXPECT_EQ(WEXITSTATUS(status), 0);
	// Outside the child's mounts the slot still holds its own game.
	EXPECT_TRUE(HoldsGame(RawSlot(2), older));
}

// A commit inside the slot's folder whose files cannot all be moved in says
// what the slot then holds, and the next slot operation finishes it.
TEST(InPlaceSaveTest, ACommitThatStopsHalfWaySaysWhatTheSlotHolds)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	const std::string players = documents.GetFolder() + "/players";
	fs::create_directories(players);
	fs::create_directories(MapPath(GetHomeFolder("Tavrok") + "Saves"));
	fs::create_directory_symlink(players, RawSlot(3));
	ASSERT_TRUE(Save(older, 3));
	const size_t logSize = worktest::ReadWorkTestLog().size();
	{
		const CRenameFault fault([](const std::string& from, const std::string&) {
			return from.ends_with("/.tavrok.saved/" + SaveEntitiesFileName) ? EIO : 0;
		});
		EXPECT_EQ(Save(newer, 3).eFailure, ESaveFailure::eOther);
	}
	const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
	EXPECT_NE(logged.find("Unable to save the game to slot 3; the slot's folder holds some files of the new game "
	                      "beside its previous game's until the slot is next opened, which moves in the rest of the "
	                      "new game from " +
	                      RawSlot(3) + "/.tavrok.saved"),
	          std::string::npos)
	    << logged;
	EXPECT_EQ(ReadRaw(players + "/" + SaveEntitiesFileName), older.EntitiesText());
	EXPECT_TRUE(fs::is_directory(players + "/.tavrok.saved"));

	EXPECT_TRUE(ReadSaveSlotState(3).m_bHoldsGame);
	EXPECT_TRUE(HoldsGame(players, newer));
	EXPECT_FALSE(fs::exists(players + "/.tavrok.saved"));
	EXPECT_TRUE(worktest::LoggedSince(logSize, "Completed the interrupted save of slot 3"));
}
