// The supply ship's panel: its status picture and, while it is docked or
// leaving, the offers of its visit with their prices; a release on an
// offer's buy strip trades it through the rules object.
#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/IsometricView.h"
#include "view/hud/HudIcons.h"
#include "view/hud/HudRules.h"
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

void CIsometricView::DrawSupplyShip(CKelvraEngine& engine)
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
	DrawImageIfPresent(engine, picture, left, 0);

	const std::shared_ptr<CSupplyShip> spShip = m_GameLogic.GetSupplyShip();
	if (!AreOffersShown(state) || !spShip)
		return;
	for (uint32_t offer = 1; offer <= spShip->GetOfferCount(); ++offer)
	{
		const uint32_t y = HudLayout::kOfferTop + HudLayout::kOfferHeight * (offer - 1);
		DrawImageIfPresent(engine, resources.m_uiHudSupplyshipOffercard, left, static_cast<int>(y));
		// The description is data: it goes in as text, never as a format.
		DrawTextIfPresent(engine, resources.m_uiFontLarge, spShip->GetOfferDescription(offer),
		                  static_cast<int>(m_uiScreenWidth - HudLayout::kOfferTextLeft), static_cast<int>(y + 7), false,
		                  kOfferBlue);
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
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr || slot < 1 || slot > HudLayout::kMaxPriceEntries)
		return;
	const int x = static_cast<int>(m_uiScreenWidth - HudLayout::kOfferTextLeft + HudLayout::kPriceStep * (slot - 1));
	DrawImageIfPresent(*pEngine, icon, x, static_cast<int>(y + 34));
	DrawTextIfPresent(*pEngine, GetResources().m_uiFontLarge, std::to_string(amount), x + 30, static_cast<int>(y + 36),
	                  false, bAffordable ? kOfferBlue : kRed);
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
