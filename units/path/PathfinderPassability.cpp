/*
 * Answers single terrain questions by wrapping a short-lived CPathTerrain around the world on each
 * call. The pure terrain tests pair it with one shared, empty unit container, while
 * IsLocationPassable passes the entity manager's own, because there a unit of the same side can
 * block the cell.
 */
#include "units/path/PathfinderPassability.h"

#include "units/manager/EntityManager.h"
#include "units/path/PathSteps.h"
#include "units/path/PathTerrain.h"
#include "units/path/Pathfinder.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

namespace
{
// Only the terrain is read: the unit index is never asked.
const CPartitionedEntityContainer& NoUnits()
{
	// Static, so the reference handed out stays valid after the call.
	static const CPartitionedEntityContainer s_units;
	return s_units;
}
}

const CWorldBlock* GetBlockAbove(const CWorldMap& world, const EntityPos& pos, uint32_t levels)
{
	return CPathTerrain(world, NoUnits()).GetBlockAbove(pos, levels);
}

bool HasHeadroom(const EntityPos& pos, const CWorldMap& world)
{
	return CPathTerrain(world, NoUnits()).IsOpenAbove(pos, 2);
}

// Indexed by step kind, so the rows must keep the order of kinds 0 to 3.
const uint32_t kLongStepFlanks[4][2] = {
	{eGridDirectionUpLeft, eGridDirectionUpRight},     // up
	{eGridDirectionUpLeft, eGridDirectionDownLeft},    // left
	{eGridDirectionUpRight, eGridDirectionDownRight},  // right
	{eGridDirectionDownLeft, eGridDirectionDownRight}, // down
};

bool CanMoveDiagonally(uint32_t stepKind, const EntityPos& pos, const CWorldMap& world)
{
	// A larger kind would index past the four rows, so it is refused.
	if (stepKind > eDirectionMovedDown)
		return false;
	const CPathTerrain terrain(world, NoUnits());
	for (uint32_t direction : kLongStepFlanks[stepKind])
	{
		EntityPos flank = pos;
		StepInDirection(flank, direction); // a refused step tests the unit's own cell
		if (!terrain.IsOpenFlank(flank))
			return false;
	}
	return true;
}

bool AreBothLifts(const EntityPos& a, const EntityPos& b, const CWorldMap& world)
{
	const CPathTerrain terrain(world, NoUnits());
	return terrain.IsLift(a) && terrain.IsLift(b);
}

void AddUndermineCost(const EntityPos& destination, const CWorldMap& world, int32_t& cost)
{
	const CWorldBlock* pAbove = CPathTerrain(world, NoUnits()).GetBlockAbove(destination, 1);
	// Null means the cell above lies outside the grid: nothing to dig, so the cost stays as it
	// was.
	if (pAbove != nullptr && !pAbove->IsEmpty())
		cost += kDigSurcharge;
}

bool IsLocationPassable(const EntityPos& pos, const CWorldMap& world, const CEntityManager& entityManager,
                        bool bPlayerSide, bool bDigging)
{
	return CPathTerrain(world, entityManager.GetEntityContainer()).IsPassable(pos, bPlayerSide, bDigging);
}
