/*
 * Queues a unit's rising texts newest first, each new one timed against the entry at the front,
 * and ages them until their lifetime ends.
 */
#include "units/FloatingText.h"

#include <algorithm>

void AddFloatingText(FloatingTextList& list, const FloatingTextMessage& message)
{
	if (list.size() >= kMaxFloatingTexts)
		list.pop_back();

	// With the newest at age 2, the next starts at 2 - 6 = -4; another added in the same tick
	// starts at -10.
	int32_t startAge = 0;
	if (!list.empty() && list.front().m_iAge < kFloatingTextSpacing)
		startAge = list.front().m_iAge - kFloatingTextSpacing;
	list.push_front(FloatingTextEntry {startAge, message.m_uiStyle, message.m_strText, message.m_eIconWeapon});

	// The empty line leaves room for the icon below the text.
	if (message.m_eIconWeapon != eWeaponUnarmed)
		AddFloatingText(list, FloatingTextMessage {1, std::string(), eWeaponUnarmed});
}

void AddFloatingTextMessage(FloatingTextList& list, const std::string& text, uint32_t style)
{
	AddFloatingText(list, FloatingTextMessage {style, text, eWeaponUnarmed});
}

void UpdateFloatingText(FloatingTextList& list)
{
	for (FloatingTextEntry& entry : list)
		++entry.m_iAge;
	std::erase_if(list, [](const FloatingTextEntry& entry) { return entry.m_iAge >= kFloatingTextLifetime; });
}
