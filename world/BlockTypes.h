#pragma once
#include <cstdint>
#include <string>

#include "world/ResourceAmounts.h"

// The material of a world cell. Values above eBlockLast are invalid codes
// (they may come from outside input) and every rule below answers them with
// its default.
enum EBlockType : uint32_t
{
	eBlockEmpty = 0, // air
	eBlockDirt = 1,
	eBlockGrass = 2,
	eBlockStone = 3,
	eBlockSand = 4,
	eBlockWater = 5, // flows into open cells
	eBlockFrozenWater = 6,
	eBlockEnemyControlCore = 7,
	eBlockSnow = 8,
	eBlockPowerCore = 9, // the player's power core
	eBlockHumanBase = 10,
	eBlockBase = 11,
	eBlockHumanBrick = 12,
	eBlockMinerals = 13,
	eBlockRareMinerals = 14,
	eBlockMineralsPlus = 15,
	eBlockRareMineralsPlus = 16,
	eBlockSandStone = 17,
	eBlockUnbreakableStone = 18, // the bottom level of every world
	eBlockHumanGlass = 19,
	eBlockGlass = 20,
	eBlockMiniPowerCore = 21, // the portable power core
	eBlockHumanBase2 = 22, // same name and rules as eBlockHumanBase
	eBlockBase2 = 23, // same name and rules as eBlockBase
	eBlockPureMinerals = 24,
	eBlockPureRareMinerals = 25,
	eBlockEnemyAlarmCore = 26,
	eBlockLast = eBlockEnemyAlarmCore,
};

constexpr uint32_t kBlockTypeCount = eBlockLast + 1;

constexpr bool IsValidBlockType(uint32_t type) { return type <= eBlockLast; }

// Display name; "<ERROR>" for an invalid code.
std::string GetBlockTypeName(EBlockType type);

// Writes the minimum and maximum that mining a block of this type yields into
// the resources it yields, and leaves every other entry as it was (callers
// clear both records first).
void GetBlockYieldRange(EBlockType type, ResourceAmounts& min, ResourceAmounts& max);

// One random amount in range per resource. Draws Rand() in the order biomass,
// dirt, ice, minerals, rare minerals, sand, stone, and none for a resource
// whose maximum is 0.
ResourceAmounts RollBlockYield(EBlockType type);

// Percentage of a hit that a block of this type takes (5 for invalid codes).
uint32_t GetBlockDamagePercentage(EBlockType type);

// Integrity points that a hit of the given damage takes from the block,
// truncated toward zero.
uint32_t ScaleBlockDamage(EBlockType type, uint32_t damage);

// Water and both glasses: openings for discovering hidden blocks in a column.
constexpr bool IsTransparentBlockType(EBlockType type)
{
	return type == eBlockWater || type == eBlockHumanGlass || type == eBlockGlass;
}

// Types that let the sky through for the open-to-sky test: empty, water and
// both glasses.
constexpr bool IsSkyTransparentBlockType(EBlockType type)
{
	return type == eBlockEmpty || IsTransparentBlockType(type);
}

// Brightness 16..255 of a block from its light values under the world's
// ambient level (0..255). The block overload of the world map passes the
// block's open-to-sky flag, daylight level (0..8) and lamp light.
uint8_t GetBlockBrightness(bool bOpenToSky, uint32_t daylightLevel, uint32_t lampLight, uint32_t ambient);

// Crack overlay 0 (undamaged) .. 5 (most damaged) for an integrity 0..100.
uint32_t GetBlockDamageLevel(uint32_t integrity);
