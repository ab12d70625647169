#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/LogCount.h"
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
		const CSavedGame older(0);
		const CSavedGame newer(1);
		ASSERT_TRUE(Save(older, 1));

		unsigned turn = 0;
		COtherCopy other([]() {},
		                 [&turn]() {
			                 if (++turn % 8 != 0)
				                 return ReadSaveSlotState(1).m_iSavedTime >= 0;
			                 auto spLoaded = CSavedGame::MakeEmpty();
			                 return Load(*spLoaded, 1);
		                 });
		ASSERT_TRUE(other.Started());
		unsigned saved = 0;
		for (unsigned i = 0; i < 30; ++i)
			saved += static_cast<bool>(Save(i % 2 == 0 ? newer : older, 1));
		EXPECT_TRUE(other.Finish()) << "a load of the other copy failed";
		EXPECT_EQ(saved, 30u);
		EXPECT_TRUE(HoldsExactly(1, older));
		EXPECT_TRUE(NoWorkLeft(1));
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
