#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"

// Small shared pieces of the world painters.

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

// A small box standing centred on (cx, footY) of the canvas: half width
// hw (the box's top is a 2:1 diamond), height h; top lit, sides darker.
void DrawIsoBox(CCanvas& canvas, float cx, float footY, float hw, float h, const Rgba& colour);
// An upright cylinder standing on (cx, footY), radius rx, height h.
void DrawCylinder(CCanvas& canvas, float cx, float footY, float rx, float h, const Rgba& colour);
// A flat round pad on the block top around the foot point.
void DrawPad(CCanvas& canvas, float rx, const Rgba& colour, const Rgba& rim);
