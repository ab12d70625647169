#include "units/classes/HumanEntities.h"

#include <iterator>

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{
// Equal chance per entry: a weapon listed twice is twice as likely.
constexpr EWeaponType kTrooperWeaponDraw[] = {
	eWeaponHumanBlasterRifle, eWeaponHumanBlasterRifle,        eWeaponHumanBlasterRifle,
	eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterSniper,
	eWeaponHumanBlasterSniper, eWeaponHumanBlasterAutoPistol};
constexpr EWeaponType kEngineerWeaponDraw[] = {eWeaponHumanBlasterPistol, eWeaponHumanBlasterAutoPistol,
                                               eWeaponHumanBlasterAutoPistol};
constexpr EWeaponType kHeavyWeaponDraw[] = {eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterScatterRifle,
                                            eWeaponHumanBlasterAutoCannon, eWeaponHumanBlasterAutoCannon,
                                            eWeaponHumanBlasterSniper};

// A new human unit is of a random level and starts with that level's full
// health; its energy stays the template's.
void DrawLevel(EntityStats& stats)
{
	stats.m_uiLevel = static_cast<uint32_t>(Rand()) % 5 + 1;
	stats.m_uiExperience = 0;
	CalculateDerivedStats(stats, false);
	stats.m_uiCurrentHealth = stats.m_uiLevelHealth;
}

template <size_t N>
EWeaponType DrawWeapon(const EWeaponType (&draw)[N])
{
	return draw[static_cast<uint32_t>(Rand()) % N];
}
}

// ---- trooper -----------------------------------------------------------------

CTestEntity::CTestEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanTrooper, std::move(spPosition))
{
	m_Stats = DefaultTrooperStats;
	m_strName = std::string(HumanUnitNames.m_strTrooper);
	m_eDeathSound = eGameSoundHumanSoldierDeath;
	DrawLevel(m_Stats);
	m_uWeaponCapacity = 2;
	if (!SetWeapon(DrawWeapon(kTrooperWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human trooper entity");
}

CTestEntity::CTestEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanTrooper, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundHumanSoldierDeath;
	m_uWeaponCapacity = 2;
	GetWeaponTypeDefinitionByID(eWeaponHumanBlasterRifle, m_Weapon, m_uWeaponCapacity);
}

// ---- engineer ----------------------------------------------------------------

CHumanEngineerEntity::CHumanEngineerEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanEngineer, std::move(spPosition))
{
	m_Stats = DefaultHumanEngineerStats;
	m_strName = std::string(HumanUnitNames.m_strEngineer);
	m_eDeathSound = eGameSoundHumanEngineerDeath;
	DrawLevel(m_Stats);
	m_uWeaponCapacity = 1;
	if (!SetWeapon(DrawWeapon(kEngineerWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human engineer entity");
}

CHumanEngineerEntity::CHumanEngineerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                           std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanEngineer, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundHumanEngineerDeath;
	m_uWeaponCapacity = 1;
	GetWeaponTypeDefinitionByID(eWeaponHumanBlasterPistol, m_Weapon, m_uWeaponCapacity);
}

// ---- heavy -------------------------------------------------------------------

CHumanHeavyEntity::CHumanHeavyEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanHeavy, std::move(spPosition))
{
	m_Stats = DefaultHumanHeavyStats;
	m_strName = std::string(HumanUnitNames.m_strHeavy);
	m_eDeathSound = eGameSoundHumanHeavyDeath;
	DrawLevel(m_Stats);
	m_uWeaponCapacity = 3;
	if (!SetWeapon(DrawWeapon(kHeavyWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human heavy entity");
}

CHumanHeavyEntity::CHumanHeavyEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                     std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanHeavy, facing, std::move(spPosition))
{
	m_strName = name;
	m_Stats = stats;
	m_eDeathSound = eGameSoundHumanHeavyDeath;
	m_uWeaponCapacity = 3;
	GetWeaponTypeDefinitionByID(eWeaponHumanBlasterRifle, m_Weapon, m_uWeaponCapacity);
}
