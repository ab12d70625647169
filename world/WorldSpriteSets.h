/*
 * Folds eight lists of sprite codes into one lookup table. BuildSpriteProperties starts with every
 * byte at zero and lets MarkSprites add one bit per list, so a code may stand in several lists and
 * the order of the calls does not matter. HasSpriteProperty later tests a byte against a mask.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The property sets of the world sprites as one byte of flags per sprite code,
// built at compile time so that the per-cell queries of WorldSprites.h are
// inline table lookups. Use those queries; this header only holds the data.
namespace WorldSpriteSets
{
// Written as a number because WorldSprites.h includes this header ahead of its enum. A
// static_assert there stops the build if the two counts differ.
constexpr uint32_t kSpriteSetCodeCount = 237; // codes 0..236

// Both ends are included, so {5, 6} marks two codes and {12, 12} marks one.
struct SpriteRange
{
	uint8_t m_uiFirst;
	uint8_t m_uiLast;
};

// The eight bits fill the byte; a ninth property needs a wider type in the table, in MarkSprites
// and in HasSpriteProperty.
enum ESpriteProperty : uint8_t
{
	eSpritePropertyDestroyed = 1 << 0,
	eSpritePropertyBlocking = 1 << 1,
	eSpritePropertySeeThrough = 1 << 2,
	eSpritePropertyHalfHeight = 1 << 3,
	eSpritePropertyLightEmitting = 1 << 4,
	eSpritePropertyExplosive = 1 << 5,
	eSpritePropertySiloBase = 1 << 6,
	eSpritePropertyCollectable = 1 << 7,
};

// Not every result of GetDestroyedSprite belongs here: tree 22 becomes 24, which is not in this
// set.
inline constexpr SpriteRange kDestroyedSet[] = {
	{1, 1}, {5, 6}, {12, 12}, {74, 84}, {86, 86}, {98, 98}, {100, 100}, {106, 106}, {109, 113},
	{118, 119}, {124, 125}, {130, 130}, {136, 138}, {169, 170}, {209, 209}, {226, 226},
};
inline constexpr SpriteRange kBlockingSet[] = {
	{1, 1}, {5, 10}, {12, 12}, {16, 20}, {22, 30}, {34, 42}, {46, 51}, {53, 56}, {62, 62},
	{67, 73}, {85, 85}, {87, 90}, {97, 112}, {114, 130}, {133, 135}, {139, 143}, {149, 155},
	{161, 164}, {168, 168}, {171, 171}, {176, 176}, {181, 181}, {186, 186}, {191, 191},
	{196, 196}, {201, 201}, {206, 208}, {210, 210},
};
// Matters for line of sight only where a code also blocks: 22 blocks the view, while 34 is in both
// sets and does not.
inline constexpr SpriteRange kSeeThroughSet[] = {
	{1, 1}, {5, 7}, {9, 9}, {12, 12}, {16, 20}, {25, 27}, {34, 36}, {40, 42}, {46, 51},
	{53, 56}, {62, 62}, {67, 73}, {82, 85}, {87, 90}, {97, 112}, {114, 130}, {139, 141},
	{149, 151}, {155, 155}, {164, 164},
};
inline constexpr SpriteRange kHalfHeightSet[] = {
	{1, 1}, {5, 7}, {9, 9}, {12, 12}, {25, 30}, {37, 37}, {40, 42}, {53, 56}, {62, 66},
	{82, 84}, {98, 98}, {100, 100}, {118, 119}, {124, 125}, {144, 146}, {149, 151},
	{155, 155}, {164, 164}, {170, 170},
};
inline constexpr SpriteRange kLightEmittingSet[] = {
	{11, 11}, {16, 21}, {59, 59}, {67, 73}, {85, 85}, {88, 88}, {90, 90}, {114, 125},
	{131, 132}, {168, 168}, {171, 171}, {176, 176}, {186, 186}, {191, 191}, {196, 196},
	{201, 201}, {206, 208}, {210, 210}, {227, 228}, {231, 232},
};
inline constexpr SpriteRange kExplosiveSet[] = {
	{16, 20}, {67, 73}, {85, 85}, {88, 88}, {90, 90}, {97, 97}, {99, 99}, {114, 117},
	{120, 123}, {171, 171}, {176, 176}, {186, 186}, {191, 191}, {196, 196}, {201, 201},
	{206, 208}, {210, 210},
};
// Holds just the first code of each silo group, so the fill looks such as 172 do not match.
inline constexpr SpriteRange kSiloBaseSet[] = {
	{171, 171}, {176, 176}, {181, 181}, {186, 186}, {191, 191}, {196, 196}, {201, 201},
};
// Each code here except 58 also has a harvest row in WorldSprites.cpp; keep the two lists in step.
inline constexpr SpriteRange kCollectableSet[] = {
	{13, 15}, {58, 58}, {63, 66}, {74, 84}, {86, 86}, {98, 98}, {100, 100}, {113, 113},
	{118, 119}, {124, 125}, {170, 170}, {209, 209}, {226, 226},
};

// Bits are OR-ed in, so earlier marks survive: code 98 ends as 1 + 2 + 4 + 8 + 128 = 143. A code
// past the table fails the build, because the table is a constant expression.
template <size_t N>
constexpr void MarkSprites(std::array<uint8_t, kSpriteSetCodeCount>& flags, const SpriteRange (&ranges)[N], uint8_t property)
{
	for (const SpriteRange& range : ranges)
		for (uint32_t sprite = range.m_uiFirst; sprite <= range.m_uiLast; ++sprite)
			flags[sprite] |= property;
}

constexpr std::array<uint8_t, kSpriteSetCodeCount> BuildSpriteProperties()
{
	std::array<uint8_t, kSpriteSetCodeCount> flags{};
	MarkSprites(flags, kDestroyedSet, eSpritePropertyDestroyed);
	MarkSprites(flags, kBlockingSet, eSpritePropertyBlocking);
	MarkSprites(flags, kSeeThroughSet, eSpritePropertySeeThrough);
	MarkSprites(flags, kHalfHeightSet, eSpritePropertyHalfHeight);
	MarkSprites(flags, kLightEmittingSet, eSpritePropertyLightEmitting);
	MarkSprites(flags, kExplosiveSet, eSpritePropertyExplosive);
	MarkSprites(flags, kSiloBaseSet, eSpritePropertySiloBase);
	MarkSprites(flags, kCollectableSet, eSpritePropertyCollectable);
	return flags;
}

inline constexpr std::array<uint8_t, kSpriteSetCodeCount> kSpriteProperties = BuildSpriteProperties();
}
