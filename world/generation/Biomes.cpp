#include "world/generation/Biomes.h"

#include <memory>

#include "world/WorldMap.h"
#include "world/generation/NoiseGenerator.h"

EBiome GetBiomeForNoiseValue(double value, uint32_t climate)
{
	uint32_t band = 3;
	if (value < 0.8)
		band = 0;
	else if (value <= 1.0)
		band = 1;
	else if (value <= 1.2)
		band = 2;

	static constexpr EBiome kBands[3][4] = {
		{eBiomeJungle, eBiomeDesert, eBiomeGrassland, eBiomeSnow},   // climate 1 and 4
		{eBiomeGrassland, eBiomeJungle, eBiomeDesert, eBiomeSnow},   // climate 2
		{eBiomeGrassland, eBiomeJungle, eBiomeSnow, eBiomeDesert},   // climate 3
	};
	const uint32_t table = (climate == 2) ? 1 : (climate == 3) ? 2 : 0;
	return kBands[table][band];
}

EBiome GetBiomeFromNoise(const CNoiseGenerator& noise, uint32_t climate, uint32_t column, uint32_t row)
{
	return GetBiomeForNoiseValue(noise.GetNoise(column, row) * noise.m_dAmplitude + 1.0, climate);
}

void CreateNoiseGenerator(CWorldMap& world, uint32_t seed)
{
	world.SetSeed(seed);
	auto spNoise = std::make_shared<CNoiseGenerator>(CNoiseGenerator::MakeBiomeNoise(seed));
	world.SetNoise(spNoise);
	// The lookup holds the noise it was made with and reads the climate when
	// asked, so a climate restored after the seed still counts.
	const CWorldMap* pWorld = &world;
	world.SetBiomeLookup([spNoise, pWorld](uint32_t column, uint32_t row) {
		return GetBiomeFromNoise(*spNoise, pWorld->GetClimate(), column, row);
	});
}
