/*
 * Supplies names, destroyed forms, blast strengths and harvests for sprite codes. Names, destroyed
 * forms and harvest rows are written as runs, which ExpandSpriteRanges turns into arrays indexed
 * by code at compile time, so a lookup is a validity check and an index. A harvest goes from code
 * to row number to a minimum and maximum per resource, which RollSpriteYield rolls into an amount.
 * That last step can also change a play statistic.
 */
#include "world/WorldSprites.h"

#include "world/PlayStatistics.h"

#include <array>

namespace
{
	// A run of sprite codes First..Last that share one value; the tables
	// below are written as runs and expanded to one entry per code.
	template <typename T>
	struct SpriteRange
	{
		uint8_t m_uiFirst;
		uint8_t m_uiLast;
		T m_tValue;
	};

	// Codes outside all runs keep the fill value, and where runs overlap the later one wins. A run
	// reaching past the last code stops the build, since the tables are constant expressions.
	template <typename T, size_t N>
	constexpr std::array<T, kWorldSpriteCount> ExpandSpriteRanges(const SpriteRange<T> (&ranges)[N], T fill)
	{
		std::array<T, kWorldSpriteCount> table{};
		table.fill(fill);
		for (const SpriteRange<T>& range : ranges)
			for (uint32_t sprite = range.m_uiFirst; sprite <= range.m_uiLast; ++sprite)
				table[sprite] = range.m_tValue;
		return table;
	}

	// ---- names ----

	constexpr SpriteRange<const char*> kSpriteNames[] = {
		{1, 1, "Crate"}, {2, 4, "Long grass"}, {5, 10, "Crate"}, {11, 11, "Enemy spawn point"},
		{12, 12, "Crate"}, {13, 13, "Stone ore"}, {14, 14, "Mineral ore"}, {15, 15, "Rare mineral ore"},
		{16, 16, "Human light"}, {17, 17, "Alien light"}, {18, 20, "Control Tower"}, {21, 21, "Lift"},
		{22, 24, "Tree"}, {25, 27, "Tree stump"}, {28, 30, "Large stone"}, {31, 33, "Stones"},
		{34, 36, "Tree"}, {37, 39, "Tree stump"}, {40, 42, "Large stone"}, {43, 45, "Stones"},
		{46, 48, "Cactus"}, {49, 51, "Stalagmite"}, {52, 52, "Skull"}, {53, 54, "Fence"},
		{55, 56, "Railing"}, {57, 57, "Disabled spawn point"}, {58, 58, "Mystery box of loot"},
		{59, 59, "Spawn point"}, {60, 60, "Timed explosive"}, {61, 61, "Proximity explosive"},
		{62, 62, "Biomass tree"}, {63, 63, "Biomass plant (stage 1)"}, {64, 64, "Biomass plant (stage 2)"},
		{65, 65, "Biomass plant (stage 3)"}, {66, 66, "Biomass plant (stage 4)"}, {67, 69, "Control Tower"},
		{70, 73, "Small console"}, {74, 79, "Control Tower"}, {80, 80, "Alien light"}, {81, 81, "Human light"},
		{82, 84, "Cactus"}, {85, 86, "Healing totem"}, {87, 87, "Human base arch"}, {88, 88, "Human light"},
		{89, 89, "Human base arch"}, {90, 90, "Human light"}, {91, 96, "Human warning stripes"},
		{97, 100, "Explosive barrel"}, {101, 106, "Human research silo"}, {107, 112, "Human base arch"},
		{113, 113, "Biomass tree"}, {114, 125, "Human console"}, {126, 130, "Human banner"},
		{131, 131, "Transport Pad"}, {132, 132, "Mutation Pad"}, {133, 138, "Jungle plant"},
		{139, 143, "Tree"}, {144, 148, "Tree stump"}, {149, 151, "Large stone"}, {152, 154, "Boulder"},
		{155, 155, "Rubble"}, {156, 160, "Jungle"}, {161, 163, "Boulder"}, {164, 164, "Rubble"},
		{165, 167, "Stones"}, {168, 169, "Sensor platform"}, {170, 170, "Silo (destroyed)"},
		{171, 175, "Biomass silo"}, {176, 180, "Dirt silo"}, {181, 185, "Sand silo"}, {186, 190, "Stone silo"},
		{191, 195, "Snow silo"}, {196, 200, "Minerals silo"}, {201, 205, "Rare Minerals silo"},
		{206, 209, "Control console"}, {210, 226, "Orb of Time"}, {227, 230, "Human alarm sensor"},
		{231, 234, "Human alarm light"}, {235, 236, "Human alarm sensor"},
	};

	// The runs cover 1 to 236 without a gap, so the fill name shows for code 0 alone.
	constexpr std::array<const char*, kWorldSpriteCount> kSpriteNameTable =
		ExpandSpriteRanges<const char*>(kSpriteNames, "Nothing");

	// ---- destroyed forms ----

	constexpr SpriteRange<uint8_t> kDestroyedForms[] = {
		{7, 7, 5}, {8, 8, 6}, {9, 9, 12}, {10, 10, 1}, {16, 16, 81}, {17, 17, 80}, {18, 20, 77},
		{22, 23, 24}, {28, 28, 31}, {149, 149, 31}, {155, 155, 31}, {29, 29, 32}, {150, 150, 32},
		{30, 30, 33}, {151, 151, 33}, {34, 35, 36}, {40, 40, 43}, {41, 41, 44}, {42, 42, 45},
		{46, 46, 82}, {47, 47, 83}, {48, 48, 84}, {62, 62, 113}, {67, 69, 74}, {70, 70, 75},
		{71, 71, 76}, {72, 72, 78}, {73, 73, 79}, {85, 85, 86}, {87, 88, 109}, {89, 90, 110},
		{97, 97, 98}, {99, 99, 100}, {101, 105, 106}, {107, 107, 111}, {108, 108, 112},
		{114, 114, 118}, {117, 117, 118}, {115, 116, 119}, {120, 120, 124}, {123, 123, 124},
		{121, 122, 125}, {126, 129, 130}, {133, 133, 136}, {134, 134, 137}, {135, 135, 138},
		{139, 139, 144}, {140, 140, 145}, {141, 141, 146}, {142, 142, 147}, {143, 143, 148},
		{152, 154, 155}, {161, 163, 164}, {164, 164, 165}, {168, 168, 169}, {171, 171, 170},
		{176, 176, 170}, {186, 186, 170}, {191, 191, 170}, {196, 196, 170}, {201, 201, 170},
		{206, 208, 209}, {210, 210, 226},
	};

	// A destroyed form can have its own entry, so destruction may take several steps: boulder 152
	// becomes 155, then 31, then nothing. The type is named outright because the runs hold uint8_t
	// and the fill is an EWorldSprites, which would not deduce to one type.
	constexpr std::array<uint8_t, kWorldSpriteCount> kDestroyedFormTable =
		ExpandSpriteRanges<uint8_t>(kDestroyedForms, eSpriteNone);

	// ---- harvest yields ----

	struct SpriteYield
	{
		// Both arrays use the same resource order, so position n of one pairs with position n of
		// the other. Sprite 74 uses row 8, which gives 2 to 6 minerals and 0 to 4 rare minerals.
		// Amounts are bytes and cannot exceed 255.
		uint8_t m_uiMin[kResourceTypeCount];
		uint8_t m_uiMax[kResourceTypeCount];
	};

	// Row 0 yields nothing.
	constexpr SpriteYield kSpriteYields[] = {
		//  bio dirt sand ice stone min rare
		{{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
		{{0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 2, 0, 0}},   // 1 stone ore
		{{0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 2, 0}},   // 2 mineral ore
		{{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 2}},   // 3 rare mineral ore
		{{1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}},   // 4 plant stage 1
		{{1, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0}},   // 5 plant stage 2
		{{2, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}},   // 6 plant stage 3
		{{4, 0, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0, 0}},   // 7 plant stage 4
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 6, 4}},   // 8 destroyed towers, lights, totem
		{{1, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}},   // 9 destroyed cactus
		{{0, 0, 1, 0, 0, 1, 0}, {0, 0, 4, 0, 0, 3, 0}},   // 10 destroyed explosive barrel
		{{10, 0, 0, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0, 0}}, // 11 destroyed biomass tree
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 2, 2, 0, 4, 0}},   // 12 destroyed human console
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 2, 0, 4, 0}},   // 13 destroyed human console
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 4, 3}},   // 14 destroyed silo
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 6, 0}},   // 15 destroyed control console
		{{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 5, 0}},   // 16 destroyed Orb of Time
	};

	// Sprite codes -> rows of kSpriteYields.
	constexpr SpriteRange<uint8_t> kSpriteYieldRanges[] = {
		{13, 13, 1}, {14, 14, 2}, {15, 15, 3}, {63, 63, 4}, {64, 64, 5}, {65, 65, 6}, {66, 66, 7},
		{74, 81, 8}, {86, 86, 8}, {82, 84, 9}, {98, 98, 10}, {100, 100, 10}, {113, 113, 11},
		{118, 119, 12}, {124, 125, 13}, {170, 170, 14}, {209, 209, 15}, {226, 226, 16},
	};

	// The row numbers are positions in kSpriteYields, so add new rows at its end or renumber the
	// runs after an insertion. Sprites without a run fall to row 0 and yield nothing.
	constexpr std::array<uint8_t, kWorldSpriteCount> kSpriteYieldRows = ExpandSpriteRanges<uint8_t>(kSpriteYieldRanges, 0);
}

std::string GetWorldSpriteName(EWorldSprites sprite)
{
	// The enum has a 32-bit base and can carry a number that is no sprite, so this check must come
	// before the table index.
	if (!IsValidWorldSprite(sprite))
		return "Nothing";
	return kSpriteNameTable[sprite];
}

EWorldSprites GetDestroyedSprite(EWorldSprites sprite)
{
	if (!IsValidWorldSprite(sprite))
		return eSpriteNone;
	// The table stores bytes to stay small; each entry is itself a valid code or eSpriteNone, so
	// the result can be passed back in.
	return static_cast<EWorldSprites>(kDestroyedFormTable[sprite]);
}

// Independent of the explosive property: timed explosive 60 is not in that set yet returns 40,
// while control tower 18 is in it and returns 1. A result of 1 therefore does not tell whether a
// sprite explodes.
uint32_t GetSpriteExplosionStrength(EWorldSprites sprite)
{
	switch (sprite)
	{
	case eSpriteTimedExplosive:
		return 40;
	case eSpriteProximityExplosive:
		return 30;
	case eSpriteExplosiveBarrel1:
	case eSpriteExplosiveBarrel2:
		return 25;
	default:
		return 1;
	}
}

bool IsBiomassPlantSprite(EWorldSprites sprite)
{
	// Relies on the four stages having consecutive codes, 63 to 66. The biomass tree 62 and its
	// remains 113 fall outside.
	return sprite >= eSpriteBiomassPlantStage1 && sprite <= eSpriteBiomassPlantStage4;
}

void GetSpriteYieldRange(EWorldSprites sprite, ResourceAmounts& min, ResourceAmounts& max)
{
	// An invalid code leaves both records as the caller passed them.
	if (!IsValidWorldSprite(sprite))
		return;
	// Two lookups: plant stage 4, code 66, gives row 7, whose range is 4 to 6 biomass.
	const SpriteYield& yield = kSpriteYields[kSpriteYieldRows[sprite]];
	ApplyYieldRange(yield.m_uiMin, yield.m_uiMax, min, max);
}

ResourceAmounts RollSpriteYield(EWorldSprites sprite)
{
	// New records for each call, so no range from another sprite can carry over.
	ResourceAmounts min;
	ResourceAmounts max;
	GetSpriteYieldRange(sprite, min, max);
	// Rolled once and kept, so the statistic counts exactly the amount that is returned. A roll of
	// 5 from plant stage 4 adds 5 and returns 5.
	const ResourceAmounts yield = RollResourceAmounts(min, max);
	// Harvesting the remains of a biomass tree, code 113, yields biomass but does not count here.
	// Each call for a plant adds to the statistic, so do not call this just to preview a harvest;
	// GetSpriteYieldRange gives the range without that effect.
	if (IsBiomassPlantSprite(sprite))
		AddToPlayStatistic(PlayStatistic::kBiomassLootedFromTrees, static_cast<int32_t>(yield[eResourceBiomass]));
	return yield;
}
