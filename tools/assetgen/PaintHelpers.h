#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"

// Small shared pieces of the world painters.

// True when text starts with prefix.
bool StartsWith(const std::string& text, const std::string& prefix);
// Trailing number of a name ("sprite_crate3" -> 3), or fallback.
int TrailingNumber(const std::string& name, int fallback);

// A soft elliptical shadow on the block top under a sprite's foot point.
void DrawFootShadow(CCanvas& canvas, float rx, float ry);
// Flat diamond on the block top of a 64 x 72 sprite canvas, scaled about
// the foot point (1 = the whole top face).
void FillFloorDiamond(CCanvas& canvas, float scale, const Rgba& colour);
void DrawFloorDiamondRing(CCanvas& canvas, float scale, float thickness, const Rgba& colour);
// A glowing dot: core colour in the middle fading out to radius.
void DrawGlow(CCanvas& canvas, float cx, float cy, float radius, const Rgba& colour);
