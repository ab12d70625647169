#include "units/entity/BaseEntity.h"

#include "platform/Random.h"
#include "units/manager/EntityEffects.h"

namespace
{
// The weapon a unit holds before its class gives it one: light, average
// accuracy, no name, no rounds.
WeaponTypeDefinition MakeBareWeapon()
{
	WeaponTypeDefinition weapon{};
	weapon.m_iWeightClass = 1;
	weapon.m_uiAccuracy = 1;
	return weapon;
}
}

CBaseEntity::CBaseEntity(EEntityType type, std::shared_ptr<EntityPos> spPosition)
	: m_Weapon(MakeBareWeapon()), m_eEntityType(type), m_spPosition(std::move(spPosition))
{
	m_uFacing = static_cast<uint32_t>(Rand()) & 7;
}

CBaseEntity::CBaseEntity(EEntityType type, uint32_t facing, std::shared_ptr<EntityPos> spPosition)
	: m_uFacing(facing), m_uSavedFacing(facing), m_Weapon(MakeBareWeapon()), m_eEntityType(type),
	  m_spPosition(std::move(spPosition))
{
}

CBaseEntity::~CBaseEntity()
{
	// The manager frees the tracker once any effect still running on it ends.
	if (m_pEntityEffects)
		m_pEntityEffects->m_bOwnerGone = true;
}

bool CBaseEntity::SetWeapon(EWeaponType type)
{
	return GetWeaponTypeDefinitionByID(type, m_Weapon, m_uWeaponCapacity);
}

void CBaseEntity::SetUpKind(const UnitKindValues& kind, const EntityStats& stats, const std::string& name)
{
	m_Stats = stats;
	m_strName = name;
	m_eDeathSound = kind.m_eDeathSound;
	m_uWeaponCapacity = kind.m_iWeaponCapacity;
	// A capacity below the weapon's class refuses it: the unit keeps the
	// bare record it was made with.
	SetWeapon(kind.m_eWeapon);
}

void CBaseEntity::Initialise(CEntityManager* pEntityManager, CTeam* pTeam, CProjectileManager* pProjectileManager,
                             CEntityEffects* pEntityEffects)
{
	m_pEntityManager = pEntityManager;
	m_pTeam = pTeam;
	m_pProjectileManager = pProjectileManager;
	m_pEntityEffects = pEntityEffects;
	if (!m_pEntityEffects)
		return;
	m_spEntityEffectsShare = m_pEntityEffects->weak_from_this().lock();
	m_pEntityEffects->m_uAnimationHandle = 0;
	m_pEntityEffects->PlayEffect(kEffectSpawn);
}

void CBaseEntity::ReleaseUnitReferences()
{
	m_spAttackTarget.reset();
	m_spPendingAttackTarget.reset();
	m_spHealTarget.reset();
}
