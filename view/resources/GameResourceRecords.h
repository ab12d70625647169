#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The handle records inside the resource catalogue. Every field is an engine
// handle (0 for nothing loaded); a field may hold an animation's handle where
// an image is asked for.

// One weapon as a unit holds it: its picture for each facing, its icon in the
// dialogs and panels, and the sample played when it fires.
struct WeaponResource
{
	uint32_t m_uiNorth = 0;
	uint32_t m_uiSouth = 0;
	uint32_t m_uiWest = 0;
	uint32_t m_uiEast = 0;
	uint32_t m_uiNorthWest = 0;
	uint32_t m_uiNorthEast = 0;
	uint32_t m_uiSouthWest = 0;
	uint32_t m_uiSouthEast = 0;
	uint32_t m_uiIcon = 0;
	uint32_t m_uiFiringSound = 0;
};

// One record for each weapon type.
constexpr uint32_t kWeaponResourceCount = 17;

// One unit kind: body and arm for each facing, and the corpse lying either
// way. The arm is drawn over the body and the weapon over the arm.
struct EntityGraphics
{
	uint32_t m_uiBodyWest = 0;
	uint32_t m_uiBodyEast = 0;
	uint32_t m_uiBodyNorth = 0;
	uint32_t m_uiBodySouth = 0;
	uint32_t m_uiBodyNorthWest = 0;
	uint32_t m_uiBodyNorthEast = 0;
	uint32_t m_uiBodySouthWest = 0;
	uint32_t m_uiBodySouthEast = 0;
	uint32_t m_uiArmWest = 0;
	uint32_t m_uiArmEast = 0;
	uint32_t m_uiArmNorth = 0;
	uint32_t m_uiArmSouth = 0;
	uint32_t m_uiArmNorthWest = 0;
	uint32_t m_uiArmNorthEast = 0;
	uint32_t m_uiArmSouthWest = 0;
	uint32_t m_uiArmSouthEast = 0;
	uint32_t m_uiDeadLeft = 0;
	uint32_t m_uiDeadRight = 0;
};

// A shot in flight and the one-shot animation played where it lands.
struct ProjectileGraphics
{
	uint32_t m_uiImage = 0;
	uint32_t m_uiHitAnimation = 0;
};

// The cracks drawn over a damaged block's faces at one damage level.
struct TileDamageOverlay
{
	uint32_t m_uiLeft = 0;
	uint32_t m_uiRight = 0;
	uint32_t m_uiTop = 0;
};

// The three visible faces of a block.
struct TileGraphics
{
	uint32_t m_uiTop = 0;
	uint32_t m_uiLeft = 0;
	uint32_t m_uiRight = 0;
};

// A storage silo by how full its resource's store is.
struct StoreGraphics
{
	uint32_t m_uiEmpty = 0;
	uint32_t m_uiQuarter = 0;
	uint32_t m_uiHalf = 0;
	uint32_t m_uiThreeQuarters = 0;
	uint32_t m_uiFullAnim = 0;
};

// The red channel of the mouse-map image, copied out once at load: the
// mouse-map test reads it on every pointer move. (A bitmap kept locked for
// reading would be faster to read but hangs the display's destruction.)
struct TileGuidePixels
{
	uint32_t m_uiWidth = 0;
	uint32_t m_uiHeight = 0;
	std::vector<uint8_t> m_vecRed; // row by row

	// The red value at (x, y); 0 outside the image.
	uint8_t RedAt(int x, int y) const
	{
		if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= m_uiWidth || static_cast<uint32_t>(y) >= m_uiHeight)
			return 0;
		return m_vecRed[static_cast<size_t>(y) * m_uiWidth + static_cast<uint32_t>(x)];
	}
};
