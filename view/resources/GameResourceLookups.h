#pragma once
#include <cstdint>

#include "units/stats/WeaponTypes.h"
#include "view/resources/GameResources.h"
#include "world/GameSound.h"
#include "world/Mutations.h"

// Look-ups that turn a value of the game into one of the catalogue's handles.

// The cracks of damage level 1 to 5; 0 for any other level.
uint32_t GetDamageOverlayTop(const GameResources& resources, uint32_t damageLevel);
uint32_t GetDamageOverlayLeft(const GameResources& resources, uint32_t damageLevel);
uint32_t GetDamageOverlayRight(const GameResources& resources, uint32_t damageLevel);

// A unit picture by its graphics offset: 0 to 7 the body and 10 to 17 the arm
// (north, south, east, west, north-west, north-east, south-west, south-east),
// 98 and 99 the corpse facing left and right. Any other offset is a critical
// error, which ends the process.
uint32_t GetEntityGraphicsHandle(uint32_t graphicsOffset, const EntityGraphics& graphics);

// The weapon types in the storage order of GameResources::m_arrWeapons.
extern const uint32_t kWeaponResourceOrder[kWeaponResourceCount];

// The index of a weapon type's record in GameResources::m_arrWeapons, or
// kWeaponResourceCount for a value that is no weapon type.
uint32_t GetWeaponResourceIndex(EWeaponType weaponType);

// The record of a weapon type; null for a value that is no weapon type.
const WeaponResource* FindWeaponResource(const GameResources& resources, uint32_t weaponType);

// The weapon type's icon. A value above the last weapon type is a critical
// error, which ends the process.
uint32_t GetWeaponTypeIcon(EWeaponType weaponType, const GameResources& resources);

// The preview picture of an alien kind; any other value logs an Error and
// gives the worker's.
uint32_t GetMutationPreviewImage(EMutation mutation, const GameResources& resources);

// The sample of a sound effect; 0 (plays nothing) for eGameSoundNone and,
// with an Error entry, for a value above the last one.
uint32_t GetGameSoundHandle(EGameSound sound, const GameResources& resources);
