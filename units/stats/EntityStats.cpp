/*
 * Turns a unit's statistics into one line of text and back, and checks a record against the
 * highest values the game can reach. All three functions walk the same table of member pointers,
 * so writing, reading and checking share one field order.
 */
#include "units/stats/EntityStats.h"

#include <vector>

#include "engine/KelvraUtilities.h"
#include "world/MapFile.h"

namespace
{
	// Sizes both tables below, which are matched index by index. Changing the count or the order
	// changes which saved lines can still be read.
	constexpr size_t kTextFormPieces = 17;

	// The fields of the text form, in the order they are written.
	constexpr uint32_t EntityStats::*kTextFormFields[kTextFormPieces] = {
		&EntityStats::m_uiCurrentHealth, &EntityStats::m_uiHealth,     &EntityStats::m_uiCurrentEnergy,
		&EntityStats::m_uiEnergy,        &EntityStats::m_uiStamina,    &EntityStats::m_uiAccuracy,
		&EntityStats::m_uiDefense,       &EntityStats::m_uiSpeed,      &EntityStats::m_uiPerception,
		&EntityStats::m_uiMining,        &EntityStats::m_uiBuilding,   &EntityStats::m_uiBioRecovery,
		&EntityStats::m_uiExperience,    &EntityStats::m_uiLevel,      &EntityStats::m_uiKills,
		&EntityStats::m_uiBlocksMined,   &EntityStats::m_uiBlocksBuilt,
	};

	// The names of the text form's fields, in the same order.
	constexpr const char* kTextFormNames[kTextFormPieces] = {
		"current health", "health", "current energy", "energy", "stamina", "accuracy",
		"defense", "speed", "perception", "mining", "building", "bio recovery",
		"experience", "level", "kills", "blocks mined", "blocks built",
	};
}

std::string SerialiseEntityStats(const EntityStats& stats)
{
	std::string text;
	for (size_t i = 0; i < kTextFormPieces; ++i)
	{
		if (i != 0)
			text += '/';
		text += std::to_string(stats.*kTextFormFields[i]);
	}
	return text;
}

bool ParseEntityStats(const std::string& text, EntityStats& stats)
{
	std::vector<std::string> pieces;
	SplitString(pieces, text, '/');
	if (pieces.size() != kTextFormPieces)
		return false;

	// Filled as a copy, so a bad piece or level found halfway leaves the caller's record
	// untouched.
	EntityStats parsed = stats;
	for (size_t i = 0; i < kTextFormPieces; ++i)
		if (!ReadLenientNumberChecked(pieces[i], parsed.*kTextFormFields[i]))
			return false;
	if (parsed.m_uiLevel < kMinUnitLevel || parsed.m_uiLevel > kMaxUnitLevel)
		return false;

	CalculateDerivedStats(parsed, false);
	stats = parsed;
	return true;
}

// Writes found only when it returns true, and stops at the first excess. A value equal to its
// limit passes: perception 10 is accepted, 11 is reported with limit 10.
bool FindStatBeyondReach(const EntityStats& stats, StatBeyondReach& found)
{
	for (size_t i = 0; i < kTextFormPieces; ++i)
	{
		const uint32_t value = stats.*kTextFormFields[i];
		const uint32_t limit = HighestReachableStats.*kTextFormFields[i];
		if (value > limit)
		{
			found = {kTextFormNames[i], value, limit};
			return true;
		}
	}
	return false;
}
