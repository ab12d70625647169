/*
 * Builds the three human unit kinds. A new unit gets a random facing from the base constructor,
 * then the kind's template, name, capacity and first weapon from SetUpKind, then a random level,
 * and last a weapon drawn from the kind's table. The order matters: DrawLevel works on the
 * statistics SetUpKind has just copied in, and SetWeapon checks the capacity it has just set. The
 * constructors that take statistics stop after SetUpKind and draw nothing.
 */
#include "units/classes/HumanEntities.h"

#include <iterator>

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{
// A unit recreated from a save starts with its kind's first weapon; the
// save then gives it the one it carried.
constexpr UnitKindValues kTrooper{eGameSoundHumanSoldierDeath, 2, eWeaponHumanBlasterRifle};
constexpr UnitKindValues kEngineer{eGameSoundHumanEngineerDeath, 1, eWeaponHumanBlasterPistol};
// The rifle is not in kHeavyWeaponDraw, so a new heavy ends up with it only if the drawn weapon is
// refused.
constexpr UnitKindValues kHeavy{eGameSoundHumanHeavyDeath, 3, eWeaponHumanBlasterRifle};

// Equal chance per entry: a weapon listed twice is twice as likely.
constexpr EWeaponType kTrooperWeaponDraw[] = {
	eWeaponHumanBlasterRifle, eWeaponHumanBlasterRifle,        eWeaponHumanBlasterRifle,
	eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterSniper,
	eWeaponHumanBlasterSniper, eWeaponHumanBlasterAutoPistol};
constexpr EWeaponType kEngineerWeaponDraw[] = {eWeaponHumanBlasterPistol, eWeaponHumanBlasterAutoPistol,
                                               eWeaponHumanBlasterAutoPistol};
// Five entries give the scatter rifle and the auto cannon two chances in five each and the sniper
// one.
constexpr EWeaponType kHeavyWeaponDraw[] = {eWeaponHumanBlasterScatterRifle, eWeaponHumanBlasterScatterRifle,
                                            eWeaponHumanBlasterAutoCannon, eWeaponHumanBlasterAutoCannon,
                                            eWeaponHumanBlasterSniper};

// A new human unit is of a random level and starts with that level's full
// health; its energy stays the template's.
void DrawLevel(EntityStats& stats)
{
	// A draw of 13 gives 13 % 5 + 1 = level 4.
	stats.m_uiLevel = static_cast<uint32_t>(Rand()) % 5 + 1;
	stats.m_uiExperience = 0;
	// Must follow the level and come before the health, which is filled from the level health
	// worked out here.
	CalculateDerivedStats(stats, false);
	stats.m_uiCurrentHealth = stats.m_uiLevelHealth;
}

// N is deduced from the table, so the index stays inside it when entries are added or removed.
// With the trooper's eight entries a draw of 21 gives index 5, a sniper.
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
	SetUpKind(kTrooper, DefaultTrooperStats, std::string(HumanUnitNames.m_strTrooper));
	DrawLevel(m_Stats);
	if (!SetWeapon(DrawWeapon(kTrooperWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human trooper entity");
}

CTestEntity::CTestEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanTrooper, facing, std::move(spPosition))
{
	SetUpKind(kTrooper, stats, name);
}

// ---- engineer ----------------------------------------------------------------

CHumanEngineerEntity::CHumanEngineerEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanEngineer, std::move(spPosition))
{
	SetUpKind(kEngineer, DefaultHumanEngineerStats, std::string(HumanUnitNames.m_strEngineer));
	DrawLevel(m_Stats);
	if (!SetWeapon(DrawWeapon(kEngineerWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human engineer entity");
}

CHumanEngineerEntity::CHumanEngineerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                           std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanEngineer, facing, std::move(spPosition))
{
	SetUpKind(kEngineer, stats, name);
}

// ---- heavy -------------------------------------------------------------------

CHumanHeavyEntity::CHumanHeavyEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanHeavy, std::move(spPosition))
{
	SetUpKind(kHeavy, DefaultHumanHeavyStats, std::string(HumanUnitNames.m_strHeavy));
	DrawLevel(m_Stats);
	if (!SetWeapon(DrawWeapon(kHeavyWeaponDraw)))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for human heavy entity");
}

CHumanHeavyEntity::CHumanHeavyEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                     std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityHumanHeavy, facing, std::move(spPosition))
{
	// No DrawLevel here: it would overwrite the level, experience and health passed in.
	SetUpKind(kHeavy, stats, name);
}
