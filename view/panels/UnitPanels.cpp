// The panels of the selection at the bottom left: the single-unit panel and
// the group panel, with their information bar, slots and action buttons.
#include <cmath>

#include "engine/KelvraLog.h"
#include "view/IsometricView.h"
#include "view/panels/PanelColours.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"

namespace
{
// The share of a full bar, 0 to 1. A zero maximum (a unit whose statistics
// were never filled in) shows an empty bar rather than dividing by zero.
double BarFraction(uint32_t current, uint32_t maximum)
{
	if (maximum == 0)
		return 0.0;
	const double fraction = static_cast<double>(current) / static_cast<double>(maximum);
	// A current value above the maximum is cut to a full bar, so 120 of 100 does not draw past the
	// frame.
	return fraction > 1.0 ? 1.0 : fraction;
}

constexpr float kHalfOpacity = 0.5f;
}

EUnitPanelButton CIsometricView::HitTestUnitPanel(uint32_t x, uint32_t y) const
{
	return HitTestUnitPanelButtons(GetUnitPanelSelection(), m_uiScreenHeight, x, y);
}

GroupPanelHit CIsometricView::HitTestGroupPanel(uint32_t x, uint32_t y) const
{
	// The leading :: reaches the free function; without it the name would find this member, which
	// does not take these arguments.
	return ::HitTestGroupPanel(m_SelectedGroup.GetCount(), m_uiScreenHeight, x, y);
}

// Checks the block at the unit's position first and its movement second, so at most one refusal is
// reported. With bShowMessage false it is a silent query, which the button drawing relies on to
// avoid a message every time the panel is drawn.
bool CIsometricView::CanMutateUnit(const std::shared_ptr<ICharacterEntity>& spUnit, bool bShowMessage)
{
	if (!spUnit)
		return false;
	const EntityPos& pos = spUnit->GetPosition();
	const CWorldBlock* pBlock = m_WorldMap.GetBlock(pos);
	// A position without a block is refused like one with the wrong sprite.
	if (pBlock == nullptr || pBlock->GetSprite() != eSpriteMutationPad)
	{
		if (bShowMessage)
			AddEventMessageAt("Units can only be mutated on mutation pads!", pos, eEventKindRefusal);
		return false;
	}
	if (spUnit->IsStepAnimating())
	{
		if (bShowMessage)
			AddEventMessageAt("Only stationary units can be mutated!", pos, eEventKindRefusal);
		return false;
	}
	return true;
}

// Chooses the panel by the number of selected units; an empty selection draws nothing, so the
// information bar is not reached without a unit.
void CIsometricView::DrawUnitPanel()
{
	const size_t count = m_SelectedGroup.GetCount();
	if (count == 1)
		DrawSingleUnitPanel();
	else if (count >= 2)
		DrawGroupPanel();
}

void CIsometricView::DrawSingleUnitPanel()
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	// The frame starts one pixel below the top of the buttons, which is at H - 64.
	const int32_t top = static_cast<int32_t>(m_uiScreenHeight) - 63;
	pPainter->DrawImage(GetResources().m_uiHudFrameUnitstatsSingleselected, 4, top);
	DrawUnitPanelButtons(GetUnitPanelSelection());
	DrawEntityInformationBar(top);
}

void CIsometricView::DrawGroupPanel()
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const size_t count = m_SelectedGroup.GetCount();
	// HitTestGroupPanel takes its top from the same function, so the frame and its click zones
	// move together when a fifth unit adds the second row.
	const int32_t top = GetGroupPanelTop(count, m_uiScreenHeight);
	pPainter->DrawImage(count > 4 ? resources.m_uiHudFrameUnitstatsMultiselected2row
	                              : resources.m_uiHudFrameUnitstatsMultiselected1row,
	                    4, top);
	DrawEntityInformationBar(top);
	// Whole rows are drawn: five units give eight slots, the last three of them as grey outlines.
	const uint32_t lastSlot = count > 4 ? kGroupPanelSlotCount : 4;
	for (uint32_t slot = 1; slot <= lastSlot; ++slot)
	{
		const int32_t x = GetGroupSlotX(slot);
		const int32_t y = GetGroupSlotY(top, slot);
		// Slots count from 1 but the group's units from 0, hence slot - 1 for both the unit and
		// the current index.
		if (std::shared_ptr<ICharacterEntity> spUnit = m_SelectedGroup.GetUnit(slot - 1))
			DrawGroupUnitSlot(spUnit, x, y, slot - 1 == m_SelectedGroup.GetCurrentIndex());
		else
			pPainter->OutlineRectangle(x + 5, y, x + 46, y + 32, 1.0f, PanelColours::kGrey);
	}
	// The group panel has no mutate button: a group is never mutated.
	UnitPanelSelection selection = GetUnitPanelSelection();
	selection.bCurrentIsWorker = false;
	DrawUnitPanelButtons(selection);
}

// Asks GetUnitPanelButton what each place shows, as the click test does, then picks the picture
// for the button's present state. A new button needs a case here as well as there, or its picture
// stays 0.
void CIsometricView::DrawUnitPanelButtons(const UnitPanelSelection& selection)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const int32_t y = static_cast<int32_t>(m_uiScreenHeight) - static_cast<int32_t>(kUnitPanelButtonsFromBottom);
	for (uint32_t k = 0; k < kUnitPanelButtonCount; ++k)
	{
		uint32_t picture = 0;
		switch (GetUnitPanelButton(k, selection))
		{
		case eUnitPanelButtonStatistics: picture = resources.m_uiHudMainUnitStatsActive; break;
		case eUnitPanelButtonRegenerate:
			picture = m_SelectedGroup.CanAnyUnitRegenerate() ? resources.m_uiHudMainUnitRegenActive
			                                                 : resources.m_uiHudMainUnitRegenInactive;
			break;
		case eUnitPanelButtonMine:
			picture = m_bMiningMode ? resources.m_uiHudMainUnitMineSelected : resources.m_uiHudMainUnitMineActive;
			break;
		case eUnitPanelButtonBuild:
			picture = m_bBuildMode ? resources.m_uiHudMainUnitBuildSelected : resources.m_uiHudMainUnitBuildActive;
			break;
		case eUnitPanelButtonMutate:
			// The message flag is off because this runs while drawing; the result only chooses
			// between the active and inactive picture.
			picture = CanMutateUnit(GetPanelUnit(), false) ? resources.m_uiHudMainUnitMutateActive
			                                               : resources.m_uiHudMainUnitMutateInactive;
			break;
		// This continues the loop over the places, so an empty place gets no background either.
		case eUnitPanelButtonNone: continue;
		}
		const int32_t x = static_cast<int32_t>(GetUnitPanelButtonX(k));
		// The background goes first, as the picture is drawn at the same point on top of it.
		pPainter->DrawImage(resources.m_uiHudMainButtonBackground, x, y);
		pPainter->DrawImage(picture, x, y);
	}
}

// Draws the bars, level badge, weapon and name of the current unit, with y as the top of the
// panel's frame. Both panels share it, so its offsets must suit both frames.
void CIsometricView::DrawEntityInformationBar(int32_t y)
{
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	if (!spUnit)
	{
		CKelvraLog::GetInstance()->Error("DrawEntityInformationBar function called incorrectly - no entities in collection");
		return;
	}
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const EntityStats& stats = spUnit->GetStats();
	const double health = BarFraction(stats.m_uiCurrentHealth, stats.m_uiLevelHealth) * 100.0;
	const double energy = BarFraction(stats.m_uiCurrentEnergy, stats.m_uiLevelEnergy) * 100.0;
	// A full bar is 43 pixels wide, from x = 33 to 76; at 50 percent the right edge is 50 * 0.43 +
	// 33 = 54.5, cut to 54.
	pPainter->FillRectangle(33, y + 26, static_cast<int32_t>(health * 0.43 + 33), y + 36, PanelColours::kRed);
	pPainter->FillRectangle(33, y + 41, static_cast<int32_t>(energy * 0.43 + 33), y + 51, PanelColours::kAmber);
	const uint32_t level = stats.m_uiLevel;
	// Badges are stored from index 0 while levels start at 1; the range test keeps level 0 and
	// levels beyond the list from reading outside it.
	if (level >= 1 && level <= resources.m_vecUnitLevelBadgesSmall.size())
		pPainter->DrawImage(resources.m_vecUnitLevelBadgesSmall[level - 1], 145, y + 24);
	const EWeaponType weapon = spUnit->GetWeapon().m_eType;
	// The type is checked before the icon lookup, so an unarmed unit or an invalid type leaves the
	// place empty.
	if (weapon != eWeaponUnarmed && IsValidWeaponType(weapon))
		pPainter->DrawImageScaled(GetWeaponTypeIcon(weapon, resources), 77, y + 26, 0.25f, false);
	pPainter->DrawText(resources.m_uiFontMedium, spUnit->GetName(), 85, y + 6, true, PanelColours::kBlue);
}

void CIsometricView::DrawGroupUnitSlot(const std::shared_ptr<ICharacterEntity>& spUnit, int32_t x, int32_t y,
                                       bool bCurrent)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr || !spUnit)
		return;
	// The frame comes first because its half-opaque fill would otherwise tint the unit's picture
	// and bars. The red state follows the unit's action timer.
	DrawGroupSlotFrame(x + 5, y, bCurrent, spUnit->IsActionTimerRunning());
	pPainter->DrawImage(GetMutationPreviewImage(spUnit->GetAlienType(), GetResources()), x + 14, y - 1);
	const EntityStats& stats = spUnit->GetStats();
	const double health = BarFraction(stats.m_uiCurrentHealth, stats.m_uiLevelHealth);
	const double energy = BarFraction(stats.m_uiCurrentEnergy, stats.m_uiLevelEnergy);
	// The bars grow upwards from y + 30: full health ends at y + 1, and zero gives a rectangle of
	// no height. At half health and y = 600 the end is 630 - 14.5 = 615.5, cut to 615.
	pPainter->FillRectangle(x + 6, y + 30, x + 9, static_cast<int32_t>(y + 30 - 29.0 * health), PanelColours::kRed);
	pPainter->FillRectangle(x + 10, y + 30, x + 13, static_cast<int32_t>(y + 30 - 29.0 * energy),
	                        PanelColours::kOrange);
}

void CIsometricView::DrawGroupSlotFrame(int32_t x, int32_t y, bool bCurrent, bool bUnderFire)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	if (bUnderFire)
	{
		pPainter->FillRectangle(x, y, x + 41, y + 32, PanelColours::kRed, kHalfOpacity);
		pPainter->OutlineRectangle(x, y, x + 41, y + 32, 1.0f, PanelColours::kRed);
	}
	// Drawn after the red fill, so a current unit under fire shows both: half orange, a quarter
	// red and a quarter of what was behind. The outline drawn here covers the red one and
	// therefore tells whether the slot is the current unit's.
	if (bCurrent)
	{
		pPainter->FillRectangle(x, y, x + 41, y + 32, PanelColours::kOrange, kHalfOpacity);
		pPainter->OutlineRectangle(x, y, x + 41, y + 32, 1.0f, PanelColours::kOrange);
	}
	else
		pPainter->OutlineRectangle(x, y, x + 41, y + 32, 1.0f, PanelColours::kNearWhite);
}
