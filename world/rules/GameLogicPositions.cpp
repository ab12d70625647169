#include <algorithm>

#include "engine/KelvraUtilities.h"
#include "world/GridGeometry.h"
#include "world/rules/GameLogic.h"

std::string CGameLogic::PositionToText(const EntityPos& pos)
{
	if (!IsValidEntityPos(pos))
		return "[INVALID]";
	return FormatString("[%u.%u.%u]", pos.x, pos.y, pos.z);
}

bool CGameLogic::RemovePosition(std::vector<EntityPos>& positions, const EntityPos& pos)
{
	const auto it = std::find(positions.begin(), positions.end(), pos);
	if (it == positions.end())
		return false;
	positions.erase(it);
	return true;
}

void CGameLogic::GetAreaPositions(const EntityPos& centre, uint32_t radius, const GridExtent& extent,
                                  std::vector<EntityPos>& out)
{
	out.push_back(centre);
	// Ring r lies at step distance r (unless cut rings before it drifted),
	// so the rings past the bound hold no cell of the world.
	radius = BoundReachToGrid(centre, radius, extent);
	for (uint32_t ring = 1; ring < radius; ++ring)
	{
		// Each ring starts one column left of where the last one ended and
		// walks round it clockwise from the left corner.
		EntityPos pos = out.back();
		if (pos.x != 0)
			--pos.x;
		out.push_back(pos);

		const struct
		{
			GridStepFunction fnStep;
			uint32_t uiSteps;
		} legs[] = {
			{StepUpLeft, ring - 1},
			{StepUpRight, 2 * ring},
			{StepDownRight, 2 * ring},
			{StepDownLeft, 2 * ring},
			{StepUpLeft, ring},
		};
		for (const auto& leg : legs)
		{
			// A step refused at the top or left edge ends its leg.
			for (uint32_t step = 0; step < leg.uiSteps && leg.fnStep(pos); ++step)
				out.push_back(pos);
		}
	}
}

void CGameLogic::GetSurroundingPositions(const EntityPos& centre, uint32_t radius, const GridExtent& extent,
                                         bool bSameLevelOnly, std::vector<EntityPos>& out)
{
	out.clear();
	GetAreaPositions(centre, radius, extent, out);
	if (bSameLevelOnly)
		return;
	// A radius of 0 must not wrap round to a huge one.
	const uint32_t smaller = radius > 0 ? radius - 1 : 0;
	GetAreaPositions(EntityPos(centre.x, centre.y, centre.z + 1), smaller, extent, out);
	GetAreaPositions(EntityPos(centre.x, centre.y, centre.z - 1), smaller, extent, out);
}
