/*
 * Turns a weapon type or a sound identifier into what the resource record holds for it. Weapon
 * records are not stored by type number, so a lookup searches the order table and uses the
 * position found as the index into m_arrWeapons. Sounds go through one switch: firing sounds take
 * that weapon route, the others read their field directly. The record is only read here, and a
 * weapon pointer handed out points into the caller's record, so it lives no longer than that.
 */
#include "view/GameResources.h"

#include "engine/KelvraLog.h"

// Position in this table equals position in m_arrWeapons, so code that fills the array must keep
// the same order. Type 13 stands at index 3, so its record is m_arrWeapons[3]; type 0 comes last,
// at index 16.
const uint32_t kWeaponResourceOrder[kWeaponResourceCount] = {1, 12, 2, 13, 3, 10, 11, 4, 5, 14, 6, 15, 7, 8, 9, 16, 0};

const WeaponResource* FindWeaponResource(const GameResources& resources, uint32_t weaponType)
{
	for (uint32_t index = 0; index < kWeaponResourceCount; ++index)
		if (kWeaponResourceOrder[index] == weaponType)
			return &resources.m_arrWeapons[index];
	return nullptr;
}

namespace
{
uint32_t FiringSound(const GameResources& resources, uint32_t weaponType)
{
	const WeaponResource* pWeapon = FindWeaponResource(resources, weaponType);
	return pWeapon != nullptr ? pWeapon->m_uiFiringSound : 0;
}
}

uint32_t GetGameSoundHandle(EGameSound sound, const GameResources& resources)
{
	switch (static_cast<uint32_t>(sound))
	{
	// Zero is a valid request for no sound and returns here, so that it does not reach the default
	// branch and log an error.
	case 0: return 0;
	// 1 to 4 are the screens' own sounds, which the world never asks for.
	case 1: return resources.m_uiSoundUIAlert;
	case 2: return resources.m_uiSoundUIClick;
	case 3: return resources.m_uiSoundUINegative;
	case 4: return resources.m_uiSoundExplosion;
	case eGameSoundTeleporter: return resources.m_uiSoundTeleporter;
	case eGameSoundHumanAlarm: return resources.m_uiSoundHumanAlarm;
	case eGameSoundLoot: return resources.m_uiSoundLoot;
	case eGameSoundMine: return resources.m_uiSoundMine;
	case eGameSoundMineHit: return resources.m_uiSoundMineHit;
	case eGameSoundBuild: return resources.m_uiSoundBuild;
	case eGameSoundLevelUp: return resources.m_uiSoundLevelUp;
	case eGameSoundAlienScoutDeath: return resources.m_uiSoundDeathAlienScout;
	case eGameSoundAlienWarriorDeath: return resources.m_uiSoundDeathAlienWarrior;
	case eGameSoundAlienEngineerDeath: return resources.m_uiSoundDeathAlienEngineer;
	case eGameSoundAlienWorkerDeath: return resources.m_uiSoundDeathAlienWorker;
	case eGameSoundHumanEngineerDeath: return resources.m_uiSoundDeathHumanEngineer;
	case eGameSoundHumanSoldierDeath: return resources.m_uiSoundDeathHumanSoldier;
	case eGameSoundHumanHeavyDeath: return resources.m_uiSoundDeathHumanHeavy;
	// From here on the number passed is a weapon type, not an array index: type 6 is found at
	// index 10, which gives the firing sound of m_arrWeapons[10].
	case eGameSoundHumanPistol: return FiringSound(resources, 6);
	case eGameSoundHumanAutoPistol: return FiringSound(resources, 15);
	case eGameSoundHumanRifle: return FiringSound(resources, 7);
	case eGameSoundHumanScatterRifle: return FiringSound(resources, 8);
	case eGameSoundHumanAutoCannon: return FiringSound(resources, 9);
	case eGameSoundHumanSniper: return FiringSound(resources, 16);
	case eGameSoundAlienBlasterPistol: return FiringSound(resources, 1);
	case eGameSoundAlienScatterPistol: return FiringSound(resources, 12);
	case eGameSoundAlienRifle: return FiringSound(resources, 2);
	case eGameSoundAlienScatterRifle: return FiringSound(resources, 13);
	case eGameSoundAlienHeavyRifle: return FiringSound(resources, 3);
	case eGameSoundAlienAutoCannon: return FiringSound(resources, 10);
	case eGameSoundAlienHeavyCannon: return FiringSound(resources, 11);
	case eGameSoundAlienLancerRifle: return FiringSound(resources, 4);
	case eGameSoundAlienHeavyLancerRifle: return FiringSound(resources, 5);
	case eGameSoundAlienLancerSniperRifle: return FiringSound(resources, 14);
	default:
		CKelvraLog::GetInstance()->Error("Unable to match EGameSound handle ID to sound effect resource");
		return 0;
	}
}
