/*
 * Maps a sprite to its lamp light strength, with 0 for a sprite that gives no light. The light
 * walk goes out that many rings, and the search for sources around a changed block is sized by
 * kMaxLightStrength, so a case above 5 needs that constant raised too.
 */
#pragma once
#include <cstdint>

#include "world/WorldSprites.h"

// The strongest light a sprite gives; its light reaches this many rings.
constexpr uint32_t kMaxLightStrength = 5;

// Lamp light strength of a light-emitting sprite, 0 for every other sprite.
constexpr uint32_t GetLightSourceStrength(EWorldSprites sprite)
{
	switch (sprite)
	{
	case eSpriteHumanLight:
	case eSpriteAlienLight:
	case eSpriteHumanLight2:
	case eSpriteHumanLight3:
		return 5;
	case eSpriteLift:
	case eSpriteTransportPad:
	case eSpriteMutationPad:
	case eSpriteOrbOfTime1:
	case eSpriteHumanAlarmLight1:
	case eSpriteHumanAlarmLight2:
		return 3;
	case eSpriteEnemySpawnPoint:
	case eSpriteSpawnPoint:
	case eSpriteHealingTotem:
	case eSpriteSensorPlatform:
	case eSpriteBiomassSilo:
	case eSpriteDirtSilo:
	case eSpriteStoneSilo:
	case eSpriteSnowSilo:
	case eSpriteMineralsSilo:
	case eSpriteRareMineralsSilo:
	case eSpriteHumanAlarmSensor1:
	case eSpriteHumanAlarmSensor2:
		return 2;
	case eSpriteControlTower1:
	case eSpriteControlTower2:
	case eSpriteControlTower3:
	case eSpriteControlConsole1:
	case eSpriteControlConsole2:
	case eSpriteControlConsole3:
		return 1;
	default:
		break;
	}
	// These ranges compare enum values, so a sprite inserted between the ends gets strength 1
	// unless the switch names it.
	if ((sprite >= eSpriteControlTower4 && sprite <= eSpriteSmallConsole4) ||
	    (sprite >= eSpriteHumanConsole1 && sprite <= eSpriteHumanConsoleRemains4))
		return 1;
	return 0;
}
