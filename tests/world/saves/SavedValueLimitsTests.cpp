#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/engine/EngineTestSupport.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "units/manager/EntityManager.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/OptionsFile.h"

// The saved files come from outside: a value no game can produce is refused
// with an Error entry that names the file and the line, before it reaches the
// game, and a reader holds no more of a file than one line it would accept.

namespace
{
// A fresh worker's unit line with one piece of its statistics replaced
// (pieces counted from 0 in the text form's order).
std::string WorkerLine(size_t piece = 0, const std::string& value = "")
{
	const char* const kPieces[] = {"50", "50", "550", "550", "50", "60", "35", "40", "7",
	                               "50", "50", "25", "0",   "1",   "0",  "0",  "0"};
	std::string stats;
	for (size_t i = 0; i < std::size(kPieces); ++i)
		stats += (i != 0 ? "/" : "") + (i == piece && !value.empty() ? value : std::string(kPieces[i]));
	return "1300," + stats + ",Worker,1,0,2,30,30,0";
}

std::string EntitiesWithOneUnit(const std::string& line) { return "-7\r\n" + line + "\r\nTER"; }

bool ReadEntities(const std::string& text)
{
	auto spGame = CSavedGame::MakeEmpty();
	return ReadEntitiesText(text, spGame->m_EntityManager, spGame->m_GameLogic);
}

bool ReadOptions(const std::string& text)
{
	auto spGame = CSavedGame::MakeEmpty();
	SavedCamera camera;
	return ReadOptionsText(text, spGame->m_GameLogic, spGame->m_PlayerTeam, spGame->m_WorldMap, spGame->m_HumanTeam,
	                       camera);
}

bool LogHas(const std::string& text) { return ReadLogText().find(text) != std::string::npos; }

void WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// The test world is 40 x 80 x 8 cells: its stores hold at most
// 50 + 150 x 25600 of a resource.
constexpr uint32_t kLargestAmount = 3840050;

struct RefusedCase
{
	const char* szWhat;
	bool bEntities;    // ent.wrd, else opts.wrd
	size_t line;       // the damaged line, from 1
	std::string text;  // its replacement
	const char* szLog; // what the Error entry says
};

// Values no game writes, each refused with the file and line named.
const RefusedCase kRefusedCases[] = {
	{"perception 100000", true, 2, WorkerLine(8, "100000"),
	 "ent.wrd line 2: Error initiliasing entity from stats stream, perception [100000] is above the [10]"},
	{"perception at the largest 31-bit value", true, 2, WorkerLine(8, "2147483647"), "perception [2147483647]"},
	{"perception 4294967295", true, 2, WorkerLine(8, "4294967295"), "perception [4294967295]"},
	{"a negative perception wraps", true, 2, WorkerLine(8, "-1"), "perception [4294967295]"},
	{"current health 101", true, 2, WorkerLine(0, "101"), "ent.wrd line 2: Error initiliasing entity from stats "
	                                                       "stream, current health [101] is above the [100]"},
	{"health 2147483647", true, 2, WorkerLine(1, "2147483647"), "health [2147483647] is above the [90]"},
	{"current energy 4294967295", true, 2, WorkerLine(2, "4294967295"), "current energy [4294967295]"},
	{"energy 801", true, 2, WorkerLine(3, "801"), "energy [801] is above the [800]"},
	{"speed 4294967295", true, 2, WorkerLine(7, "4294967295"), "speed [4294967295] is above the [70]"},
	{"defense 41", true, 2, WorkerLine(6, "41"), "defense [41] is above the [40]"},
	{"bio recovery 76", true, 2, WorkerLine(11, "76"), "bio recovery [76] is above the [75]"},
	{"a unit line one character longer than any", true, 2, WorkerLine() + std::string(513 - WorkerLine().size(), ' '),
	 "ent.wrd line 2: Error decoding entity line, longer than the 512 characters of any unit line"},
	{"seven player amounts of 4294967295", false, 5,
	 "4294967295,4294967295,4294967295,4294967295,4294967295,4294967295,4294967295",
	 "opts.wrd line 5: Unable to parse player resources, amount 1 [4294967295] is above the [3840050]"},
	{"one player amount just above the stores", false, 5, "150,150,150,150,3840051,150,150",
	 "opts.wrd line 5: Unable to parse player resources, amount 5 [3840051]"},
	{"an enemy amount above the stores", false, 6, "150,150,150,150,150,150,4294967295",
	 "opts.wrd line 6: Unable to parse enemy resources, amount 7 [4294967295]"},
	{"an equipment line longer than any", false, 13, std::string(257, '2'),
	 "opts.wrd line 13: longer than the 256 characters of any line the game writes"},
};
}

TEST(SavedValueLimits, AValueNoGameWritesIsRefusedNamingFileAndLine)
{
	const CSavedGame game;
	for (const RefusedCase& c : kRefusedCases)
	{
		SCOPED_TRACE(c.szWhat);
		const bool bRead = c.bEntities ? ReadEntities(EntitiesWithOneUnit(c.text))
		                               : ReadOptions(ReplaceLine(game.OptionsText(), c.line, c.text));
		EXPECT_FALSE(bRead);
		EXPECT_TRUE(LogHas(c.szLog)) << ReadLogText();
	}
}

// The limits themselves are values a game can hold: a top-level unit with
// every ability at the highest any kind has, and full stores.
TEST(SavedValueLimits, TheHighestValuesAGameCanHoldAreRead)
{
	const std::string highest = "1300,100/90/960/800/70/75/40/70/10/75/75/75/4294967295/5/4294967295/4294967295/"
	                            "4294967295,Worker,1,0,2,30,30,0";
	EXPECT_TRUE(ReadEntities(EntitiesWithOneUnit(highest)));
	EXPECT_TRUE(ReadEntities(EntitiesWithOneUnit(WorkerLine())));
	const CSavedGame game;
	const std::string amounts = std::to_string(kLargestAmount);
	std::string full = amounts;
	for (int i = 1; i < 7; ++i)
		full += "," + amounts;
	EXPECT_TRUE(ReadOptions(ReplaceLine(game.OptionsText(), 5, full)));
	EXPECT_TRUE(ReadOptions(ReplaceLine(game.OptionsText(), 6, full)));
}

// ---- the files themselves ------------------------------------------------------

namespace
{
class SavedFileReading : public ::testing::Test
{
protected:
	CScratchDocuments m_Folder;
	std::string Path(const std::string& name) const
	{
		std::filesystem::create_directories(m_Folder.GetFolder());
		return m_Folder.GetFolder() + "/" + name;
	}
};

// Four columns, eight rows, two levels: 64 cells, so an entities file of it
// holds at most 64 unit lines of 512 characters and their line ends, and
// the schema and terminator lines: 32912 bytes.
constexpr uint64_t kTinyEntitiesFileLimit = 16 + 64 * 514;

// An entities file of the size given: the schema line, then empty lines
// (which the reader skips), then the terminator.
std::string PaddedEntities(uint64_t size)
{
	std::string text = "-7\r\n";
	text.append(size - text.size() - 3, '\n');
	return text + "TER";
}
}

TEST_F(SavedFileReading, AnEntitiesFileLargerThanAnyTheWorldAllowsIsNotRead)
{
	CUnitTestWorld tiny(4, 8, 2, 0);
	const std::string path = Path("ent.wrd");
	WriteFile(path, PaddedEntities(kTinyEntitiesFileLimit));
	EXPECT_TRUE(ReadEntitiesFile(tiny.m_EntityManager, path, tiny.m_GameLogic));
	WriteFile(path, PaddedEntities(kTinyEntitiesFileLimit + 1));
	EXPECT_FALSE(ReadEntitiesFile(tiny.m_EntityManager, path, tiny.m_GameLogic));
	EXPECT_TRUE(LogHas("Unable to open the saved entities file " + path +
	                   ": it is larger than the 32912 bytes the game writes at most"));
}

TEST_F(SavedFileReading, AnOptionsFileLargerThanAnyTheGameWritesIsNotRead)
{
	CSavedGame game;
	const std::string path = Path("opts.wrd");
	// 27 lines of at most 256 characters and their line ends.
	constexpr size_t kLimit = 27 * 258;
	std::string text = game.OptionsText();
	text.insert(0, kLimit - text.size(), ' '); // leading blanks: still the size that counts
	auto spLoaded = CSavedGame::MakeEmpty();
	SavedCamera camera;
	WriteFile(path, text);
	EXPECT_FALSE(ReadOptionsFile(spLoaded->m_GameLogic, spLoaded->m_PlayerTeam, spLoaded->m_WorldMap,
	                             spLoaded->m_HumanTeam, path, camera));
	EXPECT_FALSE(LogHas("it is larger than"));
	WriteFile(path, " " + text);
	EXPECT_FALSE(ReadOptionsFile(spLoaded->m_GameLogic, spLoaded->m_PlayerTeam, spLoaded->m_WorldMap,
	                             spLoaded->m_HumanTeam, path, camera));
	EXPECT_TRUE(LogHas("Unable to open the saved options file " + path +
	                   ": it is larger than the 6966 bytes the game writes at most"));
	// The game's own file is read from disk as from memory.
	WriteFile(path, game.OptionsText());
	auto spAgain = CSavedGame::MakeEmpty();
	EXPECT_TRUE(ReadOptionsFile(spAgain->m_GameLogic, spAgain->m_PlayerTeam, spAgain->m_WorldMap,
	                            spAgain->m_HumanTeam, path, camera));
	EXPECT_EQ(spAgain->OptionsText(), game.OptionsText());
}

// An overlong line is refused where it stands, however long it is: the
// reader skips it instead of holding it, and says which line it was.
TEST_F(SavedFileReading, AnOverlongLineInAFileIsRefusedWithItsNumber)
{
	const std::string path = Path("ent.wrd");
	auto spGame = CSavedGame::MakeEmpty();
	WriteFile(path, "-7\r\n" + WorkerLine() + "\r\n" + std::string(513, '1') + "\r\nTER");
	EXPECT_FALSE(ReadEntitiesFile(spGame->m_EntityManager, path, spGame->m_GameLogic));
	EXPECT_TRUE(LogHas("ent.wrd line 3: Error decoding entity line, longer than the 512 characters"));
	EXPECT_EQ(spGame->m_EntityManager.GetEntities().size(), 1u);
}

// A file that cannot be opened says so, and why, instead of calling it
// damaged.
TEST_F(SavedFileReading, AFileThatCannotBeOpenedSaysWhy)
{
	auto spGame = CSavedGame::MakeEmpty();
	SavedCamera camera;
	const std::string missing = Path("missing.wrd");
	EXPECT_FALSE(ReadEntitiesFile(spGame->m_EntityManager, missing, spGame->m_GameLogic));
	EXPECT_TRUE(LogHas("Unable to open the saved entities file " + missing + ": it does not exist"));
	const std::string folder = Path("folder.wrd");
	std::filesystem::create_directories(folder);
	EXPECT_FALSE(ReadOptionsFile(spGame->m_GameLogic, spGame->m_PlayerTeam, spGame->m_WorldMap, spGame->m_HumanTeam,
	                             folder, camera));
	EXPECT_TRUE(LogHas("Unable to open the saved options file " + folder + ": it is not a readable file"));
	EXPECT_FALSE(LogHas("Incorrect"));
}

TEST_F(SavedFileReading, AFileWithoutPermissionSaysSo)
{
	auto spGame = CSavedGame::MakeEmpty();
	const std::string locked = Path("locked.wrd");
	WriteFile(locked, EntitiesWithOneUnit(WorkerLine()));
	std::filesystem::permissions(locked, std::filesystem::perms::none);
	if (std::ifstream(locked).is_open())
		GTEST_SKIP() << "this user reads files without permission (the superuser)";
	EXPECT_FALSE(ReadEntitiesFile(spGame->m_EntityManager, locked, spGame->m_GameLogic));
	EXPECT_TRUE(LogHas("Unable to open the saved entities file " + locked + ": permission denied"));
}
