/*
 * Answers questions about a block material from one constant table indexed by type: its name, what
 * mining it yields and how much of a hit it takes. Rolling a yield goes through the range lookup
 * and then the random draw, and scaling damage goes through the percentage lookup, so both follow
 * the table. Invalid types are caught before the table is read. Brightness and crack level are
 * worked out from their arguments alone, and nothing here keeps state between calls.
 */
#include "world/BlockTypes.h"

#include <cmath>

namespace
{
	// Per-type rules; yields are min/max per resource in resource order
	// (biomass, dirt, sand, ice, stone, minerals, rare minerals).
	struct BlockTypeRules
	{
		const char* m_pName;
		uint8_t m_uiYieldMin[kResourceTypeCount];
		uint8_t m_uiYieldMax[kResourceTypeCount];
		// Share of a hit in percent; with 0, as for water and unbreakable stone, ScaleBlockDamage
		// returns 0 whatever the damage.
		uint8_t m_uiDamagePercentage;
	};

	// Indexed directly by EBlockType, so the rows must follow the enum's values. One row too few
	// still compiles: the last entry is then zero-filled, and its null name cannot be turned into
	// a std::string.
	constexpr BlockTypeRules kBlockTypeRules[kBlockTypeCount] = {
		//                            bio dirt sand ice stone min rare
		{"Empty",                    {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},    5},
		{"Dirt",                     {0, 1, 0, 0, 0, 0, 0},   {0, 4, 0, 0, 0, 0, 0},    60},
		{"Grass",                    {0, 1, 0, 0, 0, 0, 0},   {1, 4, 0, 0, 0, 0, 0},    60},
		{"Stone",                    {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 5, 0, 0},    35},
		{"Sand",                     {0, 0, 1, 0, 0, 0, 0},   {0, 0, 4, 0, 0, 0, 0},    60},
		{"Water",                    {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},    0},
		{"Frozen water",             {0, 0, 0, 1, 0, 0, 0},   {0, 0, 0, 2, 0, 0, 0},    35},
		{"Enemy control core",       {0, 0, 6, 0, 0, 5, 5},   {0, 0, 20, 0, 0, 15, 10}, 20},
		{"Snow",                     {0, 0, 0, 1, 0, 0, 0},   {0, 0, 0, 4, 0, 0, 0},    60},
		{"Power core",               {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},    15},
		{"Human base",               {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 4, 0, 0},    25},
		{"Base",                     {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 3, 1, 0},    25},
		{"Human brick",              {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 4, 0, 0},    25},
		{"Minerals",                 {0, 0, 0, 0, 0, 1, 0},   {0, 0, 0, 0, 0, 3, 0},    25},
		{"Rare minerals",            {0, 0, 0, 0, 0, 0, 1},   {0, 0, 0, 0, 0, 0, 3},    25},
		{"Minerals (plus)",          {0, 0, 0, 0, 0, 2, 0},   {0, 0, 0, 0, 0, 6, 0},    25},
		{"Rare minerals (plus)",     {0, 0, 0, 0, 0, 0, 2},   {0, 0, 0, 0, 0, 0, 6},    25},
		{"Sand stone",               {0, 0, 1, 0, 1, 0, 0},   {0, 0, 4, 0, 2, 0, 0},    35},
		{"Unbreakable stone",        {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},    0},
		{"Human Glass",              {0, 0, 2, 0, 0, 0, 0},   {0, 0, 6, 0, 0, 0, 0},    45},
		{"Glass",                    {0, 0, 2, 0, 0, 0, 0},   {0, 0, 6, 0, 0, 0, 0},    45},
		{"Mini powercore",           {0, 0, 4, 0, 0, 1, 1},   {0, 0, 15, 0, 0, 10, 5},  25},
		{"Human base",               {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 4, 0, 0},    25},
		{"Base",                     {0, 0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 3, 1, 0},    25},
		{"Pure minerals",            {0, 0, 0, 0, 0, 20, 0},  {0, 0, 0, 0, 0, 25, 0},   15},
		{"Pure rare minerals",       {0, 0, 0, 0, 0, 0, 20},  {0, 0, 0, 0, 0, 0, 25},   15},
		{"Enemy alarm control",      {0, 0, 0, 2, 0, 2, 1},   {0, 0, 0, 6, 0, 10, 5},   5},
	};

	constexpr uint32_t kDefaultDamagePercentage = 5;
}

std::string GetBlockTypeName(EBlockType type)
{
	if (!IsValidBlockType(type))
		return "<ERROR>";
	return kBlockTypeRules[type].m_pName;
}

void GetBlockYieldRange(EBlockType type, ResourceAmounts& min, ResourceAmounts& max)
{
	if (!IsValidBlockType(type))
		return;
	const BlockTypeRules& rules = kBlockTypeRules[type];
	ApplyYieldRange(rules.m_uiYieldMin, rules.m_uiYieldMax, min, max);
}

ResourceAmounts RollBlockYield(EBlockType type)
{
	ResourceAmounts min;
	ResourceAmounts max;
	// An invalid type writes nothing here, so the roll then works on both records just as they
	// were constructed.
	GetBlockYieldRange(type, min, max);
	return RollResourceAmounts(min, max);
}

uint32_t GetBlockDamagePercentage(EBlockType type)
{
	if (!IsValidBlockType(type))
		return kDefaultDamagePercentage;
	return kBlockTypeRules[type].m_uiDamagePercentage;
}

uint32_t ScaleBlockDamage(EBlockType type, uint32_t damage)
{
	const double scaled = GetBlockDamagePercentage(type) * (damage / 100.0);
	// The fraction is dropped: 50 damage on stone is 35 * 0.5 = 17.5 and takes 17, while 1 damage
	// is 0.35 and takes nothing.
	return static_cast<uint32_t>(scaled);
}

uint8_t GetBlockBrightness(bool bOpenToSky, uint32_t daylightLevel, uint32_t lampLight, uint32_t ambient)
{
	constexpr double kMinimum = 16.0;
	constexpr double kMaximum = 255.0;
	if (bOpenToSky && ambient >= 255)
		return 255;
	// Under cover, ambient 100 and daylight 3 give 32.9, cut to 32; one unit of lamp light then
	// adds 48 and makes 80.
	const double base = bOpenToSky ? static_cast<double>(ambient)
	                               : std::trunc((ambient / 255.0) * 28.0 * daylightLevel);
	double brightness = base + 48.0 * lampLight;
	// Both limits must be applied before the cast, because converting a double too large for
	// uint8_t is undefined.
	if (brightness > kMaximum)
		brightness = kMaximum;
	if (brightness < kMinimum)
		brightness = kMinimum;
	return static_cast<uint8_t>(brightness);
}

uint32_t GetBlockDamageLevel(uint32_t integrity)
{
	// Bounds are inclusive and tested from the lowest up, so the first match decides: 45 gives 4,
	// 46 gives 3, and 81 or more gives 0.
	if (integrity <= 25)
		return 5;
	if (integrity <= 45)
		return 4;
	if (integrity <= 50)
		return 3;
	if (integrity <= 65)
		return 2;
	if (integrity <= 80)
		return 1;
	return 0;
}
