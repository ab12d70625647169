#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/units/support/EntityInvariants.h"
#include "tests/units/work/WorkTestSupport.h"
#include "tests/world/fakes/RecordingStatistics.h"

using namespace worktest;

namespace
{
// A worker at (6, 6) on the ground builds on the block straight up from it,
// (6, 4): objects stand on that block, blocks go on top of it.
class BuildingTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	const uint32_t g = m_World.m_uGroundLevel;
	const EntityPos m_WorkCell{6, 4, m_World.m_uGroundLevel};
	std::shared_ptr<CWorkTestWorker> m_spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));

	CTeam& Team() { return m_World.m_PlayerTeam; }
	ETaskResult Build() { return m_spWorker->BuildStructure(eGridDirectionUp, false, false); }
	void Order(EStructureType structure) { m_spWorker->AddBuildingTargets({m_WorkCell}, structure); }
	std::string EventAt(uint32_t kind, const EntityPos& pos, const std::string& text) const
	{
		return FormatString("AddEventMessageAt %u ", kind) + CCallRecorder::Pos(pos) + " " + text;
	}
};
}

// A worker builds a stone silo on a mini power core: it pays the menu price,
// waits, places the silo, and the stone store grows by 150.
TEST_F(BuildingTest, WorkerBuildsASiloAndTheCapacityRises)
{
	CRecordingStatistics statistics;
	m_World.SetBlock(m_WorkCell.x, m_WorkCell.y, m_WorkCell.z, eBlockMiniPowerCore);
	SetTeamAmounts(Team(), UniformAmounts(50));
	ASSERT_EQ(m_World.m_GameLogic.GetStorageCapacity(eResourceStone), 50u);

	Order(eStructureStoneSilo);
	ASSERT_EQ(m_spWorker->GetBuildingTargets().size(), 1u);
	EXPECT_EQ(Build(), eTaskInProgress);
	EXPECT_TRUE(m_spWorker->IsBuildStarted());
	ResourceAmounts expected = UniformAmounts(50);
	expected[eResourceStone] -= 10;
	expected[eResourceMinerals] -= 10;
	expected[eResourceRareMinerals] -= 5;
	EXPECT_EQ(TeamAmounts(Team()), expected);
	// Effort 4 at building 50: two thinks, and one more to place.
	EXPECT_EQ(m_spWorker->GetActionDelay(), 3u);
	EXPECT_EQ(m_World.m_WorldMap.GetBlock(m_WorkCell)->GetSprite(), eSpriteNone);

	m_spWorker->ClearActionDelay();
	EXPECT_EQ(Build(), eTaskDone);
	EXPECT_FALSE(m_spWorker->IsBuildStarted());
	EXPECT_EQ(m_World.m_WorldMap.GetBlock(m_WorkCell)->GetSprite(), eSpriteStoneSilo);
	EXPECT_EQ(m_World.m_GameLogic.GetSiloPositions(eResourceStone), std::vector<EntityPos>{m_WorkCell});
	EXPECT_EQ(m_World.m_GameLogic.GetStorageCapacity(eResourceStone), 200u);
	EXPECT_EQ(TeamAmounts(Team()), expected); // paid once
	EXPECT_EQ(m_spWorker->GetStats().m_uiBlocksBuilt, 1u);
	EXPECT_EQ((*Team().GetStats())[ePlayerStatObjectsBuilt], 1u);
	EXPECT_EQ(statistics.Get(PlayStatistic::kObjectsBuilt), 1);
	EXPECT_EQ(m_World.m_SFX.Count("PlaySoundEffect 10 6,6," + std::to_string(g)), 1u);
	EXPECT_TRUE(m_World.m_WorldMap.HasLightSources());

	m_World.m_GameLogic.AddResources(AmountsOfOne(eResourceStone, 500));
	EXPECT_EQ(Team().GetAvailableAmount(eResourceStone), 200u);
	EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
}

// Every build item is paid at its menu price in the first run and then
// waits for its effort, shortened by the builder's skill.
TEST_F(BuildingTest, EachItemIsPaidAtItsPriceAndTakesItsEffort)
{
	// The thinks an item takes at building 0.
	const uint32_t kEffort[kStructureTypeCount + 1] = {
		4, 4, 4, 4, 4, 8, 8, 8, 4, 8, 8, 8, 8, // blocks 0 to 12
		4, 4, 4, 4, 6, 6, 6, 6, 6,             // explosives, light, orb, pads, totem, sensor
		4, 4, 4, 4, 4, 4, 4,                   // silos
		6, 3, 3,                               // seed plant, fences
		4, 4, 4, 4, 4, 4, 4, 4, 4,             // consoles
		4,                                     // an unknown item
	};
	for (uint32_t item = 0; item <= kStructureTypeCount; ++item)
	{
		SCOPED_TRACE(item);
		const EStructureType structure = static_cast<EStructureType>(item);
		EXPECT_EQ(CWorkTestWorker::GetBuildEffort(structure), kEffort[item]);

		// Within the store's capacity, so that the refund fits.
		SetTeamAmounts(Team(), UniformAmounts(50));
		m_spWorker->SetEnergy(550);
		Order(structure);
		ASSERT_EQ(Build(), eTaskInProgress);
		const ResourceAmounts cost = GetStructureBuildCost(structure);
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
			EXPECT_EQ(Team().GetAvailableAmount(static_cast<EResourceType>(resource)), 50 - cost[resource]);
		EXPECT_EQ(m_spWorker->GetActionDelay(), kEffort[item] * 50 / 100 + 1);
		m_spWorker->RefundStartedBuild();
		EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(50));
	}
}

// A level-5 worker (building 62) takes trunc(8 x 38 / 100) + 1 = 4 thinks
// for a mineral block.
TEST_F(BuildingTest, SkillShortensTheWait)
{
	EntityStats stats = m_spWorker->GetStats();
	stats.m_uiLevel = 5;
	CalculateDerivedStats(stats, false);
	ASSERT_EQ(stats.m_uiLevelBuilding, 62u);
	m_spWorker->GetStats() = stats;
	SetTeamAmounts(Team(), UniformAmounts(100));
	Order(eStructureMineralBlock);
	ASSERT_EQ(Build(), eTaskInProgress);
	EXPECT_EQ(m_spWorker->GetActionDelay(), 4u);
}

TEST_F(BuildingTest, UnaffordableBuildIsBlockedBeforeAnythingIsSpent)
{
	ResourceAmounts amounts = UniformAmounts(100);
	amounts[eResourceRareMinerals] = 4; // a silo needs 5
	SetTeamAmounts(Team(), amounts);
	m_World.SetBlock(m_WorkCell.x, m_WorkCell.y, m_WorkCell.z, eBlockMiniPowerCore);
	Order(eStructureBiomassSilo);
	EXPECT_EQ(Build(), eTaskBlocked);
	EXPECT_FALSE(m_spWorker->IsBuildStarted());
	EXPECT_EQ(TeamAmounts(Team()), amounts);
	EXPECT_EQ(m_World.m_SFX.Count(EventAt(2, m_spWorker->GetPosition(), "Insufficient resources to build!")), 1u);
}

// A mutation pad on ordinary ground is refused by the placement rule after
// it was paid: the whole price comes back.
TEST_F(BuildingTest, RefusedPlacementGivesThePriceBack)
{
	SetTeamAmounts(Team(), UniformAmounts(50));
	Order(eStructureMutationPad);
	ASSERT_EQ(Build(), eTaskInProgress);
	EXPECT_NE(TeamAmounts(Team()), UniformAmounts(50));
	EXPECT_EQ(Build(), eTaskBlocked);
	EXPECT_FALSE(m_spWorker->IsBuildStarted());
	EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(50));
	// Given back as a payment undone: neither gained nor spent.
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		EXPECT_EQ((*Team().GetStats())[GainedStat(static_cast<EResourceType>(resource))], 0u);
		EXPECT_EQ((*Team().GetStats())[SpentStat(static_cast<EResourceType>(resource))], 0u);
	}
	EXPECT_EQ(m_World.m_SFX.Count(EventAt(2, m_WorkCell, "Unit unable to build mutation pad here, must be placed")), 1u);
	EXPECT_EQ(m_World.m_SFX.Count(EventAt(3, m_WorkCell, "on portable power core block!")), 1u);
	EXPECT_EQ(m_World.m_WorldMap.GetBlock(m_WorkCell)->GetSprite(), eSpriteNone);
	EXPECT_EQ(m_spWorker->GetStats().m_uiBlocksBuilt, 0u);
}

// Undoing a payment leaves the stock as it was, even a stock above the
// silo capacity (as a new game starts with), which a capped gain would cut.
TEST_F(BuildingTest, RefundKeepsAStockAboveTheCapacity)
{
	SetTeamAmounts(Team(), UniformAmounts(120));
	m_World.SetBlock(m_WorkCell.x, m_WorkCell.y, g + 1, eBlockStone); // no room for the block
	Order(eStructureDirtBlock);
	ASSERT_EQ(m_spWorker->GetBuildingTargets().size(), 0u);
	// The order was given while there was room.
	m_World.SetBlock(m_WorkCell.x, m_WorkCell.y, g + 1, eBlockEmpty);
	Order(eStructureDirtBlock);
	m_World.SetBlock(m_WorkCell.x, m_WorkCell.y, g + 1, eBlockStone);
	ASSERT_EQ(Build(), eTaskInProgress);
	EXPECT_EQ(Team().GetAvailableAmount(eResourceDirt), 116u);
	EXPECT_EQ(Build(), eTaskBlocked);
	EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(120));
}

// A busy player unit standing where the block goes makes the build wait. The
// build is tried again at every run, but paid only once, and goes up once
// the unit has gone.
TEST_F(BuildingTest, RetriedPlacementIsPaidOnce)
{
	SetTeamAmounts(Team(), UniformAmounts(50));
	auto spBusy = PlaceWorkUnit<CWorkTestWorker>(m_World, m_WorkCell);
	spBusy->GiveTask();
	Order(eStructureDirtBlock);
	ASSERT_EQ(Build(), eTaskInProgress);
	ResourceAmounts paid = UniformAmounts(50);
	paid[eResourceDirt] -= 4;
	for (int run = 0; run < 3; ++run)
	{
		EXPECT_EQ(Build(), eTaskInProgress);
		EXPECT_TRUE(m_spWorker->IsBuildStarted());
		EXPECT_EQ(TeamAmounts(Team()), paid);
	}

	// The unit walks off.
	m_World.m_EntityManager.GetEntityContainer().RemoveEntity(m_WorkCell);
	m_World.m_EntityManager.RemoveEntity(m_WorkCell, true);
	EXPECT_EQ(Build(), eTaskDone);
	EXPECT_EQ(m_World.m_WorldMap.GetBlockAt(g + 1, m_WorkCell.x, m_WorkCell.y)->GetType(), eBlockDirt);
	EXPECT_EQ(TeamAmounts(Team()), paid);
	EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
}

// A paid build that is called off before it is placed gives its payment
// back, exactly once; a placed one gives nothing back.
TEST_F(BuildingTest, CancelledPaidBuildIsRefunded)
{
	SetTeamAmounts(Team(), UniformAmounts(50));
	Order(eStructureLightPole);
	ASSERT_EQ(Build(), eTaskInProgress);
	EXPECT_NE(TeamAmounts(Team()), UniformAmounts(50));
	m_spWorker->RefundStartedBuild();
	EXPECT_FALSE(m_spWorker->IsBuildStarted());
	EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(50));
	m_spWorker->RefundStartedBuild();
	EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(50));

	// A new order calls the waiting build off too.
	ASSERT_EQ(Build(), eTaskInProgress);
	m_spWorker->AddMiningTargets({m_WorkCell});
	EXPECT_FALSE(m_spWorker->IsBuildStarted());
	EXPECT_EQ(TeamAmounts(Team()), UniformAmounts(50));

	Order(eStructureLightPole);
	ASSERT_EQ(Build(), eTaskInProgress);
	const ResourceAmounts paid = TeamAmounts(Team());
	ASSERT_EQ(Build(), eTaskDone);
	m_spWorker->RefundStartedBuild();
	EXPECT_EQ(TeamAmounts(Team()), paid);
}

// Every order the game screen gives that cancels a unit's tasks while its
// paid build waits (each row makes the calls the screen makes) calls the
// build off and gives the payment back straight to the team: the stock is as
// it was, and neither the gained nor the spent statistics count the round
// trip. A unit that dies loses its payment; force fire cancels nothing, so
// the build stays paid and waiting.
TEST_F(BuildingTest, EveryOrderThatCallsAPaidBuildOffRefundsIt)
{
	auto spHuman = PlaceWorkUnit<CWorkTestTrooper>(m_World, m_World.Ground(9, 9));
	const ResourceAmounts before = UniformAmounts(50);
	// A mutation pad costs 15 biomass, 15 minerals and 10 rare minerals.
	const ResourceAmounts cost = GetStructureBuildCost(eStructureMutationPad);
	ASSERT_EQ(cost, MakeResourceAmounts({15, 0, 0, 0, 0, 15, 10}));
	const ResourceAmounts paid = MakeResourceAmounts({35, 50, 50, 50, 50, 35, 40});

	CWorkTestWorker& worker = *m_spWorker;
	const struct
	{
		const char* pszOrder;
		std::function<void()> fnOrder;
		ResourceAmounts stock;
		ResourceAmounts spent;
		bool bStillWaiting;
	} kCases[] = {
		{"move", [&] { worker.SetMoveTarget(m_World.Ground(3, 10)); }, before, {}, false},
		{"mining drag",
		 [&]
		 {
			 worker.CancelTasks();
			 worker.ClearWorkTargets();
			 worker.AddMiningTargets({m_WorkCell});
		 },
		 before, {}, false},
		{"mining order alone", [&] { worker.AddMiningTargets({m_WorkCell}); }, before, {}, false},
		{"building drag",
		 [&]
		 {
			 worker.CancelTasks();
			 worker.ClearWorkTargets();
			 worker.AddBuildingTargets({m_WorkCell, m_World.Ground(7, 7)}, eStructureDirtBlock);
		 },
		 before, {}, false},
		{"building click", [&] { worker.AddBuildingTargets({m_WorkCell}, eStructureDirtBlock); }, before, {}, false},
		{"attack",
		 [&]
		 {
			 worker.ClearWorkTargets();
			 m_World.m_EntityManager.SetEntityTarget(worker.GetPosition(), spHuman->GetPosition());
		 },
		 before, {}, false},
		{"turn towards the pointer",
		 [&]
		 {
			 worker.CancelTasks();
			 worker.ClearWorkTargets();
			 worker.TurnToFace(eGridDirectionDown, false);
		 },
		 before, {}, false},
		{"mutation dialog opened", [&] { worker.CancelTasks(); }, before, {}, false},
		{"force fire", [&] { worker.AddForceFireTarget(spHuman->GetPosition()); }, paid, cost, true},
		{"death", [&] { worker.Kill(); }, paid, cost, false},
	};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.pszOrder);
		SetTeamAmounts(Team(), before);
		Order(eStructureMutationPad);
		ASSERT_EQ(Build(), eTaskInProgress);
		ASSERT_EQ(TeamAmounts(Team()), paid);

		c.fnOrder();
		EXPECT_EQ(worker.IsBuildStarted(), c.bStillWaiting);
		EXPECT_EQ(TeamAmounts(Team()), c.stock);
		for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		{
			const EResourceType eResource = static_cast<EResourceType>(resource);
			EXPECT_EQ((*Team().GetStats())[GainedStat(eResource)], 0u) << "resource " << resource;
			EXPECT_EQ((*Team().GetStats())[SpentStat(eResource)], c.spent[resource]) << "resource " << resource;
		}
		worker.RefundStartedBuild();
	}
	EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
}

// The team takes nothing from a stock that is still all pending; calling the
// build off then gives nothing back either, so refusals cannot make
// resources.
TEST_F(BuildingTest, RefundReturnsOnlyWhatWasTaken)
{
	Team().Reset();
	Team().AddResources(AmountsOfOne(eResourceDirt, 30)); // pending, nothing settled
	Order(eStructureDirtBlock);
	ASSERT_EQ(Build(), eTaskInProgress);
	EXPECT_EQ(Team().GetAvailableAmount(eResourceDirt), 30u);
	m_spWorker->RefundStartedBuild();
	EXPECT_EQ(Team().GetAvailableAmount(eResourceDirt), 30u);
}

TEST_F(BuildingTest, BuildingWithoutOrdersFails)
{
	const size_t logged = ReadWorkTestLog().size();
	EXPECT_EQ(Build(), eTaskFailed);
	EXPECT_TRUE(LoggedSince(logged, "Attempting to build without valid build orders in queue"));
}

TEST_F(BuildingTest, PlayStatisticsOfSpecialItems)
{
	CRecordingStatistics statistics;
	SetTeamAmounts(Team(), UniformAmounts(200));
	for (EStructureType structure : {eStructureBiomassSeedPlant, eStructureProximityExplosive})
	{
		m_World.m_WorldMap.GetBlock(m_WorkCell)->SetSprite(eSpriteNone);
		m_World.m_GameLogic.OnBiomassTreeDestroyed(m_WorkCell);
		Order(structure);
		ASSERT_EQ(Build(), eTaskInProgress);
		ASSERT_EQ(Build(), eTaskDone);
	}
	EXPECT_EQ(statistics.Get(PlayStatistic::kObjectsBuilt), 2);
	EXPECT_EQ(statistics.Get(PlayStatistic::kBiomassTreesBuilt), 1);
	EXPECT_EQ(statistics.Get(PlayStatistic::kProximityMinesPlanted), 1);
}

// Which cells an order keeps: something to stand on, room above (water
// counts as room) and no blocking object on the block.
TEST_F(BuildingTest, BuildingOrdersKeepCellsWithRoomAbove)
{
	m_World.SetBlock(1, 1, g + 1, eBlockStone);
	m_World.SetBlock(2, 1, g + 1, eBlockWater);
	m_World.m_WorldMap.GetBlockAt(g, 3, 1)->SetSprite(eSpriteTree1);
	m_World.m_WorldMap.GetBlockAt(g, 4, 1)->SetSprite(eSpriteLongGrass1);
	const std::vector<EntityPos> marked = {EntityPos(1, 1, g), EntityPos(2, 1, g), EntityPos(3, 1, g),
	                                       EntityPos(4, 1, g), EntityPos(5, 1, 7), EntityPos(40, 1, g)};
	m_spWorker->AddBuildingTargets(marked, eStructureFence1);
	std::vector<EntityPos> kept;
	for (const BuildingTarget& target : m_spWorker->GetBuildingTargets())
	{
		EXPECT_EQ(target.structure, eStructureFence1);
		kept.push_back(target.position);
	}
	// (5, 1, 7) is air on the top level: nothing is above it.
	EXPECT_EQ(kept, (std::vector<EntityPos>{EntityPos(2, 1, g), EntityPos(4, 1, g), EntityPos(5, 1, 7)}));

	auto spWarrior = PlaceWorkUnit<CWorkTestWarrior>(m_World, m_World.Ground(9, 9));
	spWarrior->AddBuildingTargets(marked, eStructureFence1);
	EXPECT_FALSE(spWarrior->HasBuildingTargets());
	ASSERT_FALSE(spWarrior->GetFloatingTextList().empty());
	EXPECT_EQ(spWarrior->GetFloatingTextList().front().m_strText, "No building ability!");
	EXPECT_EQ(spWarrior->GetFloatingTextList().front().m_uiStyle, 1u);
}
