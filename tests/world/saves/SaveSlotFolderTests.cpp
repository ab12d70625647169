#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/units/work/WorkTestSupport.h"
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

bool Save(const CSavedGame& game, uint32_t slot)
{
	return static_cast<bool>(SaveWorld(game.m_WorldMap, game.m_PlayerTeam, game.m_HumanTeam, slot, game.m_Camera,
                                   nullptr, game.m_EntityManager, game.m_GameLogic));
}

void WriteRaw(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

std::string ReadRaw(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

// The slot folder as the system names it, without its closing '/'.
std::string RawSlotFolder(uint32_t slot)
{
	std::string folder = MapPath(GetSaveSlotFolder(slot));
	folder.pop_back();
	return folder;
}

std::vector<std::string> EntryNames(const std::string& folder)
{
	std::vector<std::string> names;
	for (const fs::directory_entry& entry : fs::directory_iterator(folder))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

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
	EXPECT_FALSE(fs::exists(folder + ".old"));
	EXPECT_FALSE(fs::exists(folder + ".saving"));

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
const char* const kNotComplete = "An interrupted save of slot 4 was not complete; the slot keeps its previous game";

// Every state a save stopped at any moment (or a damaged disk) can leave,
// and the game each becomes. The player's note lies in the ".old" folder
// when there is one, else in the slot folder, and must end in the slot.
const RecoveryCase kRecoveryCases[] = {
	{"swap stopped, staged set whole", EGame::None, true, EStaged::Whole, EGame::Newer, kCompleted},
	{"swap stopped, staged set empty", EGame::None, true, EStaged::Empty, EGame::Older, kNotComplete},
	{"swap stopped, no entities file", EGame::None, true, EStaged::WithoutEntities, EGame::Older, kNotComplete},
	{"swap stopped, map cut short", EGame::None, true, EStaged::MapCutShort, EGame::Older, kNotComplete},
	{"swap stopped, options unterminated", EGame::None, true, EStaged::OptionsWithoutTerminator, EGame::Older,
	 kNotComplete},
	{"swap stopped, entities unterminated", EGame::None, true, EStaged::EntitiesWithoutTerminator, EGame::Older,
	 kNotComplete},
	{"swap stopped, map is a folder", EGame::None, true, EStaged::MapIsAFolder, EGame::Older, kNotComplete},
	{"swap stopped, nothing staged", EGame::None, true, EStaged::Absent, EGame::Older, kNotComplete},
	{"swap done, old copy left", EGame::Newer, true, EStaged::Absent, EGame::Newer, nullptr},
	{"unfinished save beside the slot", EGame::Older, false, EStaged::MapCutShort, EGame::Older, nullptr},
	{"whole set beside the slot", EGame::Older, false, EStaged::Whole, EGame::Older, nullptr},
	{"only a whole staged set", EGame::None, false, EStaged::Whole, EGame::Newer, kCompleted},
	{"only a partial staged set", EGame::None, false, EStaged::WithoutEntities, EGame::None, nullptr},
};

void WriteGame(const std::string& folder, const CSavedGame& game)
{
	fs::create_directories(folder);
	WriteRaw(folder + "/" + SaveOptionsFileName, game.OptionsText());
	WriteRaw(folder + "/" + SaveMapFileName, game.MapText());
	WriteRaw(folder + "/" + SaveEntitiesFileName, game.EntitiesText());
}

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
	default:
		break;
	}
}
}

TEST(SaveSlotFolderTest, AHalfDoneSaveBecomesTheOldGameOrAWholeNewOne)
{
	const CSavedGame older(0);
	const CSavedGame newer(1);
	for (const RecoveryCase& test : kRecoveryCases)
	{
		SCOPED_TRACE(test.m_szState);
		CScratchDocuments documents;
		const std::string slot = RawSlotFolder(4);
		fs::remove_all(slot);
		if (test.m_eSlot != EGame::None)
			WriteGame(slot, test.m_eSlot == EGame::Older ? older : newer);
		if (test.m_bRetired)
			WriteGame(slot + ".old", older);
		WriteStaged(slot + ".saving", newer, test.m_eStaged);
		const bool bNote = test.m_bRetired || test.m_eSlot != EGame::None;
		if (bNote)
			WriteRaw((test.m_bRetired ? slot + ".old" : slot) + "/notes.txt", kNote);
		const size_t logSize = worktest::ReadWorkTestLog().size();

		EXPECT_EQ(SaveSlotExists(4), test.m_eAfter != EGame::None);
		EXPECT_EQ(GameIn(slot, older, newer), test.m_eAfter);
		EXPECT_EQ(fs::exists(slot + "/notes.txt") ? ReadRaw(slot + "/notes.txt") : std::string(),
		          bNote ? kNote : std::string());
		EXPECT_FALSE(fs::exists(slot + ".old"));
		EXPECT_FALSE(fs::exists(slot + ".saving"));
		for (const char* szEntry : {kCompleted, kNotComplete})
			EXPECT_EQ(worktest::LoggedSince(logSize, szEntry), test.m_szLogged == szEntry) << szEntry;
	}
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
