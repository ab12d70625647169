#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/units/combat/CombatTestSupport.h"
#include "units/manager/EntityManager.h"

namespace
{
// A small deterministic generator for the scenes.
class CSceneRandom
{
public:
	explicit CSceneRandom(uint32_t seed) : m_uState(seed * 2654435761u + 7u) {}
	uint32_t Below(uint32_t bound)
	{
		m_uState ^= m_uState << 13;
		m_uState ^= m_uState >> 17;
		m_uState ^= m_uState << 5;
		return m_uState % bound;
	}

private:
	uint32_t m_uState;
};

struct SceneSettings
{
	bool bPlayerLooker;
	bool bArmed;
	bool bInView;
	bool bKeepOrders;
};

// One scene: a looker in the middle of a crowd of both sides on ground with
// walls that block some lines of sight, some units shooting at the looker,
// some moving with a snapshot due, some dead, and perhaps an old target.
struct Scene
{
	CCombatTestWorld world{40, 80};
	std::shared_ptr<CCombatTestUnit> spLooker;
	std::vector<std::shared_ptr<CCombatTestUnit>> vecOthers;

	Scene(uint32_t seed, const SceneSettings& settings)
	{
		CSceneRandom random(seed);
		for (int wall = 0; wall < 30; ++wall)
			world.SetBlock(random.Below(40), random.Below(80), world.m_uGroundLevel + 1, eBlockStone);
		const EntityPos centre = world.Ground(20, 40);
		world.SetBlock(centre.x, centre.y, centre.z + 1, eBlockEmpty);
		spLooker = world.Place(MakeTestUnit(settings.bPlayerLooker, centre,
		                                    settings.bArmed ? eWeaponBlasterRifle : eWeaponUnarmed),
		                       settings.bPlayerLooker);
		spLooker->m_uFacing = random.Below(8);
		if (random.Below(4) == 0)
		{
			auto spOld = world.Place(MakeTestUnit(!settings.bPlayerLooker, world.Ground(1, 1)), !settings.bPlayerLooker);
			spLooker->SetAttackTarget(spOld);
		}
		for (int unit = 0; unit < 40; ++unit)
		{
			const EntityPos pos = world.Ground(12 + random.Below(17), 24 + random.Below(33));
			if (world.m_EntityManager.GetEntityPointer(pos) != nullptr ||
			    !world.m_WorldMap.GetBlockAt(pos.z + 1, pos.x, pos.y)->IsEmpty())
				continue;
			const bool bPlayer = random.Below(3) == 0 ? settings.bPlayerLooker : !settings.bPlayerLooker;
			auto spOther = world.Place(MakeTestUnit(bPlayer, pos), bPlayer);
			spOther->m_bStationary = random.Below(3) != 0;
			spOther->m_bSnapshotDue = random.Below(2) == 0;
			if (random.Below(8) == 0)
				spOther->SetAttackTarget(spLooker);
			if (random.Below(10) == 0)
				spOther->m_Stats.m_uiCurrentHealth = 0;
			vecOthers.push_back(spOther);
		}
	}
};

std::string Outcome(const Scene& scene, bool bResult)
{
	std::string text = bResult ? "picked" : "kept";
	const CCombatTestUnit& looker = *scene.spLooker;
	text += looker.HasAttackTarget() ? " " + CCallRecorder::Pos(looker.GetAttackTargetPosition()) : " none";
	for (const std::string& call : scene.world.m_SFX.m_vecCalls)
		if (call.rfind("AddEventMessageAt", 0) == 0)
			text += "\n" + call;
	return text;
}
}

// The target search tests the line of sight only where its choice depends on
// it. Over many crowded scenes, for both sides, armed or not, in view or all
// round, keeping orders or not, it must choose exactly what the choice among
// all units seen chooses, and announce the same enemies in the same order.
TEST(TargetSightTest, TheSearchChoosesAsAmongAllUnitsSeen)
{
	int picks = 0;
	for (uint32_t seed = 1; seed <= 60; ++seed)
		for (uint32_t flags = 0; flags < 16; ++flags)
		{
			const SceneSettings settings{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
			Scene lazy(seed, settings);
			Scene eager(seed, settings);

			const bool bLazy = lazy.spLooker->FindTarget(settings.bInView, settings.bKeepOrders);
			CEntityManager& manager = eager.world.m_EntityManager;
			const EntityPos pos = eager.spLooker->GetPosition();
			const uint32_t range = eager.spLooker->m_Stats.m_uiLevelPerception;
			const bool bSide = !settings.bPlayerLooker;
			const std::vector<VisibleEntity> seen =
				settings.bInView ? manager.GetVisibleEntitiesInView(pos, range, bSide, eager.spLooker->m_uFacing)
				                 : manager.GetVisibleEntitiesInRange(pos, range, bSide);
			const bool bEager = eager.spLooker->ChooseTarget(seen, settings.bKeepOrders);

			ASSERT_EQ(Outcome(lazy, bLazy), Outcome(eager, bEager)) << "seed " << seed << " flags " << flags;
			picks += bLazy ? 1 : 0;
		}
	EXPECT_GT(picks, 100);
}

// With every unit of the crowd on the looker's own side, the search for the
// other side finds nothing in the crowd's partitions and passes over them.
TEST(TargetSightTest, APartitionWithoutTheSoughtSideIsPassedOver)
{
	CCombatTestWorld world(128, 128);
	auto spLooker = world.Place(MakeTestUnit(true, world.Ground(60, 60)), true);
	world.Place(MakeTestUnit(true, world.Ground(66, 60)), true);
	const CPartitionedEntityContainer& container = world.m_EntityManager.GetEntityContainer();

	auto visited = [&container](const EntityPos& centre, bool bPlayerSide)
	{
		std::vector<const EntityPartition*> partitions;
		container.ForEachPartitionOverlappingSide(centre, 10, 20, bPlayerSide,
		                                          [&](const EntityPartition& partition)
		                                          { partitions.push_back(&partition); });
		return partitions.size();
	};
	// (60, 60) reaches into four partitions; only (0, 0) and (1, 0) hold units.
	EXPECT_EQ(visited(spLooker->GetPosition(), true), 2u);
	EXPECT_EQ(visited(spLooker->GetPosition(), false), 0u);

	// A human arrives: its partition is searched again, and left once it has gone.
	const EntityPos humanCell = world.Ground(62, 70);
	auto spHuman = world.Place(MakeTestUnit(false, humanCell), false);
	EXPECT_EQ(visited(spLooker->GetPosition(), false), 1u);
	EXPECT_TRUE(spLooker->FindTarget(false, false));
	EXPECT_EQ(spLooker->GetAttackTargetPosition(), humanCell);
	ASSERT_TRUE(world.m_EntityManager.GetEntityContainer().RemoveEntity(humanCell));
	EXPECT_EQ(visited(spLooker->GetPosition(), false), 0u);

	// An empty entry is always looked at, so that it is reported.
	ASSERT_TRUE(world.m_EntityManager.GetEntityContainer().AddEntity(world.Ground(62, 62), nullptr));
	EXPECT_EQ(visited(spLooker->GetPosition(), false), 1u);
}
