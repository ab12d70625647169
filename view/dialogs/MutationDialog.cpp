// The mutation dialog: a worker on a mutation pad becomes a scout, a warrior
// or an engineer for the resources the chosen card shows.
#include "engine/KelvraLog.h"
#include "units/stats/EntityStats.h"
#include "view/IsometricView.h"
#include "view/dialogs/DialogLayout.h"
#include "view/panels/PanelColours.h"
#include "view/panels/ResourceIcons.h"
#include "view/resources/GameResources.h"
#include "world/PlayStatistics.h"

namespace
{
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
	const double percentage = static_cast<double>(optionValue) / static_cast<double>(workerValue) * 100.0;
	// A worker value of 0 would make the share infinite; no template has one.
	const int64_t whole = workerValue == 0 ? 0 : static_cast<int64_t>(percentage);
	return {workerValue <= optionValue, std::to_string(whole) + "% " + label};
}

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

void CIsometricView::ConfirmMutation(EMutation kind)
{
	const std::shared_ptr<ICharacterEntity> spUnit = GetPanelUnit();
	if (!spUnit)
		return;
	const ResourceAmounts cost = GetMutationCost(kind);
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		if (cost[resource] > m_PlayerTeam.GetAvailableAmount(static_cast<EResourceType>(resource)))
		{
			AddEventMessage("Insufficient funds for mutation!", eEventKindRefusal);
			return;
		}
	// The entity manager refuses a unit that is moving, dead or not the
	// player's; such a unit must not be paid for.
	const EntityPos pos = spUnit->GetPosition();
	if (spUnit->IsStepAnimating() || spUnit->IsDead() || !spUnit->IsPlayerControlled() ||
	    m_EntityManager.GetEntityPointer(pos) != spUnit.get())
	{
		CKelvraLog::GetInstance()->Error("ConfirmMutation refused: the selected unit cannot be mutated where it stands");
		return;
	}

	CloseMutationDialog();
	m_PlayerTeam.SpendBiomass(cost[eResourceBiomass]);
	m_PlayerTeam.SpendDirt(cost[eResourceDirt]);
	m_PlayerTeam.SpendSand(cost[eResourceSand]);
	m_PlayerTeam.SpendIce(cost[eResourceIce]);
	m_PlayerTeam.SpendStone(cost[eResourceStone]);
	m_PlayerTeam.SpendMinerals(cost[eResourceMinerals]);
	m_PlayerTeam.SpendRareMinerals(cost[eResourceRareMinerals]);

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
	const bool hovered[kMutationCardCount] = {m_bHoverScoutOption, m_bHoverWarriorOption, m_bHoverEngineerOption};
	for (uint32_t card = 0; card < kMutationCardCount; ++card)
		DrawMutationOptionCard(cornerX + kMutationCardX[card], cornerY + kMutationCardY, kMutationCardKinds[card],
		                       hovered[card]);

	const EMutation kind = GetHoveredMutationOption();
	if (kind == eMutationNone)
		return;
	pPainter->DrawText(resources.m_uiFontLarge, "Mutation Cost:", dx + 167, dy + 481, false, PanelColours::kBlue);
	const ResourceAmounts cost = GetMutationCost(kind);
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
	UnitDescriptionLines description;
	GetUnitDescriptionLines(kind, description);
	for (uint32_t line = 0; line < kUnitDescriptionLineCount; ++line)
		pPainter->DrawText(resources.m_uiFontMedium, description[line], cx + 10,
		                   cy + 132 + 20 * static_cast<int32_t>(line), false, PanelColours::kBlue);
	const KindCapacity capacity = GetKindCapacity(kind);
	pPainter->DrawText(resources.m_uiFontMedium, "Weapon capacity", cx + 40, cy + 252, false, PanelColours::kBlue);
	pPainter->DrawText(resources.m_uiFontMedium, GetWeightClassLabel(capacity.iCapacity), cx + 180, cy + 252, false,
	                   capacity.colour);
	const std::vector<StatDifferenceLine> lines = BuildStatDifferenceLines(kind);
	for (size_t n = 0; n < lines.size(); ++n)
	{
		const int32_t lineX = n < 4 ? 40 : 140;
		const int32_t lineY = 292 + 20 * static_cast<int32_t>(n % 4);
		pPainter->DrawText(resources.m_uiFontMedium, lines[n].second, cx + lineX, cy + lineY, false,
		                   lines[n].first ? PanelColours::kBlue : PanelColours::kRed);
	}
	if (bHovered)
		pPainter->OutlineRectangle(cx, cy, cx + static_cast<int32_t>(kMutationCardWidth),
		                           cy + static_cast<int32_t>(kMutationCardHeight), 1.0f, PanelColours::kPaleBlue);
}
