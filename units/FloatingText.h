#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "units/stats/WeaponTypes.h"

// Short texts that rise above a unit for a few ticks: damage and healing
// numbers, gains, notices and refusals. Each unit owns one list, which the
// game screen draws; texts are not saved.

// What a caller hands in. Style 0 marks gains, 1 notices, 2 warnings; the
// game screen turns it into the text's look. An icon weapon other than
// Unarmed is drawn with the text and takes an empty line after it.
struct FloatingTextMessage
{
	uint32_t m_uiStyle = 0;
	std::string m_strText;
	EWeaponType m_eIconWeapon = eWeaponUnarmed;
};

// What the list stores. The age counts ticks up from the start age; a
// negative start age holds a text back behind the one before it.
struct FloatingTextEntry
{
	int32_t m_iAge = 0;
	uint32_t m_uiStyle = 0;
	std::string m_strText;
	EWeaponType m_eIconWeapon = eWeaponUnarmed;
};

// Newest at the front.
using FloatingTextList = std::deque<FloatingTextEntry>;

constexpr size_t kMaxFloatingTexts = 9;
constexpr int32_t kFloatingTextLifetime = 20; // an entry goes when its age reaches this
constexpr int32_t kFloatingTextSpacing = 6;   // ticks between texts added close together

// Puts the message at the front, dropping the oldest entry when the list is
// full. A text that follows the newest within the spacing starts that many
// ticks behind it, so the two do not overlap.
void AddFloatingText(FloatingTextList& list, const FloatingTextMessage& message);
// The same for a text without an icon.
void AddFloatingTextMessage(FloatingTextList& list, const std::string& text, uint32_t style);
// Ages every entry by one tick and drops those that have reached the end of
// their life.
void UpdateFloatingText(FloatingTextList& list);
