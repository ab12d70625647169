/*
 * Turns a dialog's corner into the boxes of its cards and buttons, and a pointer position back
 * into the card or button under it. The tests for the weapon buttons and the change-weapon button
 * call the rectangle functions, so moving a box there moves its clickable area too. The card test
 * works from the card constants instead, because it also counts the gaps between cards. The
 * functions keep no state.
 */
#include "view/dialogs/DialogLayout.h"

namespace
{
DialogRect MakeRect(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
	DialogRect rect;
	rect.iLeft = static_cast<int32_t>(cornerX + x);
	rect.iTop = static_cast<int32_t>(cornerY + y);
	rect.iRight = rect.iLeft + static_cast<int32_t>(width);
	rect.iBottom = rect.iTop + static_cast<int32_t>(height);
	return rect;
}
}

DialogRect GetMutationCardRect(uint32_t cornerX, uint32_t cornerY, uint32_t card)
{
	if (card >= kMutationCardCount)
		return DialogRect{};
	return MakeRect(cornerX, cornerY, kMutationCardX[card], kMutationCardY, kMutationCardWidth, kMutationCardHeight);
}

EMutation HitTestMutationCards(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y)
{
	if (!(y > cornerY + kMutationCardY && y < cornerY + kMutationCardY + kMutationCardHeight))
		return eMutationNone;
	// Each card reaches to the next card's left edge; the last one to its own
	// right edge.
	const uint32_t rightEdges[kMutationCardCount] = {kMutationCardX[1], kMutationCardX[2],
	                                                 kMutationCardX[2] + kMutationCardWidth};
	// With the corner at 0, x 320 lies in the gap after the first card (17 to 317) and still
	// chooses it, since its reach ends at 327; 327 itself chooses none.
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
		if (x > cornerX + kMutationCardX[card] && x < cornerX + rightEdges[card])
			return kMutationCardKinds[card];
	return eMutationNone;
}

DialogRect GetEquipButtonRect(uint32_t cornerX, uint32_t cornerY, uint32_t position)
{
	// Position 5 gives column 1 and row 1, so its box starts at 168, 120 from the corner.
	const uint32_t column = position % kEquipButtonColumns;
	const uint32_t row = position / kEquipButtonColumns;
	return MakeRect(cornerX, cornerY, 30 + 138 * column, 60 + 60 * row, kEquipButtonWidth, kEquipButtonHeight);
}

uint32_t HitTestEquipButtons(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y)
{
	if (x < cornerX + 30 || y < cornerY + 60)
		return 0;
	for (uint32_t position = 0; position < kEquipButtonPositions; ++position)
	{
		const DialogRect rect = GetEquipButtonRect(cornerX, cornerY, position);
		if (x >= static_cast<uint32_t>(rect.iLeft) && x < static_cast<uint32_t>(rect.iRight) &&
		    y >= static_cast<uint32_t>(rect.iTop) && y < static_cast<uint32_t>(rect.iBottom))
			return position + 1;
	}
	return 0;
}

DialogRect GetChangeWeaponButtonRect(uint32_t cornerX, uint32_t cornerY)
{
	return MakeRect(cornerX, cornerY, kChangeWeaponButtonX, kChangeWeaponButtonY, kChangeWeaponButtonWidth,
	                kChangeWeaponButtonHeight);
}

bool IsOnChangeWeaponButton(uint32_t cornerX, uint32_t cornerY, uint32_t x, uint32_t y)
{
	const DialogRect rect = GetChangeWeaponButtonRect(cornerX, cornerY);
	return x >= static_cast<uint32_t>(rect.iLeft) && x < static_cast<uint32_t>(rect.iRight) &&
	       y >= static_cast<uint32_t>(rect.iTop) && y < static_cast<uint32_t>(rect.iBottom);
}
