#pragma once
#include <cstdint>

#include "world/BlockTypes.h"

// How one block is to look when drawn as a tile: which of its three faces,
// the edges where it meets open space, its light and damage, and the special
// looks (see-through, undiscovered, highlighted, mining-flashed). The HUD,
// the build cards and the mutation dialog draw a plain type at full light,
// which is what a fresh record says.
struct TileLook
{
	EBlockType eType = eBlockEmpty;
	bool bTop = true;
	bool bLeft = true;
	bool bRight = true;
	bool bEdgeUpLeft = false;
	bool bEdgeUpRight = false;
	bool bEdgeDownLeft = false;
	bool bEdgeDownRight = false;
	// A side face that daylight reaches is never darker than the daylight.
	bool bLeftSunlit = false;
	bool bRightSunlit = false;
	uint32_t uiCrackLevel = 0; // 0 to 5
	uint32_t uiBrightness = 255; // 0 to 255
	bool bSeeThrough = false;
	bool bHidden = false;
	bool bHighlight = false;
	bool bMiningFlash = false;
	// Anything but exactly 1 replaces the see-through opacity and the light.
	float fOpacity = 1.0f;
};
