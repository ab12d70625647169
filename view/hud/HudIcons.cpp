/*
 * Maps a resource number to its HUD icon through a table in resource order; a number past the end
 * gives 0 instead of reading outside the table.
 */
#include "view/hud/HudIcons.h"

#include "view/resources/GameResources.h"
#include "world/ResourceAmounts.h"

uint32_t GetResourceIcon(const GameResources& resources, uint32_t resource)
{
	const uint32_t icons[kResourceTypeCount] = {
	    resources.m_uiHudIconResourceBiomass,    resources.m_uiHudIconResourceCommonDirt,
	    resources.m_uiHudIconResourceCommonSand, resources.m_uiHudIconResourceCommonFrozen,
	    resources.m_uiHudIconResourceStone,      resources.m_uiHudIconResourceMineral,
	    resources.m_uiHudIconResourceRaremineral,
	};
	return resource < kResourceTypeCount ? icons[resource] : 0;
}
