// The strategic map: the minimap's contents and the full-screen map of Tab.
#include "view/IsometricView.h"
#include "view/panels/PanelColours.h"
#include "world/WorldSprites.h"

namespace
{
constexpr ColourRGB kHiddenGrey{58, 58, 58};
constexpr ColourRGB kMiningFlashColour{238, 238, 238};
constexpr ColourRGB kBusyOutline{255, 108, 108};
constexpr uint32_t kMaxDepth = 10;

// The colour of a cell by the type of the block it shows.
ColourRGB GetMapBlockColour(EBlockType type)
{
	// Indexed by the value of EBlockType, so the entries must stay in the order of that enum.
	// Types from eBlockEnemyAlarmCore upwards do not use the table and share one light red.
	static constexpr ColourRGB kColours[kBlockTypeCount] = {
	    {0, 0, 0},       {184, 139, 19},  {39, 154, 39},   {127, 127, 127}, {198, 182, 140}, {50, 151, 255},
	    {157, 198, 241}, {255, 0, 0},     {255, 255, 255}, {255, 255, 255}, {73, 98, 109},   {68, 159, 149},
	    {73, 98, 109},   {185, 82, 219},  {87, 237, 235},  {185, 82, 219},  {87, 237, 235},  {154, 148, 133},
	    {127, 127, 127}, {157, 184, 196}, {156, 229, 221}, {244, 164, 96},  {84, 92, 95},    {95, 159, 152},
	    {185, 82, 219},  {87, 237, 235},  {255, 119, 119},
	};
	return static_cast<uint32_t>(type) < eBlockEnemyAlarmCore ? kColours[type] : PanelColours::kLightRed;
}

// An object that units and weapons can break: one that stops movement and
// shots, and is not already wreckage.
bool IsBreakableObject(EWorldSprites sprite)
{
	return sprite != eSpriteNone && static_cast<uint32_t>(sprite) <= 210 && IsBlockingSprite(sprite) &&
	       !IsDestroyedSprite(sprite);
}

// The marker of an object on the map: the two blinking colours and whether it
// has the outer ring. False for an object without a marker.
struct ObjectMarker
{
	ColourRGB steady;
	ColourRGB blink;
	bool bOuterRing = true;
};

// The listed sprites are matched first, so they keep their own colours even if they are breakable
// too. Other breakable objects get two equal greys, which means no blinking, and no outer ring.
// When the result is false, the marker is left as it was.
bool GetObjectMarker(EWorldSprites sprite, ObjectMarker& marker)
{
	switch (static_cast<uint32_t>(sprite))
	{
	case 21: marker = {{157, 198, 241}, {50, 151, 255}, true}; return true;
	case 131:
	case 85: marker = {{50, 151, 255}, {157, 198, 241}, true}; return true;
	case 132: marker = {{83, 183, 173}, {142, 217, 209}, true}; return true;
	case 62: marker = {{185, 82, 219}, {200, 143, 219}, true}; return true;
	default: break;
	}
	if (IsBreakableObject(sprite))
	{
		marker = {PanelColours::kGrey, PanelColours::kGrey, false};
		return true;
	}
	return false;
}

float Fade(uint32_t brightness)
{
	return static_cast<float>(brightness) / 100.0f;
}
}

// Goes through the window of cells around the centre of the view. The window may reach past the
// edges of the world, which is why the indices are signed and cells outside are skipped. The list
// of busy units is fetched once per draw, and DrawMapCell takes out the ones it has found.
void CIsometricView::DrawMapView(int x, int y, uint32_t width, uint32_t height)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr || !m_WorldMap.IsAllocated())
		return;
	const MapViewLayout layout =
	    ComputeMapViewLayout(m_uiViewColumn, m_uiViewRow, m_uiVisibleColumns, m_uiVisibleRows, width, height);
	std::vector<EntityPos> busyUnits = m_EntityManager.GetBusyPlayerUnitPositions();
	const int64_t columns = m_WorldMap.GetColumns();
	const int64_t rows = m_WorldMap.GetRows();
	for (int64_t column = layout.iFirstColumn; column < layout.iEndColumn; ++column)
	{
		if (column < 0 || column >= columns)
			continue;
		for (int64_t row = layout.iFirstRow; row < layout.iEndRow; ++row)
			if (row >= 0 && row < rows)
				DrawMapCell(*pPainter, x, y, column, row, layout, busyUnits);
	}
}

// Paints from back to front: the block, the object's marker, the mining flash, the unit, the cross
// of a move target and last the shots. Whatever comes later covers what came before, so moving a
// step changes what stays readable in a cell this small.
void CIsometricView::DrawMapCell(IPanelPainter& painter, int32_t left, int32_t top, int64_t column, int64_t row,
                                 const MapViewLayout& layout, std::vector<EntityPos>& busyUnits)
{
	const uint32_t x = static_cast<uint32_t>(column);
	const uint32_t y = static_cast<uint32_t>(row);
	const uint32_t viewLayer = m_uiViewLayer;
	uint32_t levelShown = viewLayer;
	uint32_t depth = 0;
	const CWorldBlock* pBlock = m_WorldMap.GetBlockAt(viewLayer, x, y);
	// Looks down through an empty cell to the level that shows. On view layer 8 with level 5
	// showing, the depth is 3. The level found must not lie above the view layer, or the unsigned
	// subtraction would wrap round.
	if (pBlock != nullptr && pBlock->IsEmpty())
	{
		levelShown = m_WorldMap.GetTopSolidLevel(viewLayer, x, y, false);
		pBlock = m_WorldMap.GetBlockAt(levelShown, x, y);
		depth = viewLayer - levelShown;
		if (depth > kMaxDepth)
			depth = kMaxDepth;
	}
	// Each level down takes off 10: depth 3 gives 70, and depth 10 or more gives 0.
	uint32_t brightness = (kMaxDepth - depth) * 10;
	const MapCellBox box = GetMapCellBox(layout, left, top, column, row);
	const int32_t centreX = box.iX + 8;
	const int32_t centreY = box.iY + 8;
	const bool bBelowViewLayer = levelShown < viewLayer;

	if (pBlock != nullptr)
	{
		// Revealing the map changes only the fill. The marker below tests IsHidden by itself, so a
		// hidden block that is revealed this way gets its colour but no object marker.
		const bool bHiddenLook = pBlock->IsHidden() && !m_bRevealAll;
		if (bHiddenLook)
		{
			// A hidden cell does not show its depth. The full brightness also applies to a unit,
			// cross or shot drawn on it later.
			brightness = 100;
			painter.FillDiamond(box.iX, box.iY, box.iX + 16, box.iY + 16, kHiddenGrey, 1.0f);
		}
		else
			painter.FillDiamond(box.iX, box.iY, box.iX + 16, box.iY + 16, GetMapBlockColour(pBlock->GetType()),
			                    Fade(brightness));

		// Set only if the object has a marker. The blink colour shows in tick cycle 0 alone, the
		// steady one in all others.
		ObjectMarker marker;
		if (!pBlock->IsHidden() && bBelowViewLayer && GetObjectMarker(pBlock->GetSprite(), marker))
			DrawMapMarker(centreX, centreY, brightness, marker.bOuterRing,
			              m_uiTickCycle != 0 ? marker.steady : marker.blink);

		if (pBlock->IsMiningFlash())
			painter.FillDiamond(box.iX, box.iY, box.iX + 16, box.iY + 16, kMiningFlashColour, 0.6f);

		// Units are filed under the level of the block they stand on, so the shown level is used
		// as it is. Shots are looked up one level higher.
		const EntityPos shown(x, y, levelShown);
		if (bBelowViewLayer)
		{
			ICharacterEntity* pUnit = m_EntityManager.GetEntityPointer(shown);
			// The position is compared again, so a unit that reports another place is not drawn
			// here. The player's units show even on hidden cells; others show only when stationary
			// on a cell that is not hidden, unless everything is revealed.
			const bool bVisible = pUnit != nullptr && pUnit->GetPosition() == shown &&
			                      (m_bRevealAll || pUnit->IsPlayerControlled() ||
			                       (!pBlock->IsHidden() && pUnit->IsStationary()));
			if (bVisible)
			{
				const bool bPlayer = pUnit->IsPlayerControlled();
				ColourRGB outline = PanelColours::kWhite;
				if (bPlayer)
				{
					for (auto it = busyUnits.begin(); it != busyUnits.end(); ++it)
						if (*it == shown)
						{
							// Shortens the search for the cells still to come. The loop must end
							// after this, since erasing makes the iterator invalid.
							busyUnits.erase(it);
							if (m_uiTickCycle <= 5)
								outline = kBusyOutline;
							break;
						}
				}
				bool bSelected = false;
				for (const auto& spSelected : m_SelectedGroup.GetUnits())
					bSelected = bSelected || (spSelected && spSelected->GetPosition() == shown);
				const bool bDead = pUnit->IsDead();
				const ColourRGB fill = bPlayer ? (bDead ? ColourRGB{148, 201, 255} : ColourRGB{50, 151, 255})
				                               : (bDead ? ColourRGB{219, 127, 147} : ColourRGB{224, 3, 50});
				const float fade = Fade(brightness);
				painter.FillCircle(centreX, centreY, 4.0f, fill, fade);
				// A selected unit gets a thick outline in tick cycles above 5, a busy one a red
				// outline up to 5. A unit that is both thus shows the two signs in turn.
				painter.OutlineCircle(centreX, centreY, 4.0f, bSelected && m_uiTickCycle > 5 ? 2.0f : 1.0f, outline,
				                      fade);
				const int32_t e = (y & 1) != 0 ? 1 : 2;
				int32_t dotX = centreX;
				int32_t dotY = centreY;
				// Places the dot that shows where the unit faces: 1 is down, 2 right, 3 left, 4 to
				// 7 are the diagonals, and other values count as up. For direction 2 in an even
				// row the dot is 4 + 2 = 6 pixels right of the centre.
				switch (pUnit->GetDirection())
				{
				case 1: dotY += 4 + e; break;
				case 2: dotX += 4 + e; break;
				case 3: dotX -= 4 + e; break;
				case 4: dotX -= 4; dotY -= 4; break;
				case 5: dotX += 4; dotY -= 4; break;
				case 6: dotX -= 4; dotY += 4; break;
				case 7: dotX += 4; dotY += 4; break;
				default: dotY -= 4 + e; break;
				}
				painter.FillCircle(dotX, dotY, 2.0f, outline, fade);
			}

			// One cross is enough when several selected units head for the same cell, so the loop
			// stops at the first.
			for (const auto& spSelected : m_SelectedGroup.GetUnits())
				if (spSelected && spSelected->HasMoveTarget() && spSelected->GetMoveTarget() == shown)
				{
					const float fade = Fade(brightness);
					painter.DrawLine(centreX - 5, centreY - 5, centreX + 5, centreY + 5, 1.0f, PanelColours::kWhite,
					                 fade);
					painter.DrawLine(centreX + 5, centreY - 5, centreX - 5, centreY + 5, 1.0f, PanelColours::kWhite,
					                 fade);
					break;
				}
		}
	}

	const EntityPos shotCell(x, y, levelShown + 1);
	const auto shots = m_ProjectileManager.GetProjectileTable().equal_range(shotCell);
	for (auto it = shots.first; it != shots.second; ++it)
	{
		const std::shared_ptr<Projectile>& spShot = it->second;
		if (!spShot || it->first != shotCell || spShot->m_bImpactFinished)
			continue;
		// Scales the offset down to the map: 32 across and 16 down become 8 and 8 pixels, the
		// distance from the centre to the edge of the cell's box.
		const int32_t shotX = static_cast<int32_t>(centreX + spShot->m_dOffsetX / 4.0);
		const int32_t shotY = static_cast<int32_t>(centreY + spShot->m_dOffsetY / 2.0);
		painter.FillCircle(shotX, shotY, 2.0f, PanelColours::kOrange, Fade(brightness));
		painter.OutlineCircle(shotX, shotY, 2.0f, 1.0f, PanelColours::kWhite, Fade(brightness));
	}
}

void CIsometricView::DrawMapMarker(int32_t centreX, int32_t centreY, uint32_t brightness, bool bOuterRing,
                                   ColourRGB colour)
{
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	pPainter->OutlineCircle(centreX, centreY, 2.0f, 1.0f, colour, Fade(brightness));
	if (bOuterRing)
		pPainter->OutlineCircle(centreX, centreY, 4.0f, 1.0f, colour, Fade(brightness));
}

// Without a sensor platform the map ends up closed whatever its state was, and the player is told
// why. This also closes a map that was still open when the last platform was lost.
void CIsometricView::ToggleMapView()
{
	if (m_GameLogic.GetSensorPlatforms().empty())
	{
		m_bShowMapView = false;
		AddEventMessage("You must build a sensor platform to access the map", eEventKindRefusal);
		return;
	}
	m_bShowMapView = !m_bShowMapView;
}
