#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"

// A unit's facing as a screen direction (dx, dy; north is up) and the
// direction (px, py) towards the side that carries the weapon arm.
struct Facing
{
	float dx = 0.0f;
	float dy = 1.0f;
	float px = 1.0f;
	float py = 0.0f;
};

// "north", "southwest", ... False for any other word.
bool FacingFromName(const std::string& word, Facing& facing);
// Where every unit's weapon hand is for this facing, so that the arm and
// the weapon layers meet whatever unit holds the weapon.
Point2 HandPoint(const Facing& facing);
