#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "tests/units/combat/CombatTestSupport.h"
#include "engine/KelvraUtilities.h"
#include "units/projectiles/ProjectileVector.h"

namespace
{
class FiringTest : public ::testing::Test
{
protected:
	CCombatTestWorld m_World{30, 30};
	CProjectileManager& Projectiles() { return m_World.m_Projectiles; }

	std::shared_ptr<CCombatTestUnit> Shooter(bool bPlayer, EWeaponType weapon = eWeaponBlasterRifle)
	{
		auto sp = m_World.Place(MakeTestUnit(bPlayer, m_World.Ground(5, 10), weapon), bPlayer);
		sp->m_Stats.m_uiLevelAccuracy = 100;
		return sp;
	}

	std::vector<std::shared_ptr<Projectile>> Shots() const
	{
		std::vector<std::shared_ptr<Projectile>> all;
		for (const auto& [cell, sp] : m_World.m_Projectiles.GetProjectileTable())
			all.push_back(sp);
		return all;
	}

	// The shots that are not among the earlier ones.
	std::vector<std::shared_ptr<Projectile>> NewShots(const std::vector<std::shared_ptr<Projectile>>& earlier) const
	{
		std::vector<std::shared_ptr<Projectile>> fresh;
		for (const auto& sp : Shots())
			if (std::find(earlier.begin(), earlier.end(), sp) == earlier.end())
				fresh.push_back(sp);
		return fresh;
	}
};

// The exact first shot of a blast at the cell flies straight at the target
// cell's centre.
bool IsStraightAt(const Projectile& shot, const EntityPos& from, const EntityPos& to, uint32_t facing)
{
	static constexpr int32_t kMuzzle[8][2] = {{0, -8}, {0, 8}, {16, 0}, {-16, 0}, {-16, -8}, {16, -8}, {-16, 8}, {16, 8}};
	const ProjectileVector v = CalculateProjectileVector(from, to, kMuzzle[facing][0], kMuzzle[facing][1], 0, 0, true);
	return shot.m_dVelocityX == v.dUnitX * 16.0 && shot.m_dVelocityY == v.dUnitY * 16.0 &&
	       shot.m_dVelocityZ == v.dUnitZ * 16.0;
}
}

// The hit chance: accuracy to the power of a fifth of the distance, times
// 0.75 below a fifth of the energy, times 0.5 on a block of the darkest
// brightness.
TEST_F(FiringTest, HitChanceByAccuracyDistanceEnergyAndLight)
{
	struct Case
	{
		uint32_t accuracy;
		uint32_t columns; // steps to the right of the shooter
		uint32_t energy;  // of 400
		bool bDark;
		double expected;
	} const cases[] = {
		{100, 1, 400, false, 1.0},
		{100, 12, 80, false, 1.0},
		{50, 5, 400, false, 0.5},
		{50, 10, 400, false, 0.25},
		{80, 0, 400, false, 1.0},
		{75, 2, 400, false, std::pow(0.75, 0.4)},
		{100, 3, 79, false, 0.75},
		{100, 3, 400, true, 0.5},
		{100, 3, 79, true, 0.375},
		{50, 5, 0, true, 0.1875},
	};
	for (const Case& c : cases)
	{
		CCombatTestWorld world(30, 30);
		auto spUnit = world.Place(MakeTestUnit(true, world.Ground(5, 10)), true);
		spUnit->m_Stats.m_uiLevelAccuracy = c.accuracy;
		spUnit->m_Stats.m_uiLevelEnergy = 400;
		spUnit->m_Stats.m_uiCurrentEnergy = c.energy;
		const EntityPos target = world.Ground(5 + c.columns, 10);
		if (c.bDark)
			world.Block(target)->SetOpenToSky(false);
		EXPECT_DOUBLE_EQ(spUnit->GetHitChance(target), c.expected)
			<< c.accuracy << " " << c.columns << " " << c.energy << " " << c.bDark;
	}
}

// One blast: a round, 10 energy, the rate of fire as the wait, the firing
// sound, and the weapon's shots from the unit's body cell with the shooter as
// owner. The hit roll comes first, then the damage roll in the weapon's range
// (none for a weapon without damage).
TEST_F(FiringTest, BlastsOfEveryWeapon)
{
	for (EWeaponType type : kWeaponCatalogueOrder)
	{
		const WeaponTypeDefinition& weapon = LookupWeaponTypeDefinition(type);
		for (uint32_t seed = 1; seed <= 25; ++seed)
		{
			CCombatTestWorld world(30, 30);
			auto spUnit = world.Place(MakeTestUnit(true, world.Ground(5, 10), type), true);
			spUnit->m_Stats.m_uiLevelAccuracy = 100;
			const uint32_t energy = spUnit->m_Stats.m_uiCurrentEnergy;
			const EntityPos target = world.Ground(9, 10);

			SRand(seed);
			Rand(); // the hit roll
			const uint32_t expectedDamage =
				weapon.m_uiMaxDamage == 0 ? 0 : Rand() % (weapon.m_uiMaxDamage - weapon.m_uiMinDamage + 1) + weapon.m_uiMinDamage;
			SRand(seed);
			spUnit->FireAtTarget(target, nullptr);

			ASSERT_EQ(spUnit->m_Weapon.m_uiRoundsLoaded, weapon.m_uiMagazineSize - 1) << weapon.m_strName;
			EXPECT_TRUE(spUnit->m_bFiring);
			EXPECT_TRUE(spUnit->IsFiring());
			EXPECT_EQ(spUnit->m_uActionDelay, weapon.m_uiRateOfFire) << weapon.m_strName;
			EXPECT_EQ(spUnit->m_Stats.m_uiCurrentEnergy, energy - 10);
			std::vector<std::shared_ptr<Projectile>> shots;
			for (const auto& [cell, sp] : world.m_Projectiles.GetProjectileTable())
				shots.push_back(sp);
			ASSERT_EQ(shots.size(), weapon.m_uiShotsPerBlast) << weapon.m_strName;
			int straight = 0;
			for (const auto& sp : shots)
			{
				EXPECT_EQ(sp->m_uDamage, expectedDamage) << weapon.m_strName;
				EXPECT_GE(sp->m_uDamage, weapon.m_uiMinDamage);
				EXPECT_LE(sp->m_uDamage, weapon.m_uiMaxDamage);
				EXPECT_EQ(sp->m_StartPosition, world.Air(5, 10));
				EXPECT_EQ(sp->m_eSpriteType, weapon.m_eProjectileSprite);
				EXPECT_EQ(sp->m_spOwner, spUnit);
				straight += IsStraightAt(*sp, world.Air(5, 10), world.Air(9, 10), spUnit->m_uFacing);
			}
			EXPECT_EQ(straight, 1) << weapon.m_strName;
			EXPECT_EQ(world.m_SFX.Count(FormatString("PlaySoundEffect %u 5,10,2", weapon.m_eFiringSound)), 1u);
		}
	}
}

TEST_F(FiringTest, AWeaponWithoutDamageRollsNoDamage)
{
	auto spUnit = Shooter(true, eWeaponUnarmed);
	SRand(5);
	Rand();
	const int next = Rand();
	SRand(5);
	spUnit->FireAtTarget(m_World.Ground(8, 10), nullptr);
	EXPECT_EQ(Rand(), next) << "only the hit roll was drawn";
	ASSERT_EQ(Shots().size(), 1u);
	EXPECT_EQ(Shots()[0]->m_uDamage, 0u);
}

// With a chance of one half the roll hits from 1 to 50: a hit flies exactly,
// a miss scatters and tells the target it was shot at.
TEST_F(FiringTest, TheHitRollDecidesTheAim)
{
	auto spUnit = Shooter(true);
	spUnit->m_Stats.m_uiLevelAccuracy = 50;
	auto spTarget = m_World.Place(MakeTestUnit(false, m_World.Ground(10, 10)), false);
	spTarget->m_Weapon.m_eType = eWeaponUnarmed; // no reaction draws
	int hits = 0;
	for (uint32_t seed = 1; seed <= 80; ++seed)
	{
		const auto earlier = Shots();
		spUnit->m_Weapon.m_uiRoundsLoaded = 5;
		spUnit->m_Stats.m_uiCurrentEnergy = 400;
		spTarget->m_uAttackedCount = 0;
		SRand(seed);
		const bool bHit = Rand() % 100 + 1 <= 50;
		SRand(seed);
		spUnit->FireAtTarget(spTarget->GetPosition(), spTarget);
		const auto fresh = NewShots(earlier);
		ASSERT_EQ(fresh.size(), 1u);
		EXPECT_EQ(IsStraightAt(*fresh[0], m_World.Air(5, 10), m_World.Air(10, 10), 2), bHit) << seed;
		EXPECT_EQ(spTarget->m_uAttackedCount, bHit ? 0u : 1u) << seed;
		hits += bHit;
	}
	EXPECT_GT(hits, 20);
	EXPECT_LT(hits, 60);
}

TEST_F(FiringTest, EachBlastCostsTenEnergy)
{
	struct Case
	{
		uint32_t before, after;
	} const cases[] = {{10, 0}, {11, 1}, {0, 0}, {5, 0}, {400, 390}, {900, 400}};
	auto spUnit = Shooter(true);
	spUnit->m_Stats.m_uiLevelEnergy = 400;
	for (const Case& c : cases)
	{
		spUnit->m_Weapon.m_uiRoundsLoaded = 5;
		spUnit->m_Stats.m_uiCurrentEnergy = c.before;
		spUnit->FireAtTarget(m_World.Ground(8, 10), nullptr);
		EXPECT_EQ(spUnit->m_Stats.m_uiCurrentEnergy, c.after) << c.before;
	}
}

// A reload waits the weapon's reload time, not lengthened when tired, and
// fills the magazine; the player sees it.
TEST_F(FiringTest, ReloadTimesOfEveryWeapon)
{
	for (EWeaponType type : kWeaponCatalogueOrder)
	{
		const WeaponTypeDefinition& weapon = LookupWeaponTypeDefinition(type);
		for (bool bPlayer : {true, false})
		{
			auto spUnit = MakeTestUnit(bPlayer, m_World.Ground(1, 1), type);
			spUnit->m_Weapon.m_uiRoundsLoaded = 0;
			spUnit->m_Stats.m_uiCurrentEnergy = 0;
			spUnit->Reload();
			EXPECT_EQ(spUnit->m_uActionDelay, weapon.m_uiReloadTime) << weapon.m_strName;
			EXPECT_EQ(spUnit->m_Weapon.m_uiRoundsLoaded, weapon.m_uiMagazineSize) << weapon.m_strName;
			const FloatingTextList& texts = spUnit->GetFloatingTextList();
			if (bPlayer)
			{
				ASSERT_EQ(texts.size(), 1u);
				EXPECT_EQ(texts.front().m_strText, "Reloading!");
				EXPECT_EQ(texts.front().m_uiStyle, 1u);
			}
			else
				EXPECT_TRUE(texts.empty());
		}
	}
}

// A magazine lasts its size in blasts, each followed by the rate of fire; the
// next attack step reloads instead of firing.
TEST_F(FiringTest, AttackStepsFireUntilTheMagazineIsEmptyThenReload)
{
	auto spUnit = Shooter(true, eWeaponBlasterHeavyCannon); // 3 rounds, rate 2, reload 6
	auto spTarget = m_World.Place(MakeTestUnit(false, m_World.Ground(9, 10)), false);
	spTarget->m_Stats.m_uiCurrentHealth = 100000;
	spUnit->SetAttackTarget(spTarget);
	std::vector<uint32_t> events; // delay after each step that acted
	for (int think = 0; think < 40 && events.size() < 5; ++think)
	{
		if (spUnit->m_uActionDelay > 0)
		{
			--spUnit->m_uActionDelay;
			continue;
		}
		const uint32_t rounds = spUnit->m_Weapon.m_uiRoundsLoaded;
		spUnit->ExecuteAttack();
		if (spUnit->m_Weapon.m_uiRoundsLoaded != rounds)
			events.push_back(spUnit->m_uActionDelay * 10 + spUnit->m_Weapon.m_uiRoundsLoaded);
	}
	// delay x 10 + rounds left: three blasts at rate 2, a reload of 6, a blast.
	EXPECT_EQ(events, (std::vector<uint32_t>{22, 21, 20, 63, 22}));
	EXPECT_EQ(Shots().size(), 4u);
}
