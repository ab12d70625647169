#pragma once
#include <cmath>
#include <cstdint>

// Seeded two-dimensional value noise: a lattice hash, smoothed over each
// lattice point's neighbours, interpolated between lattice points and summed
// over octaves. A seed must always give the same values, so every integer
// step wraps in 32 bits exactly as written here.
//
// The whole class is inline: generation calls it for every cell of the world
// and the world map's biome lookups call it during play.
class CNoiseGenerator
{
public:
	double m_dPersistence = 0.0;   // amplitude factor from one octave to the next
	double m_dBaseFrequency = 0.0; // lattice cells per grid cell in the first octave
	double m_dAmplitude = 1.0;     // applied by callers, never by the noise itself
	int32_t m_iOctaves = 0;
	int32_t m_iOffset = 0;         // added to both scaled coordinates

	// The noise that sets every column's height during generation.
	static CNoiseGenerator MakeTerrainNoise(uint32_t uiSeed)
	{
		return CNoiseGenerator{0.03, 0.03, 1.0, 1, TerrainOffset(uiSeed)};
	}

	// The noise behind every biome lookup; the world map keeps it for the game.
	static CNoiseGenerator MakeBiomeNoise(uint32_t uiSeed)
	{
		return CNoiseGenerator{10.0, 0.01, 1.0, 1, BiomeOffset(uiSeed)};
	}

	// The octave sum at grid column x and row y. The row steps the lattice
	// index by 1 and the column by 57.
	double GetNoise(double dX, double dY) const
	{
		double dTotal = 0.0;
		double dFrequency = m_dBaseFrequency;
		double dWeight = 1.0;
		for (int32_t i = 0; i < m_iOctaves; ++i)
		{
			dTotal += InterpolatedNoise(dFrequency * dY + m_iOffset, dFrequency * dX + m_iOffset) * dWeight;
			dWeight *= m_dPersistence;
			dFrequency *= 2.0;
		}
		return dTotal;
	}

	// One octave at lattice coordinates p and q. Coordinates are truncated
	// toward zero, so negative ones have negative fractions.
	static double InterpolatedNoise(double dP, double dQ)
	{
		const uint32_t uiI = TruncateToLattice(dP);
		const uint32_t uiJ = TruncateToLattice(dQ);
		const double dFp = dP - std::trunc(dP);
		const double dFq = dQ - std::trunc(dQ);

		// The sixteen hashes of the 4 x 4 neighbourhood, row by row of j.
		double dHash[4][4];
		for (uint32_t b = 0; b < 4; ++b)
			for (uint32_t a = 0; a < 4; ++a)
				dHash[b][a] = LatticeHash((uiJ + b - 1u) * 57u + (uiI + a - 1u));

		const double dS00 = Smoothed(dHash, 1, 1);
		const double dS10 = Smoothed(dHash, 2, 1);
		const double dS01 = Smoothed(dHash, 1, 2);
		const double dS11 = Smoothed(dHash, 2, 2);

		const double dWp0 = Weight(1.0 - dFp);
		const double dWp1 = Weight(dFp);
		return Weight(1.0 - dFq) * (dWp0 * dS00 + dWp1 * dS10) +
		       Weight(dFq) * (dWp0 * dS01 + dWp1 * dS11);
	}

	// Hash of one lattice index, in (-1, 1].
	static double LatticeHash(uint32_t n)
	{
		n = (n << 13) ^ n;
		const uint32_t uiValue = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
		return 1.0 - static_cast<double>(uiValue) / 1073741824.0;
	}

private:
	static int32_t TerrainOffset(uint32_t uiSeed)
	{
		return static_cast<int32_t>(uiSeed * uiSeed + 2u);
	}

	static int32_t BiomeOffset(uint32_t uiSeed)
	{
		const uint32_t uiDouble = 2u * uiSeed;
		return static_cast<int32_t>(uiDouble * uiDouble + 2u);
	}

	// Truncation toward zero, wrapped into 32 bits like the lattice index.
	static uint32_t TruncateToLattice(double d)
	{
		return static_cast<uint32_t>(static_cast<int64_t>(d));
	}

	static double Weight(double t) { return 3.0 * t * t - 2.0 * t * t * t; }

	// Centre / 4 + sides / 8 + corners / 16 around hash cell (a, b).
	static double Smoothed(const double (&dHash)[4][4], int a, int b)
	{
		const double dCorners = dHash[b - 1][a - 1] + dHash[b - 1][a + 1] + dHash[b + 1][a - 1] + dHash[b + 1][a + 1];
		const double dSides = dHash[b][a - 1] + dHash[b][a + 1] + dHash[b - 1][a] + dHash[b + 1][a];
		return dHash[b][a] / 4.0 + dSides / 8.0 + dCorners / 16.0;
	}
};
