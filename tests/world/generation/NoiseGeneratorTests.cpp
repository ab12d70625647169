/*
 * Pins the noise generator to fixed numbers, so that a given seed keeps producing the same terrain
 * and biomes. The checks go from the parameters that the two factory methods set, through the
 * lattice hash and the interpolation, up to the full seeded noise. A failure in a lower layer
 * therefore helps to explain one in the layers above.
 */
#include "world/generation/NoiseGenerator.h"

#include <gtest/gtest.h>

namespace
{

TEST(NoiseGenerator, ZeroOctavesGiveZeroEverywhere)
{
	CNoiseGenerator noise = CNoiseGenerator::MakeTerrainNoise(100);
	// The factory sets one octave, so the test overrides it; the result must then be exactly zero.
	noise.m_iOctaves = 0;
	for (double d : {0.0, 13.5, -7.25, 1e6})
		EXPECT_EQ(0.0, noise.GetNoise(d, d * 2.0));
}

struct OffsetCase
{
	uint32_t uiSeed;
	int32_t iTerrain;
	int32_t iBiome;
};

TEST(NoiseGenerator, OffsetsWrapInThirtyTwoBits)
{
	// The values fit seed² + 2 for terrain and 4 × seed² + 2 for biomes. Seed 30000 gives
	// 3600000002 for biomes, which wraps to -694967294; seed 32768 gives 2³² + 2, which wraps to
	// 2.
	const OffsetCase cases[] = {
		{1, 3, 6},
		{100, 10002, 40002},
		{30000, 900000002, -694967294},
		{32768, 1073741826, 2},
	};
	for (const OffsetCase& c : cases)
	{
		EXPECT_EQ(c.iTerrain, CNoiseGenerator::MakeTerrainNoise(c.uiSeed).m_iOffset) << c.uiSeed;
		EXPECT_EQ(c.iBiome, CNoiseGenerator::MakeBiomeNoise(c.uiSeed).m_iOffset) << c.uiSeed;
	}
}

TEST(NoiseGenerator, InstancesCarryTheirParameters)
{
	const CNoiseGenerator terrain = CNoiseGenerator::MakeTerrainNoise(5);
	EXPECT_EQ(0.03, terrain.m_dPersistence);
	EXPECT_EQ(0.03, terrain.m_dBaseFrequency);
	EXPECT_EQ(1.0, terrain.m_dAmplitude);
	EXPECT_EQ(1, terrain.m_iOctaves);
	const CNoiseGenerator biome = CNoiseGenerator::MakeBiomeNoise(5);
	EXPECT_EQ(10.0, biome.m_dPersistence);
	EXPECT_EQ(0.01, biome.m_dBaseFrequency);
	EXPECT_EQ(1.0, biome.m_dAmplitude);
	EXPECT_EQ(1, biome.m_iOctaves);
}

struct HashCase
{
	uint32_t n;
	double dExpected;
};

TEST(NoiseGenerator, LatticeHashMatchesReferenceValues)
{
	const HashCase cases[] = {
		{0, -0.2817909838631749},
		{1, -0.2263730512931943},
		{57, 0.20434398483484983},
		{123456789, 0.16682599764317274},
		{0xFFFFFFFFu, 0.9001262886449695},
	};
	for (const HashCase& c : cases)
		EXPECT_DOUBLE_EQ(c.dExpected, CNoiseGenerator::LatticeHash(c.n)) << c.n;
}

TEST(NoiseGenerator, LatticeHashStaysInItsRange)
{
	for (uint32_t n = 0; n < 200000; n += 7)
	{
		// The unsigned product wraps, which spreads the inputs over the whole 32-bit range; the
		// odd factor keeps them distinct.
		const double d = CNoiseGenerator::LatticeHash(n * 2654435761u);
		ASSERT_GT(d, -1.0);
		ASSERT_LE(d, 1.0);
	}
}

struct InterpolationCase
{
	double dP;
	double dQ;
	double dExpected;
};

// Negative coordinates truncate toward zero, so their fractions are negative.
TEST(NoiseGenerator, InterpolatedNoiseMatchesReferenceValues)
{
	// For example, -1.75 truncates to -1 with fraction -0.75, where rounding down would give -2
	// and 0.25.
	const InterpolationCase cases[] = {
		{0.0, 0.0, 0.007429826073348522},
		{0.5, 0.25, -0.029127677145879716},
		{-0.25, 0.0, -0.01382469103555195},
		{-1.75, -2.5, -0.17831492944969796},
		{10002.6, 10003.9, 0.07683996780077812},
	};
	for (const InterpolationCase& c : cases)
		EXPECT_DOUBLE_EQ(c.dExpected, CNoiseGenerator::InterpolatedNoise(c.dP, c.dQ)) << c.dP << "," << c.dQ;
}

struct SeededCase
{
	uint32_t uiSeed;
	double dX;
	double dY;
	double dTerrain;
	double dBiome;
};

TEST(NoiseGenerator, SeededNoiseMatchesReferenceValues)
{
	// Seed 30000 also covers a biome offset that has wrapped to a negative number.
	const SeededCase cases[] = {
		{100, 0, 0, 0.24010478984564543, 0.14471798669546843},
		{100, 17, 301, 0.10165424411819371, 0.1899583632076164},
		{30000, 255, 511, 0.3892031696689779, 0.5305927935471954},
		{7, 511, 1023, 0.15636819024117954, 0.24231237420031665},
	};
	for (const SeededCase& c : cases)
	{
		EXPECT_DOUBLE_EQ(c.dTerrain, CNoiseGenerator::MakeTerrainNoise(c.uiSeed).GetNoise(c.dX, c.dY)) << c.uiSeed;
		EXPECT_DOUBLE_EQ(c.dBiome, CNoiseGenerator::MakeBiomeNoise(c.uiSeed).GetNoise(c.dX, c.dY)) << c.uiSeed;
	}
}

TEST(NoiseGenerator, SameSeedGivesSameValues)
{
	const CNoiseGenerator a = CNoiseGenerator::MakeBiomeNoise(4242);
	const CNoiseGenerator b = CNoiseGenerator::MakeBiomeNoise(4242);
	for (int x = 0; x < 64; x += 3)
		for (int y = 0; y < 128; y += 5)
			ASSERT_EQ(a.GetNoise(x, y), b.GetNoise(x, y));
}

} // namespace
