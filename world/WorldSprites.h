#pragma once
#include <cstdint>
#include <string>

#include "world/ResourceAmounts.h"
#include "world/WorldSpriteSets.h"

// The object standing on a block. 0 is no sprite; valid sprites are 1..236.
// Several values of one display name are variants: looks of one object, or
// its intact and destroyed ("Remains") states. Numbered variants count up
// in value order.
enum EWorldSprites : uint32_t
{
	eSpriteNone = 0,
	eSpriteCrateRemains4 = 1,
	eSpriteLongGrass1 = 2,
	eSpriteLongGrass2 = 3,
	eSpriteLongGrass3 = 4,
	eSpriteCrateRemains1 = 5,
	eSpriteCrateRemains2 = 6,
	eSpriteCrate1 = 7,
	eSpriteCrate2 = 8,
	eSpriteCrate3 = 9,
	eSpriteCrate4 = 10,
	eSpriteEnemySpawnPoint = 11,
	eSpriteCrateRemains3 = 12,
	eSpriteStoneOre = 13,
	eSpriteMineralOre = 14,
	eSpriteRareMineralOre = 15,
	eSpriteHumanLight = 16,
	eSpriteAlienLight = 17,
	eSpriteControlTower1 = 18,
	eSpriteControlTower2 = 19,
	eSpriteControlTower3 = 20,
	eSpriteLift = 21,
	eSpriteTree1 = 22,
	eSpriteTree2 = 23,
	eSpriteTree3 = 24,
	eSpriteTreeStump1 = 25,
	eSpriteTreeStump2 = 26,
	eSpriteTreeStump3 = 27,
	eSpriteLargeStone1 = 28,
	eSpriteLargeStone2 = 29,
	eSpriteLargeStone3 = 30,
	eSpriteStones1 = 31,
	eSpriteStones2 = 32,
	eSpriteStones3 = 33,
	eSpriteTree4 = 34,
	eSpriteTree5 = 35,
	eSpriteTree6 = 36,
	eSpriteTreeStump4 = 37,
	eSpriteTreeStump5 = 38,
	eSpriteTreeStump6 = 39,
	eSpriteLargeStone4 = 40,
	eSpriteLargeStone5 = 41,
	eSpriteLargeStone6 = 42,
	eSpriteStones4 = 43,
	eSpriteStones5 = 44,
	eSpriteStones6 = 45,
	eSpriteCactus1 = 46,
	eSpriteCactus2 = 47,
	eSpriteCactus3 = 48,
	eSpriteStalagmite1 = 49,
	eSpriteStalagmite2 = 50,
	eSpriteStalagmite3 = 51,
	eSpriteSkull = 52,
	eSpriteFence1 = 53,
	eSpriteFence2 = 54,
	eSpriteRailing1 = 55,
	eSpriteRailing2 = 56,
	eSpriteDisabledSpawnPoint = 57,
	eSpriteLootBox = 58,
	eSpriteSpawnPoint = 59, // the player's (friendly) spawn point
	eSpriteTimedExplosive = 60,
	eSpriteProximityExplosive = 61,
	eSpriteBiomassTree = 62,
	eSpriteBiomassPlantStage1 = 63,
	eSpriteBiomassPlantStage2 = 64,
	eSpriteBiomassPlantStage3 = 65,
	eSpriteBiomassPlantStage4 = 66,
	eSpriteControlTower4 = 67,
	eSpriteControlTower5 = 68,
	eSpriteControlTower6 = 69,
	eSpriteSmallConsole1 = 70,
	eSpriteSmallConsole2 = 71,
	eSpriteSmallConsole3 = 72,
	eSpriteSmallConsole4 = 73,
	eSpriteControlTowerRemains1 = 74,
	eSpriteControlTowerRemains2 = 75,
	eSpriteControlTowerRemains3 = 76,
	eSpriteControlTowerRemains4 = 77,
	eSpriteControlTowerRemains5 = 78,
	eSpriteControlTowerRemains6 = 79,
	eSpriteAlienLightRemains = 80,
	eSpriteHumanLightRemains = 81,
	eSpriteCactusRemains1 = 82,
	eSpriteCactusRemains2 = 83,
	eSpriteCactusRemains3 = 84,
	eSpriteHealingTotem = 85,
	eSpriteHealingTotemRemains = 86,
	eSpriteHumanBaseArch1 = 87,
	eSpriteHumanLight2 = 88,
	eSpriteHumanBaseArch2 = 89,
	eSpriteHumanLight3 = 90,
	eSpriteHumanWarningStripes1 = 91,
	eSpriteHumanWarningStripes2 = 92,
	eSpriteHumanWarningStripes3 = 93,
	eSpriteHumanWarningStripes4 = 94,
	eSpriteHumanWarningStripes5 = 95,
	eSpriteHumanWarningStripes6 = 96,
	eSpriteExplosiveBarrel1 = 97,
	eSpriteExplosiveBarrelRemains1 = 98,
	eSpriteExplosiveBarrel2 = 99,
	eSpriteExplosiveBarrelRemains2 = 100,
	eSpriteHumanResearchSilo1 = 101,
	eSpriteHumanResearchSilo2 = 102,
	eSpriteHumanResearchSilo3 = 103,
	eSpriteHumanResearchSilo4 = 104,
	eSpriteHumanResearchSilo5 = 105,
	eSpriteHumanResearchSiloRemains = 106,
	eSpriteHumanBaseArch3 = 107,
	eSpriteHumanBaseArch4 = 108,
	eSpriteHumanBaseArchRemains1 = 109,
	eSpriteHumanBaseArchRemains2 = 110,
	eSpriteHumanBaseArchRemains3 = 111,
	eSpriteHumanBaseArchRemains4 = 112,
	eSpriteBiomassTreeRemains = 113,
	eSpriteHumanConsole1 = 114,
	eSpriteHumanConsole2 = 115,
	eSpriteHumanConsole3 = 116,
	eSpriteHumanConsole4 = 117,
	eSpriteHumanConsoleRemains1 = 118,
	eSpriteHumanConsoleRemains2 = 119,
	eSpriteHumanConsole5 = 120,
	eSpriteHumanConsole6 = 121,
	eSpriteHumanConsole7 = 122,
	eSpriteHumanConsole8 = 123,
	eSpriteHumanConsoleRemains3 = 124,
	eSpriteHumanConsoleRemains4 = 125,
	eSpriteHumanBanner1 = 126,
	eSpriteHumanBanner2 = 127,
	eSpriteHumanBanner3 = 128,
	eSpriteHumanBanner4 = 129,
	eSpriteHumanBannerRemains = 130,
	eSpriteTransportPad = 131,
	eSpriteMutationPad = 132,
	eSpriteJunglePlant1 = 133,
	eSpriteJunglePlant2 = 134,
	eSpriteJunglePlant3 = 135,
	eSpriteJunglePlantRemains1 = 136,
	eSpriteJunglePlantRemains2 = 137,
	eSpriteJunglePlantRemains3 = 138,
	eSpriteTree7 = 139,
	eSpriteTree8 = 140,
	eSpriteTree9 = 141,
	eSpriteTree10 = 142,
	eSpriteTree11 = 143,
	eSpriteTreeStump7 = 144,
	eSpriteTreeStump8 = 145,
	eSpriteTreeStump9 = 146,
	eSpriteTreeStump10 = 147,
	eSpriteTreeStump11 = 148,
	eSpriteLargeStone7 = 149,
	eSpriteLargeStone8 = 150,
	eSpriteLargeStone9 = 151,
	eSpriteBoulder1 = 152,
	eSpriteBoulder2 = 153,
	eSpriteBoulder3 = 154,
	eSpriteRubble1 = 155,
	eSpriteJungle1 = 156,
	eSpriteJungle2 = 157,
	eSpriteJungle3 = 158,
	eSpriteJungle4 = 159,
	eSpriteJungle5 = 160,
	eSpriteBoulder4 = 161,
	eSpriteBoulder5 = 162,
	eSpriteBoulder6 = 163,
	eSpriteRubble2 = 164,
	eSpriteStones7 = 165,
	eSpriteStones8 = 166,
	eSpriteStones9 = 167,
	eSpriteSensorPlatform = 168,
	eSpriteSensorPlatformRemains = 169,
	eSpriteSiloRemains = 170,
	// Each silo: the base value the block keeps, then four fill looks that
	// the game screen chooses from the stored amount.
	eSpriteBiomassSilo = 171,
	eSpriteBiomassSiloFill1 = 172,
	eSpriteBiomassSiloFill2 = 173,
	eSpriteBiomassSiloFill3 = 174,
	eSpriteBiomassSiloFill4 = 175,
	eSpriteDirtSilo = 176,
	eSpriteDirtSiloFill1 = 177,
	eSpriteDirtSiloFill2 = 178,
	eSpriteDirtSiloFill3 = 179,
	eSpriteDirtSiloFill4 = 180,
	eSpriteSandSilo = 181,
	eSpriteSandSiloFill1 = 182,
	eSpriteSandSiloFill2 = 183,
	eSpriteSandSiloFill3 = 184,
	eSpriteSandSiloFill4 = 185,
	eSpriteStoneSilo = 186,
	eSpriteStoneSiloFill1 = 187,
	eSpriteStoneSiloFill2 = 188,
	eSpriteStoneSiloFill3 = 189,
	eSpriteStoneSiloFill4 = 190,
	eSpriteSnowSilo = 191, // stores ice
	eSpriteSnowSiloFill1 = 192,
	eSpriteSnowSiloFill2 = 193,
	eSpriteSnowSiloFill3 = 194,
	eSpriteSnowSiloFill4 = 195,
	eSpriteMineralsSilo = 196,
	eSpriteMineralsSiloFill1 = 197,
	eSpriteMineralsSiloFill2 = 198,
	eSpriteMineralsSiloFill3 = 199,
	eSpriteMineralsSiloFill4 = 200,
	eSpriteRareMineralsSilo = 201,
	eSpriteRareMineralsSiloFill1 = 202,
	eSpriteRareMineralsSiloFill2 = 203,
	eSpriteRareMineralsSiloFill3 = 204,
	eSpriteRareMineralsSiloFill4 = 205,
	eSpriteControlConsole1 = 206,
	eSpriteControlConsole2 = 207,
	eSpriteControlConsole3 = 208,
	eSpriteControlConsoleRemains = 209,
	// The Orb of Time: 210..225 are the sixteen looks of the day/night dial.
	eSpriteOrbOfTime1 = 210,
	eSpriteOrbOfTime2 = 211,
	eSpriteOrbOfTime3 = 212,
	eSpriteOrbOfTime4 = 213,
	eSpriteOrbOfTime5 = 214,
	eSpriteOrbOfTime6 = 215,
	eSpriteOrbOfTime7 = 216,
	eSpriteOrbOfTime8 = 217,
	eSpriteOrbOfTime9 = 218,
	eSpriteOrbOfTime10 = 219,
	eSpriteOrbOfTime11 = 220,
	eSpriteOrbOfTime12 = 221,
	eSpriteOrbOfTime13 = 222,
	eSpriteOrbOfTime14 = 223,
	eSpriteOrbOfTime15 = 224,
	eSpriteOrbOfTime16 = 225,
	eSpriteOrbOfTimeRemains = 226,
	eSpriteHumanAlarmSensor1 = 227,
	eSpriteHumanAlarmSensor2 = 228,
	eSpriteHumanAlarmSensor3 = 229,
	eSpriteHumanAlarmSensor4 = 230,
	eSpriteHumanAlarmLight1 = 231,
	eSpriteHumanAlarmLight2 = 232,
	eSpriteHumanAlarmLight3 = 233,
	eSpriteHumanAlarmLight4 = 234,
	eSpriteHumanAlarmSensorDisabled1 = 235, // eSpriteHumanAlarmSensor1 switched off
	eSpriteHumanAlarmSensorDisabled2 = 236, // eSpriteHumanAlarmSensor2 switched off
	eSpriteLast = eSpriteHumanAlarmSensorDisabled2,
};

constexpr uint32_t kWorldSpriteCount = eSpriteLast + 1; // codes 0..236

constexpr bool IsValidWorldSprite(uint32_t sprite) { return sprite <= eSpriteLast; }

static_assert(WorldSpriteSets::kSpriteSetCodeCount == kWorldSpriteCount);

// Display name; "Nothing" for no sprite and for any code above 236.
std::string GetWorldSpriteName(EWorldSprites sprite);

// Membership in the property sets. No sprite and invalid codes are in none.
// Inline: these run per cell over the whole world.
constexpr bool HasSpriteProperty(EWorldSprites sprite, uint8_t property)
{
	return IsValidWorldSprite(sprite) && (WorldSpriteSets::kSpriteProperties[sprite] & property) != 0;
}
constexpr bool IsDestroyedSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyDestroyed); }
constexpr bool IsBlockingSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyBlocking); }
constexpr bool IsSeeThroughSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertySeeThrough); }
constexpr bool IsHalfHeightSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyHalfHeight); }
constexpr bool IsLightEmittingSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyLightEmitting); }
constexpr bool IsExplosiveSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyExplosive); }
constexpr bool IsSiloBaseSprite(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertySiloBase); }
constexpr bool IsCollectableObjectType(EWorldSprites sprite) { return HasSpriteProperty(sprite, WorldSpriteSets::eSpritePropertyCollectable); }

// A blocking sprite that is not see-through.
constexpr bool DoesSpriteBlockLineOfSight(EWorldSprites sprite)
{
	return IsBlockingSprite(sprite) && !IsSeeThroughSprite(sprite);
}

// The sprite that replaces this one when it is destroyed; eSpriteNone when it
// leaves nothing.
EWorldSprites GetDestroyedSprite(EWorldSprites sprite);

// 40 timed explosive, 30 proximity explosive, 25 explosive barrel, else 1.
uint32_t GetSpriteExplosionStrength(EWorldSprites sprite);

// The four growth stages of a biomass plant.
bool IsBiomassPlantSprite(EWorldSprites sprite);

// Writes the harvest range into the resources the sprite yields only (callers
// clear both records first).
void GetSpriteYieldRange(EWorldSprites sprite, ResourceAmounts& min, ResourceAmounts& max);

// Rolls a harvest like RollBlockYield (same draw order, no draw for a resource
// whose maximum is 0). Biomass harvested from a biomass plant also counts in
// the play statistic of biomass looted from trees.
ResourceAmounts RollSpriteYield(EWorldSprites sprite);
