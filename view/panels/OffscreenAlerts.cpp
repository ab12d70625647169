// Pulsing arrows towards alerts beyond the shown area, and level markers for
// alerts inside it that the view layer hides.
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

namespace
{
// The ten images of an alert kind, in EAlertImage order.
std::array<uint32_t, kAlertImageCount> GetAlertImages(const GameResources& resources, uint32_t kind)
{
	// Every branch lists its handles in EAlertImage order, because DrawOffscreenAlerts indexes the
	// array with that enum; swapping two entries would make an arrow point the wrong way.
	if (kind == 1)
		return {resources.m_uiSpriteMapviewAlertmpcNorth,     resources.m_uiSpriteMapviewAlertmpcSouth,
		        resources.m_uiSpriteMapviewAlertmpcWest,      resources.m_uiSpriteMapviewAlertmpcEast,
		        resources.m_uiSpriteMapviewAlertmpcNorthwest, resources.m_uiSpriteMapviewAlertmpcNortheast,
		        resources.m_uiSpriteMapviewAlertmpcSouthwest, resources.m_uiSpriteMapviewAlertmpcSoutheast,
		        resources.m_uiSpriteMapviewAlertmpcLevelabove, resources.m_uiSpriteMapviewAlertmpcLevelbelow};
	if (kind == 2)
		return {resources.m_uiSpriteMapviewAlertppcNorth,     resources.m_uiSpriteMapviewAlertppcSouth,
		        resources.m_uiSpriteMapviewAlertppcWest,      resources.m_uiSpriteMapviewAlertppcEast,
		        resources.m_uiSpriteMapviewAlertppcNorthwest, resources.m_uiSpriteMapviewAlertppcNortheast,
		        resources.m_uiSpriteMapviewAlertppcSouthwest, resources.m_uiSpriteMapviewAlertppcSoutheast,
		        resources.m_uiSpriteMapviewAlertppcLevelabove, resources.m_uiSpriteMapviewAlertppcLevelbelow};
	// Kinds other than 1 and 2 end up here, so an unknown kind still gets a full set of ten
	// images.
	return {resources.m_uiSpriteMapviewAlertNorth,     resources.m_uiSpriteMapviewAlertSouth,
	        resources.m_uiSpriteMapviewAlertWest,      resources.m_uiSpriteMapviewAlertEast,
	        resources.m_uiSpriteMapviewAlertNorthwest, resources.m_uiSpriteMapviewAlertNortheast,
	        resources.m_uiSpriteMapviewAlertSouthwest, resources.m_uiSpriteMapviewAlertSoutheast,
	        resources.m_uiSpriteMapviewAlertLevelabove, resources.m_uiSpriteMapviewAlertLevelbelow};
}

// Pixels a level-below marker moves down for each level between the position and the view layer.
constexpr int64_t kLevelMarkerStep = 40;
}

// Draws one image per position at most. PlaceAlert decides between an arrow at the screen's edge
// and a point inside the area, and for inside points the view layer then picks the above marker,
// the below marker or nothing.
void CIsometricView::DrawOffscreenAlerts(uint32_t kind, const std::vector<EntityPos>& positions, int64_t firstColumn,
                                         int64_t firstRow, int64_t lastColumn, int64_t lastRow, uint32_t cellWidth,
                                         uint32_t cellHeight)
{
	if (positions.empty())
		return;
	IPanelPainter* pPainter = GetPanelPainter();
	if (pPainter == nullptr)
		return;
	const std::array<uint32_t, kAlertImageCount> images = GetAlertImages(GetResources(), kind);
	AlertArea area;
	area.iFirstColumn = firstColumn;
	area.iFirstRow = firstRow;
	area.iLastColumn = lastColumn;
	area.iLastRow = lastRow;
	area.uiScreenWidth = m_uiScreenWidth;
	area.uiScreenHeight = m_uiScreenHeight;
	area.uiCellWidth = cellWidth;
	area.uiCellHeight = cellHeight;
	// One brightness for the whole call, so its images pulse together: a tick cycle of 0 gives 0.8
	// and a cycle of 3 gives 1.1, brighter than the image itself.
	const float tint = 0.8f + 0.1f * static_cast<float>(m_uiTickCycle);
	const int64_t viewLayer = m_uiViewLayer;

	for (const EntityPos& pos : positions)
	{
		const AlertPlacement placement = PlaceAlert(pos.x, pos.y, area);
		if (placement.bOffArea)
		{
			pPainter->DrawImage(images[placement.eArrow], static_cast<int>(placement.iX),
			                    static_cast<int>(placement.iY), IPanelPainter::eAnchorCentre, tint);
			continue;
		}
		// The thing itself stands one level above its position.
		const int64_t level = static_cast<int64_t>(pos.z) + 1;
		// The view layer is already on the level of the thing, so it needs no marker.
		if (viewLayer == level)
			continue;
		int64_t y = placement.iY;
		EAlertImage image = eAlertLevelAbove;
		if (viewLayer > level)
		{
			// From above, a marker is needed only when the top solid level found for this view
			// layer differs from the position's own level.
			if (m_WorldMap.GetTopSolidLevel(m_uiViewLayer, pos.x, pos.y, true) == pos.z)
				continue;
			image = eAlertLevelBelow;
			// With the view layer at 6 and pos.z at 3 the marker goes 3 * 40 = 120 pixels below
			// the cell's point.
			y += (viewLayer - static_cast<int64_t>(pos.z)) * kLevelMarkerStep;
		}
		pPainter->DrawImage(images[image], static_cast<int>(placement.iX), static_cast<int>(y),
		                    IPanelPainter::eAnchorLeftMiddle, tint);
	}
}
