// The supply ship's panel: its status picture and, while it is docked or
// leaving, the offers of its visit with their prices; a release on an
// offer's buy strip trades it through the rules object.
#include <algorithm>
#include <string>

#include "view/IsometricView.h"
#include "view/hud/HudIcons.h"
#include "view/hud/HudRules.h"
#include "view/panels/TextFit.h"
#include "view/resources/GameResources.h"
#include "world/rules/SupplyShip.h"

namespace
{
constexpr ColourRGB kOfferBlue{50, 151, 255};
constexpr ColourRGB kRed{255, 0, 0};

bool AreOffersShown(uint32_t state)
{
	return state == CGameLogic::eSupplyShipDocked || state == CGameLogic::eSupplyShipLeaving;
}
}

void CIsometricView::DrawSupplyShip(IPanelPainter& painter)
{
	const GameResources& resources = GetResources();
	const uint32_t state = m_GameLogic.GetSupplyShipState();
	uint32_t picture = resources.m_uiHudSupplyshipNotinrange;
	if (state == CGameLogic::eSupplyShipArriving)
		picture = resources.m_uiHudSupplyshipApproachingAnim;
	else if (state == CGameLogic::eSupplyShipDocked)
		picture = resources.m_uiHudSupplyshipAvailableAnim;
	else if (state == CGameLogic::eSupplyShipLeaving)
		picture = resources.m_uiHudSupplyshipLeavingAnim;
	const int left = static_cast<int>(m_uiScreenWidth) - static_cast<int>(HudLayout::kSupplyPanelWidth);
	painter.DrawImage(picture, left, 0);

	const std::shared_ptr<CSupplyShip> spShip = m_GameLogic.GetSupplyShip();
	if (!AreOffersShown(state) || !spShip)
		return;
	const int textLeft = static_cast<int>(m_uiScreenWidth - HudLayout::kOfferTextLeft);
	const int textRoom = static_cast<int>(HudLayout::kOfferTextLeft - HudLayout::kOfferCardMargin);
	for (uint32_t offer = 1; offer <= spShip->GetOfferCount(); ++offer)
	{
		const uint32_t y = HudLayout::kOfferTop + HudLayout::kOfferHeight * (offer - 1);
		painter.DrawImage(resources.m_uiHudSupplyshipOffercard, left, static_cast<int>(y));
		// The description is data: it goes in as text, never as a format.
		// The longest ones only fit the card in the smaller font.
		const std::string description = spShip->GetOfferDescription(offer);
		painter.DrawText(PickFittingFont(painter, {resources.m_uiFontLarge, resources.m_uiFontMedium}, description, textRoom),
		                 description, textLeft, static_cast<int>(y + 7), false, kOfferBlue);
		DrawResourceList(y, spShip->GetOffer(offer)->m_Cost);
	}
}

void CIsometricView::DrawResourceList(uint32_t y, const ResourceAmounts& price)
{
	uint32_t slot = 1;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		if (price[resource] == 0)
			continue;
		const bool bAffordable =
		    m_PlayerTeam.GetAvailableAmount(static_cast<EResourceType>(resource)) >= price[resource];
		DrawResourceAmount(slot, GetResourceIcon(GetResources(), resource), price[resource], y, bAffordable);
		++slot;
	}
}

void CIsometricView::DrawResourceAmount(uint32_t slot, uint32_t icon, uint32_t amount, uint32_t y, bool bAffordable)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr || slot < 1 || slot > HudLayout::kMaxPriceEntries)
		return;
	const GameResources& resources = GetResources();
	const int x = static_cast<int>(m_uiScreenWidth - HudLayout::kOfferTextLeft + HudLayout::kPriceStep * (slot - 1));
	pPainter->DrawImage(icon, x, static_cast<int>(y + 34));
	// The amount ends before the next entry's icon, or inside the card for
	// the last entry: a wide amount moves closer to its own icon and, when
	// that is not enough, takes the smaller font.
	const int roomEnd = slot < HudLayout::kMaxPriceEntries
	                        ? x + static_cast<int>(HudLayout::kPriceStep) - 2
	                        : static_cast<int>(m_uiScreenWidth - HudLayout::kOfferCardMargin);
	const std::string text = std::to_string(amount);
	uint32_t font = resources.m_uiFontMedium;
	int textX = x + static_cast<int>(HudLayout::kPriceAmountNearest);
	for (const uint32_t candidate : {resources.m_uiFontLarge, resources.m_uiFontMedium})
	{
		const int start = std::min(x + static_cast<int>(HudLayout::kPriceAmountOffset),
		                           roomEnd - MeasureTextWidth(*pPainter, candidate, text));
		if (start >= x + static_cast<int>(HudLayout::kPriceAmountNearest))
		{
			font = candidate;
			textX = start;
			break;
		}
	}
	pPainter->DrawText(font, text, textX, static_cast<int>(y + 36), false, bAffordable ? kOfferBlue : kRed);
}

bool CIsometricView::HandleSupplyOfferClick()
{
	const std::shared_ptr<CSupplyShip> spShip = m_GameLogic.GetSupplyShip();
	if (!AreOffersShown(m_GameLogic.GetSupplyShipState()) || !spShip)
		return false;
	uint32_t offer = 0;
	if (!GetSupplyOfferAt(m_uiMouseX, m_uiMouseY, m_uiScreenWidth, spShip->GetOfferCount(), offer))
		return false;
	// A refused trade has told the player why and keeps its offer.
	if (m_GameLogic.ExecuteSupplyShipTrade(offer + 1, m_PlayerTeam))
	{
		spShip->RemoveOffer(offer + 1);
		if (PlayerStats* pStats = m_PlayerTeam.GetStats())
			++(*pStats)[ePlayerStatSupplyShipTrades];
	}
	return true;
}
