#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/GameSound.h"

// The weapon types. Teams' equipment stores, the supply ship's offers and
// the saved entities file keep weapons as these numbers, so they never change.
enum EWeaponType : uint32_t
{
	eWeaponUnarmed = 0,
	eWeaponBlasterPistol = 1,
	eWeaponBlasterRifle = 2,
	eWeaponHeavyBlasterRifle = 3,
	eWeaponLancerRifle = 4,
	eWeaponHeavyLancerRifle = 5,
	eWeaponHumanBlasterPistol = 6,
	eWeaponHumanBlasterRifle = 7,
	eWeaponHumanBlasterScatterRifle = 8,
	eWeaponHumanBlasterAutoCannon = 9,
	eWeaponBlasterAutoCannon = 10,
	eWeaponBlasterHeavyCannon = 11,
	eWeaponBlasterScatterPistol = 12,
	eWeaponBlasterScatterRifle = 13,
	eWeaponLancerSniperRifle = 14,
	eWeaponHumanBlasterAutoPistol = 15,
	eWeaponHumanBlasterSniper = 16,

	eWeaponLast = eWeaponHumanBlasterSniper,
};

constexpr uint32_t kWeaponTypeCount = eWeaponLast + 1;

// For readers of saved files and other outside numbers.
constexpr bool IsValidWeaponType(uint32_t type)
{
	return type <= eWeaponLast;
}

// The image a weapon's projectiles are drawn with, and their hit animation.
enum EWeaponProjectileSpriteType : uint32_t
{
	eProjectileSpriteUnarmed = 0, // drawn as the alien shot
	eProjectileSpriteAlien = 1,
	eProjectileSpriteAlienHeavy = 2,
	eProjectileSpriteHuman = 3,
	eProjectileSpriteHumanHeavy = 4,
	eProjectileSpriteLancer = 5,
	eProjectileSpriteHeavyLancer = 6,
	eProjectileSpriteAlienAutoCannon = 7,
	eProjectileSpriteHumanAutoCannon = 8,
	eProjectileSpriteAlienLancerSniper = 9,
	eProjectileSpriteHumanBlasterSniper = 10,

	eProjectileSpriteLast = eProjectileSpriteHumanBlasterSniper,
};

// One weapon type's values. The catalogue holds one per type and never
// changes; a unit holds its own copy, whose rounds loaded count down as it
// fires.
struct WeaponTypeDefinition
{
	int32_t m_iWeightClass = 1; // 1 light, 2 medium, 3 heavy; at most the carrier's weapon capacity
	EWeaponProjectileSpriteType m_eProjectileSprite = eProjectileSpriteUnarmed;
	EWeaponType m_eType = eWeaponUnarmed;
	EGameSound m_eFiringSound = eGameSoundNone; // played for each blast
	uint32_t m_uiAccuracy = 0;                   // 0 poor, 1 average, 2 good, 3 excellent
	std::string m_strName;
	uint32_t m_uiMinDamage = 0; // of one hit
	uint32_t m_uiMaxDamage = 0;
	uint32_t m_uiShotsPerBlast = 0;
	uint32_t m_uiRoundsLoaded = 0; // a fresh weapon's magazine is full
	uint32_t m_uiMagazineSize = 0;
	uint32_t m_uiRateOfFire = 0; // delay class after a blast, 0 fastest to 4 slowest
	uint32_t m_uiReloadTime = 0; // delay class of a reload: 2, 3, 4 or 6
};

// ---- catalogue ------------------------------------------------------------
// The catalogue order, in which the game lists the weapon types.
inline constexpr std::array<EWeaponType, kWeaponTypeCount> kWeaponCatalogueOrder = {
	eWeaponUnarmed,
	eWeaponBlasterPistol,
	eWeaponBlasterScatterPistol,
	eWeaponBlasterRifle,
	eWeaponBlasterScatterRifle,
	eWeaponHeavyBlasterRifle,
	eWeaponBlasterAutoCannon,
	eWeaponBlasterHeavyCannon,
	eWeaponLancerRifle,
	eWeaponHeavyLancerRifle,
	eWeaponLancerSniperRifle,
	eWeaponHumanBlasterPistol,
	eWeaponHumanBlasterAutoPistol,
	eWeaponHumanBlasterRifle,
	eWeaponHumanBlasterScatterRifle,
	eWeaponHumanBlasterAutoCannon,
	eWeaponHumanBlasterSniper,
};

// Copies the type's record into the given one when its weight class is at
// most the capacity; false, with the record untouched, when it is too heavy
// (a capacity of 0 takes no weapon, not even Unarmed). An invalid type is a
// critical error.
bool GetWeaponTypeDefinitionByID(EWeaponType type, WeaponTypeDefinition& record, int32_t capacity);

// The type's catalogue record, without a capacity check. An invalid type is
// a critical error.
const WeaponTypeDefinition& LookupWeaponTypeDefinition(EWeaponType type);

// ---- labels ---------------------------------------------------------------
// "Light", "Medium", "Heavy"; "None" for any other value (a unit kind's
// weapon capacity 0 among them).
std::string GetWeightClassLabel(int32_t weightClass);
std::string GetWeaponWeightClassLabel(const WeaponTypeDefinition& record);
// "None" unarmed, "Lancer" for the three lancers, "Blaster" for the rest. An
// invalid type is a critical error.
std::string GetWeaponDamageType(const WeaponTypeDefinition& record);
std::string GetRateOfFireLabel(const WeaponTypeDefinition& record);
std::string GetAccuracyLabel(const WeaponTypeDefinition& record);
std::string GetMagazineSizeLabel(const WeaponTypeDefinition& record);
std::string GetReloadSpeedLabel(const WeaponTypeDefinition& record);
