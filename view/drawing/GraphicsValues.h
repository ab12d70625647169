#pragma once
#include <cstdint>

#include "view/resources/GameResources.h"

// The pictures behind the game's graphics values: one unsigned number names
// every picture that stands on a block.
//   1 to 236     a world sprite (the silo bases 171, 176, ... show their
//                empty picture here; the drawing first picks the fill)
//   600 to 619   a shot: an even value the shot in flight, the next odd one
//                its hit animation
//   unit type + 0 to 7 the body by facing, + 10 to 17 the arm by facing,
//                + 98 and + 99 the corpse facing left and right

constexpr uint32_t kFirstShotGraphic = 600;
constexpr uint32_t kLastShotGraphic = 619;
constexpr uint32_t kUnitGraphicArmOffset = 10;
constexpr uint32_t kUnitGraphicDeadLeft = 98;
constexpr uint32_t kUnitGraphicDeadRight = 99;

enum class EGraphicsLookup
{
	eFound,
	// An offset that the trooper, the warrior and the human engineer do not
	// have (8, 9, 18 to 97).
	eInvalidUnitOffset,
	// A value that names no picture at all.
	eUnmatched,
};

struct GraphicsPicture
{
	EGraphicsLookup eLookup = EGraphicsLookup::eUnmatched;
	uint32_t uiHandle = 0;
};

GraphicsPicture FindGraphicsPicture(const GameResources& resources, uint32_t graphicsValue);

// The picture of a world sprite 1 to 236; 0 for any other value.
uint32_t GetWorldSpriteImage(const GameResources& resources, uint32_t sprite);

// The record of a shot's picture kind 0 to 10; null above.
const ProjectileGraphics* FindProjectileGraphics(const GameResources& resources, uint32_t spriteKind);

// The pictures of a unit type; null for a value that is no unit type.
const EntityGraphics* FindEntityGraphics(const GameResources& resources, uint32_t entityType);

// A weapon's image for a facing 0 to 7 (up, down, right, left, up-left,
// up-right, down-left, down-right); 0 above.
uint32_t GetWeaponFacingImage(const WeaponResource& weapon, uint32_t facing);
