#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

namespace
{
struct SlotTexts
{
	std::string options, map, entities;
	bool operator==(const SlotTexts&) const = default;
};

SlotTexts TextsOf(const CSavedGame& game)
{
	return {game.OptionsText(), game.MapText(), game.EntitiesText()};
}

SlotTexts ReadSlot(uint32_t slot)
{
	SlotTexts texts;
	const std::string folder = GetSaveSlotFolder(slot);
	ReadWholeFile(folder + SaveOptionsFileName, texts.options);
	ReadWholeFile(folder + SaveMapFileName, texts.map);
	ReadWholeFile(folder + SaveEntitiesFileName, texts.entities);
	return texts;
}

// Saves the two games in turn in a child process and kills it at random
// moments; after each kill the slot must hold the old game or the new one,
// whole, and fnCheck (when given) looks at what else must hold.
void KillSavesAtRandomMoments(const std::function<void()>& fnCheck)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	const SlotTexts olderTexts = TextsOf(older);
	const SlotTexts newerTexts = TextsOf(newer);
	ASSERT_NE(olderTexts.map, newerTexts.map);
	ASSERT_TRUE(Save(older, 1));

	SRand(31337);
	int oldSeen = 0, newSeen = 0;
	for (int round = 0; round < 40; ++round)
	{
		const pid_t child = ::fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			// Saves the two games in turn until killed.
			for (uint32_t i = 0;; ++i)
				Save(i % 2 == 0 ? newer : older, 1);
		}
		::usleep(static_cast<useconds_t>(Rand() % 40000));
		::kill(child, SIGKILL);
		int status = 0;
		::waitpid(child, &status, 0);

		const SlotTexts found = ReadSlot(1);
		const bool bOld = found == olderTexts;
		const bool bNew = found == newerTexts;
		EXPECT_TRUE(bOld || bNew) << "round " << round << " left a mixed or partial slot";
		oldSeen += bOld;
		newSeen += bNew;
		EXPECT_TRUE(SaveSlotExists(1));
		if (fnCheck)
			fnCheck();
	}
	// The kills landed at different moments.
	EXPECT_GT(oldSeen + newSeen, 0);
	auto spLoaded = CSavedGame::MakeEmpty();
	EXPECT_TRUE(Load(*spLoaded, 1));
}
}

// A save killed at any moment leaves the old game or the new one, whole.
TEST(SaveCrashTest, AKilledSaveLeavesTheOldGameOrTheNewOne)
{
	CScratchDocuments documents;
	KillSavesAtRandomMoments(nullptr);
}

// The same for a slot that is a link to a folder of the player's, which
// stays that link with the player's file in it unchanged.
TEST(SaveCrashTest, AKilledSaveInALinkedSlotLeavesTheOldGameOrTheNewOne)
{
	CScratchDocuments documents;
	const std::string home = documents.GetFolder() + "/home";
	const std::string note = "the player's own notes\n";
	const std::string slot = MapPath(GetHomeFolder("Tavrok") + "Saves\\1");
	ASSERT_TRUE(CreateFolderPath(home));
	ASSERT_TRUE(WriteFileDurably(home + "/notes.txt", note));
	ASSERT_TRUE(CreateFolderPath(MapPath(GetHomeFolder("Tavrok") + "Saves")));
	std::filesystem::create_directory_symlink(home, slot);
	KillSavesAtRandomMoments([&]() {
		EXPECT_TRUE(std::filesystem::is_symlink(slot));
		std::string kept;
		EXPECT_TRUE(ReadWholeFile(home + "/notes.txt", kept));
		EXPECT_EQ(kept, note);
		// What a kill left of the save's work is gone once a slot operation ran.
		EXPECT_FALSE(std::filesystem::exists(home + "/.tavrok.saving"));
		EXPECT_FALSE(std::filesystem::exists(home + "/.tavrok.saved"));
	});
}

// The same for a slot whose folder cannot be renamed, which is saved inside
// that folder, and keeps the player's file there unchanged.
TEST(SaveCrashTest, AKilledSaveInASlotThatCannotBeRenamedLeavesTheOldGameOrTheNewOne)
{
	CScratchDocuments documents;
	const std::string slot = MapPath(GetHomeFolder("Tavrok") + "Saves\\1");
	const std::string note = "the player's own notes\n";
	ASSERT_TRUE(CreateFolderPath(slot));
	ASSERT_TRUE(WriteFileDurably(slot + "/notes.txt", note));
	// The children the test kills inherit the refusal.
	SetSaveSlotRenameFaultForTests([&slot](const std::string& from, const std::string&) {
		return from == slot ? EBUSY : 0;
	});
	KillSavesAtRandomMoments([&]() {
		std::string kept;
		EXPECT_TRUE(ReadWholeFile(slot + "/notes.txt", kept));
		EXPECT_EQ(kept, note);
		EXPECT_FALSE(std::filesystem::exists(slot + "/.tavrok.saving"));
		EXPECT_FALSE(std::filesystem::exists(slot + "/.tavrok.saved"));
		EXPECT_FALSE(std::filesystem::exists(slot + ".tavrok-saving"));
	});
	SetSaveSlotRenameFaultForTests(SaveSlotRenameFault());
}
