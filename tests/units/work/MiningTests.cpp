#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/units/work/WorkTestSupport.h"
#include "tests/world/fakes/RecordingStatistics.h"

using namespace worktest;

namespace
{
class MiningTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	const uint32_t g = m_World.m_uGroundLevel;

	// Hits the target until the block breaks or the step stops being in
	// progress; the number of hits is returned through hits.
	ETaskResult MineOut(CWorkTestWorker& unit, const EntityPos& target, uint32_t& hits)
	{
		WorkStep step;
		EXPECT_TRUE(FindWorkStep(unit.GetPosition(), target, step));
		ETaskResult result = eTaskInProgress;
		for (hits = 0; hits < 100 && result == eTaskInProgress; ++hits)
			result = unit.MineBlock(step.direction, step.bUp, step.bDown);
		return result;
	}

	// The eight neighbours of the cell on its level, then the eight one level
	// down.
	std::vector<EntityPos> Neighbourhood(const EntityPos& centre) const
	{
		std::vector<EntityPos> cells;
		for (uint32_t level : {centre.z, centre.z - 1})
			for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
			{
				EntityPos cell = centre;
				StepInDirection(cell, direction);
				cell.z = level;
				cells.push_back(cell);
			}
		return cells;
	}
};
}

// The player marks an area of stone around a worker. Each broken block
// stores its yield until the stone store is full; then the store stays at its
// capacity and every further gain is refused with the warning line.
TEST_F(MiningTest, MarkedAreaFillsTheStoreUpToTheSiloCapacity)
{
	CRecordingStatistics statistics;
	SRand(77);
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	std::vector<EntityPos> area = Neighbourhood(spWorker->GetPosition());
	for (const EntityPos& cell : area)
		m_World.SetBlock(cell.x, cell.y, cell.z, eBlockStone);
	// Open air in the marked area is not a target.
	area.insert(area.begin() + 3, EntityPos(7, 6, g + 1));
	area.push_back(EntityPos(6, 8, g + 1));
	SetTeamAmounts(m_World.m_PlayerTeam, UniformAmounts(40));

	spWorker->AddMiningTargets(area);
	ASSERT_EQ(spWorker->GetMiningTargets().size(), 16u);

	const std::string full = "AddEventMessage 2 Unable to store more stone resources! Build more storage silos";
	const uint32_t capacity = m_World.m_GameLogic.GetStorageCapacity(eResourceStone);
	ASSERT_EQ(capacity, 50u);
	uint32_t blocks = 0;
	while (spWorker->HasMiningTargets())
	{
		const EntityPos target = spWorker->GetMiningTargets().front();
		const uint32_t before = m_World.m_PlayerTeam.GetAvailableAmount(eResourceStone);
		const size_t warnings = m_World.m_SFX.Count(full);
		uint32_t hits = 0;
		ASSERT_EQ(MineOut(*spWorker, target, hits), eTaskDone) << blocks;
		// A worker's 50 mining takes 17 integrity from stone per hit.
		EXPECT_EQ(hits, 6u);
		EXPECT_TRUE(m_World.m_WorldMap.GetBlock(target)->IsEmpty());
		spWorker->PopMiningTarget();
		++blocks;

		const uint32_t after = m_World.m_PlayerTeam.GetAvailableAmount(eResourceStone);
		if (m_World.m_SFX.Count(full) == warnings)
		{
			EXPECT_GE(after, before + 1);
			EXPECT_LE(after, before + 5);
		}
		else
			EXPECT_EQ(after, capacity);
		EXPECT_LE(after, capacity);
		EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
	}
	EXPECT_EQ(m_World.m_PlayerTeam.GetAvailableAmount(eResourceStone), capacity);
	EXPECT_GE(m_World.m_SFX.Count(full), 1u);
	EXPECT_EQ(spWorker->GetStats().m_uiBlocksMined, 16u);
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatBlocksMined], 16u);
	EXPECT_EQ(statistics.Get(PlayStatistic::kBlocksMined), 16);
	size_t mineSounds = 0;
	for (const std::string& call : m_World.m_SFX.m_vecCalls)
		mineSounds += call.rfind("PlaySoundEffect 8 ", 0) == 0 ? 1 : 0;
	EXPECT_EQ(mineSounds, 16u);
	// Nothing but stone was mined.
	for (EResourceType other : {eResourceBiomass, eResourceDirt, eResourceSand, eResourceIce, eResourceMinerals})
		EXPECT_EQ(m_World.m_PlayerTeam.GetAvailableAmount(other), 40u);
}

// Each resource a broken block yields is stored and shown; the roll is the
// block type's own.
TEST_F(MiningTest, BrokenBlockStoresAndShowsItsYield)
{
	const EBlockType kTypes[] = {eBlockDirt,     eBlockGrass,        eBlockStone,    eBlockSand,
	                             eBlockSnow,     eBlockMinerals,     eBlockRareMinerals, eBlockSandStone,
	                             eBlockGlass,    eBlockPureMinerals, eBlockMiniPowerCore, eBlockEnemyAlarmCore};
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	const EntityPos target(6, 4, g); // straight up
	uint32_t seed = 5;
	for (const EBlockType type : kTypes)
	{
		SCOPED_TRACE(GetBlockTypeName(type));
		m_World.SetBlock(target.x, target.y, target.z, type);
		m_World.m_WorldMap.GetBlock(target)->SetIntegrity(CWorldBlock::kFullIntegrity);
		SetTeamAmounts(m_World.m_PlayerTeam, ResourceAmounts());
		spWorker->GetFloatingTextList().clear();

		SRand(++seed);
		const ResourceAmounts expected = RollBlockYield(type);
		ETaskResult result = eTaskInProgress;
		for (int hit = 0; hit < 100 && result == eTaskInProgress; ++hit)
		{
			SRand(seed);
			result = spWorker->MineBlock(eGridDirectionUp, false, false);
		}
		ASSERT_EQ(result, eTaskDone);
		EXPECT_EQ(TeamAmounts(m_World.m_PlayerTeam), expected);

		std::vector<std::string> texts;
		for (const FloatingTextEntry& entry : spWorker->GetFloatingTextList())
			texts.insert(texts.begin(), entry.m_strText); // oldest first
		std::vector<std::string> wanted;
		const std::pair<EResourceType, const char*> kShown[] = {
			{eResourceBiomass, " Biomass"}, {eResourceDirt, " Dirt"},     {eResourceIce, " Ice"},
			{eResourceMinerals, " Minerals"}, {eResourceRareMinerals, " Rare Minerals"},
			{eResourceSand, " Sand"},       {eResourceStone, " Stone"}};
		for (const auto& [resource, suffix] : kShown)
			if (expected[resource] > 0)
				wanted.push_back("+" + std::to_string(expected[resource]) + suffix);
		// The gains come first; what the unit shows after them is not theirs.
		ASSERT_GE(texts.size(), wanted.size());
		texts.resize(wanted.size());
		EXPECT_EQ(texts, wanted);
	}
}

// A gain of all seven kinds shows seven texts in the display order and pushes
// older texts out of the nine-entry list.
TEST_F(MiningTest, ResourceGainsShowInDisplayOrder)
{
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	for (int i = 0; i < 5; ++i)
		AddFloatingTextMessage(spWorker->GetFloatingTextList(), "old", 1);
	ResourceAmounts gain;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		gain[resource] = resource + 1; // biomass 1, dirt 2, sand 3, ice 4, stone 5, minerals 6, rare 7
	spWorker->ShowResourceGains(gain, *spWorker);

	const FloatingTextList& list = spWorker->GetFloatingTextList();
	ASSERT_EQ(list.size(), kMaxFloatingTexts);
	const char* kNewestFirst[] = {"+5 Stone", "+3 Sand", "+7 Rare Minerals", "+6 Minerals", "+4 Ice", "+2 Dirt", "+1 Biomass", "old", "old"};
	for (size_t i = 0; i < list.size(); ++i)
	{
		EXPECT_EQ(list[i].m_strText, kNewestFirst[i]);
		EXPECT_EQ(list[i].m_uiStyle, i < 7 ? 0u : 1u);
	}
}

// Every hit costs 10 energy (a unit with 10 or less is emptied) and waits
// 10 thinks (longer when low on energy), whether or not there is a block to
// hit; a work cell outside the world costs nothing.
TEST_F(MiningTest, HitsCostEnergyAndTime)
{
	m_World.SetBlock(6, 4, g, eBlockEmpty);
	m_World.SetBlock(5, 6, g, eBlockUnbreakableStone);
	struct Case
	{
		const char* pszName;
		EntityPos unit;
		uint32_t direction;
		bool bUp;
		bool bDown;
		uint32_t energyBefore;
		ETaskResult result;
		uint32_t energyAfter;
		uint32_t delay;
	} const kCases[] = {
		{"empty cell", EntityPos(6, 6, g), eGridDirectionUp, false, false, 550, eTaskFailed, 540, 10},
		{"unbreakable stone", EntityPos(6, 6, g), eGridDirectionLeft, false, false, 550, eTaskInProgress, 540, 10},
		{"last energy", EntityPos(6, 6, g), eGridDirectionLeft, false, false, 10, eTaskInProgress, 0, 10},
		{"some energy", EntityPos(6, 6, g), eGridDirectionLeft, false, false, 11, eTaskInProgress, 1, 10},
		{"left of the world", EntityPos(0, 6, g), eGridDirectionLeft, false, false, 550, eTaskFailed, 550, 0},
		{"below the world", EntityPos(6, 6, 0), eGridDirectionDownRight, false, true, 550, eTaskFailed, 550, 0},
		{"above the world", EntityPos(6, 6, 7), eGridDirectionUp, true, false, 550, eTaskFailed, 550, 0},
		{"right of the world", EntityPos(15, 6, g), eGridDirectionRight, false, false, 550, eTaskFailed, 550, 0},
	};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.pszName);
		auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, c.unit);
		spWorker->SetEnergy(c.energyBefore);
		EXPECT_EQ(spWorker->MineBlock(c.direction, c.bUp, c.bDown), c.result);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentEnergy, c.energyAfter);
		// The wait is the task queue's, which is longer when low on energy.
		const uint32_t delay = spWorker->GetActionDelay();
		if (c.delay == 0)
		{
			EXPECT_EQ(delay, 0u);
		}
		else
		{
			spWorker->SetActionDelay(c.delay);
			EXPECT_EQ(delay, spWorker->GetActionDelay());
		}
		m_World.m_EntityManager.GetEntityContainer().RemoveEntity(c.unit);
		m_World.m_EntityManager.RemoveEntity(c.unit, true);
	}
	EXPECT_EQ(m_World.m_WorldMap.GetBlockAt(g, 5, 6)->GetType(), eBlockUnbreakableStone);
}

// A human unit digging into a portable power core raises the core attack
// alert; the player's own units do not.
TEST_F(MiningTest, EnemyMiningAPortableCoreRaisesTheAlert)
{
	const EntityPos core(6, 4, g);
	m_World.SetBlock(core.x, core.y, core.z, eBlockMiniPowerCore);
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	EXPECT_EQ(spWorker->MineBlock(eGridDirectionUp, false, false), eTaskInProgress);
	EXPECT_TRUE(m_World.m_GameLogic.GetCoreAttackAlerts().empty());

	auto spTrooper = PlaceWorkUnit<CWorkTestTrooper>(m_World, m_World.Ground(6, 2));
	EXPECT_EQ(spTrooper->MineBlock(eGridDirectionDown, false, false), eTaskInProgress);
	ASSERT_EQ(m_World.m_GameLogic.GetCoreAttackAlerts().size(), 1u);
	EXPECT_EQ(m_World.m_GameLogic.GetCoreAttackAlerts()[0].m_pos, core);
	EXPECT_EQ(CheckEntityInvariants(m_World.m_EntityManager), "");
}

// A human unit that breaks a block gains the mining count; its yield goes to
// the rules object's store like any other, which is the player's.
TEST_F(MiningTest, HumanUnitsYieldGoesToThePlayersStore)
{
	CRecordingStatistics statistics;
	m_World.SetBlock(6, 4, g, eBlockPureMinerals);
	SetTeamAmounts(m_World.m_PlayerTeam, ResourceAmounts());
	SetTeamAmounts(m_World.m_HumanTeam, ResourceAmounts());
	auto spTrooper = PlaceWorkUnit<CWorkTestTrooper>(m_World, m_World.Ground(6, 6));
	ETaskResult result = eTaskInProgress;
	for (int hit = 0; hit < 100 && result == eTaskInProgress; ++hit)
		result = spTrooper->MineBlock(eGridDirectionUp, false, false);
	ASSERT_EQ(result, eTaskDone);
	EXPECT_EQ(spTrooper->GetStats().m_uiBlocksMined, 1u);
	EXPECT_GE(m_World.m_PlayerTeam.GetAvailableAmount(eResourceMinerals), 20u);
	EXPECT_EQ(m_World.m_HumanTeam.GetAvailableAmount(eResourceMinerals), 0u);
	// Only the player's own work counts in the play statistics and shows gains.
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatBlocksMined], 0u);
	EXPECT_EQ(statistics.Get(PlayStatistic::kBlocksMined), 0);
	EXPECT_TRUE(spTrooper->GetFloatingTextList().empty());
}

TEST_F(MiningTest, MiningOrdersKeepOnlyCellsWithABlock)
{
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	spWorker->AddMiningTargets({EntityPos(6, 4, g), EntityPos(6, 4, g + 1), EntityPos(99, 4, g), EntityPos(5, 6, g)});
	EXPECT_EQ(std::vector<EntityPos>(spWorker->GetMiningTargets().begin(), spWorker->GetMiningTargets().end()),
	          (std::vector<EntityPos>{EntityPos(6, 4, g), EntityPos(5, 6, g)}));
	// A new order replaces the list.
	spWorker->AddMiningTargets({EntityPos(6, 4, g + 2)});
	EXPECT_TRUE(spWorker->GetMiningTargets().empty());

	auto spWarrior = PlaceWorkUnit<CWorkTestWarrior>(m_World, m_World.Ground(8, 8));
	spWarrior->AddMiningTargets({EntityPos(8, 6, g)});
	EXPECT_TRUE(spWarrior->GetMiningTargets().empty());
	ASSERT_FALSE(spWarrior->GetFloatingTextList().empty());
	EXPECT_EQ(spWarrior->GetFloatingTextList().front().m_strText, "No mining ability!");
	EXPECT_EQ(spWarrior->GetFloatingTextList().front().m_uiStyle, 1u);
	EXPECT_FALSE(spWarrior->HasMiningAbility());
	EXPECT_TRUE(spWorker->HasMiningAbility());
}

// An area marked over the player's power core: the player's units mine the
// rest of it and leave the core out, as they leave out open air; a human
// unit given the same cells keeps the core, which it means to break. The
// player's own mini power cores stay minable.
TEST_F(MiningTest, ThePlayersUnitsLeaveTheirPowerCoreOutOfAMiningOrder)
{
	const EntityPos core(6, 4, g);
	const EntityPos miniCore(7, 5, g);
	m_World.SetBlock(core.x, core.y, core.z, eBlockPowerCore);
	m_World.SetBlock(miniCore.x, miniCore.y, miniCore.z, eBlockMiniPowerCore);
	const std::vector<EntityPos> area = {EntityPos(5, 4, g), core, EntityPos(6, 4, g + 1), miniCore,
	                                     EntityPos(7, 6, g)};

	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	spWorker->AddMiningTargets(area);
	EXPECT_EQ(std::vector<EntityPos>(spWorker->GetMiningTargets().begin(), spWorker->GetMiningTargets().end()),
	          (std::vector<EntityPos>{EntityPos(5, 4, g), miniCore, EntityPos(7, 6, g)}));
	// An area of nothing but the core leaves the worker without targets.
	spWorker->AddMiningTargets({core});
	EXPECT_FALSE(spWorker->HasMiningTargets());

	auto spTrooper = PlaceWorkUnit<CWorkTestTrooper>(m_World, m_World.Ground(9, 9));
	spTrooper->AddMiningTargets(area);
	EXPECT_EQ(std::vector<EntityPos>(spTrooper->GetMiningTargets().begin(), spTrooper->GetMiningTargets().end()),
	          (std::vector<EntityPos>{EntityPos(5, 4, g), core, miniCore, EntityPos(7, 6, g)}));
	EXPECT_EQ(m_World.m_WorldMap.GetBlock(core)->GetType(), eBlockPowerCore);
}

// A new game's team starts with 150 of each resource, more than a store
// without silos holds. The first block a worker breaks keeps the stock at
// 150 (with the warning line) instead of cutting it to the capacity, and
// the gained statistic stays at the 150 the game started with.
TEST_F(MiningTest, ANewGamesWorkerMiningABlockKeepsTheStartingStock)
{
	CTeam& team = m_World.m_PlayerTeam; // as a new game makes it: nothing settled yet
	ASSERT_EQ(team.GetAvailableAmount(eResourceStone), 150u);
	ASSERT_EQ(m_World.m_GameLogic.GetStorageCapacity(eResourceStone), 50u);
	m_World.SetBlock(6, 4, g, eBlockStone);
	auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, m_World.Ground(6, 6));
	SRand(3);
	uint32_t hits = 0;
	ASSERT_EQ(MineOut(*spWorker, EntityPos(6, 4, g), hits), eTaskDone);

	EXPECT_EQ(team.GetAvailableAmount(eResourceStone), 150u);
	EXPECT_EQ((*team.GetStats())[GainedStat(eResourceStone)], 150u);
	EXPECT_EQ((*team.GetStats())[ePlayerStatBlocksMined], 1u);
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessage 2 Unable to store more stone resources! Build more storage silos"), 1u);
	for (int tick = 0; tick < 200; ++tick)
		team.UpdateResourceCounters();
	EXPECT_EQ(team.GetSettledAmount(eResourceStone), 150u);
}
