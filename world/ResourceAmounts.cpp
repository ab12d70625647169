/*
 * Merges yield table rows into ranges and rolls random amounts from them.
 */
#include "world/ResourceAmounts.h"

#include "platform/Random.h"

namespace
{
	// The draw order is part of the world's reproducibility from its seed.
	constexpr uint32_t kYieldDrawOrder[kResourceTypeCount] = {
		eResourceBiomass, eResourceDirt, eResourceIce, eResourceMinerals,
		eResourceRareMinerals, eResourceSand, eResourceStone,
	};
}

ResourceAmounts RollResourceAmounts(const ResourceAmounts& min, const ResourceAmounts& max)
{
	ResourceAmounts result;
	for (const uint32_t resource : kYieldDrawOrder)
	{
		if (max[resource] == 0)
			continue;
		// With min 2 and max 5 the span is 4, the remainder 0 to 3 and the result 2 to 5; min must
		// not exceed max.
		const uint32_t span = max[resource] - min[resource] + 1;
		result[resource] = static_cast<uint32_t>(Rand()) % span + min[resource];
	}
	return result;
}

void ApplyYieldRange(const uint8_t (&rowMin)[kResourceTypeCount], const uint8_t (&rowMax)[kResourceTypeCount],
                     ResourceAmounts& min, ResourceAmounts& max)
{
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// A zero maximum keeps the range an earlier row set, so the last yielding row wins.
		if (rowMax[resource] == 0)
			continue;
		min[resource] = rowMin[resource];
		max[resource] = rowMax[resource];
	}
}
