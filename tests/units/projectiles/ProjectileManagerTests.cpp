/*
 * Checks how CProjectileManager fires, moves, files and ends projectiles in a small combat world.
 * Most tests fire through FireProjectile, step time with Update and read the shots back from the
 * projectile table; the others build a bare shot and pass it straight to MoveProjectile, whose
 * true result means the shot is over. Shots fired through the fixture share one table, so a test
 * tells them apart by start column, row or hit flag and not by table order. Tests that depend on
 * scatter or on particle draws seed the generator first.
 */
#include <gtest/gtest.h>
#include <cmath>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/Random.h"
#include "tests/units/combat/CombatTestSupport.h"
#include "world/GridGeometry.h"
#include "tests/units/support/EntityInvariants.h"

namespace
{
// Copies the shared pointers out of the table, so the caller can keep looking at the shots after a
// later Update has refiled or dropped them. The order is whatever the table gives.
std::vector<std::shared_ptr<Projectile>> AllProjectiles(const CProjectileManager& manager)
{
	std::vector<std::shared_ptr<Projectile>> all;
	for (const auto& [cell, sp] : manager.GetProjectileTable())
		all.push_back(sp);
	return all;
}

// Every projectile is filed under the cell it is in.
bool IsFiledByCell(const CProjectileManager& manager)
{
	// An empty table passes as well, so a caller has to check the number of shots separately.
	for (const auto& [cell, sp] : manager.GetProjectileTable())
		if (cell != sp->m_Position)
			return false;
	return true;
}

// Effects that can answer back: an explosion may fire again at once, and
// trail particles are kept with their values.
class CReactingSFX : public CRecordingSFX
{
public:
	// Holds what the trail test compares: cell, drift and colour. The three unnamed doubles of
	// CreateParticle are dropped.
	struct Particle
	{
		EntityPos cell;
		double vx, vy, vz;
		uint32_t red, green, blue;
	};
	// The base class records the explosion before the callback runs, so it is counted even when
	// the callback fires more shots. The callback runs inside this call, which puts those shots in
	// the middle of the manager's walk. Calling an empty std::function would throw, hence the test
	// before it.
	void CreateExplosion(const EntityPos& pos, uint32_t power) override
	{
		CRecordingSFX::CreateExplosion(pos, power);
		if (m_fnOnExplosion)
			m_fnOnExplosion(pos);
	}
	void CreateParticle(const EntityPos& cell, double, double, double, double vx, double vy, double vz, uint32_t r,
	                    uint32_t g, uint32_t b) override
	{
		m_vecParticles.push_back({cell, vx, vy, vz, r, g, b});
	}
	std::function<void(const EntityPos&)> m_fnOnExplosion;
	// Grows until a test clears it, so it must be emptied between cases whose colours differ.
	std::vector<Particle> m_vecParticles;
};

class ProjectileManagerTest : public ::testing::Test
{
protected:
	// 40 columns by 60 rows, so column 39 and row 59 are the last ones. GoogleTest builds a new
	// fixture for each test, and no shot carries over from one test to the next.
	CCombatTestWorld m_World{40, 60};
	CProjectileManager& Projectiles() { return m_World.m_Projectiles; }

	// A shot standing still in the air above the ground, fired elsewhere.
	std::shared_ptr<Projectile> StillShot(const EntityPos& cell)
	{
		// The shot is not entered in the table. Update does not see it, and a test has to move it
		// with MoveProjectile.
		auto sp = std::make_shared<Projectile>();
		sp->m_Position = cell;
		// No caller places a shot in column 0 of row 0, so the start cell always differs from the
		// current one.
		sp->m_StartPosition = EntityPos(0, 0, cell.z);
		return sp;
	}
};
}

// Five columns of 64 pixels less the muzzle offset of 16 leave a delta of (304, 0, 0). Its unit
// vector is (1, 0, 0), so the exact shot flies at precisely (16, 0, 0).
TEST_F(ProjectileManagerTest, TheFirstShotOfAnExactBlastFliesStraightAndTheOthersScatter)
{
	SRand(7);
	auto spOwner = MakeTestUnit(true, m_World.Ground(0, 4));
	Projectiles().FireProjectile(m_World.Air(0, 4), m_World.Air(5, 4), eGridDirectionRight,
	                             eProjectileSpriteAlien, 9, true, 3, spOwner);
	const auto shots = AllProjectiles(Projectiles());
	ASSERT_EQ(shots.size(), 3u);
	// The table does not tell which shot was fired first, so the straight ones are counted.
	// Exactly one also means that neither of the other two kept the exact line.
	int straight = 0;
	for (const auto& sp : shots)
	{
		EXPECT_EQ(sp->m_Position, m_World.Air(0, 4));
		EXPECT_EQ(sp->m_StartPosition, m_World.Air(0, 4));
		EXPECT_EQ(sp->m_dOffsetX, 16.0);
		EXPECT_EQ(sp->m_dOffsetY, 0.0);
		EXPECT_EQ(sp->m_uTicksLeft, 100u);
		EXPECT_EQ(sp->m_uDamage, 9u);
		EXPECT_EQ(sp->m_eSpriteType, eProjectileSpriteAlien);
		EXPECT_EQ(sp->m_spOwner, spOwner);
		const double speed = std::sqrt(sp->m_dVelocityX * sp->m_dVelocityX + sp->m_dVelocityY * sp->m_dVelocityY +
		                               sp->m_dVelocityZ * sp->m_dVelocityZ);
		// Scatter turns the direction but leaves the speed at 16; the tolerance covers the
		// rounding of the unit vector.
		EXPECT_NEAR(speed, 16.0, 1e-9);
		if (sp->m_dVelocityX == 16.0 && sp->m_dVelocityY == 0.0 && sp->m_dVelocityZ == 0.0)
		{
			++straight;
			EXPECT_DOUBLE_EQ(sp->m_dAngle, 1.570795);
		}
	}
	EXPECT_EQ(straight, 1);
}

// The muzzle offset by facing and the drawing angle from the deltas.
TEST_F(ProjectileManagerTest, MuzzleAndAngleFollowTheFacingAndTheFlight)
{
	struct Case
	{
		uint32_t facing;
		EntityPos to;
		// Facing 9 is none of the directions, so that row expects no muzzle offset and an angle
		// taken from the full delta of (128, 64).
		double muzzleX, muzzleY;
		// Slanted flights expect 1.570795 - atan2(-dy, dx), with the muzzle already taken off:
		// up-left is two columns and four rows, (-128, -64), less (-16, -8), giving (-112, -56).
		// Flights along an axis expect fixed values instead. For a shot straight up the formula
		// would give about -0.0000013 and not 0.0, which the tolerance of 1e-12 would reject.
		double angle;
	} const cases[] = {
		{eGridDirectionUp, {10, 2, 3}, 0, -8, 0.0},
		{eGridDirectionDown, {10, 30, 3}, 0, 8, 3.14159},
		{eGridDirectionLeft, {4, 20, 3}, -16, 0, 4.712385},
		{eGridDirectionRight, {14, 20, 3}, 16, 0, 1.570795},
		{eGridDirectionUpLeft, {8, 16, 3}, -16, -8, 1.570795 - std::atan2(64.0 - 8.0, -128.0 + 16.0)},
		{eGridDirectionDownRight, {12, 24, 3}, 16, 8, 1.570795 - std::atan2(-(64.0 - 8.0), 128.0 - 16.0)},
		{9, {12, 24, 3}, 0, 0, 1.570795 - std::atan2(-64.0, 128.0)},
	};
	for (const Case& c : cases)
	{
		// A new manager for each case keeps the table at one shot. Firing needs no map or other
		// service.
		CProjectileManager manager;
		manager.FireProjectile({10, 20, 3}, c.to, c.facing, eProjectileSpriteHuman, 1, true, 1, nullptr);
		const auto shots = AllProjectiles(manager);
		ASSERT_EQ(shots.size(), 1u);
		EXPECT_EQ(shots[0]->m_dOffsetX, c.muzzleX) << c.facing;
		EXPECT_EQ(shots[0]->m_dOffsetY, c.muzzleY) << c.facing;
		EXPECT_NEAR(shots[0]->m_dAngle, c.angle, 1e-12) << c.facing;
	}
}

TEST_F(ProjectileManagerTest, AShotThatHitsNothingEndsOnItsHundredAndFirstMove)
{
	auto sp = StillShot(m_World.Air(10, 10));
	// Each move takes one tick from the 100 a shot starts with. Move 100 brings the count to 0 and
	// still returns false; the next move finds 0 and ends the shot.
	for (int move = 1; move <= 100; ++move)
		ASSERT_FALSE(Projectiles().MoveProjectile(sp)) << move;
	EXPECT_EQ(sp->m_uTicksLeft, 0u);
	EXPECT_TRUE(Projectiles().MoveProjectile(sp));
}

TEST_F(ProjectileManagerTest, UpdateDropsAShotWhoseTimeIsUp)
{
	// Fired at its own cell with facing 8, which adds no muzzle offset, the shot has no direction
	// and hangs in place, so only its time can end it.
	Projectiles().FireProjectile(m_World.Air(10, 10), m_World.Air(10, 10), 8, eProjectileSpriteAlien, 1, true, 1,
	                             nullptr);
	for (int tick = 1; tick <= 100; ++tick)
		Projectiles().Update();
	EXPECT_EQ(Projectiles().GetProjectileTable().size(), 1u);
	Projectiles().Update();
	EXPECT_TRUE(Projectiles().GetProjectileTable().empty());
	// A shot that struck nothing has no impact animation to wait for and is dropped without
	// passing through the spent list.
	EXPECT_TRUE(Projectiles().GetSpentProjectiles().empty());
}

// However the table orders its entries, a walk moves every shot once: shots
// that change cell are filed again after the walk, not met again in it.
TEST_F(ProjectileManagerTest, EveryShotMovesOncePerTick)
{
	SRand(3);
	// 26 rows (4 to 54 in steps of two) by 6 columns gives the 156 shots expected below.
	for (uint32_t y = 4; y < 56; y += 2)
		for (uint32_t x = 2; x < 8; ++x)
			Projectiles().FireProjectile(m_World.Air(x, y), m_World.Air(x + 20, y + 1), eGridDirectionRight,
			                             eProjectileSpriteAlien, 1, false, 1, nullptr);
	const size_t count = Projectiles().GetProjectileTable().size();
	ASSERT_EQ(count, 156u);
	// Twelve ticks at speed 16 are 192 pixels, about three columns: enough for shots to change
	// cell, too few to leave the world.
	for (uint32_t tick = 1; tick <= 12; ++tick)
	{
		Projectiles().Update();
		const auto shots = AllProjectiles(Projectiles());
		ASSERT_EQ(shots.size(), count) << tick;
		// A shot met twice in one walk would have lost two ticks, and one passed over would have
		// lost none.
		for (const auto& sp : shots)
			ASSERT_EQ(sp->m_uTicksLeft, 100u - tick) << tick;
		ASSERT_TRUE(IsFiledByCell(Projectiles()));
		EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
	}
}

TEST_F(ProjectileManagerTest, AShotCrossesCellsAlongItsLine)
{
	// Right along a row: a column every 64 pixels.
	Projectiles().FireProjectile(m_World.Air(2, 10), m_World.Air(20, 10), eGridDirectionRight,
	                             eProjectileSpriteAlien, 1, true, 1, nullptr);
	// Down the screen: two rows every 32 pixels.
	Projectiles().FireProjectile(m_World.Air(30, 4), m_World.Air(30, 50), eGridDirectionDown,
	                             eProjectileSpriteAlien, 1, true, 1, nullptr);
	// Two levels down over eight rows.
	Projectiles().FireProjectile(EntityPos(20, 20, 6), EntityPos(20, 28, 4), 8, eProjectileSpriteAlien, 1, true, 1,
	                             nullptr);
	std::vector<std::vector<EntityPos>> paths(3);
	for (int tick = 0; tick < 8; ++tick)
	{
		Projectiles().Update();
		for (const auto& sp : AllProjectiles(Projectiles()))
		{
			// Start columns 2, 30 and 20 identify the shots, because the table order may change
			// whenever a shot is refiled.
			const size_t which = sp->m_StartPosition.x == 2 ? 0 : sp->m_StartPosition.x == 30 ? 1 : 2;
			paths[which].push_back(sp->m_Position);
		}
	}
	// The muzzle puts the shot at 16 pixels and the first tick brings it to 32, the border of the
	// tile, so it enters column 3 at once. It is then at -32 and needs four more ticks to reach 32
	// again.
	const std::vector<EntityPos> expectedRight = {{3, 10, 3}, {3, 10, 3}, {3, 10, 3}, {3, 10, 3},
	                                              {4, 10, 3}, {4, 10, 3}, {4, 10, 3}, {4, 10, 3}};
	// From a muzzle offset of 8 the first tick reaches 24, past the border at 16, and the shot
	// goes two rows down to -8. Two more ticks bring it to 24 again.
	const std::vector<EntityPos> expectedDown = {{30, 6, 3},  {30, 6, 3},  {30, 8, 3},  {30, 8, 3},
	                                             {30, 10, 3}, {30, 10, 3}, {30, 12, 3}, {30, 12, 3}};
	EXPECT_EQ(paths[0], expectedRight);
	EXPECT_EQ(paths[1], expectedDown);
	// Delta (0, 128, 80): the level drops each time the height offset reaches 20.
	ASSERT_EQ(paths[2].size(), 8u);
	// About 8.48 pixels a tick: 16.96 after two ticks, 25.44 after three and 67.84 after eight.
	// The level is therefore 6 twice, 5 five times and 4 on the last tick, with borders at 20 and
	// then 40 further on, at 60.
	const double vz = 16.0 * 80.0 / std::sqrt(128.0 * 128.0 + 80.0 * 80.0);
	for (int tick = 0; tick < 8; ++tick)
	{
		const double z = vz * (tick + 1);
		const uint32_t levelsDown = z >= 60.0 ? 2 : z >= 20.0 ? 1 : 0;
		EXPECT_EQ(paths[2][tick].z, 6u - levelsDown) << tick;
	}
}

TEST_F(ProjectileManagerTest, ShotsLeavingTheWorldEnd)
{
	// Each shot starts in a cell at the edge of the world, with its offset near the side it leaves
	// by, so a single move of one pixel on an axis has to end it. Past the last column, for
	// example, 31 + 1 reaches 32.
	struct Case
	{
		const char* name;
		EntityPos cell;
		double ox, oy, oz, vx, vy, vz;
	} const cases[] = {
		{"top row, up-left corner", {5, 0, 3}, -20, -10, 0, -1, -1, 0},
		{"top row, up-right corner", {5, 0, 3}, 20, -10, 0, 1, -1, 0},
		{"past the last column", {39, 10, 3}, 31, 0, 0, 1, 0, 0},
		{"below the bottom level", {5, 10, 0}, 0, 0, 19, 0, 0, 1},
		{"above the top level", {5, 10, 7}, 0, 0, -20, 0, 0, -1},
		{"left of column 0", {0, 10, 3}, -32, 0, 0, -1, 0, 0},
		{"up-left of column 0 on an even row", {0, 10, 3}, -20, -10, 0, -1, -1, 0},
		{"past the last row", {5, 59, 3}, 0, 15, 0, 0, 1, 0},
	};
	for (const Case& c : cases)
	{
		auto sp = StillShot(c.cell);
		sp->m_dOffsetX = c.ox;
		sp->m_dOffsetY = c.oy;
		sp->m_dOffsetZ = c.oz;
		sp->m_dVelocityX = c.vx;
		sp->m_dVelocityY = c.vy;
		sp->m_dVelocityZ = c.vz;
		EXPECT_TRUE(Projectiles().MoveProjectile(sp)) << c.name;
		// The shot was never in the table, and a move that ends it must not file it there either.
		EXPECT_TRUE(Projectiles().GetProjectileTable().empty()) << c.name;
	}
}

// A struck shot stands still while its impact animation plays; once it has
// played the shot goes, and one whose time runs out first waits for it aside.
TEST_F(ProjectileManagerTest, StruckShotsOutliveTheirImpactAnimation)
{
	m_World.SetBlock(10, 10, 3, eBlockStone);
	m_World.SetBlock(10, 30, 3, eBlockStone);
	m_World.SetBlock(10, 40, 3, eBlockStone);
	Projectiles().FireProjectile(m_World.Air(9, 10), m_World.Air(10, 10), eGridDirectionRight,
	                             eProjectileSpriteAlien, 4, true, 1, nullptr);
	Projectiles().FireProjectile(m_World.Air(9, 30), m_World.Air(10, 30), eGridDirectionRight,
	                             eProjectileSpriteAlien, 4, true, 1, nullptr);
	Projectiles().FireProjectile(m_World.Air(9, 40), m_World.Air(10, 40), eGridDirectionRight,
	                             eProjectileSpriteAlien, 4, true, 1, nullptr);
	// Muzzle offset 16 plus one move of 16 crosses into column 10, so all three shots strike their
	// blocks on this first tick.
	Projectiles().Update();
	auto shots = AllProjectiles(Projectiles());
	ASSERT_EQ(shots.size(), 3u);
	// Three endings: the animation finishes early, it finishes after the shot's time is up, or it
	// is never started.
	std::shared_ptr<Projectile> spQuick, spSlow, spNever;
	for (const auto& sp : shots)
	{
		ASSERT_TRUE(sp->m_bHit);
		EXPECT_EQ(sp->m_Position.x, 10u);
		EXPECT_EQ(sp->m_dVelocityX, 0.0);
		(sp->m_Position.y == 10 ? spQuick : sp->m_Position.y == 30 ? spSlow : spNever) = sp;
	}
	// The game screen starts two impact animations when it draws them.
	spQuick->m_uImpactAnimation = 11;
	spSlow->m_uImpactAnimation = 12;

	spQuick->AnimationComplete(12); // not its animation
	EXPECT_FALSE(spQuick->m_bImpactFinished);
	spQuick->AnimationComplete(11);
	Projectiles().Update();
	EXPECT_EQ(Projectiles().GetProjectileTable().size(), 2u);

	// Struck shots keep losing ticks, so this loop ends. The shot with an unfinished animation
	// moves to the spent list, while the one without an animation simply goes.
	while (!Projectiles().GetProjectileTable().empty())
		Projectiles().Update();
	ASSERT_EQ(Projectiles().GetSpentProjectiles().size(), 1u);
	EXPECT_EQ(Projectiles().GetSpentProjectiles().front(), spSlow);
	// Further ticks do not release a waiting shot; only the end of its animation does.
	Projectiles().Update();
	EXPECT_EQ(Projectiles().GetSpentProjectiles().size(), 1u);
	spSlow->AnimationComplete(12);
	Projectiles().Update();
	EXPECT_TRUE(Projectiles().GetSpentProjectiles().empty());
}

// A blast set off by a shot that fires again (a chain reaction) adds shots
// during the walk; they start moving at the next tick.
TEST_F(ProjectileManagerTest, ShotsFiredDuringTheWalkMoveFromTheNextTick)
{
	CReactingSFX sfx;
	Projectiles().SetSFXInterface(&sfx);
	// The new shot starts in the cell of the explosion and flies down the screen, away from the
	// barrel. It is added while Update is still handling the shot that caused it.
	sfx.m_fnOnExplosion = [this](const EntityPos& pos)
	{
		Projectiles().FireProjectile(pos, EntityPos(pos.x, pos.y + 20, pos.z), eGridDirectionDown,
		                             eProjectileSpriteAlien, 1, true, 1, nullptr);
	};
	m_World.Block(m_World.Ground(10, 10))->SetSprite(eSpriteExplosiveBarrel1);
	Projectiles().FireProjectile(m_World.Air(9, 10), m_World.Air(10, 10), eGridDirectionRight,
	                             eProjectileSpriteAlien, 30, true, 1, nullptr);
	Projectiles().Update();
	EXPECT_EQ(sfx.Count("CreateExplosion 25 10,10,3"), 1u);
	auto shots = AllProjectiles(Projectiles());
	ASSERT_EQ(shots.size(), 2u);
	// The struck shot has moved once and shows 99. The new one still shows 100; 99 would mean that
	// the walk had met it too.
	for (const auto& sp : shots)
		EXPECT_EQ(sp->m_uTicksLeft, sp->m_bHit ? 99u : 100u);
	Projectiles().Update();
	for (const auto& sp : AllProjectiles(Projectiles()))
		EXPECT_EQ(sp->m_uTicksLeft, sp->m_bHit ? 98u : 99u);
}

TEST_F(ProjectileManagerTest, NothingMovesUntilTheServicesAreSet)
{
	// Map, entity manager and bounds are all needed: with two of them Update leaves the shot at
	// 100 ticks, and with the third it moves. No effects interface is set, so moving does not
	// depend on one.
	CProjectileManager manager;
	manager.FireProjectile({5, 5, 3}, {9, 5, 3}, eGridDirectionRight, eProjectileSpriteAlien, 1, true, 1, nullptr);
	manager.SetWorldMap(&m_World.m_WorldMap);
	manager.SetEntityManager(&m_World.m_EntityManager);
	manager.Update();
	EXPECT_EQ(AllProjectiles(manager)[0]->m_uTicksLeft, 100u);
	manager.SetBoundsChecking(&m_World.m_Bounds);
	manager.Update();
	EXPECT_EQ(AllProjectiles(manager)[0]->m_uTicksLeft, 99u);
}

// Trail particles come one tick in three in the shot's colour, drifting along
// the positive parts of its velocity (and up by 0.5 when it does not climb).
TEST_F(ProjectileManagerTest, TrailParticlesTakeTheSpriteColour)
{
	struct Case
	{
		EWeaponProjectileSpriteType sprite;
		uint32_t red, green, blue;
	} const cases[] = {
		{eProjectileSpriteUnarmed, 255, 185, 185},        {eProjectileSpriteAlien, 255, 185, 185},
		{eProjectileSpriteHuman, 157, 198, 241},          {eProjectileSpriteHumanHeavy, 157, 198, 241},
		{eProjectileSpriteLancer, 246, 227, 124},         {eProjectileSpriteHeavyLancer, 246, 227, 124},
		{eProjectileSpriteAlienAutoCannon, 255, 185, 185}, {eProjectileSpriteHumanAutoCannon, 157, 198, 241},
		{eProjectileSpriteAlienLancerSniper, 246, 227, 124}, {eProjectileSpriteHumanBlasterSniper, 157, 198, 241},
	};
	CReactingSFX sfx;
	Projectiles().SetSFXInterface(&sfx);
	// Seeded once for the whole table, so adding or reordering cases changes the draws of the
	// cases after them.
	SRand(11);
	for (const Case& c : cases)
	{
		sfx.m_vecParticles.clear();
		auto sp = StillShot(m_World.Air(10, 10));
		sp->m_eSpriteType = c.sprite;
		sp->m_dVelocityX = 0.01; // 12 and 50 hundredths of it truncate to 0: no drift
		sp->m_dVelocityY = -3.0;
		sp->m_dVelocityZ = 0.0;
		// One tick in three should give about 30 particles in 90 ticks, and the bounds of 15 and
		// 45 leave room for chance. Staying below 100 ticks keeps the shot alive throughout.
		for (int tick = 0; tick < 90; ++tick)
		{
			// Putting the offset back each tick keeps the shot in its cell despite its velocity.
			sp->m_dOffsetX = sp->m_dOffsetY = 0.0;
			Projectiles().MoveProjectile(sp);
		}
		EXPECT_GT(sfx.m_vecParticles.size(), 15u) << c.sprite;
		EXPECT_LT(sfx.m_vecParticles.size(), 45u) << c.sprite;
		for (const auto& p : sfx.m_vecParticles)
		{
			EXPECT_EQ(p.red, c.red);
			EXPECT_EQ(p.green, c.green);
			EXPECT_EQ(p.blue, c.blue);
			EXPECT_EQ(p.vx, 0.0);
			EXPECT_EQ(p.vy, 0.0);
			EXPECT_EQ(p.vz, 0.5);
		}
	}
	sfx.m_vecParticles.clear();
	auto sp = StillShot(m_World.Air(10, 10));
	sp->m_dVelocityX = 10.0;
	sp->m_dVelocityZ = 2.0;
	for (int tick = 0; tick < 60; ++tick)
	{
		sp->m_dOffsetX = sp->m_dOffsetZ = 0.0;
		Projectiles().MoveProjectile(sp);
	}
	// Without this check the loop below would pass on an empty list.
	ASSERT_FALSE(sfx.m_vecParticles.empty());
	for (const auto& p : sfx.m_vecParticles)
	{
		// The drift is 12 to 50 hundredths of the velocity: 1.2 to 5.0 for 10.0, and 0.24 to 1.0
		// for 2.0.
		EXPECT_GE(p.vx, 1.2);
		EXPECT_LE(p.vx, 5.0);
		EXPECT_GE(p.vz, 0.24);
		EXPECT_LE(p.vz, 1.0);
	}
}
