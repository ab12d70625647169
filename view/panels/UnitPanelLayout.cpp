/*
 * Decides which button or slot a pointer position belongs to, using the same selection data and
 * constants as the drawing.
 */
#include "view/panels/UnitPanelLayout.h"

EUnitPanelButton GetUnitPanelButton(uint32_t k, const UnitPanelSelection& selection)
{
	switch (k)
	{
	case 0: return eUnitPanelButtonStatistics;
	case 1: return eUnitPanelButtonRegenerate;
	case 2: return selection.bCanMine ? eUnitPanelButtonMine : eUnitPanelButtonNone;
	case 3: return selection.bCanBuild ? eUnitPanelButtonBuild : eUnitPanelButtonNone;
	case 4:
		return selection.uiCount == 1 && selection.bCurrentIsWorker ? eUnitPanelButtonMutate : eUnitPanelButtonNone;
	default: return eUnitPanelButtonNone;
	}
}

EUnitPanelButton HitTestUnitPanelButtons(const UnitPanelSelection& selection, uint32_t screenHeight, uint32_t x,
                                         uint32_t y)
{
	if (selection.uiCount == 0)
		return eUnitPanelButtonNone;
	// Signed, so a display lower than 64 pixels gives a negative top instead of wrapping round.
	const int64_t buttonsTop = static_cast<int64_t>(screenHeight) - kUnitPanelButtonsFromBottom;
	if (static_cast<int64_t>(y) <= buttonsTop)
		return eUnitPanelButtonNone;
	for (uint32_t k = 0; k < kUnitPanelButtonCount; ++k)
	{
		const uint32_t left = GetUnitPanelButtonX(k);
		// Both edges are excluded: button 0 takes x from 191 to 249, and 250 belongs to no button.
		if (x > left && x < left + kUnitPanelButtonStep)
			return GetUnitPanelButton(k, selection);
	}
	if (x > 6 && x < 184)
		return eUnitPanelButtonStatistics;
	return eUnitPanelButtonNone;
}

GroupPanelHit HitTestGroupPanel(size_t count, uint32_t screenHeight, uint32_t x, uint32_t y)
{
	GroupPanelHit hit;
	if (count < 2)
		return hit;
	const int64_t top = GetGroupPanelTop(count, screenHeight);
	const int64_t py = y;
	if (x >= kGroupPanelRight || py <= top)
		return hit;
	if (py < top + 58)
	{
		hit.eZone = eGroupPanelStatistics;
		return hit;
	}
	hit.eZone = eGroupPanelInert;
	if (x < 5 || x >= 173 || py <= top + 58)
		return hit;
	// Columns are 42 pixels wide from x = 5: x = 100 gives 95 / 42 + 1 = 3, and in the second row
	// slot 7. With five units selected slot 7 is empty, so the hit stays inert.
	uint32_t slot = (x - 5) / 42 + 1;
	if (py > top + 96)
		slot += 4;
	if (slot > kGroupPanelSlotCount || slot > count)
		return hit;
	hit.eZone = eGroupPanelSlot;
	hit.uiSlot = slot;
	return hit;
}
