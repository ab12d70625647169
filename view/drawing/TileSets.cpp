/*
 * Chooses the set of face pictures a block is drawn with. The special looks are settled before the
 * block type is consulted, and the result is a reference into the given resources, so nothing is
 * copied and it is valid only as long as they are.
 */
#include "view/drawing/TileSets.h"

const TileGraphics& GetBlockTileGraphics(const GameResources& resources, uint32_t blockType, bool bHidden,
                                         bool bHighlight)
{
	// Tested before the highlight, so an undiscovered block stays undiscovered even when
	// highlighted.
	if (bHidden)
		return resources.m_tile0;
	if (bHighlight)
		return resources.m_tile17;
	switch (blockType)
	{
	case eBlockGrass: return resources.m_tile3;
	case eBlockStone: return resources.m_tile2;
	case eBlockSand: return resources.m_tile7;
	case eBlockWater: return resources.m_tile4;
	case eBlockFrozenWater: return resources.m_tile8;
	case eBlockEnemyControlCore: return resources.m_tile9;
	case eBlockSnow: return resources.m_tile12;
	case eBlockPowerCore: return resources.m_tile11;
	case eBlockHumanBase: return resources.m_tile10;
	case eBlockBase: return resources.m_tile13;
	case eBlockHumanBrick: return resources.m_tile14;
	case eBlockMinerals: return resources.m_tile5;
	case eBlockRareMinerals: return resources.m_tile6;
	case eBlockMineralsPlus: return resources.m_tile15;
	case eBlockRareMineralsPlus: return resources.m_tile16;
	case eBlockSandStone: return resources.m_tile18;
	case eBlockUnbreakableStone: return resources.m_tile19;
	case eBlockHumanGlass: return resources.m_tile20;
	case eBlockGlass: return resources.m_tile21;
	case eBlockMiniPowerCore: return resources.m_tile22;
	case eBlockHumanBase2: return resources.m_tile23;
	case eBlockBase2: return resources.m_tile26;
	case eBlockPureMinerals: return resources.m_tile25;
	case eBlockPureRareMinerals: return resources.m_tile24;
	case eBlockEnemyAlarmCore: return resources.m_tile28;
	// An unknown type still gets a set, so the caller's check for missing pictures concerns the
	// handles and not the type.
	default: return resources.m_tile1; // Dirt, and every type past the last
	}
}
