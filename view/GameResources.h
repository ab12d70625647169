#pragma once
#include <cstdint>
#include <vector>

#include "world/GameSound.h"

// The engine handles of what the game screen draws and plays. The game object
// builds the record once, loading every file through the engine, and the
// screens only read it, except the background scroll counter, which the
// active screen advances each tick. 0 means nothing was loaded; a registered
// animation's handle may stand wherever an image is asked for.
//
// This holds the part of the catalogue that the game screen uses so far;
// the drawing, the HUD and the dialogs add their fields as they arrive.

// The pictures and the firing sound of one weapon type.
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
	uint32_t m_uiFiringSound = 0; // sample
};

constexpr uint32_t kWeaponResourceCount = 17;

struct GameResources
{
	// ---- sound samples --------------------------------------------------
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

	// ---- music, played in turn by day and by night ------------------------
	std::vector<uint32_t> m_vecDayMusic;
	std::vector<uint32_t> m_vecNightMusic;

	// ---- weapons, in the order of kWeaponResourceOrder ----------------------
	WeaponResource m_arrWeapons[kWeaponResourceCount];

	// ---- effect animations (one-shot) -------------------------------------
	uint32_t m_uiSpriteEffectSpawnAnim = 0;
	uint32_t m_uiSpriteEffectHealingAnim = 0;
	uint32_t m_uiSpriteEffectTransportationAnim = 0;
	uint32_t m_uiSpriteEffectBlockremoveAnim = 0;
	uint32_t m_uiSpriteEffectExplosionAnim = 0;
	uint32_t m_uiSpriteEffectExplosionShortAnim = 0;
	uint32_t m_uiSpriteEffectBlockdestroyedAnim = 0;
	uint32_t m_uiSpriteEffectLvlup2Anim = 0;
	uint32_t m_uiSpriteEffectLvlup3Anim = 0;
	uint32_t m_uiSpriteEffectLvlup4Anim = 0;
	uint32_t m_uiSpriteEffectLvlup5Anim = 0;

	// ---- images the screen layout is measured from ------------------------
	uint32_t m_uiTileGuide = 0; // the 64 x 32 mouse map, kept readable
	uint32_t m_uiHudFrameTopbuttons = 0;
	uint32_t m_uiScreenMutate = 0;
	uint32_t m_uiScreenUnitstats = 0;
	uint32_t m_uiTitlescreenBackground = 0;

	// The offset of the tiled background, 0..1023.
	uint32_t m_uiBackgroundScroll = 0;

	// ---- fonts, all "res\font.ttf" ------------------------------------------
	uint32_t m_uiFontLarge = 0;  // 18 points
	uint32_t m_uiFontMedium = 0; // 14 points
	uint32_t m_uiFontSmall = 0;  // 12 points
};

// The weapon types in the storage order of m_arrWeapons.
extern const uint32_t kWeaponResourceOrder[kWeaponResourceCount];

// The record of a weapon type; null for a value above 16.
const WeaponResource* FindWeaponResource(const GameResources& resources, uint32_t weaponType);

// The sample of a sound; 0 for none. A value above the last sound writes an
// Error entry and gives 0.
uint32_t GetGameSoundHandle(EGameSound sound, const GameResources& resources);
