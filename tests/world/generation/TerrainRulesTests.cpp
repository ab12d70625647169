/*
 * Checks the small rules that world generation is built from: noise to biome, stage to name, noise
 * to column height, and the random choice of ground blocks and surface sprites. The random rules
 * are run over thousands of seeds, and the set of results seen is compared with the set allowed,
 * so both a missing and a stray result fail. CountDraws also pins how many random numbers a call
 * uses, because one more or less would shift all that follow. SRand and Rand share one sequence,
 * so each loop seeds it anew before calling a rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/Random.h"
#include "world/WorldBlock.h"
#include "world/WorldMap.h"
#include "world/generation/Biomes.h"
#include "world/generation/GenerationStages.h"
#include "world/generation/NoiseGenerator.h"
#include "world/generation/TerrainRules.h"

namespace
{

struct BandCase
{
	double dValue;
	uint32_t uiClimate;
	EBiome eExpected;
};

TEST(Biomes, NoiseBandsMapToBiomesByClimate)
{
	// For climate 1 the values sit on both sides of each edge: 0.8 already belongs to the second
	// band, while 1.0 and 1.2 still belong to the band below them.
	const BandCase cases[] = {
		{0.79, 1, eBiomeJungle}, {0.8, 1, eBiomeDesert}, {1.0, 1, eBiomeDesert}, {1.01, 1, eBiomeGrassland},
		{1.2, 1, eBiomeGrassland}, {1.21, 1, eBiomeSnow},
		{0.5, 2, eBiomeGrassland}, {0.9, 2, eBiomeJungle}, {1.1, 2, eBiomeDesert}, {1.3, 2, eBiomeSnow},
		{0.5, 3, eBiomeGrassland}, {0.9, 3, eBiomeJungle}, {1.1, 3, eBiomeSnow}, {1.3, 3, eBiomeDesert},
		// Climate 4 behaves as climate 1.
		{0.5, 4, eBiomeJungle}, {0.9, 4, eBiomeDesert}, {1.1, 4, eBiomeGrassland}, {1.3, 4, eBiomeSnow},
	};
	for (const BandCase& c : cases)
		EXPECT_EQ(c.eExpected, GetBiomeForNoiseValue(c.dValue, c.uiClimate)) << c.dValue << " climate " << c.uiClimate;
}

TEST(Biomes, CreateNoiseGeneratorReplacesTheMapsNoise)
{
	CWorldMap world;
	CreateNoiseGenerator(world, 100);
	const auto spFirst = world.GetNoise();
	CreateNoiseGenerator(world, 30000);
	ASSERT_NE(nullptr, world.GetNoise());
	EXPECT_NE(spFirst, world.GetNoise());
	EXPECT_EQ(30000u, world.GetSeed());
	EXPECT_EQ(-694967294, world.GetNoise()->m_iOffset);
	// The map's lookups follow the new noise and the map's climate.
	world.SetClimate(3);
	for (uint32_t x = 0; x < 40; x += 7)
		EXPECT_EQ(GetBiomeFromNoise(*world.GetNoise(), 3, x, 2 * x), world.GetBiomeAt(x, 2 * x));
}

TEST(GenerationStages, NamesByStageValue)
{
	// The index is the stage's value, not its turn: caves are 2 and resources 4, though the plain
	// generator spreads resources before it digs caves.
	const char* kNames[] = {"Creating world wedge", "Carving terrain", "Carving caves", "Simulating water",
	                        "Distributing resources", "Calculting light", "Adding features",
	                        "Building structures", "Adding edges to terrain"};
	for (uint32_t stage = 0; stage < 9; ++stage)
		EXPECT_EQ(kNames[stage], GetGenerationStageName(stage));
	EXPECT_EQ("", GetGenerationStageName(9));
	EXPECT_EQ("", GetGenerationStageName(0xFFFFFFFFu));

	CWorldMap world;
	EXPECT_EQ("Creating world wedge", GetGenerationStatusText(world));
	world.SetGenerationStage(eStageBuildingStructures);
	EXPECT_EQ("Building structures", GetGenerationStatusText(world));
}

TEST(TerrainRules, ColumnHeightStaysWithinTheLevels)
{
	const CNoiseGenerator terrain = CNoiseGenerator::MakeTerrainNoise(1234);
	for (uint32_t x = 0; x < 256; x += 3)
		for (uint32_t y = 0; y < 512; y += 5)
		{
			const uint32_t height = GetColumnHeight(terrain, 24, x, y);
			// At least 1, so that the top ground block at height - 1 exists.
			ASSERT_GE(height, 1u);
			ASSERT_LE(height, 24u);
		}
	CNoiseGenerator flat = terrain;
	flat.m_iOctaves = 0; // noise 0: half way up
	EXPECT_EQ(13u, GetColumnHeight(flat, 24, 5, 5));
}

// Draws made by one call, found by replaying the generator's sequence.
int CountDraws(uint32_t uiSeed, const std::function<void()>& fnCall)
{
	SRand(uiSeed);
	fnCall();
	// The next four values serve as a fingerprint of where the call left the sequence.
	int iAfter[4];
	for (int& i : iAfter)
		i = Rand();
	// Reseeds, skips 0, 1, 2 and so on up to 7 values, and returns the first skip after which the
	// same four values follow. A call that used more than seven draws gives -1.
	for (int iSkipped = 0; iSkipped < 8; ++iSkipped)
	{
		SRand(uiSeed);
		for (int i = 0; i < iSkipped; ++i)
			Rand();
		bool bSame = true;
		for (int i : iAfter)
			bSame = bSame && Rand() == i;
		if (bSame)
			return iSkipped;
	}
	return -1;
}

TEST(TerrainRules, TerrainTypesByBiomeAndDepth)
{
	std::set<EBlockType> setDesert, setJungleShallow, setSnow, setGrass;
	for (uint32_t seed = 1; seed < 3000; ++seed)
	{
		SRand(seed);
		setDesert.insert(ChooseTerrainBlockType(eBiomeDesert, 5));
		setJungleShallow.insert(ChooseTerrainBlockType(eBiomeJungle, 2));
		// Stone has a chance of only 1 in 100 at this depth, so about 30 of the 2999 seeds should
		// show it.
		setSnow.insert(ChooseTerrainBlockType(eBiomeSnow, 1));
		// A negative depth falls to the last chance in the row, like any depth from 5 up.
		setGrass.insert(ChooseTerrainBlockType(eBiomeGrassland, -3));
	}
	EXPECT_EQ((std::set<EBlockType>{eBlockStone, eBlockSand, eBlockSandStone}), setDesert);
	EXPECT_EQ((std::set<EBlockType>{eBlockDirt}), setJungleShallow);
	EXPECT_EQ((std::set<EBlockType>{eBlockStone, eBlockSnow}), setSnow);
	EXPECT_EQ((std::set<EBlockType>{eBlockStone, eBlockDirt}), setGrass);

	// One draw for the stone chance, whatever the chance; a second only for a
	// desert stone.
	for (uint32_t seed = 1; seed < 200; ++seed)
	{
		EXPECT_EQ(1, CountDraws(seed, [] { ChooseTerrainBlockType(eBiomeJungle, 1); }));
		SRand(seed);
		// Replays the call's first draw by hand: at depth 9 the desert's chance is 80, and only a
		// hit leads to the sandstone draw.
		const bool bStone = Rand() % 100 + 1 <= 80;
		EXPECT_EQ(bStone ? 2 : 1, CountDraws(seed, [] { ChooseTerrainBlockType(eBiomeDesert, 9); }));
	}
}

TEST(TerrainRules, DecorationsComeFromTheBiomesTables)
{
	const std::set<uint32_t> setDesert = {46, 47, 48, 28, 29, 30, 161, 162, 163, 164, 31, 32, 33, 52};
	const std::set<uint32_t> setSnow = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 2, 3, 4};
	std::set<uint32_t> setSeenDesert, setSeenSnow;
	uint32_t uiBare = 0;
	for (uint32_t seed = 1; seed < 20000; ++seed)
	{
		SRand(seed);
		CWorldBlock desert;
		DecorateSurfaceBlock(eBiomeDesert, desert);
		CWorldBlock snow;
		// Continues the sequence where the desert call stopped, so the snow results also depend on
		// how many draws that call made.
		DecorateSurfaceBlock(eBiomeSnow, snow);
		if (desert.HasSprite())
			setSeenDesert.insert(desert.GetSprite());
		else
			++uiBare;
		if (snow.HasSprite())
			setSeenSnow.insert(snow.GetSprite());
	}
	EXPECT_EQ(setDesert, setSeenDesert);
	EXPECT_EQ(setSnow, setSeenSnow);
	// A desert block stays bare with chance 0.96 x 0.96 x 0.95 x 0.99, about 0.867, or some 17300
	// of the 19999 seeds; the bound leaves room for chance.
	EXPECT_GT(uiBare, 15000u); // most desert cells stay bare
}

} // namespace
