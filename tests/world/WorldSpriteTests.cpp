/*
 * Holds the sprite functions to hand-written tables of names, yes-or-no properties, destroyed
 * forms, explosion strengths and resource yields. The tables give codes as plain numbers and are
 * mostly spread out into sets or maps, so that a code missing from a table has an expected answer
 * too. Several tests then walk a shared list of codes that runs past the last sprite. Two tests of
 * random yields seed the generator twice alike and match the roll against draws made by hand, so
 * they depend on how many numbers a roll draws and in what order.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "world/WorldSprites.h"

namespace
{
	using SpriteSet = std::set<uint32_t>;

	// Both ends of a pair belong to the set, so {5, 6} adds 5 and 6, and {12, 12} adds only 12.
	// The end must stay below 0xFFFFFFFF: the counter would wrap to 0 there and the loop would not
	// finish.
	SpriteSet Ranges(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges)
	{
		SpriteSet sprites;
		for (const auto& range : ranges)
			for (uint32_t sprite = range.first; sprite <= range.second; ++sprite)
				sprites.insert(sprite);
		return sprites;
	}

	EWorldSprites Sprite(uint32_t value) { return static_cast<EWorldSprites>(value); }

	// Every value from 0 to a little past the last sprite, and far outside.
	std::vector<uint32_t> AllCodes()
	{
		std::vector<uint32_t> codes;
		for (uint32_t sprite = 0; sprite <= 300; ++sprite)
			codes.push_back(sprite);
		codes.push_back(0xFFFFFFFFu);
		return codes;
	}

	TEST(WorldSpriteTest, Names)
	{
		// A sample, not the full list: runs of codes that share a name are mostly probed near
		// their ends, such as 101 and 106 for the research silo.
		const std::pair<uint32_t, const char*> cases[] = {
			{0, "Nothing"}, {237, "Nothing"}, {1000, "Nothing"}, {0xFFFFFFFFu, "Nothing"},
			{1, "Crate"}, {2, "Long grass"}, {4, "Long grass"}, {5, "Crate"}, {10, "Crate"},
			{11, "Enemy spawn point"}, {12, "Crate"}, {13, "Stone ore"}, {14, "Mineral ore"},
			{15, "Rare mineral ore"}, {16, "Human light"}, {17, "Alien light"}, {18, "Control Tower"},
			{20, "Control Tower"}, {21, "Lift"}, {24, "Tree"}, {25, "Tree stump"}, {30, "Large stone"},
			{31, "Stones"}, {34, "Tree"}, {39, "Tree stump"}, {42, "Large stone"}, {45, "Stones"},
			{46, "Cactus"}, {51, "Stalagmite"}, {52, "Skull"}, {54, "Fence"}, {55, "Railing"},
			{57, "Disabled spawn point"}, {58, "Mystery box of loot"}, {59, "Spawn point"},
			{60, "Timed explosive"}, {61, "Proximity explosive"}, {62, "Biomass tree"},
			{63, "Biomass plant (stage 1)"}, {64, "Biomass plant (stage 2)"}, {65, "Biomass plant (stage 3)"},
			{66, "Biomass plant (stage 4)"}, {67, "Control Tower"}, {70, "Small console"}, {73, "Small console"},
			{74, "Control Tower"}, {79, "Control Tower"}, {80, "Alien light"}, {81, "Human light"},
			{84, "Cactus"}, {85, "Healing totem"}, {86, "Healing totem"}, {87, "Human base arch"},
			{88, "Human light"}, {89, "Human base arch"}, {90, "Human light"}, {96, "Human warning stripes"},
			{100, "Explosive barrel"}, {101, "Human research silo"}, {106, "Human research silo"},
			{107, "Human base arch"}, {112, "Human base arch"}, {113, "Biomass tree"}, {114, "Human console"},
			{125, "Human console"}, {130, "Human banner"}, {131, "Transport Pad"}, {132, "Mutation Pad"},
			{138, "Jungle plant"}, {143, "Tree"}, {148, "Tree stump"}, {151, "Large stone"}, {152, "Boulder"},
			{155, "Rubble"}, {160, "Jungle"}, {163, "Boulder"}, {164, "Rubble"}, {167, "Stones"},
			{169, "Sensor platform"}, {170, "Silo (destroyed)"}, {175, "Biomass silo"}, {176, "Dirt silo"},
			{185, "Sand silo"}, {186, "Stone silo"}, {195, "Snow silo"}, {196, "Minerals silo"},
			{205, "Rare Minerals silo"}, {209, "Control console"}, {210, "Orb of Time"}, {226, "Orb of Time"},
			{227, "Human alarm sensor"}, {230, "Human alarm sensor"}, {231, "Human alarm light"},
			{234, "Human alarm light"}, {235, "Human alarm sensor"}, {236, "Human alarm sensor"},
		};
		for (const auto& c : cases)
			EXPECT_EQ(GetWorldSpriteName(Sprite(c.first)), c.second) << c.first;
	}

	TEST(WorldSpriteTest, EveryValidSpriteHasAName)
	{
		// Starts at 1 because code 0 is itself named Nothing, and includes eSpriteLast, so a
		// sprite added without a name fails here.
		for (uint32_t sprite = 1; sprite <= eSpriteLast; ++sprite)
			EXPECT_NE(GetWorldSpriteName(Sprite(sprite)), "Nothing") << sprite;
	}

	struct PropertySetCase
	{
		const char* name;
		bool (*pTest)(EWorldSprites);
		// Has to be complete, because a code left out is expected to give false rather than being
		// skipped.
		SpriteSet members;
	};

	TEST(WorldSpriteTest, PropertySets)
	{
		const PropertySetCase cases[] = {
			{"destroyed", IsDestroyedSprite,
			 Ranges({{1, 1}, {5, 6}, {12, 12}, {74, 84}, {86, 86}, {98, 98}, {100, 100}, {106, 106}, {109, 113},
			         {118, 119}, {124, 125}, {130, 130}, {136, 138}, {169, 170}, {209, 209}, {226, 226}})},
			{"blocking", IsBlockingSprite,
			 Ranges({{1, 1}, {5, 10}, {12, 12}, {16, 20}, {22, 30}, {34, 42}, {46, 51}, {53, 56}, {62, 62},
			         {67, 73}, {85, 85}, {87, 90}, {97, 112}, {114, 130}, {133, 135}, {139, 143}, {149, 155},
			         {161, 164}, {168, 168}, {171, 171}, {176, 176}, {181, 181}, {186, 186}, {191, 191},
			         {196, 196}, {201, 201}, {206, 208}, {210, 210}})},
			{"see-through", IsSeeThroughSprite,
			 Ranges({{1, 1}, {5, 7}, {9, 9}, {12, 12}, {16, 20}, {25, 27}, {34, 36}, {40, 42}, {46, 51},
			         {53, 56}, {62, 62}, {67, 73}, {82, 85}, {87, 90}, {97, 112}, {114, 130}, {139, 141},
			         {149, 151}, {155, 155}, {164, 164}})},
			{"half height", IsHalfHeightSprite,
			 Ranges({{1, 1}, {5, 7}, {9, 9}, {12, 12}, {25, 30}, {37, 37}, {40, 42}, {53, 56}, {62, 66},
			         {82, 84}, {98, 98}, {100, 100}, {118, 119}, {124, 125}, {144, 146}, {149, 151},
			         {155, 155}, {164, 164}, {170, 170}})},
			{"light-emitting", IsLightEmittingSprite,
			 Ranges({{11, 11}, {16, 21}, {59, 59}, {67, 73}, {85, 85}, {88, 88}, {90, 90}, {114, 125},
			         {131, 132}, {168, 168}, {171, 171}, {176, 176}, {186, 186}, {191, 191}, {196, 196},
			         {201, 201}, {206, 208}, {210, 210}, {227, 228}, {231, 232}})},
			{"explosive", IsExplosiveSprite,
			 Ranges({{16, 20}, {67, 73}, {85, 85}, {88, 88}, {90, 90}, {97, 97}, {99, 99}, {114, 117},
			         {120, 123}, {171, 171}, {176, 176}, {186, 186}, {191, 191}, {196, 196}, {201, 201},
			         {206, 208}, {210, 210}})},
			{"silo base", IsSiloBaseSprite, {171, 176, 181, 186, 191, 196, 201}},
			// The objects a unit picks up by stepping onto them.
			{"collectable", IsCollectableObjectType,
			 {13, 14, 15, 58, 63, 64, 65, 66, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 86, 98, 100, 113,
			  118, 119, 124, 125, 170, 209, 226}},
		};
		// Each of the 8 rows is checked against all 302 codes, both ways: a member must give true
		// and any other code false. A new sprite therefore has to be added to every row whose
		// property it has.
		for (const PropertySetCase& c : cases)
			for (const uint32_t code : AllCodes())
				EXPECT_EQ(c.pTest(Sprite(code)), c.members.count(code) == 1) << c.name << " " << code;
	}

	// The numbers beside the groups are light strengths, but the groups merge into one set and
	// only membership is compared. The set equals the light-emitting row of PropertySets, so a new
	// light needs an entry in both.
	TEST(WorldSpriteTest, LightEmittersAreTheSpritesWithALightStrength)
	{
		// The sprites the light spread gives a strength to.
		const SpriteSet withStrength = Ranges({
			{16, 17}, {88, 88}, {90, 90},                                  // 5
			{21, 21}, {131, 132}, {210, 210}, {231, 232},                  // 3
			{11, 11}, {59, 59}, {85, 85}, {168, 168}, {171, 171}, {176, 176}, {186, 186},
			{191, 191}, {196, 196}, {201, 201}, {227, 228},                // 2
			{18, 20}, {67, 73}, {114, 125}, {206, 208},                    // 1
		});
		for (const uint32_t code : AllCodes())
			EXPECT_EQ(IsLightEmittingSprite(Sprite(code)), withStrength.count(code) == 1) << code;
	}

	// The expected results follow two rows of PropertySets: a sprite blocks the view when it is in
	// blocking and not in see-through. Code 22 is in the first alone, so true; 16 is in both, so
	// false; 0 is in neither, so false.
	TEST(WorldSpriteTest, LineOfSightIsBlockedBySolidBlockingSprites)
	{
		const std::pair<uint32_t, bool> cases[] = {
			{82, false}, {83, false}, {84, false}, // cactus remains: see-through, not blocking
			{22, true},                            // a tree
			{28, true},                            // a large stone
			{16, false},                           // a human light: blocking but see-through
			{181, true},                           // the sand silo
			{0, false}, {2, false}, {237, false},
		};
		for (const auto& c : cases)
			EXPECT_EQ(DoesSpriteBlockLineOfSight(Sprite(c.first)), c.second) << c.first;
	}

	TEST(WorldSpriteTest, DestroyedForms)
	{
		// Maps a sprite to what is left when it is destroyed. A result can have a form of its own:
		// 152 turns into 155, 155 into 31, and 31 has no entry, so the chain ends there.
		std::map<uint32_t, uint32_t> forms;
		auto set = [&forms](std::initializer_list<std::pair<uint32_t, uint32_t>> ranges, uint32_t destroyed) {
			for (const auto& range : ranges)
				for (uint32_t sprite = range.first; sprite <= range.second; ++sprite)
					forms[sprite] = destroyed;
		};
		set({{7, 7}}, 5); set({{8, 8}}, 6); set({{9, 9}}, 12); set({{10, 10}}, 1); set({{16, 16}}, 81);
		set({{17, 17}}, 80); set({{18, 20}}, 77); set({{22, 23}}, 24); set({{28, 28}, {149, 149}, {155, 155}}, 31);
		set({{29, 29}, {150, 150}}, 32); set({{30, 30}, {151, 151}}, 33); set({{34, 35}}, 36); set({{40, 40}}, 43);
		set({{41, 41}}, 44); set({{42, 42}}, 45); set({{46, 46}}, 82); set({{47, 47}}, 83); set({{48, 48}}, 84);
		set({{62, 62}}, 113); set({{67, 69}}, 74); set({{70, 70}}, 75); set({{71, 71}}, 76); set({{72, 72}}, 78);
		set({{73, 73}}, 79); set({{85, 85}}, 86); set({{87, 88}}, 109); set({{89, 90}}, 110); set({{97, 97}}, 98);
		set({{99, 99}}, 100); set({{101, 105}}, 106); set({{107, 107}}, 111); set({{108, 108}}, 112);
		set({{114, 114}, {117, 117}}, 118); set({{115, 116}}, 119); set({{120, 120}, {123, 123}}, 124);
		set({{121, 122}}, 125); set({{126, 129}}, 130); set({{133, 133}}, 136); set({{134, 134}}, 137);
		set({{135, 135}}, 138); set({{139, 139}}, 144); set({{140, 140}}, 145); set({{141, 141}}, 146);
		set({{142, 142}}, 147); set({{143, 143}}, 148); set({{152, 154}}, 155); set({{161, 163}}, 164);
		set({{164, 164}}, 165); set({{168, 168}}, 169);
		set({{171, 171}, {176, 176}, {186, 186}, {191, 191}, {196, 196}, {201, 201}}, 170);
		set({{206, 208}}, 209); set({{210, 210}}, 226);

		for (const uint32_t code : AllCodes())
		{
			const auto found = forms.find(code);
			// No entry means the expected form is 0, as for the sand silo, 181. The check thus
			// also catches a sprite that gains remains it should not have.
			const uint32_t expected = found == forms.end() ? 0u : found->second;
			EXPECT_EQ(static_cast<uint32_t>(GetDestroyedSprite(Sprite(code))), expected) << code;
		}
	}

	// Guards the one silo base that differs. Code that takes IsSiloBaseSprite as proof of light,
	// explosion or remains would be wrong for sand.
	TEST(WorldSpriteTest, SandSiloLacksTheOtherSilosLightExplosionAndRemains)
	{
		EXPECT_TRUE(IsSiloBaseSprite(eSpriteSandSilo));
		EXPECT_TRUE(IsBlockingSprite(eSpriteSandSilo));
		EXPECT_FALSE(IsLightEmittingSprite(eSpriteSandSilo));
		EXPECT_FALSE(IsExplosiveSprite(eSpriteSandSilo));
		EXPECT_EQ(GetDestroyedSprite(eSpriteSandSilo), eSpriteNone);
		for (const EWorldSprites silo : {eSpriteBiomassSilo, eSpriteDirtSilo, eSpriteStoneSilo, eSpriteSnowSilo,
		                                 eSpriteMineralsSilo, eSpriteRareMineralsSilo})
		{
			EXPECT_EQ(GetDestroyedSprite(silo), eSpriteSiloRemains) << silo;
			EXPECT_TRUE(IsLightEmittingSprite(silo)) << silo;
			EXPECT_TRUE(IsExplosiveSprite(silo)) << silo;
		}
	}

	TEST(WorldSpriteTest, ExplosionStrength)
	{
		for (const uint32_t code : AllCodes())
		{
			// Strength 1 is the default for every code not singled out below, even 0 and codes
			// past the last sprite, so it says nothing about whether a sprite explodes;
			// IsExplosiveSprite answers that.
			uint32_t expected = 1;
			if (code == 60)
				expected = 40;
			else if (code == 61)
				expected = 30;
			else if (code == 97 || code == 99)
				expected = 25;
			EXPECT_EQ(GetSpriteExplosionStrength(Sprite(code)), expected) << code;
		}
		// The two placed explosives go off by their own rules, not as explosive sprites.
		EXPECT_FALSE(IsExplosiveSprite(eSpriteTimedExplosive));
		EXPECT_FALSE(IsExplosiveSprite(eSpriteProximityExplosive));
		EXPECT_TRUE(IsExplosiveSprite(eSpriteHumanLight));
	}

	// An inclusive range for one resource, so {eResourceStone, 1, 2} means one or two. A min of 0
	// still counts as a yielded resource and costs a draw when rolled.
	struct YieldSpan
	{
		uint32_t resource;
		uint32_t min;
		uint32_t max;
	};

	// Two tests read this one table, so the fixed ranges and the random rolls are held to the same
	// numbers. Its sprites are the collectable row of PropertySets except 58, the loot box, whose
	// roll comes out empty.
	std::map<uint32_t, std::vector<YieldSpan>> ExpectedSpriteYields()
	{
		std::map<uint32_t, std::vector<YieldSpan>> yields;
		auto set = [&yields](std::initializer_list<uint32_t> sprites, std::vector<YieldSpan> spans) {
			for (const uint32_t sprite : sprites)
				yields[sprite] = spans;
		};
		set({13}, {{eResourceStone, 1, 2}});
		set({14}, {{eResourceMinerals, 1, 2}});
		set({15}, {{eResourceRareMinerals, 1, 2}});
		set({63}, {{eResourceBiomass, 1, 2}});
		set({64}, {{eResourceBiomass, 1, 3}});
		set({65}, {{eResourceBiomass, 2, 4}});
		set({66}, {{eResourceBiomass, 4, 6}});
		set({74, 75, 76, 77, 78, 79, 80, 81, 86}, {{eResourceMinerals, 2, 6}, {eResourceRareMinerals, 0, 4}});
		set({82, 83, 84}, {{eResourceBiomass, 1, 4}});
		set({98, 100}, {{eResourceSand, 1, 4}, {eResourceMinerals, 1, 3}});
		set({113}, {{eResourceBiomass, 10, 20}});
		set({118, 119}, {{eResourceSand, 0, 2}, {eResourceIce, 0, 2}, {eResourceMinerals, 2, 4}});
		set({124, 125}, {{eResourceIce, 0, 2}, {eResourceMinerals, 2, 4}});
		set({170}, {{eResourceMinerals, 2, 4}, {eResourceRareMinerals, 0, 3}});
		set({209}, {{eResourceMinerals, 2, 6}});
		set({226}, {{eResourceMinerals, 2, 5}});
		return yields;
	}

	TEST(WorldSpriteTest, YieldRangesTouchOnlyYieldedResources)
	{
		const auto expectedYields = ExpectedSpriteYields();
		// Has to differ from every real range end, the largest being 20, so that a resource
		// wrongly set to 0 shows up as a change.
		constexpr uint32_t kUntouched = 555;
		for (const uint32_t code : AllCodes())
		{
			ResourceAmounts min;
			ResourceAmounts max;
			ResourceAmounts expectedMin;
			ResourceAmounts expectedMax;
			for (uint32_t i = 0; i < kResourceTypeCount; ++i)
				min[i] = max[i] = expectedMin[i] = expectedMax[i] = kUntouched;
			const auto found = expectedYields.find(code);
			if (found != expectedYields.end())
				for (const YieldSpan& span : found->second)
				{
					expectedMin[span.resource] = span.min;
					expectedMax[span.resource] = span.max;
				}
			// Both arguments are written in place, and only at the yielded resources. A caller
			// that wants zeros elsewhere has to set them first.
			GetSpriteYieldRange(Sprite(code), min, max);
			EXPECT_EQ(min, expectedMin) << code;
			EXPECT_EQ(max, expectedMax) << code;
		}
	}

	TEST(WorldSpriteTest, RollStaysWithinRangeAndDrawsOncePerYieldedResource)
	{
		const auto expectedYields = ExpectedSpriteYields();
		for (uint32_t code = 0; code <= 240; ++code)
		{
			const auto found = expectedYields.find(code);
			const size_t yielded = found == expectedYields.end() ? 0 : found->second.size();

			SRand(31 + code);
			const ResourceAmounts rolled = RollSpriteYield(Sprite(code));
			// The draw right after the roll shows how far the roll moved the generator. For code
			// 98, with two spans, it has to be the third number of the seeded sequence.
			const int next = Rand();
			SRand(31 + code);
			for (size_t i = 0; i < yielded; ++i)
				Rand();
			EXPECT_EQ(next, Rand()) << code;

			// The test counts on a new ResourceAmounts being all zero. A resource without a span
			// then has 0 as both bounds, so the roll must give exactly 0.
			ResourceAmounts lowest;
			ResourceAmounts highest;
			if (found != expectedYields.end())
				for (const YieldSpan& span : found->second)
				{
					lowest[span.resource] = span.min;
					highest[span.resource] = span.max;
				}
			for (uint32_t i = 0; i < kResourceTypeCount; ++i)
			{
				EXPECT_GE(rolled[i], lowest[i]) << code << " resource " << i;
				EXPECT_LE(rolled[i], highest[i]) << code << " resource " << i;
			}
		}
	}

	// The draw count alone would not notice two resources swapping places, but a swap changes what
	// a given seed yields. This test pins the order.
	TEST(WorldSpriteTest, HumanConsoleRemainsDrawIceBeforeMineralsBeforeSand)
	{
		SRand(4711);
		const uint32_t ice = static_cast<uint32_t>(Rand()) % 3;
		// A range of 2 to 4 has three values, so a draw of 7 gives 7 % 3 + 2 = 3. The cast comes
		// first to keep the arithmetic unsigned.
		const uint32_t minerals = static_cast<uint32_t>(Rand()) % 3 + 2;
		const uint32_t sand = static_cast<uint32_t>(Rand()) % 3;
		SRand(4711);
		const ResourceAmounts yield = RollSpriteYield(eSpriteHumanConsoleRemains1);
		EXPECT_EQ(yield[eResourceIce], ice);
		EXPECT_EQ(yield[eResourceMinerals], minerals);
		EXPECT_EQ(yield[eResourceSand], sand);
	}

	TEST(WorldSpriteTest, OnlyBiomassPlantHarvestsCountAsBiomassLootedFromTrees)
	{
		// Must exist before the first roll, as its constructor installs it as the sink. Its
		// destructor takes it out again when the test ends.
		CRecordingStatistics statistics;
		SRand(5);
		const ResourceAmounts ripe = RollSpriteYield(eSpriteBiomassPlantStage4);
		const ResourceAmounts young = RollSpriteYield(eSpriteBiomassPlantStage1);
		const ResourceAmounts treeRemains = RollSpriteYield(eSpriteBiomassTreeRemains);
		const ResourceAmounts lootBox = RollSpriteYield(eSpriteLootBox);

		// The map has one entry per statistic name, so repeated raises of the same one still count
		// as 1, while a second name makes it 2.
		EXPECT_EQ(statistics.m_mapValues.size(), 1u) << "a statistic other than biomass looted was raised";
		// Plant rolls of 5 and 2 must give 7. The tree remains yield at least 10 and the two
		// plants at most 6 + 2 = 8, so counting the tree by mistake cannot go unnoticed.
		EXPECT_EQ(statistics.Get(PlayStatistic::kBiomassLootedFromTrees),
		          static_cast<int32_t>(ripe[eResourceBiomass] + young[eResourceBiomass]));
		EXPECT_GE(ripe[eResourceBiomass], 4u);
		EXPECT_LE(ripe[eResourceBiomass], 6u);
		EXPECT_GE(treeRemains[eResourceBiomass], 10u);
		EXPECT_LE(treeRemains[eResourceBiomass], 20u);
		EXPECT_TRUE(lootBox.IsEmpty());
	}

	TEST(WorldSpriteTest, SpriteCodesMatchTheirValues)
	{
		// Checked while compiling, so a shifted enumerator stops the build. The tables above use
		// bare numbers, and these lines tie the names to them.
		static_assert(eSpriteEnemySpawnPoint == 11 && eSpriteSpawnPoint == 59 && eSpriteDisabledSpawnPoint == 57);
		static_assert(eSpriteLift == 21 && eSpriteLootBox == 58 && eSpriteBiomassTree == 62);
		static_assert(eSpriteHealingTotem == 85 && eSpriteTransportPad == 131 && eSpriteMutationPad == 132);
		static_assert(eSpriteSensorPlatform == 168 && eSpriteSiloRemains == 170);
		static_assert(eSpriteBiomassSilo == 171 && eSpriteDirtSilo == 176 && eSpriteSandSilo == 181);
		static_assert(eSpriteStoneSilo == 186 && eSpriteSnowSilo == 191 && eSpriteMineralsSilo == 196);
		static_assert(eSpriteRareMineralsSilo == 201 && eSpriteOrbOfTime1 == 210 && eSpriteOrbOfTime16 == 225);
		static_assert(eSpriteHumanAlarmSensor1 == 227 && eSpriteHumanAlarmSensorDisabled1 == 235);
		static_assert(eSpriteLast == 236 && kWorldSpriteCount == 237);
		// Bases lie 5 apart, from 171 to 201, and the codes between them, such as 172 to 175, are
		// not bases themselves.
		for (uint32_t silo = eSpriteBiomassSilo; silo <= eSpriteRareMineralsSiloFill4; silo += 5)
			EXPECT_TRUE(IsSiloBaseSprite(Sprite(silo))) << silo;
	}
}
