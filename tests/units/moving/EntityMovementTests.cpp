/*
 * Tries moves, reservations, looting, path requests and the choice of attack targets on a small
 * flat world with probe units. A test places units and blocks, calls the entity manager and then
 * checks the unit's position, the cells the container stores it at, the calls recorded by the
 * effects object and the text added to the log. The log is shared by the tests, so the fixture
 * notes its length at the start and reads on from there. A table of destinations drives the first
 * test, which builds a new world for each try.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/units/moving/MovingTestSupport.h"
#include "tests/units/support/EntityInvariants.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "world/GridGeometry.h"
#include "world/PlayStatistics.h"
#include "world/WorldMap.h"

namespace
{
class EntityMovementTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A static local is initialised once per process, so the folder is made at the first SetUp
		// and later tests keep adding to the same log.
		static const std::string s_folder = MakeScratchFolder("movement-log");
		(void)s_folder;
		m_uLogStart = ReadLogText().size();
	}
	std::string NewLog() const
	{
		const std::string log = ReadLogText();
		// The size check keeps substr from throwing, which it does when the start lies past the
		// end of the text.
		return log.size() > m_uLogStart ? log.substr(m_uLogStart) : std::string();
	}
	CEntityManager& Manager() { return m_World.m_EntityManager; }
	// GetBlockAt takes the level first; this helper takes it last, as EntityPos does.
	CWorldBlock* Block(uint32_t x, uint32_t y, uint32_t z) { return m_World.m_WorldMap.GetBlockAt(z, x, y); }

	CSteppingWorld m_World;
	// Members are initialised in the order they are declared, so m_World has to stay above this
	// line.
	const uint32_t g = m_World.m_uGroundLevel;
	size_t m_uLogStart = 0;
};

// Each value stands for a change to the world or to the target made in the switch of
// WhereAUnitMayGo; a new one needs a case there and a row in the table.
enum class EDestination
{
	eGround,
	eAir,
	eWaterGround,    // the block is water: still ground to stand on
	eCrate,
	eWaterAbove,
	eTopLevel,       // no cell above inside the world
	eOutside,
	eStandingUnit,
	eWalkingUnit,    // a unit in the middle of a step
	eCorpse,
};

// CanMoveTo has no water argument and so one expected answer, while MoveEntity has one for each
// value of its flag.
struct DestinationCase
{
	EDestination destination;
	bool bCanMoveTo;
	bool bMoveEntity;          // a plain move there, water not allowed
	bool bMoveEntityWater;     // the same with water allowed
};

// The one test of a place to send a unit, beside the move itself. MoveEntity
// does not move onto another unit at all; the order test lets a corpse or a
// walking unit stand in the way.
constexpr DestinationCase kDestinationCases[] = {
	{EDestination::eGround, true, true, true},
	{EDestination::eAir, false, false, false},
	{EDestination::eWaterGround, true, true, true},
	{EDestination::eCrate, false, false, false},
	{EDestination::eWaterAbove, false, false, true},
	{EDestination::eTopLevel, false, false, false},
	{EDestination::eOutside, false, false, false},
	{EDestination::eStandingUnit, false, false, false},
	{EDestination::eWalkingUnit, true, false, false},
	{EDestination::eCorpse, true, false, false},
};
}

TEST_F(EntityMovementTest, WhereAUnitMayGo)
{
	for (const DestinationCase& c : kDestinationCases)
	{
		for (bool bWater : {false, true})
		{
			// A new world for each try keeps a moved unit or a changed block from deciding the
			// next result.
			CSteppingWorld world(24, 24, 8, 2);
			auto spUnit = world.AddUnit(4, 8, true);
			// A position names the block a unit stands on, not the space it fills. The target lies
			// two columns from the unit, so MoveEntity is tried as a direct change of place and
			// not as a step to a neighbour.
			EntityPos target = world.Ground(6, 8);
			switch (c.destination)
			{
			case EDestination::eGround: break;
			// From ground level 2 this gives level 4, with no block there to stand on.
			case EDestination::eAir: target.z += 2; break;
			case EDestination::eWaterGround: world.SetBlock(6, 8, 2, eBlockWater); break;
			case EDestination::eCrate:
				world.m_WorldMap.GetBlockAt(2, 6, 8)->SetSprite(static_cast<EWorldSprites>(1));
				break;
			// Level 3 is the space the unit would fill when it stands on level 2, so here the
			// water flag decides; in eWaterGround the water replaces the ground block itself.
			case EDestination::eWaterAbove: world.SetBlock(6, 8, 3, eBlockWater); break;
			case EDestination::eTopLevel:
				// Level 7 is the highest of the 8. The stone gives the unit something to stand on,
				// which leaves the missing level above as the reason for the refusal.
				target.z = 7;
				world.SetBlock(6, 8, 7, eBlockStone);
				break;
			// The world is 24 columns wide, so x = 100 lies beyond its edge.
			case EDestination::eOutside: target.x = 100; break;
			case EDestination::eStandingUnit: world.AddUnit(6, 8, true); break;
			case EDestination::eWalkingUnit:
			{
				auto spWalker = world.AddUnit(6, 8, true);
				// The unit faces the way of its step before the step begins; eTaskInProgress
				// confirms that it is now between two cells.
				spWalker->m_uFacing = 2;
				ASSERT_EQ(spWalker->CalculateEntityMovementInfo(2, false, false), eTaskInProgress);
				break;
			}
			// Setting the health to 0 makes a corpse without running any death code, so the unit
			// stays stored at its cell.
			case EDestination::eCorpse: world.AddUnit(6, 8, false)->m_Stats.m_uiCurrentHealth = 0; break;
			}
			const int what = static_cast<int>(c.destination);
			EXPECT_EQ(world.m_EntityManager.CanMoveTo(target), c.bCanMoveTo) << what;
			const bool bMoved = world.m_EntityManager.MoveEntity(*spUnit->GetSharedPosition(), target, bWater);
			EXPECT_EQ(bMoved, bWater ? c.bMoveEntityWater : c.bMoveEntity) << what << " water " << bWater;
			EXPECT_EQ(spUnit->GetPosition(), bMoved ? target : world.Ground(4, 8));
			// One entry is expected after a success and a refusal alike: no old cell left behind
			// and no reservation of the target.
			EXPECT_EQ(world.CellsOf(*spUnit), std::vector<EntityPos>{spUnit->GetPosition()});
			EXPECT_EQ(CheckEntityInvariants(world.m_EntityManager), "") << what;
		}
	}
}

TEST_F(EntityMovementTest, ImpossibleMovesAreLogged)
{
	// Each bad call must both return false and write its own message, since the caller learns no
	// reason from the return value.
	auto spUnit = m_World.AddUnit(4, 8, true);
	EntityPos same = spUnit->GetPosition();
	EXPECT_FALSE(Manager().MoveEntity(same, same, false));
	EXPECT_NE(NewLog().find("MoveEntity failed because the passed source and destination positions were identical"),
	          std::string::npos);
	EntityPos nobody = m_World.Ground(10, 10);
	EXPECT_FALSE(Manager().MoveEntity(nobody, m_World.Ground(11, 10), false));
	EXPECT_NE(NewLog().find("MoveEntity failed because there was no entity in the source position"), std::string::npos);
	EXPECT_FALSE(Manager().ReservePosition(m_World.Ground(10, 10), m_World.Ground(11, 10)));
	EXPECT_NE(NewLog().find("Unable to reserve position as requested for unit as the source position is invalid"),
	          std::string::npos);
	// A failed move must leave the source position it was given as it was.
	EXPECT_EQ(nobody, m_World.Ground(10, 10));
}

// A reserved cell is the mover's own: its move there needs no second look at
// the ground and only drops the old cell. Anyone else asking for the cell is
// refused without a word.
TEST_F(EntityMovementTest, AReservationHoldsTheCellForItsUnit)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spOther = m_World.AddUnit(6, 8, true);
	ASSERT_TRUE(Manager().ReservePosition(m_World.Ground(4, 8), m_World.Ground(5, 8)));
	// A reservation stores the unit at its old and its new cell at once, until the move drops the
	// old one.
	EXPECT_EQ(m_World.CellsOf(*spUnit), (std::vector<EntityPos>{m_World.Ground(4, 8), m_World.Ground(5, 8)}));
	EXPECT_FALSE(Manager().ReservePosition(m_World.Ground(6, 8), m_World.Ground(5, 8)));
	EXPECT_FALSE(Manager().MoveEntity(*spOther->GetSharedPosition(), m_World.Ground(5, 8), false));
	EXPECT_EQ(NewLog(), "");

	// The water comes after the reservation. A plain move without the water flag would be refused
	// here, as the eWaterAbove row shows, so success proves that the reservation is what counts.
	m_World.SetBlock(5, 8, g + 1, eBlockWater);
	EXPECT_TRUE(Manager().MoveEntity(*spUnit->GetSharedPosition(), m_World.Ground(5, 8), false));
	EXPECT_EQ(m_World.CellsOf(*spUnit), std::vector<EntityPos>{m_World.Ground(5, 8)});
	EXPECT_EQ(CheckEntityInvariants(Manager()), "");
}

// A corpse in the way is looted by the unit reserving its cell and is gone
// from the container and both lists before the mover is stored there.
TEST_F(EntityMovementTest, ReservingACorpsesCellLootsAndRemovesIt)
{
	CRecordingStatistics statistics;
	auto spUnit = m_World.AddUnit(4, 8, true, "Looter");
	auto spCorpse = m_World.AddUnit(5, 8, true, "Corpse");
	spCorpse->m_Stats.m_uiCurrentHealth = 0;
	spCorpse->m_CorpseYield[eResourceBiomass] = 40;
	spCorpse->m_CorpseYield[eResourceDirt] = 3;
	// Recovery is a percentage of the corpse's biomass: 25 percent of 40 gives 10. The other
	// resources do not depend on it, so the 3 dirt arrive whole.
	spUnit->m_Stats.m_uiLevelBioRecovery = 25;
	ASSERT_TRUE(Manager().ReservePosition(m_World.Ground(4, 8), m_World.Ground(5, 8)));
	EXPECT_EQ(spUnit->m_uCollectCalls, 1u);
	EXPECT_EQ(spUnit->m_Collected[eResourceBiomass], 10u);
	EXPECT_EQ(spUnit->m_Collected[eResourceDirt], 3u);
	EXPECT_EQ(statistics.Get(PlayStatistic::kCorpsesLooted), 1);
	EXPECT_EQ(Manager().GetEntities().size(), 1u);
	EXPECT_EQ(Manager().GetPlayerEntities().size(), 1u);
	EXPECT_TRUE(m_World.CellsOf(*spCorpse).empty());
	// The effects object records a call as one line of text, so counting the full line checks the
	// arguments and the cell together. Debris appears one level above the corpse's cell and the
	// yield one level above the looter's.
	EXPECT_EQ(m_World.m_SFX.Count("PlaySoundEffect 7 " + CellText(m_World.Ground(4, 8))), 1u);
	EXPECT_EQ(m_World.m_SFX.Count("CreateDebrisParticles " + CellText(EntityPos(5, 8, g + 1))), 1u);
	EXPECT_EQ(m_World.m_SFX.Count("CreateYieldParticles " + CellText(EntityPos(4, 8, g + 1))), 1u);
}

TEST_F(EntityMovementTest, OnlyTheLivingLootTheDead)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spOther = m_World.AddUnit(5, 8, false);
	// The null corpse and the living one are refused with different messages, and neither call may
	// get as far as CollectResources.
	EXPECT_FALSE(Manager().LootCorpse(spUnit, nullptr));
	EXPECT_NE(NewLog().find("Unable to loot corpse, passed entities are invalid!"), std::string::npos);
	EXPECT_FALSE(Manager().LootCorpse(spUnit, spOther));
	EXPECT_NE(NewLog().find("Unable to loot corpse, either the 'dead' entity isn't dead or harvesting entity is!"),
	          std::string::npos);
	EXPECT_EQ(spUnit->m_uCollectCalls, 0u);
}

TEST_F(EntityMovementTest, BiomassFollowsTheLootersRecovery)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spCorpse = m_World.AddUnit(5, 8, false);
	spCorpse->m_Stats.m_uiCurrentHealth = 0;
	spCorpse->m_CorpseYield[eResourceBiomass] = 7;
	spCorpse->m_CorpseYield[eResourceStone] = 2;
	// 50 percent of 7 is 3.5 and is cut to 3, while the stone stays at 2 whatever the recovery.
	// The corpse can be looted repeatedly because LootCorpse leaves it in place and the probe
	// hands out the same yield again; m_Collected holds the last loot, not a sum.
	for (const auto& [recovery, biomass] : {std::pair<uint32_t, uint32_t>{0, 0}, {50, 3}, {100, 7}})
	{
		spUnit->m_Stats.m_uiLevelBioRecovery = recovery;
		ASSERT_TRUE(Manager().LootCorpse(spUnit, spCorpse));
		EXPECT_EQ(spUnit->m_Collected[eResourceBiomass], biomass);
		EXPECT_EQ(spUnit->m_Collected[eResourceStone], 2u);
	}
}

// A player unit takes a corpse's weapon into the store one time in two for a
// light weapon; an unarmed corpse has nothing to give, however often it is
// looted.
TEST_F(EntityMovementTest, LootedWeaponsGoToTheStoreButNeverUnarmedOnes)
{
	CRecordingStatistics statistics;
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spCorpse = m_World.AddUnit(5, 8, false);
	spCorpse->m_Stats.m_uiCurrentHealth = 0;
	// A probe is armed when it is built, so its weapon has to be cleared to make an unarmed
	// corpse.
	spCorpse->m_Weapon = WeaponTypeDefinition{};
	// A fixed seed makes the chances below fall the same way on each run.
	SRand(7);
	for (int i = 0; i < 30; ++i)
		ASSERT_TRUE(Manager().LootCorpse(spUnit, spCorpse));
	EXPECT_TRUE(m_World.m_PlayerTeam.GetEquipmentStore().empty());
	EXPECT_EQ(statistics.Get(PlayStatistic::kWeaponsLooted), 0);
	EXPECT_TRUE(spUnit->m_lstFloatingTexts.empty());

	ASSERT_TRUE(spCorpse->SetWeapon(eWeaponHumanBlasterPistol));
	// A successful take leaves the corpse unarmed, which ends the loop. At one chance in two, 40
	// misses in a row happen about once in 10^12 tries.
	for (int i = 0; i < 40 && spCorpse->GetWeapon().m_eType != eWeaponUnarmed; ++i)
		ASSERT_TRUE(Manager().LootCorpse(spUnit, spCorpse));
	ASSERT_EQ(spCorpse->GetWeapon().m_eType, eWeaponUnarmed) << "a one-in-two chance missed 40 times";
	EXPECT_EQ(m_World.m_PlayerTeam.GetEquipmentCount(eWeaponHumanBlasterPistol), 1u);
	EXPECT_EQ(m_World.m_PlayerTeam.GetEquipmentStore().size(), 1u);
	// The team's own counter and the play statistics are separate records, and one looted weapon
	// must raise both by one.
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatWeaponsLooted], 1u);
	EXPECT_EQ(statistics.Get(PlayStatistic::kWeaponsLooted), 1);
	// The icon and the empty line below it.
	ASSERT_EQ(spUnit->m_lstFloatingTexts.size(), 2u);
	EXPECT_EQ(spUnit->m_lstFloatingTexts.back().m_eIconWeapon, eWeaponHumanBlasterPistol);
	EXPECT_EQ(spUnit->m_lstFloatingTexts.back().m_strText, "");
}

// A human takes up an alien weapon it can carry and that is no lighter than
// its own; never an unarmed alien's nothing, never a human corpse's weapon.
TEST_F(EntityMovementTest, HumansPickUpAlienWeapons)
{
	auto spHuman = m_World.AddUnit(4, 8, false);
	auto spAlien = m_World.AddUnit(5, 8, true);
	auto spHumanCorpse = m_World.AddUnit(6, 8, false);
	spAlien->m_Stats.m_uiCurrentHealth = 0;
	spHumanCorpse->m_Stats.m_uiCurrentHealth = 0;
	ASSERT_TRUE(spHumanCorpse->SetWeapon(eWeaponHumanBlasterAutoPistol));

	spAlien->m_Weapon = WeaponTypeDefinition{};
	for (int i = 0; i < 30; ++i)
	{
		// Thirty rounds give a wrong pick-up that depends on chance many occasions to show itself.
		ASSERT_TRUE(Manager().LootCorpse(spHuman, spAlien));
		ASSERT_TRUE(Manager().LootCorpse(spHuman, spHumanCorpse));
	}
	// This is the pistol the probe was built with, so neither corpse has given the human anything.
	EXPECT_EQ(spHuman->GetWeapon().m_eType, eWeaponBlasterPistol);
	EXPECT_TRUE(spHuman->m_lstFloatingTexts.empty());

	ASSERT_TRUE(spAlien->SetWeapon(eWeaponBlasterScatterPistol));
	for (int i = 0; i < 40 && spAlien->GetWeapon().m_eType != eWeaponUnarmed; ++i)
		ASSERT_TRUE(Manager().LootCorpse(spHuman, spAlien));
	EXPECT_EQ(spHuman->GetWeapon().m_eType, eWeaponBlasterScatterPistol);
	EXPECT_EQ(spAlien->GetWeapon().m_eType, eWeaponUnarmed);
	// What a human loots must not end up in the player's store.
	EXPECT_TRUE(m_World.m_PlayerTeam.GetEquipmentStore().empty());
}

// Human alarm sensors tell the rules object once per running alarm; the
// event line and the alarm sound go with it.
TEST_F(EntityMovementTest, ASensorStepTripsTheBaseAlarm)
{
	// The sensor is the sprite of the ground block itself, so it has to be in place before the
	// unit is moved onto that block.
	Block(6, 8, g)->SetSprite(eSpriteHumanAlarmSensor1);
	auto spUnit = m_World.AddUnit(5, 8, true);
	ASSERT_TRUE(Manager().MoveEntity(*spUnit->GetSharedPosition(), m_World.Ground(6, 8), false));
	EXPECT_EQ(m_World.m_SFX.Count("AddEventMessageAt 3 " + CellText(m_World.Ground(6, 8)) +
	                              " Enemy base alarm triggered!"),
	          1u);
	EXPECT_EQ(m_World.m_SFX.Count("PlaySoundEffect 6 " + CellText(m_World.Ground(6, 8))), 1u);
}

TEST_F(EntityMovementTest, ReachingTheBottomOfTheWorldIsNoted)
{
	CRecordingStatistics statistics;
	// The unit is stored on level 1 first; then that block is emptied and level 0 turned to stone,
	// which leaves CheckFall a drop of one level to the lowest level there is.
	auto spUnit = m_World.AddUnitAt(EntityPos(6, 8, 1), true);
	m_World.SetBlock(6, 8, 1, eBlockEmpty);
	m_World.SetBlock(6, 8, 0, eBlockStone);
	spUnit->CheckFall();
	EXPECT_EQ(spUnit->GetPosition(), EntityPos(6, 8, 0));
	EXPECT_EQ(statistics.Get(PlayStatistic::kReachedBottomOfTheWorld), 1);
}

// Each refusal leaves the unit's queue as it was.
TEST_F(EntityMovementTest, PathRequestsRefuseWithoutTouchingTheQueue)
{
	// On the even row 8 the diagonal neighbours lie in columns x - 1 and x, so for this unit they
	// are columns 3 and 4 of rows 7 and 9.
	auto spUnit = m_World.AddUnit(4, 8, true);
	m_World.AddUnit(9, 9, true);
	// Friends standing still on every diagonal neighbour: nowhere to step off.
	for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{3, 7}, {4, 7}, {3, 9}, {4, 9}})
		m_World.AddUnit(x, y, true);
	// The scan task is a marker: a request that cleared or extended the queue would show in the
	// checks at the end.
	spUnit->AddTask(MakeQueueTask(eActionScan));
	// The pillar's top can be stood on but not walked to, so a path to it has to fail for want of
	// a route.
	const EntityPos goal = m_World.RaisePillar(7, 7, 6);
	EXPECT_FALSE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), goal, true, true));
	EXPECT_NE(NewLog().find("Unable to process pathfinding request for both mining and build at end point!"),
	          std::string::npos);
	EXPECT_FALSE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), goal, false, true))
		<< "no building order";
	EXPECT_FALSE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), m_World.Ground(9, 9), false,
	                                                 false))
		<< "a unit stands there";
	EXPECT_FALSE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), EntityPos(7, 7, 6), true,
	                                                 false))
		<< "air cannot be mined";
	// The unit is asked to mine where it stands, which would need a neighbouring cell to work
	// from, and the four friends hold those.
	EXPECT_FALSE(Manager().ProcessPathfindingRequest(*spUnit, spUnit->GetPosition(), spUnit->GetPosition(), true,
	                                                 false))
		<< "no free cell to step off to";
	EXPECT_FALSE(Manager().PathfindToLocation(*spUnit, spUnit->GetPosition(), goal));
	ASSERT_EQ(spUnit->m_lstTasks.size(), 1u);
	EXPECT_EQ(spUnit->m_lstTasks.front().action, eActionScan);
}

TEST_F(EntityMovementTest, UnderminingIsForHumansOnly)
{
	auto spPlayer = m_World.AddUnit(4, 8, true);
	auto spHuman = m_World.AddUnit(6, 8, false);
	// The return value and the probe's call counter are checked together, so a refused request
	// that still handed out mining targets would be noticed.
	EXPECT_FALSE(Manager().PathfindToLocationUsingUndermine(*spPlayer, spPlayer->GetPosition(), m_World.Ground(9, 9)));
	EXPECT_NE(NewLog().find("PathfindToLocationUsingUndermine called by non-AI controlled entity!"), std::string::npos);
	EXPECT_EQ(spPlayer->m_uAddMiningCalls, 0u);
	EXPECT_TRUE(Manager().PathfindToLocationUsingUndermine(*spHuman, spHuman->GetPosition(), m_World.Ground(9, 9)));
	EXPECT_EQ(spHuman->m_uAddMiningCalls, 1u);
}

TEST_F(EntityMovementTest, TheAttackOrderNeedsUnitsAtBothEnds)
{
	auto spUnit = m_World.AddUnit(4, 8, true);
	auto spEnemy = m_World.AddUnit(6, 8, false);
	// First the attacker's cell is empty, then the target's. The counter has to stay at 0 until
	// both cells hold a unit.
	Manager().SetEntityTarget(m_World.Ground(1, 1), spEnemy->GetPosition());
	EXPECT_NE(NewLog().find("SetEntityTarget supplied a source target position (rTargettingEntity) which doesn't "
	                        "contain an entity"),
	          std::string::npos);
	Manager().SetEntityTarget(spUnit->GetPosition(), m_World.Ground(1, 1));
	EXPECT_NE(NewLog().find("SetEntityTarget to a location without a valid entity"), std::string::npos);
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 0u);
	Manager().SetEntityTarget(spUnit->GetPosition(), spEnemy->GetPosition());
	EXPECT_EQ(spUnit->m_uSetAttackTargetCalls, 1u);
	// With no hook set, the probe stores the target it is given, so it can be compared here.
	EXPECT_EQ(spUnit->m_spAttackTarget, spEnemy);
}

// The player's own core wins whenever it lies within twice the range, even
// with a portable core nearer.
TEST_F(EntityMovementTest, AHumanPicksThePowerCoreToAttack)
{
	const EntityPos core = m_World.Ground(10, 10);
	const EntityPos portable = m_World.Ground(5, 10);
	m_World.m_GameLogic.RegisterPlayerPowerCore(core);
	m_World.m_GameLogic.RegisterPortablePowerCore(portable);
	const EntityPos from = m_World.Ground(4, 10);
	const uint32_t toCore = GetGridDistance(core, from, false).m_uiDistance;
	// The second search uses range 1, which reaches the core up to distance 2; the core has to be
	// farther off for the portable one to be chosen.
	ASSERT_GT(toCore, 2u);

	// Rounding up makes twice the range cover the distance: for 7 it gives 4, and twice that is 8,
	// where a plain half of 3 would reach just 6.
	const uint32_t coreRange = (toCore + 1) / 2;
	PowerCoreTarget target = Manager().FindPowerCoreTarget(from, coreRange);
	EXPECT_TRUE(target.bFound);
	EXPECT_EQ(target.position, core);

	target = Manager().FindPowerCoreTarget(from, 1);
	EXPECT_TRUE(target.bFound);
	EXPECT_EQ(target.position, portable);

	// Neither core is in reach from this corner, and the returned position must then be an invalid
	// one.
	target = Manager().FindPowerCoreTarget(m_World.Ground(22, 22), 1);
	EXPECT_FALSE(target.bFound);
	EXPECT_FALSE(IsValidEntityPos(target.position));
}

// EXPECT_EXIT runs the block in a child process, so ending the program there does not end the test
// run; the exit code and the error text are both checked. The world is built inside the block and
// has no power core registered.
TEST(EntityMovementDeathTest, AGameWithoutAPowerCoreCannotBeAttacked)
{
	EXPECT_EXIT(
		{
			CSteppingWorld world;
			world.m_EntityManager.FindPowerCoreTarget(world.Ground(1, 1), 3);
		},
		::testing::ExitedWithCode(3), "GetPlayerPowerCorePos called but m_lstPlayerPowerCores was empty!");
}
