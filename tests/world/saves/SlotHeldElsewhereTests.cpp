#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/FileSystem.h"
#include "tests/engine/LogCount.h"
#include "tests/world/saves/OtherCopy.h"
#include "tests/world/saves/RawSlotFiles.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

// What this copy of the game shows and does of a slot another copy holds:
// the slot page, Create Game, and the delete of a game lost meanwhile.

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string RawSlot(uint32_t slot)
{
	return RawSavesFolder() + "/" + std::to_string(slot);
}

bool NoWorldFileIn(uint32_t slot)
{
	for (const std::string* pName : {&SaveOptionsFileName, &SaveMapFileName, &SaveEntitiesFileName})
	{
		if (fs::exists(fs::symlink_status(RawSlot(slot) + "/" + *pName)))
			return false;
	}
	return true;
}

// Another copy that holds the slots given until the test lets it go.
std::function<void()> HoldingSlots(std::initializer_list<uint32_t> slots)
{
	const std::vector<uint32_t> held(slots);
	return [held]() {
		static std::vector<std::unique_ptr<CSaveSlotHold>> s_vecHolds;
		for (const uint32_t slot : held)
		{
			s_vecHolds.push_back(std::make_unique<CSaveSlotHold>());
			s_vecHolds.back()->Take(slot, 0ms);
		}
	};
}

bool Idle()
{
	::usleep(1000);
	return true;
}

bool WaitFor(const std::function<bool()>& condition)
{
	for (int tries = 0; tries < 2000 && !condition(); ++tries)
		std::this_thread::sleep_for(5ms);
	return condition();
}
}

// Between the two renames of another copy's save the slot's folder is
// missing: the slot is in use, not empty, and Create Game does not take it.
// Once that copy ends, its save is finished and the slot holds its game,
// which Create Game meets instead of replacing it.
TEST(SlotHeldElsewhereTest, ASlotCaughtBetweenTheRenamesOfASaveIsInUseAndNotTakenForANewWorld)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	fs::rename(RawSlot(1), RawSlot(1) + ".tavrok-retired");
	WriteGame(RawSlot(1) + ".tavrok-saving", newer);
	fs::create_directories(RawSlot(3));

	COtherCopy other(HoldingSlots({1, 3}), Idle);
	ASSERT_TRUE(other.Started());
	const auto before = TreeOf(RawSavesFolder());

	const SaveSlotState shown = ReadSaveSlotState(1);
	EXPECT_TRUE(shown.m_bInUse);
	EXPECT_FALSE(shown.m_bHoldsGame);
	const SaveSlotState claimed = ClaimSaveSlotForNewWorld(1);
	EXPECT_TRUE(claimed.m_bInUse);
	EXPECT_EQ(CountInLog("Create Game did not take slot 1: slot 1 is in use by another copy of the game"), 1u);

	// A held slot with no save under way is shown as what it holds, but is
	// not taken for a new world while it is held; a free slot is.
	EXPECT_FALSE(ReadSaveSlotState(3).m_bInUse);
	EXPECT_TRUE(ClaimSaveSlotForNewWorld(3).m_bInUse);
	const SaveSlotState free = ClaimSaveSlotForNewWorld(2);
	EXPECT_FALSE(free.m_bInUse);
	EXPECT_FALSE(free.m_bHoldsGame);
	fs::remove(RawSlot(2));
	EXPECT_EQ(TreeOf(RawSavesFolder()), before) << "a slot another copy holds was changed";

	ASSERT_TRUE(other.Finish());
	const SaveSlotState saved = ClaimSaveSlotForNewWorld(1);
	EXPECT_FALSE(saved.m_bInUse);
	EXPECT_TRUE(saved.m_bHoldsGame);
	EXPECT_TRUE(HoldsGame(RawSlot(1), newer)) << "the other copy's save was not finished";
	EXPECT_EQ(CountInLog("Create Game did not take slot 1: it holds a game"), 1u);
}

// A game lost while another copy holds its slot waits, shown in use and
// never loaded, and goes with this copy's first hold of the slot once the
// other copy lets go: the next try, the slot page's read or a load.
TEST(SlotHeldElsewhereTest, ALostGameWhoseSlotIsHeldGoesAtTheFirstHoldOnceItIsFree)
{
	struct Case
	{
		const char* pszThen;
		std::function<void()> fnThen;
	};
	const Case cases[] = {
	    {"the next try", []() { EXPECT_TRUE(DeleteWaitingLostGames(0ms).empty()); }},
	    {"the slot page's read", []() { EXPECT_FALSE(ReadSaveSlotState(1).m_bHoldsGame); }},
	    {"a load", []() {
		     auto spLoaded = CSavedGame::MakeEmpty();
		     EXPECT_FALSE(Load(*spLoaded, 1));
	     }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pszThen);
		CScratchDocuments documents;
		const CSavedGame game(0);
		ASSERT_TRUE(Save(game, 1));
		COtherCopy other(HoldingSlots({1}), Idle);
		ASSERT_TRUE(other.Started());

		const size_t waited = CountInLog("The lost game of slot 1 cannot be deleted yet (slot 1 is in use by another "
		                                 "copy of the game); it cannot be played");
		EXPECT_FALSE(DeleteLostGame(1));
		EXPECT_FALSE(DeleteLostGame(1));
		EXPECT_EQ(CountInLog("The lost game of slot 1 cannot be deleted yet"), waited + 1) << "told once a loss";
		EXPECT_TRUE(HoldsGame(RawSlot(1), game));
		const SaveSlotState shown = ReadSaveSlotState(1);
		EXPECT_TRUE(shown.m_bInUse) << "a lost game is offered to be played";
		EXPECT_EQ(DeleteWaitingLostGames(0ms), (std::vector<uint32_t> {1}));

		ASSERT_TRUE(other.Finish());
		const size_t deleted = CountInLog("The lost game of slot 1 is deleted, now that the other copy");
		c.fnThen();
		EXPECT_TRUE(NoWorldFileIn(1));
		EXPECT_EQ(CountInLog("The lost game of slot 1 is deleted, now that the other copy"), deleted + 1);
		EXPECT_TRUE(DeleteWaitingLostGames(0ms).empty());
		EXPECT_FALSE(ReadSaveSlotState(1).m_bInUse);
	}
}

// What the other copy saves into the slot while it holds it is its game,
// not the one this copy lost there: that stays, whether this copy had
// loaded its game from the slot or made a new world for it.
TEST(SlotHeldElsewhereTest, AGameAnotherCopySavedSinceTheLossIsKept)
{
	for (const bool bNewWorld : {false, true})
	{
		SCOPED_TRACE(bNewWorld ? "a new world" : "a loaded game");
		CScratchDocuments documents;
		const CSavedGame older(0);
		const CSavedGame newer(1);
		if (bNewWorld)
		{
			ASSERT_FALSE(ClaimSaveSlotForNewWorld(1).m_bInUse);
		}
		else
		{
			ASSERT_TRUE(Save(older, 1));
			auto spLoaded = CSavedGame::MakeEmpty();
			ASSERT_TRUE(Load(*spLoaded, 1));
		}
		bool bSaved = false;
		COtherCopy other(HoldingSlots({1}), [&bSaved, &newer]() {
			if (!std::exchange(bSaved, true) && !Save(newer, 1))
				return false;
			return Idle();
		});
		ASSERT_TRUE(other.Started());
		EXPECT_FALSE(DeleteLostGame(1));
		ASSERT_TRUE(WaitFor([&newer]() { return HoldsGame(RawSlot(1), newer); }));
		ASSERT_TRUE(other.Finish());

		const size_t kept = CountInLog("The lost game of slot 1 is not deleted: the slot holds another game");
		EXPECT_TRUE(DeleteWaitingLostGames(0ms).empty());
		EXPECT_EQ(CountInLog("The lost game of slot 1 is not deleted: the slot holds another game"), kept + 1);
		EXPECT_TRUE(HoldsGame(RawSlot(1), newer));
		EXPECT_TRUE(ReadSaveSlotState(1).m_bHoldsGame);
	}
}

// With no other copy about, the lost game goes at once, as it always did.
TEST(SlotHeldElsewhereTest, AGameLostByALoneCopyGoesAtOnce)
{
	CScratchDocuments documents;
	const CSavedGame game(0);
	ASSERT_TRUE(Save(game, 2));
	EXPECT_TRUE(DeleteLostGame(2));
	EXPECT_TRUE(NoWorldFileIn(2));
	EXPECT_TRUE(DeleteWaitingLostGames(0ms).empty());
	EXPECT_FALSE(ReadSaveSlotState(2).m_bInUse);
}
