/*
 * Drives probe units through gains of experience and compares their level, surplus, health,
 * floating texts, recorded effect calls and statistics. A test makes a unit with a chosen level
 * and experience, calls AddExperience, AddKill or SetXPAndLevel on it, then reads the results from
 * the unit and the shared world. Making a unit clears the call log, so a log check covers just the
 * newest unit, while the team's score and the play statistics go on growing through a test and are
 * compared with an earlier value or a running total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "tests/units/life/LifeTestUnits.h"
#include "tests/world/fakes/RecordingStatistics.h"
#include "units/entity/ExperienceRules.h"

namespace
{
class ExperienceTest : public ::testing::Test
{
protected:
	CUnitTestWorld m_World{16, 16};
	CRecordingStatistics m_Statistics;
	const EntityPos m_Pos = m_World.Ground(3, 5);

	// The level is set after MakeBoundProbe has cleared the call log, so any effect SetXPAndLevel
	// caused would turn up in the log checks of the tests.
	std::shared_ptr<CWorkerProbe> Worker(uint32_t level = 1, uint32_t experience = 0)
	{
		auto sp = MakeBoundProbe<CWorkerProbe>(m_World, m_Pos, &m_World.m_PlayerTeam);
		sp->SetXPAndLevel(experience, level);
		return sp;
	}
	// Dereferences the team's statistics without a check, so it suits the player team only; the
	// human side has none.
	uint32_t PlayerStat(EPlayerStat stat) const { return (*m_World.m_PlayerTeam.GetStats())[stat]; }
	std::string At() const { return CRecordingSFX::Pos(m_Pos); }
};

// Level x 100 takes a unit to the next level, keeping the surplus; one level
// per gain at most, and none past the top rank.
struct GainCase
{
	uint32_t level;
	uint32_t experience;
	uint32_t gain;
	uint32_t levelAfter;
	uint32_t experienceAfter;
};

// The surplus is what remains after the old level's need: 90 + 40 = 130 at level 1 leaves 30 at
// level 2. A gain of 500 stops at level 2 with 400, although 200 would already be enough for level
// 3. At the top rank the sum is held at 0xFFFFFFFF instead of wrapping round to a small number.
const GainCase kGainCases[] = {
	{1, 95, 5, 2, 0},
	{1, 90, 40, 2, 30},
	{1, 98, 1, 1, 99},
	{1, 0, 500, 2, 400},
	{2, 400, 1, 3, 201},
	{2, 199, 1, 3, 0},
	{3, 299, 1, 4, 0},
	{4, 399, 1, 5, 0},
	{4, 0, 0xFFFFFFFFu, 5, 0xFFFFFFFFu - 400},
	{5, 0, 100000, 5, 100000},
	{5, 0xFFFFFFF0u, 100, 5, 0xFFFFFFFFu},
};
}

TEST_F(ExperienceTest, ExperienceNeededByLevel)
{
	// The index is the level. Level 0 needs nothing, and from 5 upwards the answer is the mark for
	// no next level rather than 500 or 600.
	const uint32_t expected[] = {0, 100, 200, 300, 400, kNoNextLevel, kNoNextLevel};
	for (uint32_t level = 0; level <= 6; ++level)
		EXPECT_EQ(GetExperienceForNextLevel(level), expected[level]) << level;
}

TEST_F(ExperienceTest, GainsPromoteOneLevelAtATime)
{
	for (const GainCase& c : kGainCases)
	{
		SCOPED_TRACE(FormatString("level %u xp %u + %u", c.level, c.experience, c.gain));
		auto spWorker = Worker(c.level, c.experience);
		spWorker->AddExperience(c.gain);
		EXPECT_EQ(spWorker->GetStats().m_uiLevel, c.levelAfter);
		EXPECT_EQ(spWorker->GetStats().m_uiExperience, c.experienceAfter);
	}
}

TEST_F(ExperienceTest, LargeGainWaitsForTheNextCall)
{
	auto spWorker = Worker();
	spWorker->AddExperience(500);
	// The first call leaves level 2 with 400. One more point makes 401, and taking off the 200
	// needed at level 2 gives level 3 with 201.
	spWorker->AddExperience(1);
	EXPECT_EQ(spWorker->GetStats().m_uiLevel, 3u);
	EXPECT_EQ(spWorker->GetStats().m_uiExperience, 201u);
}

// Promotion raises the level values, refills health and shows the level's
// effect; the player hears and reads of it, and the top rank is counted.
TEST_F(ExperienceTest, PromotionEffectsByLevel)
{
	// Level health is 45 + 5 x level, so reaching level 2 gives 55 and level 5 gives 70. The
	// effect number is the level reached plus 2, and only level 5 adds to the top rank count.
	struct
	{
		uint32_t levelReached;
		uint32_t effect;
		uint32_t healthAfter; // a worker's level health
		int32_t topRank;
	} const cases[] = {{2, 4, 55, 0}, {3, 5, 60, 0}, {4, 6, 65, 0}, {5, 7, 70, 1}};
	int32_t topRankSoFar = 0;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.levelReached);
		auto spWorker = Worker(c.levelReached - 1);
		// Nearly dead, so that the refill to the new level's health can be told from health that
		// was left alone.
		spWorker->GetStats().m_uiCurrentHealth = 3;
		const uint32_t scoreBefore = PlayerStat(ePlayerStatScore);
		// Exactly the need of the level before, 100 for level 2 and 400 for level 5, so each case
		// promotes with nothing left over.
		spWorker->AddExperience((c.levelReached - 1) * 100);
		EXPECT_EQ(spWorker->GetStats().m_uiLevel, c.levelReached);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, c.healthAfter);
		EXPECT_EQ(spWorker->GetStats().m_uiLevelHealth, c.healthAfter);
		EXPECT_EQ(PlayerStat(ePlayerStatScore), scoreBefore + (c.levelReached - 1) * 100);
		EXPECT_EQ(FloatingTexts(*spWorker), std::vector<std::string>{FormatString("+%u XP", (c.levelReached - 1) * 100)});
		const std::vector<std::string> expected = {
			FormatString("PlayEffectAnimation %u", c.effect),
			FormatString("AddEventMessageAt 1 %s Worker has been promoted to level %u", At().c_str(), c.levelReached),
			FormatString("PlaySoundEffect %u ", eGameSoundLevelUp) + At(),
		};
		// Comparing the whole log fixes the order of effect, message and sound, and rules out
		// further calls.
		EXPECT_EQ(m_World.m_SFX.m_vecCalls, expected);
		// The statistics outlive the units of the loop, hence a running total.
		topRankSoFar += c.topRank;
		EXPECT_EQ(m_Statistics.Get(PlayStatistic::kPlayerUnitsReachedTopRank), topRankSoFar);
	}
}

TEST_F(ExperienceTest, TopRankGainsShowButNeverPromote)
{
	auto spWorker = Worker(5, 0);
	// Each gain is far above any level's need, yet brings only its text. The rank was set
	// directly, so it does not count as reached either.
	spWorker->AddExperience(1000);
	spWorker->AddExperience(1000);
	EXPECT_EQ(spWorker->GetStats().m_uiLevel, 5u);
	EXPECT_EQ(FloatingTexts(*spWorker), (std::vector<std::string>{"+1000 XP", "+1000 XP"}));
	EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kPlayerUnitsReachedTopRank), 0);
}

TEST_F(ExperienceTest, HumanPromotionOnlyShowsItsEffect)
{
	auto spTrooper = MakeBoundProbe<CTrooperProbe>(m_World, m_Pos, &m_World.m_HumanTeam);
	spTrooper->SetXPAndLevel(0, 4);
	// 400 is the need at level 4. The trooper gets the same effect number as a worker reaching
	// level 5, but no message, sound, text or count.
	spTrooper->AddExperience(400);
	EXPECT_EQ(spTrooper->GetStats().m_uiLevel, 5u);
	EXPECT_TRUE(FloatingTexts(*spTrooper).empty());
	EXPECT_EQ(m_World.m_SFX.m_vecCalls, std::vector<std::string>{"PlayEffectAnimation 7"});
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kPlayerUnitsReachedTopRank), 0);
}

TEST_F(ExperienceTest, TheDeadGainNothing)
{
	// One point short of level 2, so a gain that slipped through would change the level as well as
	// the experience.
	auto spWorker = Worker(1, 99);
	spWorker->Kill();
	const uint32_t scoreBefore = PlayerStat(ePlayerStatScore);
	spWorker->AddExperience(50);
	EXPECT_EQ(spWorker->GetStats().m_uiExperience, 99u);
	EXPECT_EQ(spWorker->GetStats().m_uiLevel, 1u);
	EXPECT_EQ(PlayerStat(ePlayerStatScore), scoreBefore);
	EXPECT_TRUE(FloatingTexts(*spWorker).empty());
}

// Saved data and the game screen set both directly: nothing is shown and
// health is not refilled. A level outside 1..5 is held at the nearest rank.
TEST_F(ExperienceTest, SetXPAndLevelHoldsTheLevelAndShowsNothing)
{
	struct
	{
		uint32_t level;
		uint32_t levelAfter;
		uint32_t levelHealth;
	} const cases[] = {{9, 5, 70}, {0xFFFFFFFFu, 5, 70}, {0, 1, 50}, {3, 3, 60}, {1, 1, 50}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.level);
		auto spWorker = Worker();
		// Below the level health of every case, so a refill would be noticed.
		spWorker->GetStats().m_uiCurrentHealth = 12;
		spWorker->SetXPAndLevel(77, c.level);
		EXPECT_EQ(spWorker->GetStats().m_uiLevel, c.levelAfter);
		EXPECT_EQ(spWorker->GetStats().m_uiExperience, 77u);
		EXPECT_EQ(spWorker->GetStats().m_uiLevelHealth, c.levelHealth);
		EXPECT_EQ(spWorker->GetStats().m_uiCurrentHealth, 12u);
		EXPECT_TRUE(m_World.m_SFX.m_vecCalls.empty());
		EXPECT_TRUE(FloatingTexts(*spWorker).empty());
	}
	EXPECT_EQ(m_Statistics.Get(PlayStatistic::kPlayerUnitsReachedTopRank), 0);
}

TEST_F(ExperienceTest, KillsCountForTheUnitAndThePlayer)
{
	auto spWorker = Worker();
	// The kill's 15 points go through as experience and also raise the player's score by 15.
	spWorker->AddKill(15);
	EXPECT_EQ(spWorker->GetStats().m_uiKills, 1u);
	EXPECT_EQ(spWorker->GetStats().m_uiExperience, 15u);
	EXPECT_EQ(PlayerStat(ePlayerStatKills), 1u);
	EXPECT_EQ(PlayerStat(ePlayerStatScore), 15u);

	// The human side keeps no statistics.
	auto spTrooper = MakeBoundProbe<CTrooperProbe>(m_World, m_World.Ground(4, 5), &m_World.m_HumanTeam);
	spTrooper->SetXPAndLevel(0, 1);
	spTrooper->AddKill(15);
	EXPECT_EQ(spTrooper->GetStats().m_uiKills, 1u);
	EXPECT_EQ(spTrooper->GetStats().m_uiExperience, 15u);
	// Same values as before the trooper's kill: its own kills and experience grew, the player's
	// did not.
	EXPECT_EQ(PlayerStat(ePlayerStatKills), 1u);
	EXPECT_EQ(PlayerStat(ePlayerStatScore), 15u);
}

TEST_F(ExperienceTest, AlertHoldsForTwentyThinks)
{
	auto spWorker = Worker();
	spWorker->SetAlerted(true);
	EXPECT_EQ(spWorker->m_uAlertTimer, 20u);
	// Ending the alert clears the countdown at once instead of letting it run out.
	spWorker->SetAlerted(false);
	EXPECT_EQ(spWorker->m_uAlertTimer, 0u);
}
