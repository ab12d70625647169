/*
 * Checks what a unit gains from loot boxes, ores and corpses. A roll from 1 to 100 is turned into
 * an outcome by GetLootOutcome and carried out by ApplyLootOutcome; RollLoot draws that number
 * itself, PickUpObject starts from a block's sprite, and CollectResources takes a finished bundle.
 * Where chance is involved, a test seeds the generator, takes the expected draws itself, seeds it
 * again with the same value and lets the unit repeat them. Those tests therefore depend on the
 * order and number of draws, and one more draw in the rules would shift the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "platform/Random.h"
#include "tests/units/life/LifeTestUnits.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/entity/LootTable.h"

namespace
{
class LootTest : public ::testing::Test
{
protected:
	// Wide enough that a local reveal leaves the far end hidden.
	CUnitTestWorld m_World{64, 128, 4, 1};
	CRecordingStatistics m_Statistics;
	const EntityPos m_Pos = m_World.Ground(10, 20);

	// Runs before each test; tests that loop over stores call Reset again themselves.
	void SetUp() override
	{
		// Empty stores, so gains read straight off the available amounts.
		m_World.m_PlayerTeam.Reset();
	}

	// With bStore the unit is also filed under its cell in the manager. Loops that use it take the
	// unit out again at the end of each pass, since the next one goes into the same cell.
	std::shared_ptr<CWorkerProbe> Worker(bool bStore = false)
	{
		return MakeBoundProbe<CWorkerProbe>(m_World, m_Pos, &m_World.m_PlayerTeam, bStore);
	}
	uint32_t Available(EResourceType resource) const { return m_World.m_PlayerTeam.GetAvailableAmount(resource); }
	ResourceAmounts AvailableAll() const
	{
		ResourceAmounts amounts;
		for (uint32_t r = 0; r < kResourceTypeCount; ++r)
			amounts[r] = Available(static_cast<EResourceType>(r));
		return amounts;
	}
	// The log entry expected for a loot message at the opener's cell, to be compared as a whole.
	std::string Line(const char* szText) const
	{
		return "AddEventMessageAt 1 " + CRecordingSFX::Pos(m_Pos) + " " + szText;
	}
	// Particles start one level above the unit, whereas messages and the trap's explosion use its
	// own cell.
	std::string Above() const { return CRecordingSFX::Pos(EntityPos(m_Pos.x, m_Pos.y, m_Pos.z + 1)); }
};
}

TEST_F(LootTest, RollsChooseTheOutcomeBands)
{
	// Both edges of each band are listed. Revealing the world has the single roll 20, while a trap
	// covers the nine rolls from 1 to 9 and a promotion the eleven from 90 to 100.
	struct
	{
		uint32_t roll;
		ELootOutcome outcome;
	} const cases[] = {
		{1, eLootTrap},           {9, eLootTrap},           {10, eLootRevealLocal},  {19, eLootRevealLocal},
		{20, eLootRevealWorld},   {21, eLootHealUnit},      {40, eLootHealUnit},     {41, eLootHealAll},
		{52, eLootHealAll},       {53, eLootResourceCache}, {69, eLootResourceCache}, {70, eLootExperience},
		{89, eLootExperience},    {90, eLootPromotion},     {100, eLootPromotion},
	};
	for (const auto& c : cases)
		EXPECT_EQ(GetLootOutcome(c.roll), c.outcome) << c.roll;
}

// Every outcome posts its line, the trap included; the texts and statistics
// of each outcome are its own.
TEST_F(LootTest, EachOutcomePostsItsLineTextAndStatistic)
{
	struct
	{
		uint32_t roll;
		const char* szLine;
		std::vector<std::string> texts;
		const char* szStatistic;
	} const cases[] = {
		{5, "Loot was trapped!", {"Trapped!!"}, PlayStatistic::kTrappedCrates},
		{15, "Local world revealed!", {}, nullptr},
		{20, "Entire world revealed!", {}, PlayStatistic::kRevealWorldCrates},
		{30, "Unit was healed", {"Healed!"}, nullptr},
		{45, "All friendly units were healed", {}, nullptr},
		{60, "Resource cache recovered", {}, PlayStatistic::kResourceStashLootCrates},
		{80, "XP looted", {"XP gained!"}, nullptr},
		{95, "Unit looted a promotion", {"Promoted!"}, PlayStatistic::kPromotionCrates},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.roll);
		// Statistics pile up over the cases, so each case is compared with a copy taken just
		// before it.
		const std::map<std::string, int32_t> before = m_Statistics.m_mapValues;
		auto spWorker = Worker();
		spWorker->ApplyLootOutcome(c.roll);
		// The message is the last call of the outcome, after any explosion, effect or particles.
		EXPECT_EQ(m_World.m_SFX.m_vecCalls.back(), Line(c.szLine));
		EXPECT_EQ(m_World.m_SFX.Count(Line(c.szLine)), 1u);
		// Gains of experience show their own text first; the cache's gain
		// texts are the resource display's.
		std::vector<std::string> texts = FloatingTexts(*spWorker);
		// From 70 up the outcome gives experience, whose "+... XP" text is the oldest in the list.
		// Removing it leaves the outcome's own text.
		if (c.roll >= 70)
			texts.erase(texts.begin());
		if (c.roll != 60)
		{
			EXPECT_EQ(texts, c.texts);
		}
		std::map<std::string, int32_t> expected = before;
		// A null statistic means the map must come out unchanged, because the comparison below
		// covers all entries and not just the expected one.
		if (c.szStatistic)
			expected[c.szStatistic] += 1;
		// A cache holding rare minerals counts them as collected when stored.
		std::map<std::string, int32_t> found = m_Statistics.m_mapValues;
		// The draws are not seeded here, so whether this cache holds rare minerals is open. The
		// entry is dropped from both sides.
		if (c.roll == 60)
		{
			found.erase(PlayStatistic::kRareMineralsCollected);
			expected.erase(PlayStatistic::kRareMineralsCollected);
		}
		EXPECT_EQ(found, expected);
	}
}

TEST_F(LootTest, TrapExplodesAtTheOpenersOwnCell)
{
	auto spWorker = Worker();
	spWorker->ApplyLootOutcome(1);
	// The explosion is recorded first, ahead of the loot message.
	EXPECT_EQ(m_World.m_SFX.m_vecCalls.front(), "CreateExplosion 20 " + CRecordingSFX::Pos(m_Pos));
}

TEST_F(LootTest, RevealsUncoverTheAreaOrTheWorld)
{
	auto spWorker = Worker();
	const CWorldMap& map = m_World.m_WorldMap;
	// The local reveal reaches 25 columns and 50 rows from the cell at 10, 20, on all levels
	// checked. Column 36 and row 71 are each one step too far and stay hidden.
	spWorker->ApplyLootOutcome(10);
	EXPECT_FALSE(map.GetBlockAt(0, 35, 70)->IsHidden()); // 25 columns and 50 rows away, another level
	EXPECT_FALSE(map.GetBlockAt(3, 0, 0)->IsHidden());
	EXPECT_TRUE(map.GetBlockAt(1, 36, 20)->IsHidden());
	EXPECT_TRUE(map.GetBlockAt(1, 10, 71)->IsHidden());
	spWorker->ApplyLootOutcome(20);
	// The far corner of the map, well outside the local reveal.
	EXPECT_FALSE(map.GetBlockAt(1, 63, 127)->IsHidden());
}

TEST_F(LootTest, HealingOutcomesFillHealth)
{
	auto spWorker = Worker(true);
	// A second stored unit shows who is healed: roll 21 must leave it at 7, and roll 52 must reach
	// it.
	auto spOther = MakeBoundProbe<CWorkerProbe>(m_World, m_World.Ground(11, 20), &m_World.m_PlayerTeam, true);
	spWorker->GetStats().m_uiCurrentHealth = 5;
	spOther->GetStats().m_uiCurrentHealth = 7;
	spWorker->ApplyLootOutcome(21);
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, 50u);
	EXPECT_EQ(spOther->GetStats().m_uiCurrentHealth, 7u);
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 2"), 0u); // no effect for the unit's own heal

	// Wounded again, so that both units have something to heal.
	spWorker->GetStats().m_uiCurrentHealth = 5;
	spWorker->ApplyLootOutcome(52);
	EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, 50u);
	EXPECT_EQ(spOther->GetStats().m_uiCurrentHealth, 50u);
	// One effect for each of the two units. The first outcome added none, so the total counts this
	// one alone.
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 2"), 2u);
}

// A cache is one of three mixes, each three amounts of 10 to 30 drawn in the
// mix's order; the seeds below give every mix.
TEST_F(LootTest, ResourceCacheDrawsItsMixInOrder)
{
	const EResourceType mixes[3][3] = {
		{eResourceStone, eResourceMinerals, eResourceRareMinerals},
		{eResourceIce, eResourceBiomass, eResourceSand},
		{eResourceDirt, eResourceBiomass, eResourceStone},
	};
	bool bSeen[3] = {};
	for (uint32_t seed = 1; seed < 40; ++seed)
	{
		SRand(seed);
		// The first draw picks the mix, and the next three set the amounts. A draw is taken modulo
		// 21 plus 10, so a remainder of 0 gives 10 and one of 20 gives 30.
		const uint32_t mix = static_cast<uint32_t>(Rand()) % 3;
		ResourceAmounts expected;
		for (const EResourceType resource : mixes[mix])
			expected[resource] = static_cast<uint32_t>(Rand()) % 21 + 10;
		bSeen[mix] = true;

		// Emptied for each seed, or the caches of earlier seeds would be counted in the amounts.
		m_World.m_PlayerTeam.Reset();
		auto spWorker = Worker();
		// Seeded only after the unit exists, so that a draw made while creating it could not shift
		// the outcome's draws.
		SRand(seed);
		spWorker->ApplyLootOutcome(53);
		EXPECT_EQ(AvailableAll(), expected) << "seed " << seed;
		EXPECT_EQ(m_World.m_SFX.Count("CreateYieldParticles " + Above()), 1u);
	}
	// Guards the test itself: with other seeds or another generator a mix might never come up, and
	// the loop would still pass.
	EXPECT_TRUE(bSeen[0] && bSeen[1] && bSeen[2]);
}

TEST_F(LootTest, ExperienceAndPromotionOutcomes)
{
	for (uint32_t seed = 1; seed < 10; ++seed)
	{
		SRand(seed);
		// Gives 20 to 40 points. That is below the 100 a new worker needs, so the whole gain can
		// be read from its experience.
		const uint32_t expected = static_cast<uint32_t>(Rand()) % 21 + 20;
		auto spWorker = Worker();
		SRand(seed);
		spWorker->ApplyLootOutcome(70);
		EXPECT_EQ(spWorker->GetStats().m_uiExperience, expected) << seed;
	}

	// A promotion gives what the level needs for the next.
	for (uint32_t level = 1; level <= 4; ++level)
	{
		auto spWorker = Worker();
		spWorker->SetXPAndLevel(10, level);
		// The gain equals the level's need, so the 10 points set before are left over: at level 2,
		// 10 + 200 - 200 = 10.
		spWorker->ApplyLootOutcome(100);
		EXPECT_EQ(spWorker->GetStats().m_uiLevel, level + 1);
		EXPECT_EQ(spWorker->GetStats().m_uiExperience, 10u);
	}
	// The top rank has no next level: the box gives its 500 as experience,
	// and the team score moves by that much, not by the "no next level" mark.
	auto spWorker = Worker();
	spWorker->SetXPAndLevel(10, 5);
	const uint32_t scoreBefore = (*m_World.m_PlayerTeam.GetStats())[ePlayerStatScore];
	spWorker->ApplyLootOutcome(90);
	EXPECT_EQ(spWorker->GetStats().m_uiLevel, 5u);
	EXPECT_EQ(spWorker->GetStats().m_uiExperience, 510u);
	EXPECT_EQ((*m_World.m_PlayerTeam.GetStats())[ePlayerStatScore], scoreBefore + 500);
}

// The box's roll is the next draw, taken after the hit particles.
TEST_F(LootTest, RollLootTakesTheNextDrawAsItsRoll)
{
	for (uint32_t seed = 1; seed < 30; ++seed)
	{
		SRand(seed);
		// The remainder of 0 to 99 is moved up by one to match the bands, which start at 1.
		const uint32_t roll = static_cast<uint32_t>(Rand()) % 100 + 1;
		m_World.m_SFX.m_vecCalls.clear();
		auto spWorker = Worker(true);
		SRand(seed);
		spWorker->RollLoot();
		ASSERT_FALSE(m_World.m_SFX.m_vecCalls.empty());
		// Particles come first and the message last; what lies between depends on the outcome.
		EXPECT_EQ(m_World.m_SFX.m_vecCalls.front(), "CreateHitParticles " + Above());
		EXPECT_EQ(m_World.m_SFX.m_vecCalls.back(), Line(GetLootEventText(GetLootOutcome(roll)))) << seed;
		// Frees the cell in the container and in the manager before the next seed stores a new
		// unit there.
		m_World.m_EntityManager.GetEntityContainer().RemoveEntity(m_Pos);
		m_World.m_EntityManager.RemoveEntity(m_Pos, true);
	}
}

TEST_F(LootTest, OnlyPlayerUnitsGetLoot)
{
	auto spTrooper = MakeBoundProbe<CTrooperProbe>(m_World, m_Pos, &m_World.m_HumanTeam);
	SRand(3);
	const int next = Rand();
	SRand(3);
	spTrooper->RollLoot();
	// After seeding, the first number is still to come, which shows that a human unit's call
	// returns without using a draw.
	EXPECT_EQ(Rand(), next);
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
}

TEST_F(LootTest, PickingUpAnOreTakesItsYield)
{
	auto spWorker = Worker();
	CWorldBlock* pBlock = m_World.m_WorldMap.GetBlock(m_Pos);
	pBlock->SetSprite(eSpriteStoneOre);
	spWorker->PickUpObject(pBlock);
	// The sprite is cleared as the ore is taken, so the same block cannot yield twice.
	EXPECT_EQ(pBlock->GetSprite(), eSpriteNone);
	// The yield is random and not seeded here, so its range of 1 to 2 is checked rather than an
	// amount.
	EXPECT_GE(Available(eResourceStone), 1u);
	EXPECT_LE(Available(eResourceStone), 2u);
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, std::vector<std::string>{"CreateYieldParticles " + Above()});
}

TEST_F(LootTest, ObjectsThatCannotBeCollectedStay)
{
	auto spWorker = Worker();
	CWorldBlock* pBlock = m_World.m_WorldMap.GetBlock(m_Pos);
	pBlock->SetSprite(static_cast<EWorldSprites>(1)); // a crate
	spWorker->PickUpObject(pBlock);
	// A null block is accepted and changes nothing.
	spWorker->PickUpObject(nullptr);
	EXPECT_EQ(pBlock->GetSprite(), static_cast<EWorldSprites>(1));
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	EXPECT_TRUE(AvailableAll().IsEmpty());
}

// A loot box found in a human base counts before its roll; only the first of
// the two base codes counts as a base.
TEST_F(LootTest, LootBoxesInHumanBasesAreCounted)
{
	struct
	{
		EBlockType type;
		int32_t counted;
	} const cases[] = {{eBlockHumanBase, 1}, {eBlockHumanBase2, 0}, {eBlockGrass, 0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.type);
		// Cleared so that each case starts its count from 0.
		m_Statistics.m_mapValues.clear();
		auto spWorker = Worker(true);
		CWorldBlock* pBlock = m_World.m_WorldMap.GetBlock(m_Pos);
		pBlock->SetType(c.type);
		pBlock->SetSprite(eSpriteLootBox);
		spWorker->PickUpObject(pBlock);
		EXPECT_EQ(pBlock->GetSprite(), eSpriteNone);
		// The roll that follows is not seeded and may count statistics of its own, so only this
		// entry is looked at.
		EXPECT_EQ(m_Statistics.Get(PlayStatistic::kLootCratesInBasesFound), c.counted);
		// Shows that the box was rolled in all three cases, whether or not the place counted as a
		// base.
		EXPECT_EQ(m_World.m_SFX.Count("CreateHitParticles " + Above()), 1u);
		m_World.m_EntityManager.GetEntityContainer().RemoveEntity(m_Pos);
		m_World.m_EntityManager.RemoveEntity(m_Pos, true);
	}
}

// What a looted corpse gives: the resources, one experience point for a
// player unit, and from level 3 a heal of level x 5 - 10 for a wounded one.
TEST_F(LootTest, CollectingHealsWoundedVeterans)
{
	// The heal starts at 3 x 5 - 10 = 5 and grows to 15 at level 5. At level 2 the formula gives
	// 0, and a unit at full health gets nothing.
	struct
	{
		uint32_t level;
		bool bWounded;
		uint32_t healed;
	} const cases[] = {{2, true, 0}, {3, false, 0}, {3, true, 5}, {4, true, 10}, {5, true, 15}};
	ResourceAmounts bundle;
	bundle[eResourceBiomass] = 3;
	bundle[eResourceMinerals] = 2;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.level);
		m_World.m_PlayerTeam.Reset();
		auto spWorker = Worker();
		spWorker->SetXPAndLevel(0, c.level);
		const uint32_t full = spWorker->GetStats().m_uiLevelHealth;
		// 20 is far enough below the level health of every case that no heal is cut by the
		// maximum.
		spWorker->GetStats().m_uiCurrentHealth = c.bWounded ? 20 : full;
		spWorker->CollectResources(bundle);
		EXPECT_EQ(AvailableAll(), bundle);
		EXPECT_EQ(spWorker->GetStats().m_uiExperience, 1u);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, (c.bWounded ? 20 : full) + c.healed);
		EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 2"), c.healed ? 1u : 0u);
		// The resource display adds its own gain texts beside these.
		const std::vector<std::string> texts = FloatingTexts(*spWorker);
		EXPECT_EQ(std::count(texts.begin(), texts.end(), "+1 XP"), 1);
		// Without a heal there must be no "+0 HP" text, unlike a direct call of Heal with 0.
		EXPECT_EQ(std::count(texts.begin(), texts.end(), FormatString("+%u HP", c.healed)), c.healed ? 1 : 0);
	}
}

TEST_F(LootTest, HumanCollectorsFillThePlayersStoreButGainNothing)
{
	auto spTrooper = MakeBoundProbe<CTrooperProbe>(m_World, m_Pos, &m_World.m_HumanTeam);
	spTrooper->SetXPAndLevel(0, 1);
	ResourceAmounts bundle;
	bundle[eResourceSand] = 4;
	spTrooper->CollectResources(bundle);
	// The bundle goes to the player's team even though the collector belongs to the human team.
	EXPECT_EQ(Available(eResourceSand), 4u);
	EXPECT_EQ(spTrooper->GetStats().m_uiExperience, 0u);
}

TEST_F(LootTest, DeadCollectorsAreNotRevived)
{
	auto spWorker = Worker();
	// At level 5 a wounded collector would get 15 health, so a corpse, whose health is 0, would
	// rise again if only missing health were checked.
	spWorker->SetXPAndLevel(0, 5);
	spWorker->Kill();
	ResourceAmounts bundle;
	bundle[eResourceDirt] = 1;
	spWorker->CollectResources(bundle);
	EXPECT_TRUE(spWorker->IsDead());
	EXPECT_EQ(m_World.m_SFX.Count("PlayEffectAnimation 2"), 0u);
}

TEST_F(LootTest, DetectionRunsOnlyAfterAMoveOrTurn)
{
	auto spWorker = Worker();
	// A new unit has no valid revealed position yet, so the first call runs without a move and
	// records cell and facing.
	spWorker->DetectEnemyCoresAround(false);
	EXPECT_EQ(spWorker->m_RevealedPosition, m_Pos);
	EXPECT_EQ(spWorker->m_uRevealedFacing, spWorker->m_uFacing);
	// Facings run from 0 to 7, and the mask turns 7 + 1 back into 0. The position stays the same,
	// so the turn alone must trigger the next run.
	spWorker->m_uFacing = (spWorker->m_uFacing + 1) & 7;
	spWorker->DetectEnemyCoresAround(false);
	EXPECT_EQ(spWorker->m_uRevealedFacing, spWorker->m_uFacing);

	auto spTrooper = MakeBoundProbe<CTrooperProbe>(m_World, m_World.Ground(12, 20), &m_World.m_HumanTeam);
	spTrooper->DetectEnemyCoresAround(true);
	// The recorded position is still the invalid starting value: a human unit does not search,
	// even when true is passed.
	EXPECT_FALSE(IsValidEntityPos(spTrooper->m_RevealedPosition));
}
