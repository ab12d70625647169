#pragma once
#include <cstdint>
#include <vector>

#include "view/resources/GameResourceRecords.h"

class CKelvraEngine;
class IResourceLoadObserver;

// Every handle of the resource catalogue except its four lists. The block
// holds nothing but 32-bit handles, so that it can be looked at as one array
// of them (the catalogue tests check that every one was filled).
//
// A field is named after its file: m_ui and the file's base name with each
// underscore-separated word capitalised, "Anim" added for an animation (named
// after its first frame without the frame number).
struct GameResourceHandles
{
	// ---- sound samples ----------------------------------------------------
	uint32_t m_uiSoundBlockPlace = 0;
	uint32_t m_uiSoundBlockRemove = 0;
	uint32_t m_uiSoundMine = 0;
	uint32_t m_uiSoundMineHit = 0;
	uint32_t m_uiSoundBuild = 0;
	uint32_t m_uiSoundLoot = 0;
	uint32_t m_uiSoundLevelUp = 0;
	uint32_t m_uiSoundDeathAlienWorker = 0;
	uint32_t m_uiSoundDeathAlienWarrior = 0;
	uint32_t m_uiSoundDeathAlienScout = 0;
	uint32_t m_uiSoundDeathAlienEngineer = 0;
	uint32_t m_uiSoundDeathHumanSoldier = 0;
	uint32_t m_uiSoundDeathHumanEngineer = 0;
	uint32_t m_uiSoundDeathHumanHeavy = 0;
	uint32_t m_uiSoundExplosion = 0;
	uint32_t m_uiSoundTeleporter = 0;
	uint32_t m_uiSoundHumanAlarm = 0;
	uint32_t m_uiSoundUIAlert = 0;
	uint32_t m_uiSoundUIClick = 0;
	uint32_t m_uiSoundUINegative = 0;

	// ---- shots, weapons and units -----------------------------------------
	static constexpr uint32_t kProjectileCount = 10;
	static constexpr uint32_t kWeaponCount = kWeaponResourceCount;
	static constexpr uint32_t kEntityGraphicsCount = 8;
	// By the shot's picture kind; every hit animation plays once.
	ProjectileGraphics m_arrProjectiles[kProjectileCount];
	// In the storage order of WeaponStorageIndex (GameResourceLookups.h),
	// not by weapon type.
	WeaponResource m_arrWeapons[kWeaponCount];
	// Human soldier, engineer and heavy, an unused record (all 0), then the
	// alien worker, scout, warrior and support unit.
	EntityGraphics m_arrEntityGraphics[kEntityGraphicsCount];

	// ---- tile edges, damage and the mouse map -----------------------------
	static constexpr uint32_t kDamageLevelCount = 5;
	uint32_t m_uiTileEdgeLeft = 0;
	uint32_t m_uiTileEdgeRight = 0;
	uint32_t m_uiTileEdgeLeftBottom = 0;
	uint32_t m_uiTileEdgeRightBottom = 0;
	// Damage levels 1 to 5.
	TileDamageOverlay m_arrTileDamageOverlays[kDamageLevelCount];
	// The mouse map, the only image whose pixels the program reads; they are
	// copied to GameResources::m_tileGuidePixels.
	uint32_t m_uiTileGuide = 0;

	// ---- block tiles ------------------------------------------------------
	TileGraphics m_tile0;
	TileGraphics m_tile17;
	TileGraphics m_tile1;
	TileGraphics m_tile3;
	TileGraphics m_tile2;
	TileGraphics m_tile7;
	TileGraphics m_tile4;  // animated top
	TileGraphics m_tile8;
	TileGraphics m_tile9;  // every face animated
	TileGraphics m_tile10;
	TileGraphics m_tile13;
	TileGraphics m_tile12;
	TileGraphics m_tile11; // every face animated
	TileGraphics m_tile5;
	TileGraphics m_tile6;
	TileGraphics m_tile15;
	TileGraphics m_tile16;
	TileGraphics m_tile14;
	TileGraphics m_tile18;
	TileGraphics m_tile19;
	TileGraphics m_tile20;
	TileGraphics m_tile21;
	TileGraphics m_tile22; // animated sides
	TileGraphics m_tile23;
	TileGraphics m_tile26;
	TileGraphics m_tile25;
	TileGraphics m_tile24;
	TileGraphics m_tile27; // animated sides
	TileGraphics m_tile28; // the top of tile 27, sides animated a tick a frame

	// ---- mouse selection boxes --------------------------------------------
	uint32_t m_uiMouseSelectionboxForeground = 0;
	uint32_t m_uiMouseSelectionboxBackground = 0;
	uint32_t m_uiMouseSelectionboxMineFloortile = 0;
	uint32_t m_uiMouseSelectionboxMineTop = 0;
	uint32_t m_uiMouseSelectionboxBuild = 0;
	uint32_t m_uiMouseSelectionboxError = 0;
	uint32_t m_uiMouseSelectionboxErrorForeground = 0;
	uint32_t m_uiMouseSelectionboxErrorBackground = 0;
	uint32_t m_uiMouseSelectionboxErrorTop = 0;
	uint32_t m_uiMouseSelectionboxCrosshairs = 0;
	uint32_t m_uiMouseSelectionboxLight = 0;

	// ---- world objects ----------------------------------------------------
	// Terrain.
	uint32_t m_uiSpriteGrass1 = 0;
	uint32_t m_uiSpriteGrass2 = 0;
	uint32_t m_uiSpriteGrass3 = 0;
	uint32_t m_uiSpriteRockLarge1 = 0;
	uint32_t m_uiSpriteRockLarge2 = 0;
	uint32_t m_uiSpriteRockLarge3 = 0;
	uint32_t m_uiSpriteBoulder1 = 0;
	uint32_t m_uiSpriteBoulder2 = 0;
	uint32_t m_uiSpriteBoulder3 = 0;
	uint32_t m_uiSpriteBoulderRubble = 0;
	uint32_t m_uiSpriteRockSmall1 = 0;
	uint32_t m_uiSpriteRockSmall2 = 0;
	uint32_t m_uiSpriteRockSmall3 = 0;
	uint32_t m_uiSpriteRockSmall4 = 0;
	uint32_t m_uiSpriteRockSmall5 = 0;
	uint32_t m_uiSpriteRockSmall6 = 0;
	uint32_t m_uiSpriteTree1 = 0;
	uint32_t m_uiSpriteTree2 = 0;
	uint32_t m_uiSpriteTree3 = 0;
	uint32_t m_uiSpriteTreestump1 = 0;
	uint32_t m_uiSpriteTreestump2 = 0;
	uint32_t m_uiSpriteTreestump3 = 0;
	uint32_t m_uiSpriteRocksnowLarge1 = 0;
	uint32_t m_uiSpriteRocksnowLarge2 = 0;
	uint32_t m_uiSpriteRocksnowLarge3 = 0;
	uint32_t m_uiSpriteRocksnowSmall1 = 0;
	uint32_t m_uiSpriteRocksnowSmall2 = 0;
	uint32_t m_uiSpriteRocksnowSmall3 = 0;
	uint32_t m_uiSpriteTreesnow1 = 0;
	uint32_t m_uiSpriteTreesnow2 = 0;
	uint32_t m_uiSpriteTreesnow3 = 0;
	uint32_t m_uiSpriteTreestumpsnow1 = 0;
	uint32_t m_uiSpriteTreestumpsnow2 = 0;
	uint32_t m_uiSpriteTreestumpsnow3 = 0;
	uint32_t m_uiSpriteCactus1 = 0;
	uint32_t m_uiSpriteCactus2 = 0;
	uint32_t m_uiSpriteCactus3 = 0;
	uint32_t m_uiSpriteCactusDestroyed1 = 0;
	uint32_t m_uiSpriteCactusDestroyed2 = 0;
	uint32_t m_uiSpriteCactusDestroyed3 = 0;
	uint32_t m_uiSpriteCaverocks1 = 0;
	uint32_t m_uiSpriteCaverocks2 = 0;
	uint32_t m_uiSpriteCaverocks3 = 0;
	uint32_t m_uiSpriteSkull1 = 0;
	uint32_t m_uiSpriteRailing1 = 0;
	uint32_t m_uiSpriteRailing2 = 0;
	uint32_t m_uiSpriteRailingfence1 = 0;
	uint32_t m_uiSpriteRailingfence2 = 0;

	// Crates.
	uint32_t m_uiSpriteCrate1 = 0;
	uint32_t m_uiSpriteCrate2 = 0;
	uint32_t m_uiSpriteCrate3 = 0;
	uint32_t m_uiSpriteCrate4 = 0;
	uint32_t m_uiSpriteCrate1Destroyed = 0;
	uint32_t m_uiSpriteCrate2Destroyed = 0;
	uint32_t m_uiSpriteCrate3Destroyed = 0;
	uint32_t m_uiSpriteCrate4Destroyed = 0;

	// Spawn pads.
	uint32_t m_uiSpriteSpawnpadFriendlyAnim = 0;
	uint32_t m_uiSpriteSpawnpadAnim = 0;
	uint32_t m_uiSpriteSpawnpadDisabled = 0;

	// Alien control banks and consoles.
	uint32_t m_uiSpriteControlbank1LeftAnim = 0;
	uint32_t m_uiSpriteControlbank2LeftAnim = 0;
	uint32_t m_uiSpriteControlbank3LeftAnim = 0;
	uint32_t m_uiSpriteControlbank1RightAnim = 0;
	uint32_t m_uiSpriteControlbank2RightAnim = 0;
	uint32_t m_uiSpriteControlbank3RightAnim = 0;
	uint32_t m_uiSpriteSmallconsole1LeftAnim = 0;
	uint32_t m_uiSpriteSmallconsole2LeftAnim = 0;
	uint32_t m_uiSpriteSmallconsole1RightAnim = 0;
	uint32_t m_uiSpriteSmallconsole2RightAnim = 0;
	uint32_t m_uiSpriteControlbankdestroyedLeft1 = 0;
	uint32_t m_uiSpriteControlbankdestroyedLeft2 = 0;
	uint32_t m_uiSpriteControlbankdestroyedLeft3 = 0;
	uint32_t m_uiSpriteControlbankdestroyedRight1 = 0;
	uint32_t m_uiSpriteControlbankdestroyedRight2 = 0;
	uint32_t m_uiSpriteControlbankdestroyedRight3 = 0;
	uint32_t m_uiSpriteControldoublebankDestroyed = 0;
	uint32_t m_uiSpriteControldoublebank1Anim = 0;
	uint32_t m_uiSpriteControldoublebank2Anim = 0;
	uint32_t m_uiSpriteControldoublebank3Anim = 0;

	// Lift pad and loot box.
	uint32_t m_uiSpriteLiftpadAnim = 0;
	uint32_t m_uiSpriteLootAnim = 0;

	// Jungle.
	uint32_t m_uiSpriteJunglePlant1 = 0;
	uint32_t m_uiSpriteJunglePlant2 = 0;
	uint32_t m_uiSpriteJunglePlant3 = 0;
	uint32_t m_uiSpriteJunglePlant1Destroyed = 0;
	uint32_t m_uiSpriteJunglePlant2Destroyed = 0;
	uint32_t m_uiSpriteJunglePlant3Destroyed = 0;
	uint32_t m_uiSpriteJungleTree1 = 0;
	uint32_t m_uiSpriteJungleTree2 = 0;
	uint32_t m_uiSpriteJungleTree3 = 0;
	uint32_t m_uiSpriteJungleTree4 = 0;
	uint32_t m_uiSpriteJungleTree5 = 0;
	uint32_t m_uiSpriteJungleTree1Destroyed = 0;
	uint32_t m_uiSpriteJungleTree2Destroyed = 0;
	uint32_t m_uiSpriteJungleTree3Destroyed = 0;
	uint32_t m_uiSpriteJungleTree4Destroyed = 0;
	uint32_t m_uiSpriteJungleTree5Destroyed = 0;
	uint32_t m_uiSpriteJungleRock1 = 0;
	uint32_t m_uiSpriteJungleRock2 = 0;
	uint32_t m_uiSpriteJungleRock3 = 0;
	uint32_t m_uiSpriteJungleBoulder1 = 0;
	uint32_t m_uiSpriteJungleBoulder2 = 0;
	uint32_t m_uiSpriteJungleBoulder3 = 0;
	uint32_t m_uiSpriteJungleBoulderRubble = 0;
	uint32_t m_uiSpriteJungleFloor1 = 0;
	uint32_t m_uiSpriteJungleFloor2 = 0;
	uint32_t m_uiSpriteJungleFloor3 = 0;
	uint32_t m_uiSpriteJungleFloor4 = 0;
	uint32_t m_uiSpriteJungleFloor5 = 0;

	// Explosives and lights.
	uint32_t m_uiSpriteExplosiveAlienAnim = 0;
	uint32_t m_uiSpriteExplosiveAlienproximityAnim = 0;
	uint32_t m_uiSpriteLightHuman = 0;
	uint32_t m_uiSpriteLightHumanDestroyed = 0;
	uint32_t m_uiSpriteLightAlienAnim = 0;
	uint32_t m_uiSpriteLightAlienDestroyed = 0;

	// Ore.
	uint32_t m_uiSpriteOreStone = 0;
	uint32_t m_uiSpriteOreMineralsAnim = 0;
	uint32_t m_uiSpriteOreRaremineralsAnim = 0;

	// The alien plant.
	uint32_t m_uiSpriteAlienplantSourceAnim = 0;
	uint32_t m_uiSpriteAlienplantSourceDestroyed = 0;
	uint32_t m_uiSpriteAlienplantStage1 = 0;
	uint32_t m_uiSpriteAlienplantStage2 = 0;
	uint32_t m_uiSpriteAlienplantStage3 = 0;
	uint32_t m_uiSpriteAlienplantStage4 = 0;

	// Pads and platforms.
	uint32_t m_uiSpriteHealingtotemAnim = 0;
	uint32_t m_uiSpriteHealingtotemDestroyed = 0;
	uint32_t m_uiSpriteTransporterpadAnim = 0;
	uint32_t m_uiSpriteMutationpadAnim = 0;
	uint32_t m_uiSpriteSensorplatformAnim = 0;
	uint32_t m_uiSpriteSensorplatformDestroyed = 0;

	// Storage silos.
	uint32_t m_uiSpriteAlienstoreDestroyed = 0;
	// One image: every silo's m_uiEmpty holds the same handle.
	StoreGraphics m_storeBiomass;
	StoreGraphics m_storeDirt;
	StoreGraphics m_storeSand;
	StoreGraphics m_storeStone;
	StoreGraphics m_storeSnow;
	StoreGraphics m_storeMinerals;
	StoreGraphics m_storeRareMinerals;

	// The time orb, the day/night dial.
	uint32_t m_uiSpriteAlienTimeorb1 = 0;
	uint32_t m_uiSpriteAlienTimeorb2 = 0;
	uint32_t m_uiSpriteAlienTimeorb3 = 0;
	uint32_t m_uiSpriteAlienTimeorb4 = 0;
	uint32_t m_uiSpriteAlienTimeorb5 = 0;
	uint32_t m_uiSpriteAlienTimeorb6 = 0;
	uint32_t m_uiSpriteAlienTimeorb7 = 0;
	uint32_t m_uiSpriteAlienTimeorb8 = 0;
	uint32_t m_uiSpriteAlienTimeorb9 = 0;
	uint32_t m_uiSpriteAlienTimeorb10 = 0;
	uint32_t m_uiSpriteAlienTimeorb11 = 0;
	uint32_t m_uiSpriteAlienTimeorb12 = 0;
	uint32_t m_uiSpriteAlienTimeorb13 = 0;
	uint32_t m_uiSpriteAlienTimeorb14 = 0;
	uint32_t m_uiSpriteAlienTimeorb15 = 0;
	uint32_t m_uiSpriteAlienTimeorb16 = 0;
	uint32_t m_uiSpriteAlienTimeorbDestroyed = 0;

	// Sensor pads and alarm lights.
	uint32_t m_uiSpriteSensorPadAnim = 0;

	// Sensor pads and alarm lights.
	uint32_t m_uiSpriteSensorPadAnim2 = 0;
	uint32_t m_uiSpriteSensorPadAlarmAnim = 0;
	uint32_t m_uiSpriteSensorPadAlarmAnim2 = 0;
	uint32_t m_uiSpriteSensorPadDisabled1 = 0;
	uint32_t m_uiSpriteSensorPadDisabled2 = 0;
	uint32_t m_uiSpriteAlarmlight01 = 0;
	// The first five frames of each alarm light reuse the image before it.
	uint32_t m_uiSpriteAlarmlightAnim = 0;
	uint32_t m_uiSpriteAlarmlight06 = 0;
	uint32_t m_uiSpriteAlarmlightAnim2 = 0;

	// Human base.
	uint32_t m_uiSpriteExplosivebarrel1 = 0;
	uint32_t m_uiSpriteExplosivebarrel1Destroyed = 0;
	uint32_t m_uiSpriteExplosivebarrel2 = 0;
	uint32_t m_uiSpriteExplosivebarrel2Destroyed = 0;
	uint32_t m_uiSpriteBasecolumn1 = 0;
	uint32_t m_uiSpriteBasecolumnlight1 = 0;
	uint32_t m_uiSpriteBasecolumn2 = 0;
	uint32_t m_uiSpriteBasecolumnlight2 = 0;
	uint32_t m_uiSpriteBasecolumn3 = 0;
	uint32_t m_uiSpriteBasecolumn4 = 0;
	uint32_t m_uiSpriteBasecolumn1Destroyed = 0;
	uint32_t m_uiSpriteBasecolumn2Destroyed = 0;
	uint32_t m_uiSpriteBasecolumn3Destroyed = 0;
	uint32_t m_uiSpriteBasecolumn4Destroyed = 0;
	uint32_t m_uiSpriteFloorwarningoverlay1 = 0;
	uint32_t m_uiSpriteFloorwarningoverlay2 = 0;
	uint32_t m_uiSpriteFloorwarningoverlay3 = 0;
	uint32_t m_uiSpriteFloorwarningoverlay4 = 0;
	uint32_t m_uiSpriteFloorwarningoverlay5 = 0;
	uint32_t m_uiSpriteFloorwarningoverlay6 = 0;
	uint32_t m_uiSpriteHumanvats1Anim = 0;
	uint32_t m_uiSpriteHumanvats2Anim = 0;
	uint32_t m_uiSpriteHumanvats3Anim = 0;
	uint32_t m_uiSpriteHumanvats4Anim = 0;
	uint32_t m_uiSpriteHumanvatempty = 0;
	uint32_t m_uiSpriteHumanvatsDestroyed = 0;
	uint32_t m_uiSpriteHumancontrolbank1LeftAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank2LeftAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank3LeftAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank4LeftAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank1LeftDestroyed = 0;
	uint32_t m_uiSpriteHumancontrolbank2LeftDestroyed = 0;
	uint32_t m_uiSpriteHumancontrolbank1RightAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank2RightAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank3RightAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank4RightAnim = 0;
	uint32_t m_uiSpriteHumancontrolbank1RightDestroyed = 0;
	uint32_t m_uiSpriteHumancontrolbank2RightDestroyed = 0;
	uint32_t m_uiSpriteHumanbannerRedLeft = 0;
	uint32_t m_uiSpriteHumanbannerRedRight = 0;
	uint32_t m_uiSpriteHumanbannerBlueLeft = 0;
	uint32_t m_uiSpriteHumanbannerBlueRight = 0;
	uint32_t m_uiSpriteHumanbannerDestroyed = 0;

	// ---- effects, all one-shot at a tick a frame --------------------------
	uint32_t m_uiSpriteEffectSpawnAnim = 0;
	uint32_t m_uiSpriteEffectTransportationAnim = 0;
	uint32_t m_uiSpriteEffectHealingAnim = 0;
	uint32_t m_uiSpriteEffectBlockremoveAnim = 0;
	uint32_t m_uiSpriteEffectExplosionAnim = 0;
	uint32_t m_uiSpriteEffectExplosionShortAnim = 0;
	uint32_t m_uiSpriteEffectBlockdestroyedAnim = 0;
	uint32_t m_uiSpriteEffectLvlup2Anim = 0;
	uint32_t m_uiSpriteEffectLvlup3Anim = 0;
	uint32_t m_uiSpriteEffectLvlup4Anim = 0;
	uint32_t m_uiSpriteEffectLvlup5Anim = 0;

	// ---- map view ---------------------------------------------------------
	uint32_t m_uiSelectedTileFrame = 0;
	uint32_t m_uiSpriteMapviewAlertNorth = 0;
	uint32_t m_uiSpriteMapviewAlertSouth = 0;
	uint32_t m_uiSpriteMapviewAlertWest = 0;
	uint32_t m_uiSpriteMapviewAlertEast = 0;
	uint32_t m_uiSpriteMapviewAlertNorthwest = 0;
	uint32_t m_uiSpriteMapviewAlertNortheast = 0;
	uint32_t m_uiSpriteMapviewAlertSouthwest = 0;
	uint32_t m_uiSpriteMapviewAlertSoutheast = 0;
	uint32_t m_uiSpriteMapviewAlertLevelabove = 0;
	uint32_t m_uiSpriteMapviewAlertLevelbelow = 0;
	uint32_t m_uiSpriteMapviewAlertmpcNorth = 0;
	uint32_t m_uiSpriteMapviewAlertmpcSouth = 0;
	uint32_t m_uiSpriteMapviewAlertmpcWest = 0;
	uint32_t m_uiSpriteMapviewAlertmpcEast = 0;
	uint32_t m_uiSpriteMapviewAlertmpcNorthwest = 0;
	uint32_t m_uiSpriteMapviewAlertmpcNortheast = 0;
	uint32_t m_uiSpriteMapviewAlertmpcSouthwest = 0;
	uint32_t m_uiSpriteMapviewAlertmpcSoutheast = 0;
	uint32_t m_uiSpriteMapviewAlertmpcLevelabove = 0;
	uint32_t m_uiSpriteMapviewAlertmpcLevelbelow = 0;
	uint32_t m_uiSpriteMapviewAlertppcNorth = 0;
	uint32_t m_uiSpriteMapviewAlertppcSouth = 0;
	uint32_t m_uiSpriteMapviewAlertppcWest = 0;
	uint32_t m_uiSpriteMapviewAlertppcEast = 0;
	uint32_t m_uiSpriteMapviewAlertppcNorthwest = 0;
	uint32_t m_uiSpriteMapviewAlertppcNortheast = 0;
	uint32_t m_uiSpriteMapviewAlertppcSouthwest = 0;
	uint32_t m_uiSpriteMapviewAlertppcSoutheast = 0;
	uint32_t m_uiSpriteMapviewAlertppcLevelabove = 0;
	uint32_t m_uiSpriteMapviewAlertppcLevelbelow = 0;

	// ---- HUD (the level badges are lists, in GameResources) ---------------
	uint32_t m_uiHudFrameGamesstatebuttons = 0;
	uint32_t m_uiHudFrameTopbuttons = 0;
	uint32_t m_uiHudFrameSupplyship = 0;
	uint32_t m_uiHudFrameResources = 0;
	uint32_t m_uiHudFrameUnitstatsSingleselected = 0;
	uint32_t m_uiHudFrameUnitstatsMultiselected1row = 0;
	uint32_t m_uiHudFrameUnitstatsMultiselected2row = 0;
	uint32_t m_uiHudUnitPreviewWorker = 0;
	uint32_t m_uiHudUnitPreviewWarrior = 0;
	uint32_t m_uiHudUnitPreviewScout = 0;
	uint32_t m_uiHudUnitPreviewEngineer = 0;
	uint32_t m_uiHudMainButtonBackground = 0;
	uint32_t m_uiHudMainUnitStatsActive = 0;
	uint32_t m_uiHudMainUnitMineActive = 0;
	uint32_t m_uiHudMainUnitMineSelected = 0;
	uint32_t m_uiHudMainUnitBuildActive = 0;
	uint32_t m_uiHudMainUnitBuildSelected = 0;
	uint32_t m_uiHudMainUnitMutateActive = 0;
	uint32_t m_uiHudMainUnitMutateInactive = 0;
	uint32_t m_uiHudMainUnitRegenActive = 0;
	uint32_t m_uiHudMainUnitRegenInactive = 0;
	uint32_t m_uiHudIconLabel = 0;
	uint32_t m_uiHudIconLabelrm = 0;
	uint32_t m_uiHudMainButtonPauseActiveAnim = 0;
	uint32_t m_uiHudMainButtonPauseInactive = 0;
	uint32_t m_uiHudMainButtonUnpausedActive = 0;
	uint32_t m_uiHudMainButtonUnpausedInactive = 0;
	uint32_t m_uiSelectedEntityMarkerAnim = 0;
	uint32_t m_uiSelectedGroupentityMarkerAnim = 0;
	uint32_t m_uiSelectedTargetMarkerAnim = 0;
	uint32_t m_uiSelectedMoveMarkerAnim = 0;
	uint32_t m_uiSelectedMineMarkerAnim = 0;
	uint32_t m_uiSelectedBuildMarkerAnim = 0;
	uint32_t m_uiHudIconPowercore = 0;
	uint32_t m_uiHudIconPowercoreWarningAnim = 0;
	uint32_t m_uiHudIconResourceBiomass = 0;
	uint32_t m_uiHudIconResourceCommonDirt = 0;
	uint32_t m_uiHudIconResourceCommonSand = 0;
	uint32_t m_uiHudIconResourceCommonFrozen = 0;
	uint32_t m_uiHudIconResourceStone = 0;
	uint32_t m_uiHudIconResourceMineral = 0;
	uint32_t m_uiHudIconResourceRaremineral = 0;
	uint32_t m_uiHudSupplyshipNotinrange = 0;
	uint32_t m_uiHudSupplyshipApproachingAnim = 0;
	uint32_t m_uiHudSupplyshipAvailableAnim = 0;
	uint32_t m_uiHudSupplyshipLeavingAnim = 0;

	// ---- dialog screens and cards -----------------------------------------
	uint32_t m_uiScreenMutate = 0;
	uint32_t m_uiHudSupplyshipOffercard = 0;
	uint32_t m_uiHudBuildoptionsBuildcard = 0;
	uint32_t m_uiHudBuildoptionsBuildcardSelected = 0;
	uint32_t m_uiHudBuildoptionsBuildcardArrowup = 0;
	uint32_t m_uiHudBuildoptionsBuildcardArrowdown = 0;
	uint32_t m_uiScreenUnitstats = 0;
	uint32_t m_uiScreenUnitstatsScout = 0;
	uint32_t m_uiScreenUnitstatsWarrior = 0;
	uint32_t m_uiScreenUnitstatsWorker = 0;
	uint32_t m_uiScreenUnitstatsEngineer = 0;
	uint32_t m_uiScreenButtonChangeweapon = 0;
	uint32_t m_uiScreenButtonChangeweaponMouseover = 0;
	uint32_t m_uiScreenEquipment = 0;

	// ---- fonts (one file at three sizes) ----------------------------------
	uint32_t m_uiFontLarge = 0;  // 18 points, the engine's first font
	uint32_t m_uiFontMedium = 0; // 14 points
	uint32_t m_uiFontSmall = 0;  // 12 points

	// ---- title and credits screens ----------------------------------------
	uint32_t m_uiTitlescreenBackground = 0;
	uint32_t m_uiTitleSplash = 0;
	uint32_t m_uiTitleSelectslot = 0;
	uint32_t m_uiTitlePlaygame = 0;
	uint32_t m_uiTitlePlaygameSelected = 0;
	uint32_t m_uiTitleResumegame = 0;
	uint32_t m_uiTitleResumegameSelected = 0;
	uint32_t m_uiTitleAbout = 0;
	uint32_t m_uiTitleAboutSelected = 0;
	uint32_t m_uiTitleQuitgame = 0;
	uint32_t m_uiTitleQuitgameSelected = 0;
	uint32_t m_uiTitleSavequitgame = 0;
	uint32_t m_uiTitleSavequitgameSelected = 0;
	uint32_t m_uiTitleQuitgameInGame = 0;
	uint32_t m_uiTitleQuitgameInGameSelected = 0;
	uint32_t m_uiTitleGenerate = 0;
	uint32_t m_uiTitleGenerateSelected = 0;
	uint32_t m_uiTitleSmallmap = 0;
	uint32_t m_uiTitleSmallmapSelected = 0;
	uint32_t m_uiTitleBigmap = 0;
	uint32_t m_uiTitleBigmapSelected = 0;
	uint32_t m_uiTitleHugemap = 0;
	uint32_t m_uiTitleHugemapSelected = 0;
	uint32_t m_uiTitleDebugseed = 0;
	uint32_t m_uiTitleDebugseedSelected = 0;
	uint32_t m_uiTitleRandomseed = 0;
	uint32_t m_uiTitleRandomseedSelected = 0;
	uint32_t m_uiTitleCreateGame = 0;
	uint32_t m_uiTitleCreateGameSelected = 0;
	uint32_t m_uiTitleDeleteGame = 0;
	uint32_t m_uiTitleDeleteGameSelect = 0;
	uint32_t m_uiTitleGameslotFrame = 0;
	uint32_t m_uiTitleGameslotFrameSelected = 0;
};

// The game's resource catalogue: the engine handle of every image, sample,
// music track, font and animation the title, credits and game screens use,
// all loaded once before the first frame. The engine owns what the handles
// name; the catalogue owns only the handles. After construction only the
// background scroll counter changes.
struct GameResources : GameResourceHandles
{
	// An empty catalogue (every handle 0), for screens tested without files.
	GameResources() = default;
	// Loads every file through the engine, the fonts first. A file that does
	// not load takes the engine's fatal-error path and leaves its field 0;
	// the loading goes on. The observer, when given, is told every load.
	explicit GameResources(CKelvraEngine& engine, IResourceLoadObserver* pObserver = nullptr);
	GameResources(const GameResources&) = delete;
	GameResources& operator=(const GameResources&) = delete;

	// Advances the background scroll by one logic tick: 0 to 1023, then 0.
	void AdvanceBackgroundScroll();

	static constexpr uint32_t kBackgroundScrollPeriod = 1024;
	static constexpr uint32_t kLevelCount = 5;

	// Music tracks: day tracks 01 to 03, night tracks 04 and 05, in order.
	std::vector<uint32_t> m_vecDayMusic;
	std::vector<uint32_t> m_vecNightMusic;
	// Unit level badges for levels 1 to 5, large and small.
	std::vector<uint32_t> m_vecUnitLevelBadges;
	std::vector<uint32_t> m_vecUnitLevelBadgesSmall;
	// The red channel of m_uiTileGuide.
	TileGuidePixels m_tileGuidePixels;
	// The offset of the tiled background, 0 to 1023.
	uint32_t m_uiBackgroundScroll = 0;
};
