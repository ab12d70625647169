#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/endtoend/PlayWorld.h"
#include "units/entity/BaseEntity.h"
#include "world/BuildItems.h"
#include "world/Mutations.h"

namespace
{
const char* const kDirtFull = "AddEventMessage 2 Unable to store more dirt resources! Build more storage silos";

// The player's stock, settled: these amounts and nothing else.
void HoldAmounts(CTeam& team, const ResourceAmounts& amounts)
{
	team.Reset();
	team.AddResources(amounts);
	for (int tick = 0; tick < 100; ++tick)
		team.UpdateResourceCounters();
}

void HoldDirt(CTeam& team, uint32_t dirt)
{
	ResourceAmounts amounts;
	amounts[eResourceDirt] = dirt;
	HoldAmounts(team, amounts);
}

ResourceAmounts Available(const CTeam& team)
{
	ResourceAmounts amounts;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		amounts[resource] = team.GetAvailableAmount(static_cast<EResourceType>(resource));
	return amounts;
}

ResourceAmounts Minus(const ResourceAmounts& a, const ResourceAmounts& b)
{
	ResourceAmounts difference;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		difference[resource] = a[resource] - b[resource];
	return difference;
}

// A patch of dirt in the ground, the cells in row order.
std::vector<EntityPos> LayDirt(CPlayWorld& world, uint32_t firstX, uint32_t lastX, uint32_t firstY, uint32_t lastY)
{
	std::vector<EntityPos> cells;
	for (uint32_t x = firstX; x <= lastX; ++x)
		for (uint32_t y = firstY; y <= lastY; ++y)
		{
			world.SetBlock(world.Ground(x, y), eBlockDirt);
			cells.push_back(world.Ground(x, y));
		}
	return cells;
}

// Ticks until the unit has no orders and no tasks left; false when it still
// had some after the limit or an invariant broke.
::testing::AssertionResult TickUntilIdle(CPlayWorld& world, const ICharacterEntity& unit, int limit)
{
	for (int tick = 0; tick < limit; ++tick)
	{
		if (!unit.HasMiningTargets() && !unit.HasBuildingTargets() && !unit.HasTasks() && !unit.HasMoveTarget() &&
		    !unit.IsStepAnimating())
			return ::testing::AssertionSuccess();
		const std::string faults = world.Tick();
		if (!faults.empty())
			return ::testing::AssertionFailure() << "tick " << world.GetTicks() << ": " << faults;
	}
	return ::testing::AssertionFailure() << "still busy after " << limit << " ticks";
}

uint32_t Dirt(const CTeam& team)
{
	return team.GetAvailableAmount(eResourceDirt);
}
}

// The player marks an area of dirt beside the starting worker. The worker
// digs it out block by block; every yield goes to the team, whose dirt rises
// to what its storage holds without a silo. Then the rules object turns the
// rest away with its warning, and the worker digs on without the stock
// growing.
TEST(WorkEndToEndTest, AWorkerMinesAnAreaUntilTheStoreIsFull)
{
	SRand(7);
	CPlayWorld world(24, 48);
	world.StartPlay(world.Ground(20, 40), world.Ground(6, 10));
	const std::shared_ptr<ICharacterEntity> spWorker = world.UnitAt(world.Ground(6, 10));
	ASSERT_TRUE(spWorker);
	ASSERT_EQ(spWorker->GetEntityType(), eEntityAlienWorker);

	const std::vector<EntityPos> area = LayDirt(world, 8, 10, 9, 14);
	HoldDirt(world.m_PlayerTeam, 30);
	ASSERT_EQ(world.m_GameLogic.GetStorageCapacity(eResourceDirt), 50u);
	spWorker->AddMiningTargets(area);
	ASSERT_EQ(spWorker->GetMiningTargets().size(), area.size());

	uint32_t dirt = Dirt(world.m_PlayerTeam);
	uint32_t rises = 0;
	uint32_t minedWhenFull = 0;
	bool bFull = false;
	for (int tick = 0; tick < 40000 && (spWorker->HasMiningTargets() || spWorker->HasTasks()); ++tick)
	{
		ASSERT_EQ(world.Tick(), "") << "tick " << tick;
		const uint32_t now = Dirt(world.m_PlayerTeam);
		ASSERT_GE(now, dirt) << "tick " << tick;
		ASSERT_LE(now, 50u) << "tick " << tick;
		rises += now > dirt;
		dirt = now;
		if (!bFull && world.m_SFX.Count(kDirtFull) > 0)
		{
			bFull = true;
			EXPECT_EQ(dirt, 50u) << "the warning comes with the store full, tick " << tick;
			minedWhenFull = spWorker->GetStats().m_uiBlocksMined;
		}
	}
	EXPECT_FALSE(spWorker->HasMiningTargets());
	EXPECT_GT(rises, 1u);
	EXPECT_EQ(dirt, 50u);
	ASSERT_TRUE(bFull);
	// The worker went on after the warning; what it dug then was lost.
	EXPECT_GT(spWorker->GetStats().m_uiBlocksMined, minedWhenFull);
	size_t dug = 0;
	for (const EntityPos& cell : area)
		dug += world.m_WorldMap.GetBlock(cell)->IsEmpty();
	EXPECT_EQ(dug, area.size());
	EXPECT_EQ(spWorker->GetStats().m_uiBlocksMined, area.size());
	EXPECT_EQ((*world.m_PlayerTeam.GetStats())[ePlayerStatBlocksMined], area.size());
}

// The worker builds a dirt silo on a mini power core block and pays for it;
// the silo registers with the rules object, the store holds 150 more dirt,
// and what the worker digs next is kept beyond the old limit.
TEST(WorkEndToEndTest, AWorkerBuildsASiloAndTheStoreGrows)
{
	SRand(11);
	CPlayWorld world(24, 48);
	const EntityPos siloBlock = world.Ground(12, 20);
	world.SetBlock(siloBlock, eBlockMiniPowerCore);
	world.StartPlay(world.Ground(20, 40), world.Ground(6, 10));
	const std::shared_ptr<ICharacterEntity> spWorker = world.UnitAt(world.Ground(6, 10));
	ASSERT_TRUE(spWorker);

	ResourceAmounts stock;
	stock[eResourceDirt] = 40;
	stock[eResourceMinerals] = 20;
	stock[eResourceRareMinerals] = 10;
	HoldAmounts(world.m_PlayerTeam, stock);
	ASSERT_EQ(world.m_GameLogic.GetStorageCapacity(eResourceDirt), 50u);

	spWorker->AddBuildingTargets({siloBlock}, eStructureDirtSilo);
	ASSERT_TRUE(TickUntilIdle(world, *spWorker, 5000));
	EXPECT_EQ(world.m_WorldMap.GetBlock(siloBlock)->GetSprite(), eSpriteDirtSilo);
	EXPECT_EQ(world.m_GameLogic.GetSiloCount(eResourceDirt), 1u);
	EXPECT_EQ(world.m_GameLogic.GetStorageCapacity(eResourceDirt), 200u);
	EXPECT_EQ(Minus(stock, Available(world.m_PlayerTeam)), GetStructureBuildCost(eStructureDirtSilo));
	EXPECT_EQ(spWorker->GetStats().m_uiBlocksBuilt, 1u);
	EXPECT_EQ((*world.m_PlayerTeam.GetStats())[ePlayerStatObjectsBuilt], 1u);

	// 24 blocks yield at least 24 dirt: past the old limit of 50.
	const uint32_t dirtBefore = Dirt(world.m_PlayerTeam);
	const uint32_t gainedBefore = (*world.m_PlayerTeam.GetStats())[GainedStat(eResourceDirt)];
	const std::vector<EntityPos> patch = LayDirt(world, 6, 9, 24, 29);
	spWorker->AddMiningTargets(patch);
	ASSERT_TRUE(TickUntilIdle(world, *spWorker, 40000));
	const uint32_t gained = (*world.m_PlayerTeam.GetStats())[GainedStat(eResourceDirt)] - gainedBefore;
	EXPECT_GE(gained, patch.size());
	EXPECT_EQ(Dirt(world.m_PlayerTeam), dirtBefore + gained);
	EXPECT_GT(Dirt(world.m_PlayerTeam), 50u);
	EXPECT_EQ(world.m_SFX.Count(kDirtFull), 0u);
}

// The worker builds a mutation pad on a mini power core block and walks onto
// it. The player then buys it a warrior's shape, as the mutation dialog does:
// the price leaves the team's store and the manager puts a warrior in the
// worker's place with its experience, level and facing. The warrior is a
// unit like any other: it takes orders and walks off the pad.
TEST(WorkEndToEndTest, AWorkerOnAMutationPadBecomesAWarriorForItsPrice)
{
	SRand(5);
	CPlayWorld world(24, 48);
	const EntityPos padBlock = world.Ground(10, 18);
	world.SetBlock(padBlock, eBlockMiniPowerCore);
	world.StartPlay(world.Ground(20, 40), world.Ground(6, 10));
	std::shared_ptr<ICharacterEntity> spWorker = world.UnitAt(world.Ground(6, 10));
	ASSERT_TRUE(spWorker);

	spWorker->AddBuildingTargets({padBlock}, eStructureMutationPad);
	ASSERT_TRUE(TickUntilIdle(world, *spWorker, 5000));
	ASSERT_EQ(world.m_WorldMap.GetBlock(padBlock)->GetSprite(), eSpriteMutationPad);
	spWorker->SetMoveTarget(padBlock);
	ASSERT_TRUE(TickUntilIdle(world, *spWorker, 5000));
	ASSERT_EQ(spWorker->GetPosition(), padBlock);

	// The mutation dialog's purchase.
	ASSERT_EQ(world.m_WorldMap.GetBlock(spWorker->GetPosition())->GetSprite(), eSpriteMutationPad);
	ASSERT_FALSE(spWorker->IsStepAnimating());
	spWorker->CancelTasks();
	const ResourceAmounts price = GetMutationCost(eMutationWarrior);
	const ResourceAmounts before = Available(world.m_PlayerTeam);
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		ASSERT_LE(price[resource], before[resource]);
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		world.m_PlayerTeam.Spend(static_cast<EResourceType>(resource), price[resource]);
	const EntityStats workerStats = spWorker->GetStats();
	const uint32_t facing = spWorker->GetDirection();
	const std::shared_ptr<ICharacterEntity> spWarrior = world.m_EntityManager.MutateEntity(padBlock, eMutationWarrior);
	ASSERT_TRUE(spWarrior);
	++(*world.m_PlayerTeam.GetStats())[ePlayerStatUnitsMutated];

	EXPECT_EQ(Minus(before, Available(world.m_PlayerTeam)), price);
	EXPECT_EQ(spWarrior->GetEntityType(), eEntityAlienWarrior);
	EXPECT_EQ(spWarrior->GetAlienType(), eMutationWarrior);
	EXPECT_TRUE(spWorker->IsDead());
	EXPECT_EQ(world.UnitAt(padBlock), spWarrior);
	EXPECT_EQ(spWarrior->GetStats().m_uiExperience, workerStats.m_uiExperience);
	EXPECT_EQ(spWarrior->GetStats().m_uiLevel, workerStats.m_uiLevel);
	EXPECT_GT(workerStats.m_uiExperience, 0u) << "the build earned the worker experience";
	const std::list<std::shared_ptr<ICharacterEntity>>& players = world.m_EntityManager.GetPlayerEntities();
	EXPECT_EQ(std::count(players.begin(), players.end(), spWorker), 0);
	EXPECT_EQ(std::count(players.begin(), players.end(), spWarrior), 1);
	spWorker.reset();

	// The new unit turns to the worker's facing and then obeys orders.
	ASSERT_TRUE(TickUntilIdle(world, *spWarrior, 100));
	EXPECT_EQ(spWarrior->GetDirection(), facing);
	const EntityPos beside = world.Ground(10, 22);
	spWarrior->SetMoveTarget(beside);
	ASSERT_TRUE(TickUntilIdle(world, *spWarrior, 5000));
	EXPECT_EQ(spWarrior->GetPosition(), beside);
	EXPECT_EQ(world.UnitAt(padBlock), nullptr);
}
