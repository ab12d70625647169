/*
 * Saves games into slots of a scratch documents folder, alters the files or folders there, and
 * checks what a load into an empty game makes of them. A load has three outcomes here: the same
 * game back, a refusal, or a game with some values replaced by usable ones. The games are compared
 * through the texts they would write, so a value that is never written needs a check of its own,
 * as light does. Damage is always done after a successful save, so the rest of the slot is valid.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/FileSystem.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "units/manager/EntityManager.h"
#include "world/rules/EntitiesFile.h"
#include "world/rules/DayNightCycle.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/SavedWorld.h"

namespace
{
// GoogleTest makes a new object of this class for each test, so every test starts with no slots
// saved.
class SavedWorldTest : public ::testing::Test
{
protected:
	CScratchDocuments m_Documents;

	// Loads with the lighting worked out again.
	static bool Load(CSavedGame& game, uint32_t slot)
	{
		// The global Load has to be qualified: this member hides it, and the plain name would call
		// itself without end. The tests' own calls of Load reach the member for the same reason.
		const bool bLoaded = ::Load(game, slot);
		game.m_WorldMap.RecalculateLighting();
		return bLoaded;
	}

	static void WriteSlotFile(uint32_t slot, const std::string& name, const std::string& text)
	{
		// Slot paths are in the form the game's file functions take, with backslashes, so MapPath
		// comes before a standard stream opens one. The folder already ends in a separator, and an
		// existing file is overwritten whole.
		std::ofstream(MapPath(GetSaveSlotFolder(slot) + name), std::ios::binary) << text;
	}
};

// Light is not saved; the load relights, and must come to the same values.
bool SameLight(const CWorldMap& a, const CWorldMap& b)
{
	// Without this check the loop could read past the cells of the smaller map.
	if (a.GetCellCount() != b.GetCellCount())
		return false;
	for (uint64_t i = 0; i < a.GetCellCount(); ++i)
		if (a.GetCells()[i].GetDaylightLevel() != b.GetCells()[i].GetDaylightLevel() ||
		    a.GetCells()[i].GetLampLight() != b.GetCells()[i].GetLampLight())
			return false;
	return true;
}
}

TEST_F(SavedWorldTest, AGameComesBackAsItWasSaved)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, 2));
	EXPECT_TRUE(SaveSlotExists(2));
	EXPECT_FALSE(SaveSlotExists(3));
	EXPECT_GT(GetSaveSlotTime(2), 0);

	auto spLoaded = CSavedGame::MakeEmpty();
	ASSERT_TRUE(Load(*spLoaded, 2));
	EXPECT_EQ(spLoaded->MapText(), game.MapText());
	EXPECT_EQ(spLoaded->OptionsText(), game.OptionsText());
	EXPECT_EQ(spLoaded->EntitiesText(), game.EntitiesText());
	// The member Load has just recalculated the light, so this compares two calculations over what
	// should be equal blocks.
	EXPECT_TRUE(SameLight(spLoaded->m_WorldMap, game.m_WorldMap));
	EXPECT_TRUE(spLoaded->m_GameLogic.IsLoaded());
	// The constructor spawns four aliens and three humans; the aliens are the player's.
	EXPECT_EQ(spLoaded->m_EntityManager.GetPlayerEntities().size(), 4u);
	// Living grouped units are back in their groups; the corpse in none.
	EXPECT_EQ(spLoaded->m_GameLogic.GetGameHotKeyEntities(3).size(), 1u);
	EXPECT_EQ(spLoaded->m_GameLogic.GetGameHotKeyEntities(9).size(), 1u);
	EXPECT_EQ(spLoaded->m_PlayerTeam.GetEquipmentCount(static_cast<EWeaponType>(2)), 3u);
}

TEST_F(SavedWorldTest, SlotOperations)
{
	CSavedGame game;
	EXPECT_FALSE(Save(game, 0));
	// A time of 0 means that the slot holds no game, which also shows that the refused save to
	// slot 0 did not land in slot 1.
	EXPECT_EQ(GetSaveSlotTime(1), 0);
	ASSERT_TRUE(Save(game, 1));
	DeleteSaveSlot(1);
	EXPECT_FALSE(SaveSlotExists(1));
	// Deleting a game takes it out of the slot but leaves the slot's folder in place.
	EXPECT_TRUE(FolderExists(GetSaveSlotFolder(1)));
	// A folder where a file should be does not count.
	ASSERT_TRUE(Save(game, 1));
	DeleteFilePath(GetSaveSlotFolder(1) + SaveEntitiesFileName);
	CreateFolderPath(GetSaveSlotFolder(1) + SaveEntitiesFileName);
	EXPECT_FALSE(SaveSlotExists(1));
}

TEST_F(SavedWorldTest, AFailedSaveKeepsThePreviousGame)
{
	CSavedGame first(0);
	ASSERT_TRUE(Save(first, 1));
	// A player team without statistics cannot be saved: nothing is touched.
	CSavedGame second(1);
	CTeam noStatistics(false);
	EXPECT_FALSE(SaveWorld(second.m_WorldMap, noStatistics, second.m_HumanTeam, 1, second.m_Camera, nullptr,
	                       second.m_EntityManager, second.m_GameLogic));
	// The two games' maps differ in where the stone block stands, column 20 for variant 0 and 21
	// for variant 1, so the map text shows which game the slot holds.
	std::string map;
	ASSERT_TRUE(ReadWholeFile(GetSaveSlotFolder(1) + SaveMapFileName, map));
	EXPECT_EQ(map, first.MapText());
}

TEST_F(SavedWorldTest, AnInterruptedSwapIsCompletedOrUndone)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, 1));
	const std::string slot = GetSaveSlotFolder(1);
	// The work folders stand beside the slot folder and extend its name, so the separator at the
	// end is cut off first.
	const std::string root = slot.substr(0, slot.size() - 1);
	// The old game retired, the new one complete beside it: the new one wins.
	ASSERT_TRUE(RenamePath(root, root + ".tavrok-retired"));
	CSavedGame newer(2);
	ASSERT_TRUE(CreateFolderPath(root + ".tavrok-saving"));
	WriteFileDurably(root + ".tavrok-saving\\" + SaveMapFileName, newer.MapText());
	WriteFileDurably(root + ".tavrok-saving\\" + SaveOptionsFileName, newer.OptionsText());
	WriteFileDurably(root + ".tavrok-saving\\" + SaveEntitiesFileName, newer.EntitiesText());
	// This call is more than a question: it finishes the swap, moving the new files to the slot's
	// own name. The map can be read from there only afterwards.
	ASSERT_TRUE(SaveSlotExists(1));
	std::string map;
	ASSERT_TRUE(ReadWholeFile(slot + SaveMapFileName, map));
	EXPECT_EQ(map, newer.MapText());
	EXPECT_FALSE(FolderExists(root + ".tavrok-retired"));
	// An unfinished save beside an intact slot is dropped.
	ASSERT_TRUE(CreateFolderPath(root + ".tavrok-saving"));
	// The same call drops the empty work folder, since the slot itself is whole.
	ASSERT_TRUE(SaveSlotExists(1));
	EXPECT_FALSE(FolderExists(root + ".tavrok-saving"));
}

// ---- damaged files ----------------------------------------------------------

namespace
{
struct DamageCase
{
	const char* szWhat;
	const char* szFile; // which file is damaged
	size_t line;
	const char* szReplacement;
};

// Every value a damaged file could hold that no game writes.
const DamageCase kDamageCases[] = {
	{"climate 0", "opts.wrd", 7, "0"},
	{"climate 5", "opts.wrd", 7, "5"},
	{"seed beyond 32 bits", "opts.wrd", 8, "99999999999"},
	{"score without digits", "opts.wrd", 9, "x"},
	{"six player amounts", "opts.wrd", 5, "1,2,3,4,5,6"},
	{"equipment type 17", "opts.wrd", 13, "17,1/"},
	{"equipment count not a number", "opts.wrd", 13, "2,x/"},
	{"statistic beyond 32 bits", "opts.wrd", 14, "4294967296"},
	{"missing terminator", "opts.wrd", 27, "TEN"},
	{"unknown unit kind", "ent.wrd", 2, "1301,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,0,2,30,30,0"},
	{"facing 8", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,8,2,30,30,0"},
	{"weapon 17", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,17,0,2,30,30,0"},
	{"level 6", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/6/0/0/0,Worker,1,0,2,30,30,0"},
	{"hot-key group 10", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,0,2,30,30,10"},
	{"column outside the world", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,0,2,40,30,0"},
	{"level below the world", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,0,-1,3,30,0"},
	{"eight fields in schema 7", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,0,2,30,30"},
	{"sixteen statistics", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0,Worker,1,0,2,30,30,0"},
	{"perception 100000", "ent.wrd", 2, "1300,50/50/550/550/50/60/35/40/100000/50/50/25/0/1/0/0/0,Worker,1,0,2,30,30,0"},
	{"seven player amounts of 4294967295", "opts.wrd", 5,
	 "4294967295,4294967295,4294967295,4294967295,4294967295,4294967295,4294967295"},
	{"map without terminator", "map.wrd", 0, ""},
};
}

TEST_F(SavedWorldTest, DamagedFilesFailAsALoadNeverAsACrash)
{
	CSavedGame game;
	for (const DamageCase& c : kDamageCases)
	{
		SCOPED_TRACE(c.szWhat);
		// Saving again for each case undoes the previous damage, so a refusal can come only from
		// the case at hand.
		ASSERT_TRUE(Save(game, 1));
		std::string text;
		ASSERT_TRUE(ReadWholeFile(GetSaveSlotFolder(1) + c.szFile, text));
		if (c.line == 0)
			text = text.substr(0, text.size() - 3);
		else
			text = ReplaceLine(text, c.line, c.szReplacement);
		WriteSlotFile(1, c.szFile, text);
		auto spLoaded = CSavedGame::MakeEmpty();
		EXPECT_FALSE(Load(*spLoaded, 1));
	}
}

TEST_F(SavedWorldTest, AMapWithoutPowerCoreOrSpawnPointIsNoGame)
{
	// Both saves succeed, as the core and the spawn point are asked for only when loading. Each
	// pass removes one and keeps the other, so either one missing is shown to be enough for a
	// refusal.
	for (bool bRemoveCore : {true, false})
	{
		CSavedGame game;
		if (bRemoveCore)
			game.SetBlock(5, 6, 2, eBlockGrass);
		else
			game.m_WorldMap.GetBlockAt(2, 8, 8)->SetSprite(eSpriteNone);
		ASSERT_TRUE(Save(game, 1));
		auto spLoaded = CSavedGame::MakeEmpty();
		EXPECT_FALSE(Load(*spLoaded, 1));
	}
}

TEST_F(SavedWorldTest, AnImpossibleCycleOrCameraIsReplacedNotRefused)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, 1));
	std::string options;
	ASSERT_TRUE(ReadWholeFile(GetSaveSlotFolder(1) + SaveOptionsFileName, options));
	options = ReplaceLine(options, 3, "4000,4001,99");
	// The world has 40 columns, 80 rows and 8 levels. The camera is brought back to column 39, the
	// last one, but to row 78 rather than 79, and to layer 8, which equals the number of levels.
	options = ReplaceLine(options, 10, "0"); // day length 0
	WriteSlotFile(1, SaveOptionsFileName, options);
	auto spLoaded = CSavedGame::MakeEmpty();
	ASSERT_TRUE(Load(*spLoaded, 1));
	EXPECT_EQ(spLoaded->m_Camera.column, 39u);
	EXPECT_EQ(spLoaded->m_Camera.row, 78u);
	EXPECT_EQ(spLoaded->m_Camera.layer, 8u);
	// No particular cycle is expected in place of the one with day length 0, just one that passes
	// the game's own check.
	EXPECT_TRUE(IsValidDayNightCycle(spLoaded->m_GameLogic.GetDayLength(),
	                                             spLoaded->m_GameLogic.GetCycleLength(),
	                                             spLoaded->m_GameLogic.GetCycleTick()));
}

// ---- older files -------------------------------------------------------------

namespace
{
// Options files as the older schemas wrote them: the lines up to each
// schema's last, then the terminator.
std::string OlderOptions(uint32_t schema)
{
	// These nine lines are common to all three schemas: the negated schema number, the name,
	// camera, landing position, player and enemy amounts, climate, seed and score. Schema 8 adds
	// day length, cycle length and tick, and schema 9 the equipment, where "2,3/" means three of
	// type 2.
	std::string text = "-" + std::to_string(schema) +
	                   "\r\n|Name not set\r\n10,12,6\r\n5,4,2\r\n150,150,150,150,175,150,150\r\n"
	                   "150,150,150,150,150,150,150\r\n2\r\n1235\r\n40\r\n";
	if (schema >= 8)
		text += "3000\r\n9000\r\n17\r\n";
	if (schema >= 9)
		text += "2,3/\r\n";
	return text + "TER";
}
}

TEST_F(SavedWorldTest, OlderSchemasLoadWithTheirDefaults)
{
	CSavedGame game;
	for (uint32_t schema : {7u, 8u, 9u})
	{
		SCOPED_TRACE(schema);
		ASSERT_TRUE(Save(game, 1));
		// Only the options file is made old; the map and entities stay as the current save wrote
		// them.
		WriteSlotFile(1, SaveOptionsFileName, OlderOptions(schema));
		auto spLoaded = CSavedGame::MakeEmpty();
		ASSERT_TRUE(Load(*spLoaded, 1));
		const PlayerStats& stats = *spLoaded->m_PlayerTeam.GetStats();
		EXPECT_EQ(stats[ePlayerStatScore], 40u);
		// The saved game had 7 kills, but these schemas have no line for them, so the count starts
		// at 0.
		EXPECT_EQ(stats[ePlayerStatKills], 0u);
		// No gained amounts are stored either: the statistic is taken from the stone the player
		// holds, the 175 among the player amounts.
		EXPECT_EQ(stats[GainedStat(eResourceStone)], 175u);
		EXPECT_EQ(spLoaded->m_PlayerTeam.GetEquipmentCount(static_cast<EWeaponType>(2)), schema >= 9 ? 3u : 0u);
		if (schema >= 8)
			EXPECT_EQ(spLoaded->m_GameLogic.GetCycleLength(), 9000u);
		else
			EXPECT_TRUE(IsValidDayNightCycle(spLoaded->m_GameLogic.GetDayLength(),
			                                             spLoaded->m_GameLogic.GetCycleLength(),
			                                             spLoaded->m_GameLogic.GetCycleTick()));
	}
	// Entities of schema 6 have no hot-key group.
	ASSERT_TRUE(Save(game, 1));
	// This line has eight fields, which schema 7 refuses as one too few; under schema 6 it is
	// complete. Its fifth field is the facing, 3, and the missing ninth, the group, reads as 0.
	WriteSlotFile(1, SaveEntitiesFileName,
	              "-6\r\n1300,50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0,Worker,1,3,2,30,30\r\nTER");
	auto spLoaded = CSavedGame::MakeEmpty();
	ASSERT_TRUE(Load(*spLoaded, 1));
	ASSERT_EQ(spLoaded->m_EntityManager.GetEntities().size(), 1u);
	EXPECT_EQ(spLoaded->m_EntityManager.GetEntities().front()->GetDirection(), 3u);
	EXPECT_EQ(spLoaded->m_EntityManager.GetEntities().front()->GetHotKeyGroup(), 0u);
}
