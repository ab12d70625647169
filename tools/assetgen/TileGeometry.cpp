#include "tools/assetgen/TileGeometry.h"

#include <cmath>

bool IsInsideTopDiamond(int x, int y)
{
	return std::fabs(x + 0.5 - 32.0) / 32.0 + std::fabs(y + 0.5 - 16.0) / 16.0 <= 1.0;
}

bool IsInsideLeftFace(int x, int y)
{
	if (x < 0 || x >= kFaceWidth || y < 0 || y >= kFaceHeight)
		return false;
	// Below the diamond's lower-left edge, and not below that edge moved
	// down by one level.
	return !IsInsideTopDiamond(x, y + 16) && (y - kLevelHeight < 0 || IsInsideTopDiamond(x, y + 16 - kLevelHeight));
}

bool IsInsideRightFace(int x, int y)
{
	return IsInsideLeftFace(kFaceWidth - 1 - x, y);
}
