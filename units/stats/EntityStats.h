#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The statistics every unit carries by value: its current health and energy,
// ten base abilities, the same ten as they stand at its level, experience,
// level and three life-time counters. The level values are always what
// CalculateDerivedStats makes of the base values and the level: whoever
// writes a base value or the level recomputes them.
struct EntityStats
{
	uint32_t m_uiCurrentHealth = 0;
	uint32_t m_uiCurrentEnergy = 0;

	// Base abilities.
	uint32_t m_uiHealth = 0; // maximum health
	uint32_t m_uiEnergy = 0; // maximum energy
	uint32_t m_uiStamina = 0;
	uint32_t m_uiAccuracy = 0;
	uint32_t m_uiSpeed = 0;
	uint32_t m_uiDefense = 0;
	uint32_t m_uiPerception = 0;
	uint32_t m_uiMining = 0;   // 0: cannot mine
	uint32_t m_uiBuilding = 0; // 0: cannot build
	uint32_t m_uiBioRecovery = 0;

	// The base abilities at the current level, in the same order; everything
	// the game does with a unit reads these.
	uint32_t m_uiLevelHealth = 0;
	uint32_t m_uiLevelEnergy = 0;
	uint32_t m_uiLevelStamina = 0;
	uint32_t m_uiLevelAccuracy = 0;
	uint32_t m_uiLevelSpeed = 0;
	uint32_t m_uiLevelDefense = 0;
	uint32_t m_uiLevelPerception = 0;
	uint32_t m_uiLevelMining = 0;
	uint32_t m_uiLevelBuilding = 0;
	uint32_t m_uiLevelBioRecovery = 0;

	uint32_t m_uiExperience = 0;
	uint32_t m_uiLevel = 1; // 1 to 5
	uint32_t m_uiKills = 0;
	uint32_t m_uiBlocksMined = 0;
	uint32_t m_uiBlocksBuilt = 0;

	// Every field 0 except the level, which is 1.
	constexpr EntityStats() = default;

	constexpr bool operator==(const EntityStats& other) const = default;
};

constexpr uint32_t kMinUnitLevel = 1;
constexpr uint32_t kMaxUnitLevel = 5;

// An ability that grows by 5 % of its base, rounded up, per level above the
// first, up to the cap. Computed in 64 bits, so a huge base or level gives the
// cap instead of a wrapped value.
constexpr uint32_t CalculateLevelStep(uint32_t base, uint32_t cap, uint32_t level)
{
	const uint64_t increment = (static_cast<uint64_t>(base) + 19) / 20;
	const uint64_t levelsGained = level > 1 ? level - 1 : 0;
	const uint64_t value = base + levelsGained * increment;
	return value < cap ? static_cast<uint32_t>(value) : cap;
}

// Recomputes the level values from the base values and the level. With
// bRefill (a promotion) a unit above level 1 is also healed to its new
// maximum; current energy is never touched.
constexpr void CalculateDerivedStats(EntityStats& stats, bool bRefill)
{
	constexpr uint32_t kAbilityCap = 100;
	constexpr uint32_t kEnergyCap = 1000;
	const uint64_t levelsGained = stats.m_uiLevel > 1 ? stats.m_uiLevel - 1 : 0;
	const uint64_t step = 5 * levelsGained;
	const auto addStep = [step](uint32_t base) -> uint32_t
	{
		const uint64_t value = base + step;
		return value < kAbilityCap ? static_cast<uint32_t>(value) : kAbilityCap;
	};

	stats.m_uiLevelHealth = addStep(stats.m_uiHealth);
	stats.m_uiLevelStamina = CalculateLevelStep(stats.m_uiStamina, kAbilityCap, stats.m_uiLevel);
	stats.m_uiLevelEnergy = CalculateLevelStep(stats.m_uiEnergy, kEnergyCap, stats.m_uiLevel);
	stats.m_uiLevelAccuracy = addStep(stats.m_uiAccuracy);
	stats.m_uiLevelDefense = addStep(stats.m_uiDefense);
	stats.m_uiLevelSpeed = CalculateLevelStep(stats.m_uiSpeed, kAbilityCap, stats.m_uiLevel);
	stats.m_uiLevelMining = CalculateLevelStep(stats.m_uiMining, kAbilityCap, stats.m_uiLevel);
	stats.m_uiLevelBuilding = CalculateLevelStep(stats.m_uiBuilding, kAbilityCap, stats.m_uiLevel);
	stats.m_uiLevelBioRecovery = CalculateLevelStep(stats.m_uiBioRecovery, kAbilityCap, stats.m_uiLevel);
	stats.m_uiLevelPerception = stats.m_uiPerception;

	if (bRefill && stats.m_uiLevel > 1)
		stats.m_uiCurrentHealth = stats.m_uiLevelHealth;
}

// The starting statistics of a unit kind: full health and energy, level 1.
constexpr EntityStats MakeStatsTemplate(uint32_t health, uint32_t energy, uint32_t stamina, uint32_t accuracy,
                                        uint32_t speed, uint32_t defense, uint32_t perception, uint32_t mining,
                                        uint32_t building, uint32_t bioRecovery)
{
	EntityStats stats;
	stats.m_uiHealth = health;
	stats.m_uiEnergy = energy;
	stats.m_uiStamina = stamina;
	stats.m_uiAccuracy = accuracy;
	stats.m_uiSpeed = speed;
	stats.m_uiDefense = defense;
	stats.m_uiPerception = perception;
	stats.m_uiMining = mining;
	stats.m_uiBuilding = building;
	stats.m_uiBioRecovery = bioRecovery;
	stats.m_uiCurrentHealth = health;
	stats.m_uiCurrentEnergy = energy;
	CalculateDerivedStats(stats, false);
	return stats;
}

// What each unit kind copies when it is made. Constant-initialised, so the
// load thread may read them from the first moment on.
inline constexpr EntityStats DefaultWorkerStats = MakeStatsTemplate(50, 550, 50, 60, 40, 35, 7, 50, 50, 25);
inline constexpr EntityStats DefaultScoutStats = MakeStatsTemplate(70, 600, 70, 70, 70, 25, 10, 25, 25, 50);
inline constexpr EntityStats DefaultWarriorStats = MakeStatsTemplate(90, 400, 60, 75, 40, 40, 8, 0, 0, 0);
inline constexpr EntityStats DefaultSupportStats = MakeStatsTemplate(60, 800, 70, 50, 50, 20, 7, 75, 75, 75);
inline constexpr EntityStats DefaultTrooperStats = MakeStatsTemplate(25, 500, 50, 50, 40, 5, 7, 25, 0, 0);
inline constexpr EntityStats DefaultHumanEngineerStats = MakeStatsTemplate(15, 800, 60, 50, 40, 0, 6, 50, 50, 0);
inline constexpr EntityStats DefaultHumanHeavyStats = MakeStatsTemplate(50, 600, 60, 40, 30, 20, 7, 25, 0, 0);

// ---- what a unit of the game can reach ----
// A saved record comes from outside, and some values drive work that grows
// with them (a unit's perception is how far it uncovers the world at every
// step), so the reader refuses what no game makes. The limits follow from the
// templates: a unit's base values are its kind's template (a mutation swaps
// the template, a promotion raises only the level, and no weapon or other
// equipment changes a statistic), so the highest base value of an ability is
// the highest among the seven templates; the level values are highest at the
// top level; current health and energy never exceed the level maxima.
// Experience (it keeps growing at the top level, held at the largest 32-bit
// value) and the three counters grow through a long game without a limit
// and feed only sums and text, so they keep the whole 32-bit range.
constexpr EntityStats MakeHighestReachableStats()
{
	const EntityStats templates[] = {DefaultWorkerStats,  DefaultScoutStats,         DefaultWarriorStats,
	                                 DefaultSupportStats, DefaultTrooperStats,       DefaultHumanEngineerStats,
	                                 DefaultHumanHeavyStats};
	EntityStats highest;
	for (const EntityStats& kind : templates)
	{
		uint32_t EntityStats::*const bases[] = {
			&EntityStats::m_uiHealth,     &EntityStats::m_uiEnergy,     &EntityStats::m_uiStamina,
			&EntityStats::m_uiAccuracy,   &EntityStats::m_uiSpeed,      &EntityStats::m_uiDefense,
			&EntityStats::m_uiPerception, &EntityStats::m_uiMining,     &EntityStats::m_uiBuilding,
			&EntityStats::m_uiBioRecovery,
		};
		for (uint32_t EntityStats::*field : bases)
			highest.*field = kind.*field > highest.*field ? kind.*field : highest.*field;
	}
	highest.m_uiLevel = kMaxUnitLevel;
	CalculateDerivedStats(highest, false);
	highest.m_uiCurrentHealth = highest.m_uiLevelHealth;
	highest.m_uiCurrentEnergy = highest.m_uiLevelEnergy;
	highest.m_uiExperience = UINT32_MAX;
	highest.m_uiKills = UINT32_MAX;
	highest.m_uiBlocksMined = UINT32_MAX;
	highest.m_uiBlocksBuilt = UINT32_MAX;
	return highest;
}

// The largest value of every field that the game itself can produce: a
// field above it is a damaged file.
inline constexpr EntityStats HighestReachableStats = MakeHighestReachableStats();

// The first field of a record that lies above HighestReachableStats, in the
// order of the text form, named in plain words ("perception").
struct StatBeyondReach
{
	const char* m_pszField = nullptr;
	uint32_t m_uiValue = 0;
	uint32_t m_uiLimit = 0;
};
// False when every field is within reach.
bool FindStatBeyondReach(const EntityStats& stats, StatBeyondReach& found);

// The names the human unit kinds give their units; the kill bookkeeping
// tells the kinds apart by them. The alien support unit is an "Engineer" too.
struct HumanUnitNameTexts
{
	std::string_view m_strEngineer;
	std::string_view m_strHeavy;
	std::string_view m_strTrooper;
};
inline constexpr HumanUnitNameTexts HumanUnitNames = {"Engineer", "Heavy", "Trooper"};

// The one-line text form of the saved entities file: seventeen decimal
// numbers joined by "/" in the order current health, health, current energy,
// energy, stamina, accuracy, defense, speed, perception, mining, building,
// bio recovery, experience, level, kills, blocks mined, blocks built (defense
// before speed, unlike the record). The level values are not written.
std::string SerialiseEntityStats(const EntityStats& stats);

// Reads the text form into the record and recomputes the level values
// without refill, so the current values are exactly the saved ones. Each
// piece is read leniently (leading blanks, a sign, the digits up to the
// first other character, none reads as 0). Refused, with the record left as
// it was: not exactly seventeen pieces, a piece whose digits do not fit into
// 32 bits, or a level outside 1 to 5.
bool ParseEntityStats(const std::string& text, EntityStats& stats);
