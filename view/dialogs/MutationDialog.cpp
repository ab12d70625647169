// The mutation dialog: a worker on a mutation pad becomes a scout, a warrior
// or an engineer for the resources the chosen card shows.
#include <algorithm>

#include "engine/KelvraLog.h"
#include "units/stats/EntityStats.h"
#include "view/IsometricView.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"
#include "view/panels/ResourceIcons.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResources.h"
#include "world/PlayStatistics.h"

namespace
{
// The comparison lines on a card: rows 20 apart from y 292, the columns at
// x 40 and 140 unless the lines need more, inside the comparison area that
// ends 8 pixels before the card's right edge.
constexpr size_t kCompareRows = 4;
constexpr int32_t kCompareTop = 292;
constexpr int32_t kCompareRowStep = 20;
constexpr int32_t kCompareFirstX = 40;
constexpr int32_t kCompareSecondX = 140;
constexpr int32_t kCompareGap = 8;
constexpr int32_t kCompareRight = 288;
// The description: rows 20 apart from y 132 between the lines the card's
// image draws at x 10 to 290, above the one at y 244.
constexpr int32_t kDescriptionX = 10;
constexpr int32_t kDescriptionRight = 290;
constexpr int32_t kDescriptionTop = 132;
constexpr int32_t kDescriptionRowStep = 20;
constexpr int32_t kDescriptionBottom = 243;

// The statistics template of a kind; null for a kind that has none.
const EntityStats* GetKindTemplate(EMutation kind)
{
	switch (kind)
	{
	case eMutationWorker: return &DefaultWorkerStats;
	case eMutationScout: return &DefaultScoutStats;
	case eMutationWarrior: return &DefaultWarriorStats;
	case eMutationEngineer: return &DefaultSupportStats;
	default: return nullptr;
	}
}

// The entity-graphics record of an alien kind, past the three human records
// and the unused one.
uint32_t GetKindGraphicsIndex(EMutation kind)
{
	return 3 + static_cast<uint32_t>(kind);
}

struct KindCapacity
{
	int32_t iCapacity;
	ColourRGB colour;
};

KindCapacity GetKindCapacity(EMutation kind)
{
	// These figures are what the cards print, while the equipment dialog asks the unit itself
	// through GetWeaponCapacity. A changed capacity must be entered here too, or the card shows a
	// class that the unit does not have.
	switch (kind)
	{
	case eMutationScout: return {2, PanelColours::kPaleBlue};
	case eMutationWarrior: return {3, PanelColours::kPaleBlue};
	default: return {0, PanelColours::kLightRed};
	}
}
}

// ---- comparison lines ----------------------------------------------------------------

CIsometricView::StatDifferenceLine CIsometricView::FormatStatDifferenceLine(const std::string& label,
                                                                            uint32_t workerValue,
                                                                            uint32_t optionValue)
{
	// The option's share of the worker's value is cut to whole percent: an option of 40 against a
	// worker's 60 gives 66% and a false flag, 50 against 40 gives 125% and true. Equal values
	// count as no worse. Floating-point division by 0 does not stop the program, but converting
	// its result to an integer would be undefined, hence the fixed 0 for that case.
	const double percentage = static_cast<double>(optionValue) / static_cast<double>(workerValue) * 100.0;
	// A worker value of 0 would make the share infinite; no template has one.
	const int64_t whole = workerValue == 0 ? 0 : static_cast<int64_t>(percentage);
	return {workerValue <= optionValue, std::to_string(whole) + "% " + label};
}

// A kind without a template logs an error and gives an empty list, for which
// DrawStatDifferenceLines draws nothing. The order of the lines matters: that method puts the
// first four in the left column and the rest in the right one.
std::vector<CIsometricView::StatDifferenceLine> CIsometricView::BuildStatDifferenceLines(EMutation kind)
{
	const EntityStats* pOption = GetKindTemplate(kind);
	if (pOption == nullptr)
	{
		CKelvraLog::GetInstance()->Error("Unable to compare differences between entity stats");
		return {};
	}
	const EntityStats& worker = DefaultWorkerStats;
	const EntityStats& option = *pOption;
	return {
	    FormatStatDifferenceLine("Health", worker.m_uiLevelHealth, option.m_uiLevelHealth),
	    FormatStatDifferenceLine("Energy", worker.m_uiLevelEnergy, option.m_uiLevelEnergy),
	    FormatStatDifferenceLine("Stamina", worker.m_uiLevelStamina, option.m_uiLevelStamina),
	    FormatStatDifferenceLine("Speed", worker.m_uiLevelSpeed, option.m_uiLevelSpeed),
	    FormatStatDifferenceLine("Accuracy", worker.m_uiLevelAccuracy, option.m_uiLevelAccuracy),
	    FormatStatDifferenceLine("Defense", worker.m_uiLevelDefense, option.m_uiLevelDefense),
	    FormatStatDifferenceLine("Perception", worker.m_uiLevelPerception, option.m_uiLevelPerception),
	    FormatStatDifferenceLine("Mining + Building", worker.m_uiLevelMining, option.m_uiLevelMining),
	};
}

// ---- hover, opening and closing -----------------------------------------------------

EMutation CIsometricView::HitTestMutationDialog(uint32_t x, uint32_t y) const
{
	return HitTestMutationCards(m_Layout.m_uiMutationDialogX, m_Layout.m_uiMutationDialogY, x, y);
}

// UpdateMutationHover sets the three flags from a single hit test and so leaves at most one of
// them set; after it, the order of the tests here makes no difference.
EMutation CIsometricView::GetHoveredMutationOption() const
{
	if (m_bHoverScoutOption)
		return eMutationScout;
	if (m_bHoverWarriorOption)
		return eMutationWarrior;
	if (m_bHoverEngineerOption)
		return eMutationEngineer;
	return eMutationNone;
}

void CIsometricView::UpdateMutationHover()
{
	const EMutation kind = HitTestMutationDialog(m_uiMouseX, m_uiMouseY);
	m_bHoverScoutOption = kind == eMutationScout;
	m_bHoverWarriorOption = kind == eMutationWarrior;
	m_bHoverEngineerOption = kind == eMutationEngineer;
}

bool CIsometricView::OpenMutationDialog()
{
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	// The null test must come first, as the other conditions use the unit. The tasks are cancelled
	// after the whole check has passed, so a refusal here does not cancel them.
	if (!spUnit || spUnit->GetAlienType() != eMutationWorker || !MayMutateUnit(spUnit, true))
		return false;
	spUnit->CancelTasks();
	m_bShowMutationDialog = true;
	// The hover follows the pointer from the start: the choice of an earlier
	// opening must not stand until the pointer moves.
	OnMutationDialogPointer();
	return true;
}

void CIsometricView::CloseMutationDialog()
{
	m_bShowMutationDialog = false;
}

// Right closes the dialog without a purchase. A left release beside the cards, or with anything
// but one selected unit, does nothing and leaves the dialog open.
void CIsometricView::HandleMutationDialogRelease(bool left, bool right)
{
	if (!m_bShowMutationDialog)
		return;
	if (right)
	{
		CloseMutationDialog();
		return;
	}
	if (!left)
		return;
	const EMutation kind = GetHoveredMutationOption();
	if (kind == eMutationNone || m_SelectedGroup.GetCount() != 1)
		return;
	ConfirmMutation(kind);
}

// The steps go from checks to payment to the change itself. The refusals for missing resources or
// an unfit unit return before anything is spent and leave the dialog open, so the player can still
// pick a cheaper kind.
void CIsometricView::ConfirmMutation(EMutation kind)
{
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	if (!spUnit)
		return;
	const ResourceAmounts cost = GetMutationCost(kind);
	// The whole cost is tested before the first payment. If testing and spending shared one loop,
	// a shortage in the last resource would be found after the earlier ones had been paid.
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		if (cost[resource] > m_PlayerTeam.GetAvailableAmount(static_cast<EResourceType>(resource)))
		{
			AddEventMessage("Insufficient funds for mutation!", eEventKindRefusal);
			return;
		}
	// The entity manager refuses a unit that is moving, dead or not the
	// player's; such a unit must not be paid for.
	const EntityPos pos = spUnit->GetPosition();
	// MutateEntity below is given a position rather than a unit, so the lookup makes sure that
	// this very unit stands there.
	if (spUnit->IsStepAnimating() || spUnit->IsDead() || !spUnit->IsPlayerControlled() ||
	    m_EntityManager.GetEntityPointer(pos) != spUnit.get())
	{
		CKelvraLog::GetInstance()->Error("ConfirmMutation refused: the selected unit cannot be mutated where it stands");
		return;
	}

	CloseMutationDialog();
	// The check above runs over kResourceTypeCount, while the payment names the resources one by
	// one. A new resource type therefore needs its own call here, or it would be required and
	// displayed but not paid.
	m_PlayerTeam.SpendBiomass(cost[eResourceBiomass]);
	m_PlayerTeam.SpendDirt(cost[eResourceDirt]);
	m_PlayerTeam.SpendSand(cost[eResourceSand]);
	m_PlayerTeam.SpendIce(cost[eResourceIce]);
	m_PlayerTeam.SpendStone(cost[eResourceStone]);
	m_PlayerTeam.SpendMinerals(cost[eResourceMinerals]);
	m_PlayerTeam.SpendRareMinerals(cost[eResourceRareMinerals]);

	// spUnit keeps the old unit alive across the call, so comparing the pointers is meaningful:
	// success means a different object. The selection is emptied before the result is checked and
	// stays empty if the mutation fails.
	const std::shared_ptr<ICharacterEntity> spNew = m_EntityManager.MutateEntity(pos, kind);
	m_SelectedGroup.Clear();
	if (!spNew || spNew == spUnit)
	{
		CKelvraLog::GetInstance()->Error("Entity manager returned invalid pointer to mutated entity.");
		return;
	}
	m_GameLogic.AddToCarriedHotKeyGroup(spNew);
	m_SelectedGroup.AddUnit(spNew);
	if (PlayerStats* pStats = m_PlayerTeam.GetStats())
		++(*pStats)[ePlayerStatUnitsMutated];
	AddToPlayStatistic(PlayStatistic::kMutations, 1);
}

// ---- drawing ---------------------------------------------------------------------------

void CIsometricView::DrawMutationDialog()
{
	DrawMutationOptions();
}

void CIsometricView::DrawMutationOptions()
{
	if (!m_bShowMutationDialog)
		return;
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	if (!spUnit)
		return;
	// Drawing also closes the dialog when the current unit is not a worker. With the flag cleared,
	// the next frame returns at the top, so the message is added once and not per frame.
	if (spUnit->GetAlienType() != eMutationWorker)
	{
		CloseMutationDialog();
		AddEventMessage("No further mutation options for current unit", eEventKindInformation);
		return;
	}
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const uint32_t cornerX = m_Layout.m_uiMutationDialogX;
	const uint32_t cornerY = m_Layout.m_uiMutationDialogY;
	const int32_t dx = static_cast<int32_t>(cornerX);
	const int32_t dy = static_cast<int32_t>(cornerY);
	DimWholeDisplay();
	pPainter->DrawImage(resources.m_uiScreenMutate, dx, dy);
	pPainter->DrawText(resources.m_uiFontLarge, "Mutation options", dx + 473, dy + 20, true, PanelColours::kBlue);
	// This order must match kMutationCardKinds: scout, warrior, engineer. Otherwise the outline
	// would appear on a different card from the one that a click chooses.
	const bool hovered[kMutationCardCount] = {m_bHoverScoutOption, m_bHoverWarriorOption, m_bHoverEngineerOption};
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
		DrawMutationOptionCard(cornerX + kMutationCardX[card], cornerY + kMutationCardY, kMutationCardKinds[card],
		                       hovered[card]);

	const EMutation kind = GetHoveredMutationOption();
	if (kind == eMutationNone)
		return;
	pPainter->DrawText(resources.m_uiFontLarge, "Mutation Cost:", dx + 167, dy + 481, false, PanelColours::kBlue);
	const ResourceAmounts cost = GetMutationCost(kind);
	// Resources that cost nothing take no place in the row. With two that do, the icons stand at
	// 327 and 387 and their amounts at 359 and 419.
	int32_t x = 327;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		if (cost[resource] == 0)
			continue;
		// The colour follows the amounts the HUD shows; the purchase itself
		// counts what is still being counted up as well.
		const bool bShownAffordable =
		    cost[resource] <= m_PlayerTeam.GetSettledAmount(static_cast<EResourceType>(resource));
		pPainter->DrawImage(GetResourceIcon(resources, resource), dx + x, dy + 478);
		pPainter->DrawText(resources.m_uiFontLarge, std::to_string(cost[resource]), dx + x + 32, dy + 481, false,
		                   bShownAffordable ? PanelColours::kBlue : PanelColours::kRed);
		x += 60;
	}
}

// The position is the card's corner on the display, with the dialog's corner already added. The
// pictures are layered: sand tile, then body, then arm, so a later one covers an earlier one where
// they overlap.
void CIsometricView::DrawMutationOptionCard(uint32_t x, uint32_t y, EMutation kind, bool bHovered)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const int32_t cx = static_cast<int32_t>(x);
	const int32_t cy = static_cast<int32_t>(y);
	DrawTile(eBlockSand, cx + 118, cy + 40, true, false, false, false, false, false, false, true, true, 0, 255, false,
	         false, false, false, 1.0f);
	const uint32_t graphics = GetKindGraphicsIndex(kind);
	if (graphics < GameResources::kEntityGraphicsCount)
	{
		const EntityGraphics& pictures = resources.m_arrEntityGraphics[graphics];
		pPainter->DrawImage(pictures.m_uiBodySouthEast, cx + 118, cy);
		pPainter->DrawImage(pictures.m_uiArmSouthEast, cx + 118, cy);
	}
	pPainter->DrawText(resources.m_uiFontLarge, GetUnitClassName(kind), cx + 150, cy + 92, true,
	                   PanelColours::kPaleBlue);
	DrawUnitDescription(kind, cx, cy);
	const KindCapacity capacity = GetKindCapacity(kind);
	pPainter->DrawText(resources.m_uiFontMedium, "Weapon capacity", cx + 40, cy + 252, false, PanelColours::kBlue);
	pPainter->DrawText(resources.m_uiFontMedium, GetWeightClassLabel(capacity.iCapacity), cx + 180, cy + 252, false,
	                   capacity.colour);
	DrawStatDifferenceLines(BuildStatDifferenceLines(kind), cx, cy);
	if (bHovered)
		pPainter->OutlineRectangle(cx, cy, cx + static_cast<int32_t>(kMutationCardWidth),
		                           cy + static_cast<int32_t>(kMutationCardHeight), 1.0f, PanelColours::kPaleBlue);
}

void CIsometricView::DrawStatDifferenceLines(const std::vector<StatDifferenceLine>& lines, int32_t cx, int32_t cy)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontMedium;
	// Two columns of four rows. The second column starts after the first
	// one's widest line, and a line too long for the comparison area goes on
	// over the rows below it.
	int32_t widestFirst = 0;
	for (size_t n = 0; n < lines.size() && n < kCompareRows; ++n)
		widestFirst = std::max(widestFirst, MeasureTextWidth(*pPainter, font, lines[n].second));
	// The widths are measured before wrapping. A widest line of 110 moves the second column to 40
	// + 110 + 8 = 158, which leaves it 130 pixels up to 288; with 92 or less it stays at 140 and
	// has 148 pixels.
	const int32_t columnX[2] = {kCompareFirstX, std::max(kCompareSecondX, kCompareFirstX + widestFirst + kCompareGap)};
	// The columns keep separate running rows, so a wrapped line pushes down the lines below it in
	// its own column and leaves the other column in place.
	int32_t nextY[2] = {kCompareTop, kCompareTop};
	for (size_t n = 0; n < lines.size(); ++n)
	{
		const size_t column = n < kCompareRows ? 0 : 1;
		const ColourRGB colour = lines[n].first ? PanelColours::kBlue : PanelColours::kRed;
		for (const std::string& part :
		     WrapText(*pPainter, font, lines[n].second, kCompareRight - columnX[column]))
		{
			pPainter->DrawText(font, part, cx + columnX[column], cy + nextY[column], false, colour);
			nextY[column] += kCompareRowStep;
		}
	}
}

// The prepared lines are drawn as they are when they all fit in 280 pixels. A single line that is
// too wide sends the whole text through WrapText, because breaking just that line would leave a
// short remainder in the middle of the paragraph.
void CIsometricView::DrawUnitDescription(EMutation kind, int32_t cx, int32_t cy)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontMedium;
	UnitDescriptionLines description;
	GetUnitDescriptionLines(kind, description);
	std::vector<std::string> lines(description.begin(), description.end());
	const int32_t width = kDescriptionRight - kDescriptionX;
	bool bFits = true;
	for (const std::string& line : lines)
		bFits = bFits && MeasureTextWidth(*pPainter, font, line) <= width;
	int32_t step = kDescriptionRowStep;
	if (!bFits)
	{
		// The lines are one paragraph: broken again to the card's width, and
		// closer together when that takes more rows than there is room for.
		std::string paragraph;
		for (const std::string& line : lines)
		{
			// Outer spaces are cut and blank lines skipped, so the joined paragraph has one space
			// between lines. A line with a first non-space character also has a last one, so the
			// second search cannot fail.
			const size_t first = line.find_first_not_of(' ');
			if (first == std::string::npos)
				continue;
			paragraph += (paragraph.empty() ? "" : " ") + line.substr(first, line.find_last_not_of(' ') - first + 1);
		}
		lines = WrapText(*pPainter, font, paragraph, width);
		const int32_t lineHeight = MeasureLineHeight(*pPainter, font);
		// Six rows of height 16 would end at 132 + 5 * 20 + 16 = 248, past 243, so the step
		// becomes (111 - 16) / 5 = 19. The step does not go below the line height: keeping rows
		// from overlapping takes priority over the bottom edge. More than one line is required
		// because the step is divided by the count minus 1.
		if (lines.size() > 1 && kDescriptionTop + step * static_cast<int32_t>(lines.size() - 1) + lineHeight > kDescriptionBottom)
			step = std::max(lineHeight, (kDescriptionBottom - kDescriptionTop - lineHeight) /
			                                static_cast<int32_t>(lines.size() - 1));
	}
	int32_t y = kDescriptionTop;
	for (const std::string& line : lines)
	{
		pPainter->DrawText(font, line, cx + kDescriptionX, cy + y, false, PanelColours::kBlue);
		y += step;
	}
}
