#include "tools/assetgen/UnitPose.h"

#include "tools/assetgen/TileGeometry.h"

bool FacingFromName(const std::string& word, Facing& facing)
{
	const float k = 0.7071f;
	struct Entry
	{
		const char* szName;
		float dx;
		float dy;
	};
	static const Entry entries[] = {{"north", 0.0f, -1.0f}, {"south", 0.0f, 1.0f}, {"east", 1.0f, 0.0f},
		{"west", -1.0f, 0.0f}, {"northwest", -k, -k}, {"northeast", k, -k}, {"southwest", -k, k}, {"southeast", k, k}};
	for (const Entry& entry : entries)
		if (word == entry.szName)
		{
			facing.dx = entry.dx;
			facing.dy = entry.dy;
			// The weapon arm is on the far side when the unit faces right
			// and on the near side when it faces left, matching the order
			// in which the game stacks the layers.
			facing.px = entry.dy;
			facing.py = -entry.dx;
			return true;
		}
	return false;
}

Point2 HandPoint(const Facing& facing)
{
	return Point2{kFootX + facing.dx * 7.0f + facing.px * 5.0f, 41.0f + facing.dy * 3.0f + facing.py * 2.5f};
}
