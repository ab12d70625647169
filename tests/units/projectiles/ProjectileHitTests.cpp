/*
 * Checks what happens when a projectile meets a unit, a wall or an object in its cell. Most tests
 * build a small combat world, put something in the way, pass a hand-made shot straight to
 * ResolveHit, and then compare the recorded hits, the shot's state and the changed blocks. The
 * random generator is shared, so tests that depend on the critical coin seed it, draw the expected
 * value, and seed it again before the shot. Kill tests also look at the shooter's experience and
 * the recorded statistics, and the last test goes through firing and ticking instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Random.h"
#include "tests/units/combat/CombatTestSupport.h"
#include "world/GridGeometry.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/fakes/RecordingStatistics.h"

namespace
{
class ProjectileHitTest : public ::testing::Test
{
protected:
	CCombatTestWorld m_World{20, 20};
	CProjectileManager& Projectiles() { return m_World.m_Projectiles; }
	// Computed from m_World, so it must stay declared after it: members are initialised in
	// declaration order.
	const EntityPos m_Cell = m_World.Air(5, 6);

	// The shot starts one column away from its cell, because a shot still in its start cell
	// strikes nothing. The caller may move it inside the cell with the offsets; no owner is set.
	Projectile Shot(uint32_t damage, double ox = 0.0, double oy = 0.0, double oz = 0.0)
	{
		Projectile shot;
		shot.m_Position = m_Cell;
		shot.m_StartPosition = m_World.Air(4, 6);
		shot.m_uDamage = damage;
		shot.m_dOffsetX = ox;
		shot.m_dOffsetY = oy;
		shot.m_dOffsetZ = oz;
		shot.m_dVelocityX = 16.0;
		return shot;
	}

	std::shared_ptr<CCombatTestUnit> UnitBelow(bool bPlayer, uint32_t defense)
	{
		auto spUnit = m_World.Place(MakeTestUnit(bPlayer, m_World.Ground(5, 6)), bPlayer);
		spUnit->m_Stats.m_uiLevelDefense = defense;
		return spUnit;
	}
};

// What a shot meets in its cell: the unit standing on the block below (only
// inside its box around its drawn image, and never a corpse), a wall in the
// cell itself, an object on the block below. Water and the world's floor
// stop shots without taking damage.
struct HitCase
{
	const char* name;
	bool bUnit;
	bool bUnitDead;
	// Works as a percentage taken off the damage, with the fraction dropped: 10 damage against 25
	// leaves 7.5 and is recorded as 7.
	uint32_t defense;
	double ox, oy, oz;
	EBlockType wall;
	EWorldSprites object;
	uint32_t damage;
	int expectedUnitDamage; // -1: no hit on the unit
	bool bStops;
	// A breakable wall loses half the damage, rounded down: 13 on stone takes 6 and leaves 94.
	// Rows without a damaged wall expect the full 100.
	uint32_t expectedIntegrity; // of the wall
	bool bObjectDestroyed;
};
// The edge rows fix the unit's box as half open: offset x -16 and y -8 still hit, while x 16 and y
// 8 miss. A defense of 100 still counts as a hit, with 0 damage, and stops the shot.
constexpr HitCase kHitCases[] = {
	{"unit, defense 25", true, false, 25, 0, 0, 0, eBlockEmpty, eSpriteNone, 10, 7, true, 100, false},
	{"unit, no defense", true, false, 0, 0, 0, 0, eBlockEmpty, eSpriteNone, 10, 10, true, 100, false},
	{"unit, full defense", true, false, 100, 0, 0, 0, eBlockEmpty, eSpriteNone, 10, 0, true, 100, false},
	{"unit, left edge of its box", true, false, 0, -16, 0, 0, eBlockEmpty, eSpriteNone, 10, 10, true, 100, false},
	{"unit, right of its box", true, false, 0, 16, 0, 0, eBlockEmpty, eSpriteNone, 10, -1, false, 100, false},
	{"unit, top edge of its box", true, false, 0, 0, -8, 0, eBlockEmpty, eSpriteNone, 10, 10, true, 100, false},
	{"unit, below its box", true, false, 0, 0, 8, 0, eBlockEmpty, eSpriteNone, 10, -1, false, 100, false},
	{"corpse: the shot flies on", true, true, 0, 0, 0, 0, eBlockEmpty, eSpriteNone, 10, -1, false, 100, false},
	{"wall of dirt", false, false, 0, 0, 0, 0, eBlockDirt, eSpriteNone, 12, -1, true, 94, false},
	{"wall of stone, odd damage", false, false, 0, 0, 0, 0, eBlockStone, eSpriteNone, 13, -1, true, 94, false},
	{"glass", false, false, 0, 0, 0, 0, eBlockGlass, eSpriteNone, 40, -1, true, 80, false},
	{"water", false, false, 0, 0, 0, 0, eBlockWater, eSpriteNone, 12, -1, true, 100, false},
	{"unbreakable stone", false, false, 0, 0, 0, 0, eBlockUnbreakableStone, eSpriteNone, 90, -1, true, 100, false},
	{"unit inside a wall", true, false, 0, 0, 0, 0, eBlockDirt, eSpriteNone, 10, 10, true, 95, false},
	{"crate, damage 30 always breaks", false, false, 0, 0, 0, 0, eBlockEmpty, eSpriteCrate2, 30, -1, true, 100, true},
	{"crate, damage 0 never breaks", false, false, 0, 0, 0, 0, eBlockEmpty, eSpriteCrate2, 0, -1, true, 100, false},
	{"low crate, shot in the upper half", false, false, 0, 0, 0, 0, eBlockEmpty, eSpriteCrate1, 30, -1, false, 100, false},
	{"low crate, shot in the lower half", false, false, 0, 0, 0, 1, eBlockEmpty, eSpriteCrate1, 30, -1, true, 100, true},
	{"long grass does not block", false, false, 0, 0, 0, 0, eBlockEmpty, eSpriteLongGrass1, 30, -1, false, 100, false},
};
}

TEST_F(ProjectileHitTest, ResolvesWhatTheShotMeets)
{
	for (const HitCase& c : kHitCases)
	{
		// A new world for each row keeps damaged walls, broken objects and units from leaking into
		// the next one.
		CCombatTestWorld world(20, 20);
		const EntityPos cell = world.Air(5, 6);
		std::shared_ptr<CCombatTestUnit> spUnit;
		if (c.bUnit)
		{
			spUnit = world.Place(MakeTestUnit(false, world.Ground(5, 6)), false);
			spUnit->m_Stats.m_uiLevelDefense = c.defense;
			if (c.bUnitDead)
				spUnit->m_Stats.m_uiCurrentHealth = 0;
		}
		world.SetBlock(5, 6, cell.z, c.wall);
		world.Block(world.Ground(5, 6))->SetSprite(c.object);

		Projectile shot;
		shot.m_Position = cell;
		shot.m_StartPosition = world.Air(4, 6);
		shot.m_uDamage = c.damage;
		shot.m_dOffsetX = c.ox;
		shot.m_dOffsetY = c.oy;
		shot.m_dOffsetZ = c.oz;
		shot.m_dVelocityX = 16.0;
		// A shot this high may be critical: an odd first draw makes it so.
		SRand(17);
		// Predicts the coin ResolveHit will draw, and the second seeding rewinds the generator so
		// it draws the same one. Only the top edge row, with offset y -8, is high enough to need
		// it.
		const bool bCritical = c.oy <= -4.0 && Rand() % 2 != 0;
		SRand(17);
		world.m_Projectiles.ResolveHit(shot);

		if (spUnit)
		{
			// An expected 0 differs from -1: the first demands a recorded hit without damage, the
			// second no record at all. The cast below is reached only for values of 0 and up.
			if (c.expectedUnitDamage < 0)
				EXPECT_TRUE(spUnit->m_vecHits.empty()) << c.name;
			else
			{
				// Has to be an ASSERT, since the next lines index the first hit and would read
				// past an empty vector.
				ASSERT_EQ(spUnit->m_vecHits.size(), 1u) << c.name;
				EXPECT_EQ(spUnit->m_vecHits[0].first, static_cast<uint32_t>(c.expectedUnitDamage)) << c.name;
				EXPECT_EQ(spUnit->m_vecHits[0].second, bCritical) << c.name;
			}
		}
		EXPECT_EQ(shot.m_bHit, c.bStops) << c.name;
		EXPECT_EQ(shot.m_dVelocityX, c.bStops ? 0.0 : 16.0) << c.name;
		const CWorldBlock* pWall = world.Block(cell);
		// No row wears its wall down to nothing, so the type must be unchanged in every case;
		// destruction has its own test.
		EXPECT_EQ(pWall->GetType(), c.wall) << c.name;
		EXPECT_EQ(pWall->GetIntegrity(), c.expectedIntegrity) << c.name;
		const EWorldSprites objectAfter = world.Block(world.Ground(5, 6))->GetSprite();
		EXPECT_EQ(objectAfter, c.bObjectDestroyed ? GetDestroyedSprite(c.object) : c.object) << c.name;
	}
}

TEST_F(ProjectileHitTest, AWallShotThroughIsDestroyed)
{
	m_World.SetBlock(5, 6, m_Cell.z, eBlockDirt);
	// Half of the 8 damage is 4, more than the 3 left, so the block must turn empty instead of its
	// integrity wrapping below 0.
	m_World.Block(m_Cell)->SetIntegrity(3);
	Projectile shot = Shot(8);
	Projectiles().ResolveHit(shot);
	EXPECT_TRUE(m_World.Block(m_Cell)->IsEmpty());
	EXPECT_TRUE(shot.m_bHit);
}

TEST_F(ProjectileHitTest, NothingHappensInTheStartCellOrOnceStruck)
{
	// One unit serves both shots. Either would hurt it if its start cell or its struck flag were
	// ignored, so a single empty hit list covers both rules.
	auto spUnit = UnitBelow(false, 0);
	Projectile inStart = Shot(10);
	inStart.m_StartPosition = m_Cell;
	Projectiles().ResolveHit(inStart);
	Projectile struck = Shot(10);
	struck.m_bHit = true;
	Projectiles().ResolveHit(struck);
	EXPECT_TRUE(spUnit->m_vecHits.empty());
	EXPECT_FALSE(inStart.m_bHit);
}

// A unit filed under the cell it reserved for its step is not there yet.
TEST_F(ProjectileHitTest, AUnitReservingTheCellIsNotHitThere)
{
	auto spUnit = m_World.Place(MakeTestUnit(false, m_World.Ground(4, 6)), false);
	// The unit's own position stays at (4,6) while the container also lists it under (5,6).
	// Asserted, because without this second entry the shot would miss for the wrong reason.
	ASSERT_TRUE(m_World.m_EntityManager.GetEntityContainer().AddEntity(m_World.Ground(5, 6), spUnit));
	Projectile shot = Shot(10);
	Projectiles().ResolveHit(shot);
	EXPECT_TRUE(spUnit->m_vecHits.empty());
	EXPECT_FALSE(shot.m_bHit);
}

// A shot high in the cell (offset y -4 or less) is critical when the coin
// comes up odd; lower shots draw no coin.
TEST_F(ProjectileHitTest, HighShotsMayBeCritical)
{
	auto spUnit = UnitBelow(false, 0);
	// The unit has to outlive 120 shots. A corpse records no hits, and back() would then return an
	// old entry and compare the wrong shot.
	spUnit->m_Stats.m_uiCurrentHealth = 100000;
	int criticals = 0;
	for (uint32_t seed = 1; seed <= 60; ++seed)
	{
		SRand(seed);
		const bool bOdd = Rand() % 2 != 0;
		SRand(seed);
		Projectile high = Shot(10, 0.0, -4.0);
		Projectiles().ResolveHit(high);
		ASSERT_EQ(spUnit->m_vecHits.back().second, bOdd) << seed;
		criticals += bOdd;

		// Remembers the seed's first number. If the generator still returns it after the low shot,
		// resolving that shot drew nothing.
		SRand(seed);
		const int first = Rand();
		SRand(seed);
		Projectile low = Shot(10, 0.0, -3.9);
		Projectiles().ResolveHit(low);
		EXPECT_FALSE(spUnit->m_vecHits.back().second);
		EXPECT_EQ(Rand(), first) << "a low shot draws nothing";
	}
	// Guards the comparison above against a one-sided coin: with 60 seeds that came up all odd or
	// all even, one of the two outcomes would go untested.
	EXPECT_GT(criticals, 10);
	EXPECT_LT(criticals, 50);
}

// The first level adds nothing and each further one adds a tenth of the base: 15 at level 5 is 15
// + 4 * 1.5 = 21. Every row comes out whole, so the table says nothing about rounding.
TEST(KillExperienceTest, ATenthMorePerLevelAboveTheFirst)
{
	struct Case
	{
		uint32_t experience, level, expected;
	} const cases[] = {
		{15, 5, 21}, {15, 1, 15}, {5, 1, 5}, {5, 5, 7}, {10, 3, 12}, {20, 2, 22}, {20, 4, 26}, {0, 5, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ScaleKillExperience(c.experience, c.level), c.expected) << c.experience << " at " << c.level;
}

// The killer gets the victim's kill experience scaled by its level, whatever
// its side; a player's kill also counts by the victim kind's name (the alien
// support unit is an "Engineer" too).
TEST_F(ProjectileHitTest, AKillIsBookedOnceForTheShooter)
{
	struct Case
	{
		const char* victimName;
		bool bPlayerShooter;
		const char* statistic; // null: none
	} const cases[] = {
		{"Trooper", true, PlayStatistic::kEnemySoldiersKilled},
		{"Heavy", true, PlayStatistic::kHumanHeaviesKilled},
		{"Engineer", true, PlayStatistic::kHumanEngineersKilled},
		{"Warrior", true, nullptr},
		{"Warrior", false, nullptr},
		{"Trooper", false, nullptr},
	};
	for (const Case& c : cases)
	{
		// A new recorder for each case, so the total checked at the end covers this kill alone.
		CRecordingStatistics statistics;
		CCombatTestWorld world(20, 20);
		auto spVictim = world.Place(MakeTestUnit(!c.bPlayerShooter, world.Ground(5, 6)), !c.bPlayerShooter);
		spVictim->m_strName = c.victimName;
		spVictim->m_uKillExperience = 15;
		spVictim->m_Stats.m_uiLevel = 5;
		spVictim->m_Stats.m_uiLevelDefense = 0;
		// Health equals the damage of one shot and defense is 0, so the first shot kills exactly
		// and the second meets a corpse.
		spVictim->m_Stats.m_uiCurrentHealth = 10;
		auto spShooter = world.Place(MakeTestUnit(c.bPlayerShooter, world.Ground(2, 6)), c.bPlayerShooter);

		// Two shots of one blast arrive together: the first kills, the second
		// finds a corpse and flies on.
		for (int shotNumber = 0; shotNumber < 2; ++shotNumber)
		{
			Projectile shot;
			shot.m_Position = world.Air(5, 6);
			shot.m_StartPosition = world.Air(2, 6);
			shot.m_uDamage = 10;
			shot.m_dVelocityX = 16.0;
			shot.m_spOwner = spShooter;
			world.m_Projectiles.ResolveHit(shot);
			EXPECT_EQ(shot.m_bHit, shotNumber == 0) << c.victimName;
		}
		EXPECT_EQ(spVictim->m_vecHits.size(), 1u) << c.victimName;
		ASSERT_EQ(spShooter->m_vecKills.size(), 1u) << c.victimName;
		// The victim's 15 experience at level 5, scaled to 21. The case rows change side and name
		// only, so the same value holds for all of them.
		EXPECT_EQ(spShooter->m_vecKills[0], 21u) << c.victimName;
		if (c.statistic != nullptr)
		{
			EXPECT_EQ(statistics.Get(c.statistic), 1) << c.victimName;
		}
		// Summing every recorded value also catches a kill booked under a second or wrong name,
		// which the single lookup above would miss.
		int32_t total = 0;
		for (const auto& [name, value] : statistics.m_mapValues)
			total += value;
		EXPECT_EQ(total, c.statistic ? 1 : 0) << c.victimName;
	}
}

TEST_F(ProjectileHitTest, AShotWithoutOwnerKillsWithoutBookkeeping)
{
	CRecordingStatistics statistics;
	auto spVictim = UnitBelow(false, 0);
	// Less than the shot's 10 damage, so the unit surely dies and the empty statistics cannot come
	// from a missed kill.
	spVictim->m_Stats.m_uiCurrentHealth = 5;
	Projectile shot = Shot(10);
	Projectiles().ResolveHit(shot);
	EXPECT_TRUE(spVictim->IsDead());
	EXPECT_TRUE(statistics.m_mapValues.empty());
}

// A unit that survives the hit is no kill.
TEST_F(ProjectileHitTest, ASurvivorIsNoKill)
{
	auto spVictim = UnitBelow(false, 0);
	// One point more than the damage, the closest a unit without defense can come to dying and
	// still survive.
	spVictim->m_Stats.m_uiCurrentHealth = 11;
	auto spShooter = m_World.Place(MakeTestUnit(true, m_World.Ground(2, 6)), true);
	Projectile shot = Shot(10);
	shot.m_spOwner = spShooter;
	Projectiles().ResolveHit(shot);
	EXPECT_EQ(spVictim->m_Stats.m_uiCurrentHealth, 1u);
	EXPECT_TRUE(spShooter->m_vecKills.empty());
}

TEST_F(ProjectileHitTest, ABarrelStruckHardEnoughExplodes)
{
	m_World.Block(m_World.Ground(5, 6))->SetSprite(eSpriteExplosiveBarrel1);
	// The weak shot goes first, while the barrel is still whole; the counts of 0 and then 1 show
	// that only the strong shot set off the explosion.
	Projectile weak = Shot(0);
	Projectiles().ResolveHit(weak);
	EXPECT_EQ(m_World.m_SFX.Count("CreateExplosion 25 5,6,3"), 0u);
	EXPECT_EQ(m_World.Block(m_World.Ground(5, 6))->GetSprite(), eSpriteExplosiveBarrel1);
	Projectile strong = Shot(30);
	Projectiles().ResolveHit(strong);
	EXPECT_EQ(m_World.m_SFX.Count("CreateExplosion 25 5,6,3"), 1u);
	EXPECT_EQ(m_World.Block(m_World.Ground(5, 6))->GetSprite(), eSpriteExplosiveBarrelRemains1);
	EXPECT_TRUE(strong.m_bHit);
}

// Through the tick: a shot flies into a unit's box, hurts it once and stays.
TEST_F(ProjectileHitTest, AFlyingShotHitsOnceAndStandsStill)
{
	auto spUnit = UnitBelow(false, 0);
	spUnit->m_Stats.m_uiCurrentHealth = 100;
	Projectiles().FireProjectile(m_World.Air(2, 6), m_World.Air(5, 6), eGridDirectionRight, eProjectileSpriteHuman,
	                             6, true, 1, nullptr);
	// Runs on well after the impact, so a shot that kept moving or struck again would show up in
	// the hit count or the final position. The entity bookkeeping is checked after each tick.
	for (int tick = 0; tick < 30; ++tick)
	{
		Projectiles().Update();
		EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
	}
	ASSERT_EQ(spUnit->m_vecHits.size(), 1u);
	EXPECT_EQ(spUnit->m_vecHits[0].first, 6u);
	// A struck shot is still in the table after these ticks, which lets the test inspect where it
	// stopped.
	ASSERT_EQ(Projectiles().GetProjectileTable().size(), 1u);
	const auto& spShot = Projectiles().GetProjectileTable().begin()->second;
	EXPECT_TRUE(spShot->m_bHit);
	EXPECT_EQ(spShot->m_Position, m_World.Air(5, 6));
	// The shot comes from the left and stops at the first offset inside the unit's box, its
	// inclusive left edge.
	EXPECT_EQ(spShot->m_dOffsetX, -16.0);
}
