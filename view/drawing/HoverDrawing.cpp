// The hover box under the mouse, the preview of the order modes, and the
// silos' fill pictures.
#include "engine/KelvraLog.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

namespace
{
// A null block is neither empty nor solid: this test and IsSolidBlock both answer false for it, so
// a position outside the world fails whichever question is asked.
bool IsEmptyBlock(const CWorldBlock* pBlock)
{
	return pBlock != nullptr && pBlock->IsEmpty();
}

bool IsSolidBlock(const CWorldBlock* pBlock)
{
	return pBlock != nullptr && !pBlock->IsEmpty();
}
}

// Draws the back half of the hover box in the plain hover mode. It steps aside under the same
// conditions that make DrawPlacementPreview choose a mining, build or Ctrl picture, so the two
// must be changed together.
void CIsometricView::DrawHoverHighlight(const EntityPos& pos, int x, int y)
{
	if (m_bMiningMode || m_bBuildMode || (!m_SelectedGroup.IsEmpty() && m_bCtrlHeld))
		return;
	// The cell above must exist and be empty. A solid block there would cover the box, and
	// DrawPlacementPreview then marks that block's top instead.
	if (!IsEmptyBlock(m_WorldMap.GetBlockAt(pos.z + 1, pos.x, pos.y)))
		return;
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	const GameResources& resources = GetResources();
	const CWorldBlock* pBlock = m_WorldMap.GetBlock(pos);
	// A missing block and a destructible one both get the error background, which pairs with the
	// error foreground that DrawPlacementPreview marks for a destructible block.
	const uint32_t image = pBlock != nullptr && !IsDestructibleBlock(pBlock)
	                           ? resources.m_uiMouseSelectionboxBackground
	                           : resources.m_uiMouseSelectionboxErrorBackground;
	pCanvas->DrawImage(image, x, y - 40, 1.0f, nullptr);
}

// Picks one picture by mode, in the order mining, building, Ctrl with a selection, plain hover.
// Pictures passed to draw appear at once; those passed to mark wait in the single one-shot slot,
// where a later mark replaces an earlier one.
void CIsometricView::DrawPlacementPreview(const EntityPos& pos, int x, int y, bool bFirst)
{
	IWorldCanvas* pCanvas = GetWorldCanvas();
	if (pCanvas == nullptr)
		return;
	const GameResources& resources = GetResources();
	const CWorldBlock* pAbove = m_WorldMap.GetBlockAt(pos.z + 1, pos.x, pos.y);
	// Marked images are painted after everything else of the cell above.
	const auto mark = [this, &pos](uint32_t image) {
		m_bOneShotMarker = true;
		m_OneShotMarkerPos = EntityPos(pos.x, pos.y, pos.z + 1);
		m_uiOneShotMarkerImage = image;
	};
	const auto draw = [pCanvas, x, y](uint32_t image) { pCanvas->DrawImage(image, x, y - 40, 1.0f, nullptr); };

	if (!bFirst)
		draw(resources.m_uiMouseSelectionboxLight);

	if (m_bMiningMode)
	{
		// A solid block above is the mining target and gets the mark on its top. Otherwise the
		// floor one layer below the view is tried; the check for layer 0 comes first because there
		// is no layer beneath it to subtract down to.
		if (IsSolidBlock(pAbove))
			mark(resources.m_uiMouseSelectionboxMineTop);
		else if (m_uiViewLayer > 0 &&
		         IsSolidBlock(m_WorldMap.GetBlockAt(m_uiViewLayer - 1, m_uiHoverColumn, m_uiHoverRow)))
			draw(resources.m_uiMouseSelectionboxMineFloortile);
		else
			draw(resources.m_uiMouseSelectionboxError);
	}
	else if (m_bBuildMode)
	{
		// Water may be built over, and a missing block above counts as free too.
		if (pAbove == nullptr || pAbove->IsEmpty() || pAbove->IsWater())
			draw(resources.m_uiMouseSelectionboxBuild);
		else
			mark(resources.m_uiMouseSelectionboxError);
	}
	else if (!m_SelectedGroup.IsEmpty() && m_bCtrlHeld)
	{
		mark(resources.m_uiMouseSelectionboxCrosshairs);
	}
	else if (IsSolidBlock(pAbove))
	{
		mark(resources.m_uiMouseSelectionboxErrorTop);
	}
	else if (IsDestructibleBlock(m_WorldMap.GetBlock(pos)))
	{
		mark(resources.m_uiMouseSelectionboxErrorForeground);
	}
	else
	{
		draw(resources.m_uiMouseSelectionboxForeground);
	}
}

// Turns a silo's base sprite into one of five consecutive fill pictures. With 50 settled, 25
// pending and a capacity of 150 the store is 50 percent full, so base 171 gives 173.
uint32_t CIsometricView::GetSiloSpriteID(uint32_t baseSprite) const
{
	static constexpr struct
	{
		uint32_t uiBase;
		EResourceType eResource;
	} kSilos[] = {
		{eSpriteBiomassSilo, eResourceBiomass}, {eSpriteDirtSilo, eResourceDirt},
		{eSpriteSandSilo, eResourceSand},       {eSpriteStoneSilo, eResourceStone},
		{eSpriteSnowSilo, eResourceIce},        {eSpriteMineralsSilo, eResourceMinerals},
		{eSpriteRareMineralsSilo, eResourceRareMinerals},
	};
	for (const auto& silo : kSilos)
	{
		if (silo.uiBase != baseSprite)
			continue;
		// Always the player's store, whichever side the silo serves.
		const double stored = static_cast<double>(m_PlayerTeam.GetSettledAmount(silo.eResource)) +
		                      static_cast<double>(m_PlayerTeam.GetPendingDelta(silo.eResource));
		const double capacity = m_GameLogic.GetStorageCapacity(silo.eResource);
		const double percent = stored / capacity * 100.0;
		// The upper bounds are inclusive, so exactly 10 percent still shows the base picture.
		// Anything above 80, even past 100, ends at base + 4.
		if (percent <= 10.0)
			return baseSprite;
		if (percent <= 30.0)
			return baseSprite + 1;
		if (percent <= 60.0)
			return baseSprite + 2;
		if (percent <= 80.0)
			return baseSprite + 3;
		return baseSprite + 4;
	}
	CKelvraLog::GetInstance()->Error("GetSiloSpriteID called for non Silo EWorldSprites base sprite");
	return baseSprite;
}
