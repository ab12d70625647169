/*
 * Builds one small world from a fixed seed, tests rules that a finished world must keep, then
 * repeats the generation under other conditions and compares the map text. The GeneratedWorld
 * fixture keeps that world, its generator, its text and the reported progress in static members,
 * filled once before its first test. The text is taken before a test can touch the world, so the
 * comparisons rely on it and not on the live world, which the dropship test changes. Tests outside
 * the fixture build their own worlds for the generation thread and for oversized structures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/GenerationStages.h"
#include "world/generation/GenerationThread.h"
#include "world/generation/Prefabs.h"
#include "world/generation/WorldGenerator.h"

#include "GenerationTestSupport.h"

namespace
{

// The base grid uses cells of 32 columns by 64 rows, so 256 by 512 gives 8 by 8 cells with the
// centre cell at index (4, 4).
constexpr uint32_t kLevels = 24;
constexpr uint32_t kColumns = 256;
constexpr uint32_t kRows = 512;
constexpr uint32_t kSeed = 4242;
constexpr uint32_t kClimate = 1;

// Draws random numbers on another thread for as long as it lives.
class CBusyRandomThread
{
public:
	// Seeding and drawing both happen on the new thread from the moment the object exists, so a
	// generation that shared its random numbers would come out different.
	CBusyRandomThread()
		: m_thread([this] {
			  SRand(99);
			  while (!m_bStop.load())
				  m_uiSink += static_cast<uint32_t>(Rand());
		  })
	{
	}
	~CBusyRandomThread()
	{
		// The flag must be set before the join, or the loop would never end and the join would
		// wait for ever.
		m_bStop.store(true);
		m_thread.join();
	}

private:
	std::atomic<bool> m_bStop{false};
	// Touched by the drawing thread alone, so it needs no atomic.
	uint32_t m_uiSink = 0;
	// Declared last because members are built in declaration order: the thread reads m_bStop and
	// writes m_uiSink at once, so both must exist before it starts.
	std::thread m_thread;
};

// One small world, generated once for all the invariant tests.
class GeneratedWorld : public ::testing::Test
{
protected:
	// GoogleTest runs this once before the first test of the suite, so the tests share one world
	// and must not count on an order among themselves.
	static void SetUpTestSuite()
	{
		MakeScratchFolder("generated");
		s_pWorld = new CWorldMap();
		s_pWorld->SetWorldSize(kLevels, kColumns, kRows);
		s_pGenerator = new CWorldGenerator(*s_pWorld, GetDataFolder());
		// Set before GenerateFromSeed so that the first stage is seen too. The lambda captures
		// nothing, since it reaches only static members.
		s_pGenerator->SetStageObserver([](uint32_t stage) {
			s_vecStages.push_back(stage);
			// The finishing call has no stage of its own to publish, so the published list ends
			// one entry shorter than the list of observed stages.
			if (stage != CWorldGenerator::kGenerationFinished)
				s_vecPublishedStages.push_back(s_pWorld->GetGenerationStage());
			// Read as a stage begins, so entry i holds the percentage that stage i - 1 left
			// behind.
			s_vecPercentBefore.push_back(s_pWorld->GetGenerationPercent());
		});
		s_pGenerator->GenerateFromSeed(kLevels, kColumns, kRows, kSeed, kClimate);
		s_strText = new std::string(WriteMapText(*s_pWorld));
	}
	static void TearDownTestSuite()
	{
		// The generator was built on a reference to the world, so it goes first.
		delete s_pGenerator;
		delete s_pWorld;
		delete s_strText;
	}

	static CWorldMap* s_pWorld;
	static CWorldGenerator* s_pGenerator;
	static std::string* s_strText;
	static std::vector<uint32_t> s_vecStages;
	static std::vector<uint32_t> s_vecPublishedStages;
	static std::vector<uint32_t> s_vecPercentBefore;
};

CWorldMap* GeneratedWorld::s_pWorld = nullptr;
CWorldGenerator* GeneratedWorld::s_pGenerator = nullptr;
std::string* GeneratedWorld::s_strText = nullptr;
std::vector<uint32_t> GeneratedWorld::s_vecStages;
std::vector<uint32_t> GeneratedWorld::s_vecPublishedStages;
std::vector<uint32_t> GeneratedWorld::s_vecPercentBefore;

// Gives the upper bound for file reads when each structure file is parsed at most once.
uint32_t CountStructureFiles()
{
	std::vector<std::string> vecNames;
	ListFilesWithExtension(GetDataFolder() + "maps/structures", vecNames, "pfb");
	return static_cast<uint32_t>(vecNames.size());
}

// Builds a separate world and generator for each call, so nothing carries over from the fixture or
// from an earlier call except what is global to the process.
std::string GenerateText(uint32_t seed, uint32_t climate)
{
	CWorldMap world;
	CWorldGenerator generator(world, GetDataFolder());
	generator.GenerateFromSeed(kLevels, kColumns, kRows, seed, climate);
	return WriteMapText(world);
}

TEST_F(GeneratedWorld, SameSeedGivesTheSameMapFileWhateverOtherThreadsDraw)
{
	std::string strBusy;
	{
		// The inner braces keep the drawing thread alive for the whole generation; its destructor
		// joins it before the texts are compared.
		CBusyRandomThread busy;
		strBusy = GenerateText(kSeed, kClimate);
	}
	// Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print the map
	// texts themselves.
	EXPECT_TRUE(strBusy == *s_strText) << "a generation beside a drawing thread differs";

	// On a worker thread, as in the game, while this thread draws.
	std::string strWorker;
	// The worker writes strWorker by reference, so it may be read only after the join below.
	std::thread worker([&] { strWorker = GenerateText(kSeed, kClimate); });
	SRand(5);
	for (int i = 0; i < 200000; ++i)
		Rand();
	worker.join();
	EXPECT_TRUE(strWorker == *s_strText) << "a generation on a worker thread differs";
}

// The per-column caches and the parsed-prefab cache change nothing.
TEST_F(GeneratedWorld, CachesLeaveTheWorldByteIdentical)
{
	CWorldMap world;
	CWorldGenerator generator(world, GetDataFolder());
	// Must come before the generation. With the caches off, the same seed has to give the same
	// text, which shows that a cache holds only what would be worked out again anyway.
	generator.SetUseCaches(false);
	generator.GenerateFromSeed(kLevels, kColumns, kRows, kSeed, kClimate);
	EXPECT_TRUE(WriteMapText(world) == *s_strText);
	// Each file once with the cache; every placement reads its file without.
	EXPECT_LE(s_pGenerator->GetPrefabReadCount(), CountStructureFiles());
	// The placements come from the cached generator and the reads from the uncached one. The
	// counts can be compared because equal worlds come from equal placements: with 40 placements,
	// the uncached generator must have read 40 times.
	EXPECT_EQ(s_pGenerator->GetStructurePlacements().size(), generator.GetPrefabReadCount());
}

TEST_F(GeneratedWorld, AnotherSeedGivesAnotherWorld)
{
	// The climate stays the same, so the difference comes from the seed alone.
	EXPECT_NE(GenerateText(kSeed + 1, kClimate), *s_strText);
}

TEST_F(GeneratedWorld, StagesRunInOrderAndPublishTheirValues)
{
	std::vector<uint32_t> vecExpected(std::begin(kGenerationStageOrder), std::end(kGenerationStageOrder));
	// Copied before the finishing value is appended, because that value is observed but not
	// recorded as published.
	std::vector<uint32_t> vecPublished = vecExpected;
	vecExpected.push_back(CWorldGenerator::kGenerationFinished);
	EXPECT_EQ(vecExpected, s_vecStages);
	EXPECT_EQ(vecPublished, s_vecPublishedStages);
	// The world stage, the light, the structures and the edges end at 100.
	ASSERT_EQ(s_vecPercentBefore.size(), vecExpected.size());
	// Entries 1, 6, 7 and 8 hold what stages 0, 5, 6 and 7 of the order left; the last of them is
	// read at the finishing call.
	EXPECT_EQ(100u, s_vecPercentBefore[1]);
	EXPECT_EQ(100u, s_vecPercentBefore[6]);
	EXPECT_EQ(100u, s_vecPercentBefore[7]);
	EXPECT_EQ(100u, s_vecPercentBefore[8]);
	// Finishing leaves the last stage in place, and the status text is then the bare stage name.
	EXPECT_EQ(eStageAddingEdges, s_pWorld->GetGenerationStage());
	EXPECT_EQ(GetGenerationStageName(eStageAddingEdges), GetGenerationStatusText(*s_pWorld));
}

TEST_F(GeneratedWorld, EveryColumnHasASurfaceOverUnbreakableStone)
{
	// ASSERT stops at the first bad column instead of reporting up to 256 x 512 = 131072 of them.
	// GetBlockAt takes the level first, then column and row.
	for (uint32_t x = 0; x < kColumns; ++x)
		for (uint32_t y = 0; y < kRows; ++y)
		{
			ASSERT_EQ(eBlockUnbreakableStone, s_pWorld->GetBlockAt(0, x, y)->GetType()) << x << "," << y;
			const uint32_t surface = s_pWorld->GetSurfaceLevel(x, y);
			// Checked before the surface is used as a level in the next lookup.
			ASSERT_LT(surface, kLevels);
			ASSERT_FALSE(s_pWorld->GetBlockAt(surface, x, y)->IsEmpty()) << x << "," << y;
		}
}

TEST_F(GeneratedWorld, WaterHasSettledIntoOpenCells)
{
	EXPECT_FALSE(s_pWorld->HasPendingWater());
	uint32_t uiWater = 0;
	for (uint32_t z = 0; z < kLevels; ++z)
		for (uint32_t x = 0; x < kColumns; ++x)
			for (uint32_t y = 0; y < kRows; ++y)
			{
				if (!s_pWorld->GetBlockAt(z, x, y)->IsWater())
					continue;
				++uiWater;
				// Also guards the lookup below: z is unsigned, so z - 1 on level 0 would wrap
				// round to a huge level.
				ASSERT_GT(z, 0u);
				// Water that still had an empty cell below it would have fallen.
				ASSERT_FALSE(s_pWorld->GetBlockAt(z - 1, x, y)->IsEmpty()) << x << "," << y << "," << z;
			}
	// Without this the test would pass on a world with no water at all.
	EXPECT_GT(uiWater, 0u) << "a world of this size has lakes";
}

TEST_F(GeneratedWorld, SurfaceExposureAgreesWithTheNeighbours)
{
	for (uint32_t x = 0; x < kColumns; ++x)
		for (uint32_t y = 0; y < kRows; ++y)
		{
			const uint32_t surface = s_pWorld->GetSurfaceLevel(x, y);
			// A copy, not a pointer, because the update rewrites the block in place and the old
			// state is needed for the comparison. When the two agree, the shared world is left as
			// it was.
			const CWorldBlock before = *s_pWorld->GetBlockAt(surface, x, y);
			s_pWorld->UpdateBlockExposure(x, y, surface);
			ASSERT_TRUE(before == *s_pWorld->GetBlockAt(surface, x, y)) << x << "," << y << "," << surface;
		}
}

TEST_F(GeneratedWorld, BasesStandWhereTheSiteCheckAllowedThem)
{
	const std::vector<PrefabPlacement>& vecPlacements = s_pGenerator->GetStructurePlacements();
	ASSERT_FALSE(vecPlacements.empty());
	uint32_t uiPlaced = 0;
	for (size_t i = 0; i < vecPlacements.size(); ++i)
	{
		const PrefabPlacement& placement = vecPlacements[i];
		// A refused outcome means that the structure could not be loaded, so this also shows that
		// the files in the data folder fit the limits.
		ASSERT_NE(EPrefabOutcome::eRefused, placement.eOutcome);
		EXPECT_EQ(placement.eOutcome == EPrefabOutcome::eSiteUnsuitable, placement.site.bUnsuitable);
		// The base starts at the site's level unless its top would pass the height limit. A
		// structure of 5 levels can start at kPrefabHeightLimit - 5 at most. This holds for
		// unsuitable sites as well, so it is checked before they are skipped.
		const uint32_t uiExpectedLevel = std::min(placement.site.uiLevel, kPrefabHeightLimit - placement.uiLevels);
		EXPECT_EQ(uiExpectedLevel, placement.pos.z);
		if (placement.eOutcome != EPrefabOutcome::ePlaced)
			continue;
		++uiPlaced;
		// Placed bases start on odd rows. In the check that follows, the centre cell is 256 / 64 =
		// 4 and 512 / 128 = 4, which covers columns 128 to 159 and rows 256 to 319.
		EXPECT_EQ(1u, placement.pos.y % 2);
		// No placement cell but the centre one receives two structures, and
		// none sits in the centre cell.
		EXPECT_FALSE(placement.pos.x / 32 == kColumns / 64 && placement.pos.y / 64 == kRows / 128);
	}
	EXPECT_GT(uiPlaced, 0u);
}

TEST_F(GeneratedWorld, DropshipRegistersItsCoreAndStandableSpawnPoints)
{
	uint32_t uiLevel = 0;
	// Writes into the shared world, so tests that run later see the dropship too. The call returns
	// the level it chose through uiLevel.
	ASSERT_TRUE(PlaceDropship(*s_pWorld, kColumns / 2, kRows / 2, uiLevel, GetDataFolder()));
	CRecordingRegistration registration;
	s_pWorld->RegisterSpecialBlocks(&registration);
	EXPECT_TRUE(registration.m_bComplete);
	// Registration walks the whole world, bases included, so exactly one power core means that no
	// base adds another. The size is asserted before the first entry is read.
	ASSERT_EQ(1u, registration.Positions("power core").size());
	EXPECT_EQ(uiLevel + 1, registration.Positions("power core")[0].z);
	const std::vector<EntityPos> vecSpawns = registration.Positions("friendly spawn");
	EXPECT_GE(vecSpawns.size(), 3u);
	for (const EntityPos& pos : vecSpawns)
	{
		const CWorldBlock* pBlock = s_pWorld->GetBlock(pos);
		const CWorldBlock* pAbove = s_pWorld->GetBlockAt(pos.z + 1, pos.x, pos.y);
		// Asserted because the pointer is used below, and a spawn point on the top level would
		// have no cell above it.
		ASSERT_NE(nullptr, pAbove);
		EXPECT_FALSE(pBlock->IsEmpty());
		EXPECT_FALSE(IsBlockingSprite(pBlock->GetSprite()));
		EXPECT_TRUE(pAbove->IsEmpty()) << "spawn point " << pos.x << "," << pos.y << "," << pos.z << " is covered";
		EXPECT_FALSE(pBlock->IsHidden());
	}
	EXPECT_EQ(1u, registration.Positions("transport pad").size());
	// The bases bring their cores and spawn points.
	EXPECT_GE(registration.Positions("control core").size(), 1u);
	EXPECT_GE(registration.Positions("alarm core").size(), 1u);
	EXPECT_GE(registration.Positions("hostile spawn").size(), 1u);
	EXPECT_GE(registration.Positions("alarm sensor").size(), 1u);
}

TEST(GenerationThread, RunsToDoneWithTheFixedSeed)
{
	MakeScratchFolder("thread");
	// Without a world the thread function returns 0 at once, while a completed run returns 1.
	EXPECT_EQ(0u, GenerationThread(nullptr));

	CWorldMap world;
	world.SetWorldSize(kLevels, kColumns, kRows);
	world.SetFixedSeed(true);
	// Set by whoever starts the thread; the thread clears it again, as checked after the join.
	world.SetGenerationRunning(true);
	unsigned uiResult = 0;
	// The game's working folder holds maps\; here the thread runs without
	// them and the world simply has no bases.
	std::thread worker([&] { uiResult = GenerationThread(&world); });
	std::vector<uint32_t> vecSeen;
	uint32_t uiLastPercent = 0;
	uint32_t uiLastStage = 0;
	bool bPercentInRange = true;
	// Polls while the worker generates. Stages that pass between two polls are missed, so the list
	// is only a sample of the order, with repeats in a row folded into one entry.
	while (!world.IsGenerationDone())
	{
		uint32_t stage = 0;
		uint32_t percent = 0;
		world.GetGenerationProgress(stage, percent);
		bPercentInRange = bPercentInRange && percent <= 100;
		if (vecSeen.empty() || vecSeen.back() != stage)
			vecSeen.push_back(stage);
		uiLastStage = stage;
		uiLastPercent = percent;
		std::this_thread::yield();
	}
	// The result and the finished world are read only after this join.
	worker.join();
	EXPECT_EQ(1u, uiResult);
	EXPECT_TRUE(bPercentInRange);
	EXPECT_FALSE(world.IsGenerationRunning());
	EXPECT_EQ(100u, world.GetSeed());
	EXPECT_EQ(eStageAddingEdges, world.GetGenerationStage());
	EXPECT_EQ(100u, world.GetGenerationPercent());
	(void)uiLastStage;
	(void)uiLastPercent;
	// The stages this thread saw follow the generation order.
	const std::vector<uint32_t> vecOrder(std::begin(kGenerationStageOrder), std::end(kGenerationStageOrder));
	// The cursor only moves forward. For an order A, B, C the sample A, C passes, while C, A runs
	// the cursor off the end and fails.
	size_t uiNext = 0;
	for (uint32_t stage : vecSeen)
	{
		while (uiNext < vecOrder.size() && vecOrder[uiNext] != stage)
			++uiNext;
		ASSERT_LT(uiNext, vecOrder.size()) << "stage " << stage << " out of order";
	}

	// The fixed seed gives the world that seed 100 gives with its climate.
	CWorldMap again;
	// Built without a data folder, because the thread function is given none either; both runs
	// must find the same structures for the texts to match.
	CWorldGenerator generator(again);
	generator.GenerateFromSeed(kLevels, kColumns, kRows, 100, world.GetClimate());
	EXPECT_TRUE(WriteMapText(again) == WriteMapText(world));
}

} // namespace

// An object floating on an empty cell would vanish with the next save and
// load, and a block placed there later would carry it.
TEST_F(GeneratedWorld, NoObjectStandsOnAnEmptyCell)
{
	uint64_t floating = 0;
	// Walks the flat cell array, 24 x 256 x 512 = 3145728 cells for this world, and counts the bad
	// ones so that a failure shows how many there are.
	for (uint64_t i = 0; i < s_pWorld->GetCellCount(); ++i)
		if (s_pWorld->GetCells()[i].IsEmpty() && s_pWorld->GetCells()[i].HasSprite())
			++floating;
	EXPECT_EQ(floating, 0u);
}

// Structure files that claim a world's worth of cells are refused from their
// dimension line, each once for the whole generation, and the generation
// goes on without them; none of their block lines is read (the broken one
// after each header would say so).
TEST(WorldGenerator, StructuresLargerThanABaseCellAreRefusedOnceAndSkipped)
{
	const std::string strFolder = MakeScratchFolder("oversized");
	ASSERT_TRUE(CreateFolderPath(strFolder + "maps/structures"));
	const std::vector<std::string> vecNames = {"camp.pfb", "fort.pfb"};
	for (const std::string& strName : vecNames)
	{
		std::ofstream file(strFolder + "maps/structures/" + strName, std::ios::binary);
		// Binary mode keeps the line ends exactly as written here.
		file << "-6\r\n2048|2048|1\r\n0,0,0\r\n0,0,1,23,59,@,100\r\nTER";
	}
	// The log also holds lines from earlier tests, so only the part after this offset is searched.
	const size_t from = ReadLogText().size();
	CWorldMap world;
	CWorldGenerator generator(world, strFolder);
	generator.GenerateFromSeed(kLevels, kColumns, kRows, kSeed, kClimate);

	// An empty list would let the loop below pass without checking anything.
	EXPECT_FALSE(generator.GetStructurePlacements().empty());
	for (const PrefabPlacement& placement : generator.GetStructurePlacements())
		EXPECT_EQ(EPrefabOutcome::eRefused, placement.eOutcome);
	// Two files give two reads however many placements asked for them, so a refusal is remembered
	// like a parsed structure.
	EXPECT_EQ(vecNames.size(), generator.GetPrefabReadCount());
	const std::string strLog = ReadLogText().substr(from);
	const auto count = [&strLog](const std::string& strText) {
		size_t n = 0;
		// Moves on by one character after each hit, so a second entry directly behind the first is
		// still found.
		for (size_t at = strLog.find(strText); at != std::string::npos; at = strLog.find(strText, at + 1))
			++n;
		return n;
	};
	// The log names the file with backslashes under maps, although it was created with forward
	// slashes.
	for (const std::string& strName : vecNames)
		EXPECT_EQ(1u, count("Failed to load prefab file [" + strFolder + "maps\\structures\\" + strName + "]."))
			<< strName;
	EXPECT_EQ(vecNames.size(), count("2048 x 2048 x 1 is beyond the limits of 32 x 63 x 23"));
	EXPECT_EQ(0u, count("Error decoding block line"));
}
