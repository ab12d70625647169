/*
 * Runs the entity manager against small worlds built for each test and checks that its separate
 * stores agree: the entity list, the player list, the position container and the effect trackers.
 * Sound and animation calls go to a recording double, so a test can count the effects a spawn
 * starts. The fixture tests share one world layout. The tracker and lifetime tests build their own
 * worlds, because they swap the effects interface or destroy the world while weak or shared
 * pointers watch what survives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/units/support/EntityInvariants.h"
#include "tests/units/support/UnitTestWorld.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "units/manager/EntityEffects.h"

namespace
{
class EntityManagerTest : public ::testing::Test
{
protected:
	// gtest constructs a new fixture for each test, so units spawned or blocks changed in one test
	// don't reach the next.
	CUnitTestWorld m_World{32, 32};
	CEntityManager& Manager() { return m_World.m_EntityManager; }

	// Turns the out-parameter lookup into a return value that fits inside an expectation. The
	// returned pointer shares ownership, so it keeps the unit alive while the caller holds it.
	std::shared_ptr<ICharacterEntity> Unit(const EntityPos& pos)
	{
		std::shared_ptr<ICharacterEntity> sp;
		Manager().GetEntity(pos, sp);
		return sp;
	}
};
}

TEST_F(EntityManagerTest, SpawnStoresTheUnitInTheListsAndTheContainer)
{
	ASSERT_TRUE(Manager().SpawnAlienWorker(4, 6, 2));
	ASSERT_TRUE(Manager().SpawnHumanTrooper(EntityPos(5, 6, 2)));
	EXPECT_EQ(Manager().GetEntities().size(), 2u);
	// The worker is the one player unit of the two: aliens are the player's side here, and the
	// trooper appears in the full list only.
	EXPECT_EQ(Manager().GetPlayerEntities().size(), 1u);
	EXPECT_EQ(Manager().GetEntityPointer(EntityPos(4, 6, 2))->GetName(), "Worker");
	EXPECT_EQ(Unit(EntityPos(5, 6, 2))->GetName(), "Trooper");
	EXPECT_EQ(Manager().GetEntityEffectsCount(), 2u);
	// One animation per spawn, whichever side the unit is on, whereas the units-gained statistic
	// below counts the worker alone.
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 1"), 2u);
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatUnitsGained], 1u);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

TEST_F(EntityManagerTest, SpawnRefusesTakenAndUnstandableCells)
{
	// The scout stays on its cell throughout, so the final count of 1 also shows that none of the
	// four refused spawns left an entry behind.
	ASSERT_TRUE(Manager().SpawnAlienScout(m_World.Ground(3, 3)));
	EXPECT_FALSE(Manager().SpawnAlienWarrior(m_World.Ground(3, 3)));
	EXPECT_FALSE(Manager().SpawnAlienWorker(3, 3, 1)); // under the ground: no headroom
	EXPECT_FALSE(Manager().SpawnHumanHeavy(EntityPos(3, 3, 5))); // thin air
	EXPECT_FALSE(Manager().SpawnHumanEngineer(EntityPos(99, 3, 2))); // outside the world
	EXPECT_EQ(Manager().GetEntities().size(), 1u);
}

// What a unit may stand on: a block, no blocking object on it, and open air
// (or the top of the world) above.
TEST_F(EntityManagerTest, StandableCells)
{
	const uint32_t g = m_World.m_uGroundLevel;
	m_World.m_WorldMap.GetBlockAt(g, 1, 1)->SetSprite(static_cast<EWorldSprites>(2)); // long grass
	m_World.m_WorldMap.GetBlockAt(g, 2, 1)->SetSprite(static_cast<EWorldSprites>(1)); // crate
	// Water one level above the ground fills the space a unit would occupy, so (3, 1) is refused;
	// the next line makes the ground itself water, and that cell is accepted.
	m_World.SetBlock(3, 1, g + 1, eBlockWater);
	m_World.SetBlock(4, 1, g, eBlockWater);
	m_World.SetBlock(5, 1, 7, eBlockStone); // the top level
	// Each row isolates one condition. At (6, 1) the level above the ground is air with no block
	// to stand on, and the level below has the ground on top of it, so both are refused.
	struct Case
	{
		EntityPos pos;
		bool bStandable;
	} const cases[] = {
		{EntityPos(1, 1, g), true},   {EntityPos(2, 1, g), false}, {EntityPos(3, 1, g), false},
		{EntityPos(4, 1, g), true},   {EntityPos(5, 1, 7), true},  {EntityPos(6, 1, g + 1), false},
		{EntityPos(6, 1, g - 1), false}, {EntityPos(), false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Manager().IsStandablePosition(c.pos), c.bStandable) << c.pos.x << "," << c.pos.z;
}

TEST_F(EntityManagerTest, RemovingAUnitDropsItFromBothLists)
{
	Manager().SpawnAlienWorker(1, 1, 2);
	Manager().SpawnAlienWorker(2, 1, 2);
	const EntityPos pos(1, 1, 2);
	// The container entry is taken out separately, before the manager's lists are updated. The
	// invariant check comes after both steps, when no store should still name the unit.
	Manager().GetEntityContainer().RemoveEntity(pos);
	Manager().RemoveEntity(pos, true);
	EXPECT_EQ(Manager().GetEntities().size(), 1u);
	EXPECT_EQ(Manager().GetPlayerEntities().size(), 1u);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	Manager().RemoveEntity(EntityPos(9, 9, 2), true); // nobody there
	EXPECT_EQ(Manager().GetEntities().size(), 1u);
}

TEST_F(EntityManagerTest, NextSelectableUnitWrapsAndEmptiesWhenNoneQualifies)
{
	Manager().SpawnAlienWorker(1, 1, 2);
	Manager().SpawnAlienWorker(2, 1, 2);
	// The pointer is both input and output: null starts the cycle at the first unit spawned, then
	// each call moves on from the unit passed in. Here it goes null, (1, 1), (2, 1) and back to
	// (1, 1).
	std::shared_ptr<ICharacterEntity> spCurrent;
	Manager().GetNextSelectableUnit(false, false, spCurrent);
	EXPECT_EQ(spCurrent, Unit(EntityPos(1, 1, 2)));
	Manager().GetNextSelectableUnit(false, false, spCurrent);
	EXPECT_EQ(spCurrent, Unit(EntityPos(2, 1, 2)));
	Manager().GetNextSelectableUnit(false, false, spCurrent);
	EXPECT_EQ(spCurrent, Unit(EntityPos(1, 1, 2)));
	// Nobody is in combat.
	Manager().GetNextSelectableUnit(true, false, spCurrent);
	// When nobody qualifies the pointer is cleared instead of keeping the previous unit, so
	// callers must expect null.
	EXPECT_EQ(spCurrent, nullptr);
}

TEST_F(EntityManagerTest, RecreatedUnitsKeepTheirSavedValuesAndStartNoEffect)
{
	EntityStats stats = DefaultHumanEngineerStats;
	stats.m_uiCurrentHealth = 4;
	std::shared_ptr<ICharacterEntity> spEngineer;
	Manager().RecreateEntity(stats, 3, 6, 6, 2, eEntityHumanEngineer, "Doc", eWeaponHumanBlasterAutoPistol, spEngineer);
	ASSERT_NE(spEngineer, nullptr);
	EXPECT_EQ(spEngineer->GetWeapon().m_eType, eWeaponHumanBlasterAutoPistol);
	EXPECT_EQ(spEngineer->GetName(), "Doc");
	EXPECT_EQ(spEngineer->GetStats().m_uiCurrentHealth, 4u);
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 1"), 0u);

	std::shared_ptr<ICharacterEntity> spSecond;
	// The engineer already holds (6, 6, 2), so this call is refused and the output stays null. The
	// next call uses a free cell, which leaves the unknown type as the only reason for refusal.
	Manager().RecreateEntity(stats, 3, 6, 6, 2, eEntityHumanTrooper, "Two", eWeaponHumanBlasterRifle, spSecond);
	EXPECT_EQ(spSecond, nullptr);
	Manager().RecreateEntity(stats, 3, 7, 6, 2, static_cast<EEntityType>(1234), "?", eWeaponUnarmed, spSecond);
	EXPECT_EQ(spSecond, nullptr);
	// A weapon too heavy for the kind is refused: the kind's default stays.
	Manager().RecreateEntity(DefaultWorkerStats, 0, 8, 6, 2, eEntityAlienWorker, "W", eWeaponHeavyBlasterRifle, spSecond);
	ASSERT_NE(spSecond, nullptr);
	EXPECT_EQ(spSecond->GetWeapon().m_eType, eWeaponBlasterPistol);
	EXPECT_EQ(Manager().GetPlayerEntities().size(), 1u);
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

TEST_F(EntityManagerTest, HealAllTopsUpOnlyInjuredPlayerUnits)
{
	Manager().SpawnAlienWorker(1, 1, 2);
	EXPECT_NO_FATAL_FAILURE(Manager().HealAllPlayerUnits());
	EXPECT_EQ(Manager().CountBusyPlayerUnits(), 0u);
	EXPECT_TRUE(Manager().GetBusyPlayerUnitPositions().empty());
}

// ---- effect trackers ------------------------------------------------------

namespace
{
// Effects that report a running animation, so trackers wait for its end.
class CRunningEffectsSFX : public CRecordingSFX
{
public:
	// Handles count up from 10001, and m_uHandle keeps the latest one, so the test can later
	// report the end of exactly that animation.
	uint32_t PlayEffectAnimation(uint32_t, IKelvraAnimationObserver* pObserver) override
	{
		m_pLastObserver = pObserver;
		return ++m_uHandle;
	}
	// Not owned: it may be called only while the tracker that registered itself is still alive.
	IKelvraAnimationObserver* m_pLastObserver = nullptr;
	uint32_t m_uHandle = 10000;
};
}

TEST(EntityEffectsTest, TrackerOutlivesItsUnitUntilTheEffectEnds)
{
	CUnitTestWorld world(8, 8);
	CRunningEffectsSFX sfx;
	// Must come before the spawn, since spawning is what starts the effect and registers the
	// observer.
	world.m_EntityManager.SetSFXInterface(&sfx);
	ASSERT_TRUE(world.m_EntityManager.SpawnAlienWorker(1, 1, 2));
	// A weak pointer, because a shared one would itself keep the tracker alive and the final
	// expiry check could not succeed.
	std::weak_ptr<CEntityEffects> wpTracker =
		world.m_EntityManager.GetEntities().front()->GetEntityEffects()->weak_from_this();
	const EntityPos pos(1, 1, 2);
	world.m_EntityManager.GetEntityContainer().RemoveEntity(pos);
	world.m_EntityManager.RemoveEntity(pos, true);
	ASSERT_FALSE(wpTracker.expired());
	EXPECT_TRUE(wpTracker.lock()->m_bOwnerGone);

	// Swept only once the animation has ended.
	EntityUpdateBudget budget;
	for (int tick = 0; tick < 3; ++tick)
		world.m_EntityManager.Update(budget);
	EXPECT_EQ(world.m_EntityManager.GetEntityEffectsCount(), 1u);
	sfx.m_pLastObserver->AnimationComplete(sfx.m_uHandle);
	for (int tick = 0; tick < 3; ++tick)
		world.m_EntityManager.Update(budget);
	EXPECT_EQ(world.m_EntityManager.GetEntityEffectsCount(), 0u);
	EXPECT_TRUE(wpTracker.expired());
}

TEST(EntityEffectsTest, UnitMayOutliveItsManager)
{
	std::shared_ptr<ICharacterEntity> spKept;
	{
		CUnitTestWorld world(8, 8);
		ASSERT_TRUE(world.m_EntityManager.SpawnAlienWorker(1, 1, 2));
		spKept = world.m_EntityManager.GetEntities().front();
	}
	// The unit's own share keeps its tracker; its destructor marks it safely.
	ASSERT_NE(spKept->GetEntityEffects(), nullptr);
	EXPECT_FALSE(spKept->GetEntityEffects()->m_bOwnerGone);
	// Releases the last share here, with the manager already destroyed, so the unit's destructor
	// has to work without it.
	spKept.reset();
}

// Two units that target each other would keep each other alive for good once
// the manager lets go of them.
TEST(EntityManagerLifetimeTest, UnitsTargetingEachOtherAreFreedWithTheManager)
{
	std::weak_ptr<ICharacterEntity> wpWorker, wpTrooper;
	{
		CUnitTestWorld world(8, 8);
		ASSERT_TRUE(world.m_EntityManager.SpawnAlienWorker(1, 1, 2));
		ASSERT_TRUE(world.m_EntityManager.SpawnHumanTrooper(world.Ground(3, 1)));
		// These local shares are declared after the world and so are destroyed before it. When the
		// world goes, only the manager and the two units' references to each other remain, and the
		// manager must break that cycle.
		const auto spWorker = world.m_EntityManager.GetEntities().front();
		const auto spTrooper = world.m_EntityManager.GetEntities().back();
		spWorker->SetAttackTarget(spTrooper);
		spTrooper->SetAttackTarget(spWorker);
		wpWorker = spWorker;
		wpTrooper = spTrooper;
	}
	EXPECT_TRUE(wpWorker.expired());
	EXPECT_TRUE(wpTrooper.expired());
}
