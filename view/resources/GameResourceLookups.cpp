/*
 * Turns damage levels, unit graphics offsets, weapon types, mutations and sounds into handles read
 * from a GameResources, which is never changed here. Weapon look-ups, and the firing sounds with
 * them, go through kWeaponResourceOrder to find the record's slot. Bad values are treated
 * differently: a damage level quietly gives 0, a mutation or sound logs an Error and falls back,
 * and a unit offset or weapon icon raises a critical error.
 */
#include "view/resources/GameResourceLookups.h"

#include "engine/KelvraLog.h"

// The position is the slot in m_arrWeapons and the value is the weapon type stored there: type 12
// stands at position 1, so its record is m_arrWeapons[1]. Each value from 0 to 16 appears once. A
// duplicate would push another type out of the table and leave it without a record.
const uint32_t kWeaponResourceOrder[kWeaponResourceCount] = {1, 12, 2, 13, 3, 10, 11, 4, 5, 14, 6, 15, 7, 8, 9, 16, 0};

namespace
{
const TileDamageOverlay* FindDamageOverlay(const GameResources& resources, uint32_t damageLevel)
{
	// Levels start at 1 and the array at 0, so level 3 reads element 2. Testing for 0 first
	// matters because the level is unsigned and 0 - 1 would wrap to a huge index.
	if (damageLevel < 1 || damageLevel > GameResources::kDamageLevelCount)
		return nullptr;
	return &resources.m_arrTileDamageOverlays[damageLevel - 1];
}

// The firing sound of a weapon type.
uint32_t FiringSound(EWeaponType weaponType, const GameResources& resources)
{
	// The index is used without a range check, so the type must be listed in kWeaponResourceOrder;
	// GetGameSoundHandle passes only named weapon constants.
	return resources.m_arrWeapons[GetWeaponResourceIndex(weaponType)].m_uiFiringSound;
}
}

uint32_t GetDamageOverlayTop(const GameResources& resources, uint32_t damageLevel)
{
	const TileDamageOverlay* pOverlay = FindDamageOverlay(resources, damageLevel);
	return pOverlay ? pOverlay->m_uiTop : 0;
}

uint32_t GetDamageOverlayLeft(const GameResources& resources, uint32_t damageLevel)
{
	const TileDamageOverlay* pOverlay = FindDamageOverlay(resources, damageLevel);
	return pOverlay ? pOverlay->m_uiLeft : 0;
}

uint32_t GetDamageOverlayRight(const GameResources& resources, uint32_t damageLevel)
{
	const TileDamageOverlay* pOverlay = FindDamageOverlay(resources, damageLevel);
	return pOverlay ? pOverlay->m_uiRight : 0;
}

uint32_t GetEntityGraphicsHandle(uint32_t graphicsOffset, const EntityGraphics& graphics)
{
	// The offsets cannot index the record directly, because EntityGraphics declares its fields in
	// another order: offset 0 is north, while the first field is west. An arm's offset is its
	// body's plus 10, so south-east is 7 and 17. Offsets 8, 9 and 18 to 97 match no case.
	switch (graphicsOffset)
	{
	case 0: return graphics.m_uiBodyNorth;
	case 1: return graphics.m_uiBodySouth;
	case 2: return graphics.m_uiBodyEast;
	case 3: return graphics.m_uiBodyWest;
	case 4: return graphics.m_uiBodyNorthWest;
	case 5: return graphics.m_uiBodyNorthEast;
	case 6: return graphics.m_uiBodySouthWest;
	case 7: return graphics.m_uiBodySouthEast;
	case 10: return graphics.m_uiArmNorth;
	case 11: return graphics.m_uiArmSouth;
	case 12: return graphics.m_uiArmEast;
	case 13: return graphics.m_uiArmWest;
	case 14: return graphics.m_uiArmNorthWest;
	case 15: return graphics.m_uiArmNorthEast;
	case 16: return graphics.m_uiArmSouthWest;
	case 17: return graphics.m_uiArmSouthEast;
	case 98: return graphics.m_uiDeadLeft;
	case 99: return graphics.m_uiDeadRight;
	default: break;
	}
	// No value is returned after this call, so the function relies on the critical error ending
	// the process.
	CKelvraLog::GetInstance()->CriticalError("Invalid entity graphics handle offset supplied");
}

uint32_t GetWeaponResourceIndex(EWeaponType weaponType)
{
	// A linear search over 17 entries: type 3 is found at index 4 and type 0 at the last, 16. The
	// result 17 means not found and must not be used as an index.
	for (uint32_t index = 0; index < kWeaponResourceCount; ++index)
	{
		if (kWeaponResourceOrder[index] == weaponType)
			return index;
	}
	return kWeaponResourceCount;
}

const WeaponResource* FindWeaponResource(const GameResources& resources, uint32_t weaponType)
{
	// Takes a plain number, so callers can pass an unchecked value and test the result for null.
	const uint32_t index = GetWeaponResourceIndex(static_cast<EWeaponType>(weaponType));
	return index < kWeaponResourceCount ? &resources.m_arrWeapons[index] : nullptr;
}

uint32_t GetWeaponTypeIcon(EWeaponType weaponType, const GameResources& resources)
{
	const uint32_t index = GetWeaponResourceIndex(weaponType);
	// kWeaponCount equals kWeaponResourceCount, so this catches the not-found result of the
	// search.
	if (index >= GameResources::kWeaponCount)
		CKelvraLog::GetInstance()->CriticalError("Unable to match EWeaponType to weapon resource!");
	return resources.m_arrWeapons[index].m_uiIcon;
}

uint32_t GetMutationPreviewImage(EMutation mutation, const GameResources& resources)
{
	switch (mutation)
	{
	case eMutationWorker: return resources.m_uiHudUnitPreviewWorker;
	case eMutationScout: return resources.m_uiHudUnitPreviewScout;
	case eMutationWarrior: return resources.m_uiHudUnitPreviewWarrior;
	case eMutationEngineer: return resources.m_uiHudUnitPreviewEngineer;
	default: break;
	}
	CKelvraLog::GetInstance()->Error("Unable to match EMutation handle ID to imageresource");
	// The worker's picture stands in, so the caller still gets a picture handle after the Error.
	return resources.m_uiHudUnitPreviewWorker;
}

uint32_t GetGameSoundHandle(EGameSound sound, const GameResources& resources)
{
	switch (sound)
	{
	// Returns before the Error below, since asking for no sound is a normal request.
	case eGameSoundNone: return 0;
	case eGameSoundUIAlert: return resources.m_uiSoundUIAlert;
	case eGameSoundUIClick: return resources.m_uiSoundUIClick;
	case eGameSoundUINegative: return resources.m_uiSoundUINegative;
	case eGameSoundExplosion: return resources.m_uiSoundExplosion;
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
	// Gunfire has no handle fields of its own: these cases read the sample from the weapon's
	// record, so changing a record's firing sound changes the effect too.
	case eGameSoundHumanPistol: return FiringSound(eWeaponHumanBlasterPistol, resources);
	case eGameSoundHumanAutoPistol: return FiringSound(eWeaponHumanBlasterAutoPistol, resources);
	case eGameSoundHumanRifle: return FiringSound(eWeaponHumanBlasterRifle, resources);
	case eGameSoundHumanScatterRifle: return FiringSound(eWeaponHumanBlasterScatterRifle, resources);
	case eGameSoundHumanAutoCannon: return FiringSound(eWeaponHumanBlasterAutoCannon, resources);
	case eGameSoundHumanSniper: return FiringSound(eWeaponHumanBlasterSniper, resources);
	case eGameSoundAlienBlasterPistol: return FiringSound(eWeaponBlasterPistol, resources);
	case eGameSoundAlienScatterPistol: return FiringSound(eWeaponBlasterScatterPistol, resources);
	case eGameSoundAlienRifle: return FiringSound(eWeaponBlasterRifle, resources);
	case eGameSoundAlienScatterRifle: return FiringSound(eWeaponBlasterScatterRifle, resources);
	case eGameSoundAlienHeavyRifle: return FiringSound(eWeaponHeavyBlasterRifle, resources);
	case eGameSoundAlienAutoCannon: return FiringSound(eWeaponBlasterAutoCannon, resources);
	case eGameSoundAlienHeavyCannon: return FiringSound(eWeaponBlasterHeavyCannon, resources);
	case eGameSoundAlienLancerRifle: return FiringSound(eWeaponLancerRifle, resources);
	case eGameSoundAlienHeavyLancerRifle: return FiringSound(eWeaponHeavyLancerRifle, resources);
	case eGameSoundAlienLancerSniperRifle: return FiringSound(eWeaponLancerSniperRifle, resources);
	}
	// The switch has no default, so a value without a case falls through to here; a new EGameSound
	// value needs its own case or it logs this and stays silent.
	CKelvraLog::GetInstance()->Error("Unable to match EGameSound handle ID to sound effect resource");
	return 0;
}
