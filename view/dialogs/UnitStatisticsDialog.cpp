// The unit statistics dialog: everything about the current unit, and the
// way to its equipment.
#include <algorithm>

#include "view/IsometricView.h"
#include "view/dialogs/DialogLayout.h"
#include "view/dialogs/WeaponStatistics.h"
#include "view/panels/PanelColours.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr int32_t kBarLeft = 317;
constexpr int32_t kBarRight = 592;
// Must stay kBarRight minus kBarLeft, 592 - 317 = 275; otherwise a full bar ends short of
// kBarRight or runs past it.
constexpr double kBarWidth = 275.0;
// The largest 32-bit value. Measured against it, the first of the 275 pixels takes more than 15
// million points, so the bar looks empty at the top level for any smaller amount of experience.
constexpr uint32_t kTopLevelXPMaximum = 4294967295u;
// The bottom of the panel that holds the name, the level and the counters.
constexpr int32_t kRecordPanelBottom = 144;

uint32_t GetPortrait(const GameResources& resources, EMutation kind)
{
	switch (kind)
	{
	case eMutationScout: return resources.m_uiScreenUnitstatsScout;
	case eMutationWarrior: return resources.m_uiScreenUnitstatsWarrior;
	case eMutationEngineer: return resources.m_uiScreenUnitstatsEngineer;
	default: return resources.m_uiScreenUnitstatsWorker;
	}
}
}

bool CIsometricView::IsMouseOverChangeWeaponButton() const
{
	return IsOnChangeWeaponButton(m_Layout.m_uiStatisticsDialogX, m_Layout.m_uiStatisticsDialogY, m_uiMouseX,
	                              m_uiMouseY);
}

void CIsometricView::OpenUnitStatisticsDialog()
{
	m_bShowUnitStatistics = true;
}

void CIsometricView::CloseUnitStatisticsDialog()
{
	m_bShowUnitStatistics = false;
}

// A left release elsewhere in the dialog does nothing. OpenEquipmentDialog hides this dialog, and
// closing the equipment dialog brings it back.
void CIsometricView::HandleUnitStatisticsDialogRelease(bool left, bool right)
{
	if (!m_bShowUnitStatistics)
		return;
	if (right)
		CloseUnitStatisticsDialog();
	else if (left && IsMouseOverChangeWeaponButton())
		OpenEquipmentDialog();
}

void CIsometricView::DrawUnitStatisticsDialog()
{
	DrawUnitStatisticsPanel();
}

void CIsometricView::DrawUnitStatisticsPanel()
{
	if (!m_bShowUnitStatistics)
		return;
	const GameResources& resources = GetResources();
	std::shared_ptr<ICharacterEntity> spUnit;
	IPanelPainter* pPainter = BeginUnitDialog(resources.m_uiScreenUnitstats, spUnit);
	if (pPainter == nullptr)
		return;
	const int32_t dx = static_cast<int32_t>(m_Layout.m_uiStatisticsDialogX);
	const int32_t dy = static_cast<int32_t>(m_Layout.m_uiStatisticsDialogY);
	const uint32_t font = resources.m_uiFontLarge;
	const EntityStats& stats = spUnit->GetStats();
	pPainter->DrawImage(GetPortrait(resources, spUnit->GetAlienType()), dx + 32, dy + 18);
	DrawUnitLevelBadge(dx + 197, dy + 20);
	// Rows 20 apart, or a line and the gap apart where the font's lines are
	// taller; the three counters move up together as far as their last line
	// must to end inside their panel.
	const int32_t lineHeight = MeasureLineHeight(*pPainter, font);
	const int32_t step = MeasureLineStep(*pPainter, font, 20);
	const int32_t levelY = std::max(40, 20 + step);
	// With a line height of 22 and a step of 24, the level stands at 44 and the counters start at
	// 144 - 22 - 48 = 74 instead of 80; the rows at 74, 98 and 122 then end exactly at 144.
	const int32_t killsY = std::min(80, kRecordPanelBottom - lineHeight - 2 * step);
	const int32_t minedY = killsY + step;
	const int32_t builtY = minedY + step;
	pPainter->DrawText(font, spUnit->GetName(), dx + 297, dy + 20, false, PanelColours::kBlue);
	pPainter->DrawText(font, "Level " + std::to_string(stats.m_uiLevel), dx + 297, dy + levelY, false,
	                   PanelColours::kPaleBlue);
	pPainter->DrawText(font, "Kills", dx + 297, dy + killsY, false, PanelColours::kBlue);
	pPainter->DrawText(font, std::to_string(stats.m_uiKills), dx + 352, dy + killsY, false, PanelColours::kPaleBlue);
	pPainter->DrawText(font, "Blocks Mined", dx + 297, dy + minedY, false, PanelColours::kBlue);
	pPainter->DrawText(font, std::to_string(stats.m_uiBlocksMined), dx + 422, dy + minedY, false,
	                   PanelColours::kPaleBlue);
	pPainter->DrawText(font, "Blocks Built", dx + 297, dy + builtY, false, PanelColours::kBlue);
	pPainter->DrawText(font, std::to_string(stats.m_uiBlocksBuilt), dx + 422, dy + builtY, false,
	                   PanelColours::kPaleBlue);

	struct Bar
	{
		const char* pszLabel;
		uint32_t uiBase;
		uint32_t uiDerived;
		uint32_t uiMaximum;
	};
	// Energy is divided by 10 and cut to whole numbers before the bonus is taken: 755 and 799
	// become 75 and 79, a bonus of 4. The rows start at 160 and are 25 apart, so the tenth ends at
	// 405; one more would still end above the XP bar at 435, two more would not.
	const Bar bars[] = {
	    {"Health", stats.m_uiHealth, stats.m_uiLevelHealth, 100},
	    {"Energy", stats.m_uiEnergy / 10, stats.m_uiLevelEnergy / 10, 100},
	    {"Stamina", stats.m_uiStamina, stats.m_uiLevelStamina, 100},
	    {"Speed", stats.m_uiSpeed, stats.m_uiLevelSpeed, 100},
	    {"Accuracy", stats.m_uiAccuracy, stats.m_uiLevelAccuracy, 100},
	    {"Defense", stats.m_uiDefense, stats.m_uiLevelDefense, 100},
	    {"Perception", stats.m_uiPerception, stats.m_uiLevelPerception, 10},
	    {"Mining", stats.m_uiMining, stats.m_uiLevelMining, 100},
	    {"Building", stats.m_uiBuilding, stats.m_uiLevelBuilding, 100},
	    {"Bio Recovery", stats.m_uiBioRecovery, stats.m_uiLevelBioRecovery, 100},
	};
	int32_t y = dy + 160;
	for (const Bar& bar : bars)
	{
		// Both values are unsigned, so a derived value below the base must give 0 here; the plain
		// difference would wrap to a huge bonus.
		const uint32_t bonus = bar.uiDerived > bar.uiBase ? bar.uiDerived - bar.uiBase : 0;
		DrawStatisticBar(bar.uiBase, bonus, y, bar.pszLabel, bar.uiMaximum);
		y += 25;
	}
	// Below the top level a full bar stands for 100 points per level, so 150 points at level 3
	// fill half of it.
	const uint32_t xpMaximum = stats.m_uiLevel >= kMaxUnitLevel ? kTopLevelXPMaximum : stats.m_uiLevel * 100;
	DrawStatisticBar(stats.m_uiExperience, 0, dy + 435, "XP", xpMaximum);

	const WeaponTypeDefinition& weapon = spUnit->GetWeapon();
	if (IsValidWeaponType(weapon.m_eType))
		pPainter->DrawImage(GetWeaponTypeIcon(weapon.m_eType, resources), dx + 676, dy + 16);
	// The name's line ends inside the weapon's panel, which ends at y 150.
	pPainter->DrawText(font, weapon.m_strName, dx + 797, dy + std::min(130, 150 - lineHeight), true,
	                   PanelColours::kBlue);
	DrawWeaponStatistics(weapon, dx + 687, dx + 835, dy + 180);
	pPainter->DrawImage(IsMouseOverChangeWeaponButton() ? resources.m_uiScreenButtonChangeweaponMouseover
	                                                    : resources.m_uiScreenButtonChangeweapon,
	                    dx + kChangeWeaponButtonX, dy + kChangeWeaponButtonY);
}

// The row y already includes the dialog's corner, while the x positions are measured from it
// inside.
void CIsometricView::DrawStatisticBar(uint32_t basePart, uint32_t bonusPart, int32_t y, const std::string& label,
                                      uint32_t maximum)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const int32_t dx = static_cast<int32_t>(m_Layout.m_uiStatisticsDialogX);
	const uint32_t font = GetResources().m_uiFontLarge;
	// A value above the bar's maximum fills the bar and no more.
	const uint32_t base = basePart > maximum ? maximum : basePart;
	// The sum is taken in 64 bits because two 32-bit parts could wrap around and seem to lie below
	// the maximum. A base of 80 with a bonus of 30 and a maximum of 100 gives 80 and 20, widths of
	// 220 and 55, a full bar.
	const uint32_t bonus = static_cast<uint64_t>(base) + bonusPart > maximum ? maximum - base : bonusPart;
	// A maximum of 0 gives an empty bar instead of a division by 0. The parts are cut to whole
	// pixels separately: 50 and 50 of 100 become 137 and 137, so one pixel of the 275 stays in the
	// empty colour.
	const auto width = [maximum](uint32_t part) {
		return maximum == 0 ? 0 : static_cast<int32_t>(static_cast<double>(part) / maximum * kBarWidth);
	};
	const int32_t baseWidth = width(base);
	const int32_t bonusWidth = width(bonus);
	pPainter->DrawText(font, label, dx + 197, y + 3, false, PanelColours::kBlue);
	pPainter->FillRectangle(dx + kBarLeft + baseWidth + bonusWidth, y, dx + kBarRight, y + 20, PanelColours::kNavy);
	// The number adds the capped bonus to the uncapped base: a base of 120 with a maximum of 100
	// fills the bar and still reads 120.
	const std::string number = std::to_string(static_cast<uint64_t>(basePart) + bonus);
	// The number is written in the empty part's colour over the filled part;
	// where nothing is filled (no experience yet, or the top level's endless
	// bar) that colour would hide it, so it takes the bonus colour there.
	const ColourRGB numberColour = baseWidth + bonusWidth > 0 ? PanelColours::kNavy : PanelColours::kPaleBlue;
	// For a base of 0 the label decides what is written, so the caller's "XP" and the text
	// compared below must stay the same; otherwise a unit without experience would be shown as
	// having no ability.
	if (basePart > 0)
	{
		pPainter->FillRectangle(dx + kBarLeft, y, dx + kBarLeft + baseWidth, y + 20, PanelColours::kBlue);
		pPainter->FillRectangle(dx + kBarLeft + baseWidth, y, dx + kBarLeft + baseWidth + bonusWidth, y + 20,
		                        PanelColours::kPaleBlue);
		pPainter->DrawText(font, number, dx + 322, y + 3, false, numberColour);
	}
	else if (label == "XP")
		pPainter->DrawText(font, "0", dx + 322, y + 3, false, numberColour);
	else
		pPainter->DrawText(font, " -- No ability -- ", dx + 367, y + 3, false, PanelColours::kBlue);
}

void CIsometricView::DrawUnitLevelBadge(int32_t x, int32_t y)
{
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	IPanelPainter* pPainter = GetPanelPainter();
	if (!spUnit || pPainter == nullptr)
		return;
	const std::vector<uint32_t>& badges = GetResources().m_vecUnitLevelBadges;
	const uint32_t level = spUnit->GetStats().m_uiLevel;
	// Levels count from 1 and the badge list from 0. Level 0 or a level beyond the list draws no
	// badge.
	if (level >= 1 && level <= badges.size())
		pPainter->DrawImage(badges[level - 1], x, y);
}

// Serves both dialogs: the statistics dialog passes the unit's current weapon, the equipment
// dialog the hovered one. The positions are display positions, with the dialog's corner already
// added by the caller.
void CIsometricView::DrawWeaponStatistics(const WeaponTypeDefinition& weapon, int32_t labelX, int32_t valueX,
                                          int32_t firstY)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontLarge;
	int32_t y = firstY;
	for (const WeaponStatisticRow& row : GetWeaponStatisticRows(weapon))
	{
		pPainter->DrawText(font, row.pszLabel, labelX, y, false, PanelColours::kBlue);
		pPainter->DrawText(font, row.strValue, valueX, y, false, PanelColours::kPaleBlue);
		y += kWeaponStatisticRowStep;
	}
}
