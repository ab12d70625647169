/*
 * Pins down what BuildAtPosition returns and what it leaves in the world for terrain blocks,
 * objects, occupied spots and items that need a power core. As the cases show, 0 means placed, 2
 * means wait and 3 means refused. The table test makes a new world for each case, while the others
 * work in the fixture's world and either clean up between cases or build on what the previous step
 * left. The last test also follows the rules object's registries as one object replaces another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/units/support/EntityInvariants.h"
#include "tests/units/work/WorkTestSupport.h"

using namespace worktest;

namespace
{
// GoogleTest creates a new fixture for each test, so every test starts on untouched ground: 16 by
// 16 columns, 8 levels, surface at level 2.
class BuildAtPositionTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	// Has to stay declared after m_World, because members are initialised in declaration order.
	const uint32_t g = m_World.m_uGroundLevel;
	CEntityManager& Manager() { return m_World.m_EntityManager; }
	CWorldBlock* Block(const EntityPos& pos) { return m_World.m_WorldMap.GetBlock(pos); }
	// A unit or object on the surface is held at the ground cell, while a new terrain block goes
	// into the cell over it: for ground 5,5,2 that is 5,5,3.
	EntityPos Above(const EntityPos& pos) const { return EntityPos(pos.x, pos.y, pos.z + 1); }
};

// What the placement answers for each kind of spot, and what it leaves in
// the world. Each case starts from the flat ground of a fresh world.
struct PlacementCase
{
	const char* pszName;
	EStructureType structure;
	EntityPos pos;
	std::function<void(CUnitTestWorld&)> fnSetUp;
	uint32_t result;
	EBlockType type;      // at pos afterwards
	EWorldSprites sprite; // at pos afterwards
};
}

TEST_F(BuildAtPositionTest, PlacementRules)
{
	const EntityPos ground(5, 5, g);
	const EntityPos air(5, 5, g + 1);
	// Returns the setup step instead of running it. The position and type are captured by value,
	// because the step runs later, on the world made for its case.
	const auto setBlock = [](EntityPos pos, EBlockType type)
	{ return [pos, type](CUnitTestWorld& world) { world.SetBlock(pos.x, pos.y, pos.z, type); }; };
	const auto setSprite = [](EntityPos pos, EWorldSprites sprite)
	{ return [pos, sprite](CUnitTestWorld& world) { world.m_WorldMap.GetBlock(pos)->SetSprite(sprite); }; };
	const auto none = [](CUnitTestWorld&) {};
	// The positions differ by kind: blocks are aimed at the air cell and objects at the ground
	// cell, whose block type they leave as it was. A plant or grass on the ground therefore
	// refuses a block in the cell above. The two cases outside the world lie just past the edge,
	// at level 8 of levels 0 to 7 and at column 16 of columns 0 to 15.
	const PlacementCase kCases[] = {
		{"dirt into air", eStructureDirtBlock, air, none, 0, eBlockDirt, eSpriteNone},
		{"dirt into water", eStructureDirtBlock, air, setBlock(air, eBlockWater), 0, eBlockDirt, eSpriteNone},
		{"dirt into stone", eStructureDirtBlock, air, setBlock(air, eBlockStone), 3, eBlockStone, eSpriteNone},
		{"block over a plant", eStructureStoneBlock, air, setSprite(ground, eSpriteBiomassPlantStage1), 3, eBlockEmpty,
		 eSpriteNone},
		{"block over long grass", eStructureStoneBlock, air, setSprite(ground, eSpriteLongGrass1), 3, eBlockEmpty,
		 eSpriteNone},
		{"block outside the world", eStructureDirtBlock, EntityPos(5, 5, 8), none, 3, eBlockEmpty, eSpriteNone},
		{"unknown item places dirt", static_cast<EStructureType>(41), air, none, 0, eBlockDirt, eSpriteNone},
		{"glass", eStructureGlassBlock, air, none, 0, eBlockGlass, eSpriteNone},
		{"icestone", eStructureIcestoneBlock, air, none, 0, eBlockSnow, eSpriteNone},
		{"second structure block", eStructureStructureBlock2, air, none, 0, eBlockBase2, eSpriteNone},
		{"rare mineral block", eStructureRareMineralBlock, air, none, 0, eBlockPureRareMinerals, eSpriteNone},
		{"fence on ground", eStructureFence2, ground, none, 0, eBlockGrass, eSpriteRailing2},
		{"object under a block", eStructureFence1, ground, setBlock(air, eBlockDirt), 3, eBlockGrass, eSpriteNone},
		{"object under water", eStructureFence1, ground, setBlock(air, eBlockWater), 3, eBlockGrass, eSpriteNone},
		{"object outside the world", eStructureFence1, EntityPos(16, 5, g), none, 3, eBlockEmpty, eSpriteNone},
		{"console", eStructureConsole4, ground, none, 0, eBlockGrass, eSpriteControlTower1},
		{"last console", eStructureConsole9, ground, none, 0, eBlockGrass, eSpriteControlConsole3},
		{"object replaces grass", eStructureLiftPad, ground, setSprite(ground, eSpriteLongGrass2), 0, eBlockGrass,
		 eSpriteLift},
		{"mutation pad on ground", eStructureMutationPad, ground, none, 3, eBlockGrass, eSpriteNone},
		{"mutation pad on a core", eStructureMutationPad, ground, setBlock(ground, eBlockMiniPowerCore), 0,
		 eBlockMiniPowerCore, eSpriteMutationPad},
		{"sand silo on a core", eStructureSandSilo, ground, setBlock(ground, eBlockMiniPowerCore), 0,
		 eBlockMiniPowerCore, eSpriteSandSilo},
		{"time orb on ground", eStructureTimeOrb, ground, none, 3, eBlockGrass, eSpriteNone},
	};
	for (const PlacementCase& c : kCases)
	{
		SCOPED_TRACE(c.pszName);
		CUnitTestWorld world(16, 16);
		c.fnSetUp(world);
		EXPECT_EQ(world.m_EntityManager.BuildAtPosition(c.pos, c.structure), c.result);
		// The type and sprite columns are compared only when the map has a block at the position.
		if (const CWorldBlock* pBlock = world.m_WorldMap.GetBlock(c.pos))
		{
			EXPECT_EQ(pBlock->GetType(), c.type);
			EXPECT_EQ(pBlock->GetSprite(), c.sprite);
		}
	}
}

// Whoever stands on the block decides: the player's busy units make the build
// wait, anyone else refuses it.
TEST_F(BuildAtPositionTest, UnitsOnTheSpot)
{
	const EntityPos ground = m_World.Ground(5, 5);
	struct Case
	{
		const char* pszName;
		bool bHuman;
		bool bBusy;
		uint32_t result;
	} const kCases[] = {
		{"idle human", true, false, 3},
		{"busy human", true, true, 3},
		{"busy player unit", false, true, 2},
		{"idle player unit", false, false, 3},
	};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.pszName);
		// Keeps the unit beyond the branches, where only the common interface is needed; giving a
		// task needs the concrete test class.
		std::shared_ptr<ICharacterEntity> spUnit;
		if (c.bHuman)
		{
			auto spTrooper = PlaceWorkUnit<CWorkTestTrooper>(m_World, ground);
			if (c.bBusy)
				spTrooper->GiveTask();
			spUnit = spTrooper;
		}
		else
		{
			auto spWorker = PlaceWorkUnit<CWorkTestWorker>(m_World, ground);
			if (c.bBusy)
				spWorker->GiveTask();
			spUnit = spWorker;
		}
		// An object on its block, or a block over its head.
		EXPECT_EQ(Manager().BuildAtPosition(ground, eStructureFence1), c.result);
		EXPECT_EQ(Manager().BuildAtPosition(Above(ground), eStructureDirtBlock), c.result);
		// Waiting leaves the world just as unchanged as refusing does: no sprite on the ground and
		// no block above it.
		EXPECT_EQ(Block(ground)->GetSprite(), eSpriteNone);
		EXPECT_TRUE(Block(Above(ground))->IsEmpty());
		// The container entry and the manager's list entry are removed by separate calls, and both
		// have to go before the next case uses the same cell. The check that follows would report
		// either one left behind.
		Manager().GetEntityContainer().RemoveEntity(ground);
		Manager().RemoveEntity(ground, spUnit->IsPlayerControlled());
		EXPECT_EQ(CheckEntityInvariants(Manager()), "");
	}
}

// The rule on core: two event lines at the spot, the second with the item's
// kind, and nothing changes.
TEST_F(BuildAtPositionTest, ItemsThatNeedAPortableCore)
{
	// The surface here is grass, not a core, so each item in the table is refused.
	const EntityPos ground = m_World.Ground(5, 5);
	struct Case
	{
		EStructureType structure;
		const char* pszLine;
		uint32_t kind;
	} const kCases[] = {
		{eStructureTimeOrb, "Unit unable to build Time Orb here, must be placed", 2},
		{eStructureTransporterPad, "Unit unable to build long range transport pad here, must be placed", 2},
		{eStructureMutationPad, "Unit unable to build mutation pad here, must be placed", 3},
		{eStructureHealingTotem, "Unit unable to build healing totem here, must be placed", 3},
		{eStructureSensorPlatform, "Unit unable to build sensor platform here, must be placed", 2},
		{eStructureBiomassSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureDirtSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureSandSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureStoneSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureIceSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureMineralsSilo, "Unit unable to build silo here, must be placed", 3},
		{eStructureRareMineralsSilo, "Unit unable to build silo here, must be placed", 3},
	};
	// The recorder writes the kind, the position and then the text, so a first line starts with
	// "AddEventMessageAt 2", followed by the position and "Unit unable to build".
	const std::string at = " " + CCallRecorder::Pos(ground) + " ";
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(c.pszLine);
		// The whole log is compared below, so lines from the previous case have to go first.
		m_World.m_SFX.m_vecCalls.clear();
		EXPECT_EQ(Manager().BuildAtPosition(ground, c.structure), 3u);
		// Equality of the full vectors fixes the number and order of the messages too. The first
		// line has kind 2 for every item; the second has 2 or 3 depending on the item.
		EXPECT_EQ(m_World.m_SFX.m_vecCalls,
		          (std::vector<std::string>{"AddEventMessageAt 2" + at + c.pszLine,
		                                    FormatString("AddEventMessageAt %u", c.kind) + at +
		                                        "on portable power core block!"}));
		EXPECT_EQ(Block(ground)->GetSprite(), eSpriteNone);
	}
}

// Special objects are registered with the rules; an object that was on the
// block leaves the registry first.
TEST_F(BuildAtPositionTest, SpecialObjectsAreRegistered)
{
	CGameLogic& logic = m_World.m_GameLogic;
	const EntityPos a = m_World.Ground(3, 3), b = m_World.Ground(5, 3), c = m_World.Ground(7, 3);

	EXPECT_EQ(Manager().BuildAtPosition(a, eStructureTimedExplosive), 0u);
	// ASSERT, because front() on an empty container is undefined.
	ASSERT_EQ(logic.GetQueuedExplosions().size(), 1u);
	EXPECT_EQ(logic.GetQueuedExplosions().front().m_pos, a);
	EXPECT_EQ(Block(a)->GetSprite(), eSpriteTimedExplosive);
	EXPECT_EQ(Manager().BuildAtPosition(b, eStructureProximityExplosive), 0u);
	// The proximity explosive doesn't join the queue: the single entry is still the timed one.
	EXPECT_EQ(logic.GetQueuedExplosions().size(), 1u);

	EXPECT_EQ(Manager().BuildAtPosition(c, eStructureBiomassSeedPlant), 0u);
	EXPECT_EQ(logic.GetBiomassTrees().size(), 1u);

	// A mini power core, then a transport pad on it that replaces a healing
	// totem.
	const EntityPos core = Above(m_World.Ground(9, 9));
	// The core is a block, so it goes into the cell above the ground. The objects that follow are
	// built at the core's own cell and sit on that block.
	EXPECT_EQ(Manager().BuildAtPosition(core, eStructureMiniPowerCore), 0u);
	EXPECT_EQ(Block(core)->GetType(), eBlockMiniPowerCore);
	EXPECT_EQ(logic.GetPortablePowerCores(), std::vector<EntityPos>{core});
	EXPECT_EQ(Manager().BuildAtPosition(core, eStructureHealingTotem), 0u);
	EXPECT_EQ(logic.GetHealingTotems().size(), 1u);
	EXPECT_EQ(Manager().BuildAtPosition(core, eStructureTransporterPad), 0u);
	EXPECT_TRUE(logic.GetHealingTotems().empty());
	EXPECT_EQ(logic.GetLongRangeTransportPads(), std::vector<EntityPos>{core});
	// The chain continues on the same cell: the platform takes the pad's place, as the pad took
	// the totem's.
	EXPECT_EQ(Manager().BuildAtPosition(core, eStructureSensorPlatform), 0u);
	EXPECT_TRUE(logic.GetLongRangeTransportPads().empty());
	EXPECT_EQ(logic.GetSensorPlatforms(), std::vector<EntityPos>{core});

	const std::pair<EStructureType, EResourceType> kSilos[] = {
		{eStructureBiomassSilo, eResourceBiomass}, {eStructureDirtSilo, eResourceDirt},
		{eStructureSandSilo, eResourceSand},       {eStructureStoneSilo, eResourceStone},
		{eStructureIceSilo, eResourceIce},         {eStructureMineralsSilo, eResourceMinerals},
		{eStructureRareMineralsSilo, eResourceRareMinerals}};
	for (const auto& [structure, resource] : kSilos)
	{
		SCOPED_TRACE(resource);
		// Each silo is built on the cell of the one before it, and the first replaces the sensor
		// platform.
		EXPECT_EQ(Manager().BuildAtPosition(core, structure), 0u);
		// Checks all seven counts after each build. Once the ice silo stands, ice has 1 and the
		// other six have 0, which shows that the stone silo before it has left the registry.
		for (const auto& [other, otherResource] : kSilos)
			EXPECT_EQ(logic.GetSiloCount(otherResource), otherResource == resource ? 1u : 0u);
	}
	EXPECT_TRUE(logic.GetSensorPlatforms().empty());
}
