/*
 * Checks a unit's stat record: how its level values follow from base values and level, how it is
 * written to and read from a text of 17 pieces, and which values a unit can reach.
 * CalculateDerivedStats fills in the level values, and most tests compare these or the base values
 * as one vector of ten. The text does not hold the level values, so a record must be recalculated
 * after its level or base values change if it is to equal its parsed copy. The templates serve
 * both as input and as the source of the highest reachable values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "units/stats/EntityStats.h"

namespace
{
	// The ten level values in the record's order: health, energy, stamina,
	// accuracy, speed, defense, perception, mining, building, bio recovery.
	std::vector<uint32_t> LevelValues(const EntityStats& stats)
	{
		// The expected vectors in this file rely on this order. It differs from the text form,
		// where defense comes before speed.
		return {stats.m_uiLevelHealth,     stats.m_uiLevelEnergy,     stats.m_uiLevelStamina, stats.m_uiLevelAccuracy,
		        stats.m_uiLevelSpeed,      stats.m_uiLevelDefense,    stats.m_uiLevelPerception,
		        stats.m_uiLevelMining,     stats.m_uiLevelBuilding,   stats.m_uiLevelBioRecovery};
	}

	// Same order as LevelValues, so one expected vector can serve for both where base and level
	// values agree.
	std::vector<uint32_t> BaseValues(const EntityStats& stats)
	{
		return {stats.m_uiHealth,   stats.m_uiEnergy,     stats.m_uiStamina, stats.m_uiAccuracy,
		        stats.m_uiSpeed,    stats.m_uiDefense,    stats.m_uiPerception,
		        stats.m_uiMining,   stats.m_uiBuilding,   stats.m_uiBioRecovery};
	}

	// Works on a copy, so the template passed in is not changed. Nothing is refilled: a warrior
	// raised to level 3 keeps its current health of 90 although its level value is 100.
	EntityStats AtLevel(EntityStats stats, uint32_t level)
	{
		stats.m_uiLevel = level;
		CalculateDerivedStats(stats, false);
		return stats;
	}

	struct LevelCase
	{
		const char* name;
		EntityStats stats;
		// The percentage step is taken from the base and not compounded. For a worker's energy at
		// level 5, 5% of 550 is 27.5, rounded up to 28, and four steps give 550 + 112 = 662.
		// Perception neither grows nor has a cap, so 300 stays 300.
		std::vector<uint32_t> levelValues;
	};

	// Step growth (health, accuracy, defense: +5 a level), percentage growth
	// (the rest but perception), the caps of 100 and 1000 reached and passed,
	// and abilities of 0 that never grow.
	const LevelCase kLevelCases[] = {
		{"worker level 1", DefaultWorkerStats, {50, 550, 50, 60, 40, 35, 7, 50, 50, 25}},
		{"worker level 5", AtLevel(DefaultWorkerStats, 5), {70, 662, 62, 80, 48, 55, 7, 62, 62, 33}},
		{"worker level 2", AtLevel(DefaultWorkerStats, 2), {55, 578, 53, 65, 42, 40, 7, 53, 53, 27}},
		{"warrior level 5", AtLevel(DefaultWarriorStats, 5), {100, 480, 72, 95, 48, 60, 8, 0, 0, 0}},
		{"scout level 4", AtLevel(DefaultScoutStats, 4), {85, 690, 82, 85, 82, 40, 10, 31, 31, 59}},
		{"human engineer level 3", AtLevel(DefaultHumanEngineerStats, 3), {25, 880, 66, 60, 44, 10, 6, 56, 56, 0}},
		{"near the caps", AtLevel(MakeStatsTemplate(98, 980, 99, 97, 100, 96, 7, 1, 0, 19), 5),
		 {100, 1000, 100, 100, 100, 100, 7, 5, 0, 23}},
		{"over the caps at level 1", MakeStatsTemplate(150, 1500, 120, 101, 130, 200, 300, 140, 110, 105),
		 {100, 1000, 100, 100, 100, 100, 300, 100, 100, 100}},
		{"level 0 counts as the first", AtLevel(DefaultWorkerStats, 0), {50, 550, 50, 60, 40, 35, 7, 50, 50, 25}},
		{"huge values do not wrap", AtLevel(MakeStatsTemplate(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 9, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu),
		 {100, 1000, 100, 100, 100, 100, 9, 100, 100, 100}},
	};
}

TEST(EntityStats, NewRecordIsZeroAtLevelOne)
{
	const EntityStats stats;
	// A record starts at level 1 and not 0, since the parser refuses a text with level 0.
	EXPECT_EQ(stats.m_uiLevel, 1u);
	EXPECT_EQ(std::vector<uint32_t>(10, 0), LevelValues(stats));
	EXPECT_EQ(std::vector<uint32_t>(10, 0), BaseValues(stats));
	EXPECT_EQ(stats.m_uiCurrentHealth + stats.m_uiCurrentEnergy + stats.m_uiExperience + stats.m_uiKills +
	              stats.m_uiBlocksMined + stats.m_uiBlocksBuilt,
	          0u);
	// The 1 in fourteenth place is the level.
	EXPECT_EQ(SerialiseEntityStats(stats), "0/0/0/0/0/0/0/0/0/0/0/0/0/1/0/0/0");
}

TEST(EntityStats, LevelValuesFollowBaseAndLevel)
{
	for (const LevelCase& c : kLevelCases)
		EXPECT_EQ(LevelValues(c.stats), c.levelValues) << c.name;
}

TEST(EntityStats, LevelStepGrowsByFivePercentRoundedUp)
{
	struct Case { uint32_t base, cap, level, expected; };
	// 5% of 20 is exactly 1, giving 21, while 5% of 21 is 1.05, rounded up to 2, giving 23. In the
	// last two cases the sum or the product no longer fits 32 bits, and the result must stop at
	// the cap instead of wrapping round to a small number.
	const Case cases[] = {
		{1, 100, 1, 1}, {1, 100, 2, 2}, {1, 100, 5, 5}, {0, 100, 5, 0}, {20, 100, 2, 21}, {21, 100, 2, 23},
		{40, 100, 5, 48}, {99, 100, 2, 100}, {95, 100, 2, 100}, {100, 100, 1, 100}, {980, 1000, 5, 1000},
		{550, 1000, 5, 662}, {0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0xFFFFFFFFu}, {50, 100, 0xFFFFFFFFu, 100},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CalculateLevelStep(c.base, c.cap, c.level), c.expected)
		    << c.base << " capped at " << c.cap << " at level " << c.level;
}

TEST(EntityStats, RefillHealsOnlyAboveLevelOneAndNeverTouchesEnergy)
{
	EntityStats worker = DefaultWorkerStats;
	// Both current values are set well below their maxima, so a refill of either one would show.
	worker.m_uiCurrentHealth = 10;
	worker.m_uiCurrentEnergy = 3;
	worker.m_uiLevel = 2;

	EntityStats recomputed = worker;
	CalculateDerivedStats(recomputed, false);
	EXPECT_EQ(recomputed.m_uiCurrentHealth, 10u);

	EntityStats promoted = worker;
	CalculateDerivedStats(promoted, true);
	// Base health 50 plus one step of 5 for level 2.
	EXPECT_EQ(promoted.m_uiCurrentHealth, 55u);
	EXPECT_EQ(promoted.m_uiCurrentEnergy, 3u);

	EntityStats first = worker;
	// At level 1 the refill flag has no effect, and the wounded worker stays at 10.
	first.m_uiLevel = 1;
	CalculateDerivedStats(first, true);
	EXPECT_EQ(first.m_uiCurrentHealth, 10u);
}

TEST(EntityStats, TemplatesStartFullAtLevelOne)
{
	struct Case { const char* name; const EntityStats& stats; std::vector<uint32_t> base; };
	const Case cases[] = {
		{"worker", DefaultWorkerStats, {50, 550, 50, 60, 40, 35, 7, 50, 50, 25}},
		{"scout", DefaultScoutStats, {70, 600, 70, 70, 70, 25, 10, 25, 25, 50}},
		{"warrior", DefaultWarriorStats, {90, 400, 60, 75, 40, 40, 8, 0, 0, 0}},
		{"support", DefaultSupportStats, {60, 800, 70, 50, 50, 20, 7, 75, 75, 75}},
		{"trooper", DefaultTrooperStats, {25, 500, 50, 50, 40, 5, 7, 25, 0, 0}},
		{"human engineer", DefaultHumanEngineerStats, {15, 800, 60, 50, 40, 0, 6, 50, 50, 0}},
		{"human heavy", DefaultHumanHeavyStats, {50, 600, 60, 40, 30, 20, 7, 25, 0, 0}},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(BaseValues(c.stats), c.base) << c.name;
		// Level 1 adds no steps, so this also shows that no template starts above a cap.
		EXPECT_EQ(LevelValues(c.stats), c.base) << c.name;
		EXPECT_EQ(c.stats.m_uiCurrentHealth, c.base[0]) << c.name;
		EXPECT_EQ(c.stats.m_uiCurrentEnergy, c.base[1]) << c.name;
		EXPECT_EQ(c.stats.m_uiLevel, 1u) << c.name;
		EXPECT_EQ(c.stats.m_uiExperience + c.stats.m_uiKills + c.stats.m_uiBlocksMined + c.stats.m_uiBlocksBuilt, 0u)
		    << c.name;
	}
	// The text pairs each current value with its maximum, 50/50 and 550/550, and then puts defense
	// 35 before speed 40.
	EXPECT_EQ(SerialiseEntityStats(DefaultWorkerStats), "50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0");
}

TEST(EntityStats, HumanUnitNames)
{
	EXPECT_EQ(HumanUnitNames.m_strEngineer, "Engineer");
	EXPECT_EQ(HumanUnitNames.m_strHeavy, "Heavy");
	EXPECT_EQ(HumanUnitNames.m_strTrooper, "Trooper");
}

TEST(EntityStats, TextFormPutsDefenseBeforeSpeed)
{
	EntityStats stats;
	// Listed in the record's order, not the text's. Every field gets a different number, so two
	// fields swapped in the text cannot go unnoticed.
	uint32_t EntityStats::*const fields[] = {
		&EntityStats::m_uiCurrentHealth, &EntityStats::m_uiCurrentEnergy, &EntityStats::m_uiHealth,
		&EntityStats::m_uiEnergy,        &EntityStats::m_uiStamina,       &EntityStats::m_uiAccuracy,
		&EntityStats::m_uiSpeed,         &EntityStats::m_uiDefense,       &EntityStats::m_uiPerception,
		&EntityStats::m_uiMining,        &EntityStats::m_uiBuilding,      &EntityStats::m_uiBioRecovery,
		&EntityStats::m_uiExperience,    &EntityStats::m_uiLevel,         &EntityStats::m_uiKills,
		&EntityStats::m_uiBlocksMined,   &EntityStats::m_uiBlocksBuilt,
	};
	// Each field gets its position in the record's order plus 10, level aside.
	for (uint32_t i = 0; i < 17; ++i)
		stats.*fields[i] = i + 10;
	// The loop gave the level 23, which is outside the range of 1 to 5 that the parser accepts.
	stats.m_uiLevel = 3;
	// Current energy (11) and health (12) change places, as do speed (16) and defense (17).
	EXPECT_EQ(SerialiseEntityStats(stats), "10/12/11/13/14/15/17/16/18/19/20/21/22/3/24/25/26");
}

// Any record, however far its current values are from its maxima, comes
// back field for field, level values included.
TEST(EntityStats, TextFormRoundTrips)
{
	SRand(1234);
	const auto draw = []
	{
		// 15 + 15 + 2 bits: the whole 32-bit range.
		return (static_cast<uint32_t>(Rand()) << 17) ^ (static_cast<uint32_t>(Rand()) << 2) ^ static_cast<uint32_t>(Rand() & 3);
	};
	for (int round = 0; round < 500; ++round)
	{
		EntityStats stats;
		// The level is left out because a random number there would nearly always be refused; it
		// is drawn from 1 to 5 further down.
		uint32_t EntityStats::*const fields[] = {
			&EntityStats::m_uiCurrentHealth, &EntityStats::m_uiCurrentEnergy, &EntityStats::m_uiHealth,
			&EntityStats::m_uiEnergy,        &EntityStats::m_uiStamina,       &EntityStats::m_uiAccuracy,
			&EntityStats::m_uiSpeed,         &EntityStats::m_uiDefense,       &EntityStats::m_uiPerception,
			&EntityStats::m_uiMining,        &EntityStats::m_uiBuilding,      &EntityStats::m_uiBioRecovery,
			&EntityStats::m_uiExperience,    &EntityStats::m_uiKills,         &EntityStats::m_uiBlocksMined,
			&EntityStats::m_uiBlocksBuilt,
		};
		// Even rounds use the full 32-bit range. Odd rounds stay below 1200, where values fall on
		// both sides of the caps of 100 and 1000.
		for (uint32_t EntityStats::*field : fields)
			stats.*field = round % 2 == 0 ? draw() : draw() % 1200;
		stats.m_uiLevel = 1 + static_cast<uint32_t>(Rand() % 5);
		// The comparison below includes the level values, which the parser has to derive again.
		// Without this call the original would still hold zeros there.
		CalculateDerivedStats(stats, false);

		const std::string text = SerialiseEntityStats(stats);
		EntityStats read;
		ASSERT_TRUE(ParseEntityStats(text, read)) << text;
		EXPECT_EQ(read, stats) << text;
	}
}

TEST(EntityStats, ParsingIsLenientAboutWellFormedNumbers)
{
	struct Case { const char* text; EntityStats expected; };
	// Matches the text with "+1" for the level and " 7x" for the kills: a plus sign and a leading
	// blank are accepted, and characters after the digits are ignored.
	EntityStats plusAndBlanks = DefaultScoutStats;
	plusAndBlanks.m_uiKills = 7;
	// A piece without digits reads as 0, so "abc" gives a current health of 0 and the text is
	// still accepted.
	EntityStats notANumber = DefaultWorkerStats;
	notANumber.m_uiCurrentHealth = 0;
	notANumber.m_uiBlocksBuilt = 12;
	// Raised with AtLevel so that its level values match those the parser derives for level 3. The
	// current energy of 999 is far above the warrior's maximum and is kept, not clamped.
	EntityStats wounded = AtLevel(DefaultWarriorStats, 3);
	wounded.m_uiCurrentHealth = 1;
	wounded.m_uiCurrentEnergy = 999;
	const Case cases[] = {
		// A "/" after the last piece adds no piece.
		{"50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0/", DefaultWorkerStats},
		{"70/70/600/600/70/70/25/70/10/25/25/50/0/+1/ 7x/0/0", plusAndBlanks},
		{"abc/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/12", notANumber},
		// The current values are kept even where they are off the maxima.
		{"1/90/999/400/60/75/40/40/8/0/0/0/0/3/0/0/0", wounded},
	};
	for (const Case& c : cases)
	{
		// Starting from a different template shows up any field that the parser leaves unset.
		EntityStats stats = DefaultTrooperStats;
		EXPECT_TRUE(ParseEntityStats(c.text, stats)) << c.text;
		EXPECT_EQ(stats, c.expected) << c.text;
	}
}

// A damaged saved file is refused, and the record keeps what it held.
TEST(EntityStats, MalformedTextIsRefused)
{
	// 4294967296 is one more than 32 bits can hold. A number too large is refused, whereas a piece
	// without digits reads as 0, which is refused only in the level's place.
	const char* const cases[] = {
		"",
		"/",
		"50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0",      // 16 pieces
		"50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0/0",  // 18 pieces
		"50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0//",  // 18, the last empty
		"50/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/4294967296",
		"99999999999999999999/50/550/550/50/60/35/40/7/50/50/25/0/1/0/0/0",
		"50/50/550/550/50/60/35/40/7/50/50/25/0/0/0/0/0",   // level 0
		"50/50/550/550/50/60/35/40/7/50/50/25/0/6/0/0/0",   // level 6
		"50/50/550/550/50/60/35/40/7/50/50/25/0/-1/0/0/0",  // wraps far above 5
		"50/50/550/550/50/60/35/40/7/50/50/25/0/x/0/0/0",   // reads as level 0
	};
	// Level, health and kills are all moved off their defaults, so a parser that cleared or partly
	// filled the record before failing would be caught.
	EntityStats held = AtLevel(DefaultSupportStats, 4);
	held.m_uiCurrentHealth = 3;
	held.m_uiKills = 9;
	for (const char* text : cases)
	{
		EntityStats stats = held;
		EXPECT_FALSE(ParseEntityStats(text, stats)) << text;
		EXPECT_EQ(stats, held) << text;
	}
}

// The limits a saved record is held to come from the seven templates: the
// highest base value of each ability among them, its value at the top level,
// and current health and energy at most those maxima.
TEST(EntityStats, TheHighestReachableValuesFollowFromTheTemplates)
{
	const EntityStats& highest = HighestReachableStats;
	// The best of each column, which no single template has: health 90 from the warrior, speed 70
	// from the scout, mining 75 from the support unit.
	EXPECT_EQ(BaseValues(highest), (std::vector<uint32_t>{90, 800, 70, 75, 70, 40, 10, 75, 75, 75}));
	EXPECT_EQ(highest.m_uiLevel, kMaxUnitLevel);
	// Four steps above the base: health 90 + 20 is capped at 100, energy 800 + 4 * 40 is 960, and
	// stamina 70 grows by 3.5 rounded up to 4, giving 86.
	EXPECT_EQ(LevelValues(highest), (std::vector<uint32_t>{100, 960, 86, 95, 86, 60, 10, 91, 91, 91}));
	EXPECT_EQ(highest.m_uiCurrentHealth, 100u);
	EXPECT_EQ(highest.m_uiCurrentEnergy, 960u);
	// Every template at every level is within reach.
	for (const EntityStats& kind : {DefaultWorkerStats, DefaultScoutStats, DefaultWarriorStats, DefaultSupportStats,
	                                DefaultTrooperStats, DefaultHumanEngineerStats, DefaultHumanHeavyStats})
		for (uint32_t level = kMinUnitLevel; level <= kMaxUnitLevel; ++level)
		{
			EntityStats stats = AtLevel(kind, level);
			CalculateDerivedStats(stats, true);
			// The refill never touches energy, so it is raised by hand to put the record right at
			// its maximum.
			stats.m_uiCurrentEnergy = stats.m_uiLevelEnergy;
			StatBeyondReach beyond;
			EXPECT_FALSE(FindStatBeyondReach(stats, beyond)) << beyond.m_pszField;
		}
}

// One field at a time, in the text form's order: at its limit the record is
// within reach, one above it the field is named with its value and limit.
// Experience and the counters grow without a limit through a long game.
TEST(EntityStats, AFieldAboveWhatAUnitCanReachIsNamed)
{
	struct LimitCase
	{
		const char* field;
		uint32_t EntityStats::*member;
		// The two current values are limited by the values at the top level, the others by the
		// highest base values. That is why current health may reach 100 while base health stops at
		// 90.
		uint32_t limit;
	};
	const LimitCase cases[] = {
		{"current health", &EntityStats::m_uiCurrentHealth, 100}, {"health", &EntityStats::m_uiHealth, 90},
		{"current energy", &EntityStats::m_uiCurrentEnergy, 960}, {"energy", &EntityStats::m_uiEnergy, 800},
		{"stamina", &EntityStats::m_uiStamina, 70},                {"accuracy", &EntityStats::m_uiAccuracy, 75},
		{"defense", &EntityStats::m_uiDefense, 40},                {"speed", &EntityStats::m_uiSpeed, 70},
		{"perception", &EntityStats::m_uiPerception, 10},          {"mining", &EntityStats::m_uiMining, 75},
		{"building", &EntityStats::m_uiBuilding, 75},              {"bio recovery", &EntityStats::m_uiBioRecovery, 75},
	};
	for (const LimitCase& c : cases)
	{
		SCOPED_TRACE(c.field);
		// The limit itself must pass and the next number fail. The last two are the largest signed
		// and unsigned 32-bit values, which a signed comparison would get wrong.
		for (uint32_t value : {c.limit, c.limit + 1, 2147483647u, 4294967295u})
		{
			// The worker is within reach in every field, so the one overwritten here is the only
			// one that can be named.
			EntityStats stats = DefaultWorkerStats;
			stats.*c.member = value;
			StatBeyondReach beyond;
			ASSERT_EQ(FindStatBeyondReach(stats, beyond), value > c.limit) << value;
			// The result is read only after a find, because nothing is expected of it when the
			// record is within reach.
			if (value > c.limit)
			{
				EXPECT_STREQ(beyond.m_pszField, c.field);
				EXPECT_EQ(beyond.m_uiValue, value);
				EXPECT_EQ(beyond.m_uiLimit, c.limit);
			}
		}
	}
	EntityStats veteran = AtLevel(DefaultWarriorStats, kMaxUnitLevel);
	// The warrior is already at the top level, and even the largest 32-bit number in these four
	// counters must not be reported.
	veteran.m_uiExperience = veteran.m_uiKills = veteran.m_uiBlocksMined = veteran.m_uiBlocksBuilt = 4294967295u;
	StatBeyondReach beyond;
	EXPECT_FALSE(FindStatBeyondReach(veteran, beyond));
}
