// Generation on bands of worker threads against generation on the generation
// thread alone: the same seed must give the same world, map file and every
// block value (light included), whatever the number of threads and however
// the bands fall on the world.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/ColumnBandPool.h"
#include "world/generation/WorldGenerator.h"

#include "GenerationTestSupport.h"

namespace
{

struct GeneratedResult
{
	std::string strMapText;
	std::vector<CWorldBlock> vecCells;
	std::vector<uint32_t> vecPercentBefore; // the percentage as each stage began
	size_t uPlacements = 0;
	uint32_t uiWorkersThatDrew = 0;
};

GeneratedResult Generate(uint32_t threads, uint32_t levels, uint32_t columns, uint32_t rows, uint32_t seed,
                         uint32_t climate, bool bLampLightBefore = false)
{
	GeneratedResult result;
	CWorldMap world;
	world.SetWorldSize(levels, columns, rows);
	if (bLampLightBefore)
		world.NoteLightSourcesPlaced();
	CWorldGenerator generator(world, GetDataFolder());
	generator.SetThreadCount(threads);
	generator.SetStageObserver([&](uint32_t) { result.vecPercentBefore.push_back(world.GetGenerationPercent()); });
	generator.GenerateFromSeed(levels, columns, rows, seed, climate);
	result.strMapText = WriteMapText(world);
	result.vecCells.assign(world.GetCells(), world.GetCells() + world.GetCellCount());
	result.uPlacements = generator.GetStructurePlacements().size();
	result.uiWorkersThatDrew = generator.GetWorkersThatDrew();
	EXPECT_EQ(0u, world.GetPendingWaterCount());
	return result;
}

// The first differing cell in the map's order, or an empty text.
std::string FirstDifference(const GeneratedResult& expected, const GeneratedResult& actual, uint32_t columns,
                            uint32_t rows)
{
	if (expected.vecCells.size() != actual.vecCells.size())
		return "the grids differ in size";
	for (size_t i = 0; i < expected.vecCells.size(); ++i)
		if (!(expected.vecCells[i] == actual.vecCells[i]))
		{
			const uint64_t plane = static_cast<uint64_t>(columns) * rows;
			const CWorldBlock& a = expected.vecCells[i];
			const CWorldBlock& b = actual.vecCells[i];
			return FormatString("cell %llu,%llu,%llu: type %u/%u sprite %u/%u edges %d%d%d%d/%d%d%d%d daylight %u/%u",
			                    static_cast<unsigned long long>(i % plane / rows), static_cast<unsigned long long>(i % rows),
			                    static_cast<unsigned long long>(i / plane), a.GetType(), b.GetType(), a.GetSprite(),
			                    b.GetSprite(), a.GetExposureUpLeft(), a.GetExposureUpRight(), a.GetExposureDownLeft(),
			                    a.GetExposureDownRight(), b.GetExposureUpLeft(), b.GetExposureUpRight(),
			                    b.GetExposureDownLeft(), b.GetExposureDownRight(), a.GetDaylightLevel(),
			                    b.GetDaylightLevel());
		}
	return std::string();
}

struct ThreadedCase
{
	uint32_t uiSeed;
	uint32_t uiClimate;
	uint32_t uiLevels;
	uint32_t uiColumns;
	uint32_t uiRows;
};

void PrintTo(const ThreadedCase& c, std::ostream* pStream)
{
	*pStream << "seed " << c.uiSeed << ", climate " << c.uiClimate << ", " << c.uiColumns << " x " << c.uiRows
	         << " x " << c.uiLevels;
}

class ThreadedGeneration : public ::testing::TestWithParam<ThreadedCase>
{
};

TEST_P(ThreadedGeneration, EveryThreadCountBuildsTheSameWorld)
{
	MakeScratchFolder("threaded");
	const ThreadedCase c = GetParam();
	const GeneratedResult single = Generate(1, c.uiLevels, c.uiColumns, c.uiRows, c.uiSeed, c.uiClimate);
	for (const uint32_t threads : {2u, CColumnBandPool::GetCoreCount()})
	{
		const GeneratedResult banded = Generate(threads, c.uiLevels, c.uiColumns, c.uiRows, c.uiSeed, c.uiClimate);
		EXPECT_TRUE(single.strMapText == banded.strMapText) << threads << " threads give another map file";
		EXPECT_EQ("", FirstDifference(single, banded, c.uiColumns, c.uiRows)) << threads << " threads";
		EXPECT_EQ(single.vecPercentBefore, banded.vecPercentBefore) << threads << " threads";
		EXPECT_EQ(single.uPlacements, banded.uPlacements);
		EXPECT_EQ(0u, banded.uiWorkersThatDrew);
	}
}

// The small world of the game in each climate, and shapes that put bands one
// column wide, odd widths and heights, and other level counts (another water
// level) under test.
INSTANTIATE_TEST_SUITE_P(SeedsAndSizes, ThreadedGeneration,
                         ::testing::Values(ThreadedCase{4242, 1, 24, 256, 512}, ThreadedCase{17, 2, 24, 256, 512},
                                           ThreadedCase{30000, 3, 24, 256, 512}, ThreadedCase{32768, 4, 24, 256, 512},
                                           ThreadedCase{77, 2, 24, 37, 75}, ThreadedCase{5, 3, 10, 3, 40},
                                           ThreadedCase{901, 1, 12, 65, 129}, ThreadedCase{2, 4, 24, 1, 9}));

// A map that has had lamp light before makes every destroyed cell look for
// light sources around it, so the caves take the world map's own way to
// destroy: the world is still the same.
TEST(ThreadedGenerationSettings, AMapThatHadLampLightGivesTheSameWorld)
{
	MakeScratchFolder("threaded-lit");
	const GeneratedResult single = Generate(1, 24, 64, 128, 606, 2, true);
	const GeneratedResult banded = Generate(CColumnBandPool::GetCoreCount(), 24, 64, 128, 606, 2, true);
	EXPECT_TRUE(single.strMapText == banded.strMapText);
	EXPECT_EQ("", FirstDifference(single, banded, 64, 128));
	EXPECT_EQ(single.vecPercentBefore, banded.vecPercentBefore);
}

TEST(ThreadedGenerationSettings, OneThreadPerCoreUnlessSetOtherwise)
{
	CWorldMap world;
	CWorldGenerator generator(world);
	EXPECT_EQ(CColumnBandPool::GetCoreCount(), generator.GetThreadCount());
	generator.SetThreadCount(1);
	EXPECT_EQ(1u, generator.GetThreadCount());
	generator.SetThreadCount(0);
	EXPECT_EQ(CColumnBandPool::GetCoreCount(), generator.GetThreadCount());
}

} // namespace
