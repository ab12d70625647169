/*
 * Checks what units of seven kinds carry when newly made and when rebuilt from saved stats. A
 * table pairs each kind with a factory, so one loop covers the rules they share, while separate
 * tests pin the scout's start values, weapon refusals, restoring and the random draws. Making a
 * new unit draws from the shared generator behind SRand and Rand, so the tests that depend on the
 * sequence seed it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/Random.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"

namespace
{
std::shared_ptr<EntityPos> At(uint32_t x, uint32_t y, uint32_t z)
{
	return std::make_shared<EntityPos>(x, y, z);
}

// What a new unit of each kind carries, as the player and the save files see it.
struct NewUnitCase
{
	const char* szName;
	// A plain function pointer, which each instance of Make fits; the base pointer it returns
	// sends the checks through the common interface.
	std::shared_ptr<CBaseEntity> (*make)(std::shared_ptr<EntityPos>);
	EEntityType type;
	EMutation alienType;
	int32_t capacity;
	uint32_t killExperience;
	EGameSound deathSound;
};

template <typename T>
std::shared_ptr<CBaseEntity> Make(std::shared_ptr<EntityPos> sp)
{
	return std::make_shared<T>(std::move(sp));
}

// Two rows share the name Engineer, so the trace alone does not tell the alien from the human; the
// entity type does.
const NewUnitCase kNewUnitCases[] = {
	{"Worker", Make<CAlienWorkerEntity>, eEntityAlienWorker, eMutationWorker, 1, 5, eGameSoundAlienWorkerDeath},
	{"Scout", Make<CAlienScoutEntity>, eEntityAlienScout, eMutationScout, 2, 5, eGameSoundAlienScoutDeath},
	{"Warrior", Make<CAlienWarriorEntity>, eEntityAlienWarrior, eMutationWarrior, 3, 5, eGameSoundAlienWarriorDeath},
	{"Engineer", Make<CAlienSupportEntity>, eEntityAlienSupport, eMutationEngineer, 0, 5, eGameSoundAlienEngineerDeath},
	{"Trooper", Make<CTestEntity>, eEntityHumanTrooper, eMutationNone, 2, 15, eGameSoundHumanSoldierDeath},
	{"Engineer", Make<CHumanEngineerEntity>, eEntityHumanEngineer, eMutationNone, 1, 10, eGameSoundHumanEngineerDeath},
	{"Heavy", Make<CHumanHeavyEntity>, eEntityHumanHeavy, eMutationNone, 3, 20, eGameSoundHumanHeavyDeath},
};
}

TEST(UnitClassTest, NewUnitsTakeTheirKindsValues)
{
	for (const NewUnitCase& c : kNewUnitCases)
	{
		SCOPED_TRACE(c.szName);
		auto spPosition = At(3, 4, 5);
		auto spUnit = c.make(spPosition);
		EXPECT_EQ(spUnit->GetName(), c.szName);
		EXPECT_EQ(spUnit->GetEntityType(), c.type);
		EXPECT_EQ(spUnit->GetAlienType(), c.alienType);
		EXPECT_EQ(spUnit->GetWeaponCapacity(), c.capacity);
		EXPECT_EQ(spUnit->GetKillExperience(), c.killExperience);
		// The support unit has capacity 0 but still holds the unarmed weapon, so the bound stays
		// at 1 or more: max(0, 1) = 1, while the heavy's is max(3, 1) = 3.
		EXPECT_LE(spUnit->GetWeapon().m_iWeightClass, std::max(c.capacity, 1));
		EXPECT_EQ(spUnit->GetWeapon().m_uiRoundsLoaded, spUnit->GetWeapon().m_uiMagazineSize);
		// The facing is drawn, so only its range, 0 to 7, can be checked.
		EXPECT_LT(spUnit->GetDirection(), 8u);
		// The position object is shared, not copied.
		EXPECT_EQ(&spUnit->GetPosition(), spPosition.get());
		const EntityStats& stats = spUnit->GetStats();
		EXPECT_EQ(stats.m_uiCurrentHealth, stats.m_uiLevelHealth);
		EXPECT_EQ(stats.m_uiCurrentEnergy, stats.m_uiEnergy);
	}
}

TEST(UnitClassTest, ScoutStartsAsTheTemplateSays)
{
	CAlienScoutEntity scout(At(0, 0, 1));
	EXPECT_EQ(scout.GetStats().m_uiLevel, 1u);
	EXPECT_EQ(scout.GetStats().m_uiCurrentHealth, 70u);
	EXPECT_EQ(scout.GetStats().m_uiCurrentEnergy, 600u);
	EXPECT_EQ(scout.GetWeapon().m_eType, eWeaponBlasterRifle);
	EXPECT_EQ(scout.GetWeapon().m_uiRoundsLoaded, 20u);
}

TEST(UnitClassTest, SupportUnitCarriesNothingAndTakesNothing)
{
	CAlienSupportEntity support(At(0, 0, 1));
	EXPECT_EQ(support.GetWeapon().m_eType, eWeaponUnarmed);
	EXPECT_TRUE(support.GetWeapon().m_strName.empty());
	for (uint32_t type = 0; type <= eWeaponLast; ++type)
		EXPECT_FALSE(support.SetWeapon(static_cast<EWeaponType>(type))) << type;
}

TEST(UnitClassTest, TooHeavyWeaponKeepsTheOldOneAndItsRounds)
{
	CAlienWorkerEntity worker(At(0, 0, 1));
	worker.GetWeapon().m_uiRoundsLoaded = 1;
	// The first weapon is drawn, so the test remembers its type instead of naming it.
	const EWeaponType before = worker.GetWeapon().m_eType;
	EXPECT_FALSE(worker.SetWeapon(eWeaponHeavyBlasterRifle));
	EXPECT_EQ(worker.GetWeapon().m_eType, before);
	EXPECT_EQ(worker.GetWeapon().m_uiRoundsLoaded, 1u);
	// The worker may have drawn this very weapon; setting it must then still succeed and refill
	// the magazine.
	EXPECT_TRUE(worker.SetWeapon(eWeaponBlasterScatterPistol));
	EXPECT_EQ(worker.GetWeapon().m_uiRoundsLoaded, worker.GetWeapon().m_uiMagazineSize);
}

TEST(UnitClassTest, RestoredUnitsKeepWhatWasSavedAndDrawNothing)
{
	EntityStats saved = DefaultWarriorStats;
	saved.m_uiCurrentHealth = 3;
	saved.m_uiKills = 7;
	SRand(99);
	const int nextDraw = Rand();
	// Seeding again rewinds the sequence. A constructor that drew even once would use up the
	// number kept in nextDraw, and the later comparison would see a different draw.
	SRand(99);
	CAlienWarriorEntity warrior(saved, 6, "Old Guard", At(1, 2, 3));
	CHumanEngineerEntity engineer(DefaultHumanEngineerStats, 2, "Medic", At(1, 3, 3));
	EXPECT_EQ(Rand(), nextDraw);
	EXPECT_EQ(warrior.GetDirection(), 6u);
	EXPECT_EQ(warrior.GetName(), "Old Guard");
	EXPECT_EQ(warrior.GetStats(), saved);
	EXPECT_EQ(engineer.GetWeapon().m_eType, eWeaponHumanBlasterPistol);
	EXPECT_EQ(warrior.GetWeapon().m_eType, eWeaponHeavyBlasterRifle);
}

// The draws run facing, level, weapon; over many units the shares follow the
// draw lists.
TEST(UnitClassTest, NewUnitsDrawWeaponsAndLevelsByTheirLists)
{
	SRand(1234);
	std::map<EWeaponType, int> workerWeapons, trooperWeapons;
	std::map<uint32_t, int> heavyLevels;
	// With 4000 units the tolerance of a twentieth is 200. The scatter pistol's quarter must land
	// within 200 of 1000, the human rifle's three eighths within 200 of 1500, and each heavy level
	// within 200 of 800.
	constexpr int kUnits = 4000;
	for (int i = 0; i < kUnits; ++i)
	{
		workerWeapons[CAlienWorkerEntity(At(0, 0, 1)).GetWeapon().m_eType]++;
		trooperWeapons[CTestEntity(At(0, 0, 1)).GetWeapon().m_eType]++;
		CHumanHeavyEntity heavy(At(0, 0, 1));
		heavyLevels[heavy.GetStats().m_uiLevel]++;
		EXPECT_EQ(heavy.GetStats().m_uiCurrentHealth, heavy.GetStats().m_uiLevelHealth);
		EXPECT_EQ(heavy.GetStats().m_uiCurrentEnergy, 600u);
	}
	EXPECT_NEAR(workerWeapons[eWeaponBlasterScatterPistol], kUnits / 4, kUnits / 20);
	// The two counts must add up exactly, which rules out a third weapon for workers.
	EXPECT_EQ(workerWeapons[eWeaponBlasterPistol] + workerWeapons[eWeaponBlasterScatterPistol], kUnits);
	EXPECT_NEAR(trooperWeapons[eWeaponHumanBlasterRifle], kUnits * 3 / 8, kUnits / 20);
	EXPECT_NEAR(trooperWeapons[eWeaponHumanBlasterAutoPistol], kUnits / 8, kUnits / 20);
	for (uint32_t level = 1; level <= 5; ++level)
		EXPECT_NEAR(heavyLevels[level], kUnits / 5, kUnits / 20) << level;
}
