// The strip of build cards along the left edge while build mode is on.
#include "engine/KelvraLog.h"
#include "view/IsometricView.h"
#include "view/panels/PanelColours.h"
#include "view/panels/ResourceIcons.h"
#include "view/resources/GameResources.h"
#include "world/BuildItems.h"

namespace
{
// Distance from the top of one card to the next: around a selected card at y0 the others stand at
// y0 - 170, y0 - 85, y0 + 85 and y0 + 170.
constexpr int32_t kCardStep = 85;
constexpr int32_t kCardX = 11;
constexpr int32_t kPictureX = 17;
constexpr float kCardTint = 0.9f;

// The pictures of the block items 0 to 12.
constexpr EBlockType kBlockItemPictures[] = {
    eBlockDirt,  eBlockSand,          eBlockSandStone, eBlockSnow,        eBlockStone,
    eBlockBase,  eBlockHumanBase,     eBlockHumanBrick, eBlockGlass,      eBlockMiniPowerCore,
    eBlockBase2, eBlockPureMinerals,  eBlockPureRareMinerals,
};
// Also the number of the first object item, and so what is taken off an item to index the object
// table.
constexpr uint32_t kBlockItemCount = sizeof(kBlockItemPictures) / sizeof(kBlockItemPictures[0]);

// The world sprites of the object items 13 to 40; the Time Orb (16) shows
// the dial of the moment instead.
constexpr uint32_t kObjectItemPictures[] = {
    60,  61,  17,  0,   21,  131, 132, 85,  168, 173, 178, 183, 188, 193,
    198, 203, 62,  55,  56,  67,  68,  69,  18,  19,  20,  206, 207, 208,
};
// 13 block pictures and 28 object sprites make 41 entries. A structure type added without a
// picture stops the build here, but the order of the entries is not checked: it must follow the
// item numbers.
static_assert(kBlockItemCount + sizeof(kObjectItemPictures) / sizeof(kObjectItemPictures[0]) == kStructureTypeCount);
}

void CIsometricView::SelectPreviousBuildItem()
{
	// The selection stops at item 0 instead of going round; an unsigned decrement there would wrap
	// to a huge number.
	if (m_bBuildMode && m_uiBuildType > 0)
		--m_uiBuildType;
}

void CIsometricView::SelectNextBuildItem()
{
	if (m_bBuildMode && m_uiBuildType < eStructureLast)
		++m_uiBuildType;
}

void CIsometricView::DrawBuildCards()
{
	if (!m_bBuildMode)
		return;
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	// Limits only what is drawn; m_uiBuildType itself keeps its value.
	const uint32_t item = m_uiBuildType > eStructureLast ? static_cast<uint32_t>(eStructureLast) : m_uiBuildType;
	const int32_t y0 = static_cast<int32_t>(m_Layout.m_uiHudBuildCardsY);
	DrawBuildCard(item, y0, true);
	// The tests before the subtractions keep the unsigned item from wrapping near the start of the
	// list. With item 1 selected, only card 0 is drawn above it, at y0 - 85.
	if (item >= 2)
		DrawBuildCard(item - 2, y0 - 2 * kCardStep, false);
	if (item >= 1)
		DrawBuildCard(item - 1, y0 - kCardStep, false);
	if (item + 1 <= eStructureLast)
		DrawBuildCard(item + 1, y0 + kCardStep, false);
	if (item + 2 <= eStructureLast)
		DrawBuildCard(item + 2, y0 + 2 * kCardStep, false);
	const GameResources& resources = GetResources();
	// An arrow is left out at the end of the list where SelectPreviousBuildItem or
	// SelectNextBuildItem would no longer move.
	if (item != 0)
		pPainter->DrawImage(resources.m_uiHudBuildoptionsBuildcardArrowup, 110, y0 - 27, IPanelPainter::eAnchorTopLeft,
		                    kCardTint);
	if (item != eStructureLast)
		pPainter->DrawImage(resources.m_uiHudBuildoptionsBuildcardArrowdown, 110, y0 + kCardStep,
		                    IPanelPainter::eAnchorTopLeft, kCardTint);
}

void CIsometricView::DrawBuildCard(uint32_t item, int32_t y, bool bSelected)
{
	IPanelPainter* pPainter = GetPanelPainter();
	// The upper limit on the item also keeps the lookups in the two picture tables within bounds.
	if (pPainter == nullptr || item > eStructureLast)
		return;
	const GameResources& resources = GetResources();
	pPainter->DrawImage(bSelected ? resources.m_uiHudBuildoptionsBuildcardSelected
	                              : resources.m_uiHudBuildoptionsBuildcard,
	                    kCardX, y, IPanelPainter::eAnchorTopLeft, kCardTint);
	if (item < kBlockItemCount)
		DrawTile(kBlockItemPictures[item], kPictureX, y + 6, true, true, true, false, false, false, false, true, true,
		         0, 255, false, false, false, false, 1.0f);
	else
	{
		// Item 20, for example, reads entry 20 - 13 = 7, which is sprite 85.
		uint32_t sprite = kObjectItemPictures[item - kBlockItemCount];
		// The Time Orb's table entry, 0, only holds its place so that the later items keep their
		// positions; the sprite is asked for on each draw, so the card follows the day and night
		// cycle.
		if (item == eStructureTimeOrb)
			sprite = m_GameLogic.GetDayNightDialSprite();
		DrawEntityGraphic(GetDrawingEngine(), sprite, kPictureX, y + 46, false, 1.0f, 255);
	}
	if (bSelected)
	{
		const EStructureType structure = static_cast<EStructureType>(item);
		DrawBuildCardCosts(GetBuildItemName(structure), GetStructureBuildCost(structure), y);
	}
}

void CIsometricView::DrawBuildCardCosts(const std::string& name, const ResourceAmounts& price, int32_t y)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	pPainter->DrawText(GetResources().m_uiFontMedium, name, 87, y + 8, false, PanelColours::kBlue);
	// Counts only the resources that cost something, so the costs close up without gaps: if just
	// the second and fourth resources have a price, they become portions 1 and 2.
	uint32_t portion = 1;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		if (price[resource] == 0)
			continue;
		const bool bAffordable =
		    m_PlayerTeam.GetAvailableAmount(static_cast<EResourceType>(resource)) >= price[resource];
		DrawBuildCardCostPortion(portion, GetResourceIcon(GetResources(), resource), price[resource], bAffordable, y);
		++portion;
	}
}

void CIsometricView::DrawBuildCardCostPortion(uint32_t portion, uint32_t icon, uint32_t amount, bool bAffordable,
                                              int32_t y)
{
	// The card has room for two columns of two costs. A fifth cost is logged on every draw and
	// left out, while the first four still appear.
	if (portion == 0 || portion > 4)
	{
		CKelvraLog::GetInstance()->Error(
		    "More than four costs portions passed to DrawBuildCardCostPortion which is not supported");
		return;
	}
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	// Portions fill the left column first, then the right: 1 and 2 stand at x 87, 3 and 4 at x
	// 153, with the odd ones in the upper row at y + 30 and the even ones at y + 54.
	const int32_t x = portion <= 2 ? 87 : 153;
	const int32_t row = (portion % 2) == 1 ? y + 30 : y + 54;
	pPainter->DrawImage(icon, x, row);
	pPainter->DrawText(GetResources().m_uiFontLarge, std::to_string(amount), x + 30, row, false,
	                   bAffordable ? PanelColours::kBlue : PanelColours::kRed);
}
