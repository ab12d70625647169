/*
 * Checks the shipped prefab files and the code that reads, places and stamps them. Shipped files
 * are loaded and surveyed for the blocks and sprites the game rules need, while small prefab texts
 * written to scratch folders drive the edge cases of height, water, size and broken input.
 * Placement tests build a flat world, run the placement and compare cells, reported positions,
 * read counts and log text. A test that reads the log or writes files first calls
 * MakeScratchFolder, which also sets up the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/engine/LogCount.h"
#include "world/GridGeometry.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/Prefabs.h"

#include "GenerationTestSupport.h"

namespace
{

void WriteText(const std::string& strPath, const std::string& strText)
{
	// Binary mode writes the "\r\n" line ends unchanged.
	std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
	file << strText;
}

// A prefab text of the given size whose level 0 is full of type `floor` and
// whose upper levels are empty.
std::string FloorPrefab(uint32_t columns, uint32_t rows, uint32_t levels, uint32_t floor = 22)
{
	// The second line holds columns, rows and levels; a block line starts with level, column, row,
	// type and sprite. Cells without a line stay empty, which is how the upper levels come out
	// empty.
	std::string strText = FormatString("-6\r\n%u|%u|%u\r\n", columns, rows, levels);
	for (uint32_t x = 0; x < columns; ++x)
		for (uint32_t y = 0; y < rows; ++y)
			strText += FormatString("0,%u,%u,%u,0,@,100\r\n", x, y, floor);
	return strText + "TER";
}

// A world of dirt up to and including `surface` on every column.
void MakeFlatWorld(CWorldMap& world, uint32_t columns, uint32_t rows, uint32_t surface)
{
	// A failed ASSERT returns from this helper alone, not from the test that called it.
	ASSERT_TRUE(world.AllocateWorld(24, columns, rows));
	for (uint32_t level = 0; level <= surface; ++level)
		for (uint32_t x = 0; x < columns; ++x)
			for (uint32_t y = 0; y < rows; ++y)
				world.GetBlockAt(level, x, y)->SetType(level == 0 ? eBlockUnbreakableStone : eBlockDirt);
}

struct PrefabContents
{
	std::map<uint32_t, uint32_t> mapTypes;   // type -> count
	std::map<uint32_t, uint32_t> mapSprites; // sprite -> count
	std::vector<EntityPos> vecSpawnPoints;    // sprites 11 and 59
	// Sums the counts of the listed types; a type that does not occur adds 0. The map is const
	// here, so operator[], which would insert, can't be used.
	uint32_t Types(std::initializer_list<uint32_t> types) const
	{
		uint32_t n = 0;
		for (uint32_t t : types)
			n += mapTypes.count(t) ? mapTypes.at(t) : 0;
		return n;
	}
	uint32_t Sprites(std::initializer_list<uint32_t> sprites) const
	{
		uint32_t n = 0;
		for (uint32_t s : sprites)
			n += mapSprites.count(s) ? mapSprites.at(s) : 0;
		return n;
	}
};

PrefabContents Survey(const CWorldMap& prefab)
{
	PrefabContents contents;
	for (uint32_t z = 0; z < prefab.GetLevels(); ++z)
		for (uint32_t x = 0; x < prefab.GetColumns(); ++x)
			for (uint32_t y = 0; y < prefab.GetRows(); ++y)
			{
				const CWorldBlock* pBlock = prefab.GetBlockAt(z, x, y);
				// Empty cells are left out, so no count includes them and a sprite on an empty
				// cell is ignored too.
				if (pBlock->IsEmpty())
					continue;
				++contents.mapTypes[pBlock->GetType()];
				if (pBlock->HasSprite())
					++contents.mapSprites[pBlock->GetSprite()];
				if (pBlock->GetSprite() == 11 || pBlock->GetSprite() == 59)
					contents.vecSpawnPoints.emplace_back(x, y, z);
			}
	return contents;
}

// A spawn point works only on a solid block with nothing blocking on it and
// an empty cell above, which inside the prefab means an empty prefab cell.
bool IsStandableInPrefab(const CWorldMap& prefab, const EntityPos& pos)
{
	const CWorldBlock* pBlock = prefab.GetBlock(pos);
	// A block on the top level has no prefab cell above it; the null check then makes the position
	// not standable.
	const CWorldBlock* pAbove = prefab.GetBlockAt(pos.z + 1, pos.x, pos.y);
	return pBlock != nullptr && !pBlock->IsEmpty() && !IsBlockingSprite(pBlock->GetSprite()) && pAbove != nullptr &&
	       pAbove->IsEmpty();
}

std::vector<std::string> StructureFiles()
{
	std::vector<std::string> vecNames;
	ListFilesWithExtension(GetDataFolder() + "maps/structures", vecNames, "pfb");
	// Sorting makes the order independent of how the file system lists the folder.
	std::sort(vecNames.begin(), vecNames.end());
	return vecNames;
}

TEST(PrefabFiles, DropshipHoldsWhatTheRulesNeed)
{
	// Called for its side effect: it sends the log to the scratch folder before the prefab is
	// read.
	MakeScratchFolder("dropship");
	CWorldMap prefab;
	ASSERT_TRUE(ReadMapFile(prefab, GetDataFolder() + "maps/dropships/dropship_advanced.pfb"));
	const PrefabContents contents = Survey(prefab);
	EXPECT_EQ(1u, contents.Types({9})) << "exactly one power core";
	EXPECT_GE(contents.vecSpawnPoints.size(), 3u);
	// Spawn points are collected for sprites 11 and 59, so equal counts mean that none here uses
	// sprite 11.
	EXPECT_EQ(contents.vecSpawnPoints.size(), contents.Sprites({59}));
	for (const EntityPos& pos : contents.vecSpawnPoints)
		EXPECT_TRUE(IsStandableInPrefab(prefab, pos)) << pos.x << "," << pos.y << "," << pos.z;
	EXPECT_GE(prefab.GetLevels(), 3u);
	EXPECT_LE(prefab.GetLevels(), 6u);
	for (uint32_t x = 0; x < prefab.GetColumns(); ++x)
		for (uint32_t y = 0; y < prefab.GetRows(); ++y)
			EXPECT_FALSE(prefab.GetBlockAt(0, x, y)->IsEmpty()) << "floor gap at " << x << "," << y;
	EXPECT_GE(contents.Sprites({17}), 1u) << "alien lights";
	EXPECT_EQ(1u, contents.Sprites({132})) << "mutation pad";
	EXPECT_EQ(1u, contents.Sprites({131})) << "transport pad";

	// The landing cell (5, 4) lies close to the core.
	for (uint32_t z = 0; z < prefab.GetLevels(); ++z)
		for (uint32_t x = 0; x < prefab.GetColumns(); ++x)
			for (uint32_t y = 0; y < prefab.GetRows(); ++y)
				if (prefab.GetBlockAt(z, x, y)->GetType() == eBlockPowerCore)
				{
					// Both positions use level 0, so the core's own level plays no part in the
					// distance.
					EXPECT_LE(GetGridDistance(EntityPos(x, y, 0), EntityPos(5, 4, 0), false).m_uiDistance, 2u);
				}
}

TEST(PrefabFiles, EveryBaseHoldsItsRequiredBlocks)
{
	MakeScratchFolder("bases");
	const std::vector<std::string> vecNames = StructureFiles();
	EXPECT_GE(vecNames.size(), 6u);
	std::set<std::string> setDistinct;
	for (const std::string& strName : vecNames)
	{
		SCOPED_TRACE(strName);
		CWorldMap prefab;
		ASSERT_TRUE(ReadMapFile(prefab, GetDataFolder() + "maps/structures/" + strName));
		EXPECT_LE(prefab.GetColumns(), 32u);
		EXPECT_LE(prefab.GetRows(), 63u);
		EXPECT_LE(prefab.GetLevels(), kPrefabHeightLimit);
		// The written text serves as a fingerprint: two files with the same contents collapse into
		// one set entry and make the size comparison after the loop fail.
		setDistinct.insert(WriteMapText(prefab));

		const PrefabContents contents = Survey(prefab);
		EXPECT_GE(contents.Types({7}), 1u) << "control core";
		EXPECT_GE(contents.Types({26}), 1u) << "alarm core";
		EXPECT_EQ(0u, contents.Types({9})) << "no player power core in a base";
		EXPECT_GE(contents.vecSpawnPoints.size(), 1u);
		EXPECT_LE(contents.vecSpawnPoints.size(), 3u);
		// The reverse of the drop ship: here each spawn point must carry sprite 11, none 59.
		EXPECT_EQ(contents.vecSpawnPoints.size(), contents.Sprites({11}));
		for (const EntityPos& pos : contents.vecSpawnPoints)
			EXPECT_TRUE(IsStandableInPrefab(prefab, pos)) << pos.x << "," << pos.y << "," << pos.z;
		EXPECT_GE(contents.Sprites({227, 228}), 1u) << "alarm sensors";
		EXPECT_GE(contents.Sprites({16, 88, 90, 231, 232}), 1u) << "lights";
		EXPECT_GE(contents.Sprites({70, 71, 72, 73, 114, 115, 116, 117, 120, 121, 122, 123}), 1u) << "consoles";
		EXPECT_GE(contents.Sprites({7, 8, 9, 10, 58}), 1u) << "crates";
		EXPECT_GE(contents.Sprites({97, 99}), 1u) << "barrels";
		EXPECT_GE(contents.Types({19}), 1u) << "glass";
		EXPECT_GE(contents.Types({10, 12, 22}), 20u) << "plating and walls";
	}
	EXPECT_EQ(vecNames.size(), setDistinct.size());
}

TEST(PrefabStamp, EvenRowBecomesOddAndEmptyFloorKeepsTerrain)
{
	CWorldMap world;
	MakeFlatWorld(world, 16, 32, 10);
	// Prefab 2 x 2 x 2: level 0 has one empty cell (keeps terrain), level 1
	// one glass block, the rest empty (carves).
	CWorldMap prefab;
	// Level 0 gets type 22 at (0, 0) and (0, 1) and type 10 with sprite 16 at (1, 0), while (1, 1)
	// has no line. Level 1 gets type 19 at (1, 1) alone.
	ASSERT_TRUE(ReadMapText(prefab, "-6\r\n2|2|2\r\n0,0,0,22,0,@,100\r\n0,0,1,22,0,@,100\r\n"
	                                "0,1,0,10,16,@,100\r\n1,1,1,19,0,@,100\r\nTER"));
	// Terrain above the site that the prefab's upper level must cut away.
	world.GetBlockAt(11, 4, 12)->SetType(eBlockStone);
	// StampPrefab changes this position: row 10 is even and becomes 11. Prefab cell (0, 0)
	// therefore lands on column 3, row 11, and cell (1, 1) on column 4, row 12.
	EntityPos pos(3, 10, 10);
	StampPrefab(prefab, world, pos, false);
	EXPECT_EQ(11u, pos.y);
	EXPECT_EQ(eBlockHumanBase2, world.GetBlockAt(10, 3, 11)->GetType());
	EXPECT_EQ(eBlockHumanBase2, world.GetBlockAt(10, 3, 12)->GetType());
	EXPECT_EQ(eBlockHumanBase, world.GetBlockAt(10, 4, 11)->GetType());
	EXPECT_EQ(16u, world.GetBlockAt(10, 4, 11)->GetSprite());
	EXPECT_EQ(eBlockDirt, world.GetBlockAt(10, 4, 12)->GetType()) << "empty floor cell keeps the terrain";
	EXPECT_EQ(eBlockEmpty, world.GetBlockAt(11, 3, 11)->GetType());
	EXPECT_EQ(eBlockEmpty, world.GetBlockAt(11, 4, 11)->GetType());
	EXPECT_EQ(eBlockHumanGlass, world.GetBlockAt(11, 4, 12)->GetType()) << "the upper level replaces the stone";
	EXPECT_TRUE(world.GetBlockAt(10, 3, 11)->IsHidden()) << "structures stay hidden";
	// The light on the stamped block shines on it and its neighbours.
	EXPECT_GT(world.GetBlockAt(10, 4, 11)->GetLampLight(), 0u);
}

TEST(PrefabStamp, TallPrefabIsLoweredUnderTheHeightLimit)
{
	const std::string strFolder = MakeScratchFolder("tall");
	WriteText(strFolder + "three.pfb", FloorPrefab(2, 2, 3));
	CWorldMap world;
	MakeFlatWorld(world, 8, 16, 21);
	CPrefabLibrary library;
	EntityPos pos(2, 4, 0);
	// The surface is level 21, so three levels would reach level 23. The prefab must go down one
	// level to cover 20 to 22, and the even row 4 moves to 5. Both changes come back through pos.
	const PrefabPlacement placement = LoadPrefab(world, library, strFolder + "three.pfb", pos, nullptr, false, true);
	EXPECT_EQ(EPrefabOutcome::ePlaced, placement.eOutcome);
	EXPECT_EQ(20u, pos.z);
	EXPECT_EQ(5u, pos.y);
	EXPECT_EQ(eBlockHumanBase2, world.GetBlockAt(20, 2, 5)->GetType());
	// This cell was dirt before, since the flat world is filled up to level 21.
	EXPECT_EQ(eBlockEmpty, world.GetBlockAt(21, 2, 5)->GetType()) << "the prefab's empty level carves";
}

TEST(PrefabStamp, WaterSiteIsSkippedButTheDropshipLandsAnyway)
{
	const std::string strFolder = MakeScratchFolder("water");
	WriteText(strFolder + "base.pfb", FloorPrefab(10, 10, 2));
	ASSERT_TRUE(CreateFolderPath(strFolder + "maps/dropships"));
	// Floor type 23 instead of the base's 22 lets the checks tell which of the two prefabs was
	// stamped.
	WriteText(strFolder + "maps/dropships/dropship_advanced.pfb", FloorPrefab(10, 10, 2, 23));

	CWorldMap world;
	MakeFlatWorld(world, 16, 16, 8);
	// 71 of the footprint's 100 surface cells are water.
	uint32_t uiWater = 0;
	// The counter stops both loops: rows 0 to 6 give 70 water cells and the cell at column 0, row
	// 7 is the 71st.
	for (uint32_t y = 0; y < 10 && uiWater < 71; ++y)
		for (uint32_t x = 0; x < 10 && uiWater < 71; ++x, ++uiWater)
			world.GetBlockAt(8, x, y)->SetType(eBlockWater);
	const PrefabSite site = CanPlacePrefab(world, 0, 0, 10, 10);
	EXPECT_TRUE(site.bUnsuitable);
	EXPECT_EQ(8u, site.uiLevel);
	// Starting two rows further leaves out 20 of the water cells. The footprint then holds 51 of
	// them among its 100 cells, which still counts as suitable.
	EXPECT_FALSE(CanPlacePrefab(world, 0, 2, 10, 10).bUnsuitable);

	CPrefabLibrary library;
	EntityPos pos(0, 0, 0);
	EXPECT_EQ(EPrefabOutcome::eSiteUnsuitable,
	          LoadPrefab(world, library, strFolder + "base.pfb", pos, nullptr, false, true).eOutcome);
	// Row 1 is where a stamp from row 0 would begin, so water there shows that the refused prefab
	// left the site alone.
	EXPECT_EQ(eBlockWater, world.GetBlockAt(8, 0, 1)->GetType());

	uint32_t uiLevel = 0;
	// Takes the data folder, not a file path, and finds the drop ship under maps/dropships. It
	// lands on the site that was just refused for the base and reports the level through uiLevel.
	ASSERT_TRUE(PlaceDropship(world, 0, 0, uiLevel, strFolder));
	EXPECT_EQ(8u, uiLevel);
	EXPECT_EQ(eBlockBase2, world.GetBlockAt(8, 0, 1)->GetType());
	EXPECT_FALSE(world.GetBlockAt(8, 0, 1)->IsHidden()) << "the drop ship is revealed";
}

TEST(PrefabLibrary, ReadsEachFileOnceAndStampsWhatAFreshReadStamps)
{
	const std::string strPath = GetDataFolder() + "maps/structures/outpost.pfb";
	CWorldMap cached;
	CWorldMap fresh;
	MakeFlatWorld(cached, 64, 128, 12);
	MakeFlatWorld(fresh, 64, 128, 12);
	CPrefabLibrary library;
	for (uint32_t x : {0u, 20u, 33u})
	{
		EntityPos pos(x, x * 2, 0);
		EXPECT_EQ(EPrefabOutcome::ePlaced, LoadPrefab(cached, library, strPath, pos, nullptr, false, true).eOutcome);
		// A new library for each placement has nothing to reuse, so this world is stamped from a
		// fresh read each time.
		CPrefabLibrary oneShot;
		// LoadPrefab writes the final position back, so the second world needs its own copy of the
		// starting one.
		EntityPos again(x, x * 2, 0);
		LoadPrefab(fresh, oneShot, strPath, again, nullptr, false, true);
	}
	EXPECT_EQ(1u, library.GetReadCount());
	// Comparing the full map texts covers all that the format stores, not just the stamped cells.
	EXPECT_EQ(WriteMapText(fresh), WriteMapText(cached));
}

TEST(PrefabLibrary, BadPrefabsAreSkippedWithAnErrorNamingTheFile)
{
	const std::string strFolder = MakeScratchFolder("bad");
	ASSERT_TRUE(CreateFolderPath(strFolder + "maps/structures"));
	const std::string strStructures = strFolder + "maps/structures/";
	// The four files cover one level too many (24 against 23), a block line with too few fields, a
	// footprint far beyond the limit, and one usable prefab.
	WriteText(strStructures + "a_tall.pfb", FloorPrefab(2, 2, 24));
	WriteText(strStructures + "b_broken.pfb", "-6\r\n2|2|1\r\n0,0,0,22\r\nTER");
	WriteText(strStructures + "b_huge.pfb", "-6\r\n4096|4096|2\r\n0,0,0,22,0,@,100\r\nTER");
	WriteText(strStructures + "c_good.pfb", FloorPrefab(4, 4, 2));

	CWorldMap world;
	MakeFlatWorld(world, 128, 256, 10);
	CPrefabLibrary library;
	SRand(7);
	const std::vector<PrefabPlacement> vecPlacements = PlaceStructures(world, library, strFolder, nullptr);
	const std::string strLog = ReadLogText();
	EXPECT_NE(std::string::npos, strLog.find("2 x 2 x 24 is beyond the limits of 32 x 63 x 23"));
	// The folder part keeps its slashes while the rest has backslashes: the message shows the path
	// as PlaceStructures built it, not as the file was written above.
	EXPECT_NE(std::string::npos, strLog.find("Failed to load prefab file [" + strFolder + "maps\\structures\\a_tall.pfb]."));
	EXPECT_NE(std::string::npos, strLog.find("Failed to load prefab file [" + strFolder + "maps\\structures\\b_broken.pfb]."));
	uint32_t uiPlaced = 0;
	for (const PrefabPlacement& placement : vecPlacements)
		if (placement.eOutcome == EPrefabOutcome::ePlaced)
		{
			++uiPlaced;
			// The usable prefab is the one file with four columns, so this shows that no refused
			// file was placed.
			EXPECT_EQ(4u, placement.uiColumns);
		}
	EXPECT_GT(uiPlaced, 0u);
	EXPECT_NE(std::string::npos, strLog.find("Failed to load prefab file [" + strFolder + "maps\\structures\\b_huge.pfb]."));
	// Four files give four reads, however many base cells drew the same file.
	EXPECT_EQ(4u, library.GetReadCount()) << "a refused file is not read again";

	// A drop ship that cannot be read fails the placement instead of the process.
	uint32_t uiLevel = 0;
	// The scratch folder holds no drop ship file, so the read must fail and the call must return
	// false.
	EXPECT_FALSE(PlaceDropship(world, 10, 10, uiLevel, strFolder));
	EXPECT_NE(std::string::npos, ReadLogText().find("Unable to place the drop ship"));
}

// How often text occurs in the log after its first `from` characters.
size_t CountInLogSince(size_t from, const std::string& strText)
{
	// The start must not lie beyond the log's end, or substr throws. Callers take it from an
	// earlier length of the same log.
	return CountOccurrences(ReadLogText().substr(from), strText);
}

// Prefab sizes around the room a structure has in its base cell (32 x 63,
// at most 23 levels so that its top stays below level 23 of the 24-level
// world): each refused one is refused from its dimension line, before its
// first block line (broken on purpose) is read, with one Error naming the
// file however often it is asked for, with or without reuse.
struct PrefabSizeCase
{
	uint32_t uiColumns;
	uint32_t uiRows;
	uint32_t uiLevels;
	bool bAccepted;
};
constexpr PrefabSizeCase kPrefabSizeCases[] = {
	{1, 1, 1, true},
	{32, 63, 23, true},      // the whole room
	{33, 63, 1, false},      // a column into the next cell's structure
	{32, 64, 1, false},      // a row into the next base cell
	{32, 63, 24, false},     // as tall as the world: its top cannot stay below 23
	{1, 1, 25, false},       // taller than the world
	{2048, 2048, 1, false},  // a world's worth of cells
	{4096, 8192, 64, false}, // the largest world the reader knows
};

TEST(PrefabLibrary, PrefabsLargerThanABaseCellAreRefusedOnceFromTheirDimensionLine)
{
	const std::string strFolder = MakeScratchFolder("sizes");
	for (const PrefabSizeCase& size : kPrefabSizeCases)
		for (const bool bCaching : {true, false})
		{
			// Used both as the trace text and as the beginning of the error message searched for
			// below, so its format must match the log's.
			const std::string strDimensions = FormatString("%u x %u x %u", size.uiColumns, size.uiRows, size.uiLevels);
			SCOPED_TRACE(strDimensions + (bCaching ? ", reused" : ", read each time"));
			const std::string strPath = strFolder + FormatString("%ux%ux%u.pfb", size.uiColumns, size.uiRows, size.uiLevels);
			// Accepted files must read; refused ones carry a broken block line
			// that shows whether any cell was read.
			WriteText(strPath, size.bAccepted ? FloorPrefab(size.uiColumns, size.uiRows, size.uiLevels)
			                                  : FormatString("-6\r\n%u|%u|%u\r\n0,0,0\r\nTER", size.uiColumns,
			                                                 size.uiRows, size.uiLevels));
			// The log is shared by the whole process and the same path is refused in both caching
			// modes, so counting starts at the present end.
			const size_t from = ReadLogText().size();
			CPrefabLibrary library;
			library.SetCaching(bCaching);
			// Three requests against one expected error show that the refusal is remembered, even
			// with caching switched off.
			for (int placement = 0; placement < 3; ++placement)
			{
				const CWorldMap* pPrefab = library.GetPrefab(strPath, nullptr);
				EXPECT_EQ(size.bAccepted, pPrefab != nullptr);
				if (pPrefab != nullptr)
				{
					EXPECT_EQ(size.uiRows, pPrefab->GetRows());
				}
			}
			EXPECT_EQ(size.bAccepted ? 0u : 1u, CountInLogSince(from, "Failed to load prefab file [" + strPath + "]."));
			EXPECT_EQ(size.bAccepted ? 0u : 1u, CountInLogSince(from, strDimensions + " is beyond the limits"));
			// A refused file's block line has too few fields, so this error would appear if
			// reading had gone past the dimension line.
			EXPECT_EQ(0u, CountInLogSince(from, "Error decoding block line"));
			if (!size.bAccepted)
			{
				// Checked for refused files alone, because without caching an accepted file may be
				// read again for each request.
				EXPECT_EQ(1u, library.GetReadCount()) << "a refused file is not read again";
			}
		}
}

TEST(PrefabLibrary, OneStructureFileGoesToAboutHalfTheCellsButTheCentre)
{
	const std::string strFolder = MakeScratchFolder("one");
	ASSERT_TRUE(CreateFolderPath(strFolder + "maps/structures"));
	WriteText(strFolder + "maps/structures/only.pfb", FloorPrefab(3, 3, 2));
	CWorldMap world;
	MakeFlatWorld(world, 256, 512, 10);
	CPrefabLibrary library;
	SRand(11);
	const std::vector<PrefabPlacement> vecPlacements = PlaceStructures(world, library, strFolder, nullptr);

	// The same draws by hand: one per cell but the centre one (4, 4), and one
	// more for the file of each selected cell.
	SRand(11);
	std::vector<EntityPos> vecExpected;
	for (uint32_t c = 0; c < 8; ++c)
		for (uint32_t r = 0; r < 8; ++r)
		{
			// The centre test must come first: the short circuit then skips the draw for that
			// cell, as the placement does. A draw there would shift the results for all later
			// cells. An odd number leaves the cell free.
			if ((c == 4 && r == 4) || (Rand() & 1) != 0)
				continue;
			// With one file the remainder is 0 whatever is drawn, but the call must stay, because
			// it uses up the number that the placement spends on choosing a file.
			EXPECT_EQ(0, Rand() % 1);
			// Base cells are 32 columns by 64 rows, and the even starting row moves on by one.
			// Cell (2, 3), for example, gives column 64, row 193, on surface level 10.
			vecExpected.emplace_back(c * 32, r * 64 + 1, 10);
		}
	ASSERT_EQ(vecExpected.size(), vecPlacements.size());
	for (size_t i = 0; i < vecPlacements.size(); ++i)
	{
		EXPECT_EQ(EPrefabOutcome::ePlaced, vecPlacements[i].eOutcome);
		// Compared index by index, so the placements must also come in this order, column by
		// column.
		EXPECT_EQ(vecExpected[i], vecPlacements[i].pos);
		EXPECT_EQ(eBlockHumanBase2, world.GetBlock(vecExpected[i])->GetType());
	}
	// Of the 64 cells, 63 take part and about half are selected, so some 31 placements are
	// expected; the bounds allow 21 to 43.
	EXPECT_GT(vecPlacements.size(), 20u);
	EXPECT_LT(vecPlacements.size(), 44u);
	EXPECT_EQ(eBlockDirt, world.GetBlockAt(10, 4 * 32, 4 * 64 + 1)->GetType()) << "the centre cell stays free";
}

TEST(PrefabLibrary, EmptyStructureFolderPlacesNothing)
{
	const std::string strFolder = MakeScratchFolder("empty");
	CWorldMap world;
	MakeFlatWorld(world, 64, 128, 10);
	CPrefabLibrary library;
	// The scratch folder has no maps/structures folder at all, which must give an empty result and
	// a log message.
	EXPECT_TRUE(PlaceStructures(world, library, strFolder, nullptr).empty());
	// The text must match the logged message letter for letter, spelling included.
	EXPECT_NE(std::string::npos, ReadLogText().find("Unable to find structre prefab files!"));
}

} // namespace
