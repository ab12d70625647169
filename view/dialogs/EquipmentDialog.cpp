// The equipment dialog: the team's store of spare weapons, from which the
// current unit takes a weapon and to which its old one goes back.
#include <algorithm>

#include "view/IsometricView.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"
#include "world/PlayStatistics.h"

namespace
{
// The hovered weapon's name and the warning under it, above the separator
// line that the dialog's image draws over the statistics.
constexpr int32_t kEquipNameY = 190;
constexpr int32_t kEquipWarningY = 215;
constexpr int32_t kEquipSeparatorY = 230;
constexpr int32_t kEquipHeaderGap = 8;

// A heavy weapon that fires human shots.
bool IsHeavyHumanWeapon(const WeaponTypeDefinition& weapon)
{
	if (weapon.m_iWeightClass != 3)
		return false;
	switch (weapon.m_eProjectileSprite)
	{
	case eProjectileSpriteHuman:
	case eProjectileSpriteHumanHeavy:
	case eProjectileSpriteHumanAutoCannon:
	case eProjectileSpriteHumanBlasterSniper: return true;
	default: return false;
	}
}
}

uint32_t CIsometricView::HitTestEquipmentDialog(uint32_t x, uint32_t y) const
{
	return HitTestEquipButtons(m_Layout.m_uiStatisticsDialogX, m_Layout.m_uiStatisticsDialogY, x, y);
}

// The result is a 1-based grid position, 0 for none, which drawing and equipping both read. It can
// name a position past the end of m_vecWeaponOrder, so it is checked against the order's size
// before it serves as an index.
void CIsometricView::UpdateEquipmentHover()
{
	m_uiHoveredWeaponButton = HitTestEquipmentDialog(m_uiMouseX, m_uiMouseY);
}

void CIsometricView::UpdateDialogHover()
{
	if (m_bShowMutationDialog)
		UpdateMutationHover();
	if (m_bShowEquipDialog)
		UpdateEquipmentHover();
}

// The equipment dialog takes the statistics dialog's place rather than lying over it, and
// CloseEquipmentDialog swaps them back. The hover is recomputed because the value from an earlier
// opening would otherwise stand until the pointer moves, and a left release would equip that
// weapon.
void CIsometricView::OpenEquipmentDialog()
{
	m_bShowUnitStatistics = false;
	m_bShowEquipDialog = true;
	UpdateEquipmentHover();
}

void CIsometricView::CloseEquipmentDialog()
{
	m_bShowEquipDialog = false;
	m_bShowUnitStatistics = true;
}

// Closes one dialog per call. With the equipment dialog open, the first call returns to the
// statistics dialog and the second closes that one; false tells the caller that none of the three
// was open.
bool CIsometricView::CloseTopDialog()
{
	if (m_bShowMutationDialog)
		CloseMutationDialog();
	else if (m_bShowUnitStatistics)
		CloseUnitStatisticsDialog();
	else if (m_bShowEquipDialog)
		CloseEquipmentDialog();
	else
		return false;
	return true;
}

// The release goes to one dialog at most. The result says whether a dialog was open when the
// release came, not whether the click hit something in it.
bool CIsometricView::HandleDialogRelease(bool left, bool right)
{
	if (m_bShowEquipDialog)
		HandleEquipmentDialogRelease(left, right);
	else if (m_bShowMutationDialog)
		HandleMutationDialogRelease(left, right);
	else if (m_bShowUnitStatistics)
		HandleUnitStatisticsDialogRelease(left, right);
	else
		return false;
	return true;
}

void CIsometricView::HandleEquipmentDialogRelease(bool left, bool right)
{
	if (!m_bShowEquipDialog)
		return;
	// Right is tested first, so releasing both buttons closes the dialog without equipping.
	if (right)
		CloseEquipmentDialog();
	else if (left)
		EquipHoveredWeapon();
}

// The checks run before anything changes: a hovered position that holds a weapon, a unit, a spare
// in the store, and a weight class within the unit's capacity. A weapon of class 3 is refused for
// a unit with capacity 2. The dialog stays open either way, so another weapon can be chosen at
// once.
void CIsometricView::EquipHoveredWeapon()
{
	if (m_uiHoveredWeaponButton == 0 || m_uiHoveredWeaponButton > m_vecWeaponOrder.size())
		return;
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	if (!spUnit)
		return;
	const EWeaponType type = m_vecWeaponOrder[m_uiHoveredWeaponButton - 1];
	if (m_PlayerTeam.GetEquipmentCount(type) == 0)
	{
		m_EventLog.AddEvent("No free equipment of this type!", eEventKindRefusal);
		return;
	}
	const WeaponTypeDefinition& definition = LookupWeaponTypeDefinition(type);
	if (definition.m_iWeightClass > spUnit->GetWeaponCapacity())
	{
		m_EventLog.AddEvent("Unit can't equip this weapon!", eEventKindRefusal);
		return;
	}
	// Read before SetWeapon, because afterwards the unit would report the new weapon and the old
	// type would be lost.
	const EWeaponType oldType = spUnit->GetWeapon().m_eType;
	// The old weapon goes back only once the unit holds the new one, so a
	// refused change never adds a weapon to the store.
	if (!spUnit->SetWeapon(type))
		return;
	m_PlayerTeam.AddEquipment(oldType, 1);
	m_PlayerTeam.RemoveEquipment(type);
	AddToPlayStatistic(PlayStatistic::kTimeChangedWeapon, 1);
	if (IsHeavyHumanWeapon(definition))
		AddToPlayStatistic(PlayStatistic::kTimeEquippedHumanWeapons, 1);
}

// ---- drawing ---------------------------------------------------------------------------

void CIsometricView::DrawEquipmentDialog()
{
	DrawEquipDialog();
}

void CIsometricView::DrawEquipDialog()
{
	if (!m_bShowEquipDialog)
		return;
	const GameResources& resources = GetResources();
	std::shared_ptr<ICharacterEntity> spUnit;
	IPanelPainter* pPainter = BeginUnitDialog(resources.m_uiScreenEquipment, spUnit);
	if (pPainter == nullptr)
		return;
	const int32_t dx = static_cast<int32_t>(m_Layout.m_uiStatisticsDialogX);
	const int32_t dy = static_cast<int32_t>(m_Layout.m_uiStatisticsDialogY);
	const uint32_t font = resources.m_uiFontLarge;
	const WeaponTypeDefinition& weapon = spUnit->GetWeapon();
	const int32_t capacity = spUnit->GetWeaponCapacity();
	// The header's labels and values in a row; each starts at its place or,
	// when the text before it reaches that far, a small gap after it.
	int32_t nextFree = 0;
	// A name 150 pixels wide that starts at 110 leaves nextFree at 268, so the capacity label
	// moves from 250 to 268; a name 100 wide leaves 218 and the label keeps its place. The calls
	// must run from left to right, since nextFree carries over from one to the next.
	const auto header = [&](const std::string& text, int32_t x, ColourRGB colour) {
		const int32_t start = std::max(x, nextFree);
		pPainter->DrawText(font, text, dx + start, dy + 20, false, colour);
		nextFree = start + MeasureTextWidth(*pPainter, font, text) + kEquipHeaderGap;
	};
	header("Name", 50, PanelColours::kBlue);
	header(spUnit->GetName(), 110, PanelColours::kPaleBlue);
	header("Weapon Capacity", 250, PanelColours::kBlue);
	header(GetWeightClassLabel(capacity), 410, PanelColours::kPaleBlue);
	header("Current weapon", 500, PanelColours::kBlue);
	header(weapon.m_strName, 660, PanelColours::kPaleBlue);
	DrawEquipmentGrid(m_vecWeaponOrder, weapon.m_eType, capacity);

	if (m_uiHoveredWeaponButton == 0 || m_uiHoveredWeaponButton > m_vecWeaponOrder.size())
		return;
	const WeaponTypeDefinition& hovered = LookupWeaponTypeDefinition(m_vecWeaponOrder[m_uiHoveredWeaponButton - 1]);
	pPainter->DrawImage(GetWeaponTypeIcon(hovered.m_eType, resources), dx + 646, dy + 76);
	// The name and the warning stay above the separator over the statistics,
	// the name a line and the gap above the warning.
	const int32_t lineHeight = MeasureLineHeight(*pPainter, font);
	const int32_t warningY = std::min(kEquipWarningY, kEquipSeparatorY - lineHeight);
	const int32_t nameY = std::min(kEquipNameY, warningY - lineHeight - kTextGap);
	pPainter->DrawText(font, hovered.m_strName, dx + 767, dy + nameY, true, PanelColours::kBlue);
	if (hovered.m_iWeightClass > capacity)
		pPainter->DrawText(font, "Unit can't equip!", dx + 767, dy + warningY, true, PanelColours::kLightRed);
	DrawWeaponStatistics(hovered, dx + 657, dx + 805, dy + 240);
}

void CIsometricView::DrawEquipmentGrid(const std::vector<EWeaponType>& order, EWeaponType currentWeapon,
                                       int32_t capacity)
{
	// The boxes come from the function that the pointer test uses, so drawn and clickable buttons
	// agree. The hover number counts from 1, hence the comparison with position + 1.
	for (uint32_t position = 0; position < order.size(); ++position)
	{
		const EWeaponType weapon = order[position];
		const DialogRect rect =
		    GetEquipButtonRect(m_Layout.m_uiStatisticsDialogX, m_Layout.m_uiStatisticsDialogY, position);
		const bool bTooHeavy = LookupWeaponTypeDefinition(weapon).m_iWeightClass > capacity;
		DrawWeaponEquipButton(weapon, rect.iLeft, rect.iTop, weapon == currentWeapon, bTooHeavy,
		                      m_uiHoveredWeaponButton == position + 1);
	}
}

void CIsometricView::DrawWeaponEquipButton(EWeaponType weapon, int32_t x, int32_t y, bool bCurrent, bool bTooHeavy,
                                           bool bHovered)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const int32_t right = x + static_cast<int32_t>(kEquipButtonWidth);
	const int32_t bottom = y + static_cast<int32_t>(kEquipButtonHeight);
	// The drawing order matters: this fill lies under the icon and the count, the too-heavy fill
	// over them, and the outline comes last so that no fill covers it.
	if (bCurrent)
		pPainter->FillRectangle(x, y, right, bottom, PanelColours::kPaleBlue, 0.5f);
	pPainter->DrawImageScaled(GetWeaponTypeIcon(weapon, resources), x, y, 0.5f, false);
	const uint32_t count = m_PlayerTeam.GetEquipmentCount(weapon);
	// The same colour serves the hover outline, so a weapon that is too heavy or out of stock is
	// framed in red.
	const ColourRGB countColour = bTooHeavy || count == 0 ? PanelColours::kLightRed : PanelColours::kPaleBlue;
	// The count's line ends inside the button.
	const int32_t countY = std::min(y + 35, bottom - MeasureLineHeight(*pPainter, resources.m_uiFontMedium));
	pPainter->DrawText(resources.m_uiFontMedium, std::to_string(count), x + 110, countY, true, countColour);
	if (bTooHeavy)
		pPainter->FillRectangle(x, y, right, bottom, PanelColours::kLightRed, 0.5f);
	// The outline runs along the last pixels inside the button.
	if (bHovered)
		pPainter->OutlineRectangle(x, y, right - 1, bottom - 1, 1.0f, countColour);
}
