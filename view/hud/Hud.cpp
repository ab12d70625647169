// The heads-up display over the world: the top and bottom bars, the pause
// and play buttons, the top buttons with the count of units in combat, the
// supply ship, the power core and the seven resource counters with their
// labels, the build cards in build mode and the selection's panel. It only
// draws; the releases on it are handled with the other mouse input.
#include <string>

#include "view/IsometricView.h"
#include "view/hud/HudIcons.h"
#include "view/hud/HudRules.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr ColourRGB kBarGrey{39, 39, 39};
constexpr ColourRGB kWhite{255, 255, 255};
constexpr ColourRGB kLabelBlue{157, 198, 241};
constexpr ColourRGB kRed{255, 0, 0};

int ToInt(uint32_t value)
{
	return static_cast<int>(value);
}
}

void CIsometricView::DrawHud()
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	IPanelPainter& painter = *pPainter;
	const GameResources& resources = GetResources();
	const uint32_t W = m_uiScreenWidth;
	const uint32_t H = m_uiScreenHeight;
	const uint32_t R = m_Layout.m_uiHudResourcesX;
	const uint32_t tx = m_Layout.m_uiHudTopButtonsX;

	painter.FillRectangle(0, 0, ToInt(W), ToInt(HudLayout::kBarHeight), kBarGrey);
	painter.FillRectangle(0, ToInt(H) - ToInt(HudLayout::kBarHeight), ToInt(W), ToInt(H), kBarGrey);
	painter.DrawImage(resources.m_uiHudFrameGamesstatebuttons, 4, 0);
	painter.DrawImage(resources.m_uiHudFrameSupplyship, ToInt(W) - ToInt(HudLayout::kSupplyPanelWidth), 0);
	painter.DrawImage(resources.m_uiHudFrameTopbuttons, ToInt(tx), 0);
	painter.DrawImage(resources.m_uiHudFrameResources, ToInt(R), ToInt(m_Layout.m_uiHudResourcesY));

	painter.DrawImage(m_bPaused ? resources.m_uiHudMainButtonPauseActiveAnim : resources.m_uiHudMainButtonPauseInactive,
	                  9, 11);
	painter.DrawImage(m_bPaused ? resources.m_uiHudMainButtonUnpausedInactive : resources.m_uiHudMainButtonUnpausedActive,
	                  59, 11);

	// The badge sits on the button that selects the next unit in combat.
	if (m_uiBusyUnitCount > 0)
	{
		painter.FillCircle(ToInt(tx + 105), 15, 10.0f, kRed, 1.0f);
		painter.DrawText(resources.m_uiFontMedium, std::to_string(m_uiBusyUnitCount), ToInt(tx + 105), 9, true, kWhite);
	}

	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		const EResourceType type = static_cast<EResourceType>(resource);
		const uint32_t amount = m_PlayerTeam.GetSettledAmount(type);
		const uint32_t percent = GetResourceFillPercent(amount, m_GameLogic.GetStorageCapacity(type));
		DrawResourceCounter(GetResourceIcon(resources, resource), amount, percent,
		                    R + HudLayout::kCounterSlotWidth * (resource + 1));
	}

	HudCounterLabel label;
	if (GetHudCounterLabel(m_uiMouseX, m_uiMouseY, R, H, label))
	{
		painter.DrawImage(label.bWide ? resources.m_uiHudIconLabelrm : resources.m_uiHudIconLabel,
		                  ToInt(label.uiCentreX), ToInt(label.uiCentreY), IPanelPainter::eAnchorCentre);
		painter.DrawText(resources.m_uiFontMedium, label.pszName, ToInt(label.uiCentreX), ToInt(label.uiTextY), true,
		                 kLabelBlue);
	}

	DrawSupplyShip(painter);

	if (m_bBuildMode)
		DrawHudBuildCards();

	painter.DrawImage(m_EventLog.GetAlarmCooldown() > 0 ? resources.m_uiHudIconPowercoreWarningAnim
	                                                    : resources.m_uiHudIconPowercore,
	                  ToInt(R) + 18, ToInt(H) - ToInt(HudLayout::kCounterIconTop));
	const CWorldBlock* pCore = m_GameLogic.GetPowerCoreBlock();
	const uint32_t integrity = pCore != nullptr && pCore->GetType() == eBlockPowerCore ? pCore->GetIntegrity() : 0;
	// In the large font "100%" leaves its neighbours no gap.
	const std::string coreText = std::to_string(integrity) + "%";
	const uint32_t coreFont = PickFittingFont(painter, {resources.m_uiFontLarge, resources.m_uiFontMedium}, coreText,
	                                          ToInt(HudLayout::kCounterSlotWidth) - kTextGap);
	painter.DrawText(coreFont, coreText, ToInt(R) + 30, ToInt(H) - 34, true, kWhite);

	if (m_SelectedGroup.GetCount() == 1)
		DrawHudSingleUnitPanel();
	else if (m_SelectedGroup.GetCount() >= 2)
		DrawHudGroupPanel();
}

void CIsometricView::DrawResourceCounter(uint32_t icon, uint32_t amount, uint32_t percent, uint32_t x)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const GameResources& resources = GetResources();
	const uint32_t H = m_uiScreenHeight;
	pPainter->DrawImage(icon, ToInt(x) + 18, ToInt(H) - ToInt(HudLayout::kCounterIconTop));
	const CounterTextLayout layout =
	    GetCounterTextLayout(amount, H, static_cast<uint32_t>(MeasureLineHeight(*pPainter, resources.m_uiFontLarge)),
	                         static_cast<uint32_t>(MeasureLineHeight(*pPainter, resources.m_uiFontMedium)));
	// The texts of neighbouring slots keep the gap when each is narrower than
	// its slot by the gap; in the medium font a five-digit amount is as wide
	// as the slot, so it takes the small one.
	const std::string amountText = FormatCounterAmount(amount);
	const int maxWidth = ToInt(HudLayout::kCounterSlotWidth) - kTextGap;
	const uint32_t amountFont =
	    layout.bLargeFont
	        ? PickFittingFont(*pPainter, {resources.m_uiFontLarge, resources.m_uiFontMedium, resources.m_uiFontSmall},
	                          amountText, maxWidth)
	        : PickFittingFont(*pPainter, {resources.m_uiFontMedium, resources.m_uiFontSmall}, amountText, maxWidth);
	pPainter->DrawText(amountFont, amountText, ToInt(x) + 30, ToInt(layout.uiAmountY), true, kWhite);
	pPainter->DrawText(resources.m_uiFontMedium, FormatFillPercent(percent), ToInt(x) + 30, ToInt(layout.uiPercentY),
	                   true, GetFillPercentColour(percent, m_uiTickCycle));
}
