#include "units/path/PathfinderPassability.h"

#include "units/manager/EntityManager.h"
#include "units/path/Pathfinder.h"
#include "units/path/PathSteps.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

const CWorldBlock* GetBlockAbove(const CWorldMap& world, const EntityPos& pos, uint32_t levels)
{
	const uint32_t worldLevels = world.GetLevels();
	if (pos.z >= worldLevels || worldLevels - pos.z <= levels)
		return nullptr;
	return world.GetBlockAt(pos.z + levels, pos.x, pos.y);
}

bool HasHeadroom(const EntityPos& pos, const CWorldMap& world)
{
	const CWorldBlock* pBlock = GetBlockAbove(world, pos, 2);
	return pBlock != nullptr && pBlock->IsEmpty();
}

bool CanMoveDiagonally(uint32_t stepKind, const EntityPos& pos, const CWorldMap& world)
{
	// The two grid neighbours between which the long step squeezes.
	static const uint32_t kFlanks[4][2] = {
		{eGridDirectionUpLeft, eGridDirectionUpRight},     // up
		{eGridDirectionUpLeft, eGridDirectionDownLeft},    // left
		{eGridDirectionUpRight, eGridDirectionDownRight},  // right
		{eGridDirectionDownLeft, eGridDirectionDownRight}, // down
	};
	if (stepKind > eDirectionMovedDown)
		return false;
	for (uint32_t direction : kFlanks[stepKind])
	{
		EntityPos flank = pos;
		StepInDirection(flank, direction); // a refused step tests the unit's own cell
		const CWorldBlock* pBlock = GetBlockAbove(world, flank, 1);
		if (pBlock == nullptr || !pBlock->IsEmpty() || HasBlockingSprite(*pBlock))
			return false;
	}
	return true;
}

bool AreBothLifts(const EntityPos& a, const EntityPos& b, const CWorldMap& world)
{
	const CWorldBlock* pA = world.GetBlock(a);
	const CWorldBlock* pB = world.GetBlock(b);
	return pA != nullptr && pB != nullptr && pA->GetSprite() == eSpriteLift && pB->GetSprite() == eSpriteLift;
}

void AddUndermineCost(const EntityPos& destination, const CWorldMap& world, int32_t& cost)
{
	const CWorldBlock* pAbove = GetBlockAbove(world, destination, 1);
	if (pAbove != nullptr && !pAbove->IsEmpty())
		cost += kDigSurcharge;
}

bool IsBlockedByUnit(const EntityPos& pos, const CEntityManager& entityManager, bool bPlayerSide)
{
	const ICharacterEntity* pUnit = entityManager.GetEntityPointer(pos);
	if (pUnit == nullptr || pUnit->IsPlayerControlled() != bPlayerSide || pUnit->IsDead())
		return false;
	// A unit on its way elsewhere will have left by the time this one comes.
	return !pUnit->IsAwayFromMoveTarget() || pUnit->IsStalled();
}

bool IsLocationPassable(const EntityPos& pos, const CWorldMap& world, const CEntityManager& entityManager,
                        bool bPlayerSide, bool bDigging)
{
	// Outside the grid (below level 0 included, which wraps to the top of
	// the coordinate range) nothing can stand, and the unit index must not
	// be asked about such a cell.
	const CWorldBlock* pBlock = world.GetBlock(pos);
	if (pBlock == nullptr)
		return false;
	const CWorldBlock* pAbove = GetBlockAbove(world, pos, 1);
	if (pAbove == nullptr || (!bDigging && !pAbove->IsEmpty()))
		return false;
	if (HasBlockingSprite(*pBlock) || pBlock->IsEmpty() || pBlock->IsWater())
		return false;
	return !IsBlockedByUnit(pos, entityManager, bPlayerSide);
}
