// Everything that stands on a block: world objects and units through their
// graphics values, a unit's body, arm and weapon in the order its facing
// asks for, its markers, bars, effect and floating texts.
#include <cmath>
#include <string>

#include "engine/KelvraUtilities.h"
#include "units/manager/EntityEffects.h"
#include "view/IsometricView.h"
#include "view/drawing/GraphicsValues.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr ColourRGB kMiningFlashGrey{127, 127, 127};
constexpr uint32_t kMiningFlashDarkness = 127;
constexpr ColourRGB kBarBackground{39, 39, 39};
constexpr ColourRGB kHealthColour{255, 0, 0};
constexpr ColourRGB kEnergyColour{217, 159, 3};
constexpr ColourRGB kHotKeyColour{244, 164, 96};
constexpr ColourRGB kGainTextColour{123, 223, 216};
constexpr ColourRGB kRefusalTextColour{255, 119, 119};
constexpr ColourRGB kOtherTextColour{244, 164, 96};
constexpr float kFloatingIconScale = 0.2f;
// The energy bar of a unit low on energy is hidden while the ten-tick
// counter is above this.
constexpr uint32_t kLowEnergyBlinkTick = 5;

enum class ELayer
{
	eBody,
	eArm,
	eWeapon,
};

// Bottom layer first, by facing: up, down, right, left, up-left, up-right,
// down-left, down-right.
constexpr ELayer kLayerOrder[8][3] = {
	{ELayer::eArm, ELayer::eWeapon, ELayer::eBody},  {ELayer::eBody, ELayer::eArm, ELayer::eWeapon},
	{ELayer::eArm, ELayer::eWeapon, ELayer::eBody},  {ELayer::eBody, ELayer::eWeapon, ELayer::eArm},
	{ELayer::eBody, ELayer::eWeapon, ELayer::eArm},  {ELayer::eArm, ELayer::eWeapon, ELayer::eBody},
	{ELayer::eBody, ELayer::eWeapon, ELayer::eArm},  {ELayer::eArm, ELayer::eWeapon, ELayer::eBody},
};

// Only styles 0 and 2 have a colour of their own; style 1 and any higher value fall to the
// default, so an unlisted style is still drawn.
ColourRGB FloatingTextColour(uint32_t style)
{
	switch (style)
	{
	case 0: return kGainTextColour;
	case 2: return kRefusalTextColour;
	default: return kOtherTextColour;
	}
}

// A dead unit has two pictures, not eight, so the facings are folded into two halves: up (0),
// left, up-left and down-left lie left, while down (1) and the right-hand facings lie right.
bool FacesLeft(uint32_t facing)
{
	return facing == 0 || facing == 3 || facing == 4 || facing == 6;
}

// A bar's right end: a part of the 24 pixels as the value is of its most.
int BarEnd(int left, uint32_t value, uint32_t maximum)
{
	// Without a maximum there is nothing to divide by; returning the left edge makes the caller
	// skip the bar, because it fills only when the end lies beyond the start.
	if (maximum == 0)
		return left;
	// With left 100, 50 of 80 gives 100 + 15 = 115. A sliver such as 1 of 80 gives 100.3, cut to
	// 100, so no bar is filled.
	return static_cast<int>(std::trunc(left + 24.0 * static_cast<double>(value) / static_cast<double>(maximum)));
}
}

// Draws one picture by its graphics value, 40 pixels above y. A value that cannot be resolved is
// reported as a drawing fault and leaves nothing on the canvas.
void CIsometricView::DrawEntityGraphic(uint32_t graphicsValue, int x, int y, bool bMiningFlash, float opacity,
                                       uint32_t brightness)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	// This has to come before the lookup, which reads the silo's fill level out of the value
	// itself.
	if (IsSiloBaseSprite(static_cast<EWorldSprites>(graphicsValue)))
		graphicsValue = GetSiloSpriteID(graphicsValue);

	const GraphicsPicture picture = FindGraphicsPicture(GetResources(), graphicsValue);
	// This status is tested before the general one, since it too differs from eFound and would
	// otherwise be reported with the wrong message.
	if (picture.eLookup == EGraphicsLookup::eInvalidUnitOffset)
	{
		ReportDrawingFault("DrawEntityGraphic: Invalid entity graphics handle offset supplied");
		return;
	}
	if (picture.eLookup != EGraphicsLookup::eFound)
	{
		ReportDrawingFault(FormatString("DrawEntityGraphic: Unable to match enumeration [%u] with internal resource",
		                                graphicsValue));
		return;
	}

	// 255 is full brightness and needs no shading; a brightness of 200 gives a darkness of 55. The
	// cap at 255 keeps the unsigned subtraction from wrapping.
	const bool bShading = brightness != 255;
	uint32_t darkness = bShading ? 255 - std::min<uint32_t>(brightness, 255) : 0;
	const ColourRGB* pTint = nullptr;
	if (bMiningFlash)
	{
		// The flash replaces the darkness worked out from the brightness. At full brightness no
		// darkness is passed on, and the grey tint alone marks the flash.
		darkness = kMiningFlashDarkness;
		pTint = &kMiningFlashGrey;
	}
	if (bShading)
		pCanvas->DrawImageTinted(picture.uiHandle, x, y - 40, darkness, opacity, pTint);
	else
		pCanvas->DrawImage(picture.uiHandle, x, y - 40, opacity, pTint);
}

// Uses the same 40 pixel lift and the same shading rule as DrawEntityGraphic, so that the weapon
// lines up with the body and arm drawn at the same x and y.
void CIsometricView::DrawWeaponSprite(uint32_t weaponType, uint32_t facing, int x, int y, uint32_t brightness)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	// Every type has a record of its own, the Heavy Lancer Rifle too.
	const WeaponResource* pWeapon = FindWeaponResource(GetResources(), weaponType);
	if (pWeapon == nullptr)
	{
		ReportDrawingFault("DrawWeaponSprite: Unable to match EWeaponType to WeaponResource in "
		                   "GetWeaponResourceForTypeID");
		return;
	}
	const uint32_t image = GetWeaponFacingImage(*pWeapon, facing);
	if (brightness != 255)
		pCanvas->DrawImageTinted(image, x, y - 40, 255 - std::min<uint32_t>(brightness, 255), 1.0f, nullptr);
	else
		pCanvas->DrawImage(image, x, y - 40, 1.0f, nullptr);
}

// Draws the unit at a cell from the bottom up: body, arm and weapon first, then markers, effect
// and floating texts, and the status bars last. A null pUnit means that the unit is looked up by
// position.
void CIsometricView::DrawEntity(ICharacterEntity* pUnit, const CWorldBlock* pBlock, const EntityPos& pos, int x,
                                int y, uint32_t brightness)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr || pos.z == m_uiViewLayer)
		return;
	if (pUnit == nullptr)
		pUnit = m_EntityManager.GetEntityPointer(pos);
	// A unit handed in by the caller is drawn only at the cell it stands on, so a call for another
	// cell draws nothing.
	if (pUnit == nullptr || pUnit->GetPosition() != pos || pBlock == nullptr)
		return;
	ICharacterEntity& unit = *pUnit;
	if (!m_bRevealAll)
	{
		if (pBlock->IsHidden())
			return;
		// An enemy on the move is seen only once it stands still. Asking for
		// the core last: the question itself may record the loss.
		if (!unit.IsPlayerControlled() && !unit.IsStationary() && !unit.IsDead() && !CheckPlayerPowerCoreDestroyed())
			return;
	}

	// One pass over the selection answers three questions about this cell: whether the current
	// unit stands here, whether another selected unit does, and whether a selected unit is
	// attacking it.
	bool bCurrent = false;
	bool bGroup = false;
	bool bTarget = false;
	const auto& selection = m_SelectedGroup.GetUnits();
	const auto spCurrent = m_SelectedGroup.GetCurrentUnit();
	for (const auto& spSelected : selection)
	{
		if (!spSelected)
			continue;
		if (spSelected->GetPosition() == pos)
		{
			if (spSelected == spCurrent)
				bCurrent = true;
			else
				bGroup = true;
		}
		if (spSelected->HasAttackTarget() && spSelected->GetAttackTargetPosition() == pos)
			bTarget = true;
	}

	const uint32_t facing = unit.GetDirection();
	const uint32_t type = unit.GetEntityType();
	// The muzzle flash lights the unit.
	if (unit.IsFiring())
		brightness = 255;
	// The offset moves the unit and its markers together. The status bars add it themselves, so
	// they are handed the plain x and y below; passing unitX and unitY would shift them twice.
	const int unitX = x + unit.GetDrawOffsetX();
	const int unitY = y + unit.GetDrawOffsetY();

	if (unit.IsDead())
	{
		DrawEntityGraphic(type + (FacesLeft(facing) ? kUnitGraphicDeadLeft : kUnitGraphicDeadRight), unitX, unitY,
		                  false, 1.0f, brightness);
	}
	else
	{
		// Later layers cover earlier ones: facing up (0) draws arm, weapon, body, so the body
		// hides what is held in front of it. The remainder keeps the index inside the eight rows.
		for (const ELayer layer : kLayerOrder[facing % 8])
		{
			switch (layer)
			{
			// A unit's graphics value is its type plus an offset: the facing itself for the body,
			// the facing plus the arm offset for the arm.
			case ELayer::eBody: DrawEntityGraphic(type + facing, unitX, unitY, false, 1.0f, brightness); break;
			case ELayer::eArm:
				DrawEntityGraphic(type + facing + kUnitGraphicArmOffset, unitX, unitY, false, 1.0f, brightness);
				break;
			case ELayer::eWeapon: DrawWeaponSprite(unit.GetWeapon().m_eType, facing, unitX, unitY, brightness); break;
			}
		}
	}

	const GameResources& resources = GetResources();
	if (!selection.empty() && (bCurrent || bGroup))
		DrawEntityStateIcons(unitX, unitY, bCurrent, bGroup);
	if (bTarget)
		pCanvas->DrawImage(resources.m_uiSelectedTargetMarkerAnim, unitX, unitY - 80, 1.0f, nullptr);
	// A handle of 0 means that there is no animation to show.
	if (const CEntityEffects* pEffects = unit.GetEntityEffects())
		if (pEffects->m_uAnimationHandle != 0)
			DrawSpriteAboveTile(pEffects->m_uAnimationHandle, unitX, unitY);

	// A text rises 3 pixels a tick from just above the unit's head.
	for (const FloatingTextEntry& entry : unit.GetFloatingTextList())
	{
		// An entry whose age has not yet passed 0 is still waiting and is not shown.
		if (entry.m_iAge <= 0)
			continue;
		const int textX = unitX + 32;
		// At age 10 the text stands 30 + 32 = 62 pixels above unitY.
		const int textY = unitY - 3 * entry.m_iAge - 32;
		if (!entry.m_strText.empty())
			pCanvas->DrawTextBox(resources.m_uiFontMedium, entry.m_strText, textX, textY,
			                     FloatingTextColour(entry.m_uiStyle), kColourBlack);
		// An entry may carry text, an icon or both, at the same spot; eWeaponUnarmed stands for no
		// icon. A type without a record is passed over without a fault report.
		if (entry.m_eIconWeapon != eWeaponUnarmed)
			if (const WeaponResource* pWeapon = FindWeaponResource(resources, entry.m_eIconWeapon))
				pCanvas->DrawImageScaled(pWeapon->m_uiIcon, textX, textY, kFloatingIconScale, true);
	}

	if (!unit.IsDead() && (bCurrent || bGroup || unit.IsWarningShown()))
		DrawEntityStatusBars(x, y, unit);
}

// The current unit's marker takes precedence, so one marker at most is drawn even when both flags
// are set.
void CIsometricView::DrawEntityStateIcons(int x, int y, bool bCurrent, bool bGroup)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	const GameResources& resources = GetResources();
	if (bCurrent)
		pCanvas->DrawImage(resources.m_uiSelectedEntityMarkerAnim, x, y - 80, 1.0f, nullptr);
	else if (bGroup)
		pCanvas->DrawImage(resources.m_uiSelectedGroupentityMarkerAnim, x, y - 80, 1.0f, nullptr);
}

void CIsometricView::DrawEntityStatusBars(int x, int y, ICharacterEntity& unit)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	x += unit.GetDrawOffsetX();
	y += unit.GetDrawOffsetY();
	const EntityStats& stats = unit.GetStats();

	// The background reaches one pixel beyond the 24 pixel bars on each side, and the two bars sit
	// one above the other inside it with a one pixel gap.
	pCanvas->FillRectangle(x + 19, y - 43, x + 45, y - 36, kBarBackground);
	const int healthEnd = BarEnd(x + 20, stats.m_uiCurrentHealth, stats.m_uiLevelHealth);
	if (healthEnd > x + 20)
		pCanvas->FillRectangle(x + 20, y - 42, healthEnd, y - 40, kHealthColour);
	// Only the energy fill blinks; the background and the health bar stay.
	const bool bBlinkedOff = unit.IsLowEnergy() && m_uiTickCycle > kLowEnergyBlinkTick;
	const int energyEnd = BarEnd(x + 20, stats.m_uiCurrentEnergy, stats.m_uiLevelEnergy);
	if (!bBlinkedOff && energyEnd > x + 20)
		pCanvas->FillRectangle(x + 20, y - 39, energyEnd, y - 37, kEnergyColour);

	// Group 0 means that the unit has no hot key, so no number is drawn.
	if (const uint32_t group = unit.GetHotKeyGroup(); group != 0)
		pCanvas->DrawText(GetResources().m_uiFontMedium, std::to_string(group), x + 10, y - 45, kHotKeyColour);
}
