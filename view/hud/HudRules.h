#pragma once
#include <cstdint>
#include <string>

#include "engine/ColourRGB.h"

// The HUD's rules that need no display: how full a resource store is and
// the colour that shows it, which bottom slot the pointer is over, where a
// counter's texts go, and which supply offer a click lands on.

// Percent of the capacity, truncated; the quotient is taken in floating point.
uint32_t GetResourceFillPercent(uint32_t amount, uint32_t capacity);

// White below 80 percent; from 80 the counter blinks over the ten-tick
// cycle towards red, and from 100 it stays red.
ColourRGB GetFillPercentColour(uint32_t percent, uint32_t tickCycle);

// The bottom row's eight 45-pixel slots from the counters' left edge x0:
// slot 0 the power core, 1 to 7 the resources. Only while the pointer is
// below H - 62; a pointer on a slot's edge is over none.
bool GetHoveredCounterSlot(uint32_t pointerX, uint32_t pointerY, uint32_t x0, uint32_t height, uint32_t& slot);

// The label of the bottom slot under the pointer: its name and the centre of
// its background; the widest one, "Rare Mineral", is moved left so that it
// stays on the display. False while the pointer is over no slot.
struct HudCounterLabel
{
	const char* pszName = "";
	bool bWide = false;
	uint32_t uiCentreX = 0;
	uint32_t uiCentreY = 0;
	uint32_t uiTextY = 0;
};
bool GetHudCounterLabel(uint32_t pointerX, uint32_t pointerY, uint32_t x0, uint32_t height, HudCounterLabel& label);

// Where one counter's amount and percentage go: amounts from 10000 on take
// the smaller font and sit 2 pixels lower. Given the fonts' line heights,
// the percentage goes below the amount's line instead of into it, with a
// gap between them, and both move up together as far as the gap to the
// display's bottom edge needs; where that lifts a large amount into the
// icon above it, the amount takes the smaller font.
struct CounterTextLayout
{
	bool bLargeFont = true;
	uint32_t uiAmountY = 0;
	uint32_t uiPercentY = 0;
};
CounterTextLayout GetCounterTextLayout(uint32_t amount, uint32_t height, uint32_t largeLineHeight = 0,
                                       uint32_t mediumLineHeight = 0);

// A counter's amount as it fits its 45-pixel slot: in full up to 99999,
// which is more than the silos of any played world hold; beyond that in
// thousands, millions or billions ("123k", "45M", "4G").
std::string FormatCounterAmount(uint32_t amount);

// A counter's percentage; a stock over ten times its capacity (only after
// its silos were lost) reads 999%, which is as red as any full store.
std::string FormatFillPercent(uint32_t percent);

// The supply ship's offer rows stand 66 pixels apart from y 68 along the
// right edge, and only their left 50 pixels buy. The 0-based offer under
// the pointer, or false.
bool GetSupplyOfferAt(uint32_t pointerX, uint32_t pointerY, uint32_t width, uint32_t offerCount, uint32_t& offer);

namespace HudLayout
{
constexpr uint32_t kBarHeight = 35;
constexpr uint32_t kCounterSlotWidth = 45;
constexpr uint32_t kCounterSlotCount = 8;
constexpr uint32_t kCounterIconTop = 62; // from the bottom edge
constexpr uint32_t kCounterIconSize = 24;
constexpr uint32_t kSupplyPanelWidth = 234;
constexpr uint32_t kOfferBuyWidth = 50;
constexpr uint32_t kOfferTop = 68;
constexpr uint32_t kOfferHeight = 66;
constexpr uint32_t kOfferTextLeft = 168; // from the right edge
constexpr uint32_t kPriceStep = 55;
constexpr uint32_t kMaxPriceEntries = 3;
constexpr uint32_t kPriceAmountOffset = 30; // from the price's icon
constexpr uint32_t kPriceAmountNearest = 26; // an amount that needs the room moves this close to its icon
constexpr uint32_t kOfferCardMargin = 4;     // kept free inside the card's right edge
}
