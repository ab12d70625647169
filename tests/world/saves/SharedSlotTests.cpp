#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/LogCount.h"
#include "tests/platform/ChildProcess.h"
#include "tests/world/saves/OtherCopy.h"
#include "tests/world/saves/RawSlotFiles.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

// Two copies of the game on one home: what one copy's slot operations do
// while another runs them on the same slot.

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The slot holds exactly this game, whole, once it is recovered.
bool HoldsExactly(uint32_t slot, const CSavedGame& game)
{
	return HoldsGame(MapPath(GetSaveSlotFolder(slot)), game);
}

// No work folder of a save is left beside or inside the slot.
bool NoWorkLeft(uint32_t slot)
{
	const std::string slotPath = RawSavesFolder() + "/" + std::to_string(slot);
	for (const std::string& path : {slotPath + ".tavrok-saving", slotPath + ".tavrok-retired",
	                                slotPath + "/.tavrok.saving", slotPath + "/.tavrok.saved"})
	{
		if (fs::exists(fs::symlink_status(path)))
			return false;
	}
	return true;
}

// The two ways a slot is saved: by swapping its folder, and inside the
// folder of the player's a link at the slot's name leads to.
enum class ESlotKind
{
	eFolder,
	eLinked,
};

// One copy saves slot 1 again and again while the other opens its slot page
// and loads the slot as fast as it can. What went wrong, empty when every
// save was written, every load read a whole game, and the slot ends the last
// game saved with no work of a save left over. Told in the result rather
// than in the test's checks, so that a child of the test can run it too.
std::string SaveWhileAnotherCopyReads()
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	if (!Save(older, 1))
		return "the first save failed";
	unsigned turn = 0;
	COtherCopy other([]() {},
	                 [&turn]() {
		                 if (++turn % 8 != 0)
			                 return ReadSaveSlotState(1).m_iSavedTime >= 0;
		                 auto spLoaded = CSavedGame::MakeEmpty();
		                 return Load(*spLoaded, 1);
	                 });
	if (!other.Started())
		return "the other copy did not start";
	unsigned saved = 0;
	for (unsigned i = 0; i < 30; ++i)
		saved += static_cast<bool>(Save(i % 2 == 0 ? newer : older, 1));
	if (!other.Finish())
		return "a load of the other copy failed";
	if (saved != 30)
		return std::to_string(saved) + " of 30 saves were written";
	if (!HoldsExactly(1, older))
		return "the slot does not hold the last game saved, whole";
	return NoWorkLeft(1) ? "" : "work of a save is left over";
}

// Runs the body as a copy of the game that meets the permissions of the
// home folder, which the test has given to kAnotherUserId: in a child that
// becomes that user when the test runs as the superuser (who is refused
// nothing). What went wrong, empty when nothing did; the child says it on
// stderr.
std::string RunAsAnotherUser(const std::function<std::string()>& fnBody)
{
	// The log is open before the child inherits it: that user may not open it.
	CKelvraLog::GetInstance()->Info("A copy of the game starts as another user");
	const int status = WaitStatusOfChild([&fnBody]() {
		const std::string failure = BecomeAUserPermissionsHoldFor() ? fnBody() : "could not become another user";
		if (!failure.empty())
			std::fprintf(stderr, "%s\n", failure.c_str());
		return failure.empty() ? 0 : 1;
	});
	return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "the copy that ran as another user failed (see above)";
}

std::string LockFilePath()
{
	return RawSavesFolder() + "/" + SaveSlotsLockFileName;
}

const std::string kCannotTakeTurns = "Copies of the game running at once cannot take turns at the slots: ";

// What stands at the lock file's name when two copies share the slots.
struct SharedLockFile
{
	const char* m_szWhat;
	// The copies run as another user, who meets the lock file's permissions.
	bool m_bAsAnotherUser;
	// Lays out the Saves folder once it is the copies' user's.
	void (*m_fnLayOut)();
	// What the log says once of the lock file; empty when it says nothing.
	std::string (*m_fnLogged)();
	// What stands at the name afterwards is as it should be.
	bool (*m_fnNameAfter)();
};

bool IsFileAtName()
{
	return fs::is_regular_file(fs::symlink_status(LockFilePath()));
}
}

// One copy saves slot 1 again and again while the other opens its slot page
// and loads the slot as fast as it can: every save is written, every load
// reads a whole game, and the slot ends the last game saved with no work of
// a save left over.
TEST(SharedSlotTest, ACopyThatSavesAndOneThatReadsTakeTurns)
{
	for (const ESlotKind eKind : {ESlotKind::eFolder, ESlotKind::eLinked})
	{
		SCOPED_TRACE(eKind == ESlotKind::eFolder ? "a slot folder" : "a linked slot");
		CScratchDocuments documents;
		if (eKind == ESlotKind::eLinked)
			LinkSlotOneToAFolder(documents);
		EXPECT_EQ(SaveWhileAnotherCopyReads(), "");
	}
}

// The copies take turns as well at a lock file that has a second name, from
// a backup of the Saves folder made of hard links, which is used as it is,
// and at one the superuser left after a run under sudo, which the copies
// cannot open for writing and replace; the log says what was replaced.
TEST(SharedSlotTest, TheCopiesTakeTurnsAtALinkedOrAnotherUsersLockFile)
{
	const SharedLockFile kCases[] = {
	    {"a lock file with a second link", false,
	     []() {
		     WriteRaw(LockFilePath(), "");
		     fs::create_directories(RawSavesFolder() + "-backup");
		     fs::create_hard_link(LockFilePath(), RawSavesFolder() + "-backup/" + SaveSlotsLockFileName);
	     },
	     []() { return std::string(); },
	     []() { return IsFileAtName() && fs::hard_link_count(LockFilePath()) == 2; }},
	    // Last: a test that cannot make a file of another user's skips it.
	    {"a lock file of the superuser's, which others may only read", true,
	     []() {
		     WriteRaw(LockFilePath(), "");
		     ::chown(LockFilePath().c_str(), 0, 0);
		     fs::permissions(LockFilePath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
		                                         fs::perms::others_read);
	     },
	     []() {
		     return "Found a file this user may not write at " + LockFilePath() +
		            ", where the game keeps the lock file by which copies of the game running at once take turns "
		            "at the slots; it was replaced with a new, empty lock file";
	     },
	     IsFileAtName},
	};
	for (const SharedLockFile& test : kCases)
	{
		SCOPED_TRACE(test.m_szWhat);
		if (test.m_bAsAnotherUser && ::geteuid() != 0)
			GTEST_SKIP() << "only the superuser makes a lock file of another user's";
		CScratchDocuments documents;
		fs::create_directories(RawSavesFolder());
		ASSERT_TRUE(!test.m_bAsAnotherUser || GiveToAnotherUser(documents.GetFolder()));
		test.m_fnLayOut();
		EXPECT_EQ(test.m_bAsAnotherUser ? RunAsAnotherUser(SaveWhileAnotherCopyReads) : SaveWhileAnotherCopyReads(), "");
		const std::string logged = test.m_fnLogged();
		EXPECT_EQ(CountInLog(logged.empty() ? SaveSlotsLockFileName : logged), logged.empty() ? 0u : 1u);
		EXPECT_EQ(CountInLog(kCannotTakeTurns), 0u);
		EXPECT_TRUE(test.m_fnNameAfter());
	}
}

// Where the copies cannot take turns, the log says so once a run, with the
// path that is the trouble and what mends it, and the slots are used as a
// lone copy uses them: a save goes through where the folder can take it.
TEST(SharedSlotTest, WhereTheCopiesCannotTakeTurnsTheLogSaysWhyOnce)
{
	const SharedLockFile kCases[] = {
	    {"a folder at the lock file's name", false,
	     []() {
		     fs::create_directory(LockFilePath());
		     WriteRaw(LockFilePath() + "/the player's", "kept");
	     },
	     []() {
		     return kCannotTakeTurns + "a folder stands at " + LockFilePath() +
		            ", where the game keeps its lock file. Move that folder elsewhere; until then run one copy of "
		            "the game at a time.";
	     },
	     []() { return ReadRaw(LockFilePath() + "/the player's") == "kept"; }},
	    {"a Saves folder this user cannot write", true,
	     []() { fs::permissions(RawSavesFolder(), fs::perms::owner_read | fs::perms::owner_exec); },
	     []() {
		     return kCannotTakeTurns + "the lock file " + LockFilePath() +
		            " cannot be made because this user may not write the folder " + RawSavesFolder() +
		            ". Give this user write access to that folder; until then run one copy of the game at a time.";
	     },
	     []() { return !fs::exists(fs::symlink_status(LockFilePath())); }},
	};
	for (const SharedLockFile& test : kCases)
	{
		SCOPED_TRACE(test.m_szWhat);
		CScratchDocuments documents;
		fs::create_directories(RawSavesFolder());
		ASSERT_TRUE(!test.m_bAsAnotherUser || GiveToAnotherUser(documents.GetFolder()));
		test.m_fnLayOut();
		const size_t told = CountInLog(kCannotTakeTurns);
		const bool bWritable = !test.m_bAsAnotherUser;
		const auto fnTwoLooksAndASave = [bWritable]() -> std::string {
			const CSavedGame game(0);
			if (ReadSaveSlotState(1).m_bHoldsGame || ReadSaveSlotState(2).m_bHoldsGame)
				return "an empty slot holds a game";
			if (static_cast<bool>(Save(game, 1)) != bWritable)
				return bWritable ? "the save failed" : "a save went through a folder that cannot be written";
			return {};
		};
		EXPECT_EQ(test.m_bAsAnotherUser ? RunAsAnotherUser(fnTwoLooksAndASave) : fnTwoLooksAndASave(), "");
		fs::permissions(RawSavesFolder(), fs::perms::owner_all);
		EXPECT_EQ(CountInLog(test.m_fnLogged()), 1u) << ReadLogText();
		EXPECT_EQ(CountInLog(kCannotTakeTurns), told + 1) << "said once a run, of nothing else";
		EXPECT_TRUE(test.m_fnNameAfter());
	}
}

// While another copy holds the slot, this one reads it as it stands and
// recovers nothing; a save, a load and a Delete Game wait for it, then fail
// saying why and leave the slot as it was. Once the other copy lets go, the
// slot is recovered and saved as always.
TEST(SharedSlotTest, ASlotAnotherCopyHoldsIsLeftToIt)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	// What a save the other copy is writing looks like from here.
	const std::string staging = RawSavesFolder() + "/1.tavrok-saving";
	fs::create_directories(staging);
	std::ofstream(staging + "/" + SaveOptionsFileName) << newer.OptionsText();

	COtherCopy other(
	    []() {
		    static CSaveSlotHold s_Hold;
		    s_Hold.Take(1, 0ms);
	    },
	    []() {
		    ::usleep(1000);
		    return true;
	    });
	ASSERT_TRUE(other.Started());

	EXPECT_TRUE(ReadSaveSlotState(1).m_bHoldsGame);
	EXPECT_TRUE(fs::exists(staging + "/" + SaveOptionsFileName)) << "the other copy's save was recovered";
	EXPECT_TRUE(ReadSaveSlotState(2).m_iSavedTime == 0) << "other slots are free";

	const size_t errors = CountInLog("slot 1 is in use by another copy of the game");
	EXPECT_EQ(Save(newer, 1).eFailure, ESaveFailure::eSlotInUse);
	EXPECT_EQ(CountInLog("Unable to save the game to slot 1; nothing was written to it (slot 1 is in use by "
	                     "another copy of the game)"),
	          1u);
	auto spLoaded = CSavedGame::MakeEmpty();
	ELoadFailure eLoad = ELoadFailure::eNone;
	EXPECT_FALSE(LoadWorld(spLoaded->m_WorldMap, spLoaded->m_EntityManager, spLoaded->m_HumanTeam, 1,
	                       spLoaded->m_Camera, nullptr, spLoaded->m_GameLogic, spLoaded->m_PlayerTeam, &eLoad));
	EXPECT_EQ(eLoad, ELoadFailure::eSlotInUse);
	EXPECT_EQ(CountInLog("Unable to load slot 1: slot 1 is in use by another copy of the game"), 1u);
	EXPECT_FALSE(DeleteSaveSlot(1));
	EXPECT_EQ(CountInLog("Unable to delete the saved world of slot 1: slot 1 is in use by another copy of the "
	                     "game; the slot keeps it"),
	          1u);
	EXPECT_EQ(CountInLog("slot 1 is in use by another copy of the game"), errors + 3);
	EXPECT_TRUE(HoldsExactly(1, older));
	EXPECT_TRUE(fs::exists(staging + "/" + SaveOptionsFileName));

	ASSERT_TRUE(other.Finish());
	EXPECT_TRUE(ReadSaveSlotState(1).m_bHoldsGame);
	EXPECT_TRUE(NoWorkLeft(1)) << "a copy that ended leaves its work to be recovered";
	EXPECT_TRUE(Save(newer, 1));
	EXPECT_TRUE(HoldsExactly(1, newer));
	EXPECT_TRUE(DeleteSaveSlot(1));
	EXPECT_FALSE(SaveSlotExists(1));
}

// A copy that holds the slot for a moment, as its own save does, is waited
// for: the save goes through once it lets go.
TEST(SharedSlotTest, ASaveWaitsForAShortHold)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	COtherCopy other(
	    []() {
		    static CSaveSlotHold s_Hold;
		    s_Hold.Take(1, 0ms);
	    },
	    []() {
		    ::usleep(300 * 1000);
		    ::_exit(0);
		    return true;
	    });
	ASSERT_TRUE(other.Started());
	EXPECT_TRUE(Save(newer, 1));
	EXPECT_TRUE(other.Finish());
	EXPECT_TRUE(HoldsExactly(1, newer));
}

// A thread holds a slot it holds already at once, and a hold taken again
// for another slot lets go of the first: another thread, which takes turns
// as another copy does, then finds the first free and the second held, and
// this thread has to take the first anew.
TEST(SharedSlotTest, AHoldCoversTheOperationsInsideItAndTakenAgainMovesOn)
{
	CScratchDocuments documents;
	const auto takenElsewhere = [](uint32_t slot) {
		bool bTaken = false;
		std::thread other([&bTaken, slot]() {
			CSaveSlotHold hold;
			bTaken = hold.Take(slot, 0ms);
		});
		other.join();
		return bTaken;
	};
	CSaveSlotHold hold;
	ASSERT_TRUE(hold.Take(1, 0ms));
	{
		CSaveSlotHold inner;
		EXPECT_TRUE(inner.Take(1, 0ms));
	}
	EXPECT_FALSE(takenElsewhere(1)) << "the inner hold let go of the outer one's slot";
	const CSavedGame game(0);
	EXPECT_TRUE(Save(game, 1)) << "a save inside the hold waits for nothing";

	ASSERT_TRUE(hold.Take(2, 0ms));
	EXPECT_TRUE(takenElsewhere(1));
	EXPECT_FALSE(takenElsewhere(2));
	// Nor does this thread still count the first slot as its own.
	CSaveSlotHold again;
	ASSERT_TRUE(again.Take(1, 0ms));
	EXPECT_FALSE(takenElsewhere(1));
}
