/*
 * Checks the look-ups that turn a sound, weapon type, graphics offset, mutation or damage level
 * into a resource handle. The fixture writes a different number into each handle of a catalogue,
 * so no engine has to load anything. Tables then name the field that each input must read, and the
 * tests compare the result with that field. Input without a match is tested too: depending on the
 * look-up it gives 0, falls back to another picture or ends the process, and some of these cases
 * must also leave a line in the log.
 */
#include "engine/KelvraLog.h"
#include "tests/engine/EngineTestSupport.h"
#include "view/resources/GameResourceLookups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <type_traits>
#include <vector>

namespace
{
	// SetUp overwrites the handle block with memcpy, which is defined only for trivially copyable
	// types. Adding a string or a vector to GameResourceHandles stops the build here instead of
	// corrupting that member.
	static_assert(std::is_trivially_copyable_v<GameResourceHandles>);
	// The block is treated as an array of uint32_t. With a remainder, the division in SetUp would
	// round down and memcpy would read past the end of the numbers.
	static_assert(sizeof(GameResourceHandles) % sizeof(uint32_t) == 0);

	// A catalogue whose every handle is a different number (1, 2, 3 ... in
	// declaration order), so that a look-up that reads the wrong field shows.
	class NumberedResources : public ::testing::Test
	{
	protected:
		// googletest makes a new fixture object for each test and runs this first, so each test
		// gets a freshly numbered catalogue.
		void SetUp() override
		{
			std::vector<uint32_t> numbers(sizeof(GameResourceHandles) / sizeof(uint32_t));
			// Numbering starts at 1 because 0 is what the look-ups return for nothing; a field
			// numbered 0 could not be told from a failed look-up.
			std::iota(numbers.begin(), numbers.end(), 1u);
			// Casting to GameResourceHandles first limits the copy to that base part, so the other
			// members of GameResources, such as its vectors, are not overwritten. The cast to
			// void* marks this as a plain byte copy.
			std::memcpy(static_cast<void*>(static_cast<GameResourceHandles*>(&m_resources)), numbers.data(),
			            sizeof(GameResourceHandles));
		}

		GameResources m_resources;
	};

	struct SoundCase
	{
		EGameSound sound;
		uint32_t GameResourceHandles::*pField; // or null for a weapon's firing sound
		// Read only when pField is null. The other rows hold 0 here, which is itself a valid
		// index, that of the alien blaster pistol.
		uint32_t weaponIndex;
	};

	// Every sound effect; the firing sounds by the index of their weapon's
	// record in the catalogue's storage order.
	const SoundCase kSoundCases[] = {
		{eGameSoundUIAlert, &GameResourceHandles::m_uiSoundUIAlert, 0},
		{eGameSoundUIClick, &GameResourceHandles::m_uiSoundUIClick, 0},
		{eGameSoundUINegative, &GameResourceHandles::m_uiSoundUINegative, 0},
		{eGameSoundExplosion, &GameResourceHandles::m_uiSoundExplosion, 0},
		{eGameSoundTeleporter, &GameResourceHandles::m_uiSoundTeleporter, 0},
		{eGameSoundHumanAlarm, &GameResourceHandles::m_uiSoundHumanAlarm, 0},
		{eGameSoundLoot, &GameResourceHandles::m_uiSoundLoot, 0},
		{eGameSoundMine, &GameResourceHandles::m_uiSoundMine, 0},
		{eGameSoundMineHit, &GameResourceHandles::m_uiSoundMineHit, 0},
		{eGameSoundBuild, &GameResourceHandles::m_uiSoundBuild, 0},
		{eGameSoundLevelUp, &GameResourceHandles::m_uiSoundLevelUp, 0},
		{eGameSoundAlienScoutDeath, &GameResourceHandles::m_uiSoundDeathAlienScout, 0},
		{eGameSoundAlienWarriorDeath, &GameResourceHandles::m_uiSoundDeathAlienWarrior, 0},
		{eGameSoundAlienEngineerDeath, &GameResourceHandles::m_uiSoundDeathAlienEngineer, 0},
		{eGameSoundAlienWorkerDeath, &GameResourceHandles::m_uiSoundDeathAlienWorker, 0},
		{eGameSoundHumanEngineerDeath, &GameResourceHandles::m_uiSoundDeathHumanEngineer, 0},
		{eGameSoundHumanSoldierDeath, &GameResourceHandles::m_uiSoundDeathHumanSoldier, 0},
		{eGameSoundHumanHeavyDeath, &GameResourceHandles::m_uiSoundDeathHumanHeavy, 0},
		{eGameSoundHumanPistol, nullptr, 10},
		{eGameSoundHumanAutoPistol, nullptr, 11},
		{eGameSoundHumanRifle, nullptr, 12},
		{eGameSoundHumanScatterRifle, nullptr, 13},
		{eGameSoundHumanAutoCannon, nullptr, 14},
		{eGameSoundHumanSniper, nullptr, 15},
		{eGameSoundAlienBlasterPistol, nullptr, 0},
		{eGameSoundAlienScatterPistol, nullptr, 1},
		{eGameSoundAlienRifle, nullptr, 2},
		{eGameSoundAlienScatterRifle, nullptr, 3},
		{eGameSoundAlienHeavyRifle, nullptr, 4},
		{eGameSoundAlienAutoCannon, nullptr, 5},
		{eGameSoundAlienHeavyCannon, nullptr, 6},
		{eGameSoundAlienLancerRifle, nullptr, 7},
		{eGameSoundAlienHeavyLancerRifle, nullptr, 8},
		{eGameSoundAlienLancerSniperRifle, nullptr, 9},
	};

	// The storage index of each weapon type's record, type 0 to 16.
	const uint32_t kWeaponIndexByType[] = {16, 0, 2, 4, 7, 8, 10, 12, 13, 14, 5, 6, 1, 3, 9, 11, 15};

	struct GraphicsCase
	{
		uint32_t offset;
		uint32_t EntityGraphics::*pField;
	};

	// Arm offsets are the body offsets plus 10, so north-west is 4 for the body and 14 for the
	// arm. The numbers between and after the groups, such as 8, 9 and 18, have no picture; the
	// death test below uses them.
	const GraphicsCase kGraphicsCases[] = {
		{0, &EntityGraphics::m_uiBodyNorth},      {1, &EntityGraphics::m_uiBodySouth},
		{2, &EntityGraphics::m_uiBodyEast},       {3, &EntityGraphics::m_uiBodyWest},
		{4, &EntityGraphics::m_uiBodyNorthWest},  {5, &EntityGraphics::m_uiBodyNorthEast},
		{6, &EntityGraphics::m_uiBodySouthWest},  {7, &EntityGraphics::m_uiBodySouthEast},
		{10, &EntityGraphics::m_uiArmNorth},      {11, &EntityGraphics::m_uiArmSouth},
		{12, &EntityGraphics::m_uiArmEast},       {13, &EntityGraphics::m_uiArmWest},
		{14, &EntityGraphics::m_uiArmNorthWest},  {15, &EntityGraphics::m_uiArmNorthEast},
		{16, &EntityGraphics::m_uiArmSouthWest},  {17, &EntityGraphics::m_uiArmSouthEast},
		{98, &EntityGraphics::m_uiDeadLeft},      {99, &EntityGraphics::m_uiDeadRight},
	};

	// A match anywhere in the log text counts, so a test must check that a message is absent
	// before it provokes that message.
	bool LogMentions(const char* szText)
	{
		return ReadLogText().find(szText) != std::string::npos;
	}
}

TEST_F(NumberedResources, EverySoundEffectResolvesToItsSample)
{
	for (const SoundCase& c : kSoundCases)
	{
		// The expected number is read from the catalogue itself, so adding or moving a handle
		// field does not upset the table.
		const uint32_t expected =
			c.pField ? m_resources.*c.pField : m_resources.m_arrWeapons[c.weaponIndex].m_uiFiringSound;
		EXPECT_EQ(GetGameSoundHandle(c.sound, m_resources), expected) << "sound " << c.sound;
	}
	EXPECT_FALSE(LogMentions("Unable to match EGameSound"));
}

TEST_F(NumberedResources, NoSoundAndUnknownSoundsGiveNothing)
{
	EXPECT_EQ(GetGameSoundHandle(eGameSoundNone, m_resources), 0u);
	EXPECT_FALSE(LogMentions("Unable to match EGameSound handle ID to sound effect resource"));
	// The table above has 34 sounds, and 35 must match none of them. Both calls give 0, so only
	// the log line tells an unknown sound from eGameSoundNone, which stays silent.
	EXPECT_EQ(GetGameSoundHandle(static_cast<EGameSound>(35), m_resources), 0u);
	EXPECT_TRUE(LogMentions("Unable to match EGameSound handle ID to sound effect resource"));
}

TEST_F(NumberedResources, WeaponIconsFollowTheStorageOrder)
{
	// kWeaponIndexByType needs one entry per weapon type, or this loop reads past its end. Type 1
	// must give the icon of record 0, for example, and type 12 that of record 1.
	for (uint32_t type = 0; type < kWeaponTypeCount; ++type)
	{
		EXPECT_EQ(GetWeaponTypeIcon(static_cast<EWeaponType>(type), m_resources),
		          m_resources.m_arrWeapons[kWeaponIndexByType[type]].m_uiIcon)
			<< "type " << type;
	}
}

TEST_F(NumberedResources, UnitPicturesByGraphicsOffset)
{
	// One record is enough, because its fields all hold different numbers and any mix-up between
	// two of them shows.
	const EntityGraphics& graphics = m_resources.m_arrEntityGraphics[5];
	for (const GraphicsCase& c : kGraphicsCases)
		EXPECT_EQ(GetEntityGraphicsHandle(c.offset, graphics), graphics.*c.pField) << "offset " << c.offset;
}

TEST_F(NumberedResources, MutationPreviewsFallBackToTheWorker)
{
	EXPECT_EQ(GetMutationPreviewImage(eMutationWorker, m_resources), m_resources.m_uiHudUnitPreviewWorker);
	EXPECT_EQ(GetMutationPreviewImage(eMutationScout, m_resources), m_resources.m_uiHudUnitPreviewScout);
	EXPECT_EQ(GetMutationPreviewImage(eMutationWarrior, m_resources), m_resources.m_uiHudUnitPreviewWarrior);
	EXPECT_EQ(GetMutationPreviewImage(eMutationEngineer, m_resources), m_resources.m_uiHudUnitPreviewEngineer);
	// The worker's picture is also the fallback, so the result alone cannot show that the worker
	// was matched. The missing log line does.
	EXPECT_FALSE(LogMentions("Unable to match EMutation handle ID to imageresource"));

	// 0 and 5 lie just outside the valid mutations 1 to 4.
	for (uint32_t other : {0u, 5u})
		EXPECT_EQ(GetMutationPreviewImage(static_cast<EMutation>(other), m_resources), m_resources.m_uiHudUnitPreviewWorker);
	EXPECT_TRUE(LogMentions("Unable to match EMutation handle ID to imageresource"));
}

TEST_F(NumberedResources, DamageOverlaysForLevelsOneToFive)
{
	for (uint32_t level = 1; level <= 5; ++level)
	{
		// Levels count from 1 and records from 0, so level 5 reads record 4.
		const TileDamageOverlay& overlay = m_resources.m_arrTileDamageOverlays[level - 1];
		EXPECT_EQ(GetDamageOverlayTop(m_resources, level), overlay.m_uiTop);
		EXPECT_EQ(GetDamageOverlayLeft(m_resources, level), overlay.m_uiLeft);
		EXPECT_EQ(GetDamageOverlayRight(m_resources, level), overlay.m_uiRight);
	}
	// Level 0 matters most here: taking 1 from an unsigned 0 wraps to a huge index. 6 is the first
	// level past the last record.
	for (uint32_t level : {0u, 6u, 100u})
	{
		EXPECT_EQ(GetDamageOverlayTop(m_resources, level), 0u);
		EXPECT_EQ(GetDamageOverlayLeft(m_resources, level), 0u);
		EXPECT_EQ(GetDamageOverlayRight(m_resources, level), 0u);
	}
}

using NumberedResourcesDeathTest = NumberedResources;

// googletest runs suites whose names end in DeathTest before the others, which is why the fixture
// gets a second name.
TEST_F(NumberedResourcesDeathTest, AnOffsetWithoutAPictureEndsTheProcess)
{
	for (uint32_t offset : {8u, 9u, 18u, 100u})
	{
		// EXPECT_EXIT runs the call in a child process and passes only if that process ends with
		// this exit code and its error output matches the text.
		EXPECT_EXIT(GetEntityGraphicsHandle(offset, m_resources.m_arrEntityGraphics[0]),
		            ::testing::ExitedWithCode(CKelvraLog::kFailureExitCode), "Invalid entity graphics handle offset supplied")
			<< "offset " << offset;
	}
}

TEST_F(NumberedResourcesDeathTest, AValueThatIsNoWeaponTypeEndsTheProcess)
{
	// Types run from 0 to 16, so 17 is the first value without a weapon.
	EXPECT_EXIT(GetWeaponTypeIcon(static_cast<EWeaponType>(17), m_resources),
	            ::testing::ExitedWithCode(CKelvraLog::kFailureExitCode), "Unable to match EWeaponType to weapon resource!");
}
