#include "units/classes/AlienEntities.h"

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{
constexpr uint32_t kAlienKillExperience = 5;

// A new worker carries a Blaster Pistol three times in four and a Blaster
// Scatter Pistol once in four.
constexpr EWeaponType kWorkerWeaponDraw[] = {eWeaponBlasterPistol, eWeaponBlasterPistol, eWeaponBlasterPistol,
                                             eWeaponBlasterScatterPistol};
}

// ---- worker ------------------------------------------------------------------

CAlienWorkerEntity::CAlienWorkerEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWorker, std::move(spPosition))
{
	m_Stats = DefaultWorkerStats;
	m_strName = "Worker";
	m_eDeathSound = eGameSoundAlienWorkerDeath;
	m_uWeaponCapacity = 1;
	const EWeaponType weapon = kWorkerWeaponDraw[static_cast<uint32_t>(Rand()) % 4];
	if (!SetWeapon(weapon))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for alien worker entity");
}

CAlienWorkerEntity::CAlienWorkerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                       std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWorker, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundAlienWorkerDeath;
	m_uWeaponCapacity = 1;
	GetWeaponTypeDefinitionByID(eWeaponBlasterPistol, m_Weapon, m_uWeaponCapacity);
}

uint32_t CAlienWorkerEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}

// ---- scout -------------------------------------------------------------------

CAlienScoutEntity::CAlienScoutEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienScout, std::move(spPosition))
{
	m_Stats = DefaultScoutStats;
	m_strName = "Scout";
	m_eDeathSound = eGameSoundAlienScoutDeath;
	m_uWeaponCapacity = 2;
	GetWeaponTypeDefinitionByID(eWeaponBlasterRifle, m_Weapon, m_uWeaponCapacity);
}

CAlienScoutEntity::CAlienScoutEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                     std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienScout, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundAlienScoutDeath;
	m_uWeaponCapacity = 2;
	GetWeaponTypeDefinitionByID(eWeaponBlasterRifle, m_Weapon, m_uWeaponCapacity);
}

uint32_t CAlienScoutEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}

// ---- warrior -----------------------------------------------------------------

CAlienWarriorEntity::CAlienWarriorEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWarrior, std::move(spPosition))
{
	m_Stats = DefaultWarriorStats;
	m_strName = "Warrior";
	m_eDeathSound = eGameSoundAlienWarriorDeath;
	m_uWeaponCapacity = 3;
	GetWeaponTypeDefinitionByID(eWeaponHeavyBlasterRifle, m_Weapon, m_uWeaponCapacity);
}

CAlienWarriorEntity::CAlienWarriorEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWarrior, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundAlienWarriorDeath;
	m_uWeaponCapacity = 3;
	GetWeaponTypeDefinitionByID(eWeaponHeavyBlasterRifle, m_Weapon, m_uWeaponCapacity);
}

uint32_t CAlienWarriorEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}

// ---- support unit ------------------------------------------------------------
// Its capacity of 0 refuses even Unarmed, so it keeps the bare weapon record
// of the base and counts as unarmed everywhere.

CAlienSupportEntity::CAlienSupportEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienSupport, std::move(spPosition))
{
	m_Stats = DefaultSupportStats;
	m_strName = "Engineer";
	m_eDeathSound = eGameSoundAlienEngineerDeath;
	m_uWeaponCapacity = 0;
	GetWeaponTypeDefinitionByID(eWeaponUnarmed, m_Weapon, m_uWeaponCapacity);
}

CAlienSupportEntity::CAlienSupportEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienSupport, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundAlienEngineerDeath;
	m_uWeaponCapacity = 0;
	GetWeaponTypeDefinitionByID(eWeaponUnarmed, m_Weapon, m_uWeaponCapacity);
}

uint32_t CAlienSupportEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}
