#pragma once
#include <optional>
#include <string>

#include "tools/assetgen/Canvas.h"

// The painters of each topic. Each returns no canvas for a name outside
// its topic.
std::optional<CCanvas> PaintTileArt(const std::string& baseName);
std::optional<CCanvas> PaintUnitArt(const std::string& baseName);
std::optional<CCanvas> PaintObjectArt(const std::string& baseName);
std::optional<CCanvas> PaintEffectArt(const std::string& baseName);
std::optional<CCanvas> PaintMarkerArt(const std::string& baseName);
