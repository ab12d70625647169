/*
 * Turns stock amounts, pointer positions and display sizes into the values the HUD draws or acts
 * on. The functions keep no changing state and take all they need as arguments, so equal input
 * gives equal output. The label builds on the slot test, and the counter layout tries the large
 * font first and falls back to the medium one.
 */
#include "view/hud/HudRules.h"

#include "view/panels/TextFit.h"

namespace
{
constexpr ColourRGB kWhite{255, 255, 255};
constexpr ColourRGB kRed{255, 0, 0};
constexpr ColourRGB kLightRed{255, 119, 119};
// The bottom row's labels show while the pointer is below this height from
// the display's bottom edge.
constexpr uint32_t kLabelZone = 62;
}

uint32_t GetResourceFillPercent(uint32_t amount, uint32_t capacity)
{
	// A store without capacity reads 0 percent, whatever it holds, instead of dividing by zero.
	if (capacity == 0)
		return 0;
	// Floating point avoids the 32-bit overflow that amount * 100 could cause. 799 of 1000 gives
	// 79, still below the first colour step.
	return static_cast<uint32_t>(static_cast<double>(amount) / static_cast<double>(capacity) * 100.0);
}

ColourRGB GetFillPercentColour(uint32_t percent, uint32_t tickCycle)
{
	const bool bFirstHalf = tickCycle < 5;
	if (percent < 80)
		return kWhite;
	if (percent < 90)
		return bFirstHalf ? kWhite : kLightRed;
	if (percent < 100)
		return bFirstHalf ? kRed : kLightRed;
	return kRed;
}

bool GetHoveredCounterSlot(uint32_t pointerX, uint32_t pointerY, uint32_t x0, uint32_t height, uint32_t& slot)
{
	// The height test comes first because the unsigned subtraction would wrap on a display lower
	// than the zone.
	if (height < kLabelZone || pointerY <= height - kLabelZone)
		return false;
	for (uint32_t k = 0; k < HudLayout::kCounterSlotCount; ++k)
	{
		const uint32_t left = x0 + HudLayout::kCounterSlotWidth * k;
		// With x0 = 100, slot 0 takes 101 to 144, 145 belongs to no slot, and slot 1 starts at
		// 146.
		if (pointerX > left && pointerX < left + HudLayout::kCounterSlotWidth)
		{
			slot = k;
			return true;
		}
	}
	return false;
}

bool GetHudCounterLabel(uint32_t pointerX, uint32_t pointerY, uint32_t x0, uint32_t height, HudCounterLabel& label)
{
	static const char* const s_apszNames[HudLayout::kCounterSlotCount] = {
	    "Powercore", "Biomass", "Dirt", "Sand", "Ice", "Stone", "Mineral", "Rare Mineral",
	};
	uint32_t slot = 0;
	if (!GetHoveredCounterSlot(pointerX, pointerY, x0, height, slot))
		return false;
	label.pszName = s_apszNames[slot];
	label.bWide = slot == HudLayout::kCounterSlotCount - 1;
	// The usual formula would centre the last slot's label at x0 + 346; 317 moves it 29 pixels
	// left.
	label.uiCentreX = label.bWide ? x0 + 317 : x0 + HudLayout::kCounterSlotWidth * slot + 31;
	label.uiCentreY = height - 90;
	label.uiTextY = height - 96;
	return true;
}

namespace
{
// The amount in the font it is given, the percentage below it, both clear of
// each other and of the bottom edge.
CounterTextLayout PlaceCounterTexts(bool bLargeFont, uint32_t height, uint32_t amountHeight, uint32_t percentHeight)
{
	const uint32_t gap = static_cast<uint32_t>(kTextGap);
	CounterTextLayout layout;
	layout.bLargeFont = bLargeFont;
	layout.uiAmountY = bLargeFont ? height - 34 : height - 32;
	layout.uiPercentY = layout.uiAmountY + 15;
	// A line height of 0 means unknown and skips the adjustment, leaving the percentage at its
	// fixed 15 pixels below the amount.
	if (amountHeight > 0 && layout.uiPercentY < layout.uiAmountY + amountHeight + gap)
		layout.uiPercentY = layout.uiAmountY + amountHeight + gap;
	if (percentHeight > 0 && layout.uiPercentY + percentHeight + gap > height)
	{
		// Both texts rise by the same lift, so the distance just set between them survives.
		const uint32_t lift = layout.uiPercentY + percentHeight + gap - height;
		layout.uiPercentY -= lift;
		layout.uiAmountY -= lift;
	}
	return layout;
}
}

CounterTextLayout GetCounterTextLayout(uint32_t amount, uint32_t height, uint32_t largeLineHeight,
                                       uint32_t mediumLineHeight)
{
	if (amount <= 9999)
	{
		const CounterTextLayout large = PlaceCounterTexts(true, height, largeLineHeight, mediumLineHeight);
		// The icon ends 38 pixels above the bottom edge and the large amount starts at 34, so a
		// lift of more than 4 pixels forces the medium font.
		const uint32_t iconBottom = height - HudLayout::kCounterIconTop + HudLayout::kCounterIconSize;
		if (large.uiAmountY >= iconBottom)
			return large;
	}
	return PlaceCounterTexts(false, height, mediumLineHeight, mediumLineHeight);
}

std::string FormatCounterAmount(uint32_t amount)
{
	if (amount <= 99999)
		return std::to_string(amount);
	// Integer division truncates, so 1999999 reads "1M".
	if (amount < 1000000)
		return std::to_string(amount / 1000) + "k";
	if (amount < 1000000000)
		return std::to_string(amount / 1000000) + "M";
	return std::to_string(amount / 1000000000) + "G";
}

std::string FormatFillPercent(uint32_t percent)
{
	return std::to_string(percent > 999 ? 999 : percent) + "%";
}

bool GetSupplyOfferAt(uint32_t pointerX, uint32_t pointerY, uint32_t width, uint32_t offerCount, uint32_t& offer)
{
	if (width < HudLayout::kSupplyPanelWidth)
		return false;
	const uint32_t left = width - HudLayout::kSupplyPanelWidth;
	if (pointerX < left || pointerX >= left + HudLayout::kOfferBuyWidth)
		return false;
	// With no offers the range is empty and every pointer fails. Passing this test also keeps the
	// quotient below offerCount: y = 134 gives 66 / 66, offer 1.
	if (pointerY < HudLayout::kOfferTop || pointerY >= HudLayout::kOfferTop + HudLayout::kOfferHeight * offerCount)
		return false;
	offer = (pointerY - HudLayout::kOfferTop) / HudLayout::kOfferHeight;
	return true;
}
