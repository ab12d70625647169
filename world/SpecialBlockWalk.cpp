/*
 * Walks the whole grid once and tells a registration interface the position of each cell whose
 * block type or sprite belongs to a fixed set. Cells are read by flat index, and CellPosition
 * turns the index back into a position only for cells that carry something. Type and sprite are
 * matched in two separate switches, and a final call marks the end of the walk.
 */
#include "world/SpecialBlockRegistration.h"
#include "world/WorldMap.h"

void CWorldMap::RegisterSpecialBlocks(ISpecialBlockRegistration* pRegistration) const
{
	if (pRegistration == nullptr)
		return;
	// Memory order is level, column, row: the order the registry lists expect.
	const uint64_t cells = m_vecCells.size();
	for (uint64_t index = 0; index < cells; ++index)
	{
		const CWorldBlock& block = m_vecCells[index];
		const EBlockType type = block.GetType();
		const EWorldSprites sprite = block.GetSprite();
		// Plain empty cells leave before CellPosition's divisions. An empty block with a sprite
		// goes on, because the sprite alone can need registering.
		if (type == eBlockEmpty && sprite == eSpriteNone)
			continue;
		const EntityPos pos = CellPosition(index);
		switch (type)
		{
		case eBlockPowerCore: pRegistration->RegisterPlayerPowerCore(pos); break;
		case eBlockEnemyControlCore: pRegistration->RegisterEnemyControlPoint(pos); break;
		case eBlockEnemyAlarmCore: pRegistration->RegisterEnemyAlarmPoint(pos); break;
		case eBlockMiniPowerCore: pRegistration->RegisterPortablePowerCore(pos); break;
		default: break;
		}
		// Not an alternative to the switch above: one cell can be reported twice, say a power core
		// by its type and a healing totem by its sprite.
		switch (sprite)
		{
		case eSpriteEnemySpawnPoint: pRegistration->RegisterHostileSpawnPoint(pos); break;
		case eSpriteSpawnPoint: pRegistration->RegisterFriendlySpawnPoint(pos); break;
		case eSpriteHumanAlarmSensor1:
		case eSpriteHumanAlarmSensor2: pRegistration->RegisterHumanSensorPlatform(pos); break;
		case eSpriteTransportPad: pRegistration->RegisterLongRangeTransportPad(pos); break;
		case eSpriteBiomassTree: pRegistration->RegisterBiomassTree(pos); break;
		case eSpriteHealingTotem: pRegistration->RegisterHealingTotem(pos); break;
		case eSpriteSensorPlatform: pRegistration->RegisterSensorPlatform(pos); break;
		case eSpriteBiomassSilo: pRegistration->RegisterBiomassVat(pos); break;
		case eSpriteDirtSilo: pRegistration->RegisterDirtVat(pos); break;
		case eSpriteSandSilo: pRegistration->RegisterSandVat(pos); break;
		case eSpriteStoneSilo: pRegistration->RegisterStoneVat(pos); break;
		case eSpriteSnowSilo: pRegistration->RegisterSnowVat(pos); break;
		case eSpriteMineralsSilo: pRegistration->RegisterMineralsVat(pos); break;
		case eSpriteRareMineralsSilo: pRegistration->RegisterRareMineralsVat(pos); break;
		default: break;
		}
	}
	// Also reached for an unallocated grid, whose zero cells give no other call.
	pRegistration->RegistrationComplete();
}
