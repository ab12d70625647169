/*
 * Holds the fixed list of tip texts and implements picking one at random and counting down to the
 * next. The constructor copies the texts into strings owned by the object, so each instance works
 * alone, with its own countdown. ChooseTip and CountDown do not affect each other: the caller asks
 * CountDown once per tick, shows a tip when it returns true, and then restarts the countdown
 * itself.
 */
#include "world/rules/GameTips.h"

#include <iterator>

#include "platform/Random.h"

namespace
{
	// In the order the game has always listed them; the first is completed
	// with the forum address.
	const char* const kTipTexts[] = {
		"TIP: Check out our forums at ",
		"TIP: Right clicking makes a unit look in that direction",
		"TIP: Totems can heal your troops but have a limited range",
		"TIP: Enemy buildings have a powercore, destroy to disable",
		"TIP: Proximity mines aren't triggered by your troops",
		"TIP: Beware - explosive charges have short fuses!",
		"TIP: Explosions can set off other explosive devices",
		"TIP: Make sure you keep your power core under guard",
		"TIP: Enemy units will seek out and attack portable power cores",
		"TIP: Transport pads are a great way of getting around the world",
		"TIP: Units can only be mutated on mutation pads",
		"TIP: Mutation and transport pads can only be built on portable power cores",
		"TIP: Healing totems can only be built on portable power cores",
		"TIP: More resources can be found deeper underground",
		"TIP: Resources are generated depending on the biome",
		"TIP: Beware heavy enemy units, they have strong armour",
		"TIP: Beware enemy engineers, they make short work of powercores",
		"TIP: Beware the initial enemy attack!",
		"TIP: Scouts have excellent perception but weak armour",
		"TIP: Scouts move very quickly to provide intel",
		"TIP: Protect your workers! They're useful but weak on their own.",
		"TIP: Warriors are unable to mine or build",
		"TIP: Warriors have excellent armour",
		"TIP: Biomass can be farmed by crafting biomass trees",
		"TIP: Biomass trees seed biomass depending on the biome",
		"TIP: Being above a target makes a difference in combat",
		"TIP: Biomass trees only seed biomass in light",
		"TIP: Shooting someone in the shadows confers a 50% aim penalty",
		"TIP: Fatigue confers a 25% aim penalty on a unit",
		"TIP: Units on unlit blocks are much harder to see",
		"TIP: Low light levels are much better for sneaking, this works both ways",
		"TIP: You can loot equipment from the bodies of enemies",
		"TIP: You can change what weapons your troops have",
		"TIP: Workers can only equip light weapons",
		"TIP: Scouts can equip light and medium weapons",
		"TIP: Warriors can equip any class of weapon!",
		"TIP: Auto and heavy cannons can do a lot of damage quickly due to their high rate of fire",
		"TIP: Scatter weapons are good at engaging groups of enemies or in close quarters",
		"TIP: Enemies will sometimes loot advanced weapons from the bodies of your troops!",
		"TIP: Blaster weapon damage is reduced by the armour rating of the target",
		"TIP: Lancer weapon damage is not effected by the armour rating of the target",
		"TIP: Building a sensor platform will give you access to a map of the explored world",
		"TIP: You can take screenshots with F5!",
		"TIP: Pressing ENTER will highlight the source of an event",
		"TIP: Pressing N will switch between player controlled units",
		"TIP: Pressing SPACE will pause the game",
		"TIP: Pressing TAB will open the map view (if available)",
		"TIP: Pressing G will center on the selected unit",
		"TIP: Pressing H will center on your dropship",
		"TIP: Pressing M will enter mining mode",
		"TIP: Pressing B will enter building mode",
		"TIP: Right clicking will make a unit look in that direction",
		"TIP: Click and drag to issue multiple mine or build orders",
		"TIP: You can scroll the view with the WASD keys",
		"TIP: You can queue mining commands by clicking and dragging",
		"TIP: You can queue building commands by clicking and dragging",
		"TIP: You can assign mining and building orders to groups of units",
		"TIP: You select multiple units into groups by left clicking and dragging",
		"TIP: Units can be assigned hotkeys from 1-9 using Ctrl",
		"TIP: Groups assigned hotkeys can be selected and centered with Alt+[number]",
	};
}

// Builds the list in table order, with room reserved for all the texts up front so that the vector
// does not reallocate while it fills.
CGameTips::CGameTips()
{
	m_vecTips.reserve(std::size(kTipTexts));
	for (const char* pszTip : kTipTexts)
		m_vecTips.emplace_back(pszTip);
	// The address goes onto whichever text stands first, so the forum tip must keep the first
	// place in the table; a text put before it would receive the address instead.
	m_vecTips.front() += kForumAddress;
}

const std::string& CGameTips::ChooseTip() const
{
	// The result is a reference, so the empty case needs a string that outlives the call.
	// Otherwise the reference points into this object's list, and a caller using a short-lived
	// object must copy the text before that object goes.
	static const std::string s_strNone;
	if (m_vecTips.empty())
		return s_strNone;
	const size_t count = m_vecTips.size();
	// The remainder keeps the index within 0 to count - 1; the empty list has already returned, so
	// it never divides by zero. A single tip is returned without drawing a random number.
	const size_t index = count == 1 ? 0 : static_cast<size_t>(Rand()) % count;
	return m_vecTips[index];
}

bool CGameTips::CountDown()
{
	// The guard keeps the unsigned counter from wrapping below 0. Starting from 12000, the 12000th
	// call is the first to return true, and later calls go on returning true until the restart.
	if (m_uiTicksToNextTip > 0)
		--m_uiTicksToNextTip;
	return m_uiTicksToNextTip == 0;
}
