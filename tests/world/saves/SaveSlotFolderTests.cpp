#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/LogCount.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FolderEntryNames.h"
#include "tests/units/work/WorkTestSupport.h"
#include "tests/world/saves/RawSlotFiles.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

// What a save does with the slot folder beyond the three world files, and
// what the next slot operation makes of the folders a save left half done.
// The tests look at the folders with the system's own paths, so that an entry
// named with a backslash is seen as the player named it.

namespace
{
namespace fs = std::filesystem;

// The slot folder as the system names it, without its closing '/'.
std::string RawSlotFolder(uint32_t slot)
{
	std::string folder = MapPath(GetSaveSlotFolder(slot));
	folder.pop_back();
	return folder;
}

// The names of a save's work folders beside the slot, and those an earlier
// version of the game gave them.
const char* const kStaging = ".tavrok-saving";
const char* const kRetired = ".tavrok-retired";
const char* const kEarlierStaging = ".saving";
const char* const kEarlierRetired = ".old";

const std::string kNote = "the iron is north of the core";

enum class EGame
{
	None,
	Older,
	Newer,
	Other, // missing a file, mixed or damaged
};

// Which of the two games the folder's three files are, so that a failure
// names it rather than printing whole worlds.
EGame GameIn(const std::string& folder, const CSavedGame& older, const CSavedGame& newer)
{
	const std::string options = ReadRaw(folder + "/" + SaveOptionsFileName);
	const std::string map = ReadRaw(folder + "/" + SaveMapFileName);
	const std::string entities = ReadRaw(folder + "/" + SaveEntitiesFileName);
	if (options.empty() && map.empty() && entities.empty())
		return EGame::None;
	for (const auto& [pGame, eGame] : {std::pair{&older, EGame::Older}, std::pair{&newer, EGame::Newer}})
	{
		if (options == pGame->OptionsText() && map == pGame->MapText() && entities == pGame->EntitiesText())
			return eGame;
	}
	return EGame::Other;
}
}

TEST(SaveSlotFolderTest, ASaveKeepsWhatThePlayerPutInTheSlotFolder)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	const std::string folder = RawSlotFolder(1);
	WriteRaw(folder + "/notes.txt", kNote);
	fs::create_directory(folder + "/backup");
	WriteRaw(folder + "/backup/" + SaveMapFileName, older.MapText());
	WriteRaw(folder + "/first\\try.txt", "named with a backslash");

	ASSERT_TRUE(Save(newer, 1));
	EXPECT_EQ(GameIn(folder, older, newer), EGame::Newer);
	EXPECT_EQ(ReadRaw(folder + "/notes.txt"), kNote);
	EXPECT_TRUE(ReadRaw(folder + "/backup/" + SaveMapFileName) == older.MapText()) << "the copy in the folder changed";
	EXPECT_EQ(ReadRaw(folder + "/first\\try.txt"), "named with a backslash");
	EXPECT_EQ(EntryNames(RawSavesFolder()), (std::vector<std::string> {SaveSlotsLockFileName, "1"}));

	// Save after save, the entries stay as they are, without copies.
	ASSERT_TRUE(Save(older, 1));
	const std::vector<std::string> expected = {"backup", SaveEntitiesFileName, "first\\try.txt",
	                                           SaveMapFileName, "notes.txt", SaveOptionsFileName};
	std::vector<std::string> sorted = expected;
	std::sort(sorted.begin(), sorted.end());
	EXPECT_EQ(EntryNames(folder), sorted);
	EXPECT_EQ(GameIn(folder, older, newer), EGame::Older);
}

namespace
{
// What the ".saving" folder holds of the newer game.
enum class EStaged
{
	Absent,
	Whole,
	Empty,
	WithoutEntities,
	MapCutShort,
	OptionsWithoutTerminator,
	EntitiesWithoutTerminator,
	MapIsAFolder,
	WholeAndANote, // the whole set and a file that is not the game's
};

struct RecoveryCase
{
	const char* m_szState;
	EGame m_eSlot;      // the slot folder and its game (None: no slot folder)
	bool m_bRetired;    // a ".old" folder with the older game
	EStaged m_eStaged;
	EGame m_eAfter;     // what the slot holds once a slot operation has run
	const char* m_szLogged; // the entry that says so, or none
};

const char* const kCompleted = "Completed the interrupted save of slot 4";

// Every state a save stopped at any moment (or a damaged disk) can leave,
// the game each becomes and the entry that says what was found. The
// player's note lies in the ".old" folder when there is one, else in the
// slot folder, and must end in the slot.
const RecoveryCase kRecoveryCases[] = {
	{"swap stopped, staged set whole", EGame::None, true, EStaged::Whole, EGame::Newer, kCompleted},
	{"swap stopped, staged set empty", EGame::None, true, EStaged::Empty, EGame::Older,
	 "An interrupted save of slot 4 was not complete (none of its files written); the slot keeps its previous game"},
	{"swap stopped, no entities file", EGame::None, true, EStaged::WithoutEntities, EGame::Older,
	 "An interrupted save of slot 4 was not complete (ent.wrd missing); the slot keeps its previous game"},
	{"swap stopped, map cut short", EGame::None, true, EStaged::MapCutShort, EGame::Older,
	 "An interrupted save of slot 4 was not complete (map.wrd cut short); the slot keeps its previous game"},
	{"swap stopped, options unterminated", EGame::None, true, EStaged::OptionsWithoutTerminator, EGame::Older,
	 "An interrupted save of slot 4 was not complete (opts.wrd cut short); the slot keeps its previous game"},
	{"swap stopped, entities unterminated", EGame::None, true, EStaged::EntitiesWithoutTerminator, EGame::Older,
	 "An interrupted save of slot 4 was not complete (ent.wrd cut short); the slot keeps its previous game"},
	{"swap stopped, map is a folder", EGame::None, true, EStaged::MapIsAFolder, EGame::Older,
	 "An interrupted save of slot 4 was not complete (map.wrd not a file); the slot keeps its previous game"},
	{"swap stopped, nothing staged", EGame::None, true, EStaged::Absent, EGame::Older,
	 "An interrupted save of slot 4 had staged nothing; the slot keeps its previous game"},
	{"swap done, old copy left", EGame::Newer, true, EStaged::Absent, EGame::Newer, nullptr},
	{"unfinished save beside the slot", EGame::Older, false, EStaged::MapCutShort, EGame::Older, nullptr},
	{"whole set beside the slot", EGame::Older, false, EStaged::Whole, EGame::Older, nullptr},
	{"only a whole staged set", EGame::None, false, EStaged::Whole, EGame::Newer, kCompleted},
	{"only a partial staged set", EGame::None, false, EStaged::WithoutEntities, EGame::None, nullptr},
};

std::string WithoutEnd(const std::string& text, size_t count)
{
	return text.substr(0, text.size() - count);
}

void WriteStaged(const std::string& folder, const CSavedGame& game, EStaged staged)
{
	if (staged == EStaged::Absent)
		return;
	fs::create_directories(folder);
	if (staged == EStaged::Empty)
		return;
	WriteGame(folder, game);
	const std::string map = folder + "/" + SaveMapFileName;
	switch (staged)
	{
	case EStaged::WithoutEntities:
		fs::remove(folder + "/" + SaveEntitiesFileName);
		break;
	case EStaged::MapCutShort:
		WriteRaw(map, game.MapText().substr(0, game.MapText().size() / 2));
		break;
	case EStaged::OptionsWithoutTerminator:
		WriteRaw(folder + "/" + SaveOptionsFileName, WithoutEnd(game.OptionsText(), SaveFileTerminator.size()));
		break;
	case EStaged::EntitiesWithoutTerminator:
		WriteRaw(folder + "/" + SaveEntitiesFileName, WithoutEnd(game.EntitiesText(), SaveFileTerminator.size()));
		break;
	case EStaged::MapIsAFolder:
		fs::remove(map);
		fs::create_directory(map);
		break;
	case EStaged::WholeAndANote:
		WriteRaw(folder + "/photo.jpg", kNote);
		break;
	default:
		break;
	}
}
}

namespace
{
// Lays out one state in slot 4 with the given work folders' names, runs a
// slot operation and checks what the slot and the log hold afterwards.
void ExpectRecovery(const RecoveryCase& test, const char* szStaging, const char* szRetired, bool bWorkFoldersGo)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	CScratchDocuments documents;
	const std::string slot = RawSlotFolder(4);
	fs::remove_all(slot);
	if (test.m_eSlot != EGame::None)
		WriteGame(slot, test.m_eSlot == EGame::Older ? older : newer);
	if (test.m_bRetired)
		WriteGame(slot + szRetired, older);
	WriteStaged(slot + szStaging, newer, test.m_eStaged);
	const bool bNote = test.m_bRetired || test.m_eSlot != EGame::None;
	const std::string noteFolder = test.m_bRetired ? slot + szRetired : slot;
	if (bNote)
		WriteRaw(noteFolder + "/notes.txt", kNote);
	const std::map<std::string, std::string> before = TreeOf(RawSavesFolder());
	const size_t logSize = worktest::ReadWorkTestLog().size();

	EXPECT_EQ(SaveSlotExists(4), test.m_eAfter != EGame::None);
	EXPECT_EQ(GameIn(slot, older, newer), test.m_eAfter);
	if (bWorkFoldersGo)
	{
		EXPECT_EQ(fs::exists(slot + "/notes.txt") ? ReadRaw(slot + "/notes.txt") : std::string(),
		          bNote ? kNote : std::string());
		EXPECT_FALSE(fs::exists(slot + szRetired));
		EXPECT_FALSE(fs::exists(slot + szStaging));
	}
	else
	{
		// Left as they were, byte for byte; only a missing slot folder is
		// made, empty.
		std::map<std::string, std::string> after = TreeOf(RawSavesFolder());
		if (test.m_eSlot == EGame::None && after.count("4") == 1 && EntryNames(slot).empty())
			after.erase("4");
		EXPECT_TRUE(after == before);
		if (bNote)
		{
			EXPECT_EQ(ReadRaw(noteFolder + "/notes.txt"), kNote);
		}
		if (test.m_bRetired)
		{
			EXPECT_EQ(GameIn(slot + szRetired, older, newer), EGame::Older);
		}
		EXPECT_EQ(fs::exists(slot + szStaging), test.m_eStaged != EStaged::Absent);
	}
	// One entry about the save, and only when there is something to say.
	const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
	EXPECT_EQ(CountOccurrences(logged, "nterrupted save of slot 4"), test.m_szLogged ? 1u : 0u) << logged;
	if (test.m_szLogged)
	{
		EXPECT_NE(logged.find(test.m_szLogged), std::string::npos) << logged;
	}
}
}

TEST(SaveSlotFolderTest, AHalfDoneSaveBecomesTheOldGameOrAWholeNewOne)
{
	for (const RecoveryCase& test : kRecoveryCases)
	{
		SCOPED_TRACE(test.m_szState);
		ExpectRecovery(test, kStaging, kRetired, true);
	}
}

namespace
{
const char* const kNotTheSaves = "which the game does not take for a folder of its saves; it is left as it is";

// The same states under the names an earlier version of the game gave its
// work folders, which a player may give a folder of theirs too. Only while
// the slot folder is missing, the one state that version's interrupted save
// leaves, are they taken for a save's; otherwise they stay as they are.
const RecoveryCase kEarlierRecoveryCases[] = {
	{"swap stopped, staged set whole", EGame::None, true, EStaged::Whole, EGame::Newer, kCompleted},
	{"only a whole staged set", EGame::None, false, EStaged::Whole, EGame::Newer, kCompleted},
};

// States in which the folders at those names are the player's: beside a
// slot, or holding anything but a whole set and nothing else, which is all
// that version's save left behind.
const RecoveryCase kPlayersFolderCases[] = {
	{"a copy of the old game beside the slot", EGame::Newer, true, EStaged::Absent, EGame::Newer, nullptr},
	{"a half copy beside the slot", EGame::Older, false, EStaged::MapCutShort, EGame::Older, nullptr},
	{"a whole copy beside the slot", EGame::Older, false, EStaged::Whole, EGame::Older, nullptr},
	{"no slot, a folder with a folder in it", EGame::None, true, EStaged::MapIsAFolder, EGame::None, nullptr},
	{"no slot, a copy and nothing staged", EGame::None, true, EStaged::Absent, EGame::None, nullptr},
	{"no slot, an empty folder", EGame::None, false, EStaged::Empty, EGame::None, nullptr},
	{"no slot, a partial set", EGame::None, false, EStaged::WithoutEntities, EGame::None, nullptr},
	{"no slot, a set whose map is cut short", EGame::None, false, EStaged::MapCutShort, EGame::None, nullptr},
	{"no slot, a whole set and a file of the player's", EGame::None, false, EStaged::WholeAndANote, EGame::None,
	 nullptr},
	{"no slot, an empty folder beside a copy", EGame::None, true, EStaged::Empty, EGame::None, nullptr},
	{"no slot, a partial set beside a copy", EGame::None, true, EStaged::WithoutEntities, EGame::None, nullptr},
	{"no slot, a cut set beside a copy", EGame::None, true, EStaged::MapCutShort, EGame::None, nullptr},
	{"no slot, a set without its end beside a copy", EGame::None, true, EStaged::EntitiesWithoutTerminator,
	 EGame::None, nullptr},
	{"no slot, a set and a file beside a copy", EGame::None, true, EStaged::WholeAndANote, EGame::None, nullptr},
};
}

TEST(SaveSlotFolderTest, AnEarlierVersionsHalfDoneSaveIsFinishedOnlyWhereItCanOnlyBeOne)
{
	for (const RecoveryCase& test : kEarlierRecoveryCases)
	{
		SCOPED_TRACE(test.m_szState);
		ExpectRecovery(test, kEarlierStaging, kEarlierRetired, true);
	}
	for (const RecoveryCase& test : kPlayersFolderCases)
	{
		SCOPED_TRACE(test.m_szState);
		const size_t logSize = worktest::ReadWorkTestLog().size();
		ExpectRecovery(test, kEarlierStaging, kEarlierRetired, false);
		EXPECT_EQ(CountOccurrences(worktest::ReadWorkTestLog().substr(logSize), kNotTheSaves),
		          (test.m_bRetired ? 1u : 0u) + (test.m_eStaged != EStaged::Absent ? 1u : 0u));
	}
}

// A player's folders at those names while their slots are missing: one
// holding only a map, an empty one, and an empty one beside another that
// holds a game's options and a photo. The slot page opens on them, the slots
// stay empty and every byte stays, with a Warning for each folder.
TEST(SaveSlotFolderTest, ThePlayersFoldersAtTheEarlierNamesAreNotTakenForASave)
{
	CScratchDocuments documents;
	const CSavedGame game(1);
	const std::string saves = RawSavesFolder();
	fs::create_directories(saves + "/1.saving");
	WriteRaw(saves + "/1.saving/" + SaveMapFileName, game.MapText());
	fs::create_directories(saves + "/2.saving");
	fs::create_directories(saves + "/2.old");
	WriteRaw(saves + "/2.old/" + SaveOptionsFileName, game.OptionsText());
	WriteRaw(saves + "/2.old/photo.jpg", "a photo of the player's");
	fs::create_directories(saves + "/3.saving");
	const std::map<std::string, std::string> before = TreeOf(saves);
	const size_t logSize = worktest::ReadWorkTestLog().size();

	for (int page = 0; page < 3; ++page)
	{
		for (uint32_t slot = 1; slot <= 4; ++slot)
			EXPECT_FALSE(ReadSaveSlotState(slot).m_bHoldsGame) << "slot " << slot;
	}
	// The slot folders are made, empty, as for any missing slot.
	std::map<std::string, std::string> after = TreeOf(saves);
	for (const char* szSlot : {"1", "2", "3", "4"})
	{
		EXPECT_TRUE(EntryNames(saves + "/" + szSlot).empty()) << szSlot;
		after.erase(szSlot);
	}
	EXPECT_TRUE(after == before);
	const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
	EXPECT_EQ(CountOccurrences(logged, kNotTheSaves), 4u) << logged;
	for (const char* szFolder : {"1.saving", "2.saving", "2.old", "3.saving"})
	{
		EXPECT_NE(logged.find(MapPath(saves + "/") + szFolder + " beside slot"), std::string::npos) << szFolder;
	}
	EXPECT_EQ(CountOccurrences(logged, "nterrupted save"), 0u) << logged;
}

// The player's own folders at those names, as a player names a backup, stay
// byte for byte through slot page after slot page, saves, loads and Delete
// Game, with one Warning each in the run.
TEST(SaveSlotFolderTest, ThePlayersFoldersNamedLikeWorkFoldersAreNeverTouched)
{
	CScratchDocuments documents;
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 1));
	ASSERT_TRUE(Save(older, 2));
	const std::string saves = RawSavesFolder();
	WriteGame(saves + "/1.old", older);
	WriteRaw(saves + "/1.old/readme.txt", kNote);
	fs::create_directories(saves + "/2.saving/sub");
	WriteRaw(saves + "/2.saving/sub/keep.txt", kNote);
	const auto expectUntouched = [&]() {
		EXPECT_EQ(EntryNames(saves + "/1.old"), (std::vector<std::string> {SaveEntitiesFileName, SaveMapFileName,
		                                                                   SaveOptionsFileName, "readme.txt"}));
		EXPECT_EQ(GameIn(saves + "/1.old", older, newer), EGame::Older);
		EXPECT_EQ(ReadRaw(saves + "/1.old/readme.txt"), kNote);
		EXPECT_EQ(EntryNames(saves + "/2.saving"), std::vector<std::string> {"sub"});
		EXPECT_EQ(ReadRaw(saves + "/2.saving/sub/keep.txt"), kNote);
	};
	const size_t logSize = worktest::ReadWorkTestLog().size();
	for (int look = 0; look < 20; ++look)
	{
		for (uint32_t slot = 1; slot <= 4; ++slot)
			ReadSaveSlotState(slot);
	}
	expectUntouched();
	EXPECT_FALSE(fs::exists(RawSlotFolder(1) + "/readme.txt"));
	ASSERT_TRUE(Save(newer, 1));
	ASSERT_TRUE(Save(newer, 2));
	auto spLoaded = CSavedGame::MakeEmpty();
	EXPECT_TRUE(Load(*spLoaded, 1));
	DeleteSaveSlot(2);
	expectUntouched();
	EXPECT_EQ(GameIn(RawSlotFolder(1), older, newer), EGame::Newer);
	const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
	EXPECT_EQ(CountOccurrences(logged, "Found the folder " + saves + "/1.old beside slot 1, " + kNotTheSaves), 1u)
	    << logged;
	EXPECT_EQ(CountOccurrences(logged, "Found the folder " + saves + "/2.saving beside slot 2, " + kNotTheSaves), 1u)
	    << logged;
	EXPECT_EQ(CountOccurrences(logged, "Warning"), 2u) << logged;
}

// The saves live where the system's documents folder is, byte for byte,
// also when its name holds a backslash.
TEST(SaveSlotFolderTest, SavesStayInsideADocumentsFolderNamedWithABackslash)
{
	CScratchDocuments documents;
	const std::string named = documents.GetFolder() + "/Docs\\Games";
	::setenv("XDG_DOCUMENTS_DIR", named.c_str(), 1);
	const CSavedGame game;
	ASSERT_TRUE(Save(game, 1));
	EXPECT_TRUE(ReadRaw(named + "/My Games/Tavrok/Saves/1/" + SaveMapFileName) == game.MapText());
	EXPECT_FALSE(fs::exists(documents.GetFolder() + "/Docs"));
	EXPECT_TRUE(SaveSlotExists(1));
}

// ---- slots and work folders that are links ----------------------------------

namespace
{
// A folder of the player's outside the game's, as a link would lead to it:
// a note, a hidden folder and a project, each of which must stay byte for
// byte where it is.
class CPlayersFolder
{
public:
	explicit CPlayersFolder(const CScratchDocuments& documents, const char* szName = "home")
	    : m_strPath(documents.GetFolder() + "/" + szName)
	{
		fs::create_directories(m_strPath + "/.ssh");
		fs::create_directories(m_strPath + "/projects");
		WriteRaw(m_strPath + "/notes.txt", kNote);
		WriteRaw(m_strPath + "/.ssh/id", "a key of the player's\n");
		WriteRaw(m_strPath + "/projects/plan.txt", "a project\n");
		m_vecEntries = EntryNames(m_strPath);
	}

	const std::string& Path() const { return m_strPath; }

	// The player's own entries are all there, unchanged, beside only the
	// given ones of the game.
	void ExpectUntouched(std::vector<std::string> gameEntries = {}) const
	{
		std::vector<std::string> expected = m_vecEntries;
		expected.insert(expected.end(), gameEntries.begin(), gameEntries.end());
		std::sort(expected.begin(), expected.end());
		EXPECT_EQ(EntryNames(m_strPath), expected);
		EXPECT_EQ(ReadRaw(m_strPath + "/notes.txt"), kNote);
		EXPECT_EQ(ReadRaw(m_strPath + "/.ssh/id"), "a key of the player's\n");
		EXPECT_EQ(ReadRaw(m_strPath + "/projects/plan.txt"), "a project\n");
	}

private:
	std::string m_strPath;
	std::vector<std::string> m_vecEntries;
};

const std::vector<std::string> kWorldFiles = {SaveOptionsFileName, SaveMapFileName, SaveEntitiesFileName};
}

TEST(SaveSlotFolderTest, ALinkedSlotSavesIntoItsFolderAndLeavesTheRestThere)
{
	CScratchDocuments documents;
	const CPlayersFolder home(documents);
	fs::create_directories(RawSavesFolder());
	const std::string slot = RawSavesFolder() + "/1";
	fs::create_directory_symlink(home.Path(), slot);
	const CSavedGame older(0);
	const CSavedGame newer(1);

	for (const CSavedGame* pGame : {&older, &newer})
	{
		ASSERT_TRUE(Save(*pGame, 1));
		EXPECT_TRUE(fs::is_symlink(slot));
		EXPECT_EQ(fs::read_symlink(slot), home.Path());
		home.ExpectUntouched(kWorldFiles);
		EXPECT_EQ(EntryNames(RawSavesFolder()), (std::vector<std::string> {SaveSlotsLockFileName, "1"}));
	}
	EXPECT_EQ(GameIn(home.Path(), older, newer), EGame::Newer);
	EXPECT_TRUE(SaveSlotExists(1));

	auto spLoaded = CSavedGame::MakeEmpty();
	EXPECT_TRUE(Load(*spLoaded, 1));
	EXPECT_EQ(spLoaded->MapText(), newer.MapText());
	EXPECT_EQ(spLoaded->EntitiesText(), newer.EntitiesText());
	home.ExpectUntouched(kWorldFiles);
}

namespace
{
// Where a link (to the player's folder) or a work folder lies when the next
// slot operation runs.
enum class ELaid
{
	SlotFolder,       // a real slot folder with the older game
	SlotLink,         // the slot a link to a folder with the older game
	NoSlot,
};

struct LinkedWorkCase
{
	const char* m_szState;
	ELaid m_eSlot;
	const char* m_szLink;       // beside "Saves/4" or inside the slot; leads to the player's folder
	const char* m_szWorkFolder; // a real folder with the newer game, or none
	EGame m_eAfter;             // what the slot holds afterwards
	const char* m_szLogged;     // what the log says, or none
	bool m_bSaves;              // a save afterwards succeeds
};

// The save's own steps, as a caller that checks each one takes them.
bool SaveBySteps(const CSavedGame& game, uint32_t slot)
{
	const std::string staging = GetSaveSlotStagingFolder(slot);
	if (staging.empty())
		return false;
	const bool bWritten = WriteFileDurably(staging + SaveOptionsFileName, game.OptionsText()) &&
	                      WriteFileDurably(staging + SaveMapFileName, game.MapText()) &&
	                      WriteFileDurably(staging + SaveEntitiesFileName, game.EntitiesText());
	if (bWritten && CommitSaveSlotStaging(slot) == ESlotCommit::eCommitted)
		return true;
	DiscardSaveSlotStaging(slot);
	return false;
}

const char* const kLinkLeft = "where slot 4 keeps a work folder of its saves; it is left as it is";

// The player's folder holds a whole newer game too, so that a recovery that
// took the link for its own work would have something to move.
const LinkedWorkCase kLinkedWorkCases[] = {
	{"old-slot link beside a slot", ELaid::SlotFolder, "4.tavrok-retired", nullptr, EGame::Older, kLinkLeft, false},
	{"old-slot link, no slot", ELaid::NoSlot, "4.tavrok-retired", nullptr, EGame::None, kLinkLeft, false},
	{"staging link beside a slot", ELaid::SlotFolder, "4.tavrok-saving", nullptr, EGame::Older, kLinkLeft, false},
	{"staging link, no slot", ELaid::NoSlot, "4.tavrok-saving", nullptr, EGame::None, kLinkLeft, false},
	// The names an earlier version used are not in the way of a save.
	{"earlier old-slot link beside a slot", ELaid::SlotFolder, "4.old", nullptr, EGame::Older, kLinkLeft, true},
	{"earlier old-slot link, no slot", ELaid::NoSlot, "4.old", nullptr, EGame::None, kLinkLeft, true},
	{"earlier staging link beside a slot", ELaid::SlotFolder, "4.saving", nullptr, EGame::Older, kLinkLeft, true},
	{"earlier staging link, no slot", ELaid::NoSlot, "4.saving", nullptr, EGame::None, kLinkLeft, true},
	{"staging link in a linked slot", ELaid::SlotLink, "4/.tavrok.saving", nullptr, EGame::Older, kLinkLeft,
	 false},
	{"committed link in a linked slot", ELaid::SlotLink, "4/.tavrok.saved", nullptr, EGame::Older, kLinkLeft,
	 false},
	{"uncommitted set in a linked slot", ELaid::SlotLink, nullptr, "4/.tavrok.saving", EGame::Older, nullptr, true},
	{"committed set in a linked slot", ELaid::SlotLink, nullptr, "4/.tavrok.saved", EGame::Newer, kCompleted, true},
	{"old slot folder beside a linked slot", ELaid::SlotLink, nullptr, "4.tavrok-retired", EGame::Older,
	 "beside slot 4, which is a symbolic link; it is left as it is", true},
	{"staging folder beside a linked slot", ELaid::SlotLink, nullptr, "4.tavrok-saving", EGame::Older, nullptr, true},
	{"earlier old slot folder beside a linked slot", ELaid::SlotLink, nullptr, "4.old", EGame::Older,
	 "Found the folder", true},
	{"earlier staging folder beside a linked slot", ELaid::SlotLink, nullptr, "4.saving", EGame::Older,
	 "Found the folder", true},
};
}

TEST(SaveSlotFolderTest, NothingIsMovedOrDeletedThroughALinkAtAWorkFoldersName)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	for (const LinkedWorkCase& test : kLinkedWorkCases)
	{
		SCOPED_TRACE(test.m_szState);
		CScratchDocuments documents;
		const CPlayersFolder players(documents, "players");
		WriteGame(players.Path(), newer);
		const std::string saves = RawSavesFolder();
		const std::string slot = saves + "/4";
		fs::create_directories(saves);
		const CPlayersFolder linkedSlot(documents, "linked");
		if (test.m_eSlot == ELaid::SlotFolder)
			WriteGame(slot, older);
		if (test.m_eSlot == ELaid::SlotLink)
		{
			WriteGame(linkedSlot.Path(), older);
			fs::create_directory_symlink(linkedSlot.Path(), slot);
		}
		if (test.m_szLink)
			fs::create_directory_symlink(players.Path(), saves + "/" + test.m_szLink);
		if (test.m_szWorkFolder)
		{
			WriteGame(saves + "/" + test.m_szWorkFolder, newer);
			if (std::string(test.m_szWorkFolder) == "4/.tavrok.saved")
				fs::rename(slot + "/.tavrok.saved/" + SaveMapFileName, slot + "/" + SaveMapFileName);
		}
		const size_t logSize = worktest::ReadWorkTestLog().size();

		EXPECT_EQ(SaveSlotExists(4), test.m_eAfter != EGame::None);
		EXPECT_EQ(GameIn(slot, older, newer), test.m_eAfter);
		const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
		if (test.m_szLogged)
			EXPECT_NE(logged.find(test.m_szLogged), std::string::npos) << logged;
		else
			EXPECT_EQ(logged.find("slot 4"), std::string::npos) << logged;
		if (test.m_szLink)
		{
			EXPECT_TRUE(fs::is_symlink(saves + "/" + test.m_szLink));
		}
		if (test.m_eSlot == ELaid::SlotLink)
		{
			EXPECT_TRUE(fs::is_symlink(slot));
		}

		// The player's folders keep what they held, also after a save.
		const CSavedGame& later = test.m_eAfter == EGame::Newer ? older : newer;
		EXPECT_EQ(SaveBySteps(later, 4), test.m_bSaves);
		EXPECT_EQ(GameIn(players.Path(), older, newer), EGame::Newer);
		players.ExpectUntouched(kWorldFiles);
		if (test.m_eSlot == ELaid::SlotLink)
		{
			std::vector<std::string> gameEntries = kWorldFiles;
			if (test.m_szLink)
				gameEntries.push_back(fs::path(test.m_szLink).filename().string());
			linkedSlot.ExpectUntouched(gameEntries);
			EXPECT_EQ(GameIn(slot, older, newer), test.m_bSaves ? (test.m_eAfter == EGame::Newer ? EGame::Older
			                                                                                       : EGame::Newer)
			                                                    : test.m_eAfter);
		}
	}
}

// A set marked complete whose files cannot all be moved in yet stays marked,
// so that a later slot operation finishes it rather than drop the new game.
TEST(SaveSlotFolderTest, ALinkedSlotsCommittedSetIsFinishedOnceItCanBe)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	CScratchDocuments documents;
	const CPlayersFolder home(documents);
	WriteGame(home.Path(), older);
	fs::create_directories(RawSavesFolder());
	const std::string slot = RawSavesFolder() + "/4";
	fs::create_directory_symlink(home.Path(), slot);
	WriteGame(slot + "/.tavrok.saved", newer);
	fs::remove(home.Path() + "/" + SaveMapFileName);
	fs::create_directory(home.Path() + "/" + SaveMapFileName);

	size_t logSize = worktest::ReadWorkTestLog().size();
	EXPECT_FALSE(SaveSlotExists(4));
	EXPECT_TRUE(worktest::LoggedSince(logSize, "An interrupted save of slot 4 could not be completed (Is a directory); "
	                                           "its remaining files are kept in " +
	                                               slot + "/.tavrok.saved"));
	EXPECT_TRUE(fs::is_directory(slot + "/.tavrok.saved"));

	fs::remove(home.Path() + "/" + SaveMapFileName);
	logSize = worktest::ReadWorkTestLog().size();
	EXPECT_TRUE(SaveSlotExists(4));
	EXPECT_TRUE(worktest::LoggedSince(logSize, kCompleted));
	EXPECT_EQ(GameIn(slot, older, newer), EGame::Newer);
	home.ExpectUntouched(kWorldFiles);
}

namespace
{
struct StagingFailureCase
{
	const char* m_szState;
	std::function<void(const std::string& saves)> m_fnLay;
	bool m_bStaged; // laid once the staging folder is given; then the commit fails
	int m_iError;
};

// What keeps a save from starting or from being made the slot's, and the
// cause the caller is given to name.
const StagingFailureCase kStagingFailureCases[] = {
	{"the slot is a file", [](const std::string& saves) { WriteRaw(saves + "/2", "a file"); }, false, ENOTDIR},
	{"the saves folder is a file",
	 [](const std::string& saves) {
		 fs::remove_all(saves);
		 WriteRaw(saves, "a file");
	 },
	 false, ENOTDIR},
	{"the slot links to nothing",
	 [](const std::string& saves) { fs::create_directory_symlink(saves + "/nowhere", saves + "/2"); }, false,
	 ENOTDIR},
	{"a link at the staging folder's name",
	 [](const std::string& saves) { fs::create_directory_symlink(saves + "/..", saves + "/2.tavrok-saving"); },
	 false, EEXIST},
	{"a link at the old slot's name",
	 [](const std::string& saves) { fs::create_directory_symlink(saves + "/..", saves + "/2.tavrok-retired"); },
	 false, EEXIST},
	{"a link made at the old slot's name while the save writes",
	 [](const std::string& saves) { fs::create_directory_symlink(saves + "/..", saves + "/2.tavrok-retired"); },
	 true, EEXIST},
};
}

TEST(SaveSlotFolderTest, AStagingFolderOrCommitThatFailsLeavesTheCauseInErrno)
{
	for (const StagingFailureCase& test : kStagingFailureCases)
	{
		SCOPED_TRACE(test.m_szState);
		CScratchDocuments documents;
		fs::create_directories(RawSavesFolder());
		if (!test.m_bStaged)
			test.m_fnLay(RawSavesFolder());
		errno = 0;
		const std::string staging = GetSaveSlotStagingFolder(2);
		if (!test.m_bStaged)
		{
			EXPECT_EQ(staging, "");
			EXPECT_EQ(errno, test.m_iError) << std::strerror(errno);
			continue;
		}
		ASSERT_NE(staging, "");
		test.m_fnLay(RawSavesFolder());
		errno = 0;
		EXPECT_EQ(CommitSaveSlotStaging(2), ESlotCommit::eKeptOld);
		EXPECT_EQ(errno, test.m_iError) << std::strerror(errno);
	}
}

namespace
{
struct UnrenamableCase
{
	const char* m_szState;
	bool m_bOnlyOldSlotRenamable; // the old slot is the recovering user's, in a folder only owners rename in
	const char* m_szLogged;
	EGame m_eAfter;
};

const char* const kNoRename = "An interrupted save of slot 4 was complete but could not be made the slot ";

// A whole staged set the recovery cannot rename says why, and whether the
// previous game could be put back instead.
const UnrenamableCase kUnrenamableCases[] = {
	{"nothing can be renamed", false, "(Permission denied); its previous game could not be put back (Permission "
	                                  "denied) and is kept in ",
	 EGame::None},
	{"only the old slot can be renamed", true, "(Operation not permitted); the slot keeps its previous game",
	 EGame::Older},
};

// Runs the slot operations of the recovery in a child process as a user who
// cannot rename what the parent made: the superuser renames anything.
void RecoverAsAnotherUser(uint32_t slot)
{
	const int status = WaitStatusOfChild([slot]() {
		if (!BecomeAUserPermissionsHoldFor())
			return 2;
		GetSaveSlotFolder(slot);
		return 0;
	});
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
}

TEST(SaveSlotFolderTest, AWholeStagedSetThatCannotBeMadeTheSlotSaysWhy)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	for (const UnrenamableCase& test : kUnrenamableCases)
	{
		SCOPED_TRACE(test.m_szState);
		if (test.m_bOnlyOldSlotRenamable && ::geteuid() != 0)
			continue; // only the superuser can give the old slot to another user
		CScratchDocuments documents;
		const std::string saves = RawSavesFolder();
		WriteGame(saves + "/4.old", older);
		WriteStaged(saves + "/4.saving", newer, EStaged::Whole);
		// The log is open before the child inherits it.
		CKelvraLog::GetInstance()->Info("Recovering slot 4 as another user");
		const size_t logSize = worktest::ReadWorkTestLog().size();
		if (test.m_bOnlyOldSlotRenamable)
		{
			ASSERT_EQ(::chown((saves + "/4.old").c_str(), kAnotherUserId, kAnotherUserId), 0);
			fs::permissions(saves, fs::perms::all | fs::perms::sticky_bit);
		}
		else
		{
			fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
			                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
		}
		RecoverAsAnotherUser(4);
		fs::permissions(saves, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
		                           fs::perms::others_read | fs::perms::others_exec);

		const std::string logged = worktest::ReadWorkTestLog().substr(logSize);
		EXPECT_NE(logged.find(kNoRename + std::string(test.m_szLogged)), std::string::npos) << logged;
		EXPECT_EQ(GameIn(saves + "/4", older, newer), test.m_eAfter);
		if (!test.m_bOnlyOldSlotRenamable)
		{
			EXPECT_NE(logged.find("is kept in " + saves + "/4.old"), std::string::npos) << logged;
		}
	}
}

// The folders above the slots are the player's to place: a linked "Saves"
// folder is followed, and the slots inside it are swapped as usual.
TEST(SaveSlotFolderTest, ALinkedSavesFolderIsFollowed)
{
	CScratchDocuments documents;
	const std::string elsewhere = documents.GetFolder() + "/elsewhere";
	fs::create_directories(elsewhere);
	fs::create_directories(MapPath(GetHomeFolder("Tavrok")));
	fs::create_directory_symlink(elsewhere, RawSavesFolder());
	const CSavedGame older(0);
	const CSavedGame newer(1);
	ASSERT_TRUE(Save(older, 3));
	ASSERT_TRUE(Save(newer, 3));
	EXPECT_TRUE(fs::is_symlink(RawSavesFolder()));
	EXPECT_FALSE(fs::is_symlink(elsewhere + "/3"));
	EXPECT_EQ(GameIn(elsewhere + "/3", older, newer), EGame::Newer);
	EXPECT_EQ(EntryNames(elsewhere), (std::vector<std::string> {SaveSlotsLockFileName, "3"}));
}
