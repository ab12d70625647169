#pragma once
#include <cstdint>

#include "units/manager/EntityEffects.h"
#include "units/stats/EntityStats.h"

// How experience turns into levels.

constexpr uint32_t kExperiencePerLevel = 100;
// What a top-rank unit "needs": no amount reaches it.
constexpr uint32_t kNoNextLevel = 0xFFFFFFFFu;

// Level x 100 below the top rank. A promotion keeps the surplus.
constexpr uint32_t GetExperienceForNextLevel(uint32_t level)
{
	return level < kMaxUnitLevel ? level * kExperiencePerLevel : kNoNextLevel;
}

// The level-up effect of the level just reached; level 2 (and anything the
// saved data makes of it) gets the first one.
constexpr uint32_t GetLevelEffectKind(uint32_t level)
{
	return level >= 3 && level <= kMaxUnitLevel ? kEffectLevelUpFirst + level - 2 : kEffectLevelUpFirst;
}
