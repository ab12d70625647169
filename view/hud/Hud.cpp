// The heads-up display over the world: the top and bottom bars, the pause
// and play buttons, the top buttons with the count of units in combat, the
// supply ship, the power core and the seven resource counters with their
// labels, the build cards in build mode and the selection's panel. It only
// draws; the releases on it are handled with the other mouse input.
#include <allegro5/allegro_primitives.h>

#include <string>

#include "engine/KelvraEngine.h"
#include "view/DrawingHelpers.h"
#include "view/IsometricView.h"
#include "view/hud/HudIcons.h"
#include "view/hud/HudRules.h"
#include "view/resources/GameResources.h"

namespace
{
constexpr ColourRGB kBarGrey{39, 39, 39};
constexpr ColourRGB kWhite{255, 255, 255};
constexpr ColourRGB kLabelBlue{157, 198, 241};
constexpr ColourRGB kRed{255, 0, 0};

const char* const kCounterNames[HudLayout::kCounterSlotCount] = {
    "Powercore", "Biomass", "Dirt", "Sand", "Ice", "Stone", "Mineral", "Rare Mineral",
};

int ToInt(uint32_t value)
{
	return static_cast<int>(value);
}

// The image with its centre at (x, y), the halves of its size truncated.
void DrawImageCentred(CKelvraEngine& engine, uint32_t handle, uint32_t x, uint32_t y)
{
	ALLEGRO_BITMAP* pBitmap = FindBitmap(engine, handle);
	if (pBitmap == nullptr)
		return;
	engine.DrawImage(handle, ToInt(x) - al_get_bitmap_width(pBitmap) / 2, ToInt(y) - al_get_bitmap_height(pBitmap) / 2);
}
}

void CIsometricView::DrawHud()
{
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return;
	CKelvraEngine& engine = *pEngine;
	const GameResources& resources = GetResources();
	const uint32_t W = m_uiScreenWidth;
	const uint32_t H = m_uiScreenHeight;
	const uint32_t R = m_Layout.m_uiHudResourcesX;
	const uint32_t tx = m_Layout.m_uiHudTopButtonsX;

	engine.DrawRectangle(0, 0, ToInt(W), ToInt(HudLayout::kBarHeight), 0, true, kBarGrey, 100);
	engine.DrawRectangle(0, ToInt(H) - ToInt(HudLayout::kBarHeight), ToInt(W), ToInt(H), 0, true, kBarGrey, 100);
	DrawImageIfPresent(engine, resources.m_uiHudFrameGamesstatebuttons, 4, 0);
	DrawImageIfPresent(engine, resources.m_uiHudFrameSupplyship, ToInt(W) - ToInt(HudLayout::kSupplyPanelWidth), 0);
	DrawImageIfPresent(engine, resources.m_uiHudFrameTopbuttons, ToInt(tx), 0);
	DrawImageIfPresent(engine, resources.m_uiHudFrameResources, ToInt(R), ToInt(m_Layout.m_uiHudResourcesY));

	DrawImageIfPresent(engine,
	                   m_bPaused ? resources.m_uiHudMainButtonPauseActiveAnim : resources.m_uiHudMainButtonPauseInactive,
	                   9, 11);
	DrawImageIfPresent(engine,
	                   m_bPaused ? resources.m_uiHudMainButtonUnpausedInactive : resources.m_uiHudMainButtonUnpausedActive,
	                   59, 11);

	// The badge sits on the button that selects the next unit in combat.
	if (m_uiBusyUnitCount > 0)
	{
		al_draw_filled_circle(static_cast<float>(tx + 105), 15.0f, 10.0f, al_map_rgb(255, 0, 0));
		DrawTextIfPresent(engine, resources.m_uiFontMedium, std::to_string(m_uiBusyUnitCount), ToInt(tx + 105), 9, true,
		                  kWhite);
	}

	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		const EResourceType type = static_cast<EResourceType>(resource);
		const uint32_t amount = m_PlayerTeam.GetSettledAmount(type);
		const uint32_t percent = GetResourceFillPercent(amount, m_GameLogic.GetStorageCapacity(type));
		DrawResourceCounter(GetResourceIcon(resources, resource), amount, percent,
		                    R + HudLayout::kCounterSlotWidth * (resource + 1));
	}

	uint32_t slot = 0;
	if (GetHoveredCounterSlot(m_uiMouseX, m_uiMouseY, R, H, slot))
	{
		// The widest label is moved left so that it stays on the display.
		const bool bWide = slot == HudLayout::kCounterSlotCount - 1;
		const uint32_t centreX = bWide ? R + 317 : R + HudLayout::kCounterSlotWidth * slot + 31;
		DrawImageCentred(engine, bWide ? resources.m_uiHudIconLabelrm : resources.m_uiHudIconLabel, centreX, H - 90);
		DrawTextIfPresent(engine, resources.m_uiFontMedium, kCounterNames[slot], ToInt(centreX), ToInt(H) - 96, true,
		                  kLabelBlue);
	}

	DrawSupplyShip(engine);

	if (m_bBuildMode)
		DrawHudBuildCards();

	DrawImageIfPresent(engine,
	                   m_EventLog.GetAlarmCooldown() > 0 ? resources.m_uiHudIconPowercoreWarningAnim
	                                                     : resources.m_uiHudIconPowercore,
	                   ToInt(R) + 18, ToInt(H) - 62);
	const CWorldBlock* pCore = m_GameLogic.GetPowerCoreBlock();
	const uint32_t integrity = pCore != nullptr && pCore->GetType() == eBlockPowerCore ? pCore->GetIntegrity() : 0;
	DrawTextIfPresent(engine, resources.m_uiFontLarge, std::to_string(integrity) + "%", ToInt(R) + 30, ToInt(H) - 34, true,
	                  kWhite);

	if (m_SelectedGroup.GetCount() == 1)
		DrawHudSingleUnitPanel();
	else if (m_SelectedGroup.GetCount() >= 2)
		DrawHudGroupPanel();
}

void CIsometricView::DrawResourceCounter(uint32_t icon, uint32_t amount, uint32_t percent, uint32_t x)
{
	CKelvraEngine* pEngine = GetDrawingEngine();
	if (pEngine == nullptr)
		return;
	const GameResources& resources = GetResources();
	const uint32_t H = m_uiScreenHeight;
	DrawImageIfPresent(*pEngine, icon, ToInt(x) + 18, ToInt(H) - 62);
	const CounterTextLayout layout = GetCounterTextLayout(amount, H);
	DrawTextIfPresent(*pEngine, layout.bLargeFont ? resources.m_uiFontLarge : resources.m_uiFontMedium,
	                  std::to_string(amount), ToInt(x) + 30, ToInt(layout.uiAmountY), true, kWhite);
	DrawTextIfPresent(*pEngine, resources.m_uiFontMedium, std::to_string(percent) + "%", ToInt(x) + 30,
	                  ToInt(layout.uiPercentY), true, GetFillPercentColour(percent, m_uiTickCycle));
}
