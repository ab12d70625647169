/*
 * Maps a resource value to its HUD image handle with a switch over the enumerators; any other
 * value gives 0, a handle the panel painter draws as nothing, so callers need no check of their
 * own.
 */
#include "view/panels/ResourceIcons.h"

#include "view/resources/GameResources.h"
#include "world/ResourceAmounts.h"

uint32_t GetResourceIcon(const GameResources& resources, uint32_t resource)
{
	switch (resource)
	{
	case eResourceBiomass: return resources.m_uiHudIconResourceBiomass;
	case eResourceDirt: return resources.m_uiHudIconResourceCommonDirt;
	case eResourceSand: return resources.m_uiHudIconResourceCommonSand;
	case eResourceIce: return resources.m_uiHudIconResourceCommonFrozen;
	case eResourceStone: return resources.m_uiHudIconResourceStone;
	case eResourceMinerals: return resources.m_uiHudIconResourceMineral;
	case eResourceRareMinerals: return resources.m_uiHudIconResourceRaremineral;
	default: return 0;
	}
}
