/*
 * Answers line-of-sight questions from the map while counting them by kind, and sorts tile pixels
 * into the diamond or a corner by arithmetic. Until SetWorld has supplied a map, a test is still
 * counted but answered as clear.
 */
#include "BenchServices.h"

#include <cstdlib>

#include "units/manager/EntityManager.h"
#include "world/LineOfSight.h"
#include "world/WorldMap.h"

bool CCountingSFX::HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock, int iFromAimX,
                                  int iFromAimY, int iToAimX, int iToAimY, bool bSeeThroughBlocksBlock,
                                  bool bObjectsBlock)
{
	++m_uLineOfSightTests;
	if (!bUnitsBlock)
		++m_uRevealTests;
	else if (!bObjectsBlock)
		++m_uPlayerAimTests;
	if (m_pWorld == nullptr)
		return true;
	UnitOnCellTest unitOnCell;
	if (bUnitsBlock && m_pManager != nullptr)
		unitOnCell = [this](const EntityPos& cell)
		{
			if (m_pWorld->GetBlock(cell) == nullptr)
				return false;
			const ICharacterEntity* pUnit = m_pManager->GetEntityPointer(cell);
			return pUnit != nullptr && !pUnit->IsDead();
		};
	return HasLineOfSightOnMap(*m_pWorld, from, to, bUnitsBlock, iFromAimX, iFromAimY, iToAimX, iToAimY,
	                           bSeeThroughBlocksBlock, bObjectsBlock, unitOnCell);
}

uint32_t CDiamondBounds::GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY)
{
	const int dx = static_cast<int>(pixelX) - 32;
	const int dy = static_cast<int>(pixelY) - 16;
	// The edge |dx|/32 + |dy|/16 = 1, scaled by 512 to stay in integers: pixel (48, 24) gives 256
	// + 256 = 512 and still counts as inside.
	if (16 * std::abs(dx) + 32 * std::abs(dy) <= 512)
		return 0;
	if (dy < 0)
		return dx < 0 ? 1 : 2;
	return dx < 0 ? 3 : 4;
}
