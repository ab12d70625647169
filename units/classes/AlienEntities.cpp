/*
 * Builds the four alien unit kinds and gives their kill experience. Each kind has two
 * constructors: one makes a new unit from the kind's default statistics with a random facing, the
 * other takes statistics, facing and name from its caller. Both pass through SetUpKind, which
 * copies the statistics into the unit, sets the weapon capacity and then tries the kind's starting
 * weapon. Only a new worker goes on to draw a weapon of its own.
 */
#include "units/classes/AlienEntities.h"

#include "engine/KelvraLog.h"
#include "platform/Random.h"

namespace
{
constexpr uint32_t kAlienKillExperience = 5;

constexpr UnitKindValues kWorker{eGameSoundAlienWorkerDeath, 1, eWeaponBlasterPistol};
constexpr UnitKindValues kScout{eGameSoundAlienScoutDeath, 2, eWeaponBlasterRifle};
constexpr UnitKindValues kWarrior{eGameSoundAlienWarriorDeath, 3, eWeaponHeavyBlasterRifle};
constexpr UnitKindValues kSupport{eGameSoundAlienEngineerDeath, 0, eWeaponUnarmed};

// A new worker carries a Blaster Pistol three times in four and a Blaster
// Scatter Pistol once in four.
constexpr EWeaponType kWorkerWeaponDraw[] = {eWeaponBlasterPistol, eWeaponBlasterPistol, eWeaponBlasterPistol,
                                             eWeaponBlasterScatterPistol};
}

// ---- worker ------------------------------------------------------------------

CAlienWorkerEntity::CAlienWorkerEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWorker, std::move(spPosition))
{
	SetUpKind(kWorker, DefaultWorkerStats, "Worker");
	// The cast to unsigned keeps the index from going negative, and the 4 must equal the number of
	// entries in the table. A draw of 7 gives 7 % 4 = 3, the Scatter Pistol.
	const EWeaponType weapon = kWorkerWeaponDraw[static_cast<uint32_t>(Rand()) % 4];
	// SetUpKind must have run by now, since SetWeapon checks the capacity it sets. A refusal is
	// only logged, and the worker keeps the weapon it already held.
	if (!SetWeapon(weapon))
		CKelvraLog::GetInstance()->Error("Unable to set weapon for alien worker entity");
}

CAlienWorkerEntity::CAlienWorkerEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                       std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWorker, facing, std::move(spPosition))
{
	// Draws nothing random, so a saved worker can be built on the load thread; it holds the
	// Blaster Pistol until SetWeapon is called with another.
	SetUpKind(kWorker, stats, name);
}

uint32_t CAlienWorkerEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}

// ---- scout -------------------------------------------------------------------

CAlienScoutEntity::CAlienScoutEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienScout, std::move(spPosition))
{
	SetUpKind(kScout, DefaultScoutStats, "Scout");
}

CAlienScoutEntity::CAlienScoutEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                     std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienScout, facing, std::move(spPosition))
{
	SetUpKind(kScout, stats, name);
}

uint32_t CAlienScoutEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}

// ---- warrior -----------------------------------------------------------------

CAlienWarriorEntity::CAlienWarriorEntity(std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWarrior, std::move(spPosition))
{
	SetUpKind(kWarrior, DefaultWarriorStats, "Warrior");
}

CAlienWarriorEntity::CAlienWarriorEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienWarrior, facing, std::move(spPosition))
{
	SetUpKind(kWarrior, stats, name);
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
	SetUpKind(kSupport, DefaultSupportStats, "Engineer");
}

CAlienSupportEntity::CAlienSupportEntity(const EntityStats& stats, uint32_t facing, const std::string& name,
                                         std::shared_ptr<EntityPos> spPosition)
	: CBaseEntity(eEntityAlienSupport, facing, std::move(spPosition))
{
	// Statistics and name are kept exactly as given, so a damaged or renamed unit comes back as it
	// was.
	SetUpKind(kSupport, stats, name);
}

uint32_t CAlienSupportEntity::GetKillExperience() const
{
	return kAlienKillExperience;
}
