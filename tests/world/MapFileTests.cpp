/*
 * Checks the text format that stores a world: a schema line, a size line, one line per non-empty
 * block and a closing TER. Worlds are written to text or disk, read back and compared, while
 * handmade texts probe what the reader tolerates and what it refuses. Light is not stored, so
 * reading has to rebuild it from the sprites. A refused read can leave a partly filled world
 * behind, so callers must go by the return value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/RecordingNotifications.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/SerialisationObserver.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"

namespace
{
	// Keeps the reported percentages in order of arrival, so a test can check that they never fall
	// back.
	class CProgressRecorder : public ISerialisationObserver
	{
	public:
		std::vector<uint32_t> m_vecValues;
		void SetSerialisationProgress(uint32_t percentage) override { m_vecValues.push_back(percentage); }
	};

	std::string TempPath(const std::string& name)
	{
		const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrok-mapfile-tests";
		// Does nothing when the folder is already there. Files from earlier runs may remain in it,
		// so tests use separate names and clear leftovers where they matter.
		std::filesystem::create_directories(folder);
		return (folder / name).string();
	}

	void FillRandomly(CWorldMap& world, uint32_t seed)
	{
		SRand(seed);
		for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		{
			CWorldBlock& block = world.GetCells()[i];
			// Leaves about a third of the cells as allocated, so the round trip also covers cells
			// that get no line.
			if (Rand() % 3 == 0)
				continue;
			// Gives 1 to 26, never the empty type and never above the reader's limit. The sprite
			// and integrity ranges below likewise end at the highest accepted values, 236 and 100.
			block.SetType(static_cast<EBlockType>(1 + Rand() % 26));
			// Sets the sprite directly, which adds no lamp light. The filled world therefore may
			// not match a read one in light.
			block.SetSprite(static_cast<EWorldSprites>(Rand() % 4 == 0 ? Rand() % 237 : 0));
			block.SetIntegrity(static_cast<uint32_t>(Rand() % 101));
			block.SetExposureUpLeft(Rand() & 1);
			block.SetExposureUpRight(Rand() & 1);
			block.SetExposureDownLeft(Rand() & 1);
			block.SetExposureDownRight(Rand() & 1);
			block.SetHidden(Rand() & 1);
		}
	}

	// What the file keeps of a cell.
	bool SameStoredFields(const CWorldBlock& a, const CWorldBlock& b)
	{
		// Light values are left out on purpose: the file has no field for them.
		return a.GetType() == b.GetType() && a.GetSprite() == b.GetSprite() && a.GetIntegrity() == b.GetIntegrity() &&
		       a.GetExposureUpLeft() == b.GetExposureUpLeft() && a.GetExposureUpRight() == b.GetExposureUpRight() &&
		       a.GetExposureDownLeft() == b.GetExposureDownLeft() && a.GetExposureDownRight() == b.GetExposureDownRight() &&
		       a.IsHidden() == b.IsHidden();
	}
}

TEST(MapFile, OneBlockWorldIsWrittenExactly)
{
	CWorldMap world;
	world.AllocateWorld(2, 3, 4);
	CWorldBlock* pBlock = world.GetBlockAt(0, 0, 0);
	pBlock->SetType(eBlockUnbreakableStone);
	pBlock->SetHidden(false);
	// The size line is columns, rows, levels, although AllocateWorld takes levels first. A block
	// line is level, column, row, type, sprite, flags, integrity. The other 23 cells are empty and
	// produce no line.
	EXPECT_EQ(WriteMapText(world), "-6\r\n3|4|2\r\n0,0,0,18,0,@,100\r\nTER");
	// The single-line helpers end lines with LF, while the whole-map writer uses CR LF.
	EXPECT_EQ(FormatMapHeader(3, 4, 2), "-6\n3|4|2\n");
	EXPECT_EQ(WriteBlockLine(*pBlock, EntityPos(0, 0, 0)), "0,0,0,18,0,@,100\n");
}

TEST(MapFile, FlagsCharacterCarriesExposureAndHiddenBits)
{
	CWorldBlock block;
	// The base is 0x40 and hidden adds 0x10, which gives 0x50, the letter P.
	EXPECT_EQ(GetBlockFlagsCharacter(block), 'P'); // hidden only
	block.SetExposureUpLeft(true);
	block.SetExposureUpRight(true);
	block.SetExposureDownLeft(true);
	block.SetExposureDownRight(true);
	// All four exposure bits add 0x0F to 0x50, giving 0x5F, the underscore.
	EXPECT_EQ(GetBlockFlagsCharacter(block), '_');
	block.SetHidden(false);
	block.SetExposureUpRight(false);
	// Clearing hidden removes 0x10 and clearing up-right removes 8, so 0x5F becomes 0x47.
	EXPECT_EQ(GetBlockFlagsCharacter(block), static_cast<char>(0x40 | 4 | 1 | 2));
}

TEST(MapFile, WriterOrdersColumnThenRowThenLevel)
{
	CWorldMap world;
	world.AllocateWorld(2, 2, 2);
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		world.GetCells()[i].SetType(eBlockDirt);
	const std::string text = WriteMapText(world);
	// The level changes fastest, then the row, then the column, although the level is printed
	// first in each line.
	const std::string expected = "-6\r\n2|2|2\r\n"
	                             "0,0,0,1,0,P,100\r\n1,0,0,1,0,P,100\r\n0,0,1,1,0,P,100\r\n1,0,1,1,0,P,100\r\n"
	                             "0,1,0,1,0,P,100\r\n1,1,0,1,0,P,100\r\n0,1,1,1,0,P,100\r\n1,1,1,1,0,P,100\r\nTER";
	EXPECT_EQ(text, expected);
}

TEST(MapFile, WrittenAndReadBackIsIdenticalCellByCell)
{
	CWorldMap world;
	world.AllocateWorld(5, 13, 27);
	FillRandomly(world, 4242);
	const std::string path = TempPath("roundtrip.wrd");
	ASSERT_TRUE(WriteMapFile(world, path));

	CWorldMap readBack;
	uint32_t sizedColumns = 0, sizedRows = 0;
	CProgressRecorder progress;
	// The callback receives columns before rows. Sizes of 13 and 27 differ, so a swap would show
	// up below.
	ASSERT_TRUE(ReadMapFile(readBack, path, [&](uint32_t c, uint32_t r) { sizedColumns = c; sizedRows = r; }, &progress));
	EXPECT_EQ(sizedColumns, 13u);
	EXPECT_EQ(sizedRows, 27u);
	ASSERT_EQ(readBack.GetCellCount(), world.GetCellCount());
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
	{
		const CWorldBlock& written = world.GetCells()[i];
		const CWorldBlock& read = readBack.GetCells()[i];
		// The two worlds are compared by cell index, which works because both have the same
		// dimensions.
		if (written.IsEmpty())
		{
			// Empty cells have no line: they come back as allocated.
			ASSERT_TRUE(read.IsEmpty());
			ASSERT_TRUE(read.IsHidden());
			continue;
		}
		ASSERT_TRUE(SameStoredFields(written, read)) << "cell " << i;
	}
	// Writing the read world again gives the same bytes.
	EXPECT_EQ(WriteMapText(readBack), WriteMapText(world));
	ASSERT_FALSE(progress.m_vecValues.empty());
	for (size_t i = 0; i < progress.m_vecValues.size(); ++i)
	{
		EXPECT_LE(progress.m_vecValues[i], 100u);
		if (i > 0)
		{
			EXPECT_GE(progress.m_vecValues[i], progress.m_vecValues[i - 1]);
		}
	}
}

TEST(MapFile, ReadingRebuildsLampLightFromTheSprites)
{
	CWorldMap world;
	world.AllocateWorld(3, 8, 16);
	for (uint32_t x = 0; x < 8; ++x)
		for (uint32_t y = 0; y < 16; ++y)
			world.GetBlockAt(0, x, y)->SetType(eBlockStone);
	// Goes through SetBlockSprite so that the original world has lamp light to compare with. Only
	// the sprite number reaches the text.
	world.SetBlockSprite(EntityPos(4, 8, 0), eSpriteAlienLight, true);
	CWorldMap readBack;
	ASSERT_TRUE(ReadMapText(readBack, WriteMapText(world)));
	for (uint64_t i = 0; i < world.GetCellCount(); ++i)
		ASSERT_EQ(readBack.GetCells()[i].GetLampLight(), world.GetCells()[i].GetLampLight()) << i;
	EXPECT_EQ(readBack.GetBlockAt(0, 4, 8)->GetLampLight(), 5u);
}

TEST(MapFile, ReaderIsLenientWhereTheFormatAllows)
{
	CWorldMap world;
	// LF-only lines, blank lines, padded numbers, a flags field of 0x40 that
	// clears hidden, text after TER.
	const std::string text = "-6\n 2|+3|2\n\n1, 1,2,3,0,@,  50\n\n0,0,0,18,0,,100\nTER\ngarbage after\n";
	// The size is 2 columns, 3 rows and 2 levels. The first block line is level 1, column 1, row
	// 2, type 3 with integrity 50, and its @ is 0x40 with no flag bits set.
	ASSERT_TRUE(ReadMapText(world, text));
	EXPECT_EQ(world.GetBlockAt(1, 1, 2)->GetType(), eBlockStone);
	EXPECT_EQ(world.GetBlockAt(1, 1, 2)->GetIntegrity(), 50u);
	EXPECT_FALSE(world.GetBlockAt(1, 1, 2)->IsHidden());
	EXPECT_FALSE(world.GetBlockAt(1, 1, 2)->GetExposureUpLeft());
	EXPECT_FALSE(world.GetBlockAt(0, 0, 0)->IsHidden()); // empty flags field counts as 0
	EXPECT_TRUE(world.GetBlockAt(1, 0, 0)->IsHidden());  // no line: as allocated
	// An empty piece after the last separator does not count.
	CWorldMap trailing;
	ASSERT_TRUE(ReadMapText(trailing, "-6\r\n2|2|2|\r\n1,1,1,3,0,P,60,\r\nTER"));
	EXPECT_EQ(trailing.GetBlockAt(1, 1, 1)->GetType(), eBlockStone);
	EXPECT_EQ(trailing.GetBlockAt(1, 1, 1)->GetIntegrity(), 60u);
}

TEST(MapFile, LenientNumbers)
{
	struct Case { const char* text; uint32_t value; bool bFits; };
	// A leading minus wraps in 32 bits, so -1 becomes 0xFFFFFFFF. Text without digits yields 0 and
	// still counts as fitting; false is kept for numbers too large for 32 bits.
	const Case cases[] = {{"42", 42, true}, {"  7x", 7, true}, {"+5", 5, true}, {"-1", 0xFFFFFFFFu, true},
	                      {"abc", 0, true}, {"", 0, true}, {"4294967295", 0xFFFFFFFFu, true},
	                      {"4294967296", 0, false}, {"99999999999999999999", 0, false}, {"--1", 0, true}};
	for (const Case& c : cases)
	{
		// Starts from a value that no case expects, so a call that left the output unwritten would
		// be noticed, even on failure.
		uint32_t value = 123;
		EXPECT_EQ(ReadLenientNumberChecked(c.text, value), c.bFits) << c.text;
		EXPECT_EQ(value, c.value) << c.text;
	}
}

// Every malformed file is refused with false; none may crash or write
// outside the grid.
TEST(MapFile, MalformedInputIsRefused)
{
	const char* const kHeader = "Incorrect header format encountered loading map file.";
	const char* const kSchema = "Unsupported schema encountered loading map file";
	const char* const kDimensionPieces = "Incorrect entity header format detected";
	const char* const kDimensions = "Error decoding world dimensions";
	const char* const kTokens = "Error decoding block line from map file, incorrect number of tokens";
	const char* const kBlockLine = "Error decoding block line from map file";
	const char* const kTerminator = "Terminator not encountered when loading map file";
	struct Case
	{
		const char* text;
		const char* error; // what the Error entry says
	};
	// Several rows sit just past a limit: 4097 columns, 8193 rows and 65 levels each fail alone,
	// while 4096 x 8192 x 64 fails on the product, 2 to the power 31. The integrity 4294967396 is
	// 2 to the power 32 plus 100, so cutting it to 32 bits would wrongly give a valid 100. The
	// broken terminator TE is read as a block line, hence the token error.
	const Case cases[] = {
		{"", kHeader},                                              // nothing at all
		{"6\r\n2|2|2\r\nTER", kHeader},                            // no leading '-'
		{"-\r\n2|2|2\r\nTER", kHeader},                            // schema line too short
		{"-7\r\n2|2|2\r\nTER", kSchema},                           // unknown schema
		{"-6", kDimensionPieces},                                   // no dimension line
		{"-6\r\n2|2\r\nTER", kDimensionPieces},                     // two dimensions
		{"-6\r\n2|2|\r\nTER", kDimensionPieces},                    // an empty last piece does not count
		{"-6\r\n2|2|2|2\r\nTER", kDimensionPieces},                 // four dimensions
		{"-6\r\n2|0|2\r\nTER", kDimensions},                        // zero rows
		{"-6\r\nx|2|2\r\nTER", kDimensions},                        // dimension not a number
		{"-6\r\n2|2|65\r\nTER", kDimensions},                       // too many levels
		{"-6\r\n4097|2|2\r\nTER", kDimensions},                     // too many columns
		{"-6\r\n2|8193|2\r\nTER", kDimensions},                     // too many rows
		{"-6\r\n4096|8192|64\r\nTER", kDimensions},                 // too many cells altogether
		{"-6\r\n-1|-1|-1\r\nTER", kDimensions},                     // negative sizes wrap to huge ones
		{"-6\r\n99999999999|2|2\r\nTER", kDimensions},              // dimension beyond 32 bits
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P\r\nTER", kTokens},            // six fields
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,\r\nTER", kTokens},           // an empty last field does not count
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,100,1\r\nTER", kTokens},      // eight fields
		{"-6\r\n2|2|2\r\n2,1,1,1,0,P,100\r\nTER", kBlockLine},     // level outside
		{"-6\r\n2|2|2\r\n1,2,1,1,0,P,100\r\nTER", kBlockLine},     // column outside
		{"-6\r\n2|2|2\r\n1,1,2,1,0,P,100\r\nTER", kBlockLine},     // row outside
		{"-6\r\n2|2|2\r\n-1,1,1,1,0,P,100\r\nTER", kBlockLine},    // negative level
		{"-6\r\n2|2|2\r\n1,1,1,27,0,P,100\r\nTER", kBlockLine},    // type above 26
		{"-6\r\n2|2|2\r\n1,1,1,-1,0,P,100\r\nTER", kBlockLine},    // negative type
		{"-6\r\n2|2|2\r\n1,1,1,1,237,P,100\r\nTER", kBlockLine},   // sprite above 236
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,101\r\nTER", kBlockLine},     // integrity above 100
		{"-6\r\n2|2|2\r\n1,1,1,x,0,P,100\r\nTER", kBlockLine},     // a type without digits
		{"-6\r\n2|2|2\r\n1,1,,3,0,P,100\r\nTER", kBlockLine},      // an empty row
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,100\r\n1,1,1,2,0,P,100\r\nTER", kBlockLine}, // a second line for one cell
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,100\r\n", kTerminator},        // no terminator
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,100\r\nTE", kTokens},          // broken terminator
		{"-6\r\n2|2|2\r\n1,1,1,1,0,P,4294967396\r\nTER", kBlockLine}, // number beyond 32 bits
		{"-6\r\n2|2|2\r\n1,1,1,1,99999999999,P,100\r\nTER", kBlockLine},
		// An overlong line.
		{nullptr, kBlockLine},
	};
	// Built at run time because of its length; the null entry in the table stands for it.
	const std::string overlong = "-6\r\n2|2|2\r\n1,1,1,1,0,P,1" + std::string(10000, '0') + "\r\nTER";
	for (const Case& c : cases)
	{
		const std::string text = c.text != nullptr ? c.text : overlong;
		// Remembers where the log ends before the read. Searching from there keeps an identical
		// message from an earlier case from counting.
		const size_t logged = ReadLogText().size();
		CWorldMap world;
		EXPECT_FALSE(ReadMapText(world, text)) << "accepted: " << text;
		EXPECT_NE(ReadLogText().find(c.error, logged), std::string::npos) << "no Error entry \"" << c.error << "\" for: " << text;
	}
}

TEST(MapFile, FilesAndTextRefuseTheSameOverlongLine)
{
	// Padding keeps the numbers valid: only the length is wrong.
	const std::string text = "-6\r\n2|2|2\r\n1,1,1,1,0,P,100" + std::string(5000, ' ') + "\r\nTER";
	const std::string path = TempPath("overlong.wrd");
	{
		// The inner block closes the file before it is read back, so the text is fully on disk.
		// Binary mode keeps the line endings as given.
		std::ofstream file(path, std::ios::binary);
		file << text;
	}
	CWorldMap fromText;
	EXPECT_FALSE(ReadMapText(fromText, text));
	CWorldMap fromFile;
	EXPECT_FALSE(ReadMapFile(fromFile, path));
	std::filesystem::remove(path);
}

TEST(MapFile, MissingTerminatorStillAppliesTheLightsRead)
{
	CWorldMap world;
	EXPECT_FALSE(ReadMapText(world, "-6\r\n4|4|2\r\n0,1,1,3,16,P,100\r\n"));
	// The read fails for lack of a terminator, yet the light of sprite 16 is already in place. A
	// false result does not mean the world was left untouched.
	EXPECT_EQ(world.GetBlockAt(0, 1, 1)->GetLampLight(), 5u);
}

TEST(MapFile, AMissingFileFailsAtTheHeader)
{
	CWorldMap world;
	EXPECT_FALSE(ReadMapFile(world, TempPath("does-not-exist.wrd")));
	// Reading stops at the header, before the world is sized.
	EXPECT_FALSE(world.IsAllocated());
}

TEST(MapFile, WritingToAMissingFolderFails)
{
	CWorldMap world;
	world.AllocateWorld(1, 1, 1);
	// TempPath creates only its own base folder, and the writer does not create the missing ones
	// below it.
	EXPECT_FALSE(WriteMapFile(world, TempPath("no-such-folder/x/map.wrd")));
}

TEST(MapFile, LineHelpersForTheOtherSavedFiles)
{
	// Each helper call takes one line from the stream, so the order of the checks below follows
	// this text exactly.
	std::istringstream stream("-6\r\n42\r\n\r\nTER\r\nxyz");
	uint32_t schema = 0, number = 9;
	EXPECT_TRUE(ReadSchemaHeader(stream, schema));
	EXPECT_EQ(schema, 6u);
	EXPECT_TRUE(ReadNumberLine(stream, number));
	EXPECT_EQ(number, 42u);
	// An empty line is consumed and sets the number to 0, whereas the end of the stream leaves the
	// number alone.
	EXPECT_FALSE(ReadNumberLine(stream, number)); // empty line
	EXPECT_EQ(number, 0u);
	EXPECT_TRUE(IsTerminatorLine(stream));
	// Consumes the last line, xyz, so the next read finds the stream at its end.
	EXPECT_FALSE(IsTerminatorLine(stream));
	number = 7;
	EXPECT_FALSE(ReadNumberLine(stream, number)); // at the end: untouched
	EXPECT_EQ(number, 7u);
	std::istringstream bad("6\r\n");
	EXPECT_FALSE(ReadSchemaHeader(bad, schema));
}

TEST(MapFile, TheTextIsHandedOnInBoundedPiecesAndStopsAtARefusal)
{
	// About three and a half megabytes of block lines.
	CWorldMap world;
	// That is 256000 cells, of which about two thirds get a line of some twenty characters.
	ASSERT_TRUE(world.AllocateWorld(8, 200, 160));
	FillRandomly(world, 11);
	const std::string whole = WriteMapText(world);
	ASSERT_GT(whole.size(), 3u << 20);

	std::string joined;
	size_t largest = 0;
	size_t pieces = 0;
	EXPECT_TRUE(WriteMapChunks(world,
	                           [&](std::string_view chunk)
	                           {
		                           // The view does not own its text, so the piece is copied before
		                           // the callback returns.
		                           joined.append(chunk);
		                           largest = std::max(largest, chunk.size());
		                           ++pieces;
		                           return true;
	                           }));
	// Compares inside EXPECT_TRUE so that a failure does not print megabytes of text.
	EXPECT_TRUE(joined == whole);
	EXPECT_GE(pieces, 3u);
	// A piece may pass one mebibyte by up to 256 bytes, far more than a block line needs. With
	// over three mebibytes in total, that makes at least three pieces.
	EXPECT_LE(largest, (1u << 20) + 256u);

	// A writer that can take no more: nothing further is handed on.
	size_t offered = 0;
	// The comma expression counts the call and then returns false, which refuses the first piece.
	EXPECT_FALSE(WriteMapChunks(world, [&](std::string_view) { return ++offered, false; }));
	EXPECT_EQ(offered, 1u);
}

TEST(MapFile, AFileIsNeverWrittenThroughALinkAtItsTemporary)
{
	CWorldMap world;
	ASSERT_TRUE(world.AllocateWorld(2, 3, 4));
	FillRandomly(world, 5);
	const std::string path = TempPath("linked.wrd");
	const std::string victim = TempPath("linked-victim.txt");
	// Clears what an earlier run may have left, since creating the link fails if its name is
	// taken. Removing a file that is not there is no error.
	std::filesystem::remove(path);
	std::filesystem::remove(path + ".writing");
	// The unnamed stream is destroyed at the end of this statement, so the text is on disk before
	// the link is made.
	std::ofstream(victim, std::ios::binary) << "keep me";
	std::filesystem::create_symlink(victim, path + ".writing");

	// The write must succeed despite the link sitting at its temporary name, and must leave the
	// linked file's content alone.
	ASSERT_TRUE(WriteMapFile(world, path));
	std::ifstream file(victim, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	EXPECT_EQ(text.str(), "keep me");
	// symlink_status looks at the link itself instead of following it, so this checks that the
	// link is gone, not that its target is.
	EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".writing")));
	CWorldMap readBack;
	ASSERT_TRUE(ReadMapFile(readBack, path));
	EXPECT_TRUE(WriteMapText(readBack) == WriteMapText(world));
}
