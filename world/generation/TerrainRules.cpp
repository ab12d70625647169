/*
 * Holds the rules that turn noise and random draws into column heights, block types and surface
 * sprites. Apart from the height, each result comes from Rand(), so the number and order of draws
 * shape everything generated after it. The decoration functions try their chances one after
 * another, and the first hit ends the search.
 */
#include "world/generation/TerrainRules.h"

#include <algorithm>

#include "platform/Random.h"
#include "world/WorldBlock.h"
#include "world/generation/NoiseGenerator.h"

namespace
{

// One draw: true with a chance of k in n.
bool Chance(int k, int n)
{
	// For 4 in 100 the remainders 0 to 3 succeed, as 3 + 1 < 5 holds and 4 + 1 < 5 does not.
	return Rand() % n + 1 < k + 1;
}

EWorldSprites Sprite(int value)
{
	return static_cast<EWorldSprites>(value);
}

// The large stones, boulders and rubble of desert and grassland.
EWorldSprites DrawLargeStone()
{
	// 28 to 30 stand twice, so each comes up 2 times in 10, the others once.
	static constexpr int kTable[10] = {28, 29, 30, 161, 162, 163, 164, 28, 29, 30};
	return Sprite(kTable[Rand() % 10]);
}

// The small stones of grassland and jungle.
EWorldSprites DrawStones()
{
	static constexpr int kTable[6] = {31, 32, 33, 165, 166, 167};
	return Sprite(kTable[Rand() % 6]);
}

EWorldSprites DecorateDesert()
{
	// Each chance applies only to what the earlier ones left: the 4 in 100 below acts on 96 % of
	// the blocks. About 87 % end up bare.
	if (Chance(1, 25))
		return Sprite(46 + Rand() % 3);
	if (Chance(4, 100))
		return DrawLargeStone();
	if (Chance(1, 20))
		return Sprite(31 + Rand() % 3);
	if (Chance(1, 100))
	{
		Rand(); // drawn and not used; kept so that seeds give the same worlds
		return Sprite(52);
	}
	return eSpriteNone;
}

EWorldSprites DecorateGrassland()
{
	// About 65 % of grassland blocks get nothing.
	if (Chance(1, 25))
		return Sprite(22 + Rand() % 3);
	if (Chance(1, 40))
		return Sprite(25 + Rand() % 3);
	if (Chance(9, 100))
		return DrawLargeStone();
	if (Chance(1, 20))
		return DrawStones();
	if (Chance(2, 10))
		return Sprite(2 + Rand() % 3);
	return eSpriteNone;
}

EWorldSprites DecorateSnow()
{
	if (Chance(1, 25))
		return Sprite(34 + Rand() % 3);
	if (Chance(1, 40))
		return Sprite(37 + Rand() % 3);
	if (Chance(1, 20))
		return Sprite(40 + Rand() % 3);
	if (Chance(1, 10))
		return Sprite(43 + Rand() % 3);
	if (Chance(1, 15))
		return Sprite(2 + Rand() % 3);
	return eSpriteNone;
}

EWorldSprites DecorateJungle()
{
	// About 35 % of jungle blocks pass all five tests and stay bare.
	if (Chance(1, 13))
		return Sprite(139 + Rand() % 5);
	if (Chance(1, 13))
		return Sprite(133 + Rand() % 3);
	if (Chance(2, 20))
	{
		static constexpr int kTable[13] = {149, 150, 151, 149, 150, 151, 28, 29, 30, 152, 153, 154, 155};
		return Sprite(kTable[Rand() % 13]);
	}
	if (Chance(1, 10))
		return DrawStones();
	if (Chance(5, 10))
	{
		static constexpr int kTable[13] = {2, 3, 4, 156, 157, 158, 159, 160, 156, 157, 158, 159, 160};
		return Sprite(kTable[Rand() % 13]);
	}
	return eSpriteNone;
}

} // namespace

uint32_t GetColumnHeight(const CNoiseGenerator& terrain, uint32_t levels, uint32_t column, uint32_t row)
{
	// The clamp keeps the value from going negative before the cast to unsigned. With 24 levels,
	// noise -1 gives height 1 and noise 0.1 gives 1.1 * 12 + 1 = 14.2, cut to 14.
	const double noise = std::clamp(terrain.GetNoise(column, row), -1.0, 1.0);
	return static_cast<uint32_t>((noise + 1.0) / (2.0 / levels) + 1.0);
}

EBlockType ChooseTerrainBlockType(EBiome biome, int depth)
{
	int stoneChance = 0;
	if (biome == eBiomeJungle)
	{
		switch (depth)
		{
		case 1:
		case 2: stoneChance = 0; break;
		case 3: stoneChance = 5; break;
		case 4: stoneChance = 10; break;
		// Also taken by depth 0 and below, that is, by cells at or above the column's height.
		default: stoneChance = 20; break;
		}
	}
	else
	{
		switch (depth)
		{
		case 1: stoneChance = 1; break;
		case 2: stoneChance = 20; break;
		case 3: stoneChance = 40; break;
		case 4: stoneChance = 60; break;
		default: stoneChance = 80; break;
		}
	}
	// Drawn even when the chance is 0, so the count of draws does not depend on the depth.
	if (Rand() % 100 + 1 <= stoneChance)
	{
		// Only the desert makes this second draw. At depth 3, 40 % of the cells are stony, and a
		// third of those become sandstone.
		if (biome == eBiomeDesert && Rand() % 3 == 0)
			return eBlockSandStone;
		return eBlockStone;
	}
	if (biome == eBiomeDesert)
		return eBlockSand;
	if (biome == eBiomeSnow)
		return eBlockSnow;
	return eBlockDirt;
}

void DecorateSurfaceBlock(EBiome biome, CWorldBlock& block)
{
	EWorldSprites sprite = eSpriteNone;
	switch (biome)
	{
	case eBiomeDesert: sprite = DecorateDesert(); break;
	case eBiomeGrassland: sprite = DecorateGrassland(); break;
	case eBiomeSnow: sprite = DecorateSnow(); break;
	case eBiomeJungle: sprite = DecorateJungle(); break;
	}
	// Without a hit the block keeps the sprite it had.
	if (sprite != eSpriteNone)
		block.SetSprite(sprite);
}
