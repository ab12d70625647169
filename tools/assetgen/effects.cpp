#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"

std::optional<CCanvas> PaintEffectArt(const std::string&)
{
	return std::nullopt;
}
