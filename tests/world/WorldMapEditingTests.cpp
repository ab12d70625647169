/*
 * Edits blocks through the map and checks what follows: notifications to the rules, effects,
 * queued water, sky and lamp light. Recording fakes log each call as text, so tests can compare
 * exact lists and thereby also notice calls that should not happen. Setup often writes straight
 * into cells, which triggers none of these consequences, and logs are cleared just before the edit
 * under test. The lighting tests compare an edited map with one built in the final shape from the
 * start.
 */
#include <gtest/gtest.h>

#include "fakes/RecordingNotifications.h"
#include "fakes/RecordingSFX.h"
#include "world/WorldMap.h"

namespace
{
	// A small world: unbreakable floor, dirt up to level 2, air above.
	struct EditingWorld
	{
		// The order of these members matters: they are constructed from top to bottom, and the map
		// is given the address of the rules, the effects that of the map. Destruction runs the
		// other way round.
		CRecordingNotifications rules;
		CWorldMap world{&rules};
		CRecordingSFX sfx{&world};

		EditingWorld()
		{
			world.SetEffects(&sfx);
			world.AllocateWorld(5, 12, 24);
			for (uint32_t level = 0; level <= 2; ++level)
				for (uint32_t x = 0; x < 12; ++x)
					for (uint32_t y = 0; y < 24; ++y)
						world.GetBlockAt(level, x, y)->SetType(level == 0 ? eBlockUnbreakableStone : eBlockDirt);
			// The types were written straight into the cells, so the sky values are worked out
			// once the terrain is complete.
			world.RecalculateLighting();
		}
	};
}

TEST(BlockEditing, MiningUnbreakableStoneFlashesAndSoundsButNeverBreaks)
{
	EditingWorld w;
	for (int i = 0; i < 30; ++i)
		EXPECT_FALSE(w.world.MineBlock(0, 3, 3, 100));
	// Thirty hits of 100 leave the integrity untouched, so no amount of mining adds up to a break,
	// while each hit still gives its flash and sound.
	EXPECT_EQ(w.world.GetBlockAt(0, 3, 3)->GetIntegrity(), 100u);
	EXPECT_TRUE(w.world.GetBlockAt(0, 3, 3)->IsMiningFlash());
	EXPECT_EQ(w.sfx.Count("FlashMinedBlock 3,3,0"), 30u);
	EXPECT_EQ(w.sfx.Count("PlaySoundEffect 9 3,3,0"), 30u);
}

TEST(BlockEditing, MiningScalesDamageAndBreaksWithEveryConsequence)
{
	EditingWorld w;
	// Dirt takes 60 % of a hit: 10 damage takes 6 points.
	EXPECT_FALSE(w.world.MineBlock(2, 4, 6, 10));
	EXPECT_EQ(w.world.GetBlockAt(2, 4, 6)->GetIntegrity(), 94u);
	// Both logs are emptied so that the checks below see only what the breaking hit causes.
	w.rules.m_vecCalls.clear();
	w.sfx.m_vecCalls.clear();
	// At 60 % the 200 damage takes 120 points, more than the 94 left, so the dirt breaks.
	EXPECT_TRUE(w.world.MineBlock(2, 4, 6, 200));
	EXPECT_TRUE(w.world.GetBlockAt(2, 4, 6)->IsEmpty());
	// The emptied cell goes back to full integrity, so a block put there later does not inherit
	// the damage.
	EXPECT_EQ(w.world.GetBlockAt(2, 4, 6)->GetIntegrity(), 100u);
	EXPECT_EQ(w.rules.m_vecCalls, std::vector<std::string>{"OnBlockRemovedUnderUnit 4,6,2"});
	EXPECT_EQ(w.sfx.Count("PlayBlockDestroyedEffectAt 4,6,2"), 1u);
	// The block below is now open to the sky.
	EXPECT_TRUE(w.world.GetBlockAt(1, 4, 6)->IsOpenToSky());
	// Mining an empty cell or outside the world reports the block gone.
	EXPECT_TRUE(w.world.MineBlock(2, 4, 6, 10));
	EXPECT_TRUE(w.world.MineBlock(2, 40, 6, 10));
}

TEST(BlockEditing, MiningWithoutEffectsSkipsFlashAndSound)
{
	CRecordingNotifications rules;
	CWorldMap world(&rules);
	world.AllocateWorld(2, 2, 2);
	world.GetBlockAt(1, 0, 0)->SetType(eBlockSand);
	// No effects object is set on this map. The block still breaks, but the flash mark checked
	// next stays off.
	EXPECT_TRUE(world.MineBlock(1, 0, 0, 500));
	EXPECT_FALSE(world.GetBlockAt(1, 0, 0)->IsMiningFlash());
	EXPECT_TRUE(world.GetBlockAt(1, 0, 0)->IsEmpty());
}

TEST(BlockEditing, DestroyingAnAlarmSensorRaisesItsBasesAlarm)
{
	CRecordingNotifications rules;
	CWorldMap world(&rules);
	world.AllocateWorld(3, 80, 140);
	world.GetBlockAt(1, 70, 130)->SetType(eBlockHumanBase);
	world.GetBlockAt(1, 70, 130)->SetSprite(eSpriteHumanAlarmSensor1);
	EXPECT_TRUE(world.DestroyBlockAt(1, 70, 130, false));
	// The alarm is reported for the pair 2,2, whereas the sensor is reported by its own cell,
	// 70,130,1. A cell far from the origin keeps the pair from being zero, which would hide a
	// mistake in working it out.
	EXPECT_EQ(rules.Count("OnEnemyBaseAlarmTriggered 2,2"), 1u);
	EXPECT_EQ(rules.Count("OnHumanSensorPlatformDestroyed 70,130,1"), 1u);
	EXPECT_EQ(world.GetBlockAt(1, 70, 130)->GetSprite(), eSpriteNone);
}

// Whatever the block type, a special object on a destroyed block is reported
// gone: the registry must not keep a silo, spawn point or tree that no longer
// exists.
TEST(BlockEditing, DestroyingABlockReportsEverySpecialSpriteOnIt)
{
	struct Case { EBlockType type; EWorldSprites sprite; std::vector<std::string> calls; };
	// Where type and sprite both matter, as with the portable power core carrying a sensor
	// platform, the type is reported first. The last row expects silence: a plain light is no
	// special object.
	const Case cases[] = {
		{eBlockDirt, eSpriteBiomassTree, {"OnBiomassTreeDestroyed 3,5,1"}},
		{eBlockStone, eSpriteHealingTotem, {"OnHealingTotemDestroyed 3,5,1"}},
		{eBlockBase, eSpriteEnemySpawnPoint, {"OnSpawnPointDestroyed hostile 3,5,1"}},
		{eBlockBase, eSpriteSpawnPoint, {"OnSpawnPointDestroyed friendly 3,5,1"}},
		{eBlockBase, eSpriteTransportPad, {"OnLongRangeTransportPadDestroyed 3,5,1"}},
		{eBlockBase, eSpriteSensorPlatform, {"OnSensorPlatformDestroyed 3,5,1"}},
		{eBlockBase, eSpriteBiomassSilo, {"OnBiomassVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteDirtSilo, {"OnDirtVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteSandSilo, {"OnSandVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteStoneSilo, {"OnStoneVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteSnowSilo, {"OnSnowVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteMineralsSilo, {"OnMineralsVatDestroyed 3,5,1"}},
		{eBlockBase, eSpriteRareMineralsSilo, {"OnRareMineralsVatDestroyed 3,5,1"}},
		{eBlockMiniPowerCore, eSpriteSensorPlatform, {"OnPortablePowerCoreDestroyed 3,5,1", "OnSensorPlatformDestroyed 3,5,1"}},
		{eBlockEnemyControlCore, eSpriteNone, {"OnEnemyControlPointDestroyed 3,5,1"}},
		{eBlockEnemyAlarmCore, eSpriteTree1, {"OnEnemyAlarmPointDestroyed 3,5,1"}},
		{eBlockDirt, eSpriteHumanLight, {}},
	};
	for (const Case& c : cases)
	{
		CRecordingNotifications rules;
		CWorldMap world(&rules);
		world.AllocateWorld(3, 8, 12);
		world.GetBlockAt(1, 3, 5)->SetType(c.type);
		// Set through the map and not on the cell, so that a glowing sprite really spreads its
		// light and destruction has something to withdraw.
		world.SetBlockSprite(EntityPos(3, 5, 1), c.sprite, true);
		// Drops whatever setting the sprite may have logged; only the destruction is compared.
		rules.m_vecCalls.clear();
		EXPECT_TRUE(world.DestroyBlockAt(1, 3, 5, true));
		EXPECT_EQ(rules.m_vecCalls, c.calls) << c.type << " " << c.sprite;
		EXPECT_EQ(world.GetBlockAt(1, 3, 5)->GetSprite(), eSpriteNone);
		// The whole map is scanned because light reaches cells beyond the one destroyed.
		for (uint64_t i = 0; i < world.GetCellCount(); ++i)
			ASSERT_EQ(world.GetCells()[i].GetLampLight(), 0u) << "light left behind by sprite " << c.sprite;
	}
}

TEST(BlockEditing, WithoutAListenerSpecialBlocksGoQuietly)
{
	// Built without a listener, so each path below that would report a special object has nobody
	// to tell and must still finish its work on the cell.
	CWorldMap world;
	world.AllocateWorld(3, 8, 12);
	world.GetBlockAt(1, 3, 5)->SetType(eBlockMiniPowerCore);
	world.GetBlockAt(1, 3, 5)->SetSprite(eSpriteBiomassSilo);
	EXPECT_TRUE(world.DestroyBlockAt(1, 3, 5, true));
	world.GetBlockAt(1, 3, 6)->SetSprite(eSpriteSpawnPoint);
	world.DeregisterSpecialBlock(world.GetBlockAt(1, 3, 6), EntityPos(3, 6, 1), true);
	EXPECT_EQ(world.GetBlockAt(1, 3, 6)->GetSprite(), eSpriteNone); // 59 has no destroyed form
	world.SetBlockSprite(EntityPos(3, 7, 1), eSpriteSensorPlatform, false);
	// Replacing the sensor platform goes through the same reporting path as destroying it, here
	// again with no listener.
	world.SetBlockSprite(EntityPos(3, 7, 1), eSpriteTree1, false);
	EXPECT_EQ(world.GetBlockAt(1, 3, 7)->GetSprite(), eSpriteTree1);
	world.GetBlockAt(1, 3, 7)->SetType(eBlockDirt);
	EXPECT_TRUE(world.DamageBlock(world.GetBlockAt(1, 3, 7), 1000, EntityPos(3, 7, 1)));
	EXPECT_TRUE(world.GetBlockAt(1, 3, 7)->IsEmpty());
}

TEST(BlockEditing, DestroyBlockAtRefusesEmptyAndMissingBlocks)
{
	EditingWorld w;
	// Level 3 is air. False means that there was nothing to destroy, unlike MineBlock, which
	// answers true for an empty or missing cell.
	EXPECT_FALSE(w.world.DestroyBlockAt(3, 1, 1, true));
	EXPECT_FALSE(w.world.DestroyBlockAt(1, 100, 1, true));
	EXPECT_FALSE(w.world.DestroyBlock(nullptr, EntityPos(1, 1, 1), true));
}

TEST(BlockEditing, SetBlockSpriteReportsTheSiloItReplaces)
{
	EditingWorld w;
	w.world.SetBlockSprite(EntityPos(2, 2, 2), eSpriteMineralsSilo, false);
	w.rules.m_vecCalls.clear();
	w.world.SetBlockSprite(EntityPos(2, 2, 2), eSpriteTree2, true);
	// Only the loss of the old silo is reported; the new tree causes no call.
	EXPECT_EQ(w.rules.m_vecCalls, std::vector<std::string>{"OnMineralsVatDestroyed 2,2,2"});
	EXPECT_EQ(w.world.GetBlockAt(2, 2, 2)->GetSprite(), eSpriteTree2);
}

TEST(BlockEditing, DeregisteringToTheDestroyedFormWithdrawsTheLight)
{
	EditingWorld w;
	const EntityPos pos(6, 12, 2);
	w.world.SetBlockSprite(pos, eSpriteBiomassSilo, true);
	// The silo lights its own cell and the one above it by 2. Both must fall back to 0 once it is
	// turned into remains, or a dead silo would go on glowing.
	EXPECT_EQ(w.world.GetBlockAt(2, 6, 12)->GetLampLight(), 2u);
	EXPECT_EQ(w.world.GetBlockAt(3, 6, 12)->GetLampLight(), 2u);
	// The last argument asks for the destroyed form, so the cell keeps a sprite, the silo remains,
	// instead of being emptied.
	w.world.DeregisterSpecialBlock(w.world.GetBlock(pos), pos, true);
	EXPECT_EQ(w.world.GetBlockAt(2, 6, 12)->GetSprite(), eSpriteSiloRemains);
	EXPECT_EQ(w.world.GetBlockAt(2, 6, 12)->GetLampLight(), 0u);
	EXPECT_EQ(w.world.GetBlockAt(3, 6, 12)->GetLampLight(), 0u);
	EXPECT_EQ(w.rules.Count("OnBiomassVatDestroyed 6,12,2"), 1u);
}

TEST(BlockEditing, SwitchingOffBasePointsChangesSpriteAndLight)
{
	EditingWorld w;
	const EntityPos sensor(3, 4, 2), spawn(8, 16, 2);
	w.world.SetBlockSprite(sensor, eSpriteHumanAlarmSensor2, true);
	w.world.SetBlockSprite(spawn, eSpriteEnemySpawnPoint, true);
	w.world.DisableHumanSensorPoint(sensor);
	w.world.DisableHumanSpawnPoint(spawn);
	// The sensor changes to the disabled sprite with the same number, so its look is kept.
	EXPECT_EQ(w.world.GetBlock(sensor)->GetSprite(), eSpriteHumanAlarmSensorDisabled2);
	EXPECT_EQ(w.world.GetBlock(spawn)->GetSprite(), eSpriteDisabledSpawnPoint);
	for (uint64_t i = 0; i < w.world.GetCellCount(); ++i)
		ASSERT_EQ(w.world.GetCells()[i].GetLampLight(), 0u);
	// A second switch-off finds nothing to switch and changes nothing.
	w.world.DisableHumanSensorPoint(sensor);
	w.world.DisableHumanSpawnPoint(spawn);
	EXPECT_EQ(w.world.GetBlock(spawn)->GetSprite(), eSpriteDisabledSpawnPoint);
	// The log was not cleared in this test, so neither placing the sprites nor switching them off,
	// even twice, reports anything.
	EXPECT_TRUE(w.rules.m_vecCalls.empty());
}

TEST(BlockEditing, PlacingWaterQueuesItAndPlacingKeepsTheSprite)
{
	EditingWorld w;
	w.world.GetBlockAt(2, 5, 5)->SetSprite(eSpriteStones1);
	// Worn down first, so that the 100 expected below can only come from PlaceBlock.
	w.world.GetBlockAt(2, 5, 5)->SetIntegrity(3);
	w.world.PlaceBlock(eBlockStone, 2, 5, 5);
	EXPECT_EQ(w.world.GetBlockAt(2, 5, 5)->GetType(), eBlockStone);
	EXPECT_EQ(w.world.GetBlockAt(2, 5, 5)->GetSprite(), eSpriteStones1);
	EXPECT_EQ(w.world.GetBlockAt(2, 5, 5)->GetIntegrity(), 100u);
	// Only water is queued; placing stone leaves nothing pending.
	EXPECT_FALSE(w.world.HasPendingWater());
	w.world.PlaceBlock(eBlockWater, 3, 5, 5);
	ASSERT_EQ(w.world.GetPendingWaterCount(), 1u);
	EXPECT_EQ(w.world.GetPendingWater().front(), EntityPos(5, 5, 3));
	// The column below lost its sky.
	EXPECT_TRUE(w.world.GetBlockAt(2, 5, 5)->IsOpenToSky()); // water lets the sky through
	// Unlike the water on level 3, dirt on level 4 blocks the sky for the whole column beneath it.
	w.world.PlaceBlock(eBlockDirt, 4, 5, 5);
	EXPECT_FALSE(w.world.GetBlockAt(2, 5, 5)->IsOpenToSky());
}

TEST(BlockEditing, DestroyingNextToWaterQueuesTheWaterAround)
{
	EditingWorld w;
	// Water above and on the four diagonals of (5, 6, 2).
	const EntityPos waters[] = {{5, 6, 3}, {4, 5, 2}, {5, 5, 2}, {4, 7, 2}, {5, 7, 2}};
	// Written straight into the cells, so nothing is pending until the block between them is
	// destroyed.
	for (const EntityPos& p : waters)
		w.world.GetBlock(p)->SetType(eBlockWater);
	w.world.DestroyBlockAt(2, 5, 6, true);
	// On even row 6 the diagonals are columns 4 and 5 of rows 5 and 7. They are queued before the
	// water above, and the water flow depends on that order.
	const std::vector<EntityPos> expected = {{4, 5, 2}, {5, 5, 2}, {4, 7, 2}, {5, 7, 2}, {5, 6, 3}};
	EXPECT_EQ(std::vector<EntityPos>(w.world.GetPendingWater().begin(), w.world.GetPendingWater().end()), expected);
	// One step is enough to fill the hole, since the water beside and above it was already
	// waiting.
	w.world.UpdateWaterFlow();
	EXPECT_EQ(w.world.GetBlockAt(2, 5, 6)->GetType(), eBlockWater);
}

TEST(SpecialBlockWalk, RegistersTypesThenSpritesLevelByLevel)
{
	CRecordingNotifications rules;
	CWorldMap world(&rules);
	world.AllocateWorld(3, 3, 3);
	// The cells are set up out of order on purpose of the check: the expected list follows the
	// walk, by level, then column, then row, and not the order of these lines.
	world.GetBlockAt(2, 0, 0)->SetType(eBlockPowerCore);
	world.GetBlockAt(1, 2, 1)->SetType(eBlockMiniPowerCore);
	world.GetBlockAt(1, 2, 1)->SetSprite(eSpriteSpawnPoint);
	world.GetBlockAt(1, 0, 2)->SetSprite(eSpriteSnowSilo);
	world.GetBlockAt(1, 0, 1)->SetSprite(eSpriteStoneSilo);
	world.GetBlockAt(0, 1, 1)->SetType(eBlockEnemyControlCore);
	world.GetBlockAt(0, 1, 1)->SetSprite(eSpriteHumanAlarmSensor2);
	world.GetBlockAt(0, 2, 2)->SetType(eBlockEnemyAlarmCore);
	world.GetBlockAt(0, 2, 2)->SetSprite(eSpriteTimedExplosive); // explosives are not walked
	world.RegisterSpecialBlocks(&rules);
	// Positions read column, row, level. On a shared cell the type comes before the sprite, as at
	// 1,1,0 and 2,1,1, and the completion call closes the list once.
	const std::vector<std::string> expected = {
		"RegisterEnemyControlPoint 1,1,0", "RegisterHumanSensorPlatform 1,1,0", "RegisterEnemyAlarmPoint 2,2,0",
		"RegisterStoneVat 0,1,1", "RegisterSnowVat 0,2,1", "RegisterPortablePowerCore 2,1,1",
		"RegisterFriendlySpawnPoint 2,1,1", "RegisterPlayerPowerCore 0,0,2", "RegistrationComplete"};
	EXPECT_EQ(rules.m_vecCalls, expected);
	world.RegisterSpecialBlocks(nullptr); // nothing
}

namespace
{
	// Stone ground on level 1 with a short wall on level 2 beside a strong
	// light; the wall shades part of the light's rings.
	void BuildLitCourtyard(CWorldMap& world, bool bWithWall, bool bWithPillar)
	{
		world.AllocateWorld(4, 20, 40);
		for (uint32_t level = 0; level <= 1; ++level)
			for (uint32_t x = 0; x < 20; ++x)
				for (uint32_t y = 0; y < 40; ++y)
					world.GetBlockAt(level, x, y)->SetType(eBlockStone);
		if (bWithWall)
			for (uint32_t y = 16; y <= 24; ++y)
				world.GetBlockAt(2, 8, y)->SetType(eBlockStone);
		if (bWithPillar)
			world.GetBlockAt(2, 12, 21)->SetType(eBlockStone);
		world.RecalculateLighting();
		// The light is added last, through the map, so that it spreads over the finished terrain.
		// It stands on level 1 at column 10, row 20, two columns from the wall at column 8.
		world.SetBlockSprite(EntityPos(10, 20, 1), eSpriteHumanLight, true);
	}

	// Compares lamp light only. A failed ASSERT leaves this helper but not the calling test, which
	// carries on with its next statement.
	void ExpectSameLampLight(const CWorldMap& a, const CWorldMap& b)
	{
		ASSERT_EQ(a.GetCellCount(), b.GetCellCount());
		for (uint64_t i = 0; i < a.GetCellCount(); ++i)
			ASSERT_EQ(a.GetCells()[i].GetLampLight(), b.GetCells()[i].GetLampLight()) << "cell " << i;
	}
}

TEST(BlockEditing, DestroyingAShadingWallRelightsAsIfItNeverStood)
{
	CWorldMap edited;
	BuildLitCourtyard(edited, true, false);
	CWorldMap shaded;
	BuildLitCourtyard(shaded, true, false);
	// The wall falls cell by cell, so the light is corrected nine times over; an error left by one
	// step would remain in the final comparison.
	for (uint32_t y = 16; y <= 24; ++y)
		edited.DestroyBlockAt(2, 8, y, true);
	CWorldMap fresh;
	BuildLitCourtyard(fresh, false, false);
	ExpectSameLampLight(edited, fresh);
	// The wall did shade something, so the test shows a change.
	bool bDiffers = false;
	// Without a difference between the shaded and the open courtyard, the comparison above would
	// pass even if destruction never touched the light.
	for (uint64_t i = 0; i < fresh.GetCellCount(); ++i)
		bDiffers = bDiffers || fresh.GetCells()[i].GetLampLight() != shaded.GetCells()[i].GetLampLight();
	EXPECT_TRUE(bDiffers);
}

TEST(BlockEditing, PlacingAPillarInTheLightShadesAsIfItAlwaysStood)
{
	CWorldMap edited;
	BuildLitCourtyard(edited, false, false);
	// Here the light already shines when the pillar arrives, while in the fresh map the pillar
	// stands first. Equal results mean that placing a block takes away exactly the light it now
	// shades.
	edited.PlaceBlock(eBlockStone, 2, 12, 21);
	CWorldMap fresh;
	BuildLitCourtyard(fresh, false, true);
	ExpectSameLampLight(edited, fresh);
}
