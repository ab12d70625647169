// The panel beside the pointer while Shift is held: what lies under it.
#include <algorithm>

#include "view/DrawingHelpers.h"
#include "view/IsometricView.h"
#include "view/hud/HudRules.h"
#include "view/panels/PanelColours.h"
#include "view/panels/TextFit.h"
#include "view/panels/UnitPanelLayout.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"
#include "world/BlockTypes.h"
#include "world/WorldSprites.h"
#include "world/rules/SupplyShip.h"

namespace
{
// The lines are laid out on rows 15 pixels apart, the first 4 below the
// pointer.
constexpr int32_t kLineStep = 15;
constexpr int32_t kFirstLineBelowPointer = 4;
// The box is wide for a world block and for an object that has a sprite.
constexpr int32_t kWideBox = 270;
constexpr int32_t kNarrowBox = 220;
constexpr ColourRGB kLabelWhite = PanelColours::kNearWhite;
// The box starts 20 pixels right of the pointer and ends 23 below the top
// of its last line; texts start 4 pixels inside it.
constexpr int32_t kBoxOffset = 20;
constexpr int32_t kBoxBottomBelowLastLine = 23;
constexpr int32_t kTextMargin = 4;

// The resources in the order the panel lists them: ice before sand.
struct YieldLabel
{
	EResourceType eResource;
	const char* pszLabel;
};
// A new resource type needs an entry here. The array would still compile without one, but its last
// element would be filled with zeros and have a null label.
constexpr YieldLabel kYieldOrder[kResourceTypeCount] = {
    {eResourceBiomass, "Biomass"}, {eResourceDirt, "Dirt"},         {eResourceIce, "Ice"},
    {eResourceSand, "Sand"},       {eResourceStone, "Stone"},       {eResourceMinerals, "Minerals"},
    {eResourceRareMinerals, "Rare minerals"},
};

// The lines moved onto rows the step apart, where the font's lines and the
// gap between them need more than the rows they were laid out on.
std::vector<InfoPanelLine> SpreadRows(const std::vector<InfoPanelLine>& lines, int32_t firstRowY, int32_t step)
{
	std::vector<InfoPanelLine> spread = lines;
	if (step == kLineStep)
		return spread;
	for (InfoPanelLine& line : spread)
	{
		const int32_t below = line.m_iY - firstRowY;
		line.m_iY = firstRowY + below / kLineStep * step + below % kLineStep;
	}
	return spread;
}

// Level 3 reads "3 |###--|". A level above 5 fills all five marks, and only the number tells it
// apart from 5.
std::string LevelBar(uint32_t level)
{
	std::string bar = std::to_string(level) + " |";
	for (uint32_t i = 1; i <= 5; ++i)
		bar += level >= i ? '#' : '-';
	return bar + "|";
}

std::string OfTotal(uint32_t value, uint32_t total)
{
	return std::to_string(value) + " / " + std::to_string(total);
}
}

// Appends to the lines already there, one row for each resource that can be yielded, from firstY
// downwards without gaps. The maximum alone decides: a resource with a minimum of 0 is still
// listed, as in "0 - 4". If no resource qualifies, a grey "Nothing" takes the first row.
void CIsometricView::AddYieldLines(int32_t labelX, int32_t valueX, const ResourceAmounts& minimum,
                                   const ResourceAmounts& maximum, int32_t firstY,
                                   std::vector<InfoPanelLine>& lines) const
{
	int32_t y = firstY;
	bool bAny = false;
	for (const YieldLabel& entry : kYieldOrder)
	{
		if (maximum[entry.eResource] == 0)
			continue;
		lines.emplace_back(false, entry.pszLabel, labelX, y, kLabelWhite);
		lines.emplace_back(false,
		                   std::to_string(minimum[entry.eResource]) + " - " + std::to_string(maximum[entry.eResource]),
		                   valueX, y, kLabelWhite);
		y += kLineStep;
		bAny = true;
	}
	if (!bAny)
		lines.emplace_back(false, "Nothing", labelX, firstY, PanelColours::kGrey);
}

// Picks one subject in a fixed order: a unit one level below the view layer, then, where the
// hovered block is empty, the object on the block beneath it, and otherwise the hovered block
// itself. An empty result means that there is nothing to show, and no box is drawn. Positions are
// relative to the pointer as if the box had all the room it needs; DrawInformationPanelLines
// shifts them afterwards.
std::vector<InfoPanelLine> CIsometricView::BuildInformationPanelLines(int32_t& boxWidth) const
{
	std::vector<InfoPanelLine> lines;
	boxWidth = kNarrowBox;
	const int32_t mx = static_cast<int32_t>(m_uiMouseX);
	const int32_t my = static_cast<int32_t>(m_uiMouseY);
	// The 24 is the box offset of 20 plus the text margin of 4, so a change to either constant has
	// to be made here too.
	const int32_t labelX = mx + 24;
	const int32_t valueX = mx + 140;
	// Turns a row number into pixels: row 2 is 4 + 30 = 34 below the pointer. Callers leave out a
	// number to get a blank row.
	const auto lineY = [my](int32_t k) { return my + kFirstLineBelowPointer + kLineStep * k; };
	const auto label = [&](int32_t k, const std::string& text, ColourRGB colour = kLabelWhite) {
		lines.emplace_back(false, text, labelX, lineY(k), colour);
	};
	const auto value = [&](int32_t k, const std::string& text, ColourRGB colour = kLabelWhite) {
		lines.emplace_back(false, text, valueX, lineY(k), colour);
	};
	const auto yesNo = [&](int32_t k, const char* pszLabel, bool bYes) {
		label(k, pszLabel);
		value(k, bYes ? "Yes" : "No", bYes ? kLabelWhite : PanelColours::kGrey);
	};

	std::shared_ptr<ICharacterEntity> spUnit;
	// The layer is unsigned, so on layer 0 the subtraction would wrap round; there is no level
	// below it to search anyway.
	if (m_uiViewLayer > 0)
		m_EntityManager.GetEntity(EntityPos(m_uiHoverColumn, m_uiHoverRow, m_uiViewLayer - 1), spUnit);
	// A unit that is neither the player's nor stationary is not reported. The panel then goes on
	// to the block or object as if no unit were there.
	if (spUnit && (spUnit->IsPlayerControlled() || spUnit->IsStationary()))
	{
		const bool bBlink = m_uiTickCycle <= 5;
		EntityStats& stats = spUnit->GetStats();
		const auto lowColour = [bBlink](uint32_t current, uint32_t maximum) {
			// The test for a maximum of 0 comes first to avoid the division. 30 of 100 counts as
			// low, 31 does not. A low value is red only in tick cycles 0 to 5, which makes it
			// blink.
			const bool bLow = maximum != 0 && static_cast<double>(current) / maximum <= 0.3;
			return bLow && bBlink ? PanelColours::kLightRed : kLabelWhite;
		};
		if (spUnit->IsPlayerControlled())
			label(0, "Friendly Unit", PanelColours::kPaleBlue);
		else
			label(0, "Hostile Unit", PanelColours::kLightRed);
		label(1, "Name");
		value(1, spUnit->GetName());
		label(2, "Level");
		value(2, LevelBar(stats.m_uiLevel));
		label(3, "Health");
		value(3, OfTotal(stats.m_uiCurrentHealth, stats.m_uiLevelHealth),
		      lowColour(stats.m_uiCurrentHealth, stats.m_uiLevelHealth));
		label(4, "Energy");
		value(4, OfTotal(stats.m_uiCurrentEnergy, stats.m_uiLevelEnergy),
		      lowColour(stats.m_uiCurrentEnergy, stats.m_uiLevelEnergy));
		label(5, "Defense");
		value(5, std::to_string(stats.m_uiLevelDefense) + " %");
		label(6, "XP");
		// A unit on level 2 is shown against 200 points. From kMaxUnitLevel on, the total reads 0.
		value(6, OfTotal(stats.m_uiExperience, stats.m_uiLevel >= kMaxUnitLevel ? 0 : stats.m_uiLevel * 100));
		const WeaponTypeDefinition& weapon = spUnit->GetWeapon();
		// Decides both the icon and the magazine row. The validity test also keeps an unknown type
		// from reaching the icon lookup.
		const bool bArmed = weapon.m_eType != eWeaponUnarmed && IsValidWeaponType(weapon.m_eType);
		// The icon and the text that stands in for it share one centre and one row. Row 8 stays
		// free below them.
		if (bArmed)
			lines.push_back(InfoPanelLine::InitBlank(GetWeaponTypeIcon(weapon.m_eType, GetResources()), mx + 134,
			                                         lineY(7)));
		else
			lines.emplace_back(true, " - No weapon - ", mx + 134, lineY(7), PanelColours::kGrey);
		label(9, weapon.m_strName);
		label(10, "Magazine");
		// An armed unit with no rounds loaded is shown as reloading, not as "0 / n".
		if (!bArmed)
			value(10, "N/A", PanelColours::kGrey);
		else if (weapon.m_uiRoundsLoaded == 0)
			value(10, "Reloading...", PanelColours::kGrey);
		else
			value(10, OfTotal(weapon.m_uiRoundsLoaded, weapon.m_uiMagazineSize));
		return lines;
	}

	if (m_pHoveredBlock == nullptr)
		return lines;
	if (m_pHoveredBlock->IsEmpty())
	{
		// An object belongs to the block it stands on, so an empty cell on layer 5 is described by
		// the sprite of the block on layer 4. On layer 0 there is no such block and the panel
		// stays away.
		const CWorldBlock* pBelow =
		    m_uiViewLayer > 0 ? m_WorldMap.GetBlockAt(m_uiViewLayer - 1, m_uiHoverColumn, m_uiHoverRow) : nullptr;
		if (pBelow == nullptr)
			return lines;
		const EWorldSprites sprite = pBelow->GetSprite();
		label(0, "World object", PanelColours::kPaleBlue);
		if (sprite != eSpriteNone)
			boxWidth = kWideBox;
		label(1, "Type");
		if (sprite == eSpriteNone)
			value(1, "Nothing", PanelColours::kGrey);
		else
			value(1, GetWorldSpriteName(sprite));
		yesNo(2, "Destroyed", IsDestroyedSprite(sprite));
		yesNo(3, "Emits light", IsLightEmittingSprite(sprite));
		yesNo(4, "Blocking", IsBlockingSprite(sprite));
		// Needs both tests, as a see-through object can be blocking and yet leave the line of
		// sight open.
		yesNo(5, "Blocks LoS", IsBlockingSprite(sprite) && !IsSeeThroughSprite(sprite));
		yesNo(6, "Half height", IsHalfHeightSprite(sprite));
		yesNo(7, "Explosive", IsExplosiveSprite(sprite));
		const bool bCollectable = IsCollectableObjectType(sprite);
		yesNo(8, "Collectable", bCollectable);
		if (bCollectable)
		{
			label(10, "Yields", PanelColours::kGrey);
			// A loot box shows question marks instead of a range, so the panel does not tell what
			// is inside.
			if (sprite == eSpriteLootBox)
				label(11, "????");
			else
			{
				ResourceAmounts minimum;
				ResourceAmounts maximum;
				GetSpriteYieldRange(sprite, minimum, maximum);
				AddYieldLines(labelX, valueX, minimum, maximum, lineY(11), lines);
			}
		}
		return lines;
	}

	// From here on the hovered block is known to be solid, and the wide box applies whatever its
	// type.
	const EBlockType type = m_pHoveredBlock->GetType();
	boxWidth = kWideBox;
	label(0, "World block", PanelColours::kPaleBlue);
	label(1, "Type");
	value(1, GetBlockTypeName(type));
	label(2, "Integrity");
	value(2, std::to_string(m_pHoveredBlock->GetIntegrity()) + " %");
	label(4, "Drops", PanelColours::kGrey);
	ResourceAmounts minimum;
	ResourceAmounts maximum;
	GetBlockYieldRange(type, minimum, maximum);
	AddYieldLines(labelX, valueX, minimum, maximum, lineY(5), lines);
	return lines;
}

// The lines are built anew on each call with Shift held, so they follow the pointer and the
// current values.
void CIsometricView::DrawHoverInformationPanel()
{
	if (!m_bShiftHeld)
		return;
	int32_t boxWidth = kNarrowBox;
	const std::vector<InfoPanelLine> lines = BuildInformationPanelLines(boxWidth);
	DrawInformationPanelLines(lines, boxWidth);
}

// The order of the steps matters. The rows are spread first, as the height depends on them. The
// width must be final before the left edge is clamped, and the left edge before the limits are
// asked for, since these depend on which HUD frames the box lies under or over. Only then can the
// top be clamped.
void CIsometricView::DrawInformationPanelLines(const std::vector<InfoPanelLine>& rowLines, int32_t boxWidth)
{
	if (rowLines.empty())
		return;
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const uint32_t font = GetResources().m_uiFontSmall;
	const int32_t mx = static_cast<int32_t>(m_uiMouseX);
	const int32_t my = static_cast<int32_t>(m_uiMouseY);
	// The first row passed here must be the y that lineY gives to row 0 in
	// BuildInformationPanelLines. With another value the lines would be assigned to the wrong
	// rows.
	const std::vector<InfoPanelLine> lines =
	    SpreadRows(rowLines, my + kFirstLineBelowPointer, MeasureLineStep(*pPainter, font, kLineStep));
	// The box grows to its widest text; the texts keep their margin from
	// its left edge on its right.
	int32_t left = mx + kBoxOffset;
	int32_t width = boxWidth;
	for (const InfoPanelLine& line : lines)
	{
		// Images do not widen the box; only texts are measured.
		if (line.m_uiImage != 0)
			continue;
		const int32_t textWidth = MeasureTextWidth(*pPainter, font, line.m_strText);
		// With the pointer at x 100 the box starts at 120 and values start at 240. A value 180
		// pixels wide then ends at 420, and the box needs 420 + 4 - 120 = 304 pixels instead of
		// 270.
		const int32_t right = line.m_bCentred ? line.m_iX + (textWidth + 1) / 2 : line.m_iX + textWidth;
		width = std::max(width, right + kTextMargin - left);
	}
	// Moved as little as it takes to stay on the display and clear of the
	// HUD that is drawn over it.
	const int32_t height = lines.back().m_iY + kBoxBottomBelowLastLine - my;
	left = ClampSpan(left, width, 0, static_cast<int32_t>(m_uiScreenWidth));
	int32_t topLimit = 0;
	int32_t bottomLimit = 0;
	GetInformationPanelLimits(left, left + width, topLimit, bottomLimit);
	const int32_t top = ClampSpan(my, height, topLimit, bottomLimit);
	// The lines were placed for a box at the pointer. Adding the distance the box was moved keeps
	// them in the same place inside it.
	const int32_t shiftX = left - (mx + kBoxOffset);
	const int32_t shiftY = top - my;
	pPainter->FillRectangle(left, top, left + width, top + height, PanelColours::kBlack, 0.6f);
	for (const InfoPanelLine& line : lines)
	{
		if (line.m_uiImage != 0)
			pPainter->DrawImageScaled(line.m_uiImage, line.m_iX + shiftX, line.m_iY + shiftY, 0.25f, true);
		else
			pPainter->DrawText(font, line.m_strText, line.m_iX + shiftX, line.m_iY + shiftY, line.m_bCentred,
			                   line.GetColour());
	}
}

// Starts with the room between the two HUD bars and narrows it for each frame that overlaps the
// span from left to right. Frames at the top can only lower topLimit, and the others can only
// raise bottomLimit, so the order in which they are looked at does not change the result.
void CIsometricView::GetInformationPanelLimits(int32_t left, int32_t right, int32_t& topLimit,
                                               int32_t& bottomLimit)
{
	const int32_t W = static_cast<int32_t>(m_uiScreenWidth);
	const int32_t H = static_cast<int32_t>(m_uiScreenHeight);
	topLimit = static_cast<int32_t>(HudLayout::kBarHeight);
	bottomLimit = H - static_cast<int32_t>(HudLayout::kBarHeight);
	CKelvraEngine* pEngine = GetDrawingEngine();
	// Besides the bars, the frames that reach further into the display push
	// the panel away where it lies across them.
	const auto frame = [&](uint32_t image, int32_t x, int32_t y, bool bFromTop) {
		// A frame without a bitmap takes no room. Spans that merely touch do not overlap: a frame
		// at x 4 that is 200 wide ends at 204 and does not affect a box whose left edge is 204.
		ALLEGRO_BITMAP* pBitmap = pEngine != nullptr ? FindBitmap(*pEngine, image) : nullptr;
		if (pBitmap == nullptr || right <= x || x + al_get_bitmap_width(pBitmap) <= left)
			return;
		if (bFromTop)
			topLimit = std::max(topLimit, y + al_get_bitmap_height(pBitmap));
		else
			bottomLimit = std::min(bottomLimit, y);
	};
	const GameResources& resources = GetResources();
	frame(resources.m_uiHudFrameGamesstatebuttons, 4, 0, true);
	frame(resources.m_uiHudFrameTopbuttons, static_cast<int32_t>(m_Layout.m_uiHudTopButtonsX), 0, true);
	frame(resources.m_uiHudFrameSupplyship, W - static_cast<int32_t>(HudLayout::kSupplyPanelWidth), 0, true);
	// The offer cards count only in these two states and with a ship present. They are stacked
	// downwards, so the last card pushes the panel furthest.
	const uint32_t state = m_GameLogic.GetSupplyShipState();
	const std::shared_ptr<CSupplyShip> spShip = m_GameLogic.GetSupplyShip();
	if ((state == CGameLogic::eSupplyShipDocked || state == CGameLogic::eSupplyShipLeaving) && spShip)
		for (uint32_t offer = 0; offer < spShip->GetOfferCount(); ++offer)
			frame(resources.m_uiHudSupplyshipOffercard, W - static_cast<int32_t>(HudLayout::kSupplyPanelWidth),
			      static_cast<int32_t>(HudLayout::kOfferTop + HudLayout::kOfferHeight * offer), true);
	const uint32_t R = m_Layout.m_uiHudResourcesX;
	frame(resources.m_uiHudFrameResources, static_cast<int32_t>(R), static_cast<int32_t>(m_Layout.m_uiHudResourcesY),
	      false);
	HudCounterLabel label;
	// The label is given by its centre, but frame expects the top left corner. The bitmap is
	// therefore looked up here as well, to take off half its size.
	if (GetHudCounterLabel(m_uiMouseX, m_uiMouseY, R, m_uiScreenHeight, label))
	{
		const uint32_t image = label.bWide ? resources.m_uiHudIconLabelrm : resources.m_uiHudIconLabel;
		if (ALLEGRO_BITMAP* pLabel = pEngine != nullptr ? FindBitmap(*pEngine, image) : nullptr)
			frame(image, static_cast<int32_t>(label.uiCentreX) - al_get_bitmap_width(pLabel) / 2,
			      static_cast<int32_t>(label.uiCentreY) - al_get_bitmap_height(pLabel) / 2, false);
	}
	const size_t selected = m_SelectedGroup.GetCount();
	if (selected == 0)
		return;
	// One selected unit has its own frame, two to four share the frame with one row, and five or
	// more get the one with two rows.
	if (selected == 1)
		frame(resources.m_uiHudFrameUnitstatsSingleselected, 4, H - 63, false);
	else
		frame(selected > 4 ? resources.m_uiHudFrameUnitstatsMultiselected2row
		                   : resources.m_uiHudFrameUnitstatsMultiselected1row,
		      4, GetGroupPanelTop(selected, m_uiScreenHeight), false);
	// The buttons count only while something is selected; without a selection the method has
	// already returned.
	for (uint32_t k = 0; k < kUnitPanelButtonCount; ++k)
		frame(resources.m_uiHudMainButtonBackground, static_cast<int32_t>(GetUnitPanelButtonX(k)),
		      H - static_cast<int32_t>(kUnitPanelButtonsFromBottom), false);
}
