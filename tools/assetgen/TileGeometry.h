#pragma once

// The one diamond test that the block art, the damage overlays and the
// mouse mask all share, so that drawing and picking agree to the pixel.
// Coordinates are pixels of the 64 x 32 top image; the pixel centre is
// tested.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;
constexpr int kFaceWidth = 32;
constexpr int kFaceHeight = 56;
constexpr int kLevelHeight = 40;
// Sprites, units and markers stand on a 64 x 72 canvas whose block top
// centre (the foot point) is at (32, 56).
constexpr int kSpriteWidth = 64;
constexpr int kSpriteHeight = 72;
constexpr int kFootX = 32;
constexpr int kFootY = 56;

bool IsInsideTopDiamond(int x, int y);
// Pixels of the left face image (32 x 56), drawn 16 px below the top image:
// the band between the top diamond's lower-left edge and the same edge one
// level lower.
bool IsInsideLeftFace(int x, int y);
// Mirror image of the left face.
bool IsInsideRightFace(int x, int y);
