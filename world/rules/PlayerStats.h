#pragma once
#include <cstdint>

#include "world/ResourceAmounts.h"

// The player's play statistics, counted through the game, shown on the
// game-over screen and kept in the saved options file. Only the player team
// holds a record.
enum EPlayerStat : uint32_t
{
	ePlayerStatResourcesGained = 0, // seven counters, one per resource in resource order
	ePlayerStatResourcesSpent = 7,  // seven counters, likewise
	ePlayerStatUnitsGained = 14,
	ePlayerStatUnitsLost = 15,      // deaths from hits and drowning; falls do not count
	ePlayerStatKills = 16,
	ePlayerStatUnitsMutated = 17,
	ePlayerStatObjectsBuilt = 18,
	ePlayerStatBlocksMined = 19,
	ePlayerStatEnemyBasesNeutralised = 20,
	ePlayerStatAlarmsTriggered = 21,
	ePlayerStatWeaponsLooted = 22,
	ePlayerStatSupplyShipTrades = 23,
	ePlayerStatTicksPlayed = 24,
	ePlayerStatScore = 25,          // experience gained by player units
};

constexpr uint32_t kPlayerStatCount = 26;

constexpr EPlayerStat GainedStat(EResourceType resource)
{
	return static_cast<EPlayerStat>(static_cast<uint32_t>(ePlayerStatResourcesGained) + static_cast<uint32_t>(resource));
}

constexpr EPlayerStat SpentStat(EResourceType resource)
{
	return static_cast<EPlayerStat>(static_cast<uint32_t>(ePlayerStatResourcesSpent) + static_cast<uint32_t>(resource));
}

struct PlayerStats
{
	uint32_t m_uiCounters[kPlayerStatCount] = {};

	uint32_t& operator[](EPlayerStat stat) { return m_uiCounters[stat]; }
	const uint32_t& operator[](EPlayerStat stat) const { return m_uiCounters[stat]; }

	void Clear()
	{
		for (uint32_t& counter : m_uiCounters)
			counter = 0;
	}
};
