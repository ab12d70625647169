/*
 * Checks how the game logic reacts when the world loses something: cores, spawn points, sensors,
 * silos, explosives, or the ground under a unit. A test registers positions, reports the loss
 * directly or by mining the block, and then looks at the logic's lists, the team's statistics, the
 * recorded messages and the new part of the log. The fixture links world map, logic and entity
 * manager so that a mined block reaches the logic through the map's listener. Later tests cover
 * attack alerts and the reinforcements that a base alarm calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "RulesTestSupport.h"
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "units/manager/EntityManager.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/generation/Prefabs.h"
#include "world/rules/GameLogic.h"
#include "world/rules/Team.h"

namespace
{
	// A unit that records what the notifications ask of it. A hit kills it,
	// as drowning does.
	template <typename TUnit>
	class CNotifiedUnit : public TUnit
	{
	public:
		using TUnit::TUnit;
		// Does not call the base class, so only the record and the zero health remain. The this->
		// is needed because m_Stats belongs to a base that depends on the template parameter.
		void TakeHit(uint32_t damage, bool bCritical) override
		{
			m_vecHits.emplace_back(damage, bCritical);
			this->m_Stats.m_uiCurrentHealth = 0;
		}
		// Counts the request without moving the unit, which therefore stays on its cell and can be
		// asked again.
		void CheckFall() override { ++m_uiFalls; }

		std::vector<std::pair<uint32_t, bool>> m_vecHits;
		uint32_t m_uiFalls = 0;
	};
	using CNotifiedWorker = CNotifiedUnit<CAlienWorkerEntity>;
	using CNotifiedTrooper = CNotifiedUnit<CTestEntity>;

	constexpr uint32_t kGround = 2;

	// Two base cells wide and two and a half high, flat ground at level 2,
	// wired as the game screen wires it.
	class NotificationsTest : public ::testing::Test
	{
	protected:
		CRecordingSFX m_SFX;
		CWorldMap m_WorldMap;
		CTeam m_PlayerTeam{true};
		CTeam m_HumanTeam{false};
		// The logic and the entity manager each take the other's address. The manager is built
		// second, so the logic's constructor may store that pointer but must not use it yet.
		CGameLogic m_Logic{&m_WorldMap, &m_EntityManager, &m_PlayerTeam};
		CEntityManager m_EntityManager{&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_Logic, nullptr};
		CRecordingStatistics m_Statistics;

		NotificationsTest()
		{
			// The sizes are levels, columns and rows. Level 0 is unbreakable, levels 1 and 2 are
			// grass, and levels 3 to 7 are left without ground for units, water and falls.
			m_WorldMap.AllocateWorld(8, 64, 160);
			for (uint32_t x = 0; x < 64; ++x)
				for (uint32_t y = 0; y < 160; ++y)
					for (uint32_t z = 0; z <= kGround; ++z)
						m_WorldMap.GetBlockAt(z, x, y)->SetType(z == 0 ? eBlockUnbreakableStone : eBlockGrass);
			// Without the listener, mining or destroying a block would never reach the logic, and
			// the tests that go through the map would see no change.
			m_WorldMap.SetListener(&m_Logic);
			m_WorldMap.SetEffects(&m_SFX);
			m_Logic.SetSFXInterface(&m_SFX);
			m_EntityManager.SetSFXInterface(&m_SFX);
			// Uses the same columns and rows as the world, since units are looked up by their
			// cell.
			m_EntityManager.GetEntityContainer().Initialise(64, 160);
		}

		// The unit itself decides its side, which selects the team and the side it is stored
		// under. It gets its own copy of the position and is both added to the manager and stored
		// at its cell.
		template <typename TUnit>
		std::shared_ptr<TUnit> Place(const EntityPos& pos)
		{
			auto spUnit = std::make_shared<TUnit>(std::make_shared<EntityPos>(pos));
			const bool bPlayer = spUnit->IsPlayerControlled();
			m_EntityManager.AddEntity(spUnit, bPlayer ? &m_PlayerTeam : &m_HumanTeam, false);
			m_EntityManager.StoreEntity(pos, bPlayer, spUnit);
			return spUnit;
		}

		uint32_t PlayerStat(EPlayerStat stat) const { return (*m_PlayerTeam.GetStats())[stat]; }
		// Reads the whole log again on each call, in binary, so that sizes are byte offsets and
		// line ends stay as they were written.
		static std::string ReadLog()
		{
			std::ifstream file(MapPath(CKelvraLog::GetInstance()->GetLogFilePath()), std::ios::binary);
			std::ostringstream text;
			text << file.rdbuf();
			return text.str();
		}
		size_t LogSize() const { return ReadLog().size(); }
		// Whether the log gained the text after it was logSize long.
		static bool LoggedSince(size_t logSize, const std::string& text)
		{
			// The search starts at the old size, so the size must be taken before the call under
			// test; the same text from an earlier test is not found.
			return ReadLog().find(text, logSize) != std::string::npos;
		}
		// The rules' lists are read-only to the outside; the tests set the
		// countdowns that the rules tick would have run down.
		std::vector<CountdownSite>& HostileSpawnPoints()
		{
			return const_cast<std::vector<CountdownSite>&>(m_Logic.GetHostileSpawnPoints());
		}
	};

	// EntityPos takes column, row and level, while GetBlockAt and MineBlock take the level first.
	EntityPos At(uint32_t x, uint32_t y) { return EntityPos(x, y, kGround); }
}

// A fallen control core silences exactly its base cell: columns 0 to 31 and
// rows 0 to 63 for a core at (5, 10).
TEST_F(NotificationsTest, ControlCoreDisablesItsOwnBaseCell)
{
	const EntityPos core = At(5, 10);
	m_Logic.RegisterEnemyControlPoint(core);
	// The points sit on both sides of the cell's borders: column 31 and row 63 are the last ones
	// inside, column 32 and row 64 the first ones outside.
	const std::pair<EntityPos, bool> kSpawnPoints[] = {
		{At(31, 10), true}, {At(0, 63), true}, {At(32, 10), false}, {At(5, 64), false}, {At(40, 100), false}};
	const std::pair<EntityPos, bool> kSensors[] = {{At(31, 0), true}, {At(32, 0), false}, {At(10, 64), false}};
	for (const auto& [pos, bInCell] : kSpawnPoints)
	{
		// The sprite and the registration are separate: the core's fall must change the one and
		// drop the other.
		m_WorldMap.GetBlock(pos)->SetSprite(eSpriteEnemySpawnPoint);
		m_Logic.RegisterHostileSpawnPoint(pos);
	}
	for (const auto& [pos, bInCell] : kSensors)
	{
		m_WorldMap.GetBlock(pos)->SetSprite(eSpriteHumanAlarmSensor1);
		m_Logic.RegisterHumanSensorPlatform(pos);
	}

	m_Logic.OnEnemyControlPointDestroyed(core);

	EXPECT_TRUE(m_Logic.GetEnemyControlCores().empty());
	EXPECT_EQ(PlayerStat(ePlayerStatEnemyBasesNeutralised), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kEnemyBasesDisabled), 1);
	EXPECT_EQ(m_SFX.Count("AddEventMessageAt 0 5,10,2 Enemy building disabled!"), 1u);
	std::vector<EntityPos> spawnLeft;
	for (const CountdownSite& site : m_Logic.GetHostileSpawnPoints())
		spawnLeft.push_back(site.m_pos);
	// Those outside the cell stay in the order in which they were registered.
	EXPECT_EQ(spawnLeft, (std::vector<EntityPos>{At(32, 10), At(5, 64), At(40, 100)}));
	EXPECT_EQ(m_Logic.GetHumanSensorPlatforms(), (std::vector<EntityPos>{At(32, 0), At(10, 64)}));
	for (const auto& [pos, bInCell] : kSpawnPoints)
		EXPECT_EQ(m_WorldMap.GetBlock(pos)->GetSprite(), bInCell ? eSpriteDisabledSpawnPoint : eSpriteEnemySpawnPoint);
	for (const auto& [pos, bInCell] : kSensors)
		EXPECT_EQ(m_WorldMap.GetBlock(pos)->GetSprite(),
		          bInCell ? eSpriteHumanAlarmSensorDisabled1 : eSpriteHumanAlarmSensor1);

	// The second report of the same core finds nothing.
	const size_t logged = LogSize();
	// With the core gone from the list, the call only logs; the statistics and the message keep
	// their earlier counts.
	m_Logic.OnEnemyControlPointDestroyed(core);
	EXPECT_TRUE(LoggedSince(logged, "OnEnemyControlPointDestroyed called but no enemy control core registered!"));
	EXPECT_EQ(PlayerStat(ePlayerStatEnemyBasesNeutralised), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kEnemyBasesDisabled), 1);
	EXPECT_EQ(m_SFX.Count("AddEventMessageAt 0 5,10,2 Enemy building disabled!"), 1u);
}

// A registered spawn point or sensor whose object has already gone from its
// block is still forgotten; switching it off only logs.
TEST_F(NotificationsTest, ControlCoreCopesWithObjectsAlreadyGone)
{
	const EntityPos core = At(5, 10);
	m_Logic.RegisterEnemyControlPoint(core);
	// The block here is plain grass without a spawn point, so there is no object to switch off.
	m_Logic.RegisterHostileSpawnPoint(At(6, 10));
	m_Logic.RegisterHumanSensorPlatform(At(7, 10));
	m_Logic.RegisterHumanSensorPlatform(EntityPos(7, 10, 30)); // outside the world
	const size_t logged = LogSize();
	m_Logic.OnEnemyControlPointDestroyed(core);
	// A failed switch-off must not keep the entry, or the logic would go on using a point that no
	// longer exists.
	EXPECT_TRUE(LoggedSince(logged, "Unable to disable human spawn point"));
	EXPECT_TRUE(LoggedSince(logged, "Unable to disable human sensor point"));
	EXPECT_TRUE(m_Logic.GetHostileSpawnPoints().empty());
	EXPECT_TRUE(m_Logic.GetHumanSensorPlatforms().empty());
}

// Destroying the block through the world map reports the core.
TEST_F(NotificationsTest, MinedControlCoreIsReported)
{
	const EntityPos core = At(5, 10);
	m_WorldMap.GetBlock(core)->SetType(eBlockEnemyControlCore);
	m_Logic.RegisterEnemyControlPoint(core);
	// The map calls its listener, which is the logic, and the core is removed without a direct
	// call from the test.
	EXPECT_TRUE(m_WorldMap.DestroyBlock(m_WorldMap.GetBlock(core), core, true));
	EXPECT_TRUE(m_Logic.GetEnemyControlCores().empty());
	EXPECT_EQ(PlayerStat(ePlayerStatEnemyBasesNeutralised), 1u);
}

TEST_F(NotificationsTest, AlarmCoreIsForgottenOnce)
{
	const EntityPos core = At(7, 7);
	// Registered twice on purpose: one report clears the position completely, unlike the friendly
	// spawn points below, where a duplicate survives.
	m_Logic.RegisterEnemyAlarmPoint(core);
	m_Logic.RegisterEnemyAlarmPoint(core);
	m_Logic.RegisterEnemyAlarmPoint(At(8, 7));
	size_t logged = LogSize();
	m_Logic.OnEnemyAlarmPointDestroyed(core);
	EXPECT_EQ(m_Logic.GetEnemyAlarmCores(), std::vector<EntityPos>{At(8, 7)});
	EXPECT_FALSE(LoggedSince(logged, "OnEnemyAlarmPointDestroyed"));
	logged = LogSize();
	m_Logic.OnEnemyAlarmPointDestroyed(core);
	EXPECT_TRUE(LoggedSince(logged, "OnEnemyAlarmPointDestroyed called but no enemy alarm core registered!"));
	// Losing an alarm core shows the player nothing, in contrast to a control core.
	EXPECT_TRUE(m_SFX.m_vecCalls.empty());
}

TEST_F(NotificationsTest, SpawnPointsAreMatchedBySide)
{
	const EntityPos a(12, 40, 3), b(13, 40, 3);
	// A duplicate registration is kept as a second entry, and each report removes one of them.
	m_Logic.RegisterFriendlySpawnPoint(a);
	m_Logic.RegisterFriendlySpawnPoint(a);
	m_Logic.RegisterHostileSpawnPoint(b);

	size_t logged = LogSize();
	m_Logic.OnSpawnPointDestroyed(a, true);
	EXPECT_EQ(m_Logic.GetFriendlySpawnPoints(), std::vector<EntityPos>{a});
	// The flag picks the list: true for friendly points, false for hostile ones.
	m_Logic.OnSpawnPointDestroyed(b, false);
	EXPECT_TRUE(m_Logic.GetHostileSpawnPoints().empty());
	EXPECT_FALSE(LoggedSince(logged, "Unable to match"));

	logged = LogSize();
	m_Logic.OnSpawnPointDestroyed(b, false);
	EXPECT_TRUE(LoggedSince(
		logged, "Unable to match hostile spawn point ([13.40.3]) to list of active spawn points in world!"));
	// The position is not in the friendly list, so the warning names that side and the remaining
	// friendly entry is left alone.
	m_Logic.OnSpawnPointDestroyed(b, true);
	EXPECT_TRUE(LoggedSince(
		logged, "Unable to match friendly spawn point ([13.40.3]) to list of active spawn points in world!"));
	EXPECT_EQ(m_Logic.GetFriendlySpawnPoints(), std::vector<EntityPos>{a});
}

// Structures stamped over one another during generation replace spawn
// points that nobody has registered yet (the game registers them once the
// world is ready): one Error for the whole scattering, with the count,
// instead of one a cell. These structures are two base cells large, which
// the game's own prefab reading refuses; the test lifts that limit.
TEST_F(NotificationsTest, OverlappingStructuresLogOneSpawnPointMismatchWithTheCount)
{
	constexpr uint32_t kColumns = 64, kRows = 128;
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("tavrok-rules-structures-" + std::to_string(getpid()));
	std::filesystem::create_directories(folder / "maps" / "structures");
	{
		std::ofstream file(folder / "maps" / "structures" / "spawns.pfb", std::ios::binary);
		file << FormatMapHeader(kColumns, kRows, 1);
		// One line per cell, 64 x 128 = 8192 spawn points on a single level.
		for (uint32_t x = 0; x < kColumns; ++x)
			for (uint32_t y = 0; y < kRows; ++y)
				file << FormatString("0,%u,%u,22,59,@,100\r\n", x, y);
		file << "TER";
	}
	// The limit is set to exactly the size of the structure written above.
	CPrefabLibrary library(MapSizeLimit(kColumns, kRows, 1));
	// The positions are drawn at random, so the overlap that this test needs depends on the seed.
	SRand(7); // two structures on one level, overlapping
	const size_t logged = LogSize();
	const std::vector<PrefabPlacement> vecPlacements =
		PlaceStructures(m_WorldMap, library, folder.string() + "/", nullptr);
	// Removed before the assertions, so that a failing one does not leave the folder behind.
	std::filesystem::remove_all(folder);

	// Every stamped cell takes a spawn point; a cell that held one already
	// is a mismatch.
	uint64_t stamped = 0;
	uint32_t placed = 0;
	for (const PrefabPlacement& placement : vecPlacements)
	{
		ASSERT_EQ(placement.eOutcome, EPrefabOutcome::ePlaced);
		ASSERT_LT(placement.pos.z, m_WorldMap.GetLevels());
		++placed;
		// A structure that reaches over the world's edge is cut off there. Placed at (32, 64) in
		// this world of 64 by 160, it covers 32 x 96 = 3072 cells. The product is formed in 64
		// bits.
		stamped += static_cast<uint64_t>(std::min(kColumns, m_WorldMap.GetColumns() - placement.pos.x)) *
		           std::min(kRows, m_WorldMap.GetRows() - placement.pos.y);
	}
	// Counts each cell once however often it was stamped. Two full stamps of 3072 cells on the
	// same place give 6144 - 3072 = 3072 mismatches.
	uint64_t spawnPoints = 0;
	for (uint64_t i = 0; i < m_WorldMap.GetCellCount(); ++i)
		spawnPoints += m_WorldMap.GetCells()[i].GetSprite() == eSpriteSpawnPoint ? 1 : 0;
	ASSERT_GE(placed, 2u);
	const uint64_t mismatches = stamped - spawnPoints;
	// Makes sure that the overlap is large, so that one log entry really stands for many cells.
	ASSERT_GT(mismatches, 1000u);

	const std::string strLog = ReadLog().substr(logged);
	size_t entries = 0;
	// The mismatches share one entry, and the next check finds their number in brackets at its
	// end.
	for (size_t at = strLog.find("Unable to match"); at != std::string::npos; at = strLog.find("Unable to match", at + 1))
		++entries;
	EXPECT_EQ(entries, 1u);
	EXPECT_NE(strLog.find(FormatString(") to list of active spawn points in world! (%llu cells)\r\n",
	                                   static_cast<unsigned long long>(mismatches))),
	          std::string::npos)
		<< strLog;
	EXPECT_NE(strLog.find("Unable to match friendly spawn point (["), std::string::npos);
}

// The unit standing on the removed block falls; a unit only stepping into
// that cell, and cells outside the world, are left alone.
TEST_F(NotificationsTest, UnitOnARemovedBlockFalls)
{
	auto spStanding = Place<CNotifiedWorker>(At(4, 4));
	auto spStepping = Place<CNotifiedWorker>(At(6, 4));
	// The container now knows this unit at two cells, but it stands on (6, 4) only.
	m_EntityManager.GetEntityContainer().AddEntity(At(6, 6), spStepping); // its reserved cell
	auto spCorpse = Place<CNotifiedTrooper>(At(8, 4));
	spCorpse->GetStats().m_uiCurrentHealth = 0;

	m_Logic.OnBlockRemovedUnderUnit(At(4, 4));
	m_Logic.OnBlockRemovedUnderUnit(At(6, 6));
	m_Logic.OnBlockRemovedUnderUnit(At(8, 4));
	// No unit is here, and the next position has column 64, the first one outside a world of
	// columns 0 to 63.
	m_Logic.OnBlockRemovedUnderUnit(At(9, 9));
	m_Logic.OnBlockRemovedUnderUnit(At(64, 9));
	m_Logic.OnBlockRemovedUnderUnit(EntityPos());
	EXPECT_EQ(spStanding->m_uiFalls, 1u);
	EXPECT_EQ(spStepping->m_uiFalls, 0u);
	EXPECT_EQ(spCorpse->m_uiFalls, 1u); // a corpse falls too; the fall hurts only the living
	// Cells without a unit or outside the world are ordinary input and must not lead to the error
	// shutdown.
	EXPECT_EQ(m_SFX.Count("OnErrorAttemptControlledShutdown"), 0u);

	// Mining the block away reports it.
	m_WorldMap.MineBlock(kGround, 4, 4, 10000);
	// The recording unit did not move on the first report, so it is still there to be counted
	// again.
	EXPECT_EQ(spStanding->m_uiFalls, 2u);
}

TEST_F(NotificationsTest, TreesAndTotemsAreForgottenSilently)
{
	m_Logic.RegisterBiomassTree(At(1, 1));
	m_Logic.RegisterBiomassTree(At(1, 1));
	m_Logic.RegisterHealingTotem(At(2, 2));
	const size_t logged = LogSize();
	// The tree was registered twice and one report removes one entry, so a single tree is left.
	m_Logic.OnBiomassTreeDestroyed(At(1, 1));
	m_Logic.OnHealingTotemDestroyed(At(2, 2));
	m_Logic.OnHealingTotemDestroyed(At(2, 2));
	m_Logic.OnBiomassTreeDestroyed(At(3, 3));
	EXPECT_EQ(m_Logic.GetBiomassTrees().size(), 1u);
	EXPECT_TRUE(m_Logic.GetHealingTotems().empty());
	// Even the second totem report and the unknown tree write nothing, unlike the lists that warn.
	EXPECT_EQ(LogSize(), logged);
}

// A set-off explosive joins the queue after 6 to 14 ticks.
TEST_F(NotificationsTest, SetOffExplosivesAreQueued)
{
	// With this seed, 50 draws over the nine possible delays hit both ends of the range; a change
	// in how many numbers are drawn could break the exact checks on 6 and 14.
	SRand(3);
	for (uint32_t i = 0; i < 50; ++i)
		m_Logic.OnExplosiveDestroyed(At(i, 1), 25);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kSecondaryExplosions), 50);
	ASSERT_EQ(m_Logic.GetQueuedExplosions().size(), 50u);
	// Starting at 100 and 0, the first delay replaces both.
	uint32_t i = 0, shortest = 100, longest = 0;
	for (const QueuedExplosion& explosion : m_Logic.GetQueuedExplosions())
	{
		// The queue keeps the order of the reports, so the index can be counted up alongside.
		EXPECT_EQ(explosion.m_pos, At(i++, 1));
		EXPECT_EQ(explosion.m_uiStrength, 25u);
		shortest = std::min(shortest, explosion.m_uiDelay);
		longest = std::max(longest, explosion.m_uiDelay);
	}
	EXPECT_EQ(shortest, 6u);
	EXPECT_EQ(longest, 14u);
}

// Water over a unit drowns it with a hit of all its health, once: a corpse is
// not drowned again.
TEST_F(NotificationsTest, FloodDrownsTheLivingOnce)
{
	auto spWorker = Place<CNotifiedWorker>(At(4, 4));
	auto spTrooper = Place<CNotifiedTrooper>(At(6, 4));
	// Read before the flood, because the recorded hit sets the health to zero.
	const uint32_t health = spWorker->GetStats().m_uiCurrentHealth;
	// The water is reported for its own cell, and the logic looks for a unit one level below it.
	const EntityPos above(4, 4, kGround + 1);

	m_Logic.OnBlockFlooded(above);
	EXPECT_EQ(spWorker->m_vecHits, (std::vector<std::pair<uint32_t, bool>>{{health, false}}));
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kFriendlyUnitsDrowned), 1);
	// The worker has no health left now, so the second flood gives neither a hit nor a count.
	m_Logic.OnBlockFlooded(above);
	EXPECT_EQ(spWorker->m_vecHits.size(), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kFriendlyUnitsDrowned), 1);

	m_Logic.OnBlockFlooded(EntityPos(6, 4, kGround + 1));
	// The enemy unit drowns in the same way, but only the player's units count as friendly losses.
	EXPECT_EQ(spTrooper->m_vecHits.size(), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kFriendlyUnitsDrowned), 1); // not the player's

	// Not the cell above the unit, outside the world, or the bottom level.
	m_Logic.OnBlockFlooded(EntityPos(4, 4, kGround + 2));
	m_Logic.OnBlockFlooded(EntityPos(70, 4, 3));
	const size_t logged = LogSize();
	// Level 0 has no level below it to look at, so the notification is logged and dropped; the
	// calls above it are simply ignored.
	m_Logic.OnBlockFlooded(EntityPos(4, 4, 0));
	EXPECT_TRUE(LoggedSince(logged, "OnBlockFlooded notification with invalid Z level"));
	EXPECT_EQ(spWorker->m_vecHits.size(), 1u);
	EXPECT_EQ(m_SFX.Count("OnErrorAttemptControlledShutdown"), 0u);
}

TEST_F(NotificationsTest, PositionListsWarnWhenTheEntryIsGone)
{
	using Register = void (CGameLogic::*)(const EntityPos&);
	using Notify = void (CGameLogic::*)(const EntityPos&);
	using Getter = const std::vector<EntityPos>& (CGameLogic::*)() const;
	struct Case
	{
		// Members are called through pointers, so the same steps run for each list; the warning
		// text also labels a failure through the trace.
		Register fnRegister;
		Notify fnNotify;
		Getter fnGet;
		const char* pszWarning;
	} const kCases[] = {
		{&CGameLogic::RegisterPortablePowerCore, &CGameLogic::OnPortablePowerCoreDestroyed,
		 &CGameLogic::GetPortablePowerCores, "OnPortablePowerCoreDestroyed called, but location not found in collection"},
		{&CGameLogic::RegisterLongRangeTransportPad, &CGameLogic::OnLongRangeTransportPadDestroyed,
		 &CGameLogic::GetLongRangeTransportPads,
		 "OnLongRangeTransportPadDestroyed called, but location not found in collection"},
		{&CGameLogic::RegisterSensorPlatform, &CGameLogic::OnSensorPlatformDestroyed, &CGameLogic::GetSensorPlatforms,
		 "OnSensorPlatformDestroyed called, but location not found in collection"},
		{&CGameLogic::RegisterHumanSensorPlatform, &CGameLogic::OnHumanSensorPlatformDestroyed,
		 &CGameLogic::GetHumanSensorPlatforms,
		 "OnHumanSensorPlatformDestroyed called, but location not found in collection"},
	};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.pszWarning);
		(m_Logic.*c.fnRegister)(At(1, 1));
		(m_Logic.*c.fnRegister)(At(1, 1));
		(m_Logic.*c.fnRegister)(At(2, 1));
		// Taken once and kept, so the later checks cover the log since the first report.
		size_t logged = LogSize();
		(m_Logic.*c.fnNotify)(At(1, 1));
		// One of the two equal entries goes and the rest keep their order. Only a report after the
		// last matching entry has gone gives the warning.
		EXPECT_EQ((m_Logic.*c.fnGet)(), (std::vector<EntityPos>{At(1, 1), At(2, 1)}));
		EXPECT_FALSE(LoggedSince(logged, c.pszWarning));
		(m_Logic.*c.fnNotify)(At(1, 1));
		(m_Logic.*c.fnNotify)(At(2, 1));
		EXPECT_TRUE((m_Logic.*c.fnGet)().empty());
		EXPECT_FALSE(LoggedSince(logged, c.pszWarning));
		(m_Logic.*c.fnNotify)(At(2, 1));
		EXPECT_TRUE(LoggedSince(logged, c.pszWarning));
	}
	EXPECT_TRUE(m_SFX.m_vecCalls.empty());
}

namespace
{
	using RegisterFunction = void (CGameLogic::*)(const EntityPos&);

	// A row ties a resource to its two functions and to the pieces of its messages. The names do
	// not always match: the snow vat functions serve the ice resource and its message speaks of an
	// ice silo.
	struct SiloCase
	{
		EResourceType eResource;
		RegisterFunction fnRegister;
		RegisterFunction fnDestroyed;
		// Joined with the amount and pszLost when stock is thrown away, or used alone when
		// everything still fits.
		const char* pszDestroyed;
		const char* pszLost;
		const char* pszWarning;
	};

	const SiloCase kSiloCases[] = {
		{eResourceBiomass, &CGameLogic::RegisterBiomassVat, &CGameLogic::OnBiomassVatDestroyed,
		 "Biomass Silo destroyed!!", " biomass lost!", "OnBiomassVatDestroyed called, but location not found in collection"},
		{eResourceDirt, &CGameLogic::RegisterDirtVat, &CGameLogic::OnDirtVatDestroyed, "Dirt Silo destroyed!!",
		 " dirt lost!", "OnDirtVatDestroyed called, but location not found in collection"},
		{eResourceSand, &CGameLogic::RegisterSandVat, &CGameLogic::OnSandVatDestroyed, "Sand Silo destroyed!!",
		 " sand lost!", "OnSandVatDestroyed called, but location not found in collection"},
		{eResourceStone, &CGameLogic::RegisterStoneVat, &CGameLogic::OnStoneVatDestroyed, "Stone Silo destroyed!!",
		 " stone lost!", "OnStoneVatDestroyed called, but location not found in collection"},
		{eResourceIce, &CGameLogic::RegisterSnowVat, &CGameLogic::OnSnowVatDestroyed, "Ice Silo destroyed!!",
		 " ice lost!", "OnSnowVatDestroyed called, but location not found in collection"},
		{eResourceMinerals, &CGameLogic::RegisterMineralsVat, &CGameLogic::OnMineralsVatDestroyed,
		 "Minerals Silo destroyed!!", " minerals lost!",
		 "OnMineralsVatDestroyed called, but location not found in collection"},
		{eResourceRareMinerals, &CGameLogic::RegisterRareMineralsVat, &CGameLogic::OnRareMineralsVatDestroyed,
		 "Rare Minerals Silo destroyed!!", " rare minerals lost!",
		 "OnRareMineralsVatDestroyed called, but location not found in collection"},
	};
}

// A lost silo throws away what no longer fits (an alert line with the
// amount); a stock that still fits gives the warning line alone.
TEST_F(NotificationsTest, LostSiloThrowsAwayWhatNoLongerFits)
{
	for (const SiloCase& c : kSiloCases)
	{
		SCOPED_TRACE(c.pszDestroyed);
		// Each row gets its own team, recorder and logic, so the amounts and silos of one resource
		// do not affect the next. The world's listener remains the fixture's logic, so the reports
		// here are direct calls.
		CTeam team(true);
		CRecordingSFX sfx;
		CGameLogic logic(&m_WorldMap, &m_EntityManager, &team);
		logic.SetSFXInterface(&sfx);
		SetSettledAmounts(team, AllAmounts(300));
		(logic.*c.fnRegister)(At(1, 1));
		(logic.*c.fnRegister)(At(2, 1));

		(logic.*c.fnDestroyed)(At(1, 1));
		EXPECT_EQ(logic.GetSiloCount(c.eResource), 1u);
		// The remaining silo holds 200 of the 300, so 100 are lost, and the message carries that
		// number.
		EXPECT_EQ(team.GetAvailableAmount(c.eResource), 200u);
		EXPECT_EQ(sfx.m_vecCalls,
		          std::vector<std::string>{std::string("AddEventMessage 4 ") + c.pszDestroyed + " 100" + c.pszLost});
		for (uint32_t other = 0; other < kResourceTypeCount; ++other)
		{
			// The loss must touch only the resource of the lost silo.
			if (other == c.eResource)
				continue;
			EXPECT_EQ(team.GetAvailableAmount(static_cast<EResourceType>(other)), 300u);
		}

		// Reported again: the Warning, and the stock fits the silo that is left.
		sfx.m_vecCalls.clear();
		const size_t logged = LogSize();
		(logic.*c.fnDestroyed)(At(1, 1));
		// The position is no longer in the list, which gives the warning, yet the player still
		// gets the short message, and the silo count that limits the stock stays at one.
		EXPECT_TRUE(LoggedSince(logged, c.pszWarning));
		EXPECT_EQ(sfx.m_vecCalls, std::vector<std::string>{std::string("AddEventMessage 2 ") + c.pszDestroyed});
		EXPECT_EQ(team.GetAvailableAmount(c.eResource), 200u);
	}
}

TEST_F(NotificationsTest, LosingTheLastBiomassSilo)
{
	SetSettledAmounts(m_PlayerTeam, AmountsOf(eResourceBiomass, 130));
	m_Logic.RegisterBiomassVat(At(3, 3));
	m_Logic.OnBiomassVatDestroyed(At(3, 3));
	EXPECT_EQ(m_SFX.m_vecCalls, std::vector<std::string>{"AddEventMessage 4 Biomass Silo destroyed!! 80 biomass lost!"});
	// Without a silo 50 can still be kept: 130 - 50 = 80 are thrown away, and the same 80 also go
	// into the statistic for spent biomass.
	EXPECT_EQ(m_PlayerTeam.GetAvailableAmount(eResourceBiomass), 50u);
	EXPECT_EQ(PlayerStat(SpentStat(eResourceBiomass)), 80u);
}

// A silo standing on a mined block goes with it.
TEST_F(NotificationsTest, SiloOnAMinedBlockIsReported)
{
	// 40 fit into the 50 that need no silo, so mining it gives the plain message without a loss.
	SetSettledAmounts(m_PlayerTeam, AmountsOf(eResourceStone, 40));
	const EntityPos silo = At(3, 3);
	// The map finds the silo by its sprite and the logic by its registration, so both are set.
	m_WorldMap.GetBlock(silo)->SetSprite(eSpriteStoneSilo);
	m_Logic.RegisterStoneVat(silo);
	m_WorldMap.MineBlock(silo.z, silo.x, silo.y, 10000);
	EXPECT_EQ(m_Logic.GetSiloCount(eResourceStone), 0u);
	EXPECT_EQ(m_SFX.Count("AddEventMessage 2 Stone Silo destroyed!!"), 1u);
}

TEST_F(NotificationsTest, AttackedCoreAlertIsRefreshed)
{
	m_Logic.OnPortablePowerCoreAttacked(At(1, 1));
	m_Logic.OnPortablePowerCoreAttacked(At(2, 1));
	// A reference to the live list, so the ages written here are what the next attack finds, and
	// its result shows up here too.
	auto& alerts = const_cast<std::vector<CoreAttackAlert>&>(m_Logic.GetCoreAttackAlerts());
	alerts[0].m_uiAge = 20;
	alerts[1].m_uiAge = 7;
	m_Logic.OnPortablePowerCoreAttacked(At(1, 1));
	// The repeated position resets the age of its own alert instead of adding a third one, and the
	// other alert keeps its age of 7.
	ASSERT_EQ(alerts.size(), 2u);
	EXPECT_EQ(alerts[0].m_pos, At(1, 1));
	EXPECT_EQ(alerts[0].m_uiAge, 0u);
	EXPECT_EQ(alerts[1].m_uiAge, 7u);
}

// An alarm counts once while it lasts, restarts its 300 ticks on every
// trigger, and calls help from the base's ready spawn points each time.
TEST_F(NotificationsTest, AlarmCallsHelpFromItsBase)
{
	// With 32 columns and 64 rows to a base, (40, 70) and (50, 80) lie in base (1, 1), but (10,
	// 70) lies in base (0, 1).
	const EntityPos ready = At(40, 70), waiting = At(50, 80), elsewhere = At(10, 70);
	for (const EntityPos& pos : {ready, waiting, elsewhere})
		m_Logic.RegisterHostileSpawnPoint(pos);
	// The indices follow the order of registration. A point is ready at 3000 or less: 3001 just
	// misses it, and the third point is ready but belongs to another base.
	HostileSpawnPoints()[0].m_uiCountdown = 3000;
	HostileSpawnPoints()[1].m_uiCountdown = 3001;
	HostileSpawnPoints()[2].m_uiCountdown = 0;

	m_Logic.OnEnemyBaseAlarmTriggered(1, 1);
	EXPECT_EQ(PlayerStat(ePlayerStatAlarmsTriggered), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kAlarmsTripped), 1);
	ASSERT_EQ(m_Logic.GetBaseAlarms().size(), 1u);
	EXPECT_EQ(m_Logic.GetBaseAlarms()[0].m_uiBaseColumn, 1u);
	EXPECT_EQ(m_Logic.GetBaseAlarms()[0].m_uiBaseRow, 1u);
	EXPECT_EQ(m_Logic.GetBaseAlarms()[0].m_uiCountdown, 300u);
	EXPECT_NE(m_EntityManager.GetEntityPointer(ready), nullptr);
	EXPECT_EQ(m_EntityManager.GetEntityPointer(waiting), nullptr);
	EXPECT_EQ(m_EntityManager.GetEntityPointer(elsewhere), nullptr);
	EXPECT_EQ(m_EntityManager.GetEntities().size(), 1u);
	// Calling help starts the point's countdown anew at 3000 to 5000, while the point that was not
	// ready keeps its value.
	EXPECT_GE(m_Logic.GetHostileSpawnPoints()[0].m_uiCountdown, 3000u);
	EXPECT_LE(m_Logic.GetHostileSpawnPoints()[0].m_uiCountdown, 5000u);
	EXPECT_EQ(m_Logic.GetHostileSpawnPoints()[1].m_uiCountdown, 3001u);

	// A second trigger while the alarm lasts: not counted, the ticks restart,
	// and a spawn point that has become ready calls help.
	const_cast<std::vector<BaseAlarm>&>(m_Logic.GetBaseAlarms())[0].m_uiCountdown = 12;
	// Drops the second point under the limit of 3000, so this trigger can use it.
	HostileSpawnPoints()[1].m_uiCountdown = 2000;
	m_Logic.OnEnemyBaseAlarmTriggered(1, 1);
	EXPECT_EQ(PlayerStat(ePlayerStatAlarmsTriggered), 1u);
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kAlarmsTripped), 1);
	EXPECT_EQ(m_Logic.GetBaseAlarms().size(), 1u);
	EXPECT_EQ(m_Logic.GetBaseAlarms()[0].m_uiCountdown, 300u);
	EXPECT_NE(m_EntityManager.GetEntityPointer(waiting), nullptr);
	EXPECT_EQ(m_EntityManager.GetEntities().size(), 2u);

	// Once the alarm has run out it counts again.
	const_cast<std::vector<BaseAlarm>&>(m_Logic.GetBaseAlarms())[0].m_uiCountdown = 0;
	// The ended alarm is still in the list with a countdown of 0; it is started again and counted,
	// not added a second time.
	m_Logic.OnEnemyBaseAlarmTriggered(1, 1);
	EXPECT_EQ(PlayerStat(ePlayerStatAlarmsTriggered), 2u);
	EXPECT_EQ(m_Logic.GetBaseAlarms().size(), 1u);
}

// Every ready spawn point of the base calls one human unit of some kind.
TEST_F(NotificationsTest, AlarmReinforcementsComeFromEveryReadyPoint)
{
	// Columns 0 to 31 on row 10 fill the width of base (0, 0), so one alarm reaches all 32 points.
	for (uint32_t x = 0; x < 32; ++x)
		m_Logic.RegisterHostileSpawnPoint(At(x, 10));
	for (CountdownSite& site : HostileSpawnPoints())
		site.m_uiCountdown = 0;
	// The kind of each unit is drawn at random, so the seed makes the check for at least two kinds
	// repeatable.
	SRand(11);
	m_Logic.OnEnemyBaseAlarmTriggered(0, 0);
	std::map<std::string, uint32_t> kinds;
	for (uint32_t x = 0; x < 32; ++x)
	{
		const ICharacterEntity* pUnit = m_EntityManager.GetEntityPointer(At(x, 10));
		ASSERT_NE(pUnit, nullptr) << x;
		EXPECT_FALSE(pUnit->IsPlayerControlled());
		++kinds[pUnit->GetName()];
	}
	for (const auto& [name, count] : kinds)
		EXPECT_TRUE(name == "Trooper" || name == "Engineer" || name == "Heavy") << name;
	EXPECT_GE(kinds.size(), 2u);
	EXPECT_EQ(m_EntityManager.GetEntities().size(), 32u);
}

// With 1600 enemy units about, an alarm still counts but calls nobody.
TEST_F(NotificationsTest, CrowdedWorldCallsNoHelp)
{
	// Fills 1600 / 64 = 25 rows, 20 to 44, with one trooper a cell. Row 3 stays free, so the spawn
	// point below is not blocked by a unit.
	for (uint32_t i = 0; i < 1600; ++i)
		ASSERT_TRUE(m_EntityManager.SpawnHumanTrooper(At(i % 64, 20 + i / 64)));
	// A unit of the player raises the total to 1601 while the enemy count stays at 1600.
	Place<CNotifiedWorker>(At(0, 5));
	m_Logic.RegisterHostileSpawnPoint(At(3, 3));
	HostileSpawnPoints()[0].m_uiCountdown = 0;
	m_Logic.OnEnemyBaseAlarmTriggered(0, 0);
	EXPECT_EQ(PlayerStat(ePlayerStatAlarmsTriggered), 1u);
	EXPECT_EQ(m_EntityManager.GetEntityPointer(At(3, 3)), nullptr);
	// The countdown stays at 0, so the point is not used up and could still call help once there
	// is room.
	EXPECT_EQ(m_Logic.GetHostileSpawnPoints()[0].m_uiCountdown, 0u);
}
