#pragma once
#include <cstdint>

#include "world/BuildItems.h"
#include "world/EntityPos.h"

// One entry of a unit's building list: where, and which build item.
struct BuildingTarget
{
	EntityPos position;
	EStructureType structure = eStructureDirtBlock;
};
